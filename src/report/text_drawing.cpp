#include "report/text_drawing.h"

#include "report/output.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>
#include <functional>
#include <utility>

namespace report::drawing {

namespace {

int textFlags(const Run& it) {
    int flags = it.align == Align::Center  ? Qt::AlignHCenter
                : it.align == Align::Right ? Qt::AlignRight
                                           : Qt::AlignLeft;
    flags |= Qt::AlignTop;
    if (it.wrap)
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextDontClip | Qt::TextSingleLine;
    return flags;
}

// A one-line text wider than its box is drawn inside it, never into its neighbour: its
// blanks narrowed first (a heading like "客    戶    簡    稱"), then its face condensed,
// down to a width still read at a glance; only a text wider still (and past that a figure or
// a party's name at its smallest) leaves out the characters the box cannot hold, whole ones.
constexpr double kNarrowestBlank = 0.1; // of a blank's own width
constexpr int kNarrowestStretch = 70;   // per cent of the face's width

bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x3000);
}

// The brackets a text may close with, each with the one that opens it.
constexpr std::pair<char16_t, char16_t> kBrackets[] = {
    {u'(', u')'},           {u'[', u']'},           {u'{', u'}'},           {u'\uFF08', u'\uFF09'},
    {u'\uFF3B', u'\uFF3D'}, {u'\u3010', u'\u3011'}, {u'\u300C', u'\u300D'}, {u'\u300E', u'\u300F'},
    {u'\u3008', u'\u3009'}, {u'\u300A', u'\u300B'},
};

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Whether text[i] belongs to a figure inside a text ("16,000,000令", "電話 02-2311-0000"): a
// digit, what joins two digits, a per cent after one.
bool inFigure(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (isAsciiDigit(c)) return true;
    const bool after = i > 0 && isAsciiDigit(text[i - 1]);
    if (c == u'%') return after;
    return after && i + 1 < text.size() && isAsciiDigit(text[i + 1]) && QStringView(u",.-+/:#~*").contains(c);
}

// The characters of a one-line text that its box holds, when not all of it fits: the longest
// start of it that `fits`, in whole characters (a surrogate pair, a letter with its marks),
// never part of one nor part of a figure (what is left of one reads as another figure). A code
// and a name (`codeAndName`, "C001　[　大成…　]") keeps the bracket it closes with when that
// start keeps the one it opens; any other text shows only characters it has there: a name's
// own bracket added to its cut start would name another branch. No blank is left at the end
// of the start. Empty: not even its first character fits.
QString keptWhole(const QString& text, bool codeAndName, const std::function<bool(const QString&)>& fits) {
    QVector<qsizetype> ends; // where a character ends
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        ends << at;
    // The closing bracket and the blanks before it, and where its opening one stands.
    qsizetype last = text.size();
    while (last > 0 && isBlank(text[last - 1]))
        --last;
    qsizetype tail = last, open = -1;
    for (const auto& [opening, closing] : kBrackets)
        if (codeAndName && last > 0 && text[last - 1] == QChar(closing)) {
            tail = last - 1;
            while (tail > 0 && isBlank(text[tail - 1]))
                --tail;
            open = text.lastIndexOf(QChar(opening), tail - 1);
            if (open < 0) tail = last;
        }
    const QString closing = open >= 0 ? text.mid(tail, last - tail) : QString();
    const auto start = [&](qsizetype end) {
        if (end < text.size() && end > 0 && inFigure(text, end) && inFigure(text, end - 1))
            while (end > 0 && inFigure(text, end - 1))
                --end;
        QString s = text.left(end);
        while (!s.isEmpty() && isBlank(s.back()))
            s.chop(1);
        return end > open && open >= 0 ? s + closing : s;
    };
    // The longest start that fits among the ends in [from, to) of `ends`; -1: none.
    const auto longest = [&](qsizetype from, qsizetype to) {
        qsizetype found = -1;
        while (from < to) {
            const qsizetype mid = (from + to) / 2;
            if (fits(start(ends[mid])))
                found = mid, from = mid + 1;
            else
                to = mid;
        }
        return found;
    };
    // Ends up to the bracket's body: past its opening one the start closes it too, so the two
    // runs are searched apart (each grows with its end).
    qsizetype body = 0, opened = 0;
    while (body < ends.size() && ends[body] <= tail)
        ++body;
    while (opened < body && ends[opened] <= open)
        ++opened;
    qsizetype kept = open >= 0 ? longest(opened, body) : -1;
    if (kept < 0) kept = longest(0, open >= 0 ? opened : body);
    return kept < 0 ? QString() : start(ends[kept]);
}

