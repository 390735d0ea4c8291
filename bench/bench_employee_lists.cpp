// The employee lists over 2,000 employees: the pick list filled < 0.2 s, the roster of
// every employee laid out < 1 s and one year's annual-leave statement laid out < 1 s,
// on SQLite and PostgreSQL.   zanthe_bench_employee_lists

#include "bench_support.h"
#include "db/db.h"
#include "lookups/lookup_store.h"
#include "payroll/employee_reports.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Times the employee pick list and two laid-out payroll reports over one generated payroll per
// backend. run prepares the database and hands each median to report, which prints it and sets
// this shared status to 2 when a limit is passed. Nothing sets status back, so one slow figure on
// either backend decides the exit code.
int status = 0;

// The limit itself still passes: 200 ms against 200 is in order, anything above is marked OVER.
void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit, ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GeneratePayroll(size);
    // After a bulk load PostgreSQL's planner may have no statistics yet; gathering them here keeps
    // that out of the figures.
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    // Filled inside the timed lambdas and printed at the end, so that a quick time over an empty
    // result can be seen for what it is.
    int listed = 0, pages = 0, lines = 0;
    report(backend, "pick list, every active employee", bench::MedianMs(11, [&] {
               listed = int(lookups::findEmployees(QString()).rows.size());
           }),
           200);
    report(backend, "pick list, nobody matches (two queries)",
           bench::MedianMs(11, [&] { lookups::findEmployees(QStringLiteral("無此人")); }), 200);
    report(backend, "roster of every employee laid out", bench::MedianMs(5, [&] {
               payroll::EmployeeRosterReport r({QStringLiteral("-9"), QString()}, QStringLiteral("大成印刷"));
               pages = int(r.run().pages.size());
           }),
           1000);
    report(backend, "annual-leave statement of one year laid out", bench::MedianMs(5, [&] {
               payroll::LeaveStatementReport r({QString::number(size.rocYear), QString(), QString(), 0},
                                               QStringLiteral("大成印刷"));
               lines = r.run().rows;
           }),
           1000);
    std::printf("%-11s   %-42s %9d\n", backend, "employees listed", listed);
    std::printf("%-11s   %-42s %9d\n", backend, "roster pages", pages);
    std::printf("%-11s   %-42s %9d\n", backend, "statement lines", lines);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 2000;
    size.payYears = 1;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    // A nonzero result of OnBothBackends comes before status; the lambda itself returns 0 even
    // when a limit was passed.
    return result ? result : status;
}
