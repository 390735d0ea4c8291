// The books over a shop's year (orders' sales vouchers, hand transfer vouchers and cash
// vouchers, about 200,000 posted sides): the general journal of one month and the cash
// book of the year, the trial balance and the general ledger of the year over all
// accounts, and the subsidiary ledger of one month over all accounts, each read (work
// table built) and laid out in < 3 s, on SQLite and PostgreSQL.
//   zanthe_bench_books [--small]

#include "accounting/ledger_books.h"
#include "accounting/ledger_reports.h"
#include "bench_support.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

int status = 0;

void figure(const char* backend, const char* what, const std::function<int()>& run, double limit) {
    int pages = 0;
    const double ms = bench::MedianMs(3, [&] { pages = run(); });
    std::printf("%-11s %-44s %9.3f ms  %6d pages  (limit %g ms%s)\n", backend, what, ms, pages, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    using namespace accounting;
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateVouchers(size);
    bench::GenerateCashVouchers(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %9.3f ms  %6d sides\n", backend, "generate the year's vouchers",
                double(gen.nsecsElapsed()) / 1e6,
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "科目餘額表")")).toInt());

    const QString year = QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0'));
    const LedgerRange month = MakeLedgerRange(year + QStringLiteral("0601"), year + QStringLiteral("0630"));
    const LedgerRange whole = MakeLedgerRange(year + QStringLiteral("0101"), year + QStringLiteral("1231"));
    figure(backend, "general journal of a month",
           [&] { return int(JournalReport(JournalRows(month), month).run().pages.size()); }, 3000);
    figure(backend, "cash book of the year",
           [&] {
               return int(CashBookReport(CashBookRows(whole), whole, CashOpeningBalance(whole)).run().pages.size());
           },
           3000);
    {
        // Where the cash book's time goes: the read, then the layout.
        QElapsedTimer t;
        t.start();
        const db::ListRows rows = CashBookRows(whole);
        const core::Exact opening = CashOpeningBalance(whole);
        const double read = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        CashBookReport(rows, whole, opening).run();
        std::printf("%-11s   %-42s %9.3f ms read, %9.3f ms laid out, %d rows\n", backend, "cash book", read,
                    double(t.nsecsElapsed()) / 1e6, int(rows.rows.size()));
    }
    figure(backend, "trial balance of the year",
           [&] {
               BuildTrialBalanceTable(whole);
               return int(TrialBalanceReport(TrialBalanceRows(whole), whole).run().pages.size());
           },
           3000);
    figure(backend, "general ledger of the year",
           [&] {
               BuildGeneralLedgerTable(whole);
               return int(GeneralLedgerReport(GeneralLedgerRows(whole), whole).run().pages.size());
           },
           3000);
    figure(backend, "subsidiary ledger of a month",
           [&] {
               BuildOpeningBalanceTable(month);
               return int(SubsidiaryLedgerReport(SubsidiaryLedgerRows(month), month, true).run().pages.size());
           },
           3000);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::ShopYearSize size = bench::BooksYearSize(app.arguments().contains(QStringLiteral("--small")));
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
