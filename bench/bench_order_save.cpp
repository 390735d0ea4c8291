// The order save and delete inside a large shop: one update that reissues the
// order's paper and posts its five vouchers, and one delete, with 200,000
// orders and about a million voucher lines, on both backends. The save keeps the
// 50 ms of every save; beside it stands its naive form, timed in the same run: the
// save with the two reads of the order's billing month each summing the customer's
// whole receivable (naive_billed_month.h), and the customer's lock and its existence
// check each a statement of their own.
//   zanthe_bench_order_save [--small] [sqlite|postgresql]   (both when none is named)

#include "bench_support.h"
#include "billing/receivable_ledger.h"
#include "db/db.h"
#include "naive_billed_month.h"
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

// What the naive form of one save adds: each of the save's two reads of the order's
// billing month done by summing the customer's whole receivable, and two statements
// more. The two reads must agree.
double naiveExtraMs(const QString& no, double roundTripMs) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."客戶代號", p."請款年月" FROM "訂單作業" o
        JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號" WHERE o."訂單單號" = ?)"),
                           {no});
    if (!q.next()) return 2 * roundTripMs;
    const QString customer = db::text(q, 0), month = db::text(q, 1);
    q.finish();
    QElapsedTimer t;
    t.start();
    const double read = billing::ReceivableBilled(customer, month);
    const double readMs = benchMsSince(t);
    t.restart();
    const double naive = bench::NaiveBilledMonth(customer, month);
    const double naiveMs = benchMsSince(t);
    if (read != naive)
        std::printf("  %s %s billed %.2f, naively %.2f\n", qPrintable(customer), qPrintable(month), read,
                    naive);
    return 2 * (naiveMs - readMs) + 2 * roundTripMs;
}

int benchOneBackend(const char* backend, const bench::ShopYearSize& size) {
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
    std::vector<double> saves, naive, deletes;
    for (int run = 0; run < 7; ++run) {
        const QString no = bench::OrderWithNothingReceived(size, (size.orders / 8) * (run + 1) / 3 * 3, 3);
        orders::OrderSaveRequest r = benchUpdateOf(no);
        t.restart();
        orders::SaveOrderRecord(r);
        saves.push_back(benchMsSince(t));
        naive.push_back(saves.back() + naiveExtraMs(no, roundTrip));
        t.restart();
        orders::DeleteOrderRecord(no, r.locks);
        deletes.push_back(benchMsSince(t));
    }
    const qlonglong posted =
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toLongLong();
    const bool ok =
        bench::Figure(backend, "save with paper issue and five vouchers", median(saves), 50, median(naive));
    std::printf("%-11s   the save's max %.2f ms\n", backend, *std::max_element(saves.begin(), saves.end()));
    std::printf(
        "%-11s delete with its issue and vouchers:      median %7.2f ms (max %.2f); %lld vouchers left\n",
        backend, median(deletes), *std::max_element(deletes.begin(), deletes.end()), posted);
    db::closeConnection();
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    size.vouchers = 75000; // with the orders' sales vouchers about a million lines
    if (app.arguments().contains(QStringLiteral("--small"))) size.orders /= 20, size.vouchers /= 20;
    int status = 0;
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
            status = std::max(status, benchOneBackend(backend, size));
            testsupport::cleanupDatabases();
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return status;
}
