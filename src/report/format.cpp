#include "report/format.h"

#include "core/exact.h"
#include "core/money.h"
#include "core/text.h"
#include "db/decimal.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

bool isPlaceholder(QChar c) {
    return c == u'#' || c == u'0';
}

// One section of a pattern (no ';'), taken apart once: what a value needs to be printed.
struct PatternSection {
    QString intPat;     // the part before the '.'
    QString fracSuffix; // literals after the decimal placeholders
    bool hasDot = false;
    int decimals = 0, minDecimals = 0;
    bool grouping = false;
    int zeros = 0;          // '0' placeholders of a grouped integer part
    QString prefix, suffix; // literals around a grouped integer part
    int firstPlaceholder = 0;
};

PatternSection parseSection(const QString& pattern) {
    PatternSection p;
    const int dot = int(pattern.indexOf(u'.'));
    p.hasDot = dot >= 0;
    p.intPat = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);
    for (QChar c : fracPat) {
        if (!isPlaceholder(c)) break;
        ++p.decimals;
        if (c == u'0') p.minDecimals = p.decimals;
    }
    p.fracSuffix = fracPat.mid(p.decimals);
    const QString& intPat = p.intPat;
    p.grouping = intPat.contains(u',');
    if (p.grouping) {
        for (QChar c : intPat)
            if (c == u'0') ++p.zeros;
        const int first = int(std::find_if(intPat.begin(), intPat.end(),
                                           [](QChar c) { return isPlaceholder(c) || c == u','; }) -
                              intPat.begin());
        int last = int(intPat.size()) - 1;
        while (last >= 0 && !isPlaceholder(intPat[last]) && intPat[last] != u',')
            --last;
        p.prefix = intPat.left(first);
        p.suffix = intPat.mid(last + 1);
    } else {
        while (p.firstPlaceholder < intPat.size() && !isPlaceholder(intPat[p.firstPlaceholder]))
            ++p.firstPlaceholder;
    }
    return p;
}

// A figure's digits rounded to a section's places: its whole digits ("" for none) and its
// decimals, past the section's least the trailing zeros dropped.
struct Digits {
    QString whole, fraction;
};

// Rounded in decimal, halves away from zero, from the figure's own digits: a binary product
// such as 99999999.9 × 10^8 is past 2^53 and no longer the figure.
Digits roundedDigits(db::Decimal d, const PatternSection& p) {
    if (d.scale > p.decimals) d = db::decimalRound(d, p.decimals);
    Digits out;
    // Most figures (dates, counts, amounts) fit 64 bits: their digits without the 128-bit loop.
    constexpr __int128 kFits = __int128(1) << 62;
    QString digits = d.units < kFits ? QString::number(qint64(d.units)) : db::decimalText({d.units, 0});
    if (d.scale > 0) {
        if (digits.size() <= d.scale) digits = digits.rightJustified(d.scale + 1, u'0');
        out.fraction = digits.right(d.scale);
        digits.chop(d.scale);
    }
    out.whole = std::move(digits);
    while (out.fraction.size() > p.minDecimals && out.fraction.endsWith(u'0'))
        out.fraction.chop(1);
    while (out.fraction.size() < p.minDecimals)
        out.fraction.append(u'0');
    if (out.whole == u"0") out.whole.clear();
    return out;
}

// A figure beyond what a stored number holds (10^20 and more): its first 15 significant
// digits, as every figure is read.
Digits hugeDigits(double value, const PatternSection& p) {
    const QString e = QString::number(value, 'e', core::kNumberColumnDigits - 1);
    const qsizetype at = e.indexOf(u'e');
    QString whole = e.left(at).remove(u'.');
    const int exponent = e.mid(at + 1).toInt();
    if (exponent + 1 > whole.size()) whole.append(QString(exponent + 1 - whole.size(), u'0'));
    return {whole, QString(p.minDecimals, u'0')};
}

