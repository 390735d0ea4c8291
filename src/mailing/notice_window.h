#pragma once
// frm手機簡訊作業1 "發簡訊": the order-completion notice, by text message or e-mail draft,
// opened modally from the order window with the order's kind, customer and job name.

#include "mailing/sms_store.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace mailing {

struct NoticeRequest {
    QString kind;         // "訂單"
    QString customerCode; // trimmed
    QString jobName;      // trimmed
};

class NoticeWindow : public QDialog {
    Q_OBJECT
public:
    explicit NoticeWindow(NoticeRequest request, QWidget* parent = nullptr);

    bool FirstActivation = true;
    int PieceCount = 0;

    void 取得資料(const QString& customerCode);
    void SendSms();

    // The clock the notice is written with (tests pin it).
    static void setClockForTests(std::function<QDateTime()> clock);
    // Where the e-mail draft goes (tests capture it instead of the desktop).
    using MailDraft =
        std::function<void(QWidget* owner, const QString& to, const QString& subject, const QString& body)>;
    static void setMailDraftForTests(MailDraft draft);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void sendClicked();
    void mailDraft();
    void pickFromBook();

    NoticeRequest request_;
    QString companyShortName_;
    SmsAccount account_;
    QPlainTextEdit* text_;
    QLineEdit* number_;
    QLineEdit* email_;
    QComboBox* phrases_;
};

} // namespace mailing
