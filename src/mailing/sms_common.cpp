/*
 * Gathers the reading, composing and sending steps that the sending windows call. The two reading
 * functions let database errors through to the caller, while SendText turns exceptions into a
 * failed result, so ShowSendResult can present either outcome of a send.
 */
#include "mailing/sms_common.h"

#include "admin/installation_settings.h"
#include "masters/phrase_store.h"
#include "ui/messages.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace mailing {

QStringList CannedPhrases() {
    QStringList out;
    for (const QString& p : masters::PhraseContents(QStringLiteral("Q-罐頭簡訊")))
        out << p.trimmed();
    return out;
}

// SmsKey also reports its trouble as db::Error, so callers need just one catch for key and query.
SmsAccount ReadGatewayAccount() {
    return ReadSmsAccount(SmsKey(admin::installationSettingsPath()));
}

// textCursor() returns a copy, so it has to be set back for the caret to move. An empty text is
// allowed and only moves caret and focus.
void AppendAtEnd(QPlainTextEdit* box, const QString& text) {
    QTextCursor c = box->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
    box->setTextCursor(c);
    box->setFocus();
}

// For 5 March, 14:07, the moment reads 3月5日下午14:07. Any kind other than 訂單 leaves out the
// completion sentence.
QString NoticeText(const QString& kind, const QString& companyShortName, const QString& jobName,
                   const QString& companyPhone, const QDateTime& now) {
    const QTime t = now.time();
    return QStringLiteral("您好，我是") + companyShortName.trimmed() + QStringLiteral("，您的印件【") +
           jobName + QStringLiteral("】於") + QString::number(now.date().month()) + QStringLiteral("月") +
           QString::number(now.date().day()) + QStringLiteral("日") +
           (t.hour() < 12 ? QStringLiteral("上午") : QStringLiteral("下午")) +
           t.toString(QStringLiteral("HH:mm")) + QStringLiteral(" ") +
           (kind == u"訂單" ? QStringLiteral("已經完成！") : QString()) +
           QStringLiteral("若有問題可來電查詢(") + companyPhone + QStringLiteral(")。");
}

sms::SendResult SendText(const SmsAccount& account, const QString& numbers, const QString& text,
                         const QString& reserveTime) {
    try {
        sms::SendRequest r;
        r.address = sms::gatewayAddress(admin::installationSettingsPath());
        r.account = account.帳號;
        r.password = account.密碼;
        r.numbers = numbers;
        // Split here from the full text, so callers need not pass pieces.
        r.pieces = sms::SplitMessage(text);
        r.reserveTime = reserveTime;
        std::unique_ptr<sms::Gateway> gateway = sms::makeGateway();
        return sms::SendToNumbers(*gateway, r);
    } catch (const std::exception& e) {
        return {false, QString::fromUtf8(e.what())};
    }
}

void ShowSendResult(const sms::SendResult& result, QWidget* parent) {
    if (result.ok)
        ui::inform(result.text, QStringLiteral("訊息"), parent);
    else
        ui::warn(result.text, QStringLiteral("錯誤"), parent);
}

} // namespace mailing
