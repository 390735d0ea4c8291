#pragma once
// The longest value a column can hold, as a layout's check fills its rows: the typing limit
// of the box the column is entered in where it has one, else a length by the kind of column
// its name says. Texts are full-width characters, numbers the face's widest digit, dates
// and months valid ROC dates (a handler may read them), codes capital letters.

#include <QString>

namespace testsupport {

enum class ValueKind { Text, Code, Digits, Date, Month, Number };

// What a column holds and how long it can be, in characters.
struct ColumnShape {
    ValueKind kind = ValueKind::Text;
    int length = 0;
};

// The shape of a column by its name; `format` is the number format of the field that
// prints it, when one does ("#,##0", "###/##/##").
ColumnShape columnShape(const QString& column, const QString& format = {});
// The longest value of the column (the shape's characters).
QString longestValue(const QString& column, const QString& format = {});
QString longestOf(const ColumnShape& shape);

} // namespace testsupport
