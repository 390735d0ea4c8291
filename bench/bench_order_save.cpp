// The order save and delete inside a large shop: one update that reissues the
// order's paper and posts its five vouchers, and one delete, with 200,000
// orders and about a million voucher lines, on both backends.
//   zanthe_bench_order_save [--small] [sqlite|postgresql]   (both when none is named)

#include "bench_support.h"
#include "db/db.h"
#include "orders/order_delete.h"
#include "orders/order_postings.h"
#include "orders/order_save.h"
#include "shop_year.h"
#include "testchart.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

double benchMsSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Makes the order an unfinished one carrying all five amounts, with its stored fields as the window would
// hand them.
orders::OrderSaveRequest benchUpdateOf(const QString& no) {
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = NULL, "審單" = NULL, "印工小計" = 1000,
        "另收小計1" = 200, "另收小計2" = 100, "頭手小計" = 300, "明細合計" = 200, "明細稅額" = 10, "明細總計" = 210
        WHERE "訂單單號" = ?)"),
             {no});
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "接單日期", "客戶代號", "印件名稱1", "用紙數量1", "用紙數量2",
            "用紙種類1", "用紙種類2", "台數", "出庫代號", "紙品類別", "紙品尺寸"
        FROM "訂單作業" WHERE "訂單單號" = ?)"),
                 {no});
    q.next();
    orders::OrderSaveRequest r;
    r.write.kind = orders::OrderWrite::Update;
    r.write.shownOrderNumber = no;
    auto& f = r.write.fields;
    f.訂單單號 = no;
    f.接單日期 = db::text(q, 0);
    f.客戶代號 = db::text(q, 1);
    f.印件名稱1 = db::text(q, 2);
    f.用紙數量1 = QString::number(db::val(q.value(3)) + 100); // the issue changes too
    f.用紙數量2 = db::text(q, 4);
    f.用紙種類1 = db::text(q, 5);
    f.用紙種類2 = db::text(q, 6);
    f.台數 = db::text(q, 7);
    f.完工日期 = f.接單日期;
    r.issueNumber = db::text(q, 8);
    r.paperCategory = db::text(q, 9);
    r.paperSize = db::text(q, 10);
    r.billingMonth = f.接單日期.left(5);
    r.locks = {"0", "0", "admin", ""};
    return r;
}

void benchOneBackend(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    testsupport::loadTestChart();
    // A shop's database has its statistics; a freshly loaded one gets them now.
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s generated in %.0f s: %lld orders, %lld voucher lines\n", backend,
                benchMsSince(t) / 1000,
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toLongLong(),
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toLongLong());

    // What one statement costs on this server at this moment, to read the figures by.
    const double roundTrip = bench::MedianMs(50, [] { db::scalar(QStringLiteral("SELECT 1")); });
    std::printf("%-11s one statement: median %.3f ms\n", backend, roundTrip);

    // Orders with a paper issue (one in three), spread over the year.
    std::vector<double> saves, deletes;
    for (int run = 0; run < 7; ++run) {
        const QString no = bench::OrderWithNothingReceived(size, (size.orders / 8) * (run + 1) / 3 * 3, 3);
        orders::OrderSaveRequest r = benchUpdateOf(no);
        t.restart();
        orders::SaveOrderRecord(r);
        saves.push_back(benchMsSince(t));
        t.restart();
        orders::DeleteOrderRecord(no, r.locks);
        deletes.push_back(benchMsSince(t));
    }
    const qlonglong posted =
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toLongLong();
    std::printf("%-11s save with paper issue and five vouchers: median %7.2f ms (max %.2f)\n", backend,
                median(saves), *std::max_element(saves.begin(), saves.end()));
    std::printf(
        "%-11s delete with its issue and vouchers:      median %7.2f ms (max %.2f); %lld vouchers left\n",
        backend, median(deletes), *std::max_element(deletes.begin(), deletes.end()), posted);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    size.vouchers = 75000; // with the orders' sales vouchers about a million lines
    if (app.arguments().contains(QStringLiteral("--small"))) size.orders /= 20, size.vouchers /= 20;
    try {
        const QStringList args = app.arguments();
        const bool one =
            args.contains(QStringLiteral("sqlite")) || args.contains(QStringLiteral("postgresql"));
        for (const char* backend : {"sqlite", "postgresql"}) {
            if (one && !args.contains(QString::fromLatin1(backend))) continue;
            if (qstrcmp(backend, "postgresql") == 0 && qEnvironmentVariableIsEmpty("ZANTHE_TEST_PG_PORT")) {
                std::printf("postgresql  (skipped: ZANTHE_TEST_PG_PORT not set)\n");
                continue;
            }
            qputenv("ZANTHE_TEST_DB", backend);
            benchOneBackend(backend, size);
            testsupport::cleanupDatabases();
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
