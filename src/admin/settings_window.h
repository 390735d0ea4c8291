#pragma once
// The settings window 系統設定: the switches, choices and month count of 系統設定.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace admin {

class SystemSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SystemSettingsDialog(QWidget* parent = nullptr);

    void LoadSystemSettings();
    void SaveSystemSettings(); // closes the window once stored

private:
    QCheckBox* box(int setting) const; // 設定n's check box
    QButtonGroup* options(const QString& name) const;

    QLineEdit* months_;
};

} // namespace admin
