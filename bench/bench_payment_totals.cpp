// The monthly payment totals over a shop's year (300 vendors, 30,000 orders with their
// outsourcing lines, 30,000 purchases): the year's 表1 with processing laid out
// (< 2 s) and exported (< 2 s), and the cost ranking (< 1 s); on SQLite and PostgreSQL.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "payables/payables_store.h"
#include "payables/payment_totals_reports.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

namespace p = payables;

using bench::Figure;

// Times 表1 laid out, 表1 exported and the cost ranking, all from one set of options. The layout
// step comes first and is the one that refills the monthly payables. Returns 1 if a limit was
// missed, after all three figures have been printed.
int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 30000;
    size.receipts = 0;
    size.vouchers = 0;
    size.materials = 2000;
    size.purchases = 30000;
    size.purchaseLines = 90000;
    QElapsedTimer t;
    t.start();
    // Generation is timed for information; it has no limit and cannot fail the run.
    bench::GenerateShopYear(size);
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %10.1f s\n", backend, "generate the year", double(t.elapsed()) / 1000);
    const QString year = QString::number(size.rocYear);

    p::MonthlyTotalsOptions o;
    // The kind is fixed once here, so layout, export and ranking all work on purchases with
    // processing.
    o.kind = p::MonthlyTotalsKind(QStringLiteral("採購"), true);
    o.monthFrom = year + QStringLiteral("01");
    o.monthTo = year + QStringLiteral("12");
    o.companyName = QStringLiteral("大成印刷");
    bool ok = true;
    int pages = 0, rows = 0, ranked = 0;
    ok &= Figure(backend, "表1 with processing, a year laid out",
                 bench::MedianMs(3,
                                 [&] {
                                     // Repeated in each round, so the 2 s limit covers the refill
                                     // as well as the layout. The export and ranking steps make no
                                     // refill call of their own, so their figures leave this cost
                                     // out.
                                     p::refillMonthlyPayables({}, {}, true);
                                     p::MonthlyTotalsReport r(1, o);
                                     pages = int(r.run().pages.size());
                                 }),
                 2000);
    std::printf("%-11s %-44s %10d\n", backend, "  (pages)", pages);
    const QString path = QDir::temp().filePath(QStringLiteral("bench_payment_totals.xlsx"));
    // The export returns its line count, which is kept to show beside the time how much was
    // written.
    ok &= Figure(backend, "表1 with processing, a year exported",
                 bench::MedianMs(3, [&] { rows = p::ExportMonthlyTotals(o, path); }), 2000);
    std::printf("%-11s %-44s %10d\n", backend, "  (vendor lines)", rows);
    // Removed after the timing, so deleting the file does not count in the figure.
    QFile::remove(path);
    ok &= Figure(backend, "cost ranking over the year",
                 bench::MedianMs(3,
                                 [&] {
                                     p::VendorCostRankingReport r(o);
                                     // Runs the report in full but keeps its row count, the number
                                     // of vendors ranked, and not its pages.
                                     ranked = r.run().rows;
                                 }),
                 1000);
    std::printf("%-11s %-44s %10d\n", backend, "  (vendors ranked)", ranked);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication below, which reads the variable as it starts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
