// The monthly profit analysis of one month of a shop's year (orders with billing and
// outsourcing lines, finishing work, material purchases, a few hundred other-income
// and indirect-expense documents a month): the eight sums and two line lists read
// in the database, the figures derived and the sheet laid out in < 1 s on SQLite and
// PostgreSQL.
//   zanthe_bench_profit_analysis [--small]

#include "accounting/profit_analysis.h"
#include "accounting/profit_analysis_sheet.h"
#include "bench_support.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int status = 0;

void run(const char* backend, const bench::ShopYearSize& size) {
    using namespace accounting;
    testsupport::freshDatabase();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GeneratePurchases(size);
    bench::GenerateSideDocuments(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    const QString month = bench::OrderMonths(size).last();
    MonthlyProfitAnalysis a;
    int pages = 0;
    // What the window does: the sums (the probe), the lines, then the sheet laid out.
    const double ms = bench::MedianMs(3, [&] {
        const ProfitMonthSums sums = ReadProfitMonthSums(month);
        if (!sums.anyRow()) return;
        a = AnalyseProfitMonth(month, sums, ReadProfitLines(ProfitLineKind::OtherIncome, month),
                               ReadProfitLines(ProfitLineKind::IndirectExpenses, month));
        pages = int(ProfitAnalysisSheet(a, QStringLiteral("大成印刷")).run().pages.size());
    });
    const double limit = 1000;
    std::printf("%-11s %-44s %9.3f ms  %d pages, sales %.0f, profit %.0f, %d+%d lines  (limit %g ms%s)\n", backend,
                qPrintable(QStringLiteral("profit analysis of %1 computed and laid out").arg(month)), ms, pages,
                a.sales, a.profit, int(a.incomeLines.size()), int(a.expenseLines.size()), limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit || a.sales <= 0) status = 2;
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 60000;
    size.materials = 2000;
    size.purchases = 20000;
    size.purchaseLines = 60000;
    size.sideDocumentsPerMonth = 300;
    if (app.arguments().contains(QStringLiteral("--small")))
        size.orders /= 10, size.purchases /= 10, size.purchaseLines /= 10, size.sideDocumentsPerMonth /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
