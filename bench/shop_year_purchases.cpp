// The generator's purchases section: `materials` materials, `purchases` purchases with
// `purchaseLines` lines among them (at most 8,000 purchases a month, months counted back
// from the year's December), the vendor-month rows of the paid ledger and one "進"
// voucher per purchase; every material's stock the sum of its purchased quantities.

#include "shop_year.h"

#include "core/money.h"
#include "db/db.h"

#include <QSet>
#include <vector>

namespace bench {

// Generates purchases and everything that follows from them in one transaction. Each purchase
// draws its lines, adds their quantities to a stock array indexed by material, and then writes its
// header, a ledger row if the vendor and month are new, and a voucher if it has an amount. The
// materials themselves come last, because their stock is known only once all purchases are done.
// Codes and names come from the material index in both places, so lines and materials agree.
QString MaterialCode(int i) {
    return QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0'));
}

void GeneratePurchases(const ShopYearSize& size) {
    if (size.materials <= 0) return;
    static const char* const names[] = {"油墨", "版材", "膠片", "膠水", "紙箱", "膠帶", "釘書針"};
    Dice dice(47);
    std::vector<double> stock(size_t(size.materials), 0.0);
    constexpr int kPerMonth = 8000;
    // Rounds up, with a minimum of one month: 8000 purchases need one month, 8001 need two.
    const int monthCount = qMax(1, (size.purchases + kPerMonth - 1) / kPerMonth);
    QStringList months;
    // Walks back from December but prepends, so the list ends up oldest first. For 16001 purchases
    // in year 114 it holds 11410, 11411 and 11412, and the last takes a single purchase.
    for (int k = 0, year = size.rocYear, month = 12; k < monthCount; ++k) {
        months.prepend(QStringLiteral("%1%2").arg(year, 3, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')));
        if (--month == 0) month = 12, --year;
    }
    db::Transaction tx;
    BatchInsert headers(QStringLiteral("材料入庫資料"),
                        {"入庫單號", "日期", "廠商代號", "聯絡電話", "業務員代號", "業務員名稱", "發票號碼",
                         "請款年月", "備註", "合計", "稅額", "總計", "借方會計科目", "借方科目名稱", "貸方會計科目",
                         "貸方科目名稱"});
    BatchInsert lines(QStringLiteral("材料入庫明細"),
                      {"材料代號", "材料名稱", "數量", "單位", "單價", "小計", "序", "入庫單號"}, 100);
    BatchInsert vouchers(QStringLiteral("轉帳傳票作業"), {"ID", "DATE", "單號"}, 100);
    BatchInsert voucherLines(QStringLiteral("轉帳傳票作業明細"),
                             {"ID", "NO", "借方代號", "借方科目", "借方金額", "借方單號", "說明", "貸方代號",
                              "貸方科目", "貸方金額", "貸方單號", "貸方說明"},
                             50);
    QSet<QString> ledger;
    BatchInsert ledgerRows(QStringLiteral("付款銷帳單"), {"廠商代號", "請款年月", "已付金額"});
    VoucherIds voucherIds;
    for (int i = 0; i < size.purchases; ++i) {
        const QString month = months.value(i / kPerMonth);
        // The serial restarts at 0001 each month; kPerMonth must stay below 10000 for it to fit
        // four digits.
        const QString number = month + QStringLiteral("%1").arg(1 + i % kPerMonth, 4, 10, QLatin1Char('0'));
        const QString date = RocDateIn(month, 1 + dice.below(28));
        const int vendor = size.vendors > 0 ? dice.below(size.vendors) : 0;
        const QString vendorCode = size.vendors > 0 ? VendorCode(vendor) : QString();
        // Consecutive purchases share a boundary, so no line is lost or doubled: 10 lines over 4
        // purchases cut at 0, 2, 5, 7 and 10. The product is taken in 64 bits because it can
        // exceed an int.
        const int from = int(qint64(size.purchaseLines) * i / size.purchases);
        const int to = int(qint64(size.purchaseLines) * (i + 1) / size.purchases);
        double total = 0;
        for (int n = from; n < to; ++n) {
            const int m = dice.below(size.materials);
            const double quantity = 1 + dice.below(50), price = 5 * (1 + dice.below(40));
            stock[size_t(m)] += quantity;
            total += quantity * price;
            lines.add({MaterialCode(m), QString::fromUtf8(names[m % 7]), core::AmountText(quantity),
                       QStringLiteral("個"), core::AmountText(price), core::AmountText(quantity * price), n - from + 1,
                       number});
        }
        const double tax = core::TaxOf(total, 5);
        headers.add({number, date, vendorCode, QString(), QString(), QString(), QString(), month, QString(), total,
                     tax, total + tax, QStringLiteral("5201"), QStringLiteral("進貨"), QStringLiteral("2201"),
                     QStringLiteral("應付帳款")});
        // One ledger row per vendor and month, however many purchases they share; without vendors
        // there is none.
        if (!vendorCode.isEmpty() && !ledger.contains(vendorCode + month)) {
            ledger.insert(vendorCode + month);
            ledgerRows.add({vendorCode, month, 0.0});
        }
        // A purchase without lines keeps its header and ledger row but gets no voucher and uses up
        // no voucher id.
        if (total == 0) continue;
        const QString id = voucherIds.next(date);
        const QString key = QStringLiteral("進") + number;
        const QString text = number + u',' + (size.vendors > 0 ? VendorName(vendor) : QString()) + u',' + date;
        vouchers.add({id, date, key});
        voucherLines.add({id, 1, QStringLiteral("5201"), QStringLiteral("進貨"), core::AmountText(total), key, text,
                          QStringLiteral("2201"), QStringLiteral("應付帳款"), core::AmountText(total + tax), key, text});
        if (tax != 0)
            voucherLines.add({id, 2, QStringLiteral("1301"), QStringLiteral("進項稅額"), core::AmountText(tax), key,
                              text, QString(), QString(), QString(), QString(), QString()});
    }
    headers.finish();
    lines.finish();
    vouchers.finish();
    voucherLines.finish();
    ledgerRows.finish();
    // Has to stay after the purchase loop; a material never bought is written with stock 0.
    BatchInsert materials(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "單價", "庫存數量", "單位"});
    for (int m = 0; m < size.materials; ++m)
        materials.add({MaterialCode(m), QString::fromUtf8(names[m % 7]), QStringLiteral("10"),
                       core::AmountText(stock[size_t(m)]), QStringLiteral("個")});
    materials.finish();
    tx.commit();
}

} // namespace bench
