/*
 * Works out sums, products, quotients and roundings of decimal figures by school arithmetic on
 * vectors of digits, so no binary fraction enters on the way. The constructors and readers turn
 * doubles, decimals, texts and database values into digits, a scale and a sign; the operators line
 * up scales, hand the bare digits to the magnitude helpers and set the sign themselves. The
 * helpers know neither scale nor sign and count on operands without leading zeros. Results pass
 * through normalise(), which gives a value one representation; comparison, text and the zero test
 * build on that. ExactSum adds through db::Decimal first and falls back to this arithmetic.
 */
#include "core/exact.h"

#include "core/money.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// A magnitude's decimal digits, least significant first, without leading zeros; 0 is empty.
using Digits = std::vector<std::uint8_t>;

// Strips zeros from the most significant end, which is the back. A zero ends up empty, and
// compareMagnitude may then judge by length.
void trim(Digits& d) {
    while (!d.empty() && d.back() == 0)
        d.pop_back();
}

int compareMagnitude(const Digits& a, const Digits& b) {
    // Holds only for trimmed operands: an untrimmed 007 would count as larger than 12.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

Digits addMagnitude(const Digits& a, const Digits& b) {
    Digits r;
    r.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    // The carry keeps the loop going past both operands: 95 + 7 writes 2, 0 and then the carried
    // 1.
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        const int s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        r.push_back(std::uint8_t(s % 10));
        carry = s / 10;
    }
    trim(r);
    return r;
}

// a − b, for a ≥ b.
Digits subtractMagnitude(const Digits& a, const Digits& b) {
    // Starts from a copy of a, so a result digit is read before it is overwritten. With a below b
    // a borrow would be left over at the end and lost, so callers compare first.
    Digits r(a);
    int borrow = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        int s = r[i] - borrow - (i < b.size() ? b[i] : 0);
        borrow = s < 0 ? 1 : 0;
        r[i] = std::uint8_t(s + 10 * borrow);
    }
    trim(r);
    return r;
}

Digits multiplyMagnitude(const Digits& a, const Digits& b) {
    if (a.empty() || b.empty()) return {};
    // Column totals are gathered first and carried afterwards: 12 × 34 gives 8, 10, 3, 0 from the
    // units up, which carry to 408.
    std::vector<unsigned> sums(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            sums[i + j] += unsigned(a[i]) * b[j];
    Digits r;
    r.reserve(sums.size() + 1);
    unsigned carry = 0;
    for (unsigned s : sums) {
        s += carry;
        r.push_back(std::uint8_t(s % 10));
        carry = s / 10;
    }
    for (; carry; carry /= 10)
        r.push_back(std::uint8_t(carry % 10));
    trim(r);
    return r;
}

// a × 10^k.
Digits shifted(const Digits& a, int k) {
    // Zero stays empty whatever the shift; zeros put before nothing would make an untrimmed zero.
    if (a.empty() || k <= 0) return a;
    Digits r(std::size_t(k), 0);
    r.insert(r.end(), a.begin(), a.end());
    return r;
}

// a = q × b + r, for b other than 0: long division, a digit at a time.
void divide(const Digits& a, const Digits& b, Digits& q, Digits& r) {
    q.assign(a.size(), 0);
    r.clear();
    for (std::size_t i = a.size(); i-- > 0;) {
        // Inserting at the front multiplies the remainder by ten and brings down the next digit.
        // The trim is needed when that digit is 0 and the remainder was empty. As the remainder
        // was below b before, at most nine subtractions follow: 47 / 5 brings down 4 (digit 0),
        // then 47 (digit 9), leaving 2.
        r.insert(r.begin(), a[i]);
        trim(r);
        std::uint8_t digit = 0;
        while (compareMagnitude(r, b) >= 0) {
            r = subtractMagnitude(r, b);
            ++digit;
        }
        q[i] = digit;
    }
    trim(q);
}

} // namespace

