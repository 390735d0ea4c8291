#include "report/output.h"

#include "report/report.h"
#include "ui/modal.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThread>
#include <QVarLengthArray>
#include <QtMath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace report {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// A text as painted: its box, how it sits there, and the page's characters (not copied).
struct Run {
    int x, y, w, h;
    Align align;
    bool wrap, vertical, partyName;
    QString text;
};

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
// a party's name at its smallest) drops the characters the box cannot hold.
constexpr double kNarrowestBlank = 0.1; // of a blank's own width
constexpr int kNarrowestStretch = 70;   // per cent of the face's width

bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x3000);
}

} // namespace

bool isFigureText(QStringView text) {
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 0x80) {
            digit = true;
            continue;
        }
        if (!isBlank(c) && !QStringView(u",.-+()#/:%~*").contains(c)) return false;
    }
    return digit;
}

namespace {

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
// never part of one nor part of a figure (what is left of one reads as another figure), and
// the bracket the text closes with ("C001　[　大成…　]") when that start keeps the one it
// opens. No blank is left at the end of the start. Empty: not even its first character fits.
QString keptWhole(const QString& text, const std::function<bool(const QString&)>& fits) {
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
        if (last > 0 && text[last - 1] == QChar(closing)) {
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

// The widest a character can be in a face: a Latin one in the face itself, a Chinese one
// in it or in the Ming face it falls back to.
struct Widest {
    double latin = 0, chinese = 0;
};
Widest widestOf(const QFont& face) {
    const double widest = QFontMetricsF(face).maxWidth();
    return {widest, qMax(widest, face.pixelSize() * 1.05)};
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
        text = keptWhole(text, [&](const QString& start) {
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
        text = keptWhole(text, [&](const QString& start) {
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

QPen pen(int weight) {
    QPen p(Qt::black);
    p.setWidthF(qMax(1, weight) * 15.0); // weight 1 = one screen pixel = 15 twips
    p.setCapStyle(Qt::FlatCap);
    return p;
}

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

// Texts laid out once for a whole print. A long print repeats its headings, labels, dates
// and amounts page after page, and laying a text out (shaping it) cost more than drawing
// it. One painter on one device.
class TextLayouts {
public:
    // What drawText(painter, font, it) draws, the painter's font being qfont(font).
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

// A text as the page has it; `texts` keeps laid-out texts between calls (none: each anew).
// `widest` is what a character of the painter's face can be at most.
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

QPageLayout layoutOf(const Page& page) {
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    QPageSize size(portrait / kTwipsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// `itemStarts`, when given, hears the number of each item before it is painted.
using ItemStarts = std::function<void(qsizetype)>;
void paintItems(QPainter& painter, const Page& page, TextLayouts* texts,
                const ItemStarts* itemStarts = nullptr);

// How a print is made: `Quick` keeps texts laid out between pages and the PDF engine's page
// buffers between pages, and paints a streamed report's PDF on a thread of its own; `Plain`
// does none of it (the same output, for comparisons).
enum class Way { Quick, Plain };

// Paints pages one after another on a paged device; the painter begins on the first page,
// with that page's paper.
class PagedOutput {
public:
    PagedOutput(QPagedPaintDevice& device, double dpi, Way way = Way::Quick) : device_(device), dpi_(dpi) {
        if (way == Way::Quick) texts_ = std::make_unique<TextLayouts>();
    }
    bool add(const Page& page) {
        device_.setPageLayout(layoutOf(page));
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_)) return false;
        } else {
            device_.newPage();
        }
        painter_.save();
        painter_.scale(dpi_ / kTwipsPerInch, dpi_ / kTwipsPerInch);
        paintItems(painter_, page, texts_.get());
        painter_.restore();
        return true;
    }
    bool started() const { return painter_.isActive(); }
    bool end() { return painter_.end(); }

private:
    QPagedPaintDevice& device_;
    double dpi_;
    std::unique_ptr<TextLayouts> texts_; // before the painter: its layouts outlive no painter
    QPainter painter_;
};

// Pages first..last (1-based, 0 = to the end).
bool paintPages(const Document& doc, QPagedPaintDevice& device, double dpi, int first = 1, int last = 0) {
    const int from = qMax(1, first) - 1;
    const int to = last > 0 ? qMin(last, int(doc.pages.size())) : int(doc.pages.size());
    PagedOutput out(device, dpi);
    for (int i = from; i < to; ++i)
        if (!out.add(doc.pages[i])) return false;
    return out.started() && out.end();
}

// The PDF engine takes two buffers of about ten megabytes for each page it closes and frees
// them again; the allocator handed that top of the heap back to the system after every
// page and faulted fresh memory in for the next. While a PDF is written, freed memory is
// kept up to a size that holds them; at the end it goes back to the system.
class KeptPageBuffers {
public:
    KeptPageBuffers() {
        static const bool set = [] {
            mallopt(M_MMAP_THRESHOLD, 32 << 20);
            mallopt(M_TRIM_THRESHOLD, 64 << 20);
            return true;
        }();
        Q_UNUSED(set);
    }
    ~KeptPageBuffers() { malloc_trim(0); }
};

using PageAdder = std::function<void(const Page&)>;
// Hands the pages to the adder it is given; false: the file is not wanted after all.
using PageProducer = std::function<bool(const PageAdder&)>;

// Pages handed from the thread that lays a report out to the one that paints them, a few
// at a time so a long report still holds only a few pages.
class PageQueue {
public:
    // False once either side has stopped: nothing more is taken.
    bool push(Page page) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return pages_.size() < kAhead || stopped_; });
        if (stopped_) return false;
        pages_.push_back(std::move(page));
        changed_.notify_all();
        return true;
    }
    // The next page, or none when all are taken or either side has stopped.
    std::optional<Page> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pages_.empty() || done_ || stopped_; });
        if (pages_.empty() || stopped_) return std::nullopt;
        std::optional<Page> page(std::move(pages_.front()));
        pages_.pop_front();
        changed_.notify_all();
        return page;
    }
    void finish() { set(done_); }
    void stop() { set(stopped_); }
    bool stopped() {
        const std::lock_guard lock(mutex_);
        return stopped_;
    }

private:
    void set(bool& flag) {
        const std::lock_guard lock(mutex_);
        flag = true;
        changed_.notify_all();
    }
    static constexpr size_t kAhead = 4;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Page> pages_;
    bool done_ = false, stopped_ = false;
};

void addPage(PagedOutput& out, const Page& p) {
    if (!out.add(p)) throw std::runtime_error("PDF 無法開始");
}

// The PDF writer on `file`; `paint` adds the pages and says whether the file is wanted.
void writePdfOn(QIODevice& file, const QString& title, Way way,
                const std::function<bool(PagedOutput&)>& paint) {
    QPdfWriter writer(&file);
    writer.setResolution(int(kTwipsPerInch));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zanthe"));
    PagedOutput out(writer, kTwipsPerInch, way);
    if (!paint(out)) return;
    if (!out.started() || !out.end()) throw std::runtime_error("PDF 無法開始");
}

// Pages painted on a thread of their own while `produce` lays out the next ones (a report
// streamed from its query): the same painter calls in the same order. False: not wanted.
bool paintApart(QIODevice& file, const QString& title, Way way, const PageProducer& produce) {
    PageQueue queue;
    std::exception_ptr failed; // the painting's own
    std::unique_ptr<QThread> painter(QThread::create([&] {
        try {
            writePdfOn(file, title, way, [&](PagedOutput& out) {
                while (std::optional<Page> p = queue.pop())
                    addPage(out, *p);
                return !queue.stopped();
            });
        } catch (...) {
            failed = std::current_exception();
        }
        queue.stop();
    }));
    painter->start();
    bool painterStopped = false, wanted = false;
    try {
        wanted = produce([&](const Page& p) {
            if (queue.push(Page{p.width, p.height, p.paper, p.items.detached()})) return;
            painterStopped = true;
            throw std::runtime_error("PDF 無法開始");
        });
    } catch (...) {
        queue.stop();
        painter->wait();
        if (painterStopped && failed) std::rethrow_exception(failed);
        throw;
    }
    if (wanted)
        queue.finish();
    else
        queue.stop();
    painter->wait();
    if (wanted && failed) std::rethrow_exception(failed);
    return wanted;
}

// The PDF written beside the target and renamed in at the end, so a failure leaves the old
// file. `apart`: painted on a thread of its own (paintApart). False: not wanted, not written.
bool writePdfFile(const QString& path, const QString& title, Way way, bool apart,
                  const PageProducer& produce) {
    std::optional<KeptPageBuffers> kept;
    if (way == Way::Quick) kept.emplace();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
    bool wanted = true;
    if (apart)
        wanted = paintApart(file, title, way, produce);
    else
        writePdfOn(file, title, way, [&](PagedOutput& out) {
            return wanted = produce([&](const Page& p) { addPage(out, p); });
        });
    if (!wanted) return false;
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
    return true;
}

void writeDocument(const Document& doc, const QString& path, const QString& title, Way way) {
    if (doc.pages.isEmpty()) throw std::runtime_error("沒有可輸出的頁面");
    // Laid out already: nothing to do beside the painting.
    writePdfFile(path, title, way, false, [&](const PageAdder& add) {
        for (const Page& p : doc.pages)
            add(p);
        return true;
    });
}

int writeReport(Report& report, const QString& path, const QString& title, Way way) {
    const auto stream = [&](int pages, Report::Tally& tally) {
        return [&, pages](const PageAdder& add) {
            tally = report.stream([&](const Page& p, int) { add(p); }, pages);
            return !tally.uncounted && tally.rows > 0;
        };
    };
    Report::Tally tally;
    if (way == Way::Quick) {
        // Laid out once unless a page needs the page count: then counted first after all.
        if (writePdfFile(path, title, way, true, stream(Report::kUncounted, tally))) return tally.rows;
        if (!tally.uncounted) return 0;
    }
    const Report::Tally counted = report.count();
    if (counted.rows == 0) return 0;
    writePdfFile(path, title, way, way == Way::Quick, stream(counted.pages, tally));
    return counted.rows;
}

void paintItems(QPainter& painter, const Page& page, TextLayouts* texts, const ItemStarts* itemStarts) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const ItemList& items = page.items;
    int font = -1;                           // the page's font the painter has
    int penWeight = -1;                      // the line weight the painter's pen has; 0 = the text pen
    Widest widest;                           // of the painter's font
    QVarLengthArray<Widest, 8> widestOfFont; // by the page's font number; 0 = not yet known
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ItemList::Packed& it = items.packed(i);
        if (itemStarts) (*itemStarts)(i);
        switch (it.type) {
        case Item::Text: {
            if (it.table != font) {
                painter.setFont(qfont(items.font(it)));
                font = it.table;
                while (widestOfFont.size() <= it.table)
                    widestOfFont.append(Widest{});
                if (widestOfFont[it.table].latin == 0) widestOfFont[it.table] = widestOf(painter.font());
                widest = widestOfFont[it.table];
            }
            if (penWeight != 0) {
                painter.setPen(Qt::black);
                penWeight = 0;
            }
            const QStringView chars = items.text(it);
            // What the text may fill: its box less what it keeps clear beside its neighbours.
            const Run run{it.x + it.padLeft(),
                          it.y,
                          qMax(0, it.w - it.padLeft() - it.padRight()),
                          it.h,
                          it.align,
                          bool(it.flags & ItemList::kWrap),
                          bool(it.flags & ItemList::kVertical),
                          bool(it.flags & ItemList::kPartyName),
                          QString::fromRawData(chars.data(), chars.size())};
            drawRun(painter, items.font(it), run, widest, texts);
            break;
        }
        case Item::Line:
            if (penWeight != qMax<int>(1, it.weight)) {
                penWeight = qMax<int>(1, it.weight);
                painter.setPen(pen(penWeight));
            }
            painter.drawLine(QLineF(it.x, it.y, it.x + it.w, it.y + it.h));
            break;
        case Item::Box: {
            if (penWeight != qMax<int>(1, it.weight)) {
                penWeight = qMax<int>(1, it.weight);
                painter.setPen(pen(penWeight));
            }
            const QRectF r(it.x, it.y, it.w, it.h);
            if (it.sides == 0xF) {
                painter.drawRect(r);
                break;
            }
            if (it.sides & 1) painter.drawLine(r.topLeft(), r.bottomLeft());
            if (it.sides & 2) painter.drawLine(r.topLeft(), r.topRight());
            if (it.sides & 4) painter.drawLine(r.topRight(), r.bottomRight());
            if (it.sides & 8) painter.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        }
        case Item::Picture:
            painter.drawImage(QRectF(it.x, it.y, it.w, it.h), items.image(it));
            break;
        }
    }
}

