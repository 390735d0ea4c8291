/*
 * Turns stored values and typed figures into text for display, cuts text to byte widths and
 * searches rows and addresses. Figures given as text are scanned by readNumber, and
 * FormatAmountText and RoundUpText return what it refuses unchanged. FormatAmountText tries plain
 * digits first, then an exact decimal, then a double. FindRecordInRows compares through
 * TrimmedText and leaves its result in the shared lookup channel.
 */
#include "core/text.h"

#include <algorithm>

#include "core/big5.h"
#include "core/money.h"
#include "core/state.h"

#include <QStringList>
#include <cmath>

namespace core {

namespace {

// Just the space and U+0009 to U+000D: a full-width space is no blank here, so a number padded
// with one is refused.
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// ASCII digits only, unlike QChar::isDigit, which accepts the digits of other scripts too.
bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A plain decimal: blanks around, a sign, digits with or without thousands commas (groups of
// exactly three after the first), a point. Scanned by hand: amounts are formatted by the
// hundred thousand in a report, and a pattern match per call cost most of the time.
bool readNumber(const QString& text, double* value, QString* digits) {
    const qsizetype n = text.size();
    const QChar* t = text.constData();
    qsizetype i = 0;
    while (i < n && isBlank(t[i]))
        ++i;
    QString s;
    s.reserve(n);
    if (i < n && (t[i] == u'+' || t[i] == u'-')) s += t[i++];
    qsizetype lead = 0;
    while (i + lead < n && isDigit(t[i + lead]))
        ++lead;
    s.append(t + i, lead);
    i += lead;
    // Commas count as grouping only after one to three digits: "1,234" reads as 1234, while
    // "1234,567" stops at the comma and fails the end check below.
    if (lead > 0 && lead <= 3 && i < n && t[i] == u',') {
        while (i < n && t[i] == u',') {
            // i is at the comma, so i + 3 must still be inside the text: "1,23" has n = 4 and i =
            // 1, and is refused.
            if (i + 3 >= n || !isDigit(t[i + 1]) || !isDigit(t[i + 2]) || !isDigit(t[i + 3])) return false;
            s.append(t + i + 1, 3);
            i += 4;
        }
        if (i < n && isDigit(t[i])) return false;
    }
    if (i < n && t[i] == u'.') {
        s += u'.';
        ++i;
        qsizetype frac = 0;
        while (i + frac < n && isDigit(t[i + frac]))
            ++frac;
        // A point needs a digit on at least one side: "5." and ".5" are numbers, "." is not.
        if (lead == 0 && frac == 0) return false;
        s.append(t + i, frac);
        i += frac;
    } else if (lead == 0) {
        return false;
    }
    while (i < n && isBlank(t[i]))
        ++i;
    if (i != n) return false;
    if (digits) *digits = s;
    // A caller that wants just the digits passes a null value and is spared the conversion.
    if (!value) return true;
    bool ok = false;
    *value = s.toDouble(&ok);
    return ok;
}

// Rounds halves away from zero at `decimals` places, as a fixed text.
QString fixed(double v, int decimals) {
    return QString::number(RoundHalfAway(v, decimals), 'f', decimals);
}

// Expects plain fixed text with at most a minus in front. For "-1234567.50" the integer part has 7
// digits, first is 7 % 3 = 1, and the result is "-1,234,567.50".
QString groupThousands(const QString& fixedText) {
    QString sign, intPart = fixedText, frac;
    if (intPart.startsWith(u'-')) {
        sign = QStringLiteral("-");
        intPart.remove(0, 1);
    }
    const int dot = intPart.indexOf(u'.');
    if (dot >= 0) {
        frac = intPart.mid(dot);
        intPart.truncate(dot);
    }
    // The minus is kept only if some digit is not zero, so "-0.00" is shown as "0.00".
    bool zero = true;
    for (QChar c : fixedText)
        if (c.unicode() >= u'1' && c.unicode() <= u'9') {
            zero = false;
            break;
        }
    QString out;
    out.reserve(sign.size() + intPart.size() + intPart.size() / 3 + frac.size());
    if (!zero) out += sign;
    const qsizetype first = intPart.size() % 3 == 0 ? 3 : intPart.size() % 3;
    out += QStringView(intPart).left(first);
    for (qsizetype i = first; i < intPart.size(); i += 3) {
        out += u',';
        out += QStringView(intPart).mid(i, 3);
    }
    return out + frac;
}

// Some counties stand here in two spellings, 台 and 臺, because indexOf compares exact characters.
const QStringList& oldCounties() {
    static const QStringList names = QString::fromUtf8("高雄縣 台南縣 臺南縣 台中縣 臺中縣").split(u' ');
    return names;
}

const QStringList& oldTowns() {
    // Each piece but the last must end in one space. Without it two names would join into one;
    // with two, split would yield an empty name, which is found in every address at position 1.
    static const QStringList names =
        QString::fromUtf8(
            "板橋市 三重市 中和市 永和市 新莊市 新店市 土城市 蘆洲市 樹林市 汐止市 鶯歌鎮 三峽鎮 淡水鎮 "
            "瑞芳鎮 五股鄉 泰山鄉 "
            "林口鄉 深坑鄉 石碇鄉 坪林鄉 三芝鄉 石門鄉 八里鄉 平溪鄉 雙溪鄉 貢寮鄉 金山鄉 萬里鄉 烏來鄉 "
            "鳳山市 岡山鎮 旗山鎮 "
            "美濃鎮 大寮鄉 林園鄉 仁武鄉 大樹鄉 鳥松鄉 梓官鄉 大社鄉 燕巢鄉 茄萣鄉 阿蓮鄉 湖內鄉 彌陀鄉 "
            "內門鄉 六龜鄉 永安鄉 "
            "杉林鄉 田寮鄉 甲仙鄉 桃源鄉 茂林鄉 橋頭鄉 三民鄉 路竹鄉 鹽水鎮 白河鎮 柳營鄉 後壁鄉 東山鄉 "
            "麻豆鄉 下營鄉 六甲鄉 "
            "官田鄉 大內鄉 佳里鎮 學甲鎮 西港鄉 七股鄉 將軍鄉 北門鄉 新化鎮 善化鎮 新市鄉 安定鄉 山上鄉 "
            "玉井鄉 楠西鄉 南化鄉 "
            "左鎮鄉 仁德鄉 歸仁鄉 關廟鄉 龍崎鄉 永康市 新營市 豐原市 東勢鎮 大甲鎮 清水鎮 沙鹿鎮 梧棲鎮 "
            "后里鄉 神岡鄉 潭子鄉 "
            "大雅鄉 新社鄉 石岡鄉 外埔鄉 大安鄉 烏日鄉 大肚鄉 龍井鄉 霧峰鄉 太平市 大里市 和平鄉")
            .split(u' ');
    return names;
}

// The order of the list decides, not the place in the address: the first listed name that occurs
// wins, even when a later one stands further left.
void findFirstOfList(const QStringList& names, const QString& address, int& position) {
    position = 0;
    for (const QString& n : names) {
        const int at = address.indexOf(n);
        if (at >= 0) {
            position = at + 1;
            return;
        }
    }
}

int charWidth(char32_t c) {
    // ASCII is answered directly, which spares CutToByteLength a string and a big5Length call for
    // each such character.
    return c < 0x80 ? 1 : big5Length(CharacterText(c));
}

} // namespace

namespace {
// Whole numbers of up to 15 digits (quantities, counts: most of what lists print) are
// grouped straight from their digits; their value is exact in a double, so the general
// road below gives the same text.
QString groupedDigits(const QString& text) {
    const qsizetype n = text.size();
    // An empty result means "not handled here": a sign, comma, point or blank sends the text down
    // the general road.
    if (n == 0 || n > 15) return {};
    const QChar* t = text.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (!isDigit(t[i])) return {};
    qsizetype start = 0;
    // Stops before the last digit, so "007" gives "7" and "000" still gives "0".
    while (start < n - 1 && t[start] == u'0')
        ++start;
    const qsizetype digits = n - start;
    // Seven digits need 7 + 6 / 3 = 9 characters, as in "1,234,567". The buffer starts
    // uninitialized, so the loop below has to write exactly this many.
    QString out(digits + (digits - 1) / 3, Qt::Uninitialized);
    QChar* o = out.data();
    const qsizetype first = digits % 3 == 0 ? 3 : digits % 3;
    for (qsizetype i = 0; i < digits; ++i) {
        if (i >= first && (i - first) % 3 == 0) *o++ = u',';
        *o++ = t[start + i];
    }
    return out;
}
} // namespace

QString ValueText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return AmountText(value.toDouble());
    case QMetaType::Float: // the seven digits a float holds ("0.1", not 0.100000001…)
        return AmountText(QString::number(value.toFloat(), 'g', 7).toDouble());
    default: // texts as stored; integers, dates as Qt writes them
        return value.toString();
    }
}

