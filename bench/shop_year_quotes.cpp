// The generator's quotations section: size.quotations quotations spread over the months
// of the year, each of twenty lines (the long quotations the sheet and export figures
// measure), a fifth of them won.

#include "core/money.h"
#include "shop_year.h"

#include "db/db.h"

namespace bench {

void GenerateQuotations(const ShopYearSize& size) {
    if (size.quotations <= 0) return;
    db::Transaction tx;
    Dice dice(30);
    static const char* const items[] = {"封面印刷", "內頁印刷", "上光", "裝訂",
                                        "裁切",     "打樣",     "製版", "紙張"};
    static const char* const units[] = {"張", "本", "令", "式", "車"};
    BatchInsert headers(QStringLiteral("報價作業"),
                        {QStringLiteral("報價單號"), QStringLiteral("報價日期"), QStringLiteral("成交"),
                         QStringLiteral("客戶代號"), QStringLiteral("聯絡電話"), QStringLiteral("傳真電話"),
                         QStringLiteral("聯絡人"), QStringLiteral("印件名稱"), QStringLiteral("成品規格"),
                         QStringLiteral("數量"), QStringLiteral("成交單價"), QStringLiteral("成交總價"),
                         QStringLiteral("合計"), QStringLiteral("稅額"), QStringLiteral("總計"),
                         QStringLiteral("備註")});
    BatchInsert lines(QStringLiteral("報價明細"),
                      {QStringLiteral("內容"), QStringLiteral("規格"), QStringLiteral("數量"),
                       QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("金額"),
                       QStringLiteral("序"), QStringLiteral("報價單號")});
    constexpr int kLines = 20;
    int serial[12] = {};
    for (int i = 0; i < size.quotations; ++i) {
        const int m = i % 12;
        const QString month = QStringLiteral("%1%2")
                                  .arg(size.rocYear, 3, 10, QLatin1Char('0'))
                                  .arg(m + 1, 2, 10, QLatin1Char('0'));
        const QString number = month + QStringLiteral("%1").arg(++serial[m], 4, 10, QLatin1Char('0'));
        double sum = 0;
        for (int l = 1; l <= kLines; ++l) {
            const double qty = 100 * (1 + dice.below(50));
            const double price = (1 + dice.below(500)) / 100.0;
            const double amount = core::RoundHalfAway(qty * price, 0);
            sum += amount;
            lines.add({QString::fromUtf8(dice.pick(items)) + QString::number(l), QStringLiteral("菊8開"), qty,
                       QString::fromUtf8(dice.pick(units)), price, amount, l, number});
        }
        const double tax = core::TaxOf(sum, 5);
        const double quantity = 1000 * (1 + dice.below(10));
        headers.add({number, RocDateIn(month, 1 + dice.below(28)),
                     dice.chance(0.2) ? QStringLiteral("Y") : QStringLiteral("N"),
                     CustomerCode(dice.below(size.customers)), QStringLiteral("02-2345-6789"),
                     QStringLiteral("02-2345-6790"), QStringLiteral("陳小姐"),
                     QStringLiteral("產品型錄%1").arg(i + 1), QStringLiteral("A4 彩色 32 頁"), quantity,
                     core::RoundHalfAway(sum / quantity, 2), sum, sum, tax, sum + tax,
                     QStringLiteral("報價有效期限一個月，含稅含運。")});
    }
    headers.finish();
    lines.finish();
    tx.commit();
}

} // namespace bench
