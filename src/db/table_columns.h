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
};

// Number: INTEGER, REAL, DOUBLE PRECISION (whole: the integer types); Binary: BLOB / BYTEA; everything else Text.
// Empty when the table does not exist. Throws Error.
std::vector<TableColumn> tableColumns(const QString& table);

} // namespace db
