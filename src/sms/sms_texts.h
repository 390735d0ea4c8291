#pragma once
// Text messages: cutting a text into pieces, the count shown while typing, the number
// entries of a number field, and the texts shown for the gateway's result codes.

#include <QString>
#include <QStringList>

namespace sms {

// The gateway takes at most six pieces of one text.
inline constexpr int kMaxPieces = 6;

// Line breaks as they are sent: CR LF, counting two characters.
QString withCrLf(const QString& text);

// True when the gateway's default alphabet carries the character as it is: printable ASCII
// and the line break. Any other goes as UCS-2 (UTF-16 big-endian, an emoji as its surrogate
// pair), a Chinese character as much as é or 😀.
bool inDefaultAlphabet(QChar c);
// True when every character of the text is one UTF-16 can send: no half of a surrogate pair
// stands alone.
bool isSendable(const QString& text);

// The pieces of a text (line breaks as CR LF): 70 UTF-16 units while the rest of the text
// holds a character out of the default alphabet, else 159. The test is made afresh for each
// remainder; a piece never ends between the two halves of a surrogate pair (it is a unit
// shorter). Every piece, also past the sixth; none for the empty text.
QStringList SplitMessage(const QString& text);

// "輸入 n 個字元，需要 m 則簡訊發送。" for the text (line breaks counting two).
QString CountText(const QString& text);

// The digits 0-9 of a value, in their order.
QString DigitsOnly(const QString& value);

// The entries of a number field: split at ",", trimmed, the empty ones left out.
QStringList NumberEntries(const QString& field);

// The connection result of StartCon as the user is told (gatewayMessage: Get_Message).
QString ConnectionMessage(int code, const QString& gatewayMessage);
// What follows a number whose send failed, e.g. " [手機號碼格式錯誤!]"; empty for 0.
QString NumberFailure(int code, const QString& gatewayMessage);

// "預約傳送日期錯誤！" and friends: the refusals before a send, empty when it may go. A text
// that cannot go as typed is refused ("「簡訊內容」含有無法傳送的字元，請修改內容！"), and so is
// one holding a control character besides its line breaks and tabs.
// `reserved` holds the chosen moment (ROC year, month, day, hour, minute) or is empty
// for an immediate send; `nowRoc` is TodayRoc() followed by the clock's "HHMM".
QString CheckBeforeSending(const QString& text, const QString& numbers, const QList<int>& reserved,
                           const QString& nowRoc);
// The reserved moment as the gateway takes it: YYMMDDhhmmss, the year Gregorian.
QString ReserveTime(const QList<int>& reserved);

} // namespace sms
