#include "report/format.h"

#include "core/money.h"
#include "core/text.h"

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
    double scale = 1;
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
    p.scale = std::pow(10.0, p.decimals);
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

// A value >= 0 in one section.
QString formatSection(double value, const PatternSection& p) {
    const int decimals = p.decimals;
    const double rounded = std::floor(value * p.scale + 0.5 + 1e-9) / p.scale;
    // Whole numbers (dates, counts, most amounts) print their digits without the
    // floating-point formatter: the same text, in a fraction of the time.
    QString digits = decimals == 0 && rounded < 1e15 ? QString::number(qint64(rounded))
                                                     : QString::number(rounded, 'f', decimals);
    QString intDigits = digits, fracDigits;
    if (decimals > 0) {
        intDigits = digits.left(digits.size() - decimals - 1);
        fracDigits = digits.right(decimals);
        while (fracDigits.size() > p.minDecimals && fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
    }
    if (intDigits == u"0") intDigits.clear();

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

// A run of digits (dates, counts) read without the locale-aware parser: the same value,
// exactly, for up to 15 digits.
bool plainDigits(QStringView text, double& value) {
    if (text.isEmpty() || text.size() > 15) return false;
    qint64 n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    value = double(n);
    return true;
}

using PatternSections = QVector<PatternSection>; // the sections of "pos;neg;zero"

// Layouts use a handful of patterns over and over: each thread keeps those it has
// taken apart, a bounded number of them.
const PatternSections& parsedPattern(const QString& pattern) {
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

} // namespace

QString formatNumber(double value, const QString& pattern) {
    if (pattern.isEmpty()) return core::AmountText(value);
    const PatternSections& sections = parsedPattern(pattern);
    if (value < 0) {
        if (sections.size() > 1) return formatSection(-value, sections[1]);
        const QString s = formatSection(-value, sections[0]);
        return s.isEmpty() ? s : u'-' + s;
    }
    if (value == 0 && sections.size() > 2) return formatSection(0, sections[2]);
    return formatSection(value, sections[0]);
}

QString formatValue(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || value.isNull()) return {};
    if (pattern.isEmpty()) return core::ValueText(value);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return formatNumber(value.toDouble(), pattern);
    default:
        break;
    }
    const QString text = value.toString();
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty()) return {};
    double d = 0;
    if (plainDigits(trimmed, d) || core::ReadNumberText(text, &d)) return formatNumber(d, pattern);
    return text;
}

} // namespace report
