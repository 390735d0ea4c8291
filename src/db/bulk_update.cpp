#include "db/bulk_update.h"

#include "db/db.h"
#include "db/text_rule.h"

#include <algorithm>

namespace db {

void updateRows(const QString& table, const QString& key, const QStringList& columns,
                const std::vector<QVariantList>& rows, const QStringList& types) {
    if (rows.empty() || columns.isEmpty()) return;
    for (const QVariantList& row : rows) {
        checkRowLength(table, row.size(), columns.size() + 1); // the key, then the columns
        checkTexts(table, columns, row.mid(1));
    }
    // VALUES names its columns column1, column2 … on both backends.
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i) {
        const QString value = QStringLiteral("v.column%1").arg(i + 2);
        const QString type = types.value(i);
        sets << ident(columns[i]) + QStringLiteral(" = ") +
                    (type.isEmpty() ? value : QStringLiteral("CAST(%1 AS %2)").arg(value, type));
    }
    const QString tuple = QLatin1Char('(') + QStringList(columns.size() + 1, QStringLiteral("?")).join(u',') +
                          QLatin1Char(')');
    const size_t chunk = std::max<size_t>(1, 2000 / size_t(columns.size() + 2));
    for (size_t from = 0; from < rows.size(); from += chunk) {
        const size_t to = std::min(rows.size(), from + chunk);
        QVariantList args, keys;
        for (size_t i = from; i < to; ++i) {
            args += rows[i];
            keys << rows[i].value(0);
        }
        // The key list as well, so that PostgreSQL reaches the rows by the key's
        // index rather than reading the whole table for every statement.
        const QString many = QStringList(int(to - from), QStringLiteral("?")).join(u',');
        const RowsJudged judged;
        exec(QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %1.%4 = v.column1 AND %1.%4 IN (%5)")
                 .arg(ident(table), sets.join(QStringLiteral(", ")),
                      QStringList(int(to - from), tuple).join(QStringLiteral(", ")), ident(key), many),
             args + keys);
    }
}

} // namespace db