// A figure >= 0 in one section.
QString formatSection(const Digits& figure, const PatternSection& p) {
    const QString& intDigits = figure.whole;
    const QString& fracDigits = figure.fraction;

    // Integer part: fill the placeholders from the right; literals stand where written,
    // except in front of the first digit printed.
    const QString& intPat = p.intPat;
    QString intOut;
    if (p.grouping) {
        QString d = intDigits;
        while (d.size() < p.zeros)
            d.prepend(u'0');
        for (int i = int(d.size()) - 3; i > 0; i -= 3)
            d.insert(i, u',');
        intOut = p.prefix + d + p.suffix;
    } else {
        const int firstPlaceholder = p.firstPlaceholder;
        // Right to left; the leftmost placeholder takes every digit left over. A cell is a
        // slice of the digits or of the pattern, kept in place: dates go through here once
        // a line, and a string per cell cost more than the rest of the line.
        struct Cell {
            qsizetype from, length;
            bool fromDigits, digit;
        };
        QVarLengthArray<Cell, 16> cells; // rightmost first
        int di = int(intDigits.size()) - 1;
        for (int i = int(intPat.size()) - 1; i >= firstPlaceholder; --i) {
            const QChar c = intPat[i];
            if (!isPlaceholder(c))
                cells.append({i, 1, false, false});
            else if (i == firstPlaceholder && di >= 0)
                cells.append({0, di + 1, true, true}), di = -1;
            else if (di >= 0)
                cells.append({di--, 1, true, true});
            else if (c == u'0')
                cells.append({i, 1, false, true}); // the pattern's own "0"
            else
                cells.append({0, 0, false, false});
        }
        // Literals in front of the first digit printed go with the unused '#'.
        qsizetype start = cells.size() - 1;
        while (start >= 0 && !cells[start].digit)
            --start;
        intOut.reserve(firstPlaceholder + intDigits.size() + intPat.size());
        intOut.append(QStringView(intPat).left(firstPlaceholder));
        for (qsizetype k = start; k >= 0; --k) {
            const Cell& cell = cells[k];
            intOut +=
                (cell.fromDigits ? QStringView(intDigits) : QStringView(intPat)).mid(cell.from, cell.length);
        }
    }
    if (!p.hasDot) return intOut;
    QString out = intOut + u'.' + fracDigits;
    if (out.endsWith(u'.')) out.chop(1);
    return out + p.fracSuffix;
}

// A run of digits (dates, counts) read without the general parser, for up to 15 digits.
bool plainDigits(QStringView text, qint64& value) {
    if (text.isEmpty() || text.size() > 15) return false;
    qint64 n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    value = n;
    return true;
}

using PatternSections = QVector<PatternSection>; // the sections of "pos;neg;zero"

std::function<void(const QString&)> g_patternWatch;

// Layouts use a handful of patterns over and over: each thread keeps those it has
// taken apart, a bounded number of them.
const PatternSections& parsedPattern(const QString& pattern) {
    if (g_patternWatch) g_patternWatch(pattern);
    constexpr qsizetype kKept = 64;
    thread_local QHash<QString, PatternSections> kept;
    auto it = kept.constFind(pattern);
    if (it != kept.cend()) return *it;
    if (kept.size() >= kKept) kept.clear();
    PatternSections parsed;
    for (const QString& s : pattern.split(u';'))
        parsed.append(parseSection(s));
    return *kept.insert(pattern, parsed);
}

// A figure as its sections print it: the second for a negative, the third for zero;
// `digitsOf` gives its magnitude's digits rounded to a section's places.
template <class DigitsOf>
QString formatSigned(bool negative, bool zero, const PatternSections& sections, DigitsOf digitsOf) {
    const auto print = [&](const PatternSection& p) { return formatSection(digitsOf(p), p); };
    if (negative) {
        if (sections.size() > 1) return print(sections[1]);
        const QString s = print(sections[0]);
        return s.isEmpty() ? s : u'-' + s;
    }
    if (zero && sections.size() > 2) return print(sections[2]);
    return print(sections[0]);
}

QString formatDecimal(db::Decimal d, const PatternSections& sections) {
    const bool negative = d.units < 0;
    if (negative) d.units = -d.units;
    return formatSigned(negative, d.units == 0, sections,
                        [&d](const PatternSection& p) { return roundedDigits(d, p); });
}

} // namespace

QString formatNumber(double value, const QString& pattern) {
    if (pattern.isEmpty()) return core::AmountText(value);
    const PatternSections& sections = parsedPattern(pattern);
    if (const auto d = db::decimalFromDouble(value)) return formatDecimal(*d, sections);
    if (!std::isfinite(value)) return QString::number(value);
    return formatSigned(value < 0, false, sections,
                        [value](const PatternSection& p) { return hugeDigits(std::abs(value), p); });
}

void setPatternWatchForTests(std::function<void(const QString& pattern)> watch) {
    g_patternWatch = std::move(watch);
}

QString formatNumber(const core::Exact& value, const QString& pattern) {
    return formatValue(value.text(), pattern);
}

QString formatValue(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || value.isNull()) return {};
    if (pattern.isEmpty()) return core::ValueText(value);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return formatDecimal(db::Decimal{value.toLongLong(), 0}, parsedPattern(pattern));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return formatDecimal(db::Decimal{__int128(value.toULongLong()), 0}, parsedPattern(pattern));
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), pattern);
    default:
        break;
    }
    const QString text = value.toString();
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty()) return {};
    // A number stored as text is printed from the digits it was stored with.
    qint64 whole = 0;
    if (plainDigits(trimmed, whole)) return formatDecimal(db::Decimal{whole, 0}, parsedPattern(pattern));
    const QString digits = core::ReadNumberDigits(text);
    if (digits.isEmpty()) return text;
    if (const auto d = db::decimalFromText(digits)) return formatDecimal(*d, parsedPattern(pattern));
    return formatNumber(digits.toDouble(), pattern); // past 36 digits: as a double holds it
}

} // namespace report
