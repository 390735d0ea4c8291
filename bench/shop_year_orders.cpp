// The generator's orders section: orders with their printing-work pricing row,
// billing line, detail lines (outsourced finishing) and some contract jobs;
// the company paper in stock, and one order in three issued from it.

#include "shop_year.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"

namespace bench {

// Builds the year's orders in one pass: each order's quantities, prices and dates are worked out
// once, then copied into its order, detail, issue, pricing, billing and contract rows so that they
// agree. One seeded dice drives all the draws, so adding, dropping or moving a draw changes the
// orders after it. ReadyForAutomaticPricing works later on orders already stored, resetting their
// totals and adding the standard prices they lack.
void GenerateOrders(const ShopYearSize& size) {
    db::Transaction tx;
    Dice dice(2);
    static const char* const items[] = {"DM", "型錄", "海報", "名片", "信封", "書籍", "貼紙", "手冊"};
    static const char* const papers[] = {"銅版紙", "模造紙", "道林紙", "雪銅紙", "牛皮紙"};
    static const char* const weights[] = {"80", "100", "120", "150", "200"};
    static const char* const sizes[] = {"8K", "16K", "25K", "32K", "A4"};
    static const char* const presses[] = {"1", "2", "3", "4"};
    static const char* const finishing[] = {"裝訂", "上光", "燙金", "模切", "軋型"};
    const QStringList months = OrderMonths(size);
    // Rounded up so that i / perMonth stays inside the month list: 1,000 orders over 12 months
    // make 84 a month, and order 999 lands on index 11. Rounded down to 83 it would give index 12.
    // With no orders this is 0, but the loop that divides by it doesn't run.
    const int perMonth = (size.orders + int(months.size()) - 1) / int(months.size());

    BatchInsert orders(QStringLiteral("訂單作業"),
                       {QStringLiteral("訂單單號"),  QStringLiteral("接單日期"),  QStringLiteral("完工日期"),
                        QStringLiteral("客戶代號"),  QStringLiteral("印件名稱1"), QStringLiteral("項目"),
                        QStringLiteral("用紙數量1"), QStringLiteral("用紙數量2"), QStringLiteral("用紙令數"),
                        QStringLiteral("用紙張數"),  QStringLiteral("用紙種類1"), QStringLiteral("用紙種類2"),
                        QStringLiteral("開數1"),     QStringLiteral("色數正"),    QStringLiteral("色數反"),
                        QStringLiteral("台數"),      QStringLiteral("車別"),      QStringLiteral("完工數量1"),
                        QStringLiteral("單位"),      QStringLiteral("車數"),      QStringLiteral("印工小計"),
                        QStringLiteral("印工批價"),  QStringLiteral("頭手小計"),  QStringLiteral("明細合計"),
                        QStringLiteral("明細稅額"),  QStringLiteral("明細總計"),  QStringLiteral("審單"),
                        QStringLiteral("請款"),      QStringLiteral("出庫代號"),  QStringLiteral("紙品類別"),
                        QStringLiteral("紙品尺寸"),  QStringLiteral("實數"),      QStringLiteral("放數"),
                        QStringLiteral("頭手批價")},
                       100);
    // Every kind of company paper, stocked deep enough for a year of issues.
    BatchInsert paperStock(QStringLiteral("紙品資料"),
                           {QStringLiteral("紙品代號"), QStringLiteral("類別"), QStringLiteral("紙品名稱"),
                            QStringLiteral("紙品尺寸"), QStringLiteral("磅數"), QStringLiteral("庫存數量"),
                            QStringLiteral("庫存令數"), QStringLiteral("庫存張數")});
    // Five papers, five sizes and five weights give P0001 to P0125. The orders pick from the same
    // arrays, so whatever paper an issue names has a stock row. The stock figures agree with each
    // other at 500 sheets a ream: 100,000 reams are 50,000,000 sheets.
    int paperCode = 0;
    for (const char* paper : papers)
        for (const char* paperSize : sizes)
            for (const char* weight : weights)
                paperStock.add({QStringLiteral("P%1").arg(++paperCode, 4, 10, QLatin1Char('0')),
                                QStringLiteral("公司紙"), QString::fromUtf8(paper),
                                QString::fromUtf8(paperSize), QString::fromUtf8(weight),
                                QStringLiteral("50000000"), QStringLiteral("100000"), QStringLiteral("0")});
    paperStock.finish();
    BatchInsert issues(QStringLiteral("紙品出庫"),
                       {QStringLiteral("出庫代號"), QStringLiteral("日期"), QStringLiteral("類別"),
                        QStringLiteral("紙品名稱"), QStringLiteral("紙品尺寸"), QStringLiteral("磅數"),
                        QStringLiteral("出庫令數"), QStringLiteral("出庫張數"), QStringLiteral("出庫數量"),
                        QStringLiteral("訂單單號")});
    int issueSerial = 0;
    QString issueMonth;
    // Filled twice: one row for each finished order inside the loop, then `extraPricingLines` more
    // after it, spread evenly over all orders, finished or not, with an empty billing month. 100
    // extra lines over 1,000 orders fall on every tenth order.
    BatchInsert pricing(QStringLiteral("訂單印工"),
                        {QStringLiteral("訂單單號"), QStringLiteral("正色"), QStringLiteral("反色"),
                         QStringLiteral("台數"), QStringLiteral("計價數量1"), QStringLiteral("計價數量2"),
                         QStringLiteral("單價"), QStringLiteral("印工小計"), QStringLiteral("請款年月"),
                         QStringLiteral("原台數"), QStringLiteral("顯示原台數")});
    BatchInsert billing(QStringLiteral("請款明細表"),
                        {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                         QStringLiteral("序"), QStringLiteral("品名"), QStringLiteral("數量"),
                         QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("正反色"),
                         QStringLiteral("台數"), QStringLiteral("小計")});
    BatchInsert details(QStringLiteral("訂單明細"),
                        {QStringLiteral("訂單單號"), QStringLiteral("序"), QStringLiteral("項目"),
                         QStringLiteral("內容"), QStringLiteral("數量"), QStringLiteral("單位"),
                         QStringLiteral("單價"), QStringLiteral("金額"), QStringLiteral("廠商代號"),
                         QStringLiteral("廠商簡稱"), QStringLiteral("請款年月")});
    BatchInsert contract(QStringLiteral("訂單頭手"),
                         {QStringLiteral("訂單單號"), QStringLiteral("業務員代號"),
                          QStringLiteral("印件名稱"), QStringLiteral("數量"), QStringLiteral("單位"),
                          QStringLiteral("單價"), QStringLiteral("小計"), QStringLiteral("完成尺寸"),
                          QStringLiteral("請款年月")});

    for (int i = 0; i < size.orders; ++i) {
        const QString number = OrderNumber(size, i);
        const QString month = months.at(i / perMonth);
        const int day = 1 + dice.below(28);
        const QString taken = RocDateIn(month, day);
        // The last weeks' orders are half of them still on the presses (about 3,000 of a year
        // of 60,000); the weeks before the last draw no dice, so the rest of the year is as before.
        const bool finished = !(i >= size.orders - size.orders / 50 && dice.chance(0.5)) &&
                              !(i >= size.orders - size.orders / 10 && i < size.orders - size.orders / 50 && i % 2 == 0);
        // Of 60,000 orders, the even ones from 54,000 up to 58,800 are open, and about half of the
        // last 1,200. The cap at 28 keeps the finish in the month the order was taken and valid
        // even in February: day 26 plus 5 becomes 28. An open order has an empty date.
        const QString done = finished ? RocDateIn(month, std::min(28, day + dice.below(6))) : QString();
        const int customer = dice.below(size.customers);
        const QString name = QString::fromUtf8(dice.pick(items)) + QStringLiteral("%1").arg(i % 997);
        // The front has at least one colour, the back may have none, which the billing line shows
        // as "3/0".
        const int front = 1 + dice.below(4), back = dice.below(5);
        const int plates = 1 + dice.below(4);
        const int thousands = 1 + dice.below(20);
        // A multiple of 1,000, so the integer divisions below lose nothing: 3,000 gives 1,500 and
        // 150 for the two paper quantities, and 1,500 is 3 reams with 0 sheets over.
        const int sheets = thousands * 1000;
        const double unitPrice = 300 + 50 * dice.below(25);
        // 3 thousand at 350 on 2 plates is 2,100. The pricing and billing rows carry this same
        // figure; the order itself shows 0 until it is finished.
        const double work = core::RoundHalfAway(thousands * unitPrice * plates, 0);
        const bool hasContract = dice.chance(0.2);
        const double contractAmount = hasContract ? 500.0 * (1 + dice.below(20)) : 0.0;
        const int detailCount = dice.below(5); // 0..4, two on average
        double detailSum = 0;
        // Empty for an open order. Its detail and contract rows are still written, with this empty
        // month, while pricing and billing rows wait for the finish.
        const QString billMonth =
            finished ? core::BillingMonthOf(CustomerClosingDay(customer), done) : QString();
        for (int d = 0; d < detailCount; ++d) {
            const int vendor = dice.below(size.vendors);
            const double qty = 1 + dice.below(10) * 100;
            const double price = 0.5 + dice.below(20) * 0.25;
            const double amount = core::RoundHalfAway(qty * price, 0);
            // Adds the rounded amount, not the raw product, so the order's 明細合計 equals the sum of
            // its stored lines: 101 × 0.75 is 75.75 and counts as 76.
            detailSum += amount;
            details.add({number, d + 1, QString::fromUtf8(dice.pick(finishing)), name, qty,
                         QStringLiteral("張"), price, amount, VendorCode(vendor), VendorName(vendor),
                         billMonth});
        }
        const double tax = core::TaxOf(detailSum, 5);
        // Picked in the order the row lists them, so the dice run as before.
        const QString item = QString::fromUtf8(dice.pick(items));
        const QString weight = QString::fromUtf8(dice.pick(weights));
        const QString paper = QString::fromUtf8(dice.pick(papers));
        const QString paperSize = QString::fromUtf8(dice.pick(sizes));
        QString issue;
        if (i % 3 == 0) {
            // Months come in unbroken blocks as i rises, so restarting the serial at each change
            // of month can't repeat a code. Orders out of month order would bring the same codes
            // up again.
            if (month != issueMonth) issueMonth = month, issueSerial = 0;
            issue = month + QStringLiteral("%1").arg(++issueSerial, 4, 10, QLatin1Char('0'));
            // The sum of the order's two paper quantities, so issue and order match: 3,000 sheets
            // issue 1,650, written as 3 reams and 150 sheets.
            const int issued = sheets / 2 + sheets / 20;
            issues.add({issue, taken, QStringLiteral("公司紙"), paper, paperSize, weight, issued / 500,
                        issued % 500, QString::number(issued), number});
        }
        const QString press = QString::fromUtf8(dice.pick(presses));
        // Values go by position, so a new column needs its value at the same place in this list.
        // The three paper issue fields are null, not empty, on an order without an issue.
        orders.add({number,
                    taken,
                    done,
                    CustomerCode(customer),
                    name,
                    item,
                    double(sheets / 2),
                    double(sheets / 20),
                    sheets / 2 / 500,
                    sheets / 2 % 500,
                    weight,
                    paper,
                    paperSize,
                    QString::number(front),
                    QString::number(back),
                    QString::number(plates),
                    press,
                    QString::number(sheets),
                    QStringLiteral("張"),
                    thousands,
                    finished ? work : 0.0,
                    QStringLiteral("N"), // as a new order is saved
                    contractAmount,
                    detailSum,
                    tax,
                    detailSum + tax,
                    finished && dice.chance(0.7) ? QStringLiteral("V") : QString(),
                    QString(),
                    issue.isEmpty() ? QVariant() : QVariant(issue),
                    issue.isEmpty() ? QVariant() : QVariant(QStringLiteral("公司紙")),
                    issue.isEmpty() ? QVariant() : QVariant(paperSize),
                    // as the order save writes them
                    QString::number(sheets / 2), QString::number(sheets / 20), QStringLiteral("N")});
        if (finished) {
            pricing.add({number, double(front), double(back), double(plates), QString::number(thousands),
                         QStringLiteral("千車"), QString::number(unitPrice), work, billMonth, double(plates),
                         QStringLiteral("0")});
            billing.add({number, QStringLiteral("訂單"), QStringLiteral("1"), 1, name,
                         QString::number(sheets), QStringLiteral("張"), QString::number(unitPrice),
                         QStringLiteral("%1/%2").arg(front).arg(back), QString::number(plates),
                         QString::number(work, 'f', 0)});
        }
        // Both draws sit in a braced list, which C++ evaluates left to right, so their order is
        // fixed.
        if (hasContract)
            contract.add({number, SalespersonCode(dice.below(size.salespeople)), name, double(sheets),
                          QStringLiteral("張"), contractAmount / sheets, contractAmount,
                          QString::fromUtf8(dice.pick(sizes)), billMonth});
    }
    // Older data holds a second printing-work line on some orders.
    for (int k = 0; k < size.extraPricingLines && size.orders > 0; ++k)
        pricing.add({OrderNumber(size, int(qint64(k) * size.orders / size.extraPricingLines)), 1.0, 0.0, 1.0,
                     QStringLiteral("1"), QStringLiteral("千車"), QStringLiteral("350"), 350.0, QString(), 1.0,
                     QStringLiteral("0")});
    orders.finish();
    pricing.finish();
    billing.finish();
    details.finish();
    contract.finish();
    issues.finish();
    tx.commit();
}

// Switches the given orders to 千車計 with 車數 as the quantity and zeroes three subtotals, then makes
// sure customer 0000 has a 千車計 price for each order's 開數1. Both steps share one transaction, and
// an empty list changes nothing.
void ReadyForAutomaticPricing(const QStringList& orders) {
    db::Transaction tx;
    for (const QString& no : orders)
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工數量1" = ?, "完工數量2" = "車數",
                                      "印工小計" = 0, "另收小計1" = 0, "另收小計2" = 0 WHERE "訂單單號" = ?)"),
                 {QStringLiteral("千車計"), no});
    const QString standard = QStringLiteral("0000");
    // Numbering carries on from the highest 序 of the standard customer; without rows COALESCE
    // gives 0 and the first new one is 1.
    int seq = db::scalar(
                  QStringLiteral(R"(SELECT COALESCE(MAX("序"), 0) FROM "客戶單價明細" WHERE "客戶代號" = ?)"),
                  {standard})
                  .toInt();
    // NOT EXISTS also sees the rows this loop has just added, so orders of one size share one
    // price. The serial moves on even when nothing is inserted: after 7, orders of A4, A4 and 8K
    // leave rows 8 and 10.
    for (const QString& no : orders)
        db::exec(
            QStringLiteral(
                R"(INSERT INTO "客戶單價明細" ("客戶代號", "印刷尺寸", "種類", "數量1", "數量2", "單價", "序")
                                      SELECT ?, o."開數1", ?, '0', '999999', '350', ? FROM "訂單作業" o
                                      WHERE o."訂單單號" = ? AND NOT EXISTS (SELECT 1 FROM "客戶單價明細" b
                                          WHERE b."客戶代號" = ? AND b."印刷尺寸" = o."開數1" AND b."種類" = ?))"),
            {standard, QStringLiteral("千車計"), ++seq, no, standard, QStringLiteral("千車計")});
    tx.commit();
}

} // namespace bench
