#include "billing/receivable_ledger.h"

#include "db/db.h"

namespace billing {

namespace {

QString oneCustomerCondition() {
    return QStringLiteral(R"("客戶代號" = ?)");
}

// A kind's totals per billing month and customer, before tax. `condition` is on the
// order's 客戶代號 (written bare, qualified here), empty for every customer.
QString billedTotalsSql(BilledWork kind, const QString& condition) {
    const QString customer = condition.isEmpty() ? QString() : QStringLiteral(" AND o.") + condition;
    switch (kind) {
    case BilledWork::Printing:
        // Every billing line of an order, in the billing month of its printing-work
        // pricing; batch-priced orders (印工批價 "Y") are billed elsewhere.
        return QStringLiteral(R"sql(
            SELECT p."請款年月", o."客戶代號", SUM(val(b."小計")) AS "合計"
            FROM "訂單作業" o
            JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
            JOIN "請款明細表" b ON b."訂單單號" = o."訂單單號"
            WHERE COALESCE(o."印工批價", '') <> 'Y' AND COALESCE(TRIM(p."請款年月"), '') <> ''%1
            GROUP BY p."請款年月", o."客戶代號")sql")
            .arg(customer);
    case BilledWork::Contract:
        // Finishing work: the job header of an order carries its own billing month.
        return QStringLiteral(R"sql(
            SELECT h."請款年月", o."客戶代號", SUM(COALESCE(h."小計", 0)) AS "合計"
            FROM "訂單頭手" h
            JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號"
            WHERE COALESCE(TRIM(h."請款年月"), '') <> ''%1
            GROUP BY h."請款年月", o."客戶代號")sql")
            .arg(customer);
    case BilledWork::TotalPriceBatch:
    case BilledWork::LineBatch:
        // Batch pricing keeps no tables of its own yet: nothing is billed by it.
        return QStringLiteral(R"sql(
            SELECT CAST(NULL AS TEXT) AS "請款年月", CAST(NULL AS TEXT) AS "客戶代號",
                   CAST(0 AS DOUBLE PRECISION) AS "合計"
            WHERE 1 = 0)sql");
    }
    return {};
}

QString monthlyBillingSql(BilledWork kind, const QString& condition, const QString& rate = {}) {
    // Tax is taken once on the month's total at the customer's rate, as the
    // statement prints it, so a statement's 總計 and the month's receivable agree.
    if (!rate.isEmpty()) // the rate given: no names, no join to the customer's row
        return QStringLiteral(R"sql(
        SELECT s."請款年月", s."客戶代號", s."合計",
               s."合計" + tax(s."合計", COALESCE(%2, 0)) AS "總計"
        FROM (%1) s)sql")
            .arg(billedTotalsSql(kind, condition), rate);
    return QStringLiteral(R"sql(
        SELECT s."請款年月", s."客戶代號", c."客戶簡稱", c."客戶全銜", c."電話1", c."聯絡人", c."統一編號",
               s."合計",
               tax(s."合計", COALESCE(c."發票稅率", 0)) AS "稅額",
               s."合計" + tax(s."合計", COALESCE(c."發票稅率", 0)) AS "總計"
        FROM (%1) s
        LEFT JOIN "客戶資料" c ON c."客戶代號" = s."客戶代號")sql")
        .arg(billedTotalsSql(kind, condition));
}

} // namespace

QString ReceivableEntriesSql(const QString& condition) {
    QString arms;
    for (BilledWork kind :
         {BilledWork::Printing, BilledWork::Contract, BilledWork::TotalPriceBatch, BilledWork::LineBatch})
        arms += QStringLiteral(R"sql(
            SELECT "客戶代號", "請款年月", "總計" AS "未收金額" FROM (%1) m
            UNION ALL)sql")
                    .arg(monthlyBillingSql(kind, condition));
    return arms + QStringLiteral(R"sql(
            SELECT "客戶代號", "請款年月", -COALESCE("已收金額", 0) FROM "請款銷帳單"%1)sql")
                      .arg(condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
}

QString ReceivableMonthsWhereSql(const QString& condition, const QString& rate) {
    QString arms;
    for (BilledWork kind :
         {BilledWork::Printing, BilledWork::Contract, BilledWork::TotalPriceBatch, BilledWork::LineBatch})
        arms += QStringLiteral(R"sql(
            SELECT "客戶代號", "請款年月", "合計", "總計" AS "應收", CAST(0 AS DOUBLE PRECISION) AS "已收"
            FROM (%1) m
            UNION ALL)sql")
                    .arg(monthlyBillingSql(kind, condition, rate));
    const QString ledger = QStringLiteral(R"sql(
              SELECT "客戶代號", "請款年月", 0, 0, COALESCE("已收金額", 0) FROM "請款銷帳單"%1)sql")
                               .arg(condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
    if (!rate.isEmpty())
        return QStringLiteral(R"sql(
        SELECT k."客戶代號", CAST(NULL AS TEXT) AS "客戶簡稱", k."請款年月",
               SUM(k."合計") AS "合計", SUM(k."應收") AS "應收金額", SUM(k."已收") AS "已收金額",
               SUM(k."應收") - SUM(k."已收") AS "未收金額"
        FROM (%1%2) k
        GROUP BY k."客戶代號", k."請款年月")sql")
            .arg(arms, ledger);
    return QStringLiteral(R"sql(
        SELECT k."客戶代號", c."客戶簡稱", k."請款年月",
               SUM(k."合計") AS "合計", SUM(k."應收") AS "應收金額", SUM(k."已收") AS "已收金額",
               SUM(k."應收") - SUM(k."已收") AS "未收金額"
        FROM (%1%2) k
        LEFT JOIN "客戶資料" c ON c."客戶代號" = k."客戶代號"
        GROUP BY k."客戶代號", c."客戶簡稱", k."請款年月")sql")
        .arg(arms, ledger);
}

QString MonthlyBillingSql(BilledWork kind, bool oneCustomer) {
    return monthlyBillingSql(kind, oneCustomer ? oneCustomerCondition() : QString());
}

QString ReceivableMonthsSql(bool oneCustomer) {
    return ReceivableMonthsWhereSql(oneCustomer ? oneCustomerCondition() : QString());
}

double ReceivableBilled(const QString& customer, const QString& month) {
    const QString sql = ReceivableMonthsWhereSql(oneCustomerCondition());
    QVariantList args(sql.count(u'?'), customer.trimmed());
    args << month.trimmed();
    return db::val(
        db::scalar(QStringLiteral(R"(SELECT "應收金額" FROM (%1) r WHERE "請款年月" = ?)").arg(sql), args));
}

ReceivableMonth ReadReceivableMonth(const QString& customer, const QString& month, bool lockLedger) {
    const QString c = customer.trimmed(), m = month.trimmed();
    ReceivableMonth r;
    r.received = db::val(db::scalar(
        QStringLiteral(R"(SELECT "已收金額" FROM "請款銷帳單" WHERE "客戶代號" = ? AND "請款年月" = ?)") +
            (lockLedger ? db::forUpdate() : QString()),
        {c, m}));
    r.billed = ReceivableBilled(c, m);
    return r;
}

QString NewestReceiptOn(const QString& customer, const QStringList& months) {
    if (months.isEmpty()) return {};
    QVariantList args{customer.trimmed()};
    QStringList marks;
    for (const QString& m : months) {
        marks << QStringLiteral("?");
        args << m.trimmed();
    }
    return db::scalar(QStringLiteral(R"(SELECT h."銷帳單號" FROM "收款銷帳資料" h
                JOIN "收款銷帳明細" d ON d."銷帳單號" = h."銷帳單號"
                WHERE h."客戶代號" = ? AND (COALESCE(d."本次沖帳", 0) <> 0 OR COALESCE(d."折讓金額", 0) <> 0)
                  AND d."請款年月" IN (%1)
                ORDER BY h."日期" DESC, h."銷帳單號" DESC LIMIT 1)")
                          .arg(marks.join(QStringLiteral(", "))),
                      args)
        .toString()
        .trimmed();
}

void EnsureReceivableRow(const QString& customer, const QString& month) {
    const QString c = customer.trimmed(), m = month.trimmed();
    if (c.isEmpty() || m.isEmpty()) return;
    db::exec(QStringLiteral(R"(INSERT INTO "請款銷帳單" ("客戶代號", "請款年月", "已收金額")
        SELECT ?, ?, 0 WHERE NOT EXISTS (SELECT 1 FROM "請款銷帳單" WHERE "客戶代號" = ? AND "請款年月" = ?))"),
             {c, m, c, m});
}

} // namespace billing
