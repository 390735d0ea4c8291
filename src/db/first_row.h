#pragma once
// Step queries: the neighbour of a key, the highest of a range. The database is
// asked for the first row only, so nothing else crosses the wire.

#include "db/db.h"

namespace db {

// First column of the first row of `sql` (which ends in its ORDER BY), or an
// invalid QVariant when there is none.
QVariant firstValue(const QString& sql, const QVariantList& args = {});

} // namespace db
