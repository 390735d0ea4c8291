#pragma once
// What the master rosters share beyond roster_family.h: the dialog of a roster
// workbook (frm客戶轉Excel, frm廠商轉Excel, frm業務轉Excel).

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace masters {

// Asks for the file and runs the export; stays open for another one.
class RosterExportDialog : public QDialog {
    Q_OBJECT
public:
    // Writes the workbook (column B the full name when asked); the rows written, 0 when none matched.
    using Run = std::function<int(const QString& path, bool fullName)>;
    // who: "客戶", "廠商", "業務"; nameChoice offers 簡稱 / 全銜 for column B.
    RosterExportDialog(const QString& who, bool nameChoice, const QString& defaultPath, Run run,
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

} // namespace masters
