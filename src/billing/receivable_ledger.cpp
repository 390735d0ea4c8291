#include "billing/receivable_ledger.h"

#include "core/money.h"
#include "db/db.h"
#include "db/schema.h"
#include "masters/customer_lock.h"

#include <QSqlQuery>

namespace billing {

namespace {

QString oneCustomerCondition() {
    return QStringLiteral(R"("客戶代號" = ?)");
}

// Where a kind of billed work is read: its tables, the rows it bills, the column of
// their billing month and the sum of their amount before tax. Batch pricing keeps no
// tables of its own yet: nothing is billed by it (an empty `from`).
struct BilledSource {
    QString from, where, month, amount;
};

BilledSource billedSource(BilledWork kind) {
    switch (kind) {
    case BilledWork::Printing:
        // Every billing line of an order, in the billing month of its printing-work
        // pricing; batch-priced orders (印工批價 "Y") are billed elsewhere.
        return {QStringLiteral(R"("訂單作業" o
            JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
            JOIN "請款明細表" b ON b."訂單單號" = o."訂單單號")"),
                QStringLiteral(R"(COALESCE(o."印工批價", '') <> 'Y')"), QStringLiteral(R"(p."請款年月")"),
                QStringLiteral(R"(SUM(val(b."小計")))")};
    case BilledWork::Contract:
        // Finishing work: the job header of an order carries its own billing month.
        return {QStringLiteral(R"("訂單頭手" h
            JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號")"),
                QStringLiteral("1 = 1"), QStringLiteral(R"(h."請款年月")"),
                QStringLiteral(R"(SUM(COALESCE(h."小計", 0)))")};
    case BilledWork::TotalPriceBatch:
    case BilledWork::LineBatch:
        break;
    }
    return {};
}

// The kinds whose billing the ledger rows keep, and their columns there.
struct StoredKind {
    BilledWork kind;
    const char* column;
};
constexpr StoredKind kStoredKinds[] = {{BilledWork::Printing, "印工合計"},
                                       {BilledWork::Contract, "頭手合計"}};

QList<BilledWork> storedKinds() {
    QList<BilledWork> kinds;
    for (const StoredKind& k : kStoredKinds)
        kinds << k.kind;
    return kinds;
}

QStringList storedColumns() {
    QStringList columns;
    for (const StoredKind& k : kStoredKinds)
        columns << db::ident(QString::fromUtf8(k.column));
    return columns;
}

// A kind's totals per billing month and customer, before tax. `condition` is on the
// order's 客戶代號 (written bare, qualified here), empty for every customer.
QString billedTotalsSql(BilledWork kind, const QString& condition) {
    const BilledSource s = billedSource(kind);
    if (s.from.isEmpty())
        return QStringLiteral(R"sql(
            SELECT CAST(NULL AS TEXT) AS "請款年月", CAST(NULL AS TEXT) AS "客戶代號",
                   CAST(0 AS DOUBLE PRECISION) AS "合計"
            WHERE 1 = 0)sql");
    const QString customer = condition.isEmpty() ? QString() : QStringLiteral(" AND o.") + condition;
    return QStringLiteral(R"sql(
            SELECT %3 AS "請款年月", o."客戶代號", %4 AS "合計"
            FROM %1
            WHERE %2 AND COALESCE(TRIM(%3), '') <> ''%5
            GROUP BY %3, o."客戶代號")sql")
        .arg(s.from, s.where, s.month, s.amount, customer);
}

// What each kind of `kinds` bills one customer's month before tax, as one select list
// of a subquery a kind (NULL for none); each binds the customer and the month, which
// are appended to `args`. The customer's orders are read by its index.
QString monthBilledSql(const QList<BilledWork>& kinds, const QString& customer, const QString& month,
                       QVariantList& args) {
    QStringList amounts;
    for (BilledWork kind : kinds) {
        const BilledSource s = billedSource(kind);
        if (s.from.isEmpty()) continue;
        amounts << QStringLiteral(R"((SELECT %3 FROM %1 WHERE %2 AND o."客戶代號" = ? AND TRIM(%4) = ?))")
                       .arg(s.from, s.where, s.amount, s.month);
        args << customer << month;
    }
    return amounts.join(QStringLiteral(", "));
}

QString monthlyBillingSql(BilledWork kind, const QString& condition) {
    // Tax is taken once on the month's total at the customer's rate, as the
    // statement prints it, so a statement's 總計 and the month's receivable agree.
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

QString ReceivableMonthsWhereSql(const QString& condition) {
    QString arms;
    for (BilledWork kind :
         {BilledWork::Printing, BilledWork::Contract, BilledWork::TotalPriceBatch, BilledWork::LineBatch})
        arms += QStringLiteral(R"sql(
            SELECT "客戶代號", "請款年月", "合計", "總計" AS "應收", CAST(0 AS DOUBLE PRECISION) AS "已收"
            FROM (%1) m
            UNION ALL)sql")
                    .arg(monthlyBillingSql(kind, condition));
    const QString ledger = QStringLiteral(R"sql(
              SELECT "客戶代號", "請款年月", 0, 0, COALESCE("已收金額", 0) FROM "請款銷帳單"%1)sql")
                               .arg(condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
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
    // One statement of a subquery a kind and the customer's rate, rather than the
    // customer's whole receivable summed and its month picked out: a save reads it
    // before and after its writes.
    const QString c = customer.trimmed(), m = month.trimmed();
    if (m.isEmpty()) return 0;
    QVariantList args;
    const QString amounts = monthBilledSql(
        {BilledWork::Printing, BilledWork::Contract, BilledWork::TotalPriceBatch, BilledWork::LineBatch}, c,
        m, args);
    args << c;
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT %1, (SELECT "發票稅率" FROM "客戶資料" WHERE "客戶代號" = ?))").arg(amounts),
        args);
    if (!q.next()) return 0;
    const int kinds = int(args.size() - 1) / 2;
    const double rate = db::val(q.value(kinds));
    double billed = 0;
    // Tax is taken on each kind's month total, as the monthly billing takes it.
    for (int i = 0; i < kinds; ++i) {
        const double amount = db::val(q.value(i));
        billed += amount + core::TaxOf(amount, rate);
    }
    return billed;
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

namespace {

// A ledger row l's open amount: its stored figures, each with tax at `rate` as the
// monthly billing takes it, less what it received.
QString openAmountSql(const QString& rate) {
    QString billed;
    for (const StoredKind& k : kStoredKinds) {
        const QString column =
            QStringLiteral(R"(COALESCE(l.%1, 0))").arg(db::ident(QString::fromUtf8(k.column)));
        billed += QStringLiteral(R"( + %1 + tax(%1, %2))").arg(column, rate);
    }
    return QStringLiteral(R"(-COALESCE(l."已收金額", 0))") + billed;
}

const QString kCustomerRate = QStringLiteral(R"(COALESCE(c."發票稅率", 0))");

// 累計未收 and 稅率 of the rows `condition` admits (on the bare ledger columns, a
// customer's rows all together), written only where they change.
void storeCarried(const QString& condition, const QVariantList& args) {
    db::exec(QStringLiteral(R"sql(
        UPDATE "請款銷帳單" SET "累計未收" = t."累計", "稅率" = t."稅率"
        FROM (SELECT l."客戶代號", l."請款年月", %1 AS "稅率",
                     SUM(%2) OVER (PARTITION BY l."客戶代號" ORDER BY COALESCE(l."請款年月", '')
                                   ROWS UNBOUNDED PRECEDING) AS "累計"
              FROM (SELECT * FROM "請款銷帳單"%3) l
              LEFT JOIN "客戶資料" c ON c."客戶代號" = l."客戶代號") t
        WHERE t."客戶代號" = "請款銷帳單"."客戶代號" AND t."請款年月" = "請款銷帳單"."請款年月"
          AND ("請款銷帳單"."累計未收" IS NULL OR "請款銷帳單"."累計未收" <> t."累計"
               OR "請款銷帳單"."稅率" IS NULL OR "請款銷帳單"."稅率" <> t."稅率"))sql")
                 .arg(kCustomerRate, openAmountSql(kCustomerRate),
                      condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
             args);
}

} // namespace

void StoreBilledMonths(const QString& customer, const QStringList& months) {
    const QString c = customer.trimmed();
    if (c.isEmpty()) return;
    QStringList done;
    for (const QString& month : months) {
        const QString m = month.trimmed();
        if (m.isEmpty() || done.contains(m)) continue;
        done << m;
        QVariantList figures, args;
        bool billed = false;
        QSqlQuery q = db::exec(QStringLiteral("SELECT ") + monthBilledSql(storedKinds(), c, m, args), args);
        q.next();
        for (int i = 0; i < int(std::size(kStoredKinds)); ++i) {
            const double amount = db::val(q.value(i));
            billed = billed || amount != 0;
            figures << amount;
        }
        // A month billed nothing needs no row; one it already has is set to nothing.
        if (billed) EnsureReceivableRow(c, m);
        figures << c << m;
        db::exec(QStringLiteral(R"(UPDATE "請款銷帳單" SET %1 WHERE "客戶代號" = ? AND "請款年月" = ?)")
                     .arg(storedColumns().join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?")),
                 figures);
    }
    if (!done.isEmpty()) StoreCarriedBalance(c);
}

void StoreAllBilledFigures() {
    db::Transaction tx;
    masters::LockAllCustomers();
    // Every kind's totals by customer and month, computed once into this connection's
    // work table: the ledger's missing rows and its changed figures are both read from
    // it, and only rows whose figures differ are written (a rebuild over figures that
    // stand writes nothing).
    const QString totals = db::workTable(QStringLiteral("請款銷帳單_月合計_暫存"));
    db::execRaw(QStringLiteral("DELETE FROM %1").arg(totals));
    QStringList arms;
    for (const StoredKind& k : kStoredKinds) {
        const BilledSource s = billedSource(k.kind);
        QStringList figures;
        for (const StoredKind& other : kStoredKinds)
            figures << QStringLiteral("%1 AS %2")
                           .arg(&other == &k ? s.amount : QStringLiteral("0"),
                                db::ident(QString::fromUtf8(other.column)));
        arms << QStringLiteral(
                    R"(SELECT TRIM(o."客戶代號") AS "客戶代號", TRIM(%3) AS "請款年月", %4
            FROM %1
            WHERE %2 AND COALESCE(TRIM(%3), '') <> '' AND COALESCE(TRIM(o."客戶代號"), '') <> ''
            GROUP BY TRIM(o."客戶代號"), TRIM(%3))")
                    .arg(s.from, s.where, s.month, figures.join(QStringLiteral(", ")));
    }
    const QStringList columns = storedColumns();
    QStringList sums, fromTotals, changed, zero, someSet;
    for (const QString& column : columns) {
        sums << QStringLiteral("SUM(t.%1)").arg(column);
        fromTotals << QStringLiteral("%1 = t.%1").arg(column);
        changed << QStringLiteral(R"("請款銷帳單".%1 IS NULL OR "請款銷帳單".%1 <> t.%1)").arg(column);
        zero << column + QStringLiteral(" = 0");
        someSet << QStringLiteral("COALESCE(%1, 1) <> 0").arg(column);
    }
    db::execRaw(QStringLiteral(R"(INSERT INTO %1 ("客戶代號", "請款年月", %2)
        SELECT t."客戶代號", t."請款年月", %3 FROM (%4) t GROUP BY t."客戶代號", t."請款年月")")
                    .arg(totals, columns.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")),
                         arms.join(QStringLiteral(" UNION ALL "))));
    // Every billed month gets its row with its figures; the rows there are take theirs
    // where they differ; a row no month bills any longer (or of no customer or month)
    // is set to nothing.
    db::execRaw(QStringLiteral(R"(INSERT INTO "請款銷帳單" ("客戶代號", "請款年月", "已收金額", %1)
        SELECT t."客戶代號", t."請款年月", 0, %2 FROM %3 t
        WHERE NOT EXISTS (SELECT 1 FROM "請款銷帳單" l
                          WHERE l."客戶代號" = t."客戶代號" AND l."請款年月" = t."請款年月"))")
                    .arg(columns.join(QStringLiteral(", ")),
                         QStringLiteral("t.") + columns.join(QStringLiteral(", t.")), totals));
    db::execRaw(
        QStringLiteral(R"(UPDATE "請款銷帳單" SET %1 FROM %2 t
        WHERE t."客戶代號" = "請款銷帳單"."客戶代號" AND t."請款年月" = "請款銷帳單"."請款年月" AND (%3))")
            .arg(fromTotals.join(QStringLiteral(", ")), totals, changed.join(QStringLiteral(" OR "))));
    db::execRaw(QStringLiteral(R"(UPDATE "請款銷帳單" SET %1 WHERE (%2) AND NOT EXISTS
        (SELECT 1 FROM %3 t WHERE t."客戶代號" = "請款銷帳單"."客戶代號" AND t."請款年月" = "請款銷帳單"."請款年月"))")
                    .arg(zero.join(QStringLiteral(", ")), someSet.join(QStringLiteral(" OR ")), totals));
    db::execRaw(QStringLiteral("DELETE FROM %1").arg(totals));
    storeCarried({}, {});
    tx.commit();
}

QString StoredReceivableSql(const QString& condition) {
    return QStringLiteral(R"sql(
        SELECT l."客戶代號", l."請款年月", %1 AS "未收金額"
        FROM (SELECT * FROM "請款銷帳單"%2) l
        LEFT JOIN "客戶資料" c ON c."客戶代號" = l."客戶代號")sql")
        .arg(openAmountSql(kCustomerRate),
             condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
}

void StoreCarriedBalance(const QString& customer) {
    const QString c = customer.trimmed();
    if (!c.isEmpty()) storeCarried(QStringLiteral(R"("客戶代號" = ?)"), {c});
}

QHash<QString, double> EarlierUnpaid(const QStringList& customers, const QString& month) {
    QHash<QString, double> out;
    QStringList needSum; // no carried balance to trust: summed month by month
    constexpr int kCodesPerRead = 2000;
    for (qsizetype from = 0; from < customers.size(); from += kCodesPerRead) {
        const QStringList part = customers.mid(from, kCodesPerRead);
        QVariantList args(part.cbegin(), part.cend());
        args << month;
        // Each customer's last month before `month`, found by the ledger's key, and
        // what was open up to it; a balance carried at another rate than the
        // customer's (changed since) is summed anew. Rows of no month (older data)
        // count before every month, as the carried balance takes them; where they are
        // all a customer has before, they are summed, carrying no balance of their own.
        QSqlQuery q =
            db::exec(QStringLiteral(R"sql(
            WITH k("客戶代號") AS (VALUES %1)
            SELECT s."客戶代號", l."累計未收", l."稅率", %2, s."月", s."無月"
            FROM (SELECT k."客戶代號", (SELECT MAX(x."請款年月") FROM "請款銷帳單" x
                                         WHERE x."客戶代號" = k."客戶代號" AND x."請款年月" < ?) AS "月",
                         EXISTS (SELECT 1 FROM "請款銷帳單" y
                                 WHERE y."客戶代號" = k."客戶代號" AND y."請款年月" IS NULL) AS "無月"
                  FROM k) s
            LEFT JOIN "請款銷帳單" l ON l."客戶代號" = s."客戶代號" AND l."請款年月" = s."月"
            LEFT JOIN "客戶資料" c ON c."客戶代號" = s."客戶代號"
            WHERE s."月" IS NOT NULL OR s."無月")sql")
                         .arg(QStringList(part.size(), QStringLiteral("(?)")).join(u','), kCustomerRate),
                     args);
        while (q.next()) {
            const QString code = db::text(q, 0);
            const bool noMonthOnly =
                q.value(4).isNull() || (q.value(4).toString().isEmpty() && q.value(5).toBool());
            if (noMonthOnly || q.value(1).isNull() || q.value(2).isNull() ||
                q.value(2).toDouble() != q.value(3).toDouble())
                needSum << code;
            else
                out.insert(code, q.value(1).toDouble());
        }
    }
    for (qsizetype from = 0; from < needSum.size(); from += kCodesPerRead) {
        const QStringList part = needSum.mid(from, kCodesPerRead);
        QVariantList args(part.cbegin(), part.cend());
        args << month;
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT r."客戶代號", SUM(r."未收金額") FROM (%1) r GROUP BY r."客戶代號")")
                .arg(StoredReceivableSql(
                    QStringLiteral(R"("客戶代號" IN (%1) AND COALESCE("請款年月", '') < ?)")
                        .arg(QStringList(part.size(), QStringLiteral("?")).join(u',')))),
            args);
        while (q.next())
            out.insert(db::text(q, 0), q.value(1).toDouble());
    }
    return out;
}

void EnsureReceivableRow(const QString& customer, const QString& month) {
    const QString c = customer.trimmed(), m = month.trimmed();
    if (c.isEmpty() || m.isEmpty()) return;
    db::exec(QStringLiteral(R"(INSERT INTO "請款銷帳單" ("客戶代號", "請款年月", "已收金額")
        SELECT ?, ?, 0 WHERE NOT EXISTS (SELECT 1 FROM "請款銷帳單" WHERE "客戶代號" = ? AND "請款年月" = ?))"),
             {c, m, c, m});
}

} // namespace billing
