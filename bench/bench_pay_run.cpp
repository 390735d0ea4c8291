// The pay-run window's store over 2,000 employees, 300,000 attendance rows and three
// years of pay records (72,000): choosing an employee (the employee read by code or
// name, then the overtime, lateness and leave sums of the pay date) < 50 ms, and a
// next or previous move (the neighbouring pay number, the record and its employee's
// rates) < 0.1 s, on SQLite and PostgreSQL.
//   zanthe_bench_pay_run [--small]

#include "bench_support.h"
#include "db/db.h"
#include "payroll/pay_rules.h"
#include "payroll/pay_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Works on one freshly generated database from start to end: the timed choices, an untimed check
// of the stored records against their sums, then the timed moves. Returns 0 when all hold, else 2.
int run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GeneratePayroll(size);
    // Rows loaded in bulk have no planner statistics yet on PostgreSQL; without them its plans,
    // and so the timings, could be far off.
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    const int records = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪資料")")).toInt();
    const int attendance = db::scalar(QStringLiteral(R"(SELECT (SELECT COUNT(*) FROM "加班資料") +
        (SELECT COUNT(*) FROM "遲到資料") + (SELECT COUNT(*) FROM "請假資料"))")).toInt();
    std::printf("%-11s   %-42s %9d\n", backend, "pay records", records);
    std::printf("%-11s   %-42s %9d\n", backend, "attendance rows", attendance);

    // The last four pay dates in turn: each month's attendance holds some of the kinds.
    const QStringList months = bench::PayMonths(size);
    // The &= form evaluates its right side whatever ok already holds, so one failed figure doesn't
    // stop those after it.
    bool ok = true;
    int k = 0;
    double minutes = 0, leaveDays = 0;
    ok &= bench::Figure(backend, "choose an employee: rates and all sums", bench::MedianMs(21, [&] {
               // Each call picks another employee and month: with 2,000 employees, k = 21 gives
               // employee 2037 % 2000 = 37 and the second of the last four months.
               const QString code = bench::EmployeeCode((k * 97) % size.employees);
               const QString payDate = months[months.size() - 4 + k % 4] + QStringLiteral("05");
               ++k;
               const auto e = payroll::FindEmployeeByCodeOrName(code);
               // A lookup that finds nobody would give a meaningless time, so the run ends here.
               if (!e) std::abort();
               const payroll::OvertimeLatenessMinutes m = payroll::SumOvertimeAndLateness(code, payDate);
               const payroll::LeaveSums l = payroll::SumLeave(code, payDate);
               minutes += (m.overtime + m.lateness).toDouble();
               // Leave hours count as eighths of a day: 1 day and 4 hours add 1.5.
               leaveDays += (l.personal.days + l.annual.days).toDouble() +
                            (l.personal.hours + l.annual.hours).toDouble() / 8;
           }),
           50);
    std::printf("%-11s   %-42s %9.0f\n", backend, "overtime and lateness minutes summed", minutes);
    std::printf("%-11s   %-42s %9.2f\n", backend, "leave days summed", leaveDays);
    // The generated records hold what the window would sum for them.
    int differing = 0;
    // 37 shares no factor with 2,000 or 200, so the 200 rounds check 200 different employees.
    for (int i = 0; i < 200; ++i) {
        const QString code = bench::EmployeeCode((i * 37) % size.employees);
        const QString payDate = months[months.size() - 4 + i % 4] + QStringLiteral("05");
        const auto r = payroll::ReadPayRecord(payDate + code);
        const payroll::OvertimeLatenessMinutes m = payroll::SumOvertimeAndLateness(code, payDate);
        const payroll::LeaveSums l = payroll::SumLeave(code, payDate);
        // Compared as text and by position, so both lists must keep the same order and number
        // format.
        const QStringList summed{payroll::NumberText(payroll::OvertimeQuantity(m.overtime, QStringLiteral("時"))),
                                 payroll::NumberText(m.lateness),
                                 payroll::NumberText(payroll::LeaveQuantity(l.personal.days, l.personal.hours, 2)),
                                 payroll::NumberText(payroll::LeaveQuantity(l.annual.days, l.annual.hours, 3))};
        // A missing record counts as differing; testing it first keeps r from being dereferenced
        // when empty.
        if (!r || summed != QStringList{r->value(QStringLiteral("加班費1時")), r->value(QStringLiteral("遲到扣款1")),
                                        r->value(QStringLiteral("事假1")), r->value(QStringLiteral("特休"))})
            ++differing;
    }
    std::printf("%-11s   %-42s %9d\n", backend, "of 200 records, differing from their sums", differing);
    ok &= differing == 0;

    // Starts well inside the records, at month index 18 for three years, because a move that finds
    // no record aborts.
    QString shown = bench::PayMonths(size)[size.payYears * 6] + QStringLiteral("05") + bench::EmployeeCode(size.employees / 2);
    auto move = [&](bool next) {
        const QString n = next ? db::keyAfter(payroll::PayRecordOrder(), shown) : db::keyBefore(payroll::PayRecordOrder(), shown);
        const auto r = payroll::ReadPayRecord(n);
        if (!r) std::abort();
        payroll::EmployeeByCode(r->value(QStringLiteral("員工代號")));
        // Each move starts where the last one ended, so the previous-record figure walks back from
        // where the next-record figure stopped.
        shown = n;
    };
    ok &= bench::Figure(backend, "next pay record (number, record, rates)", bench::MedianMs(21, [&] { move(true); }), 100);
    ok &= bench::Figure(backend, "previous pay record", bench::MedianMs(21, [&] { move(false); }), 100);
    ok &= bench::Figure(backend, "last pay record", bench::MedianMs(11, [&] {
               payroll::ReadPayRecord(db::lastKey(payroll::PayRecordOrder()));
           }),
           100);
    db::closeConnection();
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 2000;
    size.payYears = 3;
    size.attendanceRows = 300000;
    // The comma puts both divisions under the if: 200 employees and 30,000 attendance rows. The
    // years stay at three, so the month indexes in run still hold.
    if (app.arguments().contains(QStringLiteral("--small"))) size.employees /= 10, size.attendanceRows /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size); });
}
