#include "payables/payables_store.h"

#include "db/db.h"
#include "db/schema.h"
#include "lookups/lookup_store.h"

namespace payables {

namespace {

void refill(const QString& where, const QVariantList& args, bool preTax = false) {
    const QString work = db::workTable(QStringLiteral("付款銷帳資料_暫存"));
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    for (const char* source : {"每月付款_採購", "每月付款_頭手"})
        db::exec(QStringLiteral(R"(INSERT INTO %1 ("請款年月", "廠商代號", "總計")
                                   SELECT "請款年月", "廠商代號", %2 FROM %3%4)")
                     .arg(work, preTax ? QStringLiteral("\"合計\"") : QStringLiteral("\"總計\""),
                          db::ident(QString::fromUtf8(source)), where),
                 args);
    tx.commit();
}

QString bound(const QString& text, const char* openEnd = "") {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString::fromUtf8(openEnd) : t;
}

} // namespace

void refillMonthlyPayables(const QString& vendor, const QString& month, bool preTax) {
    QString where;
    QVariantList args;
    if (!vendor.trimmed().isEmpty()) {
        where = QStringLiteral(R"( WHERE "廠商代號" = ?)");
        args << vendor.trimmed();
        if (!month.trimmed().isEmpty()) {
            where += QStringLiteral(R"( AND "請款年月" = ?)");
            args << month.trimmed();
        }
    }
    refill(where, args, preTax);
}

QVariantList PayablesBounds::args() const {
    return {bound(monthFrom), bound(monthTo, "99999"), bound(vendorFrom), bound(vendorTo, "zzzzzzzzzz")};
}

void refillMonthlyPayables(const PayablesBounds& bounds) {
    refill(QStringLiteral(R"( WHERE "請款年月" BETWEEN ? AND ? AND "廠商代號" BETWEEN ? AND ?)"),
           bounds.args());
}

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

void EnsurePayableRow(const QString& vendor, const QString& month) {
    const QString v = vendor.trimmed(), m = month.trimmed();
    if (v.isEmpty() || m.isEmpty()) return;
    db::exec(QStringLiteral(R"(INSERT INTO "付款銷帳單" ("廠商代號", "請款年月", "已付金額")
        SELECT ?, ?, 0 WHERE NOT EXISTS (SELECT 1 FROM "付款銷帳單" WHERE "廠商代號" = ? AND "請款年月" = ?))"),
             {v, m, v, m});
}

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
