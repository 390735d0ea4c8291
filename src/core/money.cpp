/*
 * Reads typed or stored text as amounts, rounds and taxes them on decimal digits so that binary
 * fractions do not decide a rounding, and writes them back as text. Lenient reading takes the
 * number a text begins with and falls back to 0; strict reading takes the whole text or throws
 * AmountRefused, testing first its form, then the column's limits, then the sign. The tax of an
 * exact figure tries db::Decimal first and falls back to Exact. The functions share no changing
 * state, so they can be called in any order.
 */
#include "core/money.h"

#include "db/decimal.h"

#include <cmath>
#include <optional>

namespace core {

QString LeadingNumberText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The bound is part of the test, so the look-ahead at i + 1 below may run past the end of the
    // text.
    auto digit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == QChar(0x3000)))
        ++i;
    QString out;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') out += u'-';
        ++i;
    }
    bool any = false;
    // A comma is skipped only between two digits: "1,000" gives 1000, while "12," and "1,,2" stop
    // at 12 and 1.
    while (digit(i) || (any && i < n && text[i] == u',' && digit(i + 1))) {
        if (text[i] != u',') out += text[i];
        any = true;
        ++i;
    }
    // ".5" and "5." both count as numbers; a point with no digit on either side does not.
    if (i < n && text[i] == u'.' && (any || digit(i + 1))) {
        out += u'.';
        ++i;
        while (digit(i)) {
            out += text[i];
            any = true;
            ++i;
        }
    }
    // A lone sign has already put "-" into out, so the flag decides, not whether out is empty.
    return any ? out : QString();
}

double LeadingNumber(const QString& text) {
    const QString t = LeadingNumberText(text);
    const double n = t.isEmpty() ? 0.0 : t.toDouble();
    return std::isfinite(n) ? n : 0.0;
}

namespace {

AmountRefused negativeRefused(const QString& caption) {
    return AmountRefused(QStringLiteral("「%1」不可為負數, 無法儲存!").arg(caption));
}

// An ideographic blank (U+3000), which LeadingNumberText skips, is not among these, so
// StrictNumber refuses a text that begins with one.
bool storedBlank(QChar c) { // the blanks val() trims
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool plainDigit(const QString& t, qsizetype i) {
    return i >= 0 && i < t.size() && t[i] >= u'0' && t[i] <= u'9';
}

// A plain number text with the grouping commas between its integer digits dropped (a sign,
// digits, a point and digits); nothing for any other text, whatever its length.
std::optional<QString> plainNumberText(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    bool fraction = false, digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',') {
            // The commas need not stand in threes: "1,2,3" passes as 123. plainDigit answers false
            // outside the text, which covers a comma at either end.
            if (fraction || !plainDigit(text, i - 1) || !plainDigit(text, i + 1)) return std::nullopt;
            continue;
        }
        if (c == u'.') {
            if (fraction) return std::nullopt;
            fraction = true;
        } else if (c == u'+' || c == u'-') {
            if (i != 0) return std::nullopt;
        } else if (c >= u'0' && c <= u'9') {
            digits = true;
        } else {
            return std::nullopt;
        }
        plain += c;
    }
    if (!digits) return std::nullopt;
    return plain;
}

// The decimal of a plain number text where a number column keeps it exactly: at most
// kNumberColumnDigits significant digits (a whole number's trailing zeros carry none), below
// 10^20. Nothing past the column: a double holds 1234567890123456 whole, the column not.
std::optional<db::Decimal> exactDecimal(const QString& plain) {
    const auto d = db::decimalFromText(plain); // nothing past 36 digits, at once
    if (!d) return std::nullopt;
    int digits = 0, trailingZeros = 0;
    // Counts digits from the right; a zero is trailing only while every digit before it was a zero
    // too. 1200 gives 4 digits with 2 trailing, 1020 gives 4 with 1. Zero skips the loop and
    // passes both limits.
    for (__int128 m = d->units < 0 ? -d->units : d->units; m > 0; m /= 10, ++digits)
        if (m % 10 == 0 && trailingZeros == digits) ++trailingZeros;
    // Digits less scale is the length of the integer part: 123.45 is held as 12345 at scale 2, so
    // 5 - 2 = 3.
    if (digits - d->scale > 20) return std::nullopt; // 10^20 and more
    if (digits - trailingZeros > kNumberColumnDigits) return std::nullopt;
    return d;
}

} // namespace

