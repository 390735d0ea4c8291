#include "report/format.h"

#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

bool isPlaceholder(QChar c) {
    return c == u'#' || c == u'0';
}

// One section of a pattern (no ';'), for a value >= 0.
QString formatSection(double value, const QString& pattern) {
    const int dot = pattern.indexOf(u'.');
    const QString intPat = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);

    int decimals = 0, minDecimals = 0;
    for (QChar c : fracPat) {
        if (!isPlaceholder(c)) break;
        ++decimals;
        if (c == u'0') minDecimals = decimals;
    }
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::floor(value * scale + 0.5 + 1e-9) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString intDigits = digits, fracDigits;
    if (decimals > 0) {
        intDigits = digits.left(digits.size() - decimals - 1);
        fracDigits = digits.right(decimals);
        while (fracDigits.size() > minDecimals && fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
    }
    if (intDigits == u"0") intDigits.clear();

    // Integer part: fill the placeholders from the right; literals stand where written,
    // except in front of the first digit printed.
    const bool grouping = intPat.contains(u',');
    QString intOut;
    if (grouping) {
        int zeros = 0;
        for (QChar c : intPat)
            if (c == u'0') ++zeros;
        QString d = intDigits;
        while (d.size() < zeros)
            d.prepend(u'0');
        for (int i = d.size() - 3; i > 0; i -= 3)
            d.insert(i, u',');
        QString prefix, suffix;
        const int first = int(std::find_if(intPat.begin(), intPat.end(),
                                           [](QChar c) { return isPlaceholder(c) || c == u','; }) -
                              intPat.begin());
        int last = int(intPat.size()) - 1;
        while (last >= 0 && !isPlaceholder(intPat[last]) && intPat[last] != u',')
            --last;
        prefix = intPat.left(first);
        suffix = intPat.mid(last + 1);
        intOut = prefix + d + suffix;
    } else {
        int firstPlaceholder = 0;
        while (firstPlaceholder < intPat.size() && !isPlaceholder(intPat[firstPlaceholder]))
            ++firstPlaceholder;
        // Right to left; the leftmost placeholder takes every digit left over.
        struct Cell {
            QString text;
            bool digit;
        };
        QVector<Cell> cells;
        int di = int(intDigits.size()) - 1;
        for (int i = int(intPat.size()) - 1; i >= firstPlaceholder; --i) {
            const QChar c = intPat[i];
            if (!isPlaceholder(c))
                cells.prepend({QString(c), false});
            else if (i == firstPlaceholder && di >= 0)
                cells.prepend({intDigits.left(di + 1), true}), di = -1;
            else if (di >= 0)
                cells.prepend({QString(intDigits[di--]), true});
            else if (c == u'0')
                cells.prepend({QStringLiteral("0"), true});
            else
                cells.prepend({QString(), false});
        }
        // Literals in front of the first digit printed go with the unused '#'.
        int start = 0;
        while (start < cells.size() && !cells[start].digit)
            ++start;
        intOut = intPat.left(firstPlaceholder);
        for (int i = start; i < cells.size(); ++i)
            intOut += cells[i].text;
    }
    if (fracPat.isEmpty() && dot < 0) return intOut;
    QString out = intOut;
    if (!fracDigits.isEmpty() || dot >= 0) out += u'.' + fracDigits;
    if (out.endsWith(u'.')) out.chop(1);
    return out + fracPat.mid(decimals);
}

} // namespace

QString formatNumber(double value, const QString& pattern) {
    if (pattern.isEmpty()) return QString::number(value, 'g', 15);
    const QStringList sections = pattern.split(u';');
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
    if (pattern.isEmpty()) return value.toString();
    const QString text = value.toString().trimmed().remove(u',');
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (text.isEmpty() || !ok) return {};
    return formatNumber(d, pattern);
}

} // namespace report
