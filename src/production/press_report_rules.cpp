/*
 * Holds the rules of the press report's line grid: which columns are numbers or joined in, what a
 * typed cell may contain, and how run time, quantity and charge are worked out. CheckPressCell
 * turns typed text into the text to keep or a refusal with a message. RunStamp writes the run
 * times that ReadRunTime reads back, and RunMinutes and RunHoursText build on those. Quantity and
 * charge are left to the order pricing functions, after the row's unit is put into the form each
 * of them takes.
 */
#include "production/press_report_rules.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/text.h"
#include "orders/pricing_store.h"

#include <cmath>

namespace production {

// The position in this list plus 1 is the column number, so the order must match the kCol
// constants; CheckPressCell finds its column this way.
const QStringList& pressReportHeadings() {
    static const QStringList headings{
        QStringLiteral("訂單單號"), QStringLiteral("接單日期"),   QStringLiteral("客戶代號"),
        QStringLiteral("客戶"),     QStringLiteral("印件名稱"),   QStringLiteral("開數1"),
        QStringLiteral("開數2"),    QStringLiteral("用紙數量1"),  QStringLiteral("正色"),
        QStringLiteral("反色"),     QStringLiteral("台數"),       QStringLiteral("數量"),
        QStringLiteral("單位"),     QStringLiteral("單價"),       QStringLiteral("小計"),
        QStringLiteral("現金折扣率"), QStringLiteral("另收金額"), QStringLiteral("上機時間"),
        QStringLiteral("下機時間"), QStringLiteral("耗時分鐘數"), QStringLiteral("耗時"),
        QStringLiteral("下機車數"), QStringLiteral("備註")};
    return headings;
}

// 耗時分鐘數 and 耗時 count as numbers here, although CheckPressCell accepts no typing in them.
bool isPressNumberColumn(int col) {
    switch (col) {
    case kCol正色: case kCol反色: case kCol台數: case kCol數量: case kCol單價: case kCol小計:
    case kCol另收金額: case kCol耗時分鐘數: case kCol耗時: case kCol下機車數:
        return true;
    default:
        return false;
    }
}

bool isPressJoinedColumn(int col) {
    // The range test needs the constants from 接單日期 to 用紙數量1 to stay consecutive.
    return (col >= kCol接單日期 && col <= kCol用紙數量1) || col == kCol現金折扣率;
}

// A unit without a price kind comes back unchanged, so a text already in the long form passes
// through.
QString LongPressUnit(const QString& unit) {
    const QString kind = orders::PriceKindOfUnit(unit);
    return kind.isEmpty() ? unit : kind;
}

QString ShortPressUnit(const QString& unit) {
    const QString shortUnit = orders::UnitOfPriceKind(unit);
    return shortUnit.isEmpty() ? unit : shortUnit;
}

namespace {

QString cutMessage(int limit) { return QStringLiteral("最多只可輸入%1個字!").arg(limit); }

} // namespace

// Limits are checked first, then figures are read and rounded. The limit counts Big5 bytes, where
// a Chinese character takes two: 50 for 備註 is 25 such characters. `row` is used only in the
// message.
PressCellResult CheckPressCell(const QString& heading, const QString& typed, int row) {
    const int col = int(pressReportHeadings().indexOf(heading)) + 1;
    int limit = 0;
    switch (col) {
    case kCol訂單單號: case kCol正色: case kCol反色: case kCol台數: case kCol數量: case kCol單價:
    case kCol下機車數: case kCol小計: case kCol另收金額:
        limit = 10;
        break;
    case kCol單位: limit = 6; break;
    case kCol上機時間: case kCol下機時間: limit = 15; break;
    case kCol備註: limit = 50; break;
    // Columns that take no typing end here, as does an unknown heading, which gives column 0:
    // refused without a message.
    default: return {{}, {}, true};
    }
    PressCellResult r;
    r.text = typed;
    // Decides the rest of the check: -1 skips the number reading, 0 marks the money columns, and 2
    // or 3 is the number of places kept.
    int decimals = -1; // a text column
    switch (col) {
    case kCol正色: case kCol反色: case kCol台數: case kCol數量: decimals = 2; break;
    case kCol單價: case kCol下機車數: decimals = 3; break;
    case kCol小計: case kCol另收金額: decimals = 0; break;
    default: break;
    }
    // An overlong plain text, such as a remark, is cut and accepted with a message.
    if (core::big5Length(typed) > limit) {
        r.text = core::CutToByteLength(typed, limit);
        r.message = cutMessage(limit);
        // A figure or an order's number is never taken cut: cut, it would be another one. That
        // message is the only word.
        if (decimals >= 0 || col == kCol訂單單號 || core::IsFigureText(typed)) {
            r.text = typed;
            r.refused = true;
            return r;
        }
    }
    // The money cells left empty stay empty; an empty figure is 0.
    if (decimals < 0 || (decimals == 0 && r.text.trimmed().isEmpty())) return r;
    try {
        // No cell of a figure takes the minus key.
        const double v = core::StrictNumber(r.text, QStringLiteral("第 %1 列的%2").arg(row).arg(heading),
                                            core::Negative::Refused);
        // A price of 12.3456 is kept as 12.346, and a 小計 of 99.5 as 100.
        r.text = core::AmountText(core::RoundHalfAway(v, decimals));
    } catch (const core::AmountRefused& e) {
        // The typed text is given back unchanged along with the reason.
        r.text = typed;
        r.message = e.text();
        r.refused = true;
    }
    return r;
}

// 2015-08-15 08:30 gives "104/08/15-08:30". The year is not padded, so 2010 gives "99/..." and a
// text one character shorter.
QString RunStamp(const QDateTime& moment) {
    const QDate d = moment.date();
    return QStringLiteral("%1/%2/%3-%4")
        .arg(d.year() - 1911)
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(moment.time().toString(QStringLiteral("HH:mm")));
}

// The length alone tells a two-digit from a three-digit year: 14 or 15 characters, as RunStamp
// writes them. Any other length gives nullopt.
std::optional<QDateTime> ReadRunTime(const QString& text) {
    int yearDigits = 0;
    if (text.size() == 14) yearDigits = 2;
    else if (text.size() == 15) yearDigits = 3;
    else return std::nullopt;
    auto number = [](QStringView s, int* out) {
        if (s.isEmpty()) return false;
        // Digits are checked one by one because toInt would also take a sign, as in "+8".
        for (QChar c : s)
            if (c < u'0' || c > u'9') return false;
        *out = s.toInt();
        return true;
    };
    const QStringView t(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // Separators are not looked at: "104/08/15 08:30" reads as well.
    if (!number(t.left(yearDigits), &year) || !number(t.mid(yearDigits + 1, 2), &month) ||
        !number(t.mid(yearDigits + 4, 2), &day) || !number(t.right(5).left(2), &hour) ||
        !number(t.right(2), &minute))
        return std::nullopt;
    const QDate date(year + 1911, month, day);
    const QTime time(hour, minute);
    // Refuses impossible moments such as 104/02/30 or 24:00, which pass the digit check.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

std::optional<qint64> RunMinutes(const QString& start, const QString& end) {
    const auto from = ReadRunTime(start), to = ReadRunTime(end);
    if (!from || !to) return std::nullopt;
    // The dates are part of the texts, so a run over midnight works: 23:30 to 00:15 the next day
    // is 45 minutes. Equal times give 0.
    const qint64 minutes = from->secsTo(*to) / 60;
    if (minutes < 0) return std::nullopt; // an end before the start is a typing slip
    return minutes;
}

QString RunHoursText(qint64 minutes) {
    // 100 minutes become 1.67 hours; the division must be done in double, or the fraction would be
    // lost.
    return core::AmountText(core::RoundHalfAway(double(minutes) / 60.0, 2));
}

// Needs the short unit, while PressRowCharge needs the long one; each converts for itself, so the
// row may hold either form.
std::optional<QString> PressRowQuantity(const PressRowFigures& row, const QString& decimalFormat) {
    orders::PaperQuantities paper;
    paper.sheets = row.sheets;
    paper.piecesPerSheet = row.piecesPerSheet;
    paper.forms = row.forms;
    return orders::OrderQuantityInUnit(ShortPressUnit(row.unit), paper, decimalFormat);
}

core::Exact PressRowCharge(const PressRowFigures& row) {
    orders::PriceInputs in;
    in.frontColours = core::AmountText(row.front);
    in.backColours = core::AmountText(row.back);
    in.forms = row.forms;
    in.quantity = row.quantity;
    in.unitPrice = row.price;
    in.unit = LongPressUnit(row.unit);
    // A rate of 0 means none was given and charges the full price, so it cannot be used to make a
    // line free.
    in.pricePercent = row.rate == 0 ? 100 : row.rate;
    return orders::PriceAmount(in);
}

} // namespace production
