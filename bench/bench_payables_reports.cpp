// Payables reports over a shop's year of 300 vendors, 30,000 purchases, outsourced
// order lines and 10,000 payments: the year's payables by month for all vendors read
// and laid out in 表1 and in 表2 (< 3 s each), the year's notes payable (< 1 s); on
// SQLite and PostgreSQL.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "payables/payables_age_store.h"
#include "payables/payables_notes_store.h"
#include "payables/payables_reports.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

namespace p = payables;

using bench::Figure;

// Generates the year once, then times the age report in both layouts and the notes report on the
// same data. Rows are read by a store function and handed to the report, so a figure covers query
// and layout together. Returns 2 if a limit was missed.
int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 20000;
    size.receipts = 0;
    size.vouchers = 1000;
    size.materials = 5000;
    size.purchases = 30000;
    size.purchaseLines = 60000;
    size.payments = 10000;
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %10.1f s\n", backend, "generate the year", double(t.elapsed()) / 1000);
    // Pins the program's notion of today to a fixed day, 28 December of ROC year 115 (2026 -
    // 1911), so the results do not shift with the day the bench is run.
    core::setTodayForTests(QDate(2026, 12, 28));
    const QString year = QString::number(size.rocYear);

    bool ok = true;
    int lines = 0, pages = 0;
    // Layout 1 is 表1 and 2 is 表2; the number goes into the filter as well as the report, and the
    // two must agree.
    for (int layout : {1, 2}) {
        ok &=
            Figure(backend, layout == 1 ? "payables by month, a year, 表1" : "payables by month, a year, 表2",
                   bench::MedianMs(
                       3,
                       [&] {
                           p::PayablesAgeFilter f;
                           // The first two bounds are months from January to December, such as
                           // 11501 and 11512; the last two stay empty, which leaves the run open
                           // to all vendors.
                           f.bounds = {year + QStringLiteral("01"), year + QStringLiteral("12"), {}, {}};
                           f.layout = layout;
                           const db::ListRows rows = p::PayablesAgeRows(f);
                           // lines and pages are overwritten in each round, so the line printed
                           // below shows the last round's counts.
                           lines = int(rows.rows.size());
                           pages = int(p::PayablesAgeReport(layout, rows, f.state, QStringLiteral("大成印刷"))
                                           ->run()
                                           .pages.size());
                       }),
                   3000);
        std::printf("%-11s %-44s %10d lines %d pages\n", backend, "  (rows)", lines, pages);
    }
    ok &= Figure(backend, "notes payable of a year",
                 bench::MedianMs(
                     3,
                     [&] {
                         // These bounds are full dates, unlike the months above: for year 115 they
                         // run from 1150101 to 1151231.
                         const p::NotesPayableFilter f{false, year + QStringLiteral("0101"),
                                                       year + QStringLiteral("1231")};
                         const db::ListRows rows = p::NotesPayableRows(f);
                         lines = int(rows.rows.size());
                         pages = int(
                             p::NotesPayableReport(f, rows, QStringLiteral("大成印刷")).run().pages.size());
                     }),
                 1000);
    std::printf("%-11s %-44s %10d lines %d pages\n", backend, "  (cheques)", lines, pages);
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    // Lets the bench run on a machine without a display, unless the caller has already chosen a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
