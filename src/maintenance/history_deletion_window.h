#pragma once
// 歷史資料刪除 and 資料庫資料清除: the two destructive maintenance dialogs. Each
// works on the database only; the maintenance window re-reads its stamps itself.

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace maintenance {

class HistoryDeletionDialog : public QDialog {
    Q_OBJECT
public:
    explicit HistoryDeletionDialog(QWidget* parent = nullptr);
    void startClicked(); // scmd開始
    // The copy's place, computed when the window opens.
    QString backupPath() const { return backupPath_; }

private:
    void DeleteHistory(const QString& yearMonth);
    QLineEdit* yearMonth_;
    QPushButton *start_, *leave_;
    QString backupPath_;
};

class DatabaseClearingDialog : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseClearingDialog(QWidget* parent = nullptr);
    void clearClicked(); // cmd清除資料

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* choice_;
    QLineEdit* date_;
};

QWidget* createHistoryDeletionWindow();
QWidget* createDatabaseClearingWindow();

} // namespace maintenance
