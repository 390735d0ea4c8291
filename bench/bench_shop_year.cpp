// Generating a shop's year on both backends: how long it takes and what it
// wrote. `--small` writes a tenth of it (the test command runs that once so
// the generator keeps up with the schema).

#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void run(const char* name, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    std::printf("%-11s %-32s %10.3f ms\n", name, "generate the year", double(t.nsecsElapsed()) / 1e6);
    for (const char* table :
         {"客戶資料", "業務資料", "廠商資料", "訂單作業", "訂單印工", "請款明細表", "訂單明細", "訂單頭手",
          "轉帳傳票作業", "收款銷帳作業", "發票資料", "報價單資料", "銷貨折讓證明單"}) {
        const QString t8 = QString::fromUtf8(table);
        if (!db::tableExists(t8)) continue;
        const qlonglong n =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(t8))).toLongLong();
        std::printf("%-11s   %-30s %10lld rows\n", name, table, n);
    }
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    if (app.arguments().contains(QStringLiteral("--small"))) {
        size.customers /= 10, size.vendors /= 10, size.orders /= 10, size.vouchers /= 10, size.receipts /= 10;
        size.invoices /= 10, size.quotations /= 10, size.allowances /= 10, size.registerEntries /= 10;
    }
    try {
        qputenv("ZANTHE_TEST_DB", "sqlite");
        run("sqlite", size);
        testsupport::cleanupDatabases();
        if (!qEnvironmentVariableIsEmpty("ZANTHE_TEST_PG_PORT")) {
            qputenv("ZANTHE_TEST_DB", "postgresql");
            run("postgresql", size);
            testsupport::cleanupDatabases();
        } else {
            std::printf("postgresql  (skipped: ZANTHE_TEST_PG_PORT not set)\n");
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
