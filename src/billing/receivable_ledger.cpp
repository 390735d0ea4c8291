#include "billing/receivable_ledger.h"

#include "core/money.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/schema.h"
#include "masters/customer_lock.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <tuple>

namespace billing {

namespace {

QString oneCustomerCondition() {
    return QStringLiteral(R"("客戶代號" = ?)");
}

// Where a kind of billed work is read: its tables, the rows it bills, the column of
// their billing month and the sum of their amount before tax. Batch pricing keeps no
// tables of its own yet: nothing is billed by it (an empty `from`).
struct BilledSource {
    QString from, where, month, amount, line; // line: one row's amount, unsummed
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
                QStringLiteral(R"(SUM(val(b."小計")))"), QStringLiteral(R"(b."小計")")};
    case BilledWork::Contract:
        // Finishing work: the job header of an order carries its own billing month.
        return {QStringLiteral(R"("訂單頭手" h
            JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號")"),
                QStringLiteral("1 = 1"), QStringLiteral(R"(h."請款年月")"),
                QStringLiteral(R"(SUM(COALESCE(h."小計", 0)))"), QStringLiteral(R"(h."小計")")};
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

// A ledger row's key: customer and billing month.
using LedgerKey = std::pair<QString, QString>;
// What a month is billed before tax by each kind the ledger keeps (kStoredKinds' order),
// and whether any row of the kind bills it.
struct MonthFigures {
    std::array<core::Exact, std::size(kStoredKinds)> figure;
    std::array<bool, std::size(kStoredKinds)> billed{};
    core::Exact& operator[](std::size_t k) { return figure[k]; }
    const core::Exact& operator[](std::size_t k) const { return figure[k]; }
    const core::Exact* begin() const { return figure.data(); }
    const core::Exact* end() const { return figure.data() + figure.size(); }
};

// Sums each kind the ledger keeps per customer and billing month on the amounts' digits,
// read row by row (the database would sum them in doubles). `where` is further SQL on the
// bare row ({month} stands for the kind's month column, o. is the order), its values in
// `args`; with `trimmedKeys` the keys are the trimmed code and month, as TRIM gives them.
// Rows of an empty month bill none.
QHash<LedgerKey, MonthFigures> sumBilledMonths(const QString& where, const QVariantList& args,
                                               bool trimmedKeys) {
    struct Sums {
        std::array<core::ExactSum, std::size(kStoredKinds)> sum;
        std::array<bool, std::size(kStoredKinds)> billed{};
    };
    QHash<LedgerKey, Sums> sums;
    for (std::size_t k = 0; k < std::size(kStoredKinds); ++k) {
        const BilledSource s = billedSource(kStoredKinds[k].kind);
        const QString customer =
            trimmedKeys ? QStringLiteral(R"(TRIM(o."客戶代號"))") : QStringLiteral(R"(o."客戶代號")");
        const QString month = trimmedKeys ? QStringLiteral("TRIM(%1)").arg(s.month) : s.month;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1, %2, %3 FROM %4
            WHERE %5 AND COALESCE(TRIM(%6), '') <> ''%7)")
                                   .arg(customer, month, s.line, s.from, s.where, s.month,
                                        QString(where).replace(QStringLiteral("{month}"), s.month)),
                               args);
        while (q.next()) {
            Sums& m = sums[{q.value(0).toString(), q.value(1).toString()}];
            m.billed[k] = true;
            m.sum[k].addStored(q.value(2));
        }
    }
    QHash<LedgerKey, MonthFigures> out;
    out.reserve(sums.size());
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        MonthFigures& f = out[it.key()];
        for (std::size_t k = 0; k < std::size(kStoredKinds); ++k)
            f[k] = it.value().sum[k].value();
        f.billed = it.value().billed;
    }
    return out;
}

// A month's open amount: each kind's figure with tax at `rate` as the monthly billing
// takes it, less what it received.
core::Exact openOf(const MonthFigures& figures, const core::Exact& received, double rate) {
    core::Exact open = -received;
    for (const core::Exact& f : figures)
        open += f + core::TaxOf(f, rate);
    return open;
}

