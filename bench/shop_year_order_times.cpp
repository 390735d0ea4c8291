// The generator's press-run section: the time records (訂單耗時) of the year's orders,
// one to several runs an order, on the shop's presses.

#include "db/db.h"
#include "shop_year.h"

namespace bench {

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
        const int n = qMin(left, perOrder + (i < size.orderTimes % size.orders ? 1 : 0));
        const QString month = months[(i * int(months.size())) / size.orders];
        for (int k = 1; k <= n; ++k) {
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

} // namespace bench
