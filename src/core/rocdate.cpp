/*
 * Converts between Gregorian dates and ROC date texts, and derives month ends, invoice periods and
 * billing months from them. Everything that depends on today goes through pcToday, so pinning the
 * date there moves all of it. Texts are cut at fixed positions, and QDate decides whether the
 * parts form a real date.
 */
#include "core/rocdate.h"

#include <cmath>

namespace core {

namespace {

// A default-made date or time is invalid, and that alone means "not pinned"; the two are pinned
// independently.
QDate g_pinnedToday;
QTime g_pinnedTime;

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString three(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Invoice periods span two months beginning with an odd one: both 7 and 8 give "0708".
QString pairOf(int month) {
    return month % 2 == 1 ? two(month) + two(month + 1) : two(month - 1) + two(month);
}

} // namespace

QDate pcToday() { return g_pinnedToday.isValid() ? g_pinnedToday : QDate::currentDate(); }
void setTodayForTests(const QDate& date) { g_pinnedToday = date; }
QTime pcTime() { return g_pinnedTime.isValid() ? g_pinnedTime : QTime::currentTime(); }
void setTimeForTests(const QTime& time) { g_pinnedTime = time; }
QDateTime pcNow() {
    // Reading date and time separately could straddle midnight and give a moment a day off.
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(g_pinnedToday.isValid() ? g_pinnedToday : now.date(),
                     g_pinnedTime.isValid() ? g_pinnedTime : now.time());
}

QString RocOf(const QDate& d) {
    // The year is not padded on its own; filling the whole text to seven does it: 5 March 2010
    // gives "990305", then "0990305".
    return QStringLiteral("%1%2%3").arg(d.year() - 1911).arg(two(d.month()), two(d.day())).rightJustified(7, u'0');
}

QString TodayRoc() { return RocOf(pcToday()); }
QString TodayMinus30Roc() { return RocOf(pcToday().addDays(-30)); }
QString TodayMinus60Roc() { return RocOf(pcToday().addDays(-60)); }
QString TodayPlus30Roc() { return RocOf(pcToday().addDays(30)); }

QString TodayMinusMonthsRoc(double months) {
    // Midnight minus a fractional number of days lands on the day before.
    const double days = months * 30.0;
    // Rounded up to whole days: 0.25 months is 7.5 days and goes back 8.
    return RocOf(pcToday().addDays(-qint64(std::ceil(days))));
}

QString TodayRocSlashed() {
    const QDate d = pcToday();
    return QStringLiteral("%1/%2/%3").arg(d.year() - 1911).arg(two(d.month()), two(d.day()));
}

QDate DateOfRoc(const QString& roc) {
    if (roc.size() < 7) return {};
    const QString y = roc.left(3), m = roc.mid(3, 2), d = roc.mid(5, 2);
    // toInt would also accept a sign, so the parts are checked for plain digits first. Characters
    // after the seventh are ignored, and a day such as 30 February comes back as an invalid date.
    if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return {};
    return QDate(y.toInt() + 1911, m.toInt(), d.toInt());
}

static QString monthEnd(const QDate& d) {
    return three(d.year() - 1911) + two(d.month()) + two(d.daysInMonth());
}

QString MonthEndRoc() { return monthEnd(pcToday()); }

QString MonthEndOfRoc(const QString& rocDate) {
    const QDate d = DateOfRoc(rocDate);
    if (!d.isValid()) throw DateError("日期錯誤: " + rocDate.toStdString());
    return monthEnd(d);
}

int CheckRocDate(const QString& text) {
    if (text.isEmpty()) return 0;
    QString y, m, d;
    if (text.size() == 7) {
        y = text.left(3), m = text.mid(3, 2), d = text.mid(5, 2);
    } else if (text.size() == 6) {
        // Six digits are read with a two-digit year, so "990305" is valid here although DateOfRoc
        // needs it padded by PadRocDate first.
        y = text.left(2), m = text.mid(2, 2), d = text.mid(4, 2);
    } else {
        return 9;
    }
    if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return 9;
    return QDate(y.toInt() + 1911, m.toInt(), d.toInt()).isValid() ? 0 : 9;
}

void PadRocDate(QString& text, int length) {
    if (length <= 0) length = 7;
    // Only a text exactly one digit short is padded: "990305" becomes "0990305", and with length 5
    // "9903" becomes "09903". Anything else is left as typed.
    if (text.size() == length - 1 && allDigits(text)) text.prepend(u'0');
}

QString CurrentInvoicePeriod() { return TodayRoc().left(3) + pairOf(pcToday().month()); }

QString InvoicePeriodOf(const QString& slashed) {
    // The separators are skipped by position and not checked; "113/07/15" gives "1130708". The
    // year needs three digits for the cuts to fit.
    const QString y = slashed.mid(0, 3), m = slashed.mid(4, 2), d = slashed.mid(7, 2);
    if (!allDigits(y) || !allDigits(m) || !allDigits(d) || !QDate(y.toInt() + 1911, m.toInt(), d.toInt()).isValid())
        throw DateError("日期錯誤: " + slashed.toStdString());
    return y + pairOf(m.toInt());
}

QString BillingMonthOf(const QString& closingDay, const QString& rocDate) {
    QString year, month;
    int day;
    if (rocDate.isEmpty()) {
        const QDate t = pcToday();
        year = three(t.year() - 1911), month = two(t.month()), day = t.day();
    } else {
        year = rocDate.left(3), month = rocDate.mid(3, 2), day = rocDate.right(2).toInt();
    }
    const double closing = closingDay.trimmed().toDouble();
    // The closing day itself still belongs to its month. With closing day 25, "1151226" moves on
    // to "11601". A closing day that is blank, zero or not a number reads as 0 and keeps the
    // date's own month.
    if (closing > 0 && day > closing) {
        int m = month.toInt() + 1;
        if (m == 13) {
            m = 1;
            year = three(year.toInt() + 1);
        }
        month = two(m);
    }
    return year + month;
}

} // namespace core
