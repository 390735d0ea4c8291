// Printing-work pricing on both backends: one pricing save (order, pricing row,
// billing line, receivable row, price write-back and the "銷" voucher) into the
// journal of a shop with 100,000 vouchers, and one automatic pricing.
//   zanthe_bench_pricing [--small]   (PostgreSQL too when ZANTHE_TEST_PG_PORT is set)

#include "bench_support.h"
#include "db/db.h"
#include "orders/pricing_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int pricingFigures(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GenerateShopYear(size);
    const qlonglong vouchers =
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toLongLong();
    const QString order = bench::OrderWithNothingReceived(size, size.orders / 2);
    const orders::OrderLockInputs admin{
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("admin"), {}};
    int round = 0;
    const double save = bench::MedianMs(9, [&] {
        orders::PricingFields f{QStringLiteral("4"),
                                QStringLiteral("1"),
                                QStringLiteral("2"),
                                QStringLiteral("12.5"),
                                QStringLiteral("千車"),
                                QStringLiteral("310"),
                                QString::number(15500 + ++round),
                                QStringLiteral("11512"),
                                QStringLiteral("AB12345678"),
                                QStringLiteral("2"),
                                QStringLiteral("0")};
        orders::SaveOrderPricing({order, f, QStringLiteral("1151215"), true, admin, false});
    });
    std::printf("%-11s pricing save into %lld vouchers: %8.2f ms (median of 9)\n", backend, vouchers, save);

    // Automatic pricing of an order not priced yet, another each round: the orders found and
    // made ready (kind, quantity, a price band; their amounts cleared) before the clock runs.
    constexpr int kRounds = 9;
    const QStringList unpriced = bench::OrdersWithNothingReceived(size, size.orders / 3, kRounds + 1);
    if (unpriced.size() < kRounds + 1) {
        std::fprintf(stderr, "%s: only %lld orders with nothing received\n", backend,
                     qlonglong(unpriced.size()));
        return 1;
    }
    bench::ReadyForAutomaticPricing(unpriced);
    int next = 0, priced = 0;
    const double autoPrice = bench::MedianMs(kRounds, [&] {
        if (orders::AutoPriceOrder(unpriced.at(next++), QStringLiteral("1151216"), {QString(), admin}) ==
            orders::AutoPriced::Priced)
            ++priced;
    });
    std::printf("%-11s automatic pricing of one order:          %8.2f ms (median of 9)\n", backend,
                autoPrice);
    if (priced != kRounds + 1) {
        std::fprintf(stderr, "%s: %d of %d orders priced automatically\n", backend, priced, kRounds + 1);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.vouchers = 41000; // with the orders' own sales vouchers, a journal of about 100,000
    if (app.arguments().contains(QStringLiteral("--small")))
        size.customers /= 10, size.vendors /= 10, size.orders /= 10, size.vouchers /= 10, size.receipts /= 10;
    return bench::OnBothBackends([&](const char* backend) { return pricingFigures(backend, size); });
}
