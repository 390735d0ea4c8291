/*
 * Works out what is owed to each vendor per billing month, from material receipts and outsourced
 * order lines, and copies it into this station's work table. The SQL fragments then set that table
 * against the ledger of payments. They see only what the latest refill left there, so a refill has
 * to come before any query built on them. Totals are added as exact numbers and become doubles
 * only when written to the work table.
 */
#include "payables/payables_store.h"

#include "core/money.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/schema.h"
#include "lookups/lookup_store.h"

#include <QMap>
#include <QSqlQuery>

namespace payables {

namespace {

// The DELETE has no condition, so a refill for one vendor also removes the rows of the others.
// Clearing, reading and inserting share a transaction: readers on other connections do not see the
// emptied table in between.
QVector<MonthlyPayable> refill(const QString& condition, const QVariantList& args, bool preTax = false) {
    const QString work = db::workTable(QStringLiteral("付款銷帳資料_暫存"));
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    const QVector<MonthlyPayable> rows = MonthlyPayables(condition, args);
    db::RowInserter into(
        QStringLiteral("付款銷帳資料_暫存"),
        {QStringLiteral("請款年月"), QStringLiteral("廠商代號"), QStringLiteral("總計")},
        {QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("DOUBLE PRECISION")});
    // A vendor with both receipts and outsourced work in a month gets two rows here;
    // openPayablesSql() adds them up.
    for (const MonthlyPayable& r : rows)
        into.add({r.month, r.vendor, (preTax ? r.preTax : r.total).toDouble()});
    // Has to precede the commit, so that the inserter's work is complete inside the transaction.
    into.finish();
    tx.commit();
    return rows;
}

// Text of blanks counts as empty: bound("  ", "99999") gives "99999", bound(" 11305 ") gives
// "11305".
QString bound(const QString& text, const char* openEnd = "") {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString::fromUtf8(openEnd) : t;
}

using MonthKey = std::pair<QString, QString>; // month, vendor

} // namespace

// The condition goes into a sub-select on each source table alone. That lets it use bare column
// names, which the join with 廠商資料 would otherwise make ambiguous. The same `args` serve both
// queries. Rows without a vendor code are dropped.
QVector<MonthlyPayable> MonthlyPayables(const QString& condition, const QVariantList& args) {
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    QVector<MonthlyPayable> out;
    // Material receipts: their stored totals per billing month and vendor.
    struct Sums {
        QString month, vendor;
        core::ExactSum preTax, total;
        double rate = 0;
    };
    // The map's order makes the rows of each kind come out by month, then vendor; receipts come
    // before outsourced work.
    QMap<MonthKey, Sums> purchases;
    QSqlQuery m = db::exec(QStringLiteral(R"(SELECT "請款年月", "廠商代號", "合計", "總計"
        FROM (SELECT * FROM "材料入庫資料"%1) m WHERE COALESCE(TRIM("廠商代號"), '') <> '')")
                               .arg(where),
                           args);
    while (m.next()) {
        Sums& p = purchases[{m.value(0).toString(), m.value(1).toString()}];
        p.month = m.value(0).toString();
        p.vendor = m.value(1).toString();
        p.preTax.addStored(m.value(2));
        p.total.addStored(m.value(3));
    }
    m.finish();
    for (const Sums& p : purchases)
        out << MonthlyPayable{p.month, p.vendor, p.preTax.value(), p.total.value()};
    // Outsourced work: the vendor lines of orders, the tax taken once on the month's total
    // at the vendor's rate.
    QMap<MonthKey, Sums> outsourced;
    // The LEFT JOIN keeps lines whose vendor is not in 廠商資料, with a rate of 0.
    QSqlQuery d =
        db::exec(QStringLiteral(R"(SELECT d."請款年月", d."廠商代號", d."金額", COALESCE(v."發票稅率", 0)
        FROM (SELECT * FROM "訂單明細"%1) d LEFT JOIN "廠商資料" v ON v."廠商代號" = d."廠商代號"
        WHERE COALESCE(TRIM(d."廠商代號"), '') <> '')")
                     .arg(where),
                 args);
    while (d.next()) {
        Sums& p = outsourced[{d.value(0).toString(), d.value(1).toString()}];
        p.month = d.value(0).toString();
        p.vendor = d.value(1).toString();
        p.preTax.addStored(d.value(2));
        p.rate = db::val(d.value(3));
    }
    d.finish();
    for (const Sums& p : outsourced) {
        // Lines of 300 and 700 give a pre-tax total of 1000, and TaxOf() is called once, on the
        // 1000.
        const core::Exact preTax = p.preTax.value();
        out << MonthlyPayable{p.month, p.vendor, preTax, preTax + core::TaxOf(preTax, p.rate)};
    }
    return out;
}

// The month counts only together with a vendor; without one, all vendors and months are refilled.
QVector<MonthlyPayable> refillMonthlyPayables(const QString& vendor, const QString& month, bool preTax) {
    QString where;
    QVariantList args;
    if (!vendor.trimmed().isEmpty()) {
        where = QStringLiteral(R"("廠商代號" = ?)");
        args << vendor.trimmed();
        if (!month.trimmed().isEmpty()) {
            where += QStringLiteral(R"( AND "請款年月" = ?)");
            args << month.trimmed();
        }
    }
    return refill(where, args, preTax);
}

// The order matches the four placeholders in the refill's condition. With all fields empty the
// upper ends become "99999" and "zzzzzzzzzz".
QVariantList PayablesBounds::args() const {
    return {bound(monthFrom), bound(monthTo, "99999"), bound(vendorFrom), bound(vendorTo, "zzzzzzzzzz")};
}

void refillMonthlyPayables(const PayablesBounds& bounds) {
    refill(QStringLiteral(R"("請款年月" BETWEEN ? AND ? AND "廠商代號" BETWEEN ? AND ?)"), bounds.args());
}

// With 1000 due and 400 in the ledger, 未付金額 is 600; without a ledger row, paid is 0 and the full
// 1000 is open.
QString openPayablesSql() {
    // One row per vendor and month of the work table; what payments settled comes from the ledger.
    return QStringLiteral(
               R"((SELECT t."請款年月", t."廠商代號", t."應付金額",
                          COALESCE(p."已付金額", 0) AS "已付金額",
                          t."應付金額" - COALESCE(p."已付金額", 0) AS "未付金額"
                   FROM (SELECT "請款年月", "廠商代號", SUM(COALESCE("總計", 0)) AS "應付金額"
                         FROM %1 GROUP BY "請款年月", "廠商代號") t
                   LEFT JOIN "付款銷帳單" p ON p."廠商代號" = t."廠商代號" AND p."請款年月" = t."請款年月"))")
        .arg(db::workTable(QStringLiteral("付款銷帳資料_暫存")));
}

