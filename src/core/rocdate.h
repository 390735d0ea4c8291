#pragma once
// ROC dates (YYYMMDD, year = Gregorian year - 1911), months (YYYMM), uniform
// invoice periods and billing months. The clock routines read the PC's date.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QString>
#include <stdexcept>

namespace core {

// A text that should have held a valid date did not.
class DateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Today's date on this PC; tests may pin it.
QDate pcToday();
void setTodayForTests(const QDate& date); // an invalid date returns to the real clock
// The time of day on this PC; tests may pin it too.
QTime pcTime();
void setTimeForTests(const QTime& time); // an invalid time returns to the real clock
// Now on this PC: the day and the time of day as above, the clock read once.
QDateTime pcNow();

QString RocOf(const QDate& date); // 7-digit ROC date of a Gregorian date
QString TodayRoc();
QString TodayMinus30Roc();
QString TodayMinus60Roc();
QString TodayPlus30Roc();
QString TodayMinusMonthsRoc(double months);
QString TodayRocSlashed();
QString MonthEndRoc();
QString MonthEndOfRoc(const QString& rocDate); // throws DateError
int CheckRocDate(const QString& text);         // 0 valid or empty, 9 otherwise
void PadRocDate(QString& text, int length);
QString CurrentInvoicePeriod();
QString InvoicePeriodOf(const QString& slashedRocDate); // throws DateError
QString BillingMonthOf(const QString& closingDay, const QString& rocDate);

// The Gregorian date of a 7-digit ROC date; invalid when it holds none.
QDate DateOfRoc(const QString& rocDate);

} // namespace core
