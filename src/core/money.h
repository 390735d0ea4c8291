#pragma once
// Amounts: reading the number a typed text begins with, decimal-exact rounding
// and tax. One routine per rule; the SQL function tax(total, rate) installed by
// the db layer is the twin of TaxOf.

#include <QString>

namespace core {

// The number a text begins with, as a clerk types it: blanks before it skipped,
// a sign, digits with grouping commas read whole ("1,000" is 1000), a point and
// decimals; what follows is ignored ("5.5%" reads 5.5). No number: 0.
double LeadingNumber(const QString& text);
// The same number as its decimal text, grouping commas dropped ("-1,234.50" ->
// "-1234.50"); empty when the text begins with no number.
QString LeadingNumberText(const QString& text);

} // namespace core