Exact::Exact(db::Decimal d) : scale_(qMax(0, d.scale)), negative_(d.units < 0) {
    __int128 m = d.units < 0 ? -d.units : d.units;
    for (; m > 0; m /= 10)
        digits_.push_back(std::uint8_t(int(m % 10)));
    // A negative scale becomes trailing zeros, since scale_ is never kept below 0: 5 units at
    // scale -2 are 500.
    digits_ = shifted(digits_, -qMin(0, d.scale));
    normalise();
}

Exact::Exact(double amount) {
    if (const auto d = db::decimalFromDouble(amount)) {
        *this = Exact(*d);
        return;
    }
    if (!std::isfinite(amount)) return;
    // Past 10^20: its 15 significant digits, d.dddddddddddddde+x.
    const QString e = QString::number(std::abs(amount), 'e', 14);
    const qsizetype at = e.indexOf(u'e');
    QString mantissa = e.left(at);
    mantissa.remove(u'.');
    for (qsizetype i = mantissa.size(); i-- > 0;)
        digits_.push_back(std::uint8_t(mantissa[i].unicode() - u'0'));
    // The mantissa without its point is a 15-digit whole number, so the exponent drops by 14:
    // 1.5e21 is 150000000000000 followed by 7 zeros.
    const int exponent = e.mid(at + 1).toInt() - 14;
    if (exponent >= 0)
        digits_ = shifted(digits_, exponent);
    else
        scale_ = -exponent;
    negative_ = amount < 0;
    normalise();
}

Exact Exact::leading(const QString& text) {
    const QString t = LeadingNumberText(text);
    Exact x;
    bool fraction = false;
    // Read from the last character back, so digits arrive least significant first, and the count
    // so far when the point turns up is the scale: in "-12.5" it is 1.
    for (qsizetype i = t.size(); i-- > 0;) {
        const QChar c = t[i];
        if (c == u'.') {
            fraction = true;
            x.scale_ = int(x.digits_.size());
        } else if (c == u'-') {
            x.negative_ = true;
        } else if (c >= u'0' && c <= u'9') {
            x.digits_.push_back(std::uint8_t(c.unicode() - u'0'));
        }
    }
    if (!fraction) x.scale_ = 0;
    x.normalise();
    return x;
}

Exact Exact::leadingOf(const QVariant& value) {
    return leading(TrimmedText(value));
}

Exact Exact::stored(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Exact(db::Decimal{value.toLongLong(), 0});
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Widened to 128 bits before it is stored, so an unsigned value past the signed 64-bit
        // range stays positive.
        return Exact(db::Decimal{__int128(value.toULongLong()), 0});
    case QMetaType::Double:
    case QMetaType::Float:
        return Exact(value.toDouble());
    default:
        break;
    }
    // val()'s grammar (db/functions.cpp), read to the digits instead of to a double.
    const QString text = value.toString();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    QString t;
    t.reserve(e - b);
    // Commas go wherever they stand, and the length limit below counts what is left.
    for (qsizetype i = b; i < e; ++i)
        if (text[i] != u',') t += text[i];
    if (t.size() >= 255) return {};
    const auto digit = [&](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    qsizetype i = 0;
    Exact x;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) x.negative_ = t[i++] == u'-';
    Digits mostFirst;
    int whole = 0, fraction = 0, exponentDigits = 0;
    for (; digit(i); ++i, ++whole)
        mostFirst.push_back(std::uint8_t(t[i].unicode() - u'0'));
    if (i < t.size() && t[i] == u'.')
        for (++i; digit(i); ++i, ++fraction)
            mostFirst.push_back(std::uint8_t(t[i].unicode() - u'0'));
    // Digits on one side of the point are enough: ".5" and "5." pass, a lone sign or point gives
    // 0.
    if (whole == 0 && fraction == 0) return {};
    int exponent = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool down = false;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) down = t[i++] == u'-';
        for (; digit(i); ++i, ++exponentDigits)
            exponent = exponent * 10 + (t[i].unicode() - u'0');
        // A bad exponent makes the whole text 0; the digits before it are not kept.
        if (exponentDigits == 0 || exponentDigits > 2) return {};
        if (down) exponent = -exponent;
    }
    // Anything left unread also gives 0, so "12abc" is 0 here and not 12.
    if (i != t.size() || whole + fraction + exponentDigits > 200) return {};
    x.digits_.assign(mostFirst.rbegin(), mostFirst.rend());
    // The exponent moves the point: "1.25e1" has digits 125 and scale 2 - 1, so 12.5. "5e3" gets
    // scale -3, which is turned into three zeros, 5000.
    x.scale_ = fraction - exponent;
    if (x.scale_ < 0) {
        x.digits_ = shifted(x.digits_, -x.scale_);
        x.scale_ = 0;
    }
    x.normalise();
    return x;
}