double customerRate(const QString& customer) {
    return db::val(
        db::scalar(QStringLiteral(R"(SELECT "發票稅率" FROM "客戶資料" WHERE "客戶代號" = ?)"), {customer}));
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

core::Exact ReceivableBilledExactly(const QString& customer, const QString& month) {
    const QString c = customer.trimmed(), m = month.trimmed();
    if (m.isEmpty()) return {};
    // Every row of the customer whose month trims to it, one total a kind, as the monthly
    // billing takes its tax.
    const MonthFigures figures =
        sumBilledMonths(QStringLiteral(R"( AND o."客戶代號" = ? AND TRIM({month}) = ?)"), {c, m}, true)
            .value({c, m});
    return openOf(figures, core::Exact(), customerRate(c));
}

double ReceivableBilled(const QString& customer, const QString& month) {
    return ReceivableBilledExactly(customer, month).toDouble();
}

QVector<BilledMonthTotal> MonthlyBillingTotals() {
    const QHash<LedgerKey, MonthFigures> billed = sumBilledMonths({}, {}, false);
    QHash<QString, double> rates;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", COALESCE("發票稅率", 0) FROM "客戶資料")"));
    while (q.next())
        rates.insert(q.value(0).toString(), db::val(q.value(1)));
    q.finish();
    QVector<BilledMonthTotal> out;
    for (auto it = billed.cbegin(); it != billed.cend(); ++it)
        for (std::size_t k = 0; k < std::size(kStoredKinds); ++k) {
            const core::Exact& f = it.value().figure[k];
            if (it.value().billed[k])
                out << BilledMonthTotal{it.key().first, it.key().second,
                                        f + core::TaxOf(f, rates.value(it.key().first))};
        }
    return out;
}

QHash<QString, core::Exact> UnpaidByCustomer() {
    QHash<QString, core::Exact> out;
    for (const BilledMonthTotal& t : MonthlyBillingTotals())
        out[t.customer.trimmed()] += t.total;
    QHash<QString, core::ExactSum> received;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "已收金額" FROM "請款銷帳單")"));
    while (q.next())
        received[q.value(0).toString().trimmed()].addStored(q.value(1));
    for (auto it = received.cbegin(); it != received.cend(); ++it)
        out[it.key()] -= it.value().value();
    return out;
}

QVector<ReceivableMonthFigures> CustomerReceivableMonths(const QString& customer) {
    // Each kind's month as stored (its tax on the month's total), then the ledger's
    // received amounts, one month for all of them, in the database's order of months.
    const QHash<LedgerKey, MonthFigures> billed =
        sumBilledMonths(QStringLiteral(R"( AND o."客戶代號" = ?)"), {customer}, false);
    const double rate = customerRate(customer);
    QMap<QByteArray, ReceivableMonthFigures> months;
    for (auto it = billed.cbegin(); it != billed.cend(); ++it) {
        ReceivableMonthFigures& m = months[it.key().second.toUtf8()];
        m.month = it.key().second;
        m.billed += openOf(it.value(), core::Exact(), rate);
    }
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "請款年月", "已收金額" FROM "請款銷帳單" WHERE "客戶代號" = ?)"),
                 {customer});
    while (q.next()) {
        ReceivableMonthFigures& m = months[q.value(0).toString().toUtf8()];
        m.month = q.value(0).toString();
        m.received += core::Exact::stored(q.value(1));
    }
    QVector<ReceivableMonthFigures> out;
    for (ReceivableMonthFigures& m : months) {
        m.open = m.billed - m.received;
        out << m;
    }
    return out;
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

QStringList storedColumnNames() {
    QStringList columns;
    for (const StoredKind& k : kStoredKinds)
        columns << QString::fromUtf8(k.column);
    return columns;
}

// Whether a stored number differs from a worked-out figure (NULL differs from every one).
bool storedDiffers(const QVariant& stored, const core::Exact& figure) {
    return stored.isNull() || db::val(stored) != figure.toDouble();
}

// A ledger row as read for carrying the balance, with what the carry writes into it.
struct CarriedRow {
    QVariant customer, month; // as stored; a NULL one is never written (no key finds it)
    core::Exact received;
    MonthFigures figures;
    QVariant storedFigures[std::size(kStoredKinds)], storedCarried, storedRate;
    double rate = 0;
    bool inserted = false; // a row this step adds
};

// The ledger rows `condition` admits (on the bare ledger columns; every row when empty), each
// customer's months in the order the balance is carried: NULL months first, as the empty text.
QVector<CarriedRow> readCarriedRows(const QString& condition, const QVariantList& args) {
    QStringList figures;
    for (const QString& c : storedColumnNames())
        figures << QStringLiteral("l.") + db::ident(c);
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT l."客戶代號", l."請款年月", l."已收金額", %1, l."累計未收",
            l."稅率", %2 FROM (SELECT * FROM "請款銷帳單"%3) l LEFT JOIN "客戶資料" c ON c."客戶代號" = l."客戶代號"
        ORDER BY l."客戶代號", COALESCE(l."請款年月", ''))")
                     .arg(figures.join(QStringLiteral(", ")), kCustomerRate,
                          condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                 args);
    const int n = int(std::size(kStoredKinds));
    QVector<CarriedRow> rows;
    while (q.next()) {
        CarriedRow r;
        r.customer = q.value(0);
        r.month = q.value(1);
        r.received = core::Exact::stored(q.value(2));
        for (int k = 0; k < n; ++k) {
            r.storedFigures[k] = q.value(3 + k);
            r.figures[k] = core::Exact::stored(r.storedFigures[k]);
        }
        r.storedCarried = q.value(3 + n);
        r.storedRate = q.value(4 + n);
        r.rate = db::val(q.value(5 + n));
        rows << r;
    }
    return rows;
}

