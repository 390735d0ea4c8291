// The vendor payables detail over a shop's year (300 vendors, 30,000 orders with their
// outsourcing lines, 30,000 purchases with 100,000 lines): the year's material detail
// for all vendors laid out (< 5 s) and exported (< 5 s), and the combined refill and
// layout (< 6 s); on SQLite and PostgreSQL.

#include "bench_support.h"
#include "db/db.h"
#include "payables/payment_detail_reports.h"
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

// Takes three figures from one generated year and returns 0 when they all keep their limits, 1
// otherwise. The steps share one options object, so their order matters: both material figures
// must be taken before withProcessing is switched on for the combined one.
int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 30000;
    size.receipts = 0;
    size.vouchers = 0;
    size.materials = 2000;
    size.purchases = 30000;
    size.purchaseLines = 100000;
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    // Gathering statistics after the bulk load lets the query planner choose its plans for the
    // filled tables.
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %10.1f s\n", backend, "generate the year", double(t.elapsed()) / 1000);
    const QString year = QString::number(size.rocYear);

    // The month bounds are text, ROC year plus two-digit month: a rocYear of 115 gives 11501 to
    // 11512.
    p::PayablesDetailOptions o;
    o.monthFrom = year + QStringLiteral("01");
    o.monthTo = year + QStringLiteral("12");
    o.printZero = true;
    o.companyName = QStringLiteral("大成印刷");
    bool ok = true;
    int pages = 0, rows = 0;
    // The &= does not short-circuit, so a figure over its limit turns ok false while the later
    // steps are still measured and printed.
    ok &= Figure(backend, "material detail, a year laid out",
                 bench::MedianMs(3,
                                 [&] {
                                     // Built inside the timed step, so that constructing the
                                     // report counts and no round reuses the previous one.
                                     p::PayablesDetailReport r(o);
                                     const report::Document d = r.run();
                                     pages = int(d.pages.size());
                                     rows = d.rows;
                                 }),
                 5000);
    std::printf("%-11s %-44s %10d pages %d lines\n", backend, "  (material)", pages, rows);
    const QString path = QDir::temp().filePath(QStringLiteral("bench_payables_detail.xlsx"));
    ok &= Figure(backend, "material detail, a year exported",
                 bench::MedianMs(3, [&] { rows = p::ExportPayablesDetail(o, path); }), 5000);
    std::printf("%-11s %-44s %10d\n", backend, "  (lines)", rows);
    // The rounds all write to this one path, so a single removal after the last is enough.
    QFile::remove(path);
    o.withProcessing = true;
    ok &= Figure(backend, "combined detail, refilled and laid out",
                 bench::MedianMs(3,
                                 [&] {
                                     // The refill belongs inside the timed step because the 6 s
                                     // limit covers refill and layout together.
                                     p::RefillPayablesDetail(o);
                                     p::PayablesDetailReport r(o);
                                     const report::Document d = r.run();
                                     pages = int(d.pages.size());
                                     rows = d.rows;
                                 }),
                 6000);
    std::printf("%-11s %-44s %10d pages %d lines\n", backend, "  (combined)", pages, rows);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that; a value already present is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
