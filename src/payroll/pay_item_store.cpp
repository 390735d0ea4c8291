/*
 * Reads and replaces the names of the two custom additions and the two custom deductions, each
 * side kept as one row in a table of its own. tableOf turns a side into its table and column
 * names, so one load and one save serve both editors. A save hands back the pair its editor
 * loaded, which is compared with the stored pair under a lock before the row is replaced.
 */
#include "payroll/pay_item_store.h"

#include "db/db.h"
#include "db/locks.h"

#include <QSqlQuery>

namespace payroll {

PayItemNames PayItemTitles() {
    PayItemNames t;
    QSqlQuery a = db::exec(QStringLiteral(R"(SELECT "加項1", "加項2" FROM "自訂加項")"));
    if (a.next()) {
        t.addition1 = a.value(0).toString().trimmed();
        t.addition2 = a.value(1).toString().trimmed();
    }
    QSqlQuery d = db::exec(QStringLiteral(R"(SELECT "減項1", "減項2" FROM "自訂減項")"));
    if (d.next()) {
        t.deduction1 = d.value(0).toString().trimmed();
        t.deduction2 = d.value(1).toString().trimmed();
    }
    return t;
}

namespace {

struct SideTable {
    QString table, first, second;
};

SideTable tableOf(PayItemSide side) {
    if (side == PayItemSide::Additions)
        return {QStringLiteral("自訂加項"), QStringLiteral("加項1"), QStringLiteral("加項2")};
    return {QStringLiteral("自訂減項"), QStringLiteral("減項1"), QStringLiteral("減項2")};
}

} // namespace

PayItemPair LoadPayItemNames(PayItemSide side) {
    const SideTable t = tableOf(side);
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT %1, %2 FROM %3").arg(db::ident(t.first), db::ident(t.second), db::ident(t.table)));
    // A missing row reads as two empty names, equal to a default pair, so the first save into an
    // empty table passes the comparison.
    if (!q.next()) return {};
    return {db::text(q, 0), db::text(q, 1)};
}

void SavePayItemNames(PayItemSide side, const PayItemPair& names, const PayItemPair& asLoaded) {
    const SideTable t = tableOf(side);
    db::Transaction tx;
    // The table may be empty: a row lock would hold nothing.
    db::lockName(t.table);
    // Read again only after the lock is taken, so the pair compared is the one about to be
    // replaced.
    if (LoadPayItemNames(side) != asLoaded) throw db::StaleRecord();
    // Delete and insert serve an empty table and a filled one alike, and leave exactly one row.
    db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(t.table)));
    db::exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                 .arg(db::ident(t.table), db::ident(t.first), db::ident(t.second)),
             {names.first.trimmed(), names.second.trimmed()});
    tx.commit();
}

} // namespace payroll