// How far from its start a text whose characters advance `advance` leaves ink: its last
// character may end short of its cell ("(" in a box narrower than its cell prints whole).
double inkWidth(const QPainter& painter, const QString& text, double advance) {
    return text.isEmpty() ? 0 : advance - QFontMetricsF(painter.font()).rightBearing(text.back());
}

// Where a text `width` wide starts in its box.
double alignedX(const Run& it, double width) {
    return it.align == Align::Center  ? it.x + (it.w - width) / 2
           : it.align == Align::Right ? it.x + it.w - width
                                      : it.x;
}

// True when a text fits its box by what its characters can be at most, without measuring
// it: most texts of a list do, and measuring one costs what drawing it costs.
bool surelyFits(const Run& it, const Widest& widest) {
    double room = it.w;
    for (const QChar c : it.text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            room -= widest.latin;
        else if ((u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            room -= widest.chinese;
        else
            return false; // a symbol may come from a wider face
        if (room < 0) return false;
    }
    return true;
}

// The text drawn piece by piece between its blanks, each blank `keep` of its own width but
// no less than `least` (twips; never more than its own width); returns the width drawn, or
// only measures it when `draw` is false.
double drawPieces(QPainter& painter, const QString& text, double x, double baseline, double keep, bool draw,
                  double least = 0) {
    const QFontMetricsF fm(painter.font());
    const double start = x;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            const double blank = fm.horizontalAdvance(text[i]);
            x += qMin(blank, qMax(keep * blank, least));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        const QString piece = text.mid(i, end - i);
        if (draw) painter.drawText(QPointF(x, baseline), piece);
        x += fm.horizontalAdvance(piece);
        i = end;
    }
    return x - start;
}

// A one-line text whose advance `full` is wider than its box.
void drawFitted(QPainter& painter, const Run& run, double full) {
    QString text = run.text;
    for (QChar& c : text)
        if (c == u'\r' || c == u'\t' || c == u'\n') c = u' ';
    const QFont face = painter.font();
    const QFontMetricsF fm(face);
    // A figure's blanks part figures ("02-2311-0000 ( 0912-345-678 )"): narrowed, they keep the gap.
    const bool figure = isFigureText(text);
    const double least = figure ? textGap(face.pixelSize() / 20.0) : 0;
    double blanks = 0;
    for (const QChar c : text)
        if (isBlank(c)) blanks += fm.horizontalAdvance(c);
    const double inked = full - blanks;
    double keep = 1;
    int stretch = 100;
    if (blanks > 0 && drawPieces(painter, text, 0, 0, kNarrowestBlank, false, least) <= run.w) {
        keep = (run.w - inked) / blanks;
    } else {
        keep = kNarrowestBlank;
        stretch = qBound(kNarrowestStretch,
                         int(100 * run.w / drawPieces(painter, text, 0, 0, keep, false, least)), 99);
    }
    QFont condensed = face;
    if (stretch != 100) {
        condensed.setStretch(stretch);
        painter.setFont(condensed);
    }
    double width = drawPieces(painter, text, 0, 0, keep, false, least);
    // Advances at a stretch are not quite proportional: narrower until it fits or the floor.
    while (width > run.w && stretch > kNarrowestStretch) {
        condensed.setStretch(--stretch);
        painter.setFont(condensed);
        width = drawPieces(painter, text, 0, 0, keep, false, least);
    }
    // A figure, and a party's name, is printed smaller on the same baseline rather than cut.
    const double baseline = run.y + fm.ascent();
    const double floor = figure ? kSmallestFigure : run.partyName ? kSmallestName : 0;
    const bool smaller = floor > 0 && width > run.w;
    if (smaller) {
        const int smallest = qMin(face.pixelSize(), qRound(floor * 20));
        int size = qMax(smallest, int(face.pixelSize() * run.w / width));
        for (;;) {
            condensed.setPixelSize(size);
            painter.setFont(condensed);
            width = drawPieces(painter, text, 0, 0, keep, false, least);
            if (width <= run.w || size <= smallest) break;
            size = qMax(smallest, size - qMax(1, size / 50));
        }
        if (width > run.w && figure) { // not even at the smallest: a mark in place of another figure
            painter.setFont(face);
            text = QString(qMax(1, int(run.w / fm.horizontalAdvance(kNoFigure))), kNoFigure);
            keep = 1;
            width = drawPieces(painter, text, 0, 0, keep, false);
        }
    }
    const bool over = width > run.w;
    if (over) // its start kept, whatever its alignment; no character cut in two
        text = keptWhole(text, run.codeAndName, [&](const QString& start) {
            return inkWidth(painter, start, drawPieces(painter, start, 0, 0, keep, false, least)) <= run.w;
        });
    drawPieces(painter, text, over ? run.x : alignedX(run, width), baseline, keep, true, least);
    if (stretch != 100 || smaller) painter.setFont(face);
}

// Vertical writing on its line: each full-width character turned a quarter turn
// counter-clockwise in its own cell, Latin letters and digits left as they are. A line
// wider than its box is drawn narrower as a whole, then drops the characters past its box,
// as any one-line text.
void drawVertical(QPainter& painter, const Run& it) {
    const QFontMetricsF fm(painter.font());
    QString text = it.text;
    double width = fm.horizontalAdvance(text);
    const double scale = width > it.w ? qMax(kNarrowestStretch / 100.0, it.w / width) : 1.0;
    const bool over = width * scale > it.w;
    if (over)
        text = keptWhole(text, it.codeAndName, [&](const QString& start) {
            if (start.isEmpty()) return true;
            const QChar last = start.back();
            const double before = fm.horizontalAdvance(start) - fm.horizontalAdvance(last);
            // A turned character's ink across the line is its ink down its cell (see below).
            const double ink = last.unicode() < 0x2E80
                                   ? inkWidth(painter, QString(last), fm.horizontalAdvance(last))
                                   : fm.horizontalAdvance(last) / 2 - fm.height() / 2 + fm.ascent() +
                                         fm.tightBoundingRect(QString(last)).bottom();
            return (before + ink) * scale <= it.w;
        });
    const bool narrowed = scale != 1.0;
    double x = over ? it.x : alignedX(it, width * scale);
    if (narrowed) {
        painter.save();
        painter.translate(x, 0);
        painter.scale(scale, 1);
        x = 0;
    }
    const double baseline = it.y + fm.ascent();
    for (const QChar c : text) {
        const double advance = fm.horizontalAdvance(c);
        if (c.unicode() < 0x2E80) {
            painter.drawText(QPointF(x, baseline), QString(c));
        } else {
            painter.save();
            painter.translate(x + advance / 2, it.y + fm.height() / 2);
            painter.rotate(-90);
            painter.drawText(QRectF(-advance / 2, -fm.height() / 2, advance, fm.height()), Qt::AlignCenter,
                             QString(c));
            painter.restore();
        }
        x += advance;
    }
    if (narrowed) painter.restore();
}

} // namespace

