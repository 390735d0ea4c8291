#pragma once
// frm手機簡訊設定 "手機簡訊設定": the SMS gateway account and password.

#include <QDialog>

class QLineEdit;

namespace mailing {

class SmsSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SmsSettingsWindow(QWidget* parent = nullptr);

    void 取得資料();
    void 儲存資料();

private:
    QLineEdit* account_;
    QLineEdit* password_;
};

// The single instance; it is released when it closes.
QWidget* createSmsSettingsWindow();

} // namespace mailing