QString unpaidMonthsSql() {
    return QStringLiteral(R"((SELECT DISTINCT "廠商代號", "請款年月" FROM %1))")
        .arg(db::workTable(QStringLiteral("付款銷帳資料_暫存")));
}

// The values are bound twice, first for the new row and then for the check that none exists.
void EnsurePayableRow(const QString& vendor, const QString& month) {
    const QString v = vendor.trimmed(), m = month.trimmed();
    if (v.isEmpty() || m.isEmpty()) return;
    db::exec(QStringLiteral(R"(INSERT INTO "付款銷帳單" ("廠商代號", "請款年月", "已付金額")
        SELECT ?, ?, 0 WHERE NOT EXISTS (SELECT 1 FROM "付款銷帳單" WHERE "廠商代號" = ? AND "請款年月" = ?))"),
             {v, m, v, m});
}

// The first arg() fills %1 with the sub-select and leaves %2 for the filter, which differs between
// the two attempts below. The search text itself is bound, not inserted into the SQL.
db::ListRows findVendorsWithBalance(const QString& text) {
    refillMonthlyPayables();
    const QString base = QStringLiteral(
                             R"(SELECT v."廠商代號", v."廠商簡稱", v."電話1" AS "聯絡電話", v."發票稅率"
           FROM "廠商資料" v
           WHERE EXISTS (SELECT 1 FROM %1 u WHERE u."廠商代號" = v."廠商代號" AND u."未付金額" <> 0) %2
           ORDER BY v."廠商代號")")
                             .arg(openPayablesSql());
    const QString p = db::likeContains(text);
    return lookups::firstWithRows({
        {base.arg(QStringLiteral("AND ") +
                  lookups::eitherLike(QStringLiteral(R"(v."廠商代號")"), QStringLiteral(R"(v."廠商簡稱")"))),
         {p, p}},
        {base.arg(QString()), {}},
    });
}

} // namespace payables
