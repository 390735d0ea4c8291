// The attendance windows' store over 200,000 overtime and 100,000 lateness records: the
// query panel's default two-month list < 0.5 s and 500 successive saves of new records
// on one day (numbering included) < 3 s, on SQLite and PostgreSQL.
//   zanthe_bench_attendance [--small]

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "payroll/attendance_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

int status = 0;

void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit, ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GeneratePayroll(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    // The last generated month is "today": the default list runs from two months back.
    core::setTodayForTests(QDate(size.rocYear + 1911, 12, 20));
    const payroll::AttendanceQuery defaults{0, QString(), core::TodayMinus60Roc().left(5) + QStringLiteral("01"),
                                            core::MonthEndRoc()};
    int listed = 0;
    report(backend, "overtime default two-month list", bench::MedianMs(7, [&] {
               listed = int(payroll::AttendanceList(payroll::overtimeKind(), defaults).rows.size());
           }),
           500);
    std::printf("%-11s   %-42s %9d\n", backend, "overtime rows listed", listed);
    report(backend, "lateness default two-month list", bench::MedianMs(7, [&] {
               payroll::AttendanceList(payroll::latenessKind(), defaults);
           }),
           500);

    // A day after the generated ones, so that the numbers start at 001.
    core::setTodayForTests(QDate(size.rocYear + 1912, 1, 2));
    payroll::AttendanceRecord r{{"員工代號", bench::EmployeeCode(1)}, {"員工姓名", "王"}, {"加班日期", "1160102"},
                                {"發薪月份", "1160205"}, {"加班時間", "60"}};
    QElapsedTimer t;
    t.start();
    QString last;
    for (int i = 0; i < 500; ++i)
        last = payroll::SaveAttendance(payroll::overtimeKind(), r);
    report(backend, "500 new overtime records on one day", double(t.nsecsElapsed()) / 1e6, 3000);
    std::printf("%-11s   %-42s %9s\n", backend, "last number", qPrintable(last));
    // The same saves with typed numbers: what the transactions cost without the numbering.
    t.restart();
    for (int i = 0; i < 500; ++i) {
        r[QStringLiteral("加班單號")] = QStringLiteral("T%1").arg(i);
        payroll::SaveAttendance(payroll::overtimeKind(), r);
    }
    std::printf("%-11s   %-42s %9.3f ms\n", backend, "500 saves with typed numbers", double(t.nsecsElapsed()) / 1e6);
    core::setTodayForTests(QDate());
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 2000;
    size.payYears = 4;
    size.attendanceRows = 400000; // half overtime, a quarter each lateness and leave
    if (app.arguments().contains(QStringLiteral("--small"))) size.employees /= 10, size.attendanceRows /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