// A device that paints nothing and notes where each text goes across it.
class TextExtents : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine_; }
    // The extents noted, by item, from where the page's painting said each item starts.
    QVector<PaintedText> painted;
    qsizetype item = -1;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 24;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(kTwipsPerInch);
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextExtents& device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
        void drawTextItem(const QPointF& p, const QTextItem& text) override {
            // The ink, not the advance: a caption's closing colon leaves the end of its cell blank.
            const QRectF ink = QFontMetricsF(text.font()).tightBoundingRect(text.text());
            if (ink.isEmpty() || device_.item < 0) return;
            const QTransform& to = painter()->combinedTransform();
            const QRectF whole = to.mapRect(ink.translated(p));
            QRectF r = whole;
            if (painter()->hasClipping()) r &= to.mapRect(painter()->clipBoundingRect());
            const bool cut = r.width() < whole.width() - 0.5 || r.height() < whole.height() - 0.5;
            QVector<PaintedText>& out = device_.painted;
            const bool known = !out.isEmpty() && out.last().item == device_.item;
            if (r.width() <= 0) {
                if (known) out.last().cut = true;
                return;
            }
            QString drawn = text.text();
            drawn.removeIf([](QChar c) { return c.isSpace(); });
            const double size = text.font().pixelSize() / 20.0;
            if (!known) {
                out.append({device_.item, r.left(), r.right(), r.top(), r.bottom(), drawn, size, cut});
                return;
            }
            PaintedText& t = out.last();
            t.left = qMin(t.left, r.left()), t.right = qMax(t.right, r.right());
            t.top = qMin(t.top, r.top()), t.bottom = qMax(t.bottom, r.bottom());
            t.drawn += drawn;
            t.size = qMin(t.size, size);
            t.cut = t.cut || cut;
        }

    private:
        TextExtents& device_;
    };
    mutable Engine engine_{*this};
};

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    paintItems(painter, page, nullptr);
}

