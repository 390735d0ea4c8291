// What the order data check and the data fixes find in an older database.

#include "db/db.h"
#include "shop_year.h"

namespace bench {

// Adds orders, details, pricing rows, vouchers and bank rows with blank fields or missing
// partners, `litter` rounds of them, then rewrites every tenth order and every seventh customer in
// place. A `litter` of zero or less skips all of it, the rewrites included. The rewrites are plain
// updates by order number and customer code, so the orders and customers must be stored first.
void GenerateMaintenanceLitter(const ShopYearSize& size) {
    if (size.litter <= 0) return;
    db::Transaction tx;
    BatchInsert orders(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號"), QStringLiteral("接單日期")}, 100);
    BatchInsert details(QStringLiteral("訂單明細"),
                        {QStringLiteral("訂單單號"), QStringLiteral("廠商代號"), QStringLiteral("請款年月")}, 100);
    BatchInsert pricing(QStringLiteral("訂單印工"), {QStringLiteral("訂單單號")}, 100);
    BatchInsert vouchers(QStringLiteral("轉帳傳票作業"), {QStringLiteral("ID")}, 100);
    BatchInsert banks(QStringLiteral("客戶銀行資料"), {QStringLiteral("客戶代號"), QStringLiteral("銀行名稱")}, 100);
    for (int i = 0; i < size.litter; ++i) {
        const QString marked = QStringLiteral("X#%1").arg(i, 6, 10, QLatin1Char('0'));
        orders.add({marked, QStringLiteral("1150101")});
        details.add({marked, QString(), QString()});
        pricing.add({marked});
        // No row for this number is added to 訂單作業 here, and the next detail has a null number.
        details.add({QStringLiteral("GONE%1").arg(i), QString(), QString()});
        details.add({QVariant(), QString(), QString()});
        vouchers.add({QStringLiteral("LONE%1").arg(i, 6, 10, QLatin1Char('0'))});
        // qMax avoids a modulo by zero when there are no customers.
        banks.add({CustomerCode(i % qMax(1, size.customers)), QString()});
    }
    orders.finish();
    details.finish();
    pricing.finish();
    vouchers.finish();
    banks.finish();
    // Every tenth order as an older version kept it.
    QVariantList tenth;
    for (int i = 0; i < size.orders; i += 10)
        tenth << OrderNumber(size, i);
    // Blocks of 500 bound the placeholders in a statement: 1,200 numbers go as 500, 500 and 200.
    for (qsizetype from = 0; from < tenth.size(); from += 500) {
        const QVariantList part = tenth.mid(from, 500);
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "紙到" = 'Y', "版到" = 'N', "看印" = 'Y', "項目" = '頭手',
            "印工批價" = NULL, "實數" = NULL, "放數" = '', "用紙令數" = 0, "用紙張數" = 0, "請款" = NULL
            WHERE "訂單單號" IN (%1))")
                     .arg(QStringList(part.size(), QStringLiteral("?")).join(u',')),
                 part);
    }
    for (int i = 0; i < size.customers; i += 7)
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "通訊地址" = ?, "公司" = NULL WHERE "客戶代號" = ?)"),
                 {QStringLiteral("台北縣板橋市文化路%1號").arg(i), CustomerCode(i)});
    tx.commit();
}

} // namespace bench
