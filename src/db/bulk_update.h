#pragma once
// Many rows of one table changed by key, a few hundred to a statement, so that a
// rebuild writing thousands of rows makes few round trips.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace db {

// For each row (the key value, then one value per column) sets `columns` of the
// rows of `table` whose `key` equals it. PostgreSQL takes the values as text: a
// column of another type names it in `types` (same position, e.g. "INTEGER"),
// and its value is cast. Runs in the caller's transaction; throws Error.
void updateRows(const QString& table, const QString& key, const QStringList& columns,
                const std::vector<QVariantList>& rows, const QStringList& types = {});

} // namespace db
