#include "db/table_columns.h"

#include "db/db.h"

#include <QSqlField>
#include <QSqlRecord>

namespace db {

namespace {

TableColumn::Kind kindOfDeclared(const QString& declared) {
    const QString t = declared.trimmed().toUpper();
    if (t.startsWith(QLatin1String("INT")) || t == QLatin1String("REAL") || t.startsWith(QLatin1String("DOUBLE"))
        || t == QLatin1String("FLOAT") || t == QLatin1String("BIGINT") || t == QLatin1String("SMALLINT"))
        return TableColumn::Number;
    if (t == QLatin1String("BLOB") || t == QLatin1String("BYTEA"))
        return TableColumn::Binary;
    return TableColumn::Text;
}

bool wholeDeclared(const QString& declared) {
    const QString t = declared.trimmed().toUpper();
    return t.startsWith(QLatin1String("INT")) || t == QLatin1String("BIGINT") || t == QLatin1String("SMALLINT");
}

} // namespace

std::vector<TableColumn> tableColumns(const QString& table) {
    std::vector<TableColumn> out;
    if (backend() == Backend::SQLite) {
        // The driver's record() maps "DOUBLE PRECISION" to text: read the declaration itself.
        QSqlQuery q = exec(QStringLiteral("PRAGMA table_info(%1)").arg(ident(table)));
        while (q.next())
            out.push_back({q.value(1).toString(), kindOfDeclared(q.value(2).toString()),
                           wholeDeclared(q.value(2).toString())});
        return out;
    }
    QSqlQuery q = exec(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                      "WHERE table_schema = current_schema() AND table_name = ? "
                                      "ORDER BY ordinal_position"),
                       {table});
    while (q.next())
        out.push_back({q.value(0).toString(), kindOfDeclared(q.value(1).toString()),
                       wholeDeclared(q.value(1).toString())});
    return out;
}

} // namespace db
