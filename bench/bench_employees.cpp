// The employee store over 2,000 employees with four years of pay records (96,000, each with
// its salary voucher) and 200,000 attendance rows: a code change save of an employee with 48
// pay records (sub-records, attendance, pay numbers, vouchers) < 0.5 s, and a next/previous
// move as the window makes it (the codes read afresh, the record and its marks) < 0.1 s, one
// employee's sub-record markers < 50 ms and a 50-row sub-record save < 0.2 s, on SQLite and
// PostgreSQL.   zanthe_bench_employees [--small]

#include "bench_support.h"
#include "db/db.h"
#include "payroll/employee_store.h"
#include "payroll/employee_subrecords.h"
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

// A move as the window makes it: the ordered codes read afresh, the neighbour, its record and marks.
QString move(const QString& from, int step) {
    const QStringList codes = payroll::EmployeeCodes();
    const qsizetype at = codes.indexOf(from) + step;
    const QString to = at >= 0 && at < codes.size() ? codes[at] : from;
    if (!payroll::ReadEmployee(to)) throw db::Error(QStringLiteral("no employee ") + to);
    payroll::ReadEmployeeMarks(to);
    return to;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GeneratePayroll(size);
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate employees, pay and attendance",
                double(gen.nsecsElapsed()) / 1e6);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    const QString original = bench::EmployeeCode(size.employees / 2);
    const int pays = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪資料" WHERE "員工代號" = ?)"), {original})
                         .toInt();
    std::printf("%-11s   %-42s %9d\n", backend, "pay records of the renumbered employee", pays);
    QString code = original;
    int turn = 0;
    report(backend, "code change save (cascade, pay, vouchers)", bench::MedianMs(7, [&] {
               const std::optional<payroll::EmployeeRecord> loaded = payroll::ReadEmployee(code);
               payroll::EmployeeRecord r = *loaded;
               const QString next = ++turn % 2 ? QStringLiteral("X") + original : original;
               r[QStringLiteral("員工代號")] = next;
               masters::SaveOptions options;
               options.asLoaded = &*loaded;
               payroll::SaveEmployee(r, code, options);
               code = next;
           }),
           500);
    const int moved =
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業" WHERE "單號" LIKE ?)"), {QStringLiteral("薪%") + code})
            .toInt();
    std::printf("%-11s   %-42s %9d\n", backend, "salary vouchers under the current code", moved);

    QString shown = bench::EmployeeCode(size.employees / 3);
    report(backend, "next employee", bench::MedianMs(21, [&] { shown = move(shown, +1); }), 100);
    report(backend, "previous employee", bench::MedianMs(21, [&] { shown = move(shown, -1); }), 100);

    // The sub-record markers of one employee, and a 50-row list saved over the one loaded.
    report(backend, "sub-record markers of one employee",
           bench::MedianMs(21, [&] { payroll::ReadEmployeeMarks(shown); }), 50);
    payroll::SubRows rows;
    for (int i = 0; i < 50; ++i)
        rows << QStringList{QStringLiteral("學校%1").arg(i), QStringLiteral("科系"), QStringLiteral("0900630")};
    report(backend, "sub-record save of 50 rows", bench::MedianMs(7, [&] {
               const payroll::SubRows loaded = payroll::LoadSubRecords(payroll::SubRecordKind::Education, shown);
               payroll::SaveSubRecords(payroll::SubRecordKind::Education, shown, loaded, rows);
           }),
           200);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 2000;
    size.payYears = 4;
    size.attendanceRows = 200000;
    if (app.arguments().contains(QStringLiteral("--small"))) size.employees /= 10, size.attendanceRows /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
