// The order data check with the whole data-fix chain on a shop's year with the
// litter of older versions (limit 5 s), beside the check as first written run on a
// copy of the same year; and the paper stock rebuild of 2,000 kinds and 200,000
// movements (limit 3 s), on SQLite and (when ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "bench_support.h"
#include "db/db.h"
#include "maintenance/order_data_check.h"
#include "maintenance/site_fixes.h"
#include "naive_maintenance.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

// What the check and the fixes leave of the orders and the ledger, to see that the
// naive form left the same.
QString outcome() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT
        (SELECT COUNT(*) FROM "訂單作業"), (SELECT COUNT(*) FROM "訂單明細"), (SELECT COUNT(*) FROM "請款銷帳單"),
        (SELECT SUM("印工合計") FROM "請款銷帳單"), (SELECT SUM("頭手合計") FROM "請款銷帳單"),
        (SELECT SUM("累計未收") FROM "請款銷帳單"), (SELECT SUM("用紙令數") FROM "訂單作業"),
        (SELECT SUM(val("實數")) FROM "訂單作業"), (SELECT COUNT(*) FROM "訂單作業" WHERE "請款" IS NULL))"));
    QStringList out;
    if (q.next())
        for (int i = 0; i < 9; ++i)
            out << QString::number(q.value(i).toDouble(), 'f', 2);
    return out.join(u'/');
}

// Each step timed and shown; their sum.
double timedSteps(const char* backend, const std::vector<std::pair<QString, std::function<void()>>>& steps) {
    double total = 0;
    for (const auto& [what, step] : steps) {
        QElapsedTimer t;
        t.start();
        step();
        const double ms = double(t.elapsed());
        std::printf("%-11s   %-30s %8.0f ms\n", backend, qPrintable(what), ms);
        total += ms;
    }
    return total;
}

std::vector<std::pair<QString, std::function<void()>>> checkAndFixes(const QString& prefix,
                                                                     std::function<void()> checkTables) {
    return {
        {prefix + QStringLiteral("order tables"),
         [checkTables] {
             db::Transaction tx;
             checkTables();
             tx.commit();
         }},
        {prefix + QStringLiteral("fix 1 legacy values"), [] { maintenance::NormalizeLegacyValues(); }},
        {prefix + QStringLiteral("fix 2 addresses"), [] { maintenance::ConvertFormerCountyAddresses(); }},
        {prefix + QStringLiteral("fix 3 setting"), [] { maintenance::FixHideUnreceivedInPricing(); }},
        {prefix + QStringLiteral("fix 4 margins"), [] { maintenance::FixStatementMargins({}, {}); }},
        {prefix + QStringLiteral("fix 5 tax ids"), [] { maintenance::FixInvoiceTaxIds(); }},
    };
}

int run(const char* backend) {
    int status = 0;
    {
        bench::ShopYearSize size; // the default year
        size.litter = 2000;
        size.employees = 60;
        // The check fills 請款 where it is NULL; the year's settled orders carry "V".
        size.receiptsMarkOrders = true;
        const auto seed = [&size] {
            bench::GenerateShopYear(size);
            bench::GenerateMaintenanceLitter(size);
        };
        // A database in use has its statistics.
        const auto analyse = [] {
            if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
        };
        testsupport::seededDatabase(QStringLiteral("maintenance year"), seed);
        analyse();
        // The check's own transaction, then each fix as the chain runs it.
        const double total = timedSteps(backend, checkAndFixes({}, maintenance::CheckOrderTables));
        if (maintenance::FirstPendingFix(
                db::scalar(QStringLiteral(R"(SELECT "選項" FROM "公司基本資料")")).toString()) != 0)
            status = 2;
        const QString left = outcome();
        // The same year put back from the copy kept of it, for the naive form.
        testsupport::seededDatabase(QStringLiteral("maintenance year"), seed);
        analyse();
        const double naive =
            timedSteps(backend, checkAndFixes(QStringLiteral("naive "), bench::NaiveCheckOrderTables));
        if (outcome() != left)
            std::printf("%-11s   the naive form left %s, the check %s\n", backend, qPrintable(outcome()),
                        qPrintable(left));
        if (!bench::Figure(backend, "order data check and five fixes", total, 5000, naive)) status = 2;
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
