/*
 * Cleans the order tables first, then fills missing paper figures, and rebuilds the ledger's
 * billed columns last. The order matters: ledger rows must exist before the view totals can be
 * written to them, and balances are carried once those totals stand. Every step takes effect
 * directly in the database, and no transaction is opened here.
 */
#pragma once
// The order tables' check as first written, for the maintenance benchmark to stand
// its figure beside: the paper totals, the ream figures and the empty 請款 each a pass
// of their own over the orders, and the ledger's billed figures set to nothing on every
// row, then written kind by kind from the monthly billing views, with each customer's
// balance carried by its own call. The same rows come out as the check's.

#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "db/bulk_update.h"
#include "db/db.h"
#include "stock/paper_issue.h"

#include <QSqlQuery>
#include <vector>

namespace bench {

namespace naive_detail {

// Accepts numeric and text values alike. Text goes through LeadingNumber because QVariant's own
// conversion gives 0 when anything follows the digits.
inline double quantityOf(const QVariant& v) {
    if (v.isNull()) return 0;
    const int type = v.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
        return v.toDouble();
    return core::LeadingNumber(v.toString());
}

// Rounds before and after the division, and the first rounding can show in the result: 1248 / 500
// = 2.496 becomes 2.50, and over 4 forms 0.625 becomes 0.63, where a single rounding would give
// 0.62. Below one form the division is skipped, which also covers zero.
inline double reamsPerForm(const QVariant& quantity, double forms) {
    double a = core::RoundHalfAway(quantityOf(quantity) / 500.0, 2);
    if (forms >= 1) a = core::RoundHalfAway(a / forms, 2);
    return a;
}

} // namespace naive_detail

inline void NaiveCheckOrderTables() {
    using namespace naive_detail;
    // Removes every order whose number contains '#', from the order table and its dependent tables
    // alike.
    for (const char* t : {"訂單作業", "訂單另收", "訂單印工", "訂單收項", "訂單來紙", "訂單明細", "訂單耗時",
                          "訂單頭手", "請款明細表"})
        db::exec(
            QStringLiteral(R"(DELETE FROM %1 WHERE "訂單單號" LIKE ?)").arg(db::ident(QString::fromUtf8(t))),
            {QStringLiteral("%#%")});
    // The order table itself is absent from this list because it is what the others are checked
    // against. Running after the deletion above, this also catches rows whose order has just gone.
    for (const char* t :
         {"訂單印工", "訂單另收", "訂單收項", "訂單來紙", "訂單明細", "訂單耗時", "訂單頭手", "請款明細表"}) {
        const QString table = db::ident(QString::fromUtf8(t));
        db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE NOT EXISTS
            (SELECT 1 FROM "訂單作業" o WHERE o."訂單單號" = %1."訂單單號"))")
                     .arg(table));
    }
    db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業" WHERE NOT EXISTS
        (SELECT 1 FROM "轉帳傳票作業明細" d WHERE d."ID" = "轉帳傳票作業"."ID"))"));
    db::exec(QStringLiteral(R"(DELETE FROM "客戶銀行資料" WHERE "銀行名稱" = '')"));
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "請款" = '' WHERE "請款" IS NULL)"));
    db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "公司" = '1' WHERE "公司" IS NULL OR "公司" = '')"));

    std::vector<QVariantList> totals;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "訂單單號", "用紙數量1", "用紙數量2" FROM "訂單作業"
        WHERE "用紙令數" = 0 AND "用紙張數" = 0 ORDER BY "訂單單號")"));
    while (q.next()) {
        const double sum = quantityOf(q.value(1)) + quantityOf(q.value(2));
        const stock::Reams r = stock::ReamsOf(sum);
        // Orders with no paper quantity, or whose split comes out as zero, keep their zeros and
        // are not written.
        if (sum != 0 && (r.reams != 0 || r.sheets != 0))
            totals.push_back({q.value(0), QString::number(r.reams), QString::number(r.sheets)});
    }
    // The read is ended before the same table is updated and before `q` is used again.
    q.finish();
    db::updateRows(QStringLiteral("訂單作業"), QStringLiteral("訂單單號"),
                   {QStringLiteral("用紙令數"), QStringLiteral("用紙張數")}, totals,
                   {QStringLiteral("INTEGER"), QStringLiteral("INTEGER")});
    std::vector<QVariantList> reams;
    q = db::exec(QStringLiteral(R"(SELECT "訂單單號", "用紙數量1", "用紙數量2", "台數" FROM "訂單作業"
        WHERE "實數" IS NULL OR "實數" = '' OR "放數" IS NULL OR "放數" = '' ORDER BY "訂單單號")"));
    // An order missing either figure gets both computed again, each from its own quantity.
    while (q.next()) {
        const double forms = core::LeadingNumber(q.value(3).toString());
        reams.push_back({q.value(0), core::AmountText(reamsPerForm(q.value(1), forms)),
                         core::AmountText(reamsPerForm(q.value(2), forms))});
    }
    q.finish();
    db::updateRows(QStringLiteral("訂單作業"), QStringLiteral("訂單單號"),
                   {QStringLiteral("實數"), QStringLiteral("放數")}, reams);

    // Zeroed first because the updates below reach only customer months found in the views; the
    // others would keep their old amounts.
    db::exec(QStringLiteral(R"(UPDATE "請款銷帳單" SET "印工合計" = 0, "頭手合計" = 0)"));
    // Adds a ledger row for each billed customer month that has none, with nothing received.
    // Existing rows keep their received amount, and billing without a customer code is left out.
    db::exec(QStringLiteral(R"(INSERT INTO "請款銷帳單" ("客戶代號", "請款年月", "已收金額")
        SELECT DISTINCT m."客戶代號", m."請款年月", 0 FROM "每月請款" m
        WHERE COALESCE(m."客戶代號", '') <> '' AND NOT EXISTS (SELECT 1 FROM "請款銷帳單" l
            WHERE l."客戶代號" = m."客戶代號" AND l."請款年月" = m."請款年月"))"));
    for (const auto& [view, column] :
         {std::pair{"每月請款_印工", "印工合計"}, std::pair{"每月請款_頭手", "頭手合計"}})
        db::exec(QStringLiteral(R"(UPDATE "請款銷帳單" SET %2 = v."合計" FROM %1 v
            WHERE v."客戶代號" = "請款銷帳單"."客戶代號" AND v."請款年月" = "請款銷帳單"."請款年月")")
                     .arg(db::ident(QString::fromUtf8(view)), db::ident(QString::fromUtf8(column))));
    // The customer list is collected and the query finished before the balances are written, so no
    // read of the ledger is open while it changes.
    QStringList customers;
    q = db::exec(QStringLiteral(R"(SELECT DISTINCT "客戶代號" FROM "請款銷帳單" ORDER BY "客戶代號")"));
    while (q.next())
        customers << q.value(0).toString();
    q.finish();
    for (const QString& c : customers)
        billing::StoreCarriedBalance(c);
}

} // namespace bench
