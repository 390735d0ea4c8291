// Uniform invoices over a year of 100,000: the number list of a period cut to
// 20 ranges, built and laid out; a daily list of 5,000 invoices counted and
// laid out. SQLite and PostgreSQL.

#include "bench_support.h"
#include "db/db.h"
#include "invoices/invoice_lists.h"
#include "invoices/invoice_number_list.h"
#include "invoices/invoice_print.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times two invoice outputs over a generated year: the number list of one period, and a daily list
// whose end date is looked up so that it holds about 5,000 invoices. run generates the data, cuts
// the period down, then takes the median of each output; the counts set inside the timed lambdas
// are printed after them. A passed limit is only marked OVER in the printed line, since the lambda
// in main returns 0 either way.
void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateInvoices(size);
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate masters and invoices",
                double(gen.nsecsElapsed()) / 1e6);
    // Run once the rows are in, so that PostgreSQL plans the timed queries with statistics of the
    // full tables.
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    // The third period, cut to its first 20 ranges.
    const QString period = QString::number(size.rocYear) + QStringLiteral("0506");
    // Must come before the timing, as the list is built from the period alone. For the year 115
    // the period is 1150506, and its rows with 序 1 to 20 stay.
    db::exec(QStringLiteral(R"(DELETE FROM "發票月份資料" WHERE "發票月份" = ? AND "序" > 20)"), {period});
    invoices::Letterhead company;
    company.name = QStringLiteral("大華印刷股份有限公司");
    int pages = 0;
    report(backend, "number list: 20 ranges built and laid out",
           bench::MedianMs(5,
                           [&] {
                               const invoices::InvoiceNumberList list =
                                   invoices::BuildInvoiceNumberList(period);
                               pages = int(invoices::MakeNumberListLayout(list, company)->run().pages.size());
                           }),
           1000);
    std::printf("%-11s   %-42s %9d pages\n", backend, "sheets of the number list", pages);

    invoices::InvoiceListFilter daily;
    daily.from = QString::number(size.rocYear) + QStringLiteral("-03-01");
    // Skipping 4999 rows gives the date of the 5000th invoice from March on. The list takes that
    // day as its end, so other invoices of the same day can bring the count above 5,000. The dates
    // are compared as text, which works because month and day have two digits.
    daily.to = db::scalar(QStringLiteral(R"(SELECT "建檔日期" FROM "發票列印作業" WHERE "建檔日期" >= ?
                                            ORDER BY "建檔日期" LIMIT 1 OFFSET 4999)"),
                          {daily.from})
                   .toString();
    // The query for the end date counts void invoices too; a list without them would fall short of
    // the 5,000.
    daily.includeVoid = true;
    int rows = 0;
    report(backend, "daily list: counted and laid out",
           bench::MedianMs(5,
                           [&] {
                               // The count is timed together with the layout, so the limit of 2000
                               // ms covers both.
                               rows = invoices::InvoiceListRowCount(daily);
                               invoices::MakeInvoiceListLayout(daily, company.name)->run();
                           }),
           2000);
    std::printf("%-11s   %-42s %9d invoices\n", backend, "invoices of the daily list", rows);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv); // the layouts measure text with the fonts
    bench::ShopYearSize size;
    // Only masters and invoices are generated here; the other sizes are set to zero to leave the
    // invoices as the load.
    size.orders = 0;
    size.vouchers = 0;
    size.receipts = 0;
    size.invoices = 100000;
    return bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
}