// Drops fraction zeros only: digits 1200 at scale 3 become 12 at scale 1, while 1200 at scale 0
// keeps its zeros. Zero loses scale and sign, so there is no negative zero for text() to show.
void Exact::normalise() {
    trim(digits_);
    std::size_t zeros = 0;
    while (scale_ > 0 && zeros < digits_.size() && digits_[zeros] == 0) {
        ++zeros;
        --scale_;
    }
    digits_.erase(digits_.begin(), digits_.begin() + qsizetype(zeros));
    if (digits_.empty()) {
        scale_ = 0;
        negative_ = false;
    }
}

Exact Exact::operator+(const Exact& o) const {
    const int scale = qMax(scale_, o.scale_);
    // Both are brought to the larger scale before digits meet: 1.5 + 0.25 adds 150 and 25 at scale
    // 2. With unlike signs the smaller magnitude is taken from the larger, whose sign the result
    // keeps.
    const Digits a = shifted(digits_, scale - scale_), b = shifted(o.digits_, scale - o.scale_);
    Exact r;
    r.scale_ = scale;
    if (negative_ == o.negative_) {
        r.digits_ = addMagnitude(a, b);
        r.negative_ = negative_;
    } else if (compareMagnitude(a, b) >= 0) {
        r.digits_ = subtractMagnitude(a, b);
        r.negative_ = negative_;
    } else {
        r.digits_ = subtractMagnitude(b, a);
        r.negative_ = o.negative_;
    }
    r.normalise();
    return r;
}

Exact Exact::operator-(const Exact& o) const {
    return *this + -o;
}

Exact Exact::operator-() const {
    Exact r = *this;
    // Zero must stay without a sign, as this result is not normalised again.
    if (!r.isZero()) r.negative_ = !r.negative_;
    return r;
}

Exact Exact::operator*(const Exact& o) const {
    Exact r;
    r.digits_ = multiplyMagnitude(digits_, o.digits_);
    // Scales add: 1.5 × 0.2 is 30 at scale 2, which normalise() shortens to 0.3.
    r.scale_ = scale_ + o.scale_;
    r.negative_ = negative_ != o.negative_;
    r.normalise();
    return r;
}

Exact Exact::rounded(int decimals) const {
    decimals = qMax(0, decimals);
    if (scale_ <= decimals) return *this;
    // The digits below the place go; the first of them decides: 5 or more rounds away.
    const std::size_t cut = std::size_t(scale_ - decimals);
    Exact r;
    if (cut < digits_.size()) r.digits_.assign(digits_.begin() + qsizetype(cut), digits_.end());
    // cut may reach past the digits, because zeros after the point are not held. 0.5 to 0 places
    // keeps nothing, yet its 5 rounds up to 1; for 0.05 cut is 2 with one digit held, so the
    // deciding digit is an unheld 0 and the result is 0.
    if (cut <= digits_.size() && digits_[cut - 1] >= 5) r.digits_ = addMagnitude(r.digits_, Digits{1});
    r.scale_ = decimals;
    r.negative_ = negative_;
    r.normalise();
    return r;
}

