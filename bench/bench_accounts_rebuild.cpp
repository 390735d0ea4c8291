// The accounts rebuild of a shop's year (60,000 orders, 12,000 receipts, purchases
// and vendor payments; limit 10 s) and the receivables workbook of 2,000 customers
// (limit 2 s), on SQLite and (when ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "bench_support.h"
#include "billing/receivable_rebuild.h"
#include "db/db.h"
#include "maintenance/accounts_rebuild_store.h"
#include "maintenance/receivables_workbook.h"
#include "maintenance/receivables_workbook_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Fills one fresh database, then times the rebuild and the workbook on it in that order. Returns 0
// when both figures pass and 2 when either fails, which main passes on as the result for that
// backend.
int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size; // the default year, with payables to rebuild
    size.materials = 2000;
    size.purchases = 10000;
    size.purchaseLines = 20000;
    size.payments = 6000;
    size.extraLines = 20000;
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    // Refreshes the planner's statistics after the bulk load, so that the timed queries are
    // planned from the real row counts. Its time is part of the generation figure printed next.
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %10.1f s\n", backend, "generate the year", double(t.elapsed()) / 1000);
    std::printf("%-11s %-44s %10lld\n", backend, "  billing lines",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請款明細表")")).toLongLong());

    // The checks are joined with &= and not &&, so a slow rebuild still leaves the workbook to be
    // timed and printed.
    bool ok = true;
    const double rebuild = bench::MedianMs(3, [] { maintenance::RebuildAccounts(); });
    ok &= bench::Figure(backend, "accounts rebuild", rebuild, 10000);
    std::printf("%-11s %-44s %10lld / %lld\n", backend, "  receivable / payable ledger rows",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請款銷帳單")")).toLongLong(),
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳單")")).toLongLong());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QUELM明細表.xlsx"));
    int customers = 0;
    // The refill belongs to the timed work, so the 2,000 ms limit covers the totals and the file
    // together. The customer count printed below is the last pass's.
    const double workbook = bench::MedianMs(3, [&] {
        billing::RefillCustomerMonthTotals();
        customers = maintenance::WriteReceivablesWorkbook(path);
    });
    ok &= bench::Figure(backend, "receivables workbook", workbook, 2000);
    std::printf("%-11s %-44s %10d\n", backend, "  customers written", customers);
    // The refill and the query are timed again on their own, with no limit and no effect on ok.
    // They need not add up to the workbook figure, since writing the file is in neither.
    std::printf("%-11s %-44s %10.1f ms\n", backend, "  of it the refill",
                bench::MedianMs(3, [] { billing::RefillCustomerMonthTotals(); }));
    std::printf("%-11s %-44s %10.1f ms\n", backend, "  of it the grouped query",
                bench::MedianMs(3, [] { maintenance::LoadUnpaidCustomers(); }));
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
