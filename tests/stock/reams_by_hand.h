#pragma once
// Whole reams and sheets left of a plain figure, worked out by hand on its digits, so that a
// test holds the stock's reams to them without the routine it checks.

#include <QString>

namespace testsupport {

// Rounded to whole sheets with a half to the even neighbour, then 500 sheets a ream:
// "1250.5" -> "2/250", "-700" -> "-1/-200".
inline QString reamsByHand(const QString& plain) {
    const bool negative = plain.startsWith(u'-');
    const QString magnitude = negative ? plain.mid(1) : plain;
    qint64 whole = magnitude.section(u'.', 0, 0).toLongLong();
    const QString fraction = magnitude.section(u'.', 1);
    if (!fraction.isEmpty() && (fraction[0] > u'5' || (fraction[0] == u'5' && (fraction.size() > 1 || whole % 2))))
        ++whole;
    if (negative) whole = -whole;
    return QStringLiteral("%1/%2").arg(whole / 500).arg(whole % 500);
}

} // namespace testsupport
