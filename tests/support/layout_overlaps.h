#pragma once
// Text controls of one band that print into each other. A field is taken at its
// stored size, as a long value fills it (the engine clips a text to its own box,
// not to its neighbour's); a label prints its caption, so only the caption's
// width counts. Header only, for any test that builds layouts.

#include "core/big5.h"
#include "report/report.h"

#include <functional>
#include <QStringList>
#include <utility>

namespace testsupport {

inline bool printsText(const report::Control& c) {
    if (!c.visible || c.width <= 0 || c.height <= 0) return false;
    return c.kind == report::Field || (c.kind == report::Label && !c.text.trimmed().isEmpty());
}

// Left and right edge of what the control prints, in twips. A caption's closing
// colon and blanks leave no ink, and glyphs keep a little side bearing: a quarter
// of a half-width character is left off each side of a caption.
inline std::pair<int, int> printedSpan(const report::Control& c) {
    if (c.kind != report::Label) return {c.left, c.left + c.width};
    // A caption of several lines (upright text) is as wide as its longest line; a
    // wrapped one at most as wide as its box.
    int bytes = 0;
    for (QString line : c.text.split(u'\n')) {
        while (!line.isEmpty() && QStringLiteral(" :：\u3000").contains(line.back()))
            line.chop(1);
        bytes = qMax(bytes, core::big5Length(line));
    }
    // A half-width character is half the type size wide: size × 10 twips.
    const int bearing = int(c.font.size * 10) / 4;
    const int text = qMin(c.width, int(bytes * c.font.size * 10)) - 2 * bearing;
    if (text <= 0) return {c.left, c.left};
    switch (c.align) {
    case report::Align::Right:
        return {c.left + c.width - bearing - text, c.left + c.width - bearing};
    case report::Align::Center:
        return {c.left + (c.width - text) / 2, c.left + (c.width + text) / 2};
    default:
        return {c.left + bearing, c.left + bearing + text};
    }
}

// Two texts print into each other when their spans share width and they stand
// on one line: their boxes overlap by at least half the lower one. Boxes of
// stacked rows often overlap by a few twips below the text, which prints apart.
inline bool shareArea(const report::Control& a, const report::Control& b) {
    const auto [al, ar] = printedSpan(a);
    const auto [bl, br] = printedSpan(b);
    const int across = qMin(ar, br) - qMax(al, bl);
    const int down = qMin(a.top + a.height, b.top + b.height) - qMax(a.top, b.top);
    return across > 0 && down > 0 && 2 * down >= qMin(a.height, b.height);
}

// "section: a / b" for every pair of visible labels and fields of a visible section
// that share area, leaving out those `allowed` accepts (either order is tried).
inline QStringList overlappingControls(report::Report& layout,
                                       const std::function<bool(const QString&)>& allowed = {}) {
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
                if (!allowed || (!allowed(pair) && !allowed(reverse))) out << pair;
            }
        }
    }
    return out;
}

} // namespace testsupport
