// Leave records on the shop-year generator: 60,000 of them over four years. The leave
// list of one year for all employees laid out < 3 s, and one annual-leave save with
// its balance < 50 ms, on SQLite and PostgreSQL.
//   zanthe_bench_leave [--small]

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "payroll/attendance_layouts.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

int status = 0;

void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GeneratePayroll(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    const QString year = QString::number(size.rocYear);
    std::printf("%-11s   %-42s %9d\n", backend, "leave records",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請假資料")")).toInt());

    // The generated year rows hold what their annual leave adds up to.
    std::printf("%-11s   %-42s %9d\n", backend, "year rows not matching their leave",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "員工特休" t LEFT JOIN (
                        SELECT "員工代號", "特休年度", SUM(val("請假工時1")) + SUM(val("請假工時2")) / 8.0 AS d
                        FROM "請假資料" WHERE "特休年度" <> '' GROUP BY "員工代號", "特休年度") l
                    ON l."員工代號" = t."員工代號" AND l."特休年度" = t."年度"
                    WHERE ABS(COALESCE(l.d, 0) - val(t."已休天數")) > 0.0005)"))
                    .toInt());

    payroll::AttendanceLayoutParams p;
    p.selection.dateFrom = year + QStringLiteral("0101");
    p.selection.dateTo = year + QStringLiteral("1231");
    p.companyName = QStringLiteral("大成印刷");
    int pages = 0, rows = 0;
    report(backend, "leave list of one year laid out",
           bench::MedianMs(3,
                           [&] {
                               const report::Document doc =
                                   payroll::MakeAttendanceLayout(payroll::leaveKind(), 1, p)->run();
                               pages = int(doc.pages.size());
                               rows = doc.rows;
                           }),
           3000);
    std::printf("%-11s   %-42s %9d rows, %d pages\n", backend, "leave list", rows, pages);

    // Annual leave of the last year: the employee's year row is read locked and rewritten.
    core::setTodayForTests(QDate(size.rocYear + 1911, 12, 20));
    payroll::AttendanceRecord r{{"員工代號", bench::EmployeeCode(1)},
                                {"員工姓名", "王"},
                                {"請假日期", year + QStringLiteral("1215")},
                                {"發薪月份", year + QStringLiteral("1205")},
                                {"請假類別", "特休假"},
                                {"請假工時1", "0"},
                                {"請假工時2", "4"}};
    report(backend, "one annual-leave save with its balance",
           bench::MedianMs(9, [&] { payroll::SaveAttendance(payroll::leaveKind(), r); }), 50);
    std::printf(
        "%-11s   %-42s %9s\n", backend, "balance after the saves",
        qPrintable(
            db::scalar(
                QStringLiteral(
                    R"(SELECT "已休天數" || '/' || "剩餘天數" FROM "員工特休" WHERE "員工代號" = ? AND "年度" = ?)"),
                {bench::EmployeeCode(1), year})
                .toString()));
    core::setTodayForTests(QDate());
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    // The layouts measure text with the application's fonts; no screen is needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 1000;
    size.payYears = 4;
    size.attendanceRows = 240000; // a quarter of them leave
    if (app.arguments().contains(QStringLiteral("--small"))) size.employees /= 10, size.attendanceRows /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
