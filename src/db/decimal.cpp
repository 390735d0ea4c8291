#include "db/decimal.h"

#include <cmath>

namespace db {

namespace {

using i128 = __int128;

constexpr int kMaxDigits = 36; // 10^36 leaves room in 128 bits for a sum of two

i128 pow10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

i128 magnitude(i128 v) {
    return v < 0 ? -v : v;
}

bool fits(i128 v) {
    return magnitude(v) < pow10(kMaxDigits);
}

// Drops fraction zeros so that scales stay small through the arithmetic.
Decimal normalised(Decimal d) {
    while (d.scale > 0 && d.units % 10 == 0) {
        d.units /= 10;
        --d.scale;
    }
    return d;
}

// Both to the larger scale; false when that outgrows the arithmetic.
bool aligned(Decimal& a, Decimal& b) {
    const int s = qMax(a.scale, b.scale);
    if (s > kMaxDigits) return false;
    for (Decimal* d : {&a, &b}) {
        i128 r;
        if (__builtin_mul_overflow(d->units, pow10(s - d->scale), &r) || !fits(r)) return false;
        d->units = r;
        d->scale = s;
    }
    return true;
}

// q = n / den rounded half away from zero.
i128 divideRounded(i128 n, i128 den) {
    i128 q = n / den;
    const i128 r = n % den;
    if (magnitude(r) * 2 >= magnitude(den)) q += ((n < 0) != (den < 0)) ? -1 : 1;
    return q;
}

} // namespace

std::optional<Decimal> decimalFromText(QStringView text) {
    Decimal d;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int digits = 0;
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        any = true;
        if (digits > 0 || c != u'0') ++digits;
        if (digits > kMaxDigits || d.scale >= kMaxDigits) return std::nullopt;
        d.units = d.units * 10 + (c.unicode() - u'0');
        if (point) ++d.scale;
    }
    if (!any) return std::nullopt;
    if (negative) d.units = -d.units;
    return normalised(d);
}

std::optional<Decimal> decimalFromDouble(double x) {
    if (!std::isfinite(x) || std::abs(x) >= 1e20) return std::nullopt;
    if (x == 0) return Decimal{};
    // A whole number held exactly is itself: past 15 digits too, so that a whole total
    // prints, adds and is written as its rows.
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    if (std::abs(x) <= kExactWhole && x == std::trunc(x)) return Decimal{i128(qint64(x)), 0};
    // Whole tenths and cents (most of the rest) without the text round trip. When x × 10^s
    // is a whole number below 10^15 that number over 10^s is the nearest 15-digit decimal
    // to x: what the text below gives.
    if (std::abs(x) < 1e13) {
        for (int s = 1; s <= 2; ++s) {
            const double scaled = x * (s == 1 ? 10.0 : 100.0);
            if (scaled == std::trunc(scaled)) return normalised(Decimal{i128(qint64(scaled)), s});
        }
    }
    // 15 significant digits: d.dddddddddddddd e±x
    const QString e = QString::number(x, 'e', 14);
    const qsizetype at = e.indexOf(u'e');
    const int exponent = e.mid(at + 1).toInt();
    QString mantissa = e.left(at);
    mantissa.remove(u'.');
    Decimal d;
    d.units = mantissa.toLongLong(); // sign included
    d.scale = 14 - exponent;
    if (d.scale < 0) {
        d.units *= pow10(-d.scale);
        d.scale = 0;
    }
    d = normalised(d);
    if (d.scale > kMaxDigits) return Decimal{}; // below 10^-22: nothing an amount holds
    return d;
}

double decimalToDouble(Decimal d) {
    // Both exact as doubles: their quotient is correctly rounded, as the text's reading is.
    constexpr i128 kExact = i128(1) << 53;
    if (magnitude(d.units) < kExact && d.scale >= 0 && d.scale <= 22)
        return double(qint64(d.units)) / double(pow10(d.scale));
    return decimalText(d).toDouble();
}

QString decimalText(Decimal d) {
    i128 m = magnitude(d.units);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m > 0);
    if (digits.size() <= d.scale) digits = digits.rightJustified(d.scale + 1, u'0');
    if (d.scale > 0) digits.insert(digits.size() - d.scale, u'.');
    return d.units < 0 ? u'-' + digits : digits;
}

Decimal decimalRound(Decimal d, int decimals) {
    decimals = qBound(0, decimals, kMaxDigits);
    if (d.scale <= decimals) return d;
    return Decimal{divideRounded(d.units, pow10(d.scale - decimals)), decimals};
}

std::optional<Decimal> decimalAdd(Decimal a, Decimal b) {
    if (!aligned(a, b)) return std::nullopt;
    return normalised(Decimal{a.units + b.units, a.scale});
}

std::optional<Decimal> decimalSub(Decimal a, Decimal b) {
    b.units = -b.units;
    return decimalAdd(a, b);
}

std::optional<Decimal> decimalMul(Decimal a, Decimal b) {
    i128 r;
    if (__builtin_mul_overflow(a.units, b.units, &r) || !fits(r) || a.scale + b.scale > kMaxDigits)
        return std::nullopt;
    return normalised(Decimal{r, a.scale + b.scale});
}

std::optional<Decimal> decimalDivRound(Decimal a, Decimal b, int decimals) {
    decimals = qBound(0, decimals, kMaxDigits);
    if (b.units == 0 || b.scale + decimals > kMaxDigits || a.scale > kMaxDigits) return std::nullopt;
    // a / b = a.units * 10^(b.scale + decimals) / (b.units * 10^a.scale), in units of 10^-decimals
    i128 n, den;
    if (__builtin_mul_overflow(a.units, pow10(b.scale + decimals), &n) ||
        __builtin_mul_overflow(b.units, pow10(a.scale), &den))
        return std::nullopt;
    return normalised(Decimal{divideRounded(n, den), decimals});
}

double decimalTax(double net, double ratePercent) {
    const auto n = decimalFromDouble(net), r = decimalFromDouble(ratePercent);
    const auto product = n && r ? decimalMul(*n, *r) : std::nullopt;
    if (!product) { // beyond any amount; the plain arithmetic is as good as any
        const double t = std::round(net * ratePercent) / 100;
        return std::round(t);
    }
    Decimal t = *product;
    t.scale += 2; // / 100
    return decimalToDouble(decimalRound(decimalRound(t, 2), 0));
}

} // namespace db