// Writes the rows' figures, 累計未收 and 稅率 where they change: a few by their keys, many
// through this connection's work table in one statement. Rows marked inserted are added.
void writeCarriedRows(const QVector<CarriedRow>& rows, const QVector<core::Exact>& carried, bool figuresToo) {
    const QStringList kinds = storedColumnNames();
    QStringList columns{QStringLiteral("客戶代號"), QStringLiteral("請款年月")};
    if (figuresToo) columns += kinds;
    columns << QStringLiteral("累計未收") << QStringLiteral("稅率");
    std::vector<QVariantList> changed;
    QStringList types(columns.size(), QStringLiteral("DOUBLE PRECISION"));
    types[0] = types[1] = QStringLiteral("TEXT");
    db::RowInserter added(QStringLiteral("請款銷帳單"), columns + QStringList{QStringLiteral("已收金額")},
                          types + QStringList{QStringLiteral("DOUBLE PRECISION")});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CarriedRow& r = rows[i];
        if (r.customer.isNull() || r.month.isNull()) continue;
        bool differs = r.inserted || storedDiffers(r.storedCarried, carried[i]) || r.storedRate.isNull() ||
                       db::val(r.storedRate) != r.rate;
        QVariantList values{r.customer, r.month};
        for (std::size_t k = 0; figuresToo && k < std::size(kStoredKinds); ++k) {
            differs = differs || storedDiffers(r.storedFigures[k], r.figures[k]);
            values << r.figures[k].toDouble();
        }
        values << carried[i].toDouble() << r.rate;
        if (!differs) continue;
        if (r.inserted)
            added.add(values << r.received.toDouble());
        else
            changed.push_back(values);
    }
    added.finish();
    if (changed.empty()) return;
    QStringList sets, keys{QStringLiteral("客戶代號"), QStringLiteral("請款年月")};
    if (changed.size() <= 20) {
        for (int c = 2; c < columns.size(); ++c)
            sets << db::ident(columns[c]) + QStringLiteral(" = ?");
        db::ReusePrepared reuse;
        for (QVariantList& v : changed) {
            v << v[0] << v[1];
            v.removeFirst();
            v.removeFirst();
            db::exec(QStringLiteral(R"(UPDATE "請款銷帳單" SET %1 WHERE "客戶代號" = ? AND "請款年月" = ?)")
                         .arg(sets.join(QStringLiteral(", "))),
                     v);
        }
        return;
    }
    const QString work = db::workTable(QStringLiteral("請款銷帳單_月合計_暫存"));
    db::execRaw(QStringLiteral("DELETE FROM %1").arg(work));
    {
        db::RowInserter into(QStringLiteral("請款銷帳單_月合計_暫存"), columns, types);
        for (const QVariantList& v : changed)
            into.add(v);
        into.finish();
    }
    for (int c = 2; c < columns.size(); ++c)
        sets << QStringLiteral("%1 = t.%1").arg(db::ident(columns[c]));
    db::execRaw(QStringLiteral(R"(UPDATE "請款銷帳單" SET %1 FROM %2 t
        WHERE t."客戶代號" = "請款銷帳單"."客戶代號" AND t."請款年月" = "請款銷帳單"."請款年月")")
                    .arg(sets.join(QStringLiteral(", ")), work));
    db::execRaw(QStringLiteral("DELETE FROM %1").arg(work));
}

// Each row's 累計未收: what is open of its customer's months up to its own, summed on
// the digits in the rows' order.
QVector<core::Exact> carriedBalances(const QVector<CarriedRow>& rows) {
    QVector<core::Exact> carried;
    carried.reserve(rows.size());
    core::Exact running;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].customer != rows[i - 1].customer) running = core::Exact();
        running += openOf(rows[i].figures, rows[i].received, rows[i].rate);
        carried << running;
    }
    return carried;
}

// 累計未收 and 稅率 of a customer's rows, written only where they change.
void storeCarried(const QString& customer) {
    const QVector<CarriedRow> rows = readCarriedRows(QStringLiteral(R"("客戶代號" = ?)"), {customer});
    writeCarriedRows(rows, carriedBalances(rows), false);
}

} // namespace

