// The order data check with the whole data-fix chain on a shop's year with the
// litter of older versions (limit 5 s), and the paper stock rebuild of 2,000 kinds
// and 200,000 movements (limit 3 s), on SQLite and (when ZANTHE_TEST_PG_PORT is
// set) PostgreSQL.

#include "bench_support.h"
#include "db/db.h"
#include "maintenance/order_data_check.h"
#include "maintenance/site_fixes.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

int run(const char* backend) {
    int status = 0;
    testsupport::freshDatabase();
    {
        bench::ShopYearSize size; // the default year
        size.litter = 2000;
        size.employees = 60;
        // The check fills 請款 where it is NULL; the year's settled orders carry "V".
        size.receiptsMarkOrders = true;
        bench::GenerateShopYear(size);
        bench::GenerateMaintenanceLitter(size);
        // A database in use has its statistics.
        if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
        // The check's own transaction, then each fix as the chain runs it.
        const std::pair<const char*, std::function<void()>> steps[] = {
            {"order tables",
             [] {
                 db::Transaction tx;
                 maintenance::CheckOrderTables();
                 tx.commit();
             }},
            {"fix 1 legacy values", [] { maintenance::NormalizeLegacyValues(); }},
            {"fix 2 addresses", [] { maintenance::ConvertFormerCountyAddresses(); }},
            {"fix 3 setting", [] { maintenance::FixHideUnreceivedInPricing(); }},
            {"fix 4 margins", [] { maintenance::FixStatementMargins({}, {}); }},
            {"fix 5 tax ids", [] { maintenance::FixInvoiceTaxIds(); }},
        };
        double total = 0;
        for (const auto& [what, step] : steps) {
            QElapsedTimer t;
            t.start();
            step();
            const double ms = double(t.elapsed());
            std::printf("%-11s   %-30s %8.0f ms\n", backend, what, ms);
            total += ms;
        }
        if (!bench::Figure(backend, "order data check and five fixes", total, 5000)) status = 2;
        if (maintenance::FirstPendingFix(
                db::scalar(QStringLiteral(R"(SELECT "選項" FROM "公司基本資料")")).toString()) != 0)
            status = 2;
    }
    testsupport::freshDatabase();
    {
        bench::ShopYearSize size;
        size.orders = 3000;
        size.vouchers = 0;
        size.receipts = 0;
        size.paperKinds = 2000;
        size.paperMovements = 200000;
        bench::GenerateMasters(size);
        bench::GenerateOrders(size);
        bench::GeneratePaper(size);
        QElapsedTimer t;
        t.start();
        maintenance::RebuildPaperStock();
        if (!bench::Figure(backend, "paper stock rebuild", double(t.elapsed()), 3000)) status = 2;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