Negative NegativeUnderKeyMode(int mode) {
    // The whole chain of || is the condition of ?:, so modes 1, 2, 4, 5, 6 and 8 refuse a negative
    // and every other mode allows it.
    return mode <= 0 || mode == 3 || mode == 7 || mode > 8 ? Negative::Allowed : Negative::Refused;
}

double StrictNumber(const QString& text, const QString& caption, Negative negative) {
    qsizetype b = 0, e = text.size();
    while (b < e && storedBlank(text[b]))
        ++b;
    while (e > b && storedBlank(text[e - 1]))
        --e;
    // Must come before the parser, which refuses a text without digits; a blank field is stored as
    // 0.
    if (b == e) return 0;
    const auto plain = plainNumberText(text.mid(b, e - b));
    if (!plain) throw AmountRefused(QStringLiteral("「%1」不是正確的數字, 無法儲存!").arg(caption));
    const auto d = exactDecimal(*plain);
    if (!d) throw AmountRefused(PastColumnMessage(caption));
    // The sign is judged on the parsed value, not on the typed minus, so "-0" passes even where
    // negatives are refused.
    if (negative == Negative::Refused && d->units < 0) throw negativeRefused(caption);
    return db::decimalToDouble(*d);
}

bool PastNumberColumn(const QString& text) {
    const QString lead = LeadingNumberText(text);
    return !lead.isEmpty() && !exactDecimal(lead);
}

QString PastColumnMessage(const QString& caption) {
    return QStringLiteral("「%1」最多只可輸入%2位數字!").arg(caption).arg(kNumberColumnDigits);
}

void RefuseNonFinite(double amount, const QString& caption, Negative negative) {
    // Tested before the sign because NaN < 0 is false: a NaN would slip through the second test.
    if (!std::isfinite(amount))
        throw AmountRefused(QStringLiteral("「%1」不是正確的金額, 無法儲存!").arg(caption));
    if (negative == Negative::Refused && amount < 0) throw negativeRefused(caption);
}

bool IsStrictNumber(const QString& text) {
    try {
        StrictNumber(text, QString());
        return true;
    } catch (const AmountRefused&) {
        return false;
    }
}

bool IsFigureText(const QString& text) {
    const QString t = text.trimmed();
    // StrictNumber reads an empty text as 0, so without this test a blank box would count as a
    // figure.
    if (t.isEmpty()) return false;
    return IsStrictNumber(t) || (PastNumberColumn(t) && LeadingNumberText(t) == t);
}

QString StrictNumberText(const QString& text, const QString& caption, Negative negative) {
    return AmountText(StrictNumber(text, caption, negative));
}

double RoundHalfAway(double x, int decimals) {
    const auto d = db::decimalFromDouble(x);
    if (!d) return x; // infinite, or too large to carry a fraction
    return db::decimalToDouble(db::decimalRound(*d, decimals));
}

QString RoundHalfAwayText(const QString& text, int decimals) {
    const QString n = LeadingNumberText(text);
    db::Decimal d;
    if (!n.isEmpty() && std::isfinite(n.toDouble())) { // beyond any amount reads as no number
        const auto exact = db::decimalFromText(n);
        // The typed digits come first because a double may already have lost some of them. Only
        // when they do not fit a decimal is the double's decimal used, and when that fails too,
        // the double is printed directly.
        const auto near = exact ? exact : db::decimalFromDouble(n.toDouble());
        if (!near) return QString::number(n.toDouble(), 'f', qBound(0, decimals, 18));
        d = *near;
    }
    d = db::decimalRound(d, decimals);
    // Pad to the places asked for.
    const int places = qBound(0, decimals, 18);
    // Units and scale grow together, so the value stays the same: 5 at two places goes from 5 at
    // scale 0 to 500 at scale 2.
    while (d.scale < places) {
        d.units *= 10;
        ++d.scale;
    }
    return db::decimalText(d);
}

