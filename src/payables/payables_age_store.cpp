/*
 * Builds the payables list by vendor and billing month. PayablesAgeRows refills the work table,
 * then queries unpaidDetailSql() with the filter's state and bounds, both in one transaction so
 * that the rows read belong to that refill.
 */
#include "payables/payables_age_store.h"

#include "db/db.h"

namespace payables {

// The ledger's paid amount includes allowances, so they are taken out again. With 1000 payable,
// 600 in the ledger and 50 of it allowed, the row shows 550 paid, 50 allowed and 400 open. The
// allowances are summed per vendor and month before the join; joined line by line they would
// repeat the row.
QString unpaidDetailSql() {
    return QStringLiteral(R"((SELECT o."請款年月", o."廠商代號", v."廠商簡稱", v."電話1", o."應付金額",
               o."已付金額" - COALESCE(a."折讓", 0) AS "已付金額",
               COALESCE(a."折讓", 0) AS "折讓", o."未付金額"
        FROM %1 o
        LEFT JOIN "廠商資料" v ON v."廠商代號" = o."廠商代號"
        LEFT JOIN (SELECT h."廠商代號", d."請款年月", SUM(COALESCE(d."折讓金額", 0)) AS "折讓"
                   FROM "付款銷帳明細" d JOIN "付款銷帳資料" h ON h."付款單號" = d."付款單號"
                   GROUP BY h."廠商代號", d."請款年月") a
               ON a."廠商代號" = o."廠商代號" AND a."請款年月" = o."請款年月"))")
        .arg(openPayablesSql());
}

db::ListRows PayablesAgeRows(const PayablesAgeFilter& f) {
    // Amounts are sums of doubles: settled means less than half a cent either way.
    QString state;
    if (f.state == QStringLiteral("已付款"))
        state = QStringLiteral(R"( AND ABS(u."未付金額") < 0.005)");
    else if (f.state == QStringLiteral("未付款"))
        state = QStringLiteral(R"( AND u."未付金額" >= 0.005)");
    else if (f.state == QStringLiteral("折讓"))
        state = QStringLiteral(R"( AND u."折讓" >= 0.005)");
    // The last payment (highest number) of the vendor that wrote something off on the
    // month, for all rows at once; a payment has one line per month.
    const bool cheque = f.layout == 2;
    const QString chequeColumns = cheque ? QStringLiteral(R"(, kh."支票號碼", kh."到期日")") : QString();
    const QString chequeJoin = cheque ? QStringLiteral(R"sql(
        LEFT JOIN (SELECT h."廠商代號", d."請款年月", MAX(h."付款單號") AS "付款單號"
                   FROM "付款銷帳明細" d JOIN "付款銷帳資料" h ON h."付款單號" = d."付款單號"
                   WHERE COALESCE(d."本次沖帳", 0) <> 0 AND d."請款年月" BETWEEN ? AND ?
                   GROUP BY h."廠商代號", d."請款年月") k
               ON k."廠商代號" = u."廠商代號" AND k."請款年月" = u."請款年月"
        LEFT JOIN "付款銷帳資料" kh ON kh."付款單號" = k."付款單號")sql")
                                      : QString();
    const QVariantList bounds = f.bounds.args();
    QVariantList args;
    // Values are bound in the order of the question marks. The cheque join stands before the WHERE
    // and has its own month range, so layout 2 binds six values, the two months twice, and other
    // layouts four.
    if (cheque) args << bounds[0] << bounds[1];
    args << bounds;
    db::Transaction tx;
    try {
        // Rethrown as its own type, so that a caller can tell a failed refill from a failed read.
        refillMonthlyPayables(f.bounds);
    } catch (const db::Error& e) {
        throw PayablesRefillFailed(e.message(), e.driverText(), e.nativeCode(), e.statement());
    }
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT u.*%1 FROM %2 u%3
            WHERE u."請款年月" BETWEEN ? AND ? AND u."廠商代號" BETWEEN ? AND ?%4
            ORDER BY u."廠商代號", u."請款年月")")
                               .arg(chequeColumns, unpaidDetailSql(), chequeJoin, state),
                           args);
    db::ListRows rows = db::ListRows::fromQuery(q);
    tx.commit();
    return rows;
}

} // namespace payables
