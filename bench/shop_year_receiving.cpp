// The generator's receiving section: records of free lines (paper that came without
// an order), ten lines a record, some repeated in later records as the window does.

#include "core/rocdate.h"
#include "db/db.h"
#include "shop_year.h"

namespace bench {

// Writes exactly receivingFreeLines lines in one transaction, starting on the last day of the year
// and moving back a day after five records. A header is written before its lines, and both carry
// the same number, made of the date and the serial within the day. Customers are drawn by index,
// so the customer count must match the one used to generate them.
void GenerateReceivings(const ShopYearSize& size) {
    if (size.receivingFreeLines <= 0) return;
    db::Transaction tx;
    Dice dice(47);
    static const char* const papers[] = {"道林", "銅版", "模造", "雪銅", "牛皮"};
    static const char* const sizes[] = {"25x35", "31x43", "菊全", "四六全"};
    BatchInsert heads(QStringLiteral("收紙收版資料"), {QStringLiteral("單號"), QStringLiteral("日期")});
    BatchInsert lines(QStringLiteral("收紙收版明細"),
                      {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                       QStringLiteral("印件名稱"), QStringLiteral("紙品名稱"), QStringLiteral("磅數"),
                       QStringLiteral("來紙尺寸"), QStringLiteral("令數"), QStringLiteral("張數"),
                       QStringLiteral("紙到"), QStringLiteral("版到"), QStringLiteral("看印"), QStringLiteral("不合"),
                       QStringLiteral("備註"), QStringLiteral("單號"), QStringLiteral("序")});
    // ROC years count from 1911, so 114 starts at 31 December 2025.
    QDate day(size.rocYear + 1911, 12, 31);
    int written = 0, record = 0;
    while (written < size.receivingFreeLines) {
        const QString roc = core::RocOf(day);
        // A day holds at most 50 lines, so 120 lines fill two days and leave two records for the
        // third. A 365-day year holds 18,250; larger counts run on into the year before.
        for (int k = 1; k <= 5 && written < size.receivingFreeLines; ++k, ++record) {
            const QString number = roc + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
            heads.add({number, roc});
            // The count is checked at every level, so the last record may have fewer than ten
            // lines, but no header is written without one.
            for (int seq = 1; seq <= 10 && written < size.receivingFreeLines; ++seq, ++written) {
                const int c = dice.below(qMax(1, size.customers));
                lines.add({QStringLiteral(""), CustomerCode(c), QStringLiteral("客戶%1").arg(c),
                           QStringLiteral("散件%1").arg(written % 7000), QString::fromUtf8(dice.pick(papers)),
                           QString::number(60 + 10 * dice.below(10)), QString::fromUtf8(dice.pick(sizes)),
                           QString::number(dice.below(20)), QString::number(dice.below(500)),
                           dice.chance(0.5) ? QStringLiteral("V") : QStringLiteral(""), QStringLiteral(""),
                           QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), number, seq});
            }
        }
        day = day.addDays(-1);
    }
    heads.finish();
    lines.finish();
    tx.commit();
}

} // namespace bench
