/*
 * Works out the figures of a pay record: the month a pay date covers, the pay kind, base pay,
 * rated amounts, attendance quantities and totals. Texts become numbers on the way in, and the
 * arithmetic runs in core::Exact, rounded only where a rule asks for it. The functions keep no
 * state, so they can be called in any order.
 */
#include "payroll/pay_rules.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "payroll/employee_lists_store.h"

namespace payroll {

namespace {

const QString kPayKindDaily = QStringLiteral("日薪");
const QString kPayKindMonthly = QStringLiteral("月薪");

// A five-digit month stands for its first day.
QDate payDateDay(const QString& payDate) {
    const QString t = payDate.trimmed();
    if (t.size() == 7 && core::CheckRocDate(t) == 0) return core::DateOfRoc(t);
    if (t.size() == 5 && core::CheckRocDate(t + QStringLiteral("01")) == 0)
        return core::DateOfRoc(t + QStringLiteral("01"));
    // An invalid date marks refused text. PayDateAccepted and CoveredMonth both rely on it, so
    // they accept the same texts.
    return {};
}

} // namespace

bool PayDateAccepted(const QString& text) {
    return payDateDay(text).isValid();
}

std::optional<CoveredMonthInfo> CoveredMonth(const QString& payDate) {
    const QDate d = payDateDay(payDate);
    if (!d.isValid()) return std::nullopt;
    // Pay date 1130305 less 30 days is 1130204, so the month end is 1130229 and the days are 29. A
    // date on the 31st stays in its own month.
    const QString end = core::MonthEndOfRoc(core::RocOf(d.addDays(-30)));
    return CoveredMonthInfo{end.right(2).toInt(), end};
}

QString PayKindOfEmployee(const QString& kind) {
    const QString k = kind.trimmed();
    if (k.isEmpty()) return kPayKindDaily;
    return k == kPayKindDaily ? kPayKindDaily : kPayKindMonthly;
}

// An empty kind counts as monthly here, while PayKindOfEmployee takes it as daily.
QString PayKindOfRecord(const QString& kind) {
    return kind.trimmed() == kPayKindDaily ? kPayKindDaily : kPayKindMonthly;
}

double NumberOf(const QString& text) {
    return core::LeadingNumber(text);
}

QString NumberText(double value) {
    return core::AmountText(value);
}

QString NumberText(const core::Exact& value) {
    return core::AmountText(value);
}

PayRates RatesOf(const EmployeeRow& e) {
    // The numbers are positions in EmployeeRow::cells, so they must move with the column order
    // that fills it. A position past the end gives an empty text, hence 0.
    auto n = [&e](int i) { return NumberOf(e.cells.value(i)); };
    PayRates r;
    r.monthly = n(3);
    r.daily = n(4);
    r.fullAttendance = n(5);
    r.overtime1 = n(6);
    r.overtime2 = n(8);
    r.duty = n(10);
    r.labourInsurance = n(13);
    r.healthInsurance = n(14);
    r.incomeTax = n(15);
    r.personalLeave = n(16);
    r.sickLeave = n(17);
    r.lateness = n(18);
    r.absence = n(20);
    return r;
}

core::Exact BasePay(const QString& payKind, double daysPresent, const PayRates& rates) {
    return payKind.trimmed() == kPayKindDaily ? core::Exact(daysPresent) * core::Exact(rates.daily)
                                              : core::Exact(rates.monthly);
}

core::Exact RatedAmount(double quantity, double rate) {
    // Rounded once, after the product: 1.5 at a rate of 133 is 199.5 and gives 200.
    return (core::Exact(quantity) * core::Exact(rate)).rounded(0);
}

core::Exact OvertimeQuantity(const core::Exact& minutes, const QString& unit) {
    if (unit.trimmed() == QStringLiteral("分")) return minutes.rounded(0);
    // 100 minutes become 1.67 hours; for the minute unit above they stay 100.
    return minutes.over(core::Exact(60.0), 2);
}

core::Exact LeaveQuantity(const core::Exact& days, const core::Exact& hours, int decimals) {
    // Each part is rounded before the sum: 1 day and 3 hours at one decimal is 1 + 0.4 = 1.4.
    return days.rounded(decimals) + hours.over(core::Exact(8.0), decimals);
}

core::Exact DaysPresent(const core::Exact& daysDue, const core::Exact& personal, const core::Exact& sick,
                        const core::Exact& annual) {
    return daysDue - personal - sick - annual;
}

PayTotalsResult PayTotals(const QVector<double>& additions, const QVector<double>& deductions) {
    core::Exact add, ded;
    for (double a : additions)
        add += core::Exact(a);
    for (double d : deductions)
        ded += core::Exact(d);
    PayTotalsResult t;
    // The sums are rounded, not the items: 100.4 + 100.4 gives 201, not 200. The net uses the
    // rounded sums, so the three figures shown agree with one another.
    t.additions = add.rounded(0);
    t.deductions = ded.rounded(0);
    t.net = t.additions - t.deductions;
    return t;
}

} // namespace payroll
