#pragma once
// The dialog of a list workbook (frm客戶轉Excel, frm廠商轉Excel, frm業務轉Excel): asks for
// the file and runs the caller's export; stays open for another one.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // Writes the workbook (column B the full name when asked); the rows written, 0 when none matched.
    // Throws db::Error or another std::exception, shown under "表一轉Excel錯誤".
    using Run = std::function<int(const QString& path, bool fullName)>;
    // who: "客戶", "廠商", "業務"; nameChoice offers 簡稱 / 全銜 for column B.
    ExportDialog(const QString& who, bool nameChoice, const QString& defaultPath, Run run,
                 QWidget* parent = nullptr);
    QLineEdit* pathBox() const { return path_; }
    void start(); // scmd開始

private:
    Run run_;
    QLineEdit* path_;
    QRadioButton* fullName_ = nullptr;
    QPushButton *start_, *leave_;
    QLabel* status_;
};

} // namespace ui
