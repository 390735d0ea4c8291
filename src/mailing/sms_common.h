#pragma once
// What the two SMS sending windows share: the canned phrases, appending at the end of
// a box, the notice text, one send through the gateway and its message.

#include "mailing/sms_store.h"
#include "sms/sms_send.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

namespace mailing {

// The phrases of "Q-罐頭簡訊", trimmed, in code order.
QStringList CannedPhrases();

// The account with the installation's key.
SmsAccount ReadGatewayAccount();

// Appends text at the end, puts the caret there and the focus in the box.
void AppendAtEnd(QPlainTextEdit* box, const QString& text);

// The order-completion notice: who writes, which job, the moment it was finished (no year;
// 上午 before noon, the hour on the 24-hour clock) and the number to call.
QString NoticeText(const QString& kind, const QString& companyShortName, const QString& jobName,
                   const QString& companyPhone, const QDateTime& now);

// One send of `text` to the entries of `numbers`, at once or at `reserveTime` (YYMMDDhhmmss).
sms::SendResult SendText(const SmsAccount& account, const QString& numbers, const QString& text,
                         const QString& reserveTime = {});
// "訊息傳送成功！" under "訊息", a failure under "錯誤".
void ShowSendResult(const sms::SendResult& result, QWidget* parent);

} // namespace mailing
