// The salary statements over 2,000 employees with 12 pay dates: the 年報 of the year laid
// out < 2 s, the 月報 workbook of one pay date written < 3 s and the transfer list of one
// pay date laid out < 1 s, on SQLite and PostgreSQL.
//   zanthe_bench_salary_statements [--small]

#include "bench_support.h"
#include "db/db.h"
#include "payroll/salary_statement_workbook.h"
#include "report/page.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Every figure is joined with &=, which evaluates its right side even when ok is already false, so
// one missed limit still leaves the later figures measured and printed. The result is 0 only if
// all three hold, otherwise 2.
int run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GeneratePayroll(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    const int records = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪資料")")).toInt();
    std::printf("%-11s   %-42s %9d\n", backend, "pay records", records);
    const QStringList months = bench::PayMonths(size);
    // Days are appended to the month's text, so 31 closes the range whatever the length of the
    // last month. The list must not be empty, since first() and last() need an element.
    const QString first = months.first() + QStringLiteral("01"), last = months.last() + QStringLiteral("31");
    const QString payDate = months.last() + QStringLiteral("05");
    bool ok = true;

    payroll::StatementOptions year;
    year.kind = payroll::StatementKind::Annual;
    year.bounds = {first, last, {}, {}};
    year.company = QStringLiteral("大成印刷");
    int pages = 0;
    // Each timed pass reads the item titles again before building the report, so the figure covers
    // that look-up as well as the layout. pages keeps the count of the last pass.
    ok &= bench::Figure(backend, "年報 of the year laid out",
                        bench::MedianMs(3,
                                        [&] {
                                            year.titles = payroll::StatementItemTitles({}, year.bounds);
                                            pages =
                                                int(payroll::SalaryStatementReport(year).run().pages.size());
                                        }),
                        2000);
    std::printf("%-11s   %-42s %9d\n", backend, "年報 pages", pages);

    QTemporaryDir dir;
    // Copied after the annual passes, so the company carries over and the annual titles come along
    // too; the timed lambda replaces those with titles for the single pay date before the workbook
    // is written.
    payroll::StatementOptions month = year;
    month.kind = payroll::StatementKind::Monthly;
    month.bounds = {payDate, payDate, {}, {}};
    month.month = months.last();
    int written = 0;
    ok &= bench::Figure(backend, "月報 workbook of one pay date",
                        bench::MedianMs(3,
                                        [&] {
                                            month.titles = payroll::StatementItemTitles({}, month.bounds);
                                            written = payroll::WriteSalaryStatementWorkbook(
                                                dir.filePath(QStringLiteral("s.xlsx")), month);
                                        }),
                        3000);
    std::printf("%-11s   %-42s %9d\n", backend, "records in the workbook", written);

    int rows = 0;
    // The report is constructed inside the lambda, so its construction is timed along with the
    // layout.
    ok &= bench::Figure(backend, "transfer list of one pay date laid out",
                        bench::MedianMs(5,
                                        [&] {
                                            rows = payroll::SalaryTransferReport(
                                                       payDate, payroll::TransferAccounts::All,
                                                       QStringLiteral("大成印刷"))
                                                       .run()
                                                       .rows;
                                        }),
                        1000);
    std::printf("%-11s   %-42s %9d\n", backend, "transfer list lines", rows);
    db::closeConnection();
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 2000;
    size.payYears = 1;
    // Only the employees shrink, 2,000 to 200; the pay year and the three limits in run stay as
    // they are.
    if (app.arguments().contains(QStringLiteral("--small"))) size.employees /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size); });
}
