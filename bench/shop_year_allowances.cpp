// The generator's allowances section: certificates against the year's invoices, one to
// five lines each, numbered by their day (ROC date + three-digit serial), sellers the
// shop's customers or vendors, buyers its customers.

#include "db/db.h"
#include "shop_year.h"

#include "core/money.h"

#include <QHash>

namespace bench {

// Header and lines are tied by the document number. A document's lines are built first, because
// its header carries their sums; a batch of lines may therefore be inserted before its header,
// within the one transaction.
void GenerateAllowances(const ShopYearSize& size) {
    if (size.allowances <= 0) return;
    db::Transaction tx;
    Dice dice(18);
    static const char* const items[] = {"銅版紙", "道林紙", "印刷費", "裝訂費", "上光", "刀模", "打樣"};
    const QStringList months = OrderMonths(size);
    // Last serial used on each date. A missing key starts at 0, so the first document of 1150305
    // is 1150305001 and the next 1150305002.
    QHash<QString, int> perDay;
    BatchInsert headers(QStringLiteral("折讓證明單資料"),
                        {QStringLiteral("流水單號"), QStringLiteral("日期"), QStringLiteral("客戶代號"),
                         QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"), QStringLiteral("客戶地址"),
                         QStringLiteral("統一編號"), QStringLiteral("客戶代號1"), QStringLiteral("客戶簡稱1"),
                         QStringLiteral("客戶全銜1"), QStringLiteral("客戶地址1"),
                         QStringLiteral("統一編號1"), QStringLiteral("作業人員代號"),
                         QStringLiteral("作業人員"), QStringLiteral("合計"), QStringLiteral("稅額合計")});
    BatchInsert lines(
        QStringLiteral("折讓證明單明細"),
        {QStringLiteral("聯式"), QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
         QStringLiteral("字軌"), QStringLiteral("號碼"), QStringLiteral("品名"), QStringLiteral("數量"),
         QStringLiteral("單價"), QStringLiteral("金額"), QStringLiteral("稅額"), QStringLiteral("應稅"),
         QStringLiteral("零稅率"), QStringLiteral("免稅"), QStringLiteral("流水單號"), QStringLiteral("序")});
    for (int i = 0; i < size.allowances; ++i) {
        // Documents go round the months in turn: with twelve months, document 12 is back in the
        // first.
        const QString month = months[i % months.size()];
        const QString date = RocDateIn(month, 1 + dice.below(28));
        const QString number = date + QStringLiteral("%1").arg(++perDay[date], 3, 10, QLatin1Char('0'));
        const bool vendorSeller = dice.chance(0.3);
        // Dice::below needs at least 1, so qMax lets a size with no vendors or customers draw
        // index 0.
        const int seller =
            vendorSeller ? dice.below(qMax(1, size.vendors)) : dice.below(qMax(1, size.customers));
        const int buyer = dice.below(qMax(1, size.customers));
        // A vendor's name is the one in the masters; a customer's is built without the trade that
        // GenerateMasters draws.
        const QString sellerName =
            vendorSeller ? VendorName(seller) : QStringLiteral("客戶%1").arg(seller + 1);
        const int clerk = dice.below(qMax(1, size.salespeople));
        const int n = 1 + dice.below(5);
        double total = 0, taxTotal = 0;
        for (int k = 1; k <= n; ++k) {
            const double quantity = 1 + dice.below(20);
            // Ranges from 10.0 to 509.9 in steps of 0.1.
            const double price = 10 + dice.below(5000) / 10.0;
            const double amount = quantity * price;
            // About one line in ten is untaxed: its tax is 0 and its "V" goes under 免稅 instead of
            // 應稅. 零稅率 stays empty.
            const bool taxed = !dice.chance(0.1);
            const double tax = taxed ? core::TaxOf(amount, 5) : 0;
            total += amount;
            taxTotal += tax;
            // The invoice number reserves five values per document, so none repeats: document 0
            // ends at 10000005 and document 1 starts at 10000006. More than five lines a document
            // would need a larger factor than 5.
            lines.add({QStringLiteral("3"), month.left(3), month.mid(3, 2), date.right(2),
                       QStringLiteral("AB"),
                       QStringLiteral("%1").arg(10000000 + i * 5 + k, 8, 10, QLatin1Char('0')),
                       QString::fromUtf8(dice.pick(items)), quantity, price, amount, tax,
                       taxed ? QStringLiteral("V") : QString(), QString(),
                       taxed ? QString() : QStringLiteral("V"), number, k});
        }
        // Seller and buyer are drawn separately and may be the same customer. The tax number is
        // 12345678 plus the index, the rule GenerateMasters uses for customers.
        headers.add({number, date, vendorSeller ? VendorCode(seller) : CustomerCode(seller), sellerName,
                     sellerName + QStringLiteral("有限公司"),
                     QStringLiteral("台北市中正區重慶南路%1號").arg(1 + seller % 300),
                     QStringLiteral("%1").arg(12345678 + seller, 8, 10, QLatin1Char('0')),
                     CustomerCode(buyer), QStringLiteral("客戶%1").arg(buyer + 1),
                     QStringLiteral("客戶%1有限公司").arg(buyer + 1),
                     QStringLiteral("新北市板橋區文化路%1號").arg(1 + buyer % 200),
                     QStringLiteral("%1").arg(12345678 + buyer, 8, 10, QLatin1Char('0')),
                     SalespersonCode(clerk), QStringLiteral("業務%1").arg(clerk + 1), total, taxTotal});
    }
    // Both batches must be emptied before the commit, or their last short statements would fall
    // outside this transaction.
    headers.finish();
    lines.finish();
    tx.commit();
}

} // namespace bench
