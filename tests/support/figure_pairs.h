#pragma once
// Figures of 1 to 15 significant digits in every split of whole and decimal digits, pairs of
// them (pairs that nearly cancel among them: 98765432.1 and 98765432), and their sum,
// difference and product worked out by hand on the digits, so that a store's stored text can be
// held to the decimal result without the test leaning on the arithmetic it checks.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace testsupport {

// A plain decimal text in one form: no sign for zero, no leading zeros, no trailing decimal zeros
// ("-0012.500" -> "-12.5", ".5" -> "0.5", "-0" -> "0").
inline QString plainFigure(QString text) {
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) text.remove(0, 1);
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot), fraction = dot < 0 ? QString() : text.mid(dot + 1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString out = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    return negative && out != u"0" ? u'-' + out : out;
}

namespace figures_detail {

// A figure as sign, digits and scale: the value is ±digits / 10^scale.
struct Digits {
    bool negative = false;
    QString digits; // most significant first, at least one
    int scale = 0;
};

inline Digits split(const QString& text) {
    const QString plain = plainFigure(text);
    Digits d;
    d.negative = plain.startsWith(u'-');
    const QString magnitude = d.negative ? plain.mid(1) : plain;
    const qsizetype dot = magnitude.indexOf(u'.');
    d.digits = dot < 0 ? magnitude : magnitude.left(dot) + magnitude.mid(dot + 1);
    d.scale = dot < 0 ? 0 : int(magnitude.size() - dot - 1);
    return d;
}

inline QString join(bool negative, QString digits, int scale) {
    if (digits.size() <= scale) digits = QString(scale + 1 - digits.size(), u'0') + digits;
    if (scale > 0) digits.insert(digits.size() - scale, u'.');
    return plainFigure((negative ? QStringLiteral("-") : QString()) + digits);
}

// Both to the same scale and length.
inline void align(Digits& a, Digits& b) {
    const int scale = qMax(a.scale, b.scale);
    a.digits += QString(scale - a.scale, u'0');
    b.digits += QString(scale - b.scale, u'0');
    a.scale = b.scale = scale;
    const qsizetype n = qMax(a.digits.size(), b.digits.size());
    a.digits = a.digits.rightJustified(n, u'0');
    b.digits = b.digits.rightJustified(n, u'0');
}

inline QString addMagnitudes(const QString& a, const QString& b) { // same length
    QString out(a.size(), u'0');
    int carry = 0;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        const int s = (a[i].unicode() - u'0') + (b[i].unicode() - u'0') + carry;
        out[i] = QChar(u'0' + s % 10);
        carry = s / 10;
    }
    return carry ? u'1' + out : out;
}

inline QString subtractMagnitudes(const QString& a, const QString& b) { // a >= b, same length
    QString out(a.size(), u'0');
    int borrow = 0;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        int s = (a[i].unicode() - u'0') - (b[i].unicode() - u'0') - borrow;
        borrow = s < 0;
        out[i] = QChar(u'0' + (s + 10) % 10);
    }
    return out;
}

} // namespace figures_detail

// a + b, a − b and a × b, exact, in plainFigure's form.
inline QString figureSum(const QString& a, const QString& b) {
    using namespace figures_detail;
    Digits x = split(a), y = split(b);
    align(x, y);
    if (x.negative == y.negative) return join(x.negative, addMagnitudes(x.digits, y.digits), x.scale);
    if (x.digits >= y.digits) return join(x.negative, subtractMagnitudes(x.digits, y.digits), x.scale);
    return join(y.negative, subtractMagnitudes(y.digits, x.digits), x.scale);
}

inline QString figureDifference(const QString& a, const QString& b) {
    const QString minusB = plainFigure(b).startsWith(u'-') ? plainFigure(b).mid(1) : u'-' + plainFigure(b);
    return figureSum(a, minusB);
}

inline QString figureProduct(const QString& a, const QString& b) {
    using namespace figures_detail;
    const Digits x = split(a), y = split(b);
    std::vector<int> sum(size_t(x.digits.size() + y.digits.size()), 0);
    for (qsizetype i = 0; i < x.digits.size(); ++i)
        for (qsizetype j = 0; j < y.digits.size(); ++j)
            sum[size_t(i + j + 1)] += (x.digits[i].unicode() - u'0') * (y.digits[j].unicode() - u'0');
    for (size_t k = sum.size() - 1; k > 0; --k) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    QString digits;
    for (int d : sum)
        digits += QChar(u'0' + d);
    return join(x.negative != y.negative, digits, x.scale + y.scale);
}

// Figures of 1 to `maxDigits` significant digits in every split of whole and decimal digits
// (a figure below 1 with up to maxDigits − significant leading decimal zeros as well): nines,
// a run of digits, a five at the last place and one drawn at random for each split.
inline QStringList figuresOfEverySplit(int maxDigits = 15, quint32 seed = 15) {
    QRandomGenerator random(seed);
    QStringList out;
    for (int significant = 1; significant <= maxDigits; ++significant) {
        QStringList runs;
        runs << QString(significant, u'9');
        QString counting;
        for (int i = 0; i < significant; ++i)
            counting += QChar(u'1' + (i + significant) % 9);
        runs << counting;
        runs << (significant == 1 ? QStringLiteral("5") : u'1' + QString(significant - 2, u'0') + u'5');
        QString drawn(1, QChar(u'1' + random.bounded(9)));
        for (int i = 1; i < significant; ++i)
            drawn += QChar(u'0' + random.bounded(10));
        runs << drawn;
        for (int whole = 0; whole <= significant; ++whole) {
            const int decimals = significant - whole;
            const int zeros = whole == 0 ? qMin(2, maxDigits - significant) : 0;
            for (int z = 0; z <= zeros; ++z)
                for (const QString& run : runs) {
                    if (decimals == 0) {
                        out << run;
                        continue;
                    }
                    out << (whole == 0 ? QStringLiteral("0.") + QString(z, u'0') + run
                                       : run.left(whole) + u'.' + run.mid(whole));
                }
        }
    }
    out.removeDuplicates();
    return out;
}

// Pairs of such figures: each with one drawn from the others, with the figure its last digit
// dropped and with its whole part (pairs that nearly cancel), and with its own negative's
// neighbour; signs mixed. Each pair is (a, b) for a + b, a − b or a × b.
inline std::vector<std::pair<QString, QString>> figurePairs(int maxDigits = 15, quint32 seed = 15) {
    const QStringList figures = figuresOfEverySplit(maxDigits, seed);
    QRandomGenerator random(seed + 1);
    std::vector<std::pair<QString, QString>> out;
    auto negated = [](const QString& f) { return f.startsWith(u'-') ? f.mid(1) : u'-' + f; };
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const QString& a = figures[i];
        const QString other = figures[random.bounded(int(figures.size()))];
        out.emplace_back(a, random.bounded(2) ? other : negated(other));
        if (a.size() > 1) {
            QString shorter = a.left(a.size() - 1);
            if (shorter.endsWith(u'.')) shorter.chop(1);
            if (!shorter.isEmpty() && shorter != u"0") out.emplace_back(a, shorter);
        }
        if (const qsizetype dot = a.indexOf(u'.'); dot > 0 && a.left(dot) != u"0") out.emplace_back(a, a.left(dot));
        out.emplace_back(negated(a), figureSum(a, QStringLiteral("0.001")));
    }
    return out;
}

} // namespace testsupport