// A text laid out as QPainter::drawText(rect, flags, text) lays it out, for drawing by the
// same line drawing (the device gets the same calls), with one difference: a wrapped text
// keeps only the lines its box holds whole, where drawText would print the top of the next
// line cut across (the first line prints whole all the same, as a one-line text does), and
// a word longer than its line breaks where it must instead of running past the box.
struct Laid {
    QTextLayout layout;
    int lines = 0; // those drawn
    double width = 0, height = 0;
    double advance = -1; // not yet asked for
    explicit Laid(const QString& text, const QFont& font) : layout(text, font) {}
};

namespace {

std::unique_ptr<Laid> layOut(const QPainter& painter, const Run& it) {
    const int flags = textFlags(it);
    // The characters as drawText takes them: breaks and tabs as blanks on one line.
    QString text(it.text.constData(), it.text.size()); // the page's characters are not ours to keep
    const bool singleLine = flags & Qt::TextSingleLine;
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    const QFont& qf = painter.font();
    auto t = std::make_unique<Laid>(text, qf);
    const bool wrap = flags & Qt::TextWordWrap, clip = !(flags & Qt::TextDontClip);
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft); // aligned when drawn
    if (wrap) option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    t->layout.setTextOption(option);
    t->layout.setCacheEnabled(true);
    const qreal lineWidth = wrap ? qMax<qreal>(0, it.w) : 0x01000000;
    const qreal leading = QFontMetricsF(qf).leading();
    qreal height = -leading, width = 0;
    t->layout.beginLayout();
    for (;;) {
        QTextLine line = t->layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(lineWidth);
        const qreal top = qCeil(height + leading); // lines on whole units
        line.setPosition(QPointF(0., top));
        if (clip && t->lines > 0 && top + line.ascent() + line.descent() > it.h) break;
        height = top + line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        ++t->lines;
        if (clip && height >= it.h) break;
    }
    t->layout.endLayout();
    t->width = width;
    t->height = height;
    return t;
}

