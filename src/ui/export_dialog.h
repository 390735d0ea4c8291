#pragma once
// The dialog of a workbook export (the customer, vendor and staff lists, the
// quotation, the billing statements, the monthly billing summary): asks for the
// file and runs the caller's export; stays open for another one.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace ui {

struct ExportTexts {
    QString objectName, caption; // the window's name and caption
    QString heading;             // "將…轉成Excel檔格式"
    QString defaultPath;
    QString successTitle = QStringLiteral("轉Excel成功");
    QString failureTitle = QStringLiteral("表一轉Excel錯誤");
    QString nameChoice; // "客戶", "廠商"…: offers 簡稱 / 全銜 for column B; empty: no choice
    bool askBeforeReplace = false; // a file standing at the path is replaced only when the user agrees
};

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // Writes the workbook (column B the full name when asked); the rows written:
    // 0 when none matched, below 0 when there is nothing to write (no message).
    // Throws db::Error or another std::exception, shown under the failure title.
    using Run = std::function<int(const QString& path, bool fullName)>;
    ExportDialog(ExportTexts texts, Run run, QWidget* parent = nullptr);
    // The list workbooks: who is "客戶", "廠商" or "業務".
    ExportDialog(const QString& who, bool nameChoice, const QString& defaultPath, Run run,
                 QWidget* parent = nullptr);
    QLineEdit* pathBox() const { return path_; }
    void start();      // scmd開始
    void chooseFile(); // "..."

private:
    ExportTexts texts_;
    Run run_;
    QLineEdit* path_;
    QRadioButton* fullName_ = nullptr;
    QPushButton *start_, *leave_;
    QStatusBar* status_;
};

} // namespace ui
