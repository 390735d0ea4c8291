#pragma once
// The page model: what a report run lays out, before any output device sees it.
// Every position is in twips (1440 to the inch) from the top left of the paper,
// margins included, so a test reads exactly where a text stands.

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QFont;

namespace report {

enum class Align : quint8 { Left, Center, Right };

// A font as layouts name it ("標楷體", "新細明體", "Arial"); qfont() maps it to an installed face.
struct Font {
    QString name;
    double size = 12; // points
    bool bold = false, italic = false, underline = false;

    // "新細明體 12", "標楷體 20 bold", "Arial 9 bold italic"; an empty text gives `fallback`,
    // a missing part comes from it.
    static Font parse(const QString& text, const Font& fallback);
    static Font parse(const QString& text) { return parse(text, Font{QStringLiteral("新細明體"), 12}); }
    QString toString() const;
    bool operator==(const Font&) const = default;
};

// The installed family that prints a layout's font name (標楷體 → AR PL UKai TW …).
QString installedFamily(const QString& name);
// A QFont sized in twips (pixel size = points × 20), for a painter scaled to twips.
QFont qfont(const Font& font);

// The least room between the ink of two texts on one line, and between the figures of one
// text: 1.5 pt, and for type above 12 pt an eighth of its size (a quarter of a digit of the
// Ming and Kai faces, whose digits are half an em).
inline constexpr int kTextGap = 30; // twips
inline int textGap(double points) {
    return qMax(kTextGap, qRound(points * 2.5));
}
// Where two figures meet ("4" beside "9,850,000", "98.5" beside "9,850,000"): a digit's width,
// half an em, twice the blank a comma leaves inside a figure, so that the two never read as one.
inline int figureGap(double points) {
    return qMax(kTextGap, qRound(points * 10));
}
// A character where a text meets another on its line that reads apart from a figure beside
// it: a Chinese one or a full-width form ("100,000本", "數量：100"), a caption's colon ("統編:").
inline bool readsApart(QChar c) {
    return c.unicode() >= 0x2E80 || c == u':';
}

struct Item {
    enum Type : quint8 { Text, Line, Box, Picture };
    Type type = Text;
    Align align = Align::Left;
    bool wrap = false;              // Text: word wrap inside the rectangle
    bool tokens = false;            // Text: holds {page}/{pages} until the run ends
    bool vertical = false;          // Text: vertical writing (a face named "@…"): full-width
                                    // characters turned a quarter turn counter-clockwise
    bool partyName = false;         // Text: a party's name on a document that goes out: fitted
                                    // as a figure is (output.h kSmallestName) before it is cut
    bool codeAndName = false;       // Text: a code and a name in brackets ("C001　[　大成…　]"):
                                    // cut inside them, it still closes them
    quint8 sides = 0xF;             // Box: 1 left, 2 top, 4 right, 8 bottom
    int weight = 1;                 // Line/Box: line weight, 1 = 15 twips (a screen pixel)
    // Text: twips kept clear inside its box at the left and at the right, where the box meets
    // another text's on its line (textGap, figureGap); it is aligned and fitted in what is left.
    quint8 padLeft = 0, padRight = 0;
    int x = 0, y = 0, w = 0, h = 0; // Line: from (x, y) to (x + w, y + h)
    QString text;
    Font font;
    QImage image;
    QString control; // the control it came from, kept on the page only for Report::traceControls

    QRect rect() const { return QRect(x, y, w, h); }
};

// A page's items as the page keeps them: 32 bytes each, fonts and pictures by their number in
// the page's own tables, texts side by side in one store. A long report lays out millions of
// items; an Item each (with its own font, text and picture) took four times the memory and
// most of the time went on making, moving and freeing them.
// The items and texts live in blocks shared by every page of a document (shareStore()):
// a page is a slice of them, not an allocation of its own, and the page being laid out
// grows in place at the end of the block.
// Appending an Item packs it; reading gives whole Items, made only when something reads them.
class ItemList {
public:
    struct Packed {
        qint32 x = 0, y = 0, w = 0, h = 0;
        quint32 text = 0, length = 0; // in the text store
        quint16 table = 0;            // Text: the font's number; Picture: the picture's
        Item::Type type = Item::Text;
        Align align = Align::Left;
        quint8 sides = 0xF;
        quint8 flags = 0;  // kWrap | kTokens | kVertical | kPartyName | kCodeAndName
        qint16 weight = 1; // Text: padLeft in the low byte, padRight in the high one
        int padLeft() const { return weight & 0xFF; }
        int padRight() const { return (weight >> 8) & 0xFF; }
    };
    static constexpr quint8 kWrap = 1, kTokens = 2, kVertical = 4, kPartyName = 8, kCodeAndName = 16;

