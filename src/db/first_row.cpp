#include "db/first_row.h"

namespace db {

QVariant firstValue(const QString& sql, const QVariantList& args) {
    // LIMIT reads the same on both backends.
    return scalar(sql + QStringLiteral(" LIMIT 1"), args);
}

} // namespace db
