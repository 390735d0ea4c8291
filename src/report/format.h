#pragma once
// Output formats of bound fields, in the pattern language the layouts use:
//   "#,##0.00"  1234.5 → "1,234.50"      "0"  → whole number, "#" → nothing for 0
//   "###/##/##" a 7-digit ROC date read as a number: "0991231" → "99/12/31"
//   "pos;neg;zero" sections as usual.
// An empty value prints nothing, a number prints formatted, any other text ("4+0", the
// colours of a print run) prints as it is; an empty pattern prints the value as it is.

#include <QString>
#include <QVariant>

namespace report {

QString formatValue(const QVariant& value, const QString& pattern);
QString formatNumber(double value, const QString& pattern);

} // namespace report