    // Whole Items, made from the packed ones when something reads them (tests, sub-reports)
    // and kept until the list changes: references stay valid as a QVector's would.
    using const_iterator = const Item*;
    using iterator = const Item*;
    using value_type = Item;

    ItemList() = default;
    ItemList(std::initializer_list<Item> items);
    ItemList(const QVector<Item>& items);
    // A copy shares the stored items; whichever list changes next takes its own copy first.
    ItemList(const ItemList& other);
    ItemList& operator=(const ItemList& other);
    ItemList(ItemList&& other) noexcept;
    ItemList& operator=(ItemList&& other) noexcept;
    ~ItemList();

    qsizetype size() const { return size_; }
    qsizetype count() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    bool empty() const { return size_ == 0; }
    const Item& at(qsizetype i) const { return items().at(i); }
    const Item& operator[](qsizetype i) const { return at(i); }
    const Item& first() const { return items().first(); }
    const Item& last() const { return items().last(); }
    const_iterator begin() const { return items().constData(); }
    const_iterator end() const { return items().constData() + items().size(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    operator const QVector<Item>&() const { return items(); }

    void append(const Item& item);
    void push_back(const Item& item) { append(item); }
    ItemList& operator<<(const Item& item) { return append(item), *this; }
    ItemList& operator+=(const Item& item) { return append(item), *this; }
    void reserve(qsizetype items);
    void clear();
    // From now on this (empty) list keeps its items in the blocks `other` uses.
    void shareStore(const ItemList& other);
    // Lets the blocks be written over from the start when no list but this one uses them
    // any more (pages handed on and dropped): a streamed report reuses the same memory.
    void recycleStore();
    // A copy in blocks of its own, for a reader on another thread: this list's blocks may be
    // rewound and written over while the copy is still read.
    ItemList detached() const;

    // Without copies, for output: the packed item, its text, its font and picture.
    const Packed& packed(qsizetype i) const { return packed_[i]; }
    QStringView text(const Packed& p) const { return QStringView(texts_ + p.text, qsizetype(p.length)); }
    const Font& font(const Packed& p) const { return fonts_[p.table]; }
    const QImage& image(const Packed& p) const { return images_[p.table]; }
    // Every text still holding {page}/{pages} tokens goes through `fill` once, then counts as plain.
    void fillTokens(const std::function<void(QString&)>& fill);

private:
    struct Stores;
    const QVector<Item>& items() const;
    Item unpacked(const Packed& p) const;
    quint32 store(QStringView text);
    quint16 fontIndex(const Font& font);
    void growItems(qsizetype need);
    void growTexts(qsizetype need);
    void unshare();
    const std::shared_ptr<Stores>& storesOf() const;

    mutable std::shared_ptr<Stores> stores_; // made at the first need
    Packed* packed_ = nullptr;
    qsizetype size_ = 0;
    mutable qsizetype capacity_ = 0;
    char16_t* texts_ = nullptr;
    qsizetype textSize_ = 0;
    mutable qsizetype textCapacity_ = 0;
    // Set on both sides of a copy: neither writes past its end in place any more, and
    // fillTokens() moves its items out before changing them.
    mutable bool shared_ = false;
    QVector<Font> fonts_;
    QVector<QImage> images_;
    qsizetype lastFont_ = -1;
    mutable QVector<Item> view_; // the first view_.size() items, whole; emptied when one changes
};

struct Page {
    int width = 0, height = 0; // twips, as the paper lies (landscape: width > height)
    int paper = 0;             // paper number the printer is asked for (0 = its default)
    ItemList items;
    // With Report::traceControls, item by item the control each came from ("frame/control"
    // for a sub-report's); otherwise empty.
    QStringList controls = {};
};

struct Document {
    QVector<Page> pages;
    int rows = 0; // detail rows the run printed; 0 = nothing to show, tell the user

    bool isEmpty() const { return rows == 0; }
    // Appends another run's pages: two layouts printed back to back in one job.
    void append(const Document& other);
    // Every item, one per line: "page type x,y wxh text" — for tests and comparisons.
    QString dump() const;
    // Texts on a page (1-based), in layout order.
    QStringList texts(int page) const;
};

} // namespace report

// Pages hold millions of items in a long report: growing their arrays moves bytes, not items.
Q_DECLARE_TYPEINFO(report::Font, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(report::Item, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(report::Page, Q_RELOCATABLE_TYPE);
