#pragma once
// Output formats of bound fields, in the pattern language the layouts use:
//   "#,##0.00"  1234.5 → "1,234.50"      "0"  → whole number, "#" → nothing for 0
//   "###/##/##" a 7-digit ROC date read as a number: "0991231" → "99/12/31"
//   "pos;neg;zero" sections as usual.
// An empty value prints nothing, a number prints formatted, any other text ("4+0", the
// colours of a print run) prints as it is; an empty pattern prints the value as it is.
// A figure is rounded in decimal, halves away from zero, from its own digits: a number
// stored as text from the digits it was stored with, a double as db::decimalFromDouble
// reads it (a whole one to 2^53 every digit, any other its first 15 significant digits).

#include <QString>
#include <QVariant>
#include <functional>

namespace core {
class Exact;
}

namespace report {

// Patterns that print every decimal a figure holds: a stored figure carries at most 36
// (db::Decimal's digits), and a figure with fewer decimals than placeholders is not rounded.
inline constexpr const char kEveryDecimal[] = "#,##0.####################################";
// The same with two decimals at least (prices).
inline constexpr const char kTwoOrEveryDecimal[] = "#,##0.00##################################";

QString formatValue(const QVariant& value, const QString& pattern);
QString formatNumber(double value, const QString& pattern);
// A figure worked out on its digits (a total, a running balance), printed from those digits,
// never through a double.
QString formatNumber(const core::Exact& value, const QString& pattern);

// The layout checks learn every pattern a figure is printed through: each is handed to
// `watch` as a figure uses it (an empty function: none is).
void setPatternWatchForTests(std::function<void(const QString& pattern)> watch);

} // namespace report
