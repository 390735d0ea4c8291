#pragma once
// Text controls of one band that share printed area: a long value in either runs
// into the other (the engine clips a text to its own rectangle, not to its
// neighbour's). Header only, for any test that builds layouts.

#include "report/report.h"

#include <QSet>
#include <QStringList>

namespace testsupport {

inline bool printsText(const report::Control& c) {
    if (!c.visible || c.width <= 0 || c.height <= 0) return false;
    return c.kind == report::Field || (c.kind == report::Label && !c.text.trimmed().isEmpty());
}

// Two text boxes print into each other when they share width and stand on one
// line: their heights overlap by at least half the lower box. Boxes of stacked
// rows often overlap by a few twips below the text, which prints apart.
inline bool shareArea(const report::Control& a, const report::Control& b) {
    const int across = qMin(a.left + a.width, b.left + b.width) - qMax(a.left, b.left);
    const int down = qMin(a.top + a.height, b.top + b.height) - qMax(a.top, b.top);
    return across > 0 && down > 0 && 2 * down >= qMin(a.height, b.height);
}

// "section: a / b" for every pair of visible labels and fields of a visible section
// that share area, leaving out the pairs `allowed` names the same way.
inline QStringList overlappingControls(report::Report& layout, const QSet<QString>& allowed = {}) {
    QStringList out;
    for (const report::Section& s : layout.sections()) {
        if (!s.visible) continue;
        for (qsizetype i = 0; i < s.controls.size(); ++i) {
            const report::Control& a = s.controls[i];
            if (!printsText(a)) continue;
            for (qsizetype j = i + 1; j < s.controls.size(); ++j) {
                const report::Control& b = s.controls[j];
                if (!printsText(b) || !shareArea(a, b)) continue;
                const QString pair = QStringLiteral("%1: %2 / %3").arg(s.name, a.name, b.name);
                const QString reverse = QStringLiteral("%1: %2 / %3").arg(s.name, b.name, a.name);
                if (!allowed.contains(pair) && !allowed.contains(reverse)) out << pair;
            }
        }
    }
    return out;
}

} // namespace testsupport
