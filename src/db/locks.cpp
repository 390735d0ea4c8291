#include "db/locks.h"

#include "db/db.h"

namespace db {

void lockName(const QString& name) {
    if (backend() != Backend::PostgreSQL) return;
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {name});
}

} // namespace db