void StoreBilledMonths(const QString& customer, const QStringList& months) {
    const QString c = customer.trimmed();
    if (c.isEmpty()) return;
    QStringList done;
    for (const QString& month : months) {
        const QString m = month.trimmed();
        if (!m.isEmpty() && !done.contains(m)) done << m;
    }
    if (done.isEmpty()) return;
    QVariantList args{c};
    for (const QString& m : done)
        args << m;
    const QHash<LedgerKey, MonthFigures> billed =
        sumBilledMonths(QStringLiteral(R"( AND o."客戶代號" = ? AND TRIM({month}) IN (%1))")
                            .arg(QStringList(done.size(), QStringLiteral("?")).join(u',')),
                        args, true);
    QStringList sets;
    for (const QString& column : storedColumnNames())
        sets << db::ident(column) + QStringLiteral(" = ?");
    for (const QString& m : done) {
        const MonthFigures figures = billed.value({c, m});
        // A month billed nothing needs no row; one it already has is set to nothing.
        if (std::any_of(figures.begin(), figures.end(), [](const core::Exact& f) { return !f.isZero(); }))
            EnsureReceivableRow(c, m);
        QVariantList values;
        for (const core::Exact& f : figures)
            values << f.toDouble();
        db::exec(QStringLiteral(R"(UPDATE "請款銷帳單" SET %1 WHERE "客戶代號" = ? AND "請款年月" = ?)")
                     .arg(sets.join(QStringLiteral(", "))),
                 values << c << m);
    }
    StoreCarriedBalance(c);
}

void StoreAllBilledFigures() {
    db::Transaction tx;
    masters::LockAllCustomers();
    // Every kind's totals by trimmed customer and month, summed on the digits; every row is
    // then given its figures (a row no month bills any longer, or of no customer or month,
    // nothing), a billed month without a row gets one, and every balance is carried anew.
    // Only rows that change are written: a rebuild over figures that stand writes nothing.
    QHash<LedgerKey, MonthFigures> billed =
        sumBilledMonths(QStringLiteral(R"( AND COALESCE(TRIM(o."客戶代號"), '') <> '')"), {}, true);
    QVector<CarriedRow> rows = readCarriedRows({}, {});
    for (CarriedRow& r : rows) {
        const auto it = r.customer.isNull() || r.month.isNull()
                            ? billed.end()
                            : billed.find({r.customer.toString(), r.month.toString()});
        if (it == billed.end()) {
            r.figures = {};
            continue;
        }
        r.figures = it.value();
        billed.erase(it);
    }
    if (!billed.isEmpty()) {
        // The new rows join their customers' months in the order the balance is carried.
        QHash<QString, double> rates;
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT "客戶代號", COALESCE("發票稅率", 0) FROM "客戶資料")"));
        while (q.next())
            rates.insert(q.value(0).toString(), db::val(q.value(1)));
        q.finish();
        for (auto it = billed.cbegin(); it != billed.cend(); ++it) {
            CarriedRow r;
            r.customer = it.key().first;
            r.month = it.key().second;
            r.figures = it.value();
            r.rate = rates.value(it.key().first);
            r.inserted = true;
            rows << r;
        }
        // In the order the database gives them: codes and months by their bytes.
        const auto byCustomerThenMonth = [](const CarriedRow& a, const CarriedRow& b) {
            const auto key = [](const CarriedRow& r) {
                return std::tuple(!r.customer.isNull(), r.customer.toString().toUtf8(),
                                  r.month.toString().toUtf8());
            };
            return key(a) < key(b);
        };
        std::stable_sort(rows.begin(), rows.end(), byCustomerThenMonth);
    }
    writeCarriedRows(rows, carriedBalances(rows), true);
    // A row of no customer or no month, which no key reaches, bills nothing.
    QStringList zero, someSet;
    for (const QString& column : storedColumnNames()) {
        zero << db::ident(column) + QStringLiteral(" = 0");
        someSet << QStringLiteral("COALESCE(%1, 1) <> 0").arg(db::ident(column));
    }
    db::execRaw(QStringLiteral(
                    R"(UPDATE "請款銷帳單" SET %1 WHERE ("客戶代號" IS NULL OR "請款年月" IS NULL) AND (%2))")
                    .arg(zero.join(QStringLiteral(", ")), someSet.join(QStringLiteral(" OR "))));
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
    if (!c.isEmpty()) storeCarried(c);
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
        // Summed on the digits, row by row.
        const QVector<CarriedRow> rows =
            readCarriedRows(QStringLiteral(R"("客戶代號" IN (%1) AND COALESCE("請款年月", '') < ?)")
                                .arg(QStringList(part.size(), QStringLiteral("?")).join(u',')),
                            args);
        QHash<QString, core::Exact> sums;
        for (const CarriedRow& r : rows)
            sums[r.customer.toString().trimmed()] += openOf(r.figures, r.received, r.rate);
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            out.insert(it.key(), it.value().toDouble());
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
