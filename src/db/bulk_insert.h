#pragma once
// Many rows into one table in the caller's transaction. The driver would send every
// bound value to PostgreSQL as a literal of the statement for the server to parse,
// and binds each value of a statement slowly on SQLite: so on PostgreSQL a thousand
// rows travel as one bound JSON text that the server unpacks, and on SQLite each row
// runs one reused statement through the SQLite library itself.

#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3_stmt;

namespace db {

class RowInserter {
public:
    // `types` names each column's SQL type ("TEXT", "INTEGER", …), as PostgreSQL
    // unpacks the values by it.
    RowInserter(const QString& table, const QStringList& columns, const QStringList& types);
    ~RowInserter(); // must end before the connection closes
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;
    // One value per column, stored as a bound value would be (a null QVariant or
    // null QString is NULL). Throws Error.
    void add(const QVariantList& row);
    // Writes the rows not yet written; rows added and never finished may be dropped.
    void finish();

private:
    void flush();
    QString table_;
    QStringList columns_, types_;
    QVariantList values_;
    int rows_ = 0;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace db
