/*
 * Builds the statements' SELECTs and the texts printed around them. The row query, the check for
 * rows and the search for item headings share one WHERE clause from where(), so they agree on
 * which records are selected. The clause and its four arguments are made in one step and must be
 * used together.
 */
#include "payroll/salary_statement_store.h"

#include "core/selection.h"
#include "db/db.h"

#include <QSqlQuery>

namespace payroll {

namespace {

// Stands in for an open upper code bound; in plain character order "z" comes after the digits and
// the other Latin letters.
const QString kTopCode = QString(10, u'z');

// The item columns, their stored names and the heading an unnamed one falls back to.
struct ItemColumn {
    const char* amount;
    const char* name;
    const char* fallback;
};
const ItemColumn kItems[4] = {{"加項1元", "加項1", "自訂加項"},
                              {"加項2元", "加項2", "自訂加項"},
                              {"減項1元", "減項1", "自訂減項"},
                              {"減項2元", "減項2", "自訂減項"}};

// Appends the arguments in the order of the clause's question marks; a query that binds something
// ahead of the clause must add it to `args` first.
QString where(const StatementBounds& b, QVariantList& args) {
    args << core::BoundText(b.dateFrom) << core::BoundText(PayDateUpperBound(b.dateTo))
         << core::BoundText(b.codeFrom)
         << (core::BoundText(b.codeTo).isEmpty() ? kTopCode : core::BoundText(b.codeTo));
    return QStringLiteral(
        R"( WHERE "薪資月份" >= ? AND "薪資月份" <= ? AND "員工代號" >= ? AND "員工代號" <= ?)");
}

} // namespace

QString PayDateUpperBound(const QString& typed) {
    const QString t = typed.trimmed();
    // "10407" becomes "1040799", which as text lies above "1040731". The lower bound needs no such
    // step, since "10407" already sorts before "1040701".
    return t.size() == 5 ? t + QStringLiteral("99") : t;
}

const QStringList& StatementSumColumns() {
    static const QStringList columns{
        "本薪",     "職務加給", "全勤獎金", "加班費1時", "加班費1元", "加班費2時", "加班費2元",
        "其他加項", "加項1元",  "加項2元",  "加項合計",  "遲到扣款1", "遲到扣款2", "所得稅",
        "勞保費",   "健保費",   "借支",     "事假1",     "事假2",     "病假1",     "病假2",
        "曠職1",    "曠職2",    "其他減項", "減項1元",   "減項2元",   "減項合計",  "實發金額"};
    return columns;
}

StatementSelect SelectStatement(StatementKind kind, const StatementBounds& b) {
    StatementSelect s;
    const QString filter = where(b, s.args);
    switch (kind) {
    case StatementKind::Annual: {
        // The alias repeats the column's own name, so fields bind to sums as they do to plain
        // rows.
        QStringList sums;
        for (const QString& c : StatementSumColumns())
            sums << QStringLiteral("COALESCE(SUM(%1), 0) AS %1").arg(db::ident(c));
        s.sql =
            QStringLiteral(R"(SELECT "員工代號", "員工姓名", %1 FROM "員工薪資表")").arg(sums.join(u", ")) +
            filter + QStringLiteral(R"( GROUP BY "員工代號", "員工姓名" ORDER BY "員工代號")");
        break;
    }
    // The code must lead the order, because the layout starts a new page when it changes.
    case StatementKind::Personal:
        s.sql = QStringLiteral(R"(SELECT * FROM "員工薪資表")") + filter +
                QStringLiteral(R"( ORDER BY "員工代號", "薪資月份")");
        break;
    case StatementKind::Monthly:
        s.sql = QStringLiteral(R"(SELECT * FROM "員工薪資表")") + filter +
                QStringLiteral(R"( ORDER BY "薪資月份", "員工代號")");
        break;
    }
    return s;
}

bool StatementHasRows(const StatementBounds& b) {
    QVariantList args;
    const QString filter = where(b, args);
    return db::exec(QStringLiteral(R"(SELECT 1 FROM "員工薪資表")") + filter + QStringLiteral(" LIMIT 1"),
                    args)
        .next();
}

StatementTitles StatementItemTitles(const PayItemNames& names, const StatementBounds& b) {
    StatementTitles t;
    const QString named[4] = {names.addition1, names.addition2, names.deduction1, names.deduction2};
    QStringList cols;
    // Two result columns per item: for item i, 2 * i counts the records with an amount, and 2 * i
    // + 1 holds the greatest name stored with them.
    for (const ItemColumn& c : kItems) {
        const QString held =
            QStringLiteral("COALESCE(%1, 0) <> 0").arg(db::ident(QString::fromUtf8(c.amount)));
        cols << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(held)
             << QStringLiteral("MAX(CASE WHEN %1 THEN TRIM(%2) END)")
                    .arg(held, db::ident(QString::fromUtf8(c.name)));
    }
    QVariantList args;
    const QString filter = where(b, args);
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT %1 FROM \"員工薪資表\"").arg(cols.join(u", ")) + filter, args);
    const bool read = q.next();
    for (int i = 0; i < 4; ++i) {
        t.item[i] = named[i].trimmed();
        // A name in use wins. With no matching record the sums are null and read as 0, so the
        // title stays empty.
        if (!t.item[i].isEmpty() || !read || q.value(2 * i).toLongLong() == 0) continue;
        const QString stored = q.value(2 * i + 1).toString().trimmed();
        t.item[i] = stored.isEmpty() ? QString::fromUtf8(kItems[i].fallback) : stored;
    }
    return t;
}

QString StatementMonthText(const QString& month) {
    const QString m = month.trimmed();
    if (m.isEmpty()) return {};
    // toInt drops the leading zeros: "09907" gives "99年7月".
    return QStringLiteral("%1年%2月").arg(m.left(3).toInt()).arg(m.right(2).toInt());
}

QString PayDateWords(const QString& date) {
    const QString d = date.trimmed();
    if (d.isEmpty()) return {};
    // A text under 7 characters has day 0 and prints, like "1041200", as year and month only.
    const int y = d.left(3).toInt(), m = d.mid(3, 2).toInt(), day = d.size() >= 7 ? d.mid(5, 2).toInt() : 0;
    if (day == 0) return QStringLiteral("%1 年 %2 月").arg(y).arg(m);
    return QStringLiteral("%1 年 %2 月 %3 日").arg(y).arg(m).arg(day);
}

} // namespace payroll
