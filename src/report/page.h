#pragma once
// The page model: what a report run lays out, before any output device sees it.
// Every position is in twips (1440 to the inch) from the top left of the paper,
// margins included, so a test reads exactly where a text stands.

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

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

struct Item {
    enum Type : quint8 { Text, Line, Box, Picture };
    Type type = Text;
    Align align = Align::Left;
    bool wrap = false;              // Text: word wrap inside the rectangle
    bool tokens = false;            // Text: holds {page}/{pages} until the run ends
    bool vertical = false;          // Text: vertical writing (a face named "@…"): full-width
                                    // characters turned a quarter turn counter-clockwise
    quint8 sides = 0xF;             // Box: 1 left, 2 top, 4 right, 8 bottom
    int weight = 1;                 // Line/Box: line weight, 1 = 15 twips (a screen pixel)
    int x = 0, y = 0, w = 0, h = 0; // Line: from (x, y) to (x + w, y + h)
    QString text;
    Font font;
    QImage image;

    QRect rect() const { return QRect(x, y, w, h); }
};

struct Page {
    int width = 0, height = 0; // twips, as the paper lies (landscape: width > height)
    int paper = 0;             // paper number the printer is asked for (0 = its default)
    QVector<Item> items;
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
