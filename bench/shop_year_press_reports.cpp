// The generator's press reports section: daily reports of a few presses and shifts,
// numbered by their month (ROC year + month + four-digit serial), with run lines on
// the year's orders.

#include "db/db.h"
#include "shop_year.h"

#include <QHash>

namespace bench {

// Writes the press reports and their run lines in one transaction, sharing out exactly pressLines
// lines over pressReports reports. Each pass picks a month in turn, numbers the report within it,
// draws the lines while adding them up, and only then writes the header, which carries those
// totals. Orders and salespeople are chosen by index through OrderNumber and SalespersonCode, so
// their ranges must match the sizes those records were generated with.
void GeneratePressReports(const ShopYearSize& size) {
    if (size.pressReports <= 0) return;
    db::Transaction tx;
    Dice dice(23);
    static const char* const presses[] = {"一號機", "二號機", "三號機", "四色機", "雙色機"};
    static const char* const shifts[] = {"早班", "中班", "夜班"};
    const QStringList months = OrderMonths(size);
    QHash<QString, int> perMonth;
    BatchInsert headers(QStringLiteral("工作日報資料"),
                        {QStringLiteral("工作單號"), QStringLiteral("日期"), QStringLiteral("車別"),
                         QStringLiteral("班別"), QStringLiteral("機長代號"), QStringLiteral("機長"),
                         QStringLiteral("金額"), QStringLiteral("另收金額"), QStringLiteral("下車數"),
                         QStringLiteral("機器保養1"), QStringLiteral("機器保養2"), QStringLiteral("機器保養3")});
    BatchInsert lines(QStringLiteral("工作日報明細"),
                      {QStringLiteral("工作單號"), QStringLiteral("序"), QStringLiteral("訂單單號"),
                       QStringLiteral("正色"), QStringLiteral("反色"), QStringLiteral("台數"), QStringLiteral("數量"),
                       QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計"),
                       QStringLiteral("另收金額"), QStringLiteral("上機時間"), QStringLiteral("下機時間"),
                       QStringLiteral("耗時分鐘數"), QStringLiteral("耗時"), QStringLiteral("下機車數"),
                       QStringLiteral("備註")});
    // The remainder goes to the first reports, one line each: 10 lines over 4 reports give 3, 3,
    // 2, 2. With fewer lines than reports, the later ones have no lines and zero totals.
    const int linesPer = size.pressLines / size.pressReports;
    int extra = size.pressLines - linesPer * size.pressReports;
    for (int i = 0; i < size.pressReports; ++i) {
        const QString month = months[i % months.size()];
        const QString date = RocDateIn(month, 1 + dice.below(28));
        const QString number = month + QStringLiteral("%1").arg(++perMonth[month], 4, 10, QLatin1Char('0'));
        const int n = linesPer + (extra-- > 0 ? 1 : 0);
        double total = 0, extraTotal = 0, impressions = 0;
        // Cuts the seven-digit date into parts: 1140315 becomes 114/03/15.
        const QString stamp = date.left(3) + u'/' + date.mid(3, 2) + u'/' + date.right(2);
        for (int k = 1; k <= n; ++k) {
            const double quantity = 1 + dice.below(50);
            const double price = 50 + dice.below(400);
            const double amount = quantity * price;
            const double more = dice.chance(0.2) ? 100 * (1 + dice.below(5)) : 0;
            const double runs = 500 + dice.below(5000);
            const int minutes = 20 + dice.below(180);
            total += amount;
            extraTotal += more;
            impressions += runs;
            // The qMax keeps the draw's range at one or more when the year has no orders. The
            // extra charge stays out of the line amount and is totalled separately for the header.
            lines.add({number, k, OrderNumber(size, dice.below(qMax(1, size.orders))), 4, dice.below(2), 1, quantity,
                       QStringLiteral("令"), price, amount, more, stamp + QStringLiteral("-08:00"),
                       stamp + QStringLiteral("-10:00"), minutes, double(minutes) / 60.0, runs, QString()});
        }
        headers.add({number, date, QString::fromUtf8(dice.pick(presses)), QString::fromUtf8(dice.pick(shifts)),
                     SalespersonCode(dice.below(qMax(1, size.salespeople))), QStringLiteral("機長"), total,
                     extraTotal, impressions, dice.chance(0.1) ? QStringLiteral("換滾筒") : QString(), QString(),
                     QString()});
    }
    // Both inserters live until the function returns, so they are finished by hand before the
    // commit.
    headers.finish();
    lines.finish();
    tx.commit();
}

} // namespace bench
