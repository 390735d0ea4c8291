#pragma once
// Exact decimal arithmetic on amounts. core's money routines are built on it,
// and so is the SQLite function tax(), so the two cannot drift apart.
//
// A double is read one way everywhere: a whole number it holds exactly (to 2^53, 2^53
// included) is that number, to its last digit, so a total of whole rows is its rows; any
// other as its first 15 significant digits, the precision a double holds any typed amount
// to: 1.005 is 1.005 although the binary value lies just below it, and the noise a sum
// leaves in the 16th and 17th digits is dropped. The SQL function tax() reads its
// arguments so on both backends.

#include <QString>
#include <QStringView>
#include <optional>

namespace db {

struct Decimal {
    __int128 units = 0; // the value is units / 10^scale
    int scale = 0;
};

// A plain decimal text: a sign, digits, a point and digits ("-1234.50", ".5").
// No exponent, no commas; empty or too long (over 36 digits) gives nothing.
std::optional<Decimal> decimalFromText(QStringView text);
// The reading above. Nothing for infinities, NaN and magnitudes of 10^20 and more.
std::optional<Decimal> decimalFromDouble(double x);
double decimalToDouble(Decimal d);
// Fixed text with d.scale decimals; never "-0".
QString decimalText(Decimal d);

// Rounds to `decimals` places (0 … 36), halves away from zero.
Decimal decimalRound(Decimal d, int decimals);
// Nothing when the result outgrows the arithmetic.
std::optional<Decimal> decimalAdd(Decimal a, Decimal b);
std::optional<Decimal> decimalSub(Decimal a, Decimal b);
std::optional<Decimal> decimalMul(Decimal a, Decimal b);
// a / b to `decimals` places, halves away from zero; nothing for b = 0.
std::optional<Decimal> decimalDivRound(Decimal a, Decimal b, int decimals);

// The tax of a net amount: net × rate / 100 taken to two decimals, then to whole
// units, halves away from zero. Both core::TaxOf and the SQL function tax() are this.
double decimalTax(double net, double ratePercent);

} // namespace db
