#include "db/locks.h"

#include "db/db.h"

namespace db {

void lockName(const QString& name) {
    if (backend() != Backend::PostgreSQL) return;
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {name});
}

QStringList lockNames(const QString& prefix, const QStringList& codes) {
    QStringList sorted;
    for (const QString& c : codes) {
        const QString t = c.trimmed();
        if (!t.isEmpty() && !sorted.contains(t)) sorted << t;
    }
    sorted.sort();
    for (const QString& c : std::as_const(sorted))
        lockName(prefix + c);
    return sorted;
}

void lockNameShared(const QString& name) {
    if (backend() != Backend::PostgreSQL) return;
    exec(QStringLiteral("SELECT pg_advisory_xact_lock_shared(hashtext(?))"), {name});
}

} // namespace db

namespace db {

void lockTablesAgainstWriters(const QStringList& tables) {
    if (!inTransaction()) throw Error(QStringLiteral("資料表鎖定必須在交易之中。"));
    if (backend() != Backend::PostgreSQL || tables.isEmpty()) return;
    QStringList quoted;
    for (const QString& t : tables)
        quoted << ident(t);
    execRaw(
        QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(quoted.join(QStringLiteral(", "))));
}

} // namespace db
