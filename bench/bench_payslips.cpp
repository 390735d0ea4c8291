// The payslips and the pay-record list over 2,100 employees and two years of pay records
// (50,400): the payslips of one pay date for 2,000 employees laid out < 3 s, and the
// query page's default range listed < 0.5 s, on SQLite and PostgreSQL.
//   zanthe_bench_payslips [--small]

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "payroll/payslip_layouts.h"
#include "payroll/payslip_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

namespace {

int run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GeneratePayroll(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    const int records = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪資料")")).toInt();
    std::printf("%-11s   %-42s %9d\n", backend, "pay records", records);
    const QStringList months = bench::PayMonths(size);
    const QString payDate = months.last() + QStringLiteral("05");
    bool ok = true;

    int pages = 0;
    ok &= bench::Figure(backend, "payslips of one pay date laid out", bench::MedianMs(3, [&] {
               payroll::PayslipParams p;
               p.request = payroll::PayslipRequest::fromPrintRange(payDate, QStringLiteral("-9"), QString());
               p.companyName = QStringLiteral("大成印刷");
               pages = int(payroll::MakePayslipLayout(payroll::PayslipLayout::Plain, p)->run().pages.size());
           }),
           3000);
    std::printf("%-11s   %-42s %9d\n", backend, "payslip pages", pages);

    // Today in the last pay month: the default range covers it and the two before.
    const QString last = months.last();
    core::setTodayForTests(QDate(last.left(3).toInt() + 1911, last.mid(3, 2).toInt(), 20));
    const QString from = core::TodayMinus60Roc().left(5) + QStringLiteral("01");
    const QString to = core::MonthEndRoc();
    int listed = 0;
    ok &= bench::Figure(backend, "query page, default range listed", bench::MedianMs(11, [&] {
               listed = int(payroll::PayRecordList(from, to, QString()).rows.size());
           }),
           500);
    std::printf("%-11s   %-42s %9d\n", backend, "pay records listed", listed);
    core::setTodayForTests(QDate());
    db::closeConnection();
    return ok && pages > 0 && listed > 0 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 2100;
    size.payYears = 2;
    if (app.arguments().contains(QStringLiteral("--small"))) size.employees /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size); });
}