Exact Exact::over(const Exact& divisor, int decimals) const {
    if (divisor.isZero()) return {};
    decimals = qMax(0, decimals);
    // this / divisor × 10^decimals = digits × 10^(divisor's scale + decimals) / (its digits × 10^scale)
    const Digits n = shifted(digits_, divisor.scale_ + decimals), d = shifted(divisor.digits_, scale_);
    Exact r;
    Digits rest;
    divide(n, d, r.digits_, rest);
    // Twice the remainder against the divisor decides the rounding without a further digit: 1 /
    // 0.8 to one place divides 100 by 8, giving 12 rest 4, and 8 ≥ 8 makes it 13, so 1.3.
    if (compareMagnitude(addMagnitude(rest, rest), d) >= 0) r.digits_ = addMagnitude(r.digits_, Digits{1});
    r.scale_ = decimals;
    r.negative_ = negative_ != divisor.negative_;
    r.normalise();
    return r;
}

std::strong_ordering Exact::operator<=>(const Exact& o) const {
    // The sign of the exact difference gives the order, so scales need no lining up here.
    const Exact d = *this - o;
    if (d.isZero()) return std::strong_ordering::equal;
    return d.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
}

QString Exact::text() const {
    if (digits_.empty()) return QStringLiteral("0");
    QString out;
    out.reserve(qsizetype(digits_.size()) + 3);
    for (std::size_t i = digits_.size(); i-- > 0;)
        out += QChar(u'0' + digits_[i]);
    if (scale_ > 0) {
        // Pads so that one digit stands before the point: 5 at scale 2 becomes "005", then "0.05".
        if (out.size() <= scale_) out.prepend(QString(scale_ - out.size() + 1, u'0'));
        out.insert(out.size() - scale_, u'.');
    }
    return negative_ ? u'-' + out : out;
}

std::optional<db::Decimal> Exact::decimal() const {
    // 36 digits fit in the 128-bit units, so the loop below cannot overflow.
    if (digits_.size() > 36 || scale_ > 36) return std::nullopt;
    db::Decimal d{0, scale_};
    for (std::size_t i = digits_.size(); i-- > 0;)
        d.units = d.units * 10 + digits_[i];
    if (negative_) d.units = -d.units;
    return d;
}

double Exact::toDouble() const {
    // Both exact as doubles: their quotient is correctly rounded, as the text's reading is.
    if (digits_.size() <= 15 && scale_ <= 22) {
        // 15 digits stay below 2^53 and 10^22 is the largest power of ten a double holds exactly,
        // so the division is the only step that rounds.
        qint64 units = 0;
        for (std::size_t i = digits_.size(); i-- > 0;)
            units = units * 10 + digits_[i];
        double power = 1;
        for (int i = 0; i < scale_; ++i)
            power *= 10;
        const double v = double(units) / power;
        return negative_ ? -v : v;
    }
    return text().toDouble();
}

void ExactSum::addStored(const QVariant& value) {
    std::optional<db::Decimal> d;
    // The type is checked before the cast, which reads the variant's own string without a copy.
    // Other types, and figures the quick sum cannot take, go to rest_ instead; quick_ changes only
    // when an addition succeeds, so no figure counts twice.
    if (value.typeId() == QMetaType::Double)
        d = db::decimalFromDouble(value.toDouble());
    else if (value.typeId() == QMetaType::QString &&
             static_cast<const QString*>(value.constData())->size() <= 200)
        d = db::decimalFromText(*static_cast<const QString*>(value.constData()));
    if (d) {
        if (const auto sum = db::decimalAdd(quick_, *d)) {
            quick_ = *sum;
            return;
        }
    }
    rest_ += Exact::stored(value);
}

ExactSum& ExactSum::operator+=(const ExactSum& o) {
    // If the two quick sums do not fit together, the other's moves into rest_ and quick_ stays as
    // it was; value() adds both parts.
    if (const auto sum = db::decimalAdd(quick_, o.quick_))
        quick_ = *sum;
    else
        rest_ += Exact(o.quick_);
    rest_ += o.rest_;
    return *this;
}

} // namespace core
