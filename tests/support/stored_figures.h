#pragma once
// Whether a figure a store wrote is the decimal result it should hold: a number column
// (DOUBLE PRECISION) the double nearest the result (it keeps 15 significant digits exactly,
// and a result past them as nearly as a double can), a text column the result's own digits.
// Worked out in binary, 98765432.1 − 98765432 is another double (0.0999999940395355).

#include "figure_pairs.h"

#include <QString>
#include <QTest>
#include <QVariant>

namespace testsupport {

// Whether a number column holds the figure whole: 15 significant digits at most.
inline bool fitsNumberColumn(const QString& figure) {
    QString digits = plainFigure(figure).remove(u'-').remove(u'.');
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.size() <= 15;
}

// A pair as a failure names it.
inline QString pairName(const std::pair<QString, QString>& p) {
    return p.first + QStringLiteral(", ") + p.second;
}

inline bool storedFigureIs(const QVariant& stored, const QString& exact) {
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::Float)
        return stored.toDouble() == plainFigure(exact).toDouble();
    return plainFigure(stored.toString()) == plainFigure(exact);
}

// What the stored figure is, for a failure's message.
inline QString storedFigureText(const QVariant& stored) {
    if (stored.typeId() == QMetaType::Double) return QString::number(stored.toDouble(), 'g', 17);
    return stored.toString();
}

// The first of `pairs` whose stored figure is not its expected result, as a message; empty
// when every one holds.
struct StoredCheck {
    QString pair, expected;
    QVariant stored;
};
inline QString firstWrongFigure(const std::vector<StoredCheck>& checks) {
    for (const StoredCheck& c : checks)
        if (!storedFigureIs(c.stored, c.expected))
            return QStringLiteral("%1: stored %2, not %3")
                .arg(c.pair, storedFigureText(c.stored), c.expected);
    return {};
}

// The pairs whose difference nearly cancels (a figure and itself with its last digit or its
// decimals dropped, and the pair 98765432.1, 98765432), every `step`th of them: for a store
// routine too costly to run for every pair.
inline std::vector<std::pair<QString, QString>> nearlyCancellingPairs(int step = 1) {
    std::vector<std::pair<QString, QString>> out{{QStringLiteral("98765432.1"), QStringLiteral("98765432")},
                                                 {QStringLiteral("99999999.9"), QStringLiteral("98765432")}};
    int n = 0;
    for (const auto& [a, b] : figurePairs())
        if (a != b && a.startsWith(b) && n++ % step == 0) out.emplace_back(a, b);
    return out;
}

// Pairs whose sum falls on a half of the last place a total prints (units, cents, four
// places) while the sum of their doubles falls beside it and prints the other way: in
// doubles 2097152.3 − 2097151.8 is 0.49999999976716936, which prints 0 where the total is 1.
// `places` is the printed decimals.
inline std::vector<std::pair<QString, QString>> halfOfLastPlacePairs(int places) {
    switch (places) {
    case 0:
        return {{QStringLiteral("2097152.3"), QStringLiteral("-2097151.8")},
                {QStringLiteral("4194304.1"), QStringLiteral("-4194302.6")},
                {QStringLiteral("1048576.15"), QStringLiteral("-1048573.65")}};
    case 2:
        return {{QStringLiteral("885992004.5873"), QStringLiteral("-885992004.2423")},
                {QStringLiteral("220192179.3888"), QStringLiteral("-220192178.4638")},
                {QStringLiteral("830868288.8481"), QStringLiteral("-830868288.2931")}};
    default: // four places as QString::number(x, 'f', 4) writes a double
        return {{QStringLiteral("1048576.7"), QStringLiteral("-1048576.69925")},
                {QStringLiteral("1048576.7"), QStringLiteral("-1048576.57655")},
                {QStringLiteral("1048576.15"), QStringLiteral("-1048576.14975")}};
    }
}

// Pairs a number column holds (15 significant digits each) whose sum has a fraction past
// 15 significant digits, so that a total read back through a double, which keeps its first
// 15, prints another figure at units and at four places: 1099999999999998.8 reads
// 1100000000000000, and 10000000000000.46 reads 10000000000000.5, which rounds up.
inline std::vector<std::pair<QString, QString>> pastFifteenDigitsPairs() {
    return {{QStringLiteral("999999999999999"), QStringLiteral("99999999999999.8")},
            {QStringLiteral("5000000000000.23"), QStringLiteral("5000000000000.23")}};
}

// The pairs a printed total of `places` decimals is proved over: its halves, and sums past
// 15 significant digits.
inline std::vector<std::pair<QString, QString>> printedTotalPairs(int places) {
    std::vector<std::pair<QString, QString>> out = halfOfLastPlacePairs(places);
    for (const auto& p : pastFifteenDigitsPairs())
        out.push_back(p);
    return out;
}

// The columns "a" and "b" of a `_data` table, a row for each pair, named by it.
inline void addPairRows(const std::vector<std::pair<QString, QString>>& pairs) {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    for (const auto& p : pairs)
        QTest::newRow(qPrintable(pairName(p))) << p.first << p.second;
}

} // namespace testsupport
