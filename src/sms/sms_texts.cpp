/*
 * Holds the text rules of a send, from the refusals before it to the wording of its outcome.
 * CountText and CheckBeforeSending both rest on SplitMessage, so the count shown while typing and
 * the six-piece limit follow the same cut. The functions keep no state, and texts meant for the
 * user are returned rather than shown.
 */
#include "sms/sms_texts.h"

#include "db/control_characters.h"

#include <QDate>

namespace sms {

QString withCrLf(const QString& text) {
    QString t = text;
    // CR LF is folded first, or its CR would become a second break: "a\r\nb\rc" turns into
    // "a\nb\nc" and ends as "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

bool inDefaultAlphabet(QChar c) {
    const char16_t u = c.unicode();
    // A tab is not in this range, so a single tab brings 70-unit pieces up to where it stands.
    return (u >= 0x20 && u < 0x7F) || u == u'\r' || u == u'\n';
}

bool isSendable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A proper pair is stepped over as one; a high half at the end of the text fails the
        // bounds test and is refused below.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

QStringList SplitMessage(const QString& text) {
    const QString t = withCrLf(text);
    // Where the last character out of the default alphabet stands: a remainder starting after
    // it goes in the default alphabet. A Big5 text is out of it as a whole (Chinese characters
    // and full-width signs); an emoji Big5 lacks is too, and needs the same shorter pieces.
    qsizetype lastWide = -1;
    for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (!inDefaultAlphabet(t[i])) {
            lastWide = i;
            break;
        }
    QStringList pieces;
    for (qsizetype at = 0; at < t.size();) {
        // With 200 units and one Chinese character at index 10, the first piece takes 70; the 130
        // left start after that character and fit one piece of up to 159.
        qsizetype n = lastWide >= at ? 70 : 159;
        if (at + n < t.size() && t[at + n - 1].isHighSurrogate() && t[at + n].isLowSurrogate()) --n;
        pieces << t.mid(at, n);
        at += n;
    }
    return pieces;
}

QString CountText(const QString& text) {
    return QStringLiteral("輸入 %1 個字元，需要 %2 則簡訊發送。")
        .arg(withCrLf(text).size())
        .arg(SplitMessage(text).size());
}

QString DigitsOnly(const QString& value) {
    QString out;
    for (QChar c : value)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

QStringList NumberEntries(const QString& field) {
    QStringList out;
    for (const QString& e : field.split(QLatin1Char(',')))
        if (!e.trimmed().isEmpty()) out << e.trimmed();
    return out;
}

QString ConnectionMessage(int code, const QString& gatewayMessage) {
    // The same code can mean another thing in NumberFailure: 2 is an unknown account here and a
    // wrong encoding there.
    switch (code) {
    case 1:
        return QStringLiteral("密碼錯誤！");
    case 2:
        return QStringLiteral("帳號不存在！");
    case 3:
        return QStringLiteral("超過准許最大連線數！");
    case -1:
        return QStringLiteral("Socket 連結失敗！");
    case -2:
        return QStringLiteral("查server dns -> ip 錯誤！");
    case -3:
        return QStringLiteral("Socket初始化錯誤！");
    case -4:
        return QStringLiteral("Socket 傳送/接收資料錯誤！");
    default:
        return gatewayMessage;
    }
}

QString NumberFailure(int code, const QString& gatewayMessage) {
    switch (code) {
    case 0:
        return {};
    case 2:
        return QStringLiteral(" [編碼格式錯誤!]");
    case 6:
        return QStringLiteral(" [手機號碼格式錯誤!]");
    case 8:
        return QStringLiteral(" [重送截止時間格式錯誤!]");
    case 9:
        return QStringLiteral(" [預約傳送時間格式錯誤!]");
    case 11:
        return QStringLiteral(" [系統暫時無法傳送訊息!]");
    case -4:
        return QStringLiteral(" [Socket 傳送/接收資料錯誤!]");
    default:
        return QStringLiteral(" [") + gatewayMessage + QStringLiteral("!]");
    }
}

QString CheckBeforeSending(const QString& text, const QString& numbers, const QList<int>& reserved,
                           const QString& nowRoc) {
    if (text.isEmpty()) return QStringLiteral("請輸入「簡訊內容」！");
    if (numbers.trimmed().isEmpty()) return QStringLiteral("請輸入「手機號碼」！");
    if (!isSendable(text)) return QStringLiteral("「簡訊內容」含有無法傳送的字元，請修改內容！");
    // A NUL or an escape (a phrase or an order's name as an older release stored it) would
    // reach the phone as no box shows it.
    if (db::HasControlCharacter(text, true)) return QStringLiteral("「簡訊內容」含有控制字元，請修改內容！");
    if (SplitMessage(text).size() > kMaxPieces)
        return QStringLiteral("「簡訊內容」超過6則簡訊，請縮短內容！");
    if (reserved.size() == 5) {
        if (!QDate(reserved[0] + 1911, reserved[1], reserved[2]).isValid())
            return QStringLiteral("預約傳送日期錯誤！");
        // 113, 5, 1, 9, 30 gives "11305010930", the layout of nowRoc; only a smaller text is
        // refused, so the current minute still passes.
        QString moment = QString::number(reserved[0]);
        for (int i = 1; i < 5; ++i)
            moment += QStringLiteral("%1").arg(reserved[i], 2, 10, QLatin1Char('0'));
        if (moment < nowRoc) return QStringLiteral("預約傳送不可為過去時間！");
    }
    return {};
}

// 113, 5, 1, 9, 30 gives "240501093000". The result is never empty, so an immediate send must not
// take its reserveTime from here.
QString ReserveTime(const QList<int>& reserved) {
    QString t = QStringLiteral("%1").arg((reserved.value(0) + 1911) % 100, 2, 10, QLatin1Char('0'));
    for (int i = 1; i < 5; ++i)
        t += QStringLiteral("%1").arg(reserved.value(i), 2, 10, QLatin1Char('0'));
    return t + QStringLiteral("00");
}

} // namespace sms
