#pragma once
// One text of a page as it is painted (output.cpp paints the pages): a one-line text fitted
// to its box (its blanks narrowed, its face condensed, a figure or a party's name smaller,
// then whole characters left out at its end), a wrapped one in the lines its box holds,
// vertical writing.

#include "report/page.h"

#include <QHashFunctions>
#include <QString>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class QFont;
class QPainter;

namespace report::drawing {

// A text as painted: its box, how it sits there, and the page's characters (not copied).
struct Run {
    int x, y, w, h;
    Align align;
    bool wrap, vertical, partyName, codeAndName;
    QString text;
};

// The widest a character can be in a face: a Latin one in the face itself, a Chinese one
// in it or in the Ming face it falls back to.
struct Widest {
    double latin = 0, chinese = 0;
};
Widest widestOf(const QFont& face);

// Texts laid out once for a whole print. A long print repeats its headings, labels, dates
// and amounts page after page, and laying a text out (shaping it) cost more than drawing
// it. One painter on one device.
struct Laid;
class TextLayouts {
public:
    TextLayouts();
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;
    // A text that fits its box as drawRun draws it without `texts` (laid out anew), the
    // painter's font being qfont(font).
    void draw(QPainter& painter, const Font& font, const Run& it);
    // QFontMetricsF(painter.font()).horizontalAdvance(it.text).
    double advance(QPainter& painter, const Font& font, const Run& it);

private:
    struct Key {
        Font font;
        QString text;
        int w, h, flags;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return qHashMulti(0, k.text, k.w, k.h, k.flags, k.font.name, k.font.size, k.font.bold,
                              k.font.italic, k.font.underline);
        }
    };
    // The text laid out, or null the first time it is met.
    Laid* laid(QPainter& painter, const Font& font, const Run& it);

    static constexpr qsizetype kMaxTexts = 8192; // a few megabytes; then laid out anew
    std::unordered_map<Key, std::unique_ptr<Laid>, Hash> laid_;
    std::unordered_set<size_t> seen_; // the texts met once, by their hash
};

// A text as the page has it; `texts` keeps laid-out texts between calls (none: each anew).
// `widest` is what a character of the painter's face can be at most.
void drawRun(QPainter& painter, const Font& font, const Run& it, const Widest& widest, TextLayouts* texts);

} // namespace report::drawing