void drawLaid(QPainter& painter, const Laid& t, const Run& it) {
    const int flags = textFlags(it);
    const QRectF r(it.x, it.y, it.w, it.h);
    const auto offset = [&](qreal width) {
        return flags & Qt::AlignRight     ? r.width() - width
               : flags & Qt::AlignHCenter ? (r.width() - width) / 2
                                          : 0;
    };
    // Its lines are those the box holds: only a character wider than a line needs the clip.
    const bool clip = !(flags & Qt::TextDontClip) && (offset(t.width) < 0 || t.width > r.width());
    if (clip) {
        painter.save();
        painter.setClipRect(QRectF(r.x(), r.y() - t.height, r.width(), r.height() + 2 * t.height),
                            Qt::IntersectClip);
    }
    for (int i = 0; i < t.lines; ++i) {
        const QTextLine line = t.layout.lineAt(i);
        line.draw(&painter, QPointF(r.x() + offset(line.horizontalAdvance()), r.y()));
    }
    if (clip) painter.restore();
}

// Underlines and a text of blanks alone take drawText's own way (decorations, a pen set
// though nothing is drawn); so does a text with length variants.
bool drawnByDrawText(const Font& font, const Run& it) {
    bool inked = false;
    for (const QChar c : it.text) {
        if (c == QChar(0x9C)) return true;
        inked = inked || !c.isSpace();
    }
    return font.underline || !inked;
}

// What drawText draws, a wrapped text as layOut has it: the plain way, laid out anew.
void drawText(QPainter& painter, const Font& font, const Run& it) {
    if (it.wrap && !drawnByDrawText(font, it))
        drawLaid(painter, *layOut(painter, it), it);
    else
        painter.drawText(QRectF(it.x, it.y, it.w, it.h), textFlags(it), it.text);
}

} // namespace

Widest widestOf(const QFont& face) {
    const double widest = QFontMetricsF(face).maxWidth();
    return {widest, qMax(widest, face.pixelSize() * 1.05)};
}

Laid* TextLayouts::laid(QPainter& painter, const Font& font, const Run& it) {
    const int flags = textFlags(it);
    const Key probe{font, it.text, it.w, it.h, flags};
    if (const auto found = laid_.find(probe); found != laid_.end()) return found->second.get();
    // A text met once is drawn as it is: most texts of a list's rows never come again.
    if (seen_.size() >= kMaxTexts) seen_.clear();
    if (seen_.insert(Hash()(probe)).second) return nullptr;
    if (laid_.size() >= kMaxTexts) laid_.clear();
    Key key = probe;
    key.text = QString(it.text.constData(), it.text.size());
    return laid_.emplace(std::move(key), layOut(painter, it)).first->second.get();
}

void TextLayouts::draw(QPainter& painter, const Font& font, const Run& it) {
    const Laid* laidOut = drawnByDrawText(font, it) ? nullptr : laid(painter, font, it);
    if (laidOut)
        drawLaid(painter, *laidOut, it);
    else
        drawText(painter, font, it);
}

double TextLayouts::advance(QPainter& painter, const Font& font, const Run& it) {
    const int flags = textFlags(it);
    const auto found = laid_.find(Key{font, it.text, it.w, it.h, flags});
    if (found == laid_.end()) return QFontMetricsF(painter.font()).horizontalAdvance(it.text);
    Laid& t = *found->second;
    if (t.advance < 0) t.advance = QFontMetricsF(painter.font()).horizontalAdvance(it.text);
    return t.advance;
}

TextLayouts::TextLayouts() = default;
TextLayouts::~TextLayouts() = default;

void drawRun(QPainter& painter, const Font& font, const Run& it, const Widest& widest, TextLayouts* texts) {
    if (it.vertical) {
        drawVertical(painter, it);
        return;
    }
    if (!it.wrap && !surelyFits(it, widest)) {
        const double full = texts ? texts->advance(painter, font, it)
                                  : QFontMetricsF(painter.font()).horizontalAdvance(it.text);
        if (full > it.w) {
            drawFitted(painter, it, full);
            return;
        }
    }
    if (texts)
        texts->draw(painter, font, it);
    else
        drawText(painter, font, it);
}

} // namespace report::drawing

namespace report {

bool isFigureText(QStringView text) {
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 0x80) {
            digit = true;
            continue;
        }
        if (!drawing::isBlank(c) && !QStringView(u",.-+()#/:%~*").contains(c)) return false;
    }
    return digit;
}

} // namespace report