QString AmountText(double amount) {
    const auto d = db::decimalFromDouble(amount);
    // A double that yields no decimal is printed in fixed notation, so a huge amount does not turn
    // into exponent form.
    return d ? db::decimalText(*d) : QString::number(amount, 'f', 0);
}

QString AmountText(const Exact& amount) {
    return amount.text();
}

QString FigureTooLongMessage(const QString& caption, const QString& figure) {
    // Named to its last digit, unless it runs to thousands: then its head and its length.
    constexpr qsizetype kNamedWhole = 64, kHead = 20;
    const QString named = figure.size() <= kNamedWhole
                              ? figure
                              : figure.left(kHead) + QStringLiteral("…(%1位數)").arg(figure.size());
    // Both values go into one arg call, so a "%2" inside the caption is not taken for the
    // placeholder.
    return QStringLiteral("「%1」算出的 %2 已超過欄位長度, 無法儲存!").arg(caption, named);
}

double TaxOf(double net, double ratePercent) {
    return db::decimalTax(net, ratePercent);
}

Exact TaxOf(const Exact& net, double ratePercent) {
    // In a machine word where the figures fit one (a rebuild takes a tax for every month).
    const auto n = net.decimal(), r = db::decimalFromDouble(ratePercent);
    // Empty when either factor has no decimal or their product does not fit; the slower exact
    // route below then takes over and has to round in the same two steps.
    if (const auto product = n && r ? db::decimalMul(*n, *r) : std::nullopt) {
        db::Decimal t = *product;
        t.scale += 2; // / 100
        // The two roundings cannot be merged: 1 at 49.5 percent is 0.495, which becomes 0.50 and
        // then 1, while rounding once would give 0.
        return Exact(db::decimalRound(db::decimalRound(t, 2), 0));
    }
    return (net * Exact(ratePercent)).over(Exact(100.0), 2).rounded(0);
}

TaxSplit SplitTaxIncluded(const Exact& gross, double ratePercent) {
    // Returns the gross unrounded; the division below would cut its decimals to whole units.
    if (ratePercent == 0) return {gross, Exact()};
    // Multiplying first leaves a single rounding, at the division: 1000 at 5 is 100000 / 105 =
    // 952.38, so net 952. The tax is then the difference, 48, and the two parts add up to the
    // gross.
    const Exact net = (gross * Exact(100.0)).over(Exact(100.0) + Exact(ratePercent), 0);
    return {net, gross - net};
}

QString CapitalDigit(int digit) {
    // Each numeral is one UTF-16 unit, so the digit's value is also its index.
    static const QString digits = QStringLiteral("零壹貳參肆伍陸柒捌玖");
    return digit >= 0 && digit <= 9 ? digits.mid(digit, 1) : QString();
}

QString AmountToCapitals(const QString& digits) {
    const QString t = digits.trimmed();
    if (t.isEmpty()) return QStringLiteral("零元整");
    // Indexed by the place from the right, starting at 0; "元整" sits at the units place and is
    // therefore written once.
    static const QString units[] = {QStringLiteral("元整"), QStringLiteral("拾"), QStringLiteral("佰"),
                                    QStringLiteral("仟"),   QStringLiteral("萬"), QStringLiteral("拾"),
                                    QStringLiteral("佰"),   QStringLiteral("仟"), QStringLiteral("億"),
                                    QStringLiteral("拾"),   QStringLiteral("佰"), QStringLiteral("仟"),
                                    QStringLiteral("兆"),   QStringLiteral("拾"), QStringLiteral("佰"),
                                    QStringLiteral("仟")};
    QString out;
    for (int p = 1; p <= t.size(); ++p) {
        const QChar c = t[t.size() - p];
        // The unit is prepended before its digit so that the digit ends up to its left: "205"
        // grows from 伍元整 to 零拾伍元整 to 貳佰零拾伍元整. Digits beyond the sixteenth place get no unit.
        if (p <= 16) out.prepend(units[p - 1]);
        // A character that is no digit still takes a place and is written 零, so callers must pass
        // whole digits without commas, sign or point.
        out.prepend(CapitalDigit(c.isDigit() ? c.digitValue() : 0));
    }
    return out;
}

} // namespace core
