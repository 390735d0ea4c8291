// The generator's statements section: a month whose orders carry several
// billing lines (extra charges under 類別 "收項"), notes on a third of that
// month's statements, and the statement settings and remark.

#include "shop_year.h"

#include "db/db.h"

#include <QSqlQuery>
#include <QVector>

namespace bench {

void GenerateStatements(const ShopYearSize& size, const QString& month, int extraLinesPerOrder) {
    Dice dice(2323);
    static const char* const extras[] = {"加印", "打孔", "上光", "裁切", "運費", "急件"};
    db::Transaction tx;
    BatchInsert lines(QStringLiteral("請款明細表"),
                      {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                       QStringLiteral("序"), QStringLiteral("品名"), QStringLiteral("數量"),
                       QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("正反色"),
                       QStringLiteral("台數"), QStringLiteral("小計")});
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."訂單單號", o."客戶代號" FROM "訂單作業" o
        JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號" WHERE p."請款年月" = ? ORDER BY o."訂單單號")"),
                           {month});
    // Read whole first: PostgreSQL drops a pending result when the inserts run on the connection.
    QVector<std::pair<QString, QString>> orders;
    while (q.next())
        orders.append({db::text(q, 0), db::text(q, 1)});
    QStringList customers;
    for (const auto& [order, customer] : orders) {
        customers << customer;
        for (int k = 1; k <= extraLinesPerOrder; ++k) {
            const int qty = 1 + dice.below(50);
            const int price = 5 + dice.below(40);
            lines.add({order, QStringLiteral("收項"), QString::number(k + 1), k,
                       QString::fromUtf8(dice.pick(extras)), QString::number(qty), QStringLiteral("式"),
                       QString::number(price), QString(), QString(), QString::number(qty * price)});
        }
    }
    lines.finish();
    customers.removeDuplicates();
    BatchInsert notes(QStringLiteral("客戶請款說明"),
                      {QStringLiteral("請款年月"), QStringLiteral("說明"), QStringLiteral("客戶代號")});
    for (int i = 0; i < customers.size(); i += 3)
        notes.add({month, QStringLiteral("本月另計運費，請一併匯款"), customers[i]});
    notes.finish();
    db::exec(QStringLiteral(
        R"(INSERT INTO "請款單設定" ("設定", "設定1", "上邊界", "下邊界") VALUES ('1', '0', '400', '1000'))"));
    db::exec(QStringLiteral(R"(INSERT INTO "請款備註預設" ("備註") VALUES ('請於次月十日前付款，謝謝'))"));
    (void)size;
    tx.commit();
}

} // namespace bench
