// The invoice register report over a year of 50,000 customer invoices laid out
// (the whole register, as "列印全部" prints it): the figure to keep under 2 s on
// SQLite. The vendor register's report and a dated range follow for comparison.
//   zanthe_bench_registers [entries]

#include "invoices/register_reports.h"
#include "invoices/register_store.h"
#include "report/report.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// The clock covers building the report and running it, but not the printing of the figure. Returns
// seconds, so the caller can choose which layout to judge.
double layout(const char* name, const invoices::RegisterKind& k, const invoices::PrintChoice& c) {
    QElapsedTimer t;
    t.start();
    const auto r = invoices::makeRegisterReport(k, invoices::printFilter(c), QStringLiteral("大成印刷"),
                                                QStringLiteral("115/12/17"));
    const report::Document doc = r->run();
    const double s = double(t.nsecsElapsed()) / 1e9;
    std::printf("%-28s %7d entries %6lld pages %8.3f s\n", name, doc.rows, qlonglong(doc.pages.size()), s);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qputenv("ZANTHE_TEST_DB", "sqlite");
    bench::ShopYearSize size;
    // Text that is not a number turns into 0 entries, since toInt gives 0 on failure.
    size.registerEntries = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    // Declared outside the try because the verdict after it needs the value.
    double whole = 0;
    try {
        testsupport::freshDatabase();
        QElapsedTimer t;
        t.start();
        bench::GenerateMasters(size);
        bench::GenerateRegisters(size);
        std::printf("%-28s %7d entries        %8.3f s\n", "generate", size.registerEntries,
                    double(t.nsecsElapsed()) / 1e9);

        invoices::PrintChoice all;
        all.option = 1;
        // The one layout whose time is kept; the two that follow are printed for comparison and
        // cannot fail the run.
        whole = layout("customer register, all", invoices::customerRegister(), all);
        layout("vendor register, all", invoices::vendorRegister(), all);
        invoices::PrintChoice quarter;
        // Dates are seven digits of the ROC calendar, year then month and day: 1150101 is 1
        // January 2026, as 115 + 1911 = 2026.
        quarter.dateFrom = QStringLiteral("1150101");
        quarter.dateTo = QStringLiteral("1150331");
        quarter.party = QStringLiteral("印刷");
        layout("customer register, Q1 印刷", invoices::customerRegister(), quarter);
        testsupport::cleanupDatabases();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // An error exits with 1, which keeps it apart from the 2 of a missed limit.
        return 1;
    }
    std::printf("limit 2 s: %s\n", whole < 2.0 ? "met" : "MISSED");
    // The limit stays at 2 s whatever number of entries was asked for, so the verdict matches the
    // stated target only at the default 50,000.
    return whole < 2.0 ? 0 : 2;
}
