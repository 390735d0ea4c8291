// The generator's press-run section: the time records (訂單耗時) of the year's orders,
// one to several runs an order, on the shop's presses; and the orders' extra charges
// and extra billing items.

#include "db/db.h"
#include "shop_year.h"

namespace bench {

// Fills in what hangs on orders already numbered by OrderNumber: press runs in the first function,
// extra charges and billing items in the second. Each has its own transaction and its own fixed
// dice seed, so a changed draw in one leaves the other's data as it was. Both do nothing when
// there are no orders or no lines to make.
void GenerateOrderTimes(const ShopYearSize& size) {
    if (size.orderTimes <= 0 || size.orders <= 0) return;
    db::Transaction tx;
    Dice dice(31);
    static const char* const presses[] = {"1", "2", "3", "4"};
    const QStringList months = OrderMonths(size);
    BatchInsert runs(QStringLiteral("訂單耗時"),
                     {QStringLiteral("訂單單號"), QStringLiteral("序"), QStringLiteral("車別"), QStringLiteral("上機日期"),
                      QStringLiteral("上機時間"), QStringLiteral("下機時間"), QStringLiteral("分"), QStringLiteral("耗時"),
                      QStringLiteral("台數"), QStringLiteral("經辦"), QStringLiteral("備註")},
                     100);
    const int perOrder = qMax(1, size.orderTimes / size.orders);
    int left = size.orderTimes;
    for (int i = 0; i < size.orders && left > 0; ++i) {
        // The remainder goes one each to the first orders: 250 runs over 100 orders give 3 to the
        // first 50 and 2 to the rest. `left` caps the total.
        const int n = qMin(left, perOrder + (i < size.orderTimes % size.orders ? 1 : 0));
        const QString month = months[(i * int(months.size())) / size.orders];
        for (int k = 1; k <= n; ++k) {
            // From 15 to 254 minutes, stored both as a number and as hours and minutes: 135
            // becomes "2:15".
            const int minutes = 15 + dice.below(240);
            runs.add({OrderNumber(size, i), k, QString::fromUtf8(dice.pick(presses)), RocDateIn(month, 1 + dice.below(28)),
                      QStringLiteral("08:00"), QStringLiteral("10:00"), double(minutes),
                      QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0')),
                      double(1 + dice.below(4)), QStringLiteral("王小明"), QString()});
        }
        left -= n;
    }
    runs.finish();
    tx.commit();
}

// Even lines go to 訂單另收 and odd ones to 訂單收項, but both draw on one 序 count, so an order's numbers
// run on across the two tables.
void GenerateExtraLines(const ShopYearSize& size) {
    if (size.extraLines <= 0 || size.orders <= 0) return;
    db::Transaction tx;
    Dice dice(37);
    static const char* const charges[] = {"打樣", "改版", "急件", "特別色"};
    static const char* const items[] = {"運費", "刀模", "燙金版", "包裝"};
    const QStringList columns{QStringLiteral("訂單單號"), QStringLiteral("序"),   QStringLiteral("數量"),
                              QStringLiteral("單位"),     QStringLiteral("單價"), QStringLiteral("小計")};
    BatchInsert extra(QStringLiteral("訂單另收"), QStringList(columns) << QStringLiteral("內容") << QStringLiteral("正色")
                                                      << QStringLiteral("反色") << QStringLiteral("台數"),
                      100);
    BatchInsert billed(QStringLiteral("訂單收項"), QStringList(columns) << QStringLiteral("品名"), 100);
    // Spread evenly: line k goes to order k × orders ÷ lines, the two kinds in turn.
    int lastOrder = -1, seq = 0;
    for (int k = 0; k < size.extraLines; ++k) {
        // The product is taken in 64 bits because 60,000 × 60,000 would overflow an int.
        const int order = int(qint64(k) * size.orders / size.extraLines);
        // Order indexes never go back as k rises, so comparing with the last one is enough: 6
        // lines over 4 orders fall on 0, 0, 1, 2, 2, 3 and get 序 1, 2, 1, 1, 2, 1.
        seq = order == lastOrder ? seq + 1 : 1;
        lastOrder = order;
        const double qty = 1 + dice.below(10), price = 100 + 50 * dice.below(10);
        const QVariantList common{OrderNumber(size, order), seq, qty, QStringLiteral("式"), price, qty * price};
        if (k % 2 == 0)
            extra.add(QVariantList(common) << QString::fromUtf8(dice.pick(charges)) << 1 << 0 << 1);
        else
            billed.add(QVariantList(common) << QString::fromUtf8(dice.pick(items)));
    }
    extra.finish();
    billed.finish();
    tx.commit();
}

} // namespace bench