QString TrimmedText(const QVariant& value) {
    return ValueText(value).trimmed();
}

bool ReadNumberText(const QString& text, double* value) {
    return readNumber(text, value, nullptr);
}

QString ReadNumberDigits(const QString& text) {
    QString digits;
    return readNumber(text, nullptr, &digits) ? digits : QString();
}

QString FormatAmountText(const QString& text) {
    if (text.isEmpty()) return {};
    if (QString whole = groupedDigits(text); !whole.isEmpty()) return whole;
    double v;
    QString digits;
    if (!readNumber(text, &v, &digits)) return text;
    // Rounded on the text's own digits (a whole figure past 15 digits keeps every one).
    if (const auto d = db::decimalFromText(digits)) {
        const int places = (d->scale <= 1 || d->scale == 3 || d->scale == 4) ? d->scale : 2;
        return groupThousands(db::decimalText(db::decimalRound(*d, places)));
    }
    return groupThousands(fixed(v, AmountTextPlaces(v)));
}

namespace {
// Makes the same choice as places in FormatAmountText; change both together, or AmountTextPlaces
// reports other decimals than are shown.
int placesShown(const QString& plain) {
    const int dot = plain.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(plain.size() - dot - 1);
    return (decimals == 0 || decimals == 1 || decimals == 3 || decimals == 4) ? decimals : 2;
}
} // namespace

