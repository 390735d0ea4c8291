#pragma once
// The columns of a table as its declaration gives them, in column order: the
// conversion fills each column by its kind.

#include <QString>
#include <vector>

namespace db {

struct TableColumn {
    enum Kind { Text, Number, Binary };
    QString name;
    Kind kind = Text;
    bool whole = false; // INTEGER, SMALLINT, BIGINT
    QString declared;     // the type as the database keeps it
    QString defaultValue; // the default as the database keeps it; empty without one
    bool operator==(const TableColumn&) const = default;
};

// Number: INTEGER, REAL, DOUBLE PRECISION (whole: the integer types); Binary: BLOB / BYTEA; everything else Text.
// Empty when the table does not exist. Throws Error.
// `temporary`: the connection's own temporary table of that name.
std::vector<TableColumn> tableColumns(const QString& table, bool temporary = false);

} // namespace db
