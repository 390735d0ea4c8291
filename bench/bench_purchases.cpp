// Purchases among 100,000 purchases, 500,000 lines and about a million voucher lines:
// a 30-line purchase saved new, edited and deleted (< 50 ms each, each moving the stock
// of its 30 materials, the ledger row and the voucher), and one navigation step (the
// next number and the purchase read, < 20 ms); the query page's default read (< 300 ms), a
// 100-line purchase read (< 150 ms) and its totals (< 10 ms); on SQLite and PostgreSQL.

#include "bench_support.h"
#include "shop_year.h"
#include "stock/purchase_store.h"
#include "testdb.h"
#include "db/list_rows.h"

#include <QSqlQuery>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

namespace p = stock::purchases;

using bench::Figure;

int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 3000;
    size.receipts = 0;
    size.vouchers = 95000; // with the purchases' vouchers about a million lines
    size.materials = 20000;
    size.purchases = 100000;
    size.purchaseLines = 500000;
    QElapsedTimer made;
    made.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateVouchers(size);
    bench::GeneratePurchases(size);
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %10.0f ms, %d voucher lines\n", backend, "generated", double(made.elapsed()),
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toInt());

    p::Purchase purchase;
    purchase.date = QStringLiteral("1151217");
    purchase.vendor = bench::VendorCode(7);
    purchase.vendorName = bench::VendorName(7);
    purchase.billingMonth = QStringLiteral("11601");
    purchase.debitCode = QStringLiteral("5201");
    purchase.creditCode = QStringLiteral("2201");
    for (int i = 0; i < 30; ++i)
        purchase.lines.push_back({bench::MaterialCode(i * 631 % size.materials), QStringLiteral("油墨"),
                                  QStringLiteral("3"), QStringLiteral("個"), QStringLiteral("12.5"),
                                  QStringLiteral("37.5")});
    int round = 0;
    QStringList numbers;
    const double added = bench::MedianMs(5, [&] {
        p::Purchase pu = purchase;
        pu.number = QStringLiteral("11512%1").arg(9000 + round++);
        numbers << p::SavePurchase(pu, {p::SaveKind::New, {}, nullptr, {}, false}).number;
    });
    bool ok = Figure(backend, "30-line purchase saved new", added, 50);
    int edit = 0;
    const double edited = bench::MedianMs(5, [&] {
        const QString n = numbers[edit++ % numbers.size()];
        const std::optional<p::Purchase> loaded = p::LoadPurchase(n);
        p::Purchase pu = *loaded;
        pu.lines[0].quantity = QString::number(4 + edit);
        p::SavePurchase(pu, {p::SaveKind::Edit, n, &*loaded, {}, false});
    });
    ok &= Figure(backend, "30-line purchase edited", edited, 50);
    const double step = bench::MedianMs(9, [&] {
        const QString next = db::keyAfter(p::PurchaseRecordOrder(), QStringLiteral("115060500"));
        p::LoadPurchase(next);
    });
    ok &= Figure(backend, "navigation step (next, read)", step, 20);
    const double removed = bench::MedianMs(5, [&] { p::DeletePurchase(numbers.takeFirst(), false); });
    ok &= Figure(backend, "30-line purchase deleted", removed, 50);

    // The query page's default: every line of the two months back to the month 60 days ago.
    int rows = 0;
    const double query = bench::MedianMs(3, [&] {
        rows = p::PurchaseQueryRows(p::PurchaseCondition::Number, {}, QStringLiteral("1151001"),
                                    QStringLiteral("1151231"))
                   .count;
    });
    std::printf("%-11s %-44s %d rows\n", backend, "default query", rows);
    ok &= Figure(backend, "default query, first screen", query, 300);
    // A stored purchase of 100 lines read for the screen.
    p::Purchase big = purchase;
    big.number = QStringLiteral("115129900");
    big.lines.clear();
    for (int i = 0; i < 100; ++i)
        big.lines.push_back({bench::MaterialCode(i * 17 % size.materials), QStringLiteral("油墨"), QStringLiteral("1"),
                             QStringLiteral("個"), QStringLiteral("2"), QStringLiteral("2")});
    p::SavePurchase(big, {p::SaveKind::New, {}, nullptr, {}, false});
    ok &= Figure(backend, "100-line purchase read", bench::MedianMs(9, [&] { p::LoadPurchase(big.number); }), 150);
    ok &= Figure(backend, "100-line totals", bench::MedianMs(9, [&] { p::ComputePurchaseTotals(big.lines, 5); }), 10);
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::OnBothBackends(run);
}
