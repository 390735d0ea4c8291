#pragma once
// The pay run's arithmetic: the month a pay date pays, the pay kind, base pay,
// the amounts that follow from a quantity and a rate, attendance quantities and the
// three totals. No database, no widgets: the pay window and its store call these.

#include "core/money.h"

#include <QString>
#include <QVector>
#include <optional>

namespace payroll {

struct EmployeeRow;

// The month a pay date pays: the calendar month of the pay date minus 30 days.
struct CoveredMonthInfo {
    int days = 0;        // 應到天數 and the default 實到天數
    QString voucherDate; // 傳票日期: the month's last day, seven digits
};
// A seven-digit ROC date, or a five-digit month standing for its first day;
// nullopt for anything PayDateAccepted refuses.
std::optional<CoveredMonthInfo> CoveredMonth(const QString& payDate);

// Seven digits forming a valid ROC date, or five forming a valid month.
bool PayDateAccepted(const QString& text);

// The pay kind chosen from the employee's 日月薪: "日薪" for an empty text, the text
// when it is "日薪" or "月薪", "月薪" for anything else.
QString PayKindOfEmployee(const QString& kind);
// The pay kind a stored record shows: "日薪" only for "日薪", else "月薪".
QString PayKindOfRecord(const QString& kind);

// The employee's thirteen rates, each the number its text begins with.
struct PayRates {
    double monthly = 0;         // 月薪
    double daily = 0;           // 日薪
    double fullAttendance = 0;  // 全勤獎金
    double overtime1 = 0;       // 加班費1
    double overtime2 = 0;       // 加班費2
    double duty = 0;            // 職務加給
    double labourInsurance = 0; // 扣勞保費
    double healthInsurance = 0; // 扣健保費
    double incomeTax = 0;       // 所得稅
    double personalLeave = 0;   // 事假, per day
    double sickLeave = 0;       // 病假, per day
    double lateness = 0;        // 遲到扣款, per unit
    double absence = 0;         // 曠職, per day
};
PayRates RatesOf(const EmployeeRow& employee);

// A box or a stored text read as a number: the number it begins with, else 0.
double NumberOf(const QString& text);
// A computed number as a box shows it: plain decimal, as core::AmountText writes a double.
QString NumberText(double value);
// A worked-out amount as a box shows it: plain decimal, every digit.
QString NumberText(const core::Exact& value);

// 本薪: days present × day pay for "日薪" (not rounded), the monthly pay otherwise.
core::Exact BasePay(const QString& payKind, double daysPresent, const PayRates& rates);
// An amount from a quantity and a rate, rounded to whole units, halves away from zero
// (overtime, leave, absence and lateness).
core::Exact RatedAmount(double quantity, double rate);

// Overtime minutes as the overtime quantity: whole minutes for the unit "分", else
// hours rounded to two decimals.
core::Exact OvertimeQuantity(const core::Exact& minutes, const QString& unit);
// Leave days of one kind: days and hours / 8 each rounded to `decimals` places.
core::Exact LeaveQuantity(const core::Exact& days, const core::Exact& hours, int decimals);
// 實到天數: days due less personal, sick and annual leave (absence is not taken off).
core::Exact DaysPresent(const core::Exact& daysDue, const core::Exact& personal, const core::Exact& sick,
                        const core::Exact& annual);

// The totals: additions and deductions each rounded to whole units, the net the
// difference of the rounded two.
struct PayTotalsResult {
    core::Exact additions, deductions, net;
};
PayTotalsResult PayTotals(const QVector<double>& additions, const QVector<double>& deductions);

} // namespace payroll
