/*
 * Queues concurrent savers on PostgreSQL, either by advisory locks on hashed names or by table
 * locks. Nothing here releases a lock: the end of the surrounding transaction does. On SQLite no
 * lock statement is sent, yet lockNames still returns its cleaned list.
 */
#include "db/locks.h"

#include "db/db.h"

namespace db {

// Two names with the same hash share one lock, which costs extra waiting but never lets two
// holders of one name in.
void lockName(const QString& name) {
    if (backend() != Backend::PostgreSQL) return;
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {name});
}

QStringList lockNames(const QString& prefix, const QStringList& codes, const QString& sharedFirst) {
    QStringList sorted;
    for (const QString& c : codes) {
        const QString t = c.trimmed();
        if (!t.isEmpty() && !sorted.contains(t)) sorted << t;
    }
    // Sorted before the backend test, so SQLite callers get the same list: " B2", "A1", "B2" gives
    // A1, B2.
    sorted.sort();
    if (backend() != Backend::PostgreSQL || (sorted.isEmpty() && sharedFirst.isEmpty())) return sorted;
    // PostgreSQL evaluates a select list from left to right: the locks are taken in
    // the order written.
    QStringList calls;
    QVariantList names;
    // Each name is appended together with its call, which keeps placeholders and values in step.
    if (!sharedFirst.isEmpty()) {
        calls << QStringLiteral("pg_advisory_xact_lock_shared(hashtext(?))");
        names << sharedFirst;
    }
    for (const QString& c : std::as_const(sorted)) {
        calls << QStringLiteral("pg_advisory_xact_lock(hashtext(?))");
        names << prefix + c;
    }
    exec(QStringLiteral("SELECT ") + calls.join(QStringLiteral(", ")), names);
    return sorted;
}

void lockNameShared(const QString& name) {
    if (backend() != Backend::PostgreSQL) return;
    exec(QStringLiteral("SELECT pg_advisory_xact_lock_shared(hashtext(?))"), {name});
}

} // namespace db

namespace db {

void lockTablesAgainstWriters(const QStringList& tables) {
    // Checked before the backend, so a call outside a transaction throws on SQLite too.
    if (!inTransaction()) throw Error(QStringLiteral("資料表鎖定必須在交易之中。"));
    if (backend() != Backend::PostgreSQL || tables.isEmpty()) return;
    QStringList quoted;
    for (const QString& t : tables)
        quoted << ident(t);
    execRaw(
        QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(quoted.join(QStringLiteral(", "))));
}

} // namespace db