int AmountTextPlaces(double v) {
    return placesShown(AmountText(v));
}

int AmountTextPlaces(const Exact& v) {
    return placesShown(v.text());
}

// Any remainder after the kept decimals raises the last one: "1.231" at 2 decimals is split into
// "1.23" and "100", and gives 1.24.
QString RoundUpText(const QString& text, int decimals) {
    if (text.isEmpty()) return {};
    double v;
    if (!readNumber(text, &v, nullptr)) return text;
    if (v < 0) return text; // quantities only; a negative one is left as typed
    // Digits past the fifth decimal do not trigger a rise: 2.000001 becomes "2.00000" here and is
    // returned as typed.
    const QString five = fixed(v, 5);
    if (five.endsWith(QLatin1String(".00000"))) return text;
    const int dot = five.indexOf(u'.');
    // A count outside 1 to 5 means whole numbers: 2.3 is then split into "2" and "30000", and
    // gives 3.
    const int keep = (decimals >= 1 && decimals <= 5) ? decimals : 0;
    const QString kept = five.left(dot + (keep ? keep + 1 : 0));
    const QString rest = five.mid(dot + 1 + keep);
    if (rest.isEmpty() || rest.toLongLong() == 0) return text;
    const double unit = std::pow(10.0, -keep);
    // The sum can miss the wanted decimal by a tiny binary fraction; rounding again at the kept
    // places removes it before the text is made.
    return AmountText(std::round((kept.toDouble() + unit) * std::pow(10.0, keep)) / std::pow(10.0, keep));
}

QString CharacterText(char32_t c) {
    return QStringView(QChar::fromUcs4(c)).toString();
}

QString CutToByteLength(const QString& text, int width) {
    int w = 0;
    qsizetype kept = 0;
    while (kept < text.size()) {
        const QChar c = text.at(kept);
        // A surrogate without its partner counts as one unit, so the loop still moves on.
        const bool pair = c.isHighSurrogate() && kept + 1 < text.size() && text.at(kept + 1).isLowSurrogate();
        const int cw = charWidth(pair ? QChar::surrogateToUcs4(c, text.at(kept + 1)) : c.unicode());
        // A wide character with one byte left ends the cut: two Chinese characters at width 3 keep
        // one.
        if (w + cw > width) break;
        w += cw;
        kept += pair ? 2 : 1;
        if (w == width) break;
    }
    return text.left(kept);
}

// Inserts one space and drops nothing inside the trimmed text: at width 13 the limit is 10, so
// twelve ASCII letters become ten, a space and two. There is only one break, however long the tail
// is.
QString BreakAtByteWidth(const QString& text, int width) {
    const QString t = text.trimmed();
    const int limit = width - 3;
    if (big5Length(t) <= limit) return t;
    const QString head = CutToByteLength(t, limit);
    return head + QStringLiteral(" ") + t.mid(head.size());
}

bool FindRecordInRows(const RowBlock& block, const QString& key, QString* error) {
    auto& found = app::state().Lookup.FoundRow;
    // Cleared before any return, so the row of an earlier search cannot pass for this one's.
    for (auto& v : found)
        v = QVariant();
    if (block.isEmpty()) {
        if (error) *error = QStringLiteral("陣列沒有資料。");
        return false;
    }
    // A single column leaves before any comparison, since matches(1) below indexes column 1.
    if (block.size() == 1) return true;
    // Column 0 sets the row count; in a shorter column value(r) gives an invalid QVariant instead
    // of reading past the end.
    const qsizetype rows = block.at(0).size();
    for (qsizetype r = 0; r < rows; ++r) {
        auto matches = [&](int col) {
            const QVariant& v = block.at(col).value(r);
            return !v.isNull() && v.isValid() && TrimmedText(v) == key;
        };
        if (!matches(0) && !matches(1)) continue;
        const int cols = int(block.size());
        for (int c = 0; c < cols && c < int(found.size()); ++c)
            found[size_t(c)] = TrimmedText(block.at(c).value(r));
        if (cols > int(found.size())) {
            if (error) *error = QStringLiteral("陣列欄數超過 %1。").arg(found.size());
            return false;
        }
        return true;
    }
    // True means no error, not a hit, so the caller has to look at FoundRow.
    return true;
}

void FindOldCountyName(const QString& address, int& position) {
    findFirstOfList(oldCounties(), address, position);
}
void FindOldTownName(const QString& address, int& position) {
    findFirstOfList(oldTowns(), address, position);
}

} // namespace core
