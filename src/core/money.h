#pragma once
// Amounts: reading the number a typed text begins with, decimal-exact rounding
// and tax. One routine per rule; the SQL function tax(total, rate) installed by
// the db layer is the twin of TaxOf (both rest on db/decimal.h).

#include "core/exact.h"
#include "db/db.h"

#include <QString>

namespace core {

// The number a text begins with, as a clerk types it: blanks before it skipped,
// a sign, digits with grouping commas read whole ("1,000" is 1000), a point and
// decimals; what follows is ignored ("5.5%" reads 5.5). No number, or one
// beyond any amount (it would read as infinite): 0. Never infinite or NaN.
double LeadingNumber(const QString& text);

// The same number as its decimal text, grouping commas dropped ("-1,234.50" ->
// "-1234.50"); empty when the text begins with no number.
QString LeadingNumberText(const QString& text);

// An amount that is not a finite number reached a store; nothing was written.
class AmountRefused : public db::Error {
public:
    using db::Error::Error;
};

// Whether a quantity or amount may be below zero where a store takes it.
enum class Negative { Allowed, Refused };

// Throws AmountRefused naming `caption` ("現金") when `amount` is infinite or NaN, or,
// where the field takes none, below zero.
void RefuseNonFinite(double amount, const QString& caption, Negative negative = Negative::Allowed);
// The rule of a field whose box filters typed keys with FilterKeyAscii's `mode` (ui/fields):
// modes 3 and 7 and an unfiltered box (mode 0 or below) take the minus key, the others not.
Negative NegativeUnderKeyMode(int mode);

// A quantity or amount handed to a store as text, read strictly and as val() reads
// stored text: blanks around it and grouping commas between digits are fine ("1,000"
// is 1000, " 12 " is 12), an empty text is 0. Anything else throws AmountRefused naming
// `caption`, before the store writes a thing: a text that is not only a plain decimal
// ("12abc", "1e5", "nan", "inf", full-width digits), a number that would not stay exact
// as a decimal amount (beyond 10^20, or more than 15 significant digits: PastColumnMessage),
// and, where the field takes none, a negative.
double StrictNumber(const QString& text, const QString& caption, Negative negative = Negative::Allowed);
// Whether StrictNumber takes the text (a negative included); nothing is said.
bool IsStrictNumber(const QString& text);
// A text that reads whole as a number (grouping commas, a sign, a point; past what a number column
// holds too), not empty: a figure, a date, a count typed as digits. Cut, it would be another one:
// no box or cell takes one cut.
bool IsFigureText(const QString& text);

// What a number column holds of a figure: a stored number (DOUBLE PRECISION, or a number text
// the stores write through StrictNumberText) keeps 15 significant digits exactly, below 10^20.
inline constexpr int kNumberColumnDigits = 15;
// Whether the number a text begins with (as LeadingNumberText reads it, grouping commas
// included) is more than a number column holds, so that nothing may be worked out of it; a
// text of any length is judged in one pass. A text beginning with no number is not.
bool PastNumberColumn(const QString& text);
// The one refusal of a typed figure past its column, naming the field and what the column
// takes: 「來紙張數」最多只可輸入15位數字! StrictNumber refuses a plain number past it with it.
QString PastColumnMessage(const QString& caption);
// The same number as the plain decimal text stores write ("1,000.50" -> "1000.5", "" -> "0").
QString StrictNumberText(const QString& text, const QString& caption, Negative negative = Negative::Allowed);

// Rounds to `decimals` places (0 … 18), halves away from zero, negatives
// mirroring positives, on the amount's decimal digits as db::decimalFromDouble reads
// them: 1.005 gives 1.01 although the binary double lies just below 1.005.
double RoundHalfAway(double x, int decimals);
// The leading number of a typed text rounded on the digits as typed, as fixed
// text with `decimals` places: "1234.495" -> "1234.50", "-0.5" at 0 -> "-1",
// no number -> "0.00".
QString RoundHalfAwayText(const QString& text, int decimals);

// An amount as stores and the journal write it: plain decimal text of the double as
// db::decimalFromDouble reads it (a whole one to 2^53 every digit, any other its first 15
// significant digits), no grouping, no trailing zeros ("1010.5", "-250", "0").
QString AmountText(double amount);

// An exact figure as stores and windows write it: Exact::text().
QString AmountText(const Exact& amount);

// The refusal of a figure the program worked out that its box or column cannot hold whole:
// the action that worked it out stops with it ("「印工小計」算出的 32000000000 已超過欄位長度,
// 無法儲存!"), to its last digit up to 64 characters; one longer by its first 20 and its length
// ("99999999999999999999…(65534位數)"). A worked-out figure is never stored cut.
QString FigureTooLongMessage(const QString& caption, const QString& figure);

// The tax of a net amount at a rate in percent: net × rate / 100 taken to two
// decimals, then to whole units, halves away from zero (1230 at 5 -> 62,
// 10489 at 5 -> 524). The SQL function tax(total, rate) gives the same.
double TaxOf(double net, double ratePercent);
Exact TaxOf(const Exact& net, double ratePercent);

// A gross amount that includes the tax, split: the net is gross × 100 /
// (100 + rate) rounded to whole units, the tax the rest. At rate 0 the net is
// the gross itself and the tax 0.
struct TaxSplit {
    Exact net, tax;
};
TaxSplit SplitTaxIncluded(const Exact& gross, double ratePercent);

// An amount in capital numerals as cheques write it, from its plain digits read from
// the right: every digit with its unit, zeros kept ("10005" -> 壹萬零仟零佰零拾伍元整),
// 萬, 億 and 兆 written even over a zero, "元整" once at the end; no digits give 零元整.
QString AmountToCapitals(const QString& digits);
// 0 零, 1 壹 … 9 玖; empty outside 0 … 9.
QString CapitalDigit(int digit);

} // namespace core
