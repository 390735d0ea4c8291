#include "db/table_columns.h"

#include "db/db.h"

#include <QSqlField>
#include <QSqlRecord>

namespace db {

namespace {

TableColumn::Kind kindOfDeclared(const QString& declared) {
    const QString t = declared.trimmed().toUpper();
    // Upper-cased first, since PostgreSQL reports "double precision" where a SQLite declaration
    // may say "DOUBLE PRECISION". BIGINT and SMALLINT do not begin with INT, so they are named
    // apart.
    if (t.startsWith(QLatin1String("INT")) || t == QLatin1String("REAL") || t.startsWith(QLatin1String("DOUBLE"))
        || t == QLatin1String("FLOAT") || t == QLatin1String("BIGINT") || t == QLatin1String("SMALLINT"))
        return TableColumn::Number;
    if (t == QLatin1String("BLOB") || t == QLatin1String("BYTEA"))
        return TableColumn::Binary;
    return TableColumn::Text;
}

// Must stay within what kindOfDeclared calls Number: "bigint" is Number and whole, "double
// precision" Number only.
bool wholeDeclared(const QString& declared) {
    const QString t = declared.trimmed().toUpper();
    return t.startsWith(QLatin1String("INT")) || t == QLatin1String("BIGINT") || t == QLatin1String("SMALLINT");
}

} // namespace

std::vector<TableColumn> tableColumns(const QString& table, bool temporary) {
    std::vector<TableColumn> out;
    if (backend() == Backend::SQLite) {
        // The driver's record() maps "DOUBLE PRECISION" to text: read the declaration itself.
        QSqlQuery q = exec(QStringLiteral("PRAGMA %1table_info(%2)")
                               .arg(temporary ? QStringLiteral("temp.") : QString(), ident(table)));
        while (q.next()) {
            const QString declared = q.value(2).toString();
            // table_info gives the name at 1, the type at 2 and the default at 4. The default is
            // SQL text, so an empty-string default arrives as two quotes, distinct from none.
            out.push_back({q.value(1).toString(), kindOfDeclared(declared), wholeDeclared(declared), declared,
                           q.value(4).isNull() ? QString() : q.value(4).toString()});
        }
        return out;
    }
    // An SQL expression, so it is spliced into the query; bound, it would be compared as plain
    // text. Without a temporary schema the subselect is NULL and no row matches.
    const QString schema = temporary ? QStringLiteral("(SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema())")
                                     : QStringLiteral("current_schema()");
    QSqlQuery q = exec(QStringLiteral("SELECT column_name, data_type, column_default FROM information_schema.columns "
                                      "WHERE table_schema = %1 AND table_name = ? "
                                      "ORDER BY ordinal_position")
                           .arg(schema),
                       {table});
    while (q.next()) {
        const QString declared = q.value(1).toString();
        out.push_back({q.value(0).toString(), kindOfDeclared(declared), wholeDeclared(declared), declared,
                       q.value(2).isNull() ? QString() : q.value(2).toString()});
    }
    return out;
}

} // namespace db
