#pragma once
// A figure worked out from amounts (a line's amount, a subtotal, a sum, a tax), held as its
// exact decimal: 99999999 × 99999999 is 9999999800000001, which no double holds. An amount
// handed over as a double is read as db::decimalFromDouble reads one everywhere: a whole
// number to 2^53 to its last digit, any other by its first 15 significant digits (every amount
// a clerk types, core::StrictNumber's); the figure is shown, stored and named in a refusal from
// its text(), never taken back through a double on the way. There is no limit to its digits:
// a figure of ten ten-digit factors is named whole in the refusal that stops it.

#include "db/decimal.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace core {

class Exact {
public:
    Exact() = default; // 0
    // The double as db::decimalFromDouble reads it (past 10^20 its first 15 significant
    // digits too); infinite or NaN is 0 (no number, as LeadingNumber reads it).
    explicit Exact(double amount);
    explicit Exact(db::Decimal d);
    // The number a text begins with, as LeadingNumber reads it, to its last digit; 0 for none.
    static Exact leading(const QString& text);
    // The same of a value read from the database: a text trimmed, a number as ValueText writes it.
    static Exact leadingOf(const QVariant& value);
    // A stored figure as the SQL function val() reads it, to its last digit: a number column's
    // value as Exact(double) reads it, a text by val()'s grammar (blanks around,
    // grouping commas, a sign, a point, an exponent of one or two digits), anything else and
    // NULL 0. What a store works out of stored figures starts here, never at db::val().
    static Exact stored(const QVariant& value);

    Exact operator+(const Exact& o) const;
    Exact operator-(const Exact& o) const;
    Exact operator*(const Exact& o) const;
    Exact operator-() const;
    Exact& operator+=(const Exact& o) { return *this = *this + o; }
    Exact& operator-=(const Exact& o) { return *this = *this - o; }
    // Rounded to `decimals` places (0 or more), halves away from zero, negatives mirroring positives.
    Exact rounded(int decimals) const;
    // This over `divisor` to `decimals` places, halves away from zero; 0 over a zero divisor.
    Exact over(const Exact& divisor, int decimals) const;

    bool operator==(const Exact& o) const { return (*this <=> o) == 0; }
    std::strong_ordering operator<=>(const Exact& o) const;
    bool isZero() const { return digits_.empty(); }

    // Plain decimal text: no grouping, no trailing zeros ("1010.5", "-250", "0").
    QString text() const;
    // The figure as a double, for what only compares or carries it (a figure that fits a box
    // has at most 15 digits, which a double holds whole).
    double toDouble() const;
    // The figure as db::Decimal's arithmetic takes it; nothing past its 36 digits.
    std::optional<db::Decimal> decimal() const;

private:
    // The value is ±digits / 10^scale, digits least significant first, without zeros at
    // either end that carry nothing (no leading zeros; no fraction zeros).
    std::vector<std::uint8_t> digits_;
    int scale_ = 0;
    bool negative_ = false;

    void normalise();
};

// A sum of many stored figures (a rebuild's month over a year's lines), to its last digit as
// Exact gives it, kept in a machine word while the figures and the sum fit one and as an
// Exact beyond.
class ExactSum {
public:
    // A stored figure as Exact::stored reads it.
    void addStored(const QVariant& value);
    void add(const Exact& x) { rest_ += x; }
    ExactSum& operator+=(const ExactSum& o);
    Exact value() const { return Exact(quick_) + rest_; }

private:
    db::Decimal quick_;
    Exact rest_;
};

} // namespace core
