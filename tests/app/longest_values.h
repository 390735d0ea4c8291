#pragma once
// The longest value a column can hold, as a layout's check fills its rows: the typing limit
// of the box the column is entered in where it has one, else a length by the kind of column
// its name says. Texts are full-width characters, numbers the face's widest digit (a
// total as many as a shop's year reaches: nine), dates and months valid ROC dates (a
// handler may read them), codes capital letters, phones a number with its area code and
// an extension, mobiles a mobile number.

#include <QString>
#include <QVariant>

namespace testsupport {

enum class ValueKind { Text, Code, Digits, Date, Month, Number, Phone, Mobile };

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
// The same as a row read from the database holds it: a number as a double, its digits after
// the first zeros (as wide in every face), so that QVariant::toString() would give it in
// Qt's shortest form, "8e+09", the form a printed number must never take.
QVariant longestDatum(const QString& column, const QString& format = {});

} // namespace testsupport