QImage pageImage(const Page& page, double dpi) {
    const double s = dpi / kTwipsPerInch;
    QImage img(qMax(1, qRound(page.width * s)), qMax(1, qRound(page.height * s)), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.scale(s, s);
    paintPage(painter, page);
    return img;
}

QVector<PaintedText> paintedTexts(const Page& page) {
    TextExtents device;
    {
        QPainter painter(&device);
        TextLayouts texts;
        const ItemStarts starts = [&](qsizetype i) { device.item = i; };
        paintItems(painter, page, &texts, &starts);
    }
    return device.painted;
}

void writePdf(const Document& doc, const QString& path, const QString& title) {
    writeDocument(doc, path, title, Way::Quick);
}

int writePdf(Report& report, const QString& path, const QString& title) {
    return writeReport(report, path, title, Way::Quick);
}

void writePdfPlain(const Document& doc, const QString& path, const QString& title) {
    writeDocument(doc, path, title, Way::Plain);
}

int writePdfPlain(Report& report, const QString& path, const QString& title) {
    return writeReport(report, path, title, Way::Plain);
}

bool printDocument(const Document& doc, QPrinter& printer) {
    if (doc.pages.isEmpty()) return false;
    printer.setFullPage(true); // the layouts place everything from the paper's edge
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    if (first > doc.pages.size()) return false;
    return paintPages(doc, printer, printer.resolution(), first, range ? printer.toPage() : 0);
}

bool printReport(Report& report, QPrinter& printer, int pageCount) {
    if (pageCount <= 0) pageCount = report.count().pages;
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    const int last = range && printer.toPage() > 0 ? printer.toPage() : pageCount;
    if (first > pageCount) return false;
    PagedOutput out(printer, printer.resolution());
    bool ok = true;
    report.stream(
        [&](const Page& p, int number) {
            if (ok && number >= first && number <= last) ok = out.add(p);
        },
        pageCount);
    return ok && out.started() && out.end();
}

bool printWithDialog(const Document& doc, QWidget* parent, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!doc.pages.isEmpty()) printer.setPageLayout(layoutOf(doc.pages.first()));
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(doc.pages.size()));
    if (ui::runModal(dialog) != QDialog::Accepted) return false;
    return printDocument(doc, printer);
}

bool printWithDialog(Report& report, QWidget* parent, const QString& title) {
    const Report::Tally tally = report.count();
    if (tally.rows == 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, tally.pages);
    if (ui::runModal(dialog) != QDialog::Accepted) return false;
    return printReport(report, printer, tally.pages);
}

} // namespace report
