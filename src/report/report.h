#pragma once
// Banded reports. A layout is a class derived from report::Report: its sections and
// controls are two tables written as the form is drawn, its handlers are small virtual
// functions. The engine (engine.cpp) lays it out into a report::Document (page.h), which output.h
// sends to the preview, a printer or a PDF file.
//
//   class Roster : public report::Report {
//       Roster() {
//           static const report::SectionDef sections[] = {
//               {"GroupHeader1", report::GroupHeader, 2085, "", report::RepeatOnEveryPage},
//               {"Detail", report::Detail, 375},
//               {"GroupFooter1", report::GroupFooter, 480},
//           };
//           static const report::ControlDef controls[] = {
//               // section       name         kind    left top  width height font         align   binding
//               {"GroupHeader1", "lblTitle", Label, 90, 0, 10620, 540, "標楷體 20", Center, "業務名冊"},
//               {"Detail", "txt代號", Field, 90, 75, 900, 270, "", Left, "業務員代號"},
//               {"Detail", "Line1", Line, 90, 360, 10620, 0, "", Left, "", "", 3},
//           };
//           define(sections, controls, "新細明體 10");
//           page.setMargins(300, 400, 200, 1000);
//       }
//       void format(report::Section& s) override {
//           if (s.name == u"GroupFooter1") s["txt合計"].text = QString::number(count);
//       }
//   };
//
// Positions are twips from the top left of the section, inside the left margin.
// A one-line text wider than its control prints inside it all the same: its blanks narrowed,
// then its face condensed down to 70 %; past that a figure (an amount, a phone, a date:
// output.h isFigureText) prints smaller down to 5 pt, and only a box that not even that
// holds shows marks ("###"), never another figure; a party's name (PartyName) prints smaller
// as a figure does, down to output.h kSmallestName. Any text still too long then leaves out
// the characters its box cannot hold, whole ones, never part of one; a wrapped text the lines
// its box cannot hold. Texts whose controls meet on one line keep a gap between their ink, a
// digit's width where two figures meet and 1.5 pt beside a Chinese character (page.h
// figureGap, textGap): each keeps its share of it clear inside its control. A text that may
// wrap or grow does so as the control allows.
// Paging: a band that does not fit on what is left of a page moves whole to the next one;
// only a band taller than a page is split, between its controls, and goes on under the
// next page's headers. "{page}" and "{pages}" in any text print the page number and count.
// Data: setQuery() (run through the db layer, values bound) or setRows() (an array a
// window hands over). run() lays it out; Document::isEmpty() tells a caller there were no rows.
// Query rows are read as the layout goes, so a long report never holds them all.

#include "report/page.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <span>

namespace report {

// Windows paper numbers, as layouts and printer settings give them.
enum Paper : int {
    PrinterDefault = 0,
    Letter = 1,
    Legal = 5,
    A3 = 8,
    A4 = 9,
    A5 = 11,
    B4 = 12,
    B5 = 13,
    EnvelopeDL = 27,    // 110 × 220 mm
    EnvelopeChou3 = 73, // 120 × 235 mm
    EnvelopePrc5 = 100, // as the label forms use it: 7800 × 8660 twips
    CustomPaper = 256,
};

struct PageSetup {
    int paper = PrinterDefault;
    int paperWidth = 0,
        paperHeight = 0; // twips, portrait measures; used with CustomPaper or an unknown number
    bool landscape = false;
    bool continuousForm = false; // fan-fold paper: pages follow without a form feed on dot-matrix printers
    int leftMargin = 1440, topMargin = 1440, rightMargin = 1440, bottomMargin = 1440;
    int printWidth = 0; // twips; 0 = what the paper leaves between the margins
    // The paper the pages print on when it is not the page they are laid out on: each page is
    // laid out on the page above (its margins, its breaks) and printed from this paper's top
    // left. 0: on the page itself.
    int printPaper = PrinterDefault;

    void setMargins(int left, int top, int right, int bottom);
    void setCustom(int widthTwips, int heightTwips);
    // 8.5 × 5.5 in (12240 × 7920 twips): the half-letter sheet of the dot-matrix forms.
    void setHalfLetter() { setCustom(12240, 7920); }
    // The half-letter sheet printed on the paper the half-sheet setting names (HalfSheetPaper,
    // the stored paper number as text); with no setting, or a number the engine has no size
    // for, on the half-letter sheet itself.
    void setHalfSheet(const QString& halfSheetPaper);
    // Width × height in twips as the paper lies (orientation applied).
    QSize size() const;
    // The paper the pages print on (printPaper where the engine knows its size, else paper).
    int printedPaper() const;
    // Gives a page laid out on this setup the paper it prints on (Page::paper, and its width
    // and height as it lies); the items stay where they were laid out, from the paper's top
    // left. Without printPaper, the page itself; with it, that paper as this setup lies where
    // everything the page draws falls on it so, turned where only turned it does, and the page
    // itself where the paper holds it neither way.
    void putOnPaper(Page& page) const;
};

// The printer's default paper (A4 unless a default printer says otherwise); tests may set it.
int defaultPaper();
void setDefaultPaper(int paper);
// Portrait size in twips of a known paper number; an invalid size for an unknown one.
QSize paperSizeTwips(int paper);

enum Band : quint8 { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum Kind : quint8 { Label, Field, Line, Box, Picture, SubReport };

class Report;

class Control {
public:
    QString name;
    Kind kind = Label;
    int left = 0, top = 0, width = 0, height = 0; // Line: from (left, top) to (left + width, top + height)
    Font font;
    Align align = Align::Left;
    QString text;       // what prints: a label's caption, a field's value (bound fields are filled per row)
    QString field;      // bound column; empty = the handlers fill `text`
    QString format;     // output format of a bound field (format.h)
    int weight = 1;     // line weight; borders and boxes
    quint8 borders = 0; // per side: 1 left, 2 top, 4 right, 8 bottom
    bool visible = true;
    bool wordWrap = false;
    bool canGrow = false;   // taller when the wrapped text needs it, and its section with it
    bool canShrink = false; // sub-report: shorter than its frame when its rows take less room
    // A party's name on a document that goes out (a customer's full name on an invoice, a
    // delivery note, a statement): too long for its box, it prints smaller as a figure does,
    // down to a size still read, before it is cut.
    bool partyName = false;
    // A code and a name in brackets of the label's own ("C001　[　大成…　]"): cut inside the
    // brackets, it still closes the one it opened. Any other text cut shows no bracket it lost.
    bool codeAndName = false;
    QImage picture;
    // Printed inside this control's rectangle, every row it is set. When its rows take more
    // room than the frame (or less, with canShrink) the controls below the frame in the same
    // band move by the difference and the band's height follows.
    std::shared_ptr<Report> subReport;

    void move(int l, int t) { left = l, top = t; }
};

class Section {
public:
    QString name;
    Band band = Detail;
    int height = 0; // handlers may change it per row; the engine keeps what they set
    bool visible = true;
    bool newPageBefore = false, newPageAfter = false;
    bool keepTogether = false;      // a band taller than what is left of the page starts a fresh page
    bool repeatOnEveryPage = false; // group header: printed again at the top of each page of the group
    bool fixedHeight = false;       // exactly `height` tall: growing texts and sub-reports do not stretch it
    int columns = 1; // detail: bands side by side, filled across then down, each 1/columns of the width
    QString groupBy; // group header: the column whose change starts a new group; empty = one group
    std::function<QVariant(const class Record&)> groupKey; // instead of groupBy: any grouping expression
    QVector<Control> controls;

    Control& operator[](const QString& control); // throws std::out_of_range for an unknown name
    Control* find(const QString& control);
};

// One row of data, its values by column name.
class Record {
public:
    Record() = default;
    Record(std::shared_ptr<const QHash<QString, int>> columns, QVariantList values)
        : columns_(std::move(columns)), values_(std::move(values)) {}
    QVariant value(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }
    void set(const QString& column, const QVariant& value); // only an existing column
    const QVariantList& values() const { return values_; }

private:
    std::shared_ptr<const QHash<QString, int>> columns_;
    QVariantList values_;
};

// For checks that fill every column a layout reads: while one is set on a thread, each
// column a row of that thread is asked for and lacks is named to it. Null: none.
using MissingColumnObserver = std::function<void(const QString& column)>;
void setMissingColumnObserver(const MissingColumnObserver* observer);

// Section table rows. Flags combine with |.
enum SectionFlag : unsigned {
    RepeatOnEveryPage = 1,
    NewPageBefore = 2,
    NewPageAfter = 4,
    KeepTogether = 8,
    SectionHidden = 16,
    FixedHeight = 32,
};
struct SectionDef {
    const char* name;
    Band band;
    int height;
    const char* groupBy = "";
    unsigned flags = 0;
};

// Control table rows. `bind` is a label's caption or a field's column; flags combine with |.
enum ControlFlag : unsigned {
    WordWrap = 1,
    CanGrow = 2,
    Hidden = 4,
    BorderLeft = 8,
    BorderTop = 16,
    BorderRight = 32,
    BorderBottom = 64,
    Border = BorderLeft | BorderTop | BorderRight | BorderBottom,
    CanShrink = 128,
    PartyName = 256,
    CodeAndName = 512,
};
struct ControlDef {
    const char* section;
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* font = ""; // "新細明體 12", "標楷體 20 bold"; empty = the layout's default
    Align align = Align::Left;
    const char* bind = "";
    const char* format = "";
    int weight = 1;
    unsigned flags = 0;
};
// Short names for the tables.
inline constexpr Align Left = Align::Left, Center = Align::Center, Right = Align::Right;

// A label or field text holding these prints the page number and the page count.
inline constexpr const char* kPage = "{page}";
inline constexpr const char* kPages = "{pages}";

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page;
    // A run without rows prints no band at all, so that as a sub-report it takes no room.
    bool hideWhenEmpty = false;
    // Every page names the control of each of its items (Page::controls): for checks that
    // say which field of a layout prints wrong. Off for ordinary printing.
    bool traceControls = false;

    // Builds the sections and controls from their tables (sections in layout order).
    void define(std::span<const SectionDef> sections, std::span<const ControlDef> controls,
                const char* defaultFont = "新細明體 12");
    Section& section(const QString& name); // throws std::out_of_range
    QVector<Section>& sections() { return sections_; }

    // Data: a query run through the db layer with every value bound, or rows handed over.
    void setQuery(const QString& sql, const QVariantList& args = {});
    void setRows(const QStringList& columns, const QVector<QVariantList>& rows);

    // Lays the report out. Throws db::Error when its query fails.
    Document run();

    // Output that keeps no pages (a PDF file, a printer): each page goes to the sink as soon as
    // it is laid out and is dropped. "{pages}" needs the count first, so such output lays the
    // report out twice, count() and then stream(), and both passes must give the preview's
    // pages: every run (these, run(), a sub-report's) ends by putting the sections and the page
    // back as it found them, so a handler's change there never reaches the next run, and a
    // layout starts the counters it keeps in its own members in reportStart(). Output may
    // stream with pageCount kUncounted first: the run stops at the first page that needs
    // "{pages}" (before that page reaches the sink) and says so in `uncounted`; a report
    // without "{pages}" is then laid out once.
    struct Tally {
        int pages = 0, rows = 0;
        bool uncounted = false;
    };
    using PageSink = std::function<void(const Page& page, int number)>; // number from 1
    static constexpr int kUncounted = -1;
    Tally count();
    Tally stream(const PageSink& sink, int pageCount);

    // While the run is on (handlers): the row being printed and the page it goes on.
    const Record& record() const { return record_; }
    QVariant value(const QString& column) const { return record_.value(column); }
    int pageNumber() const { return pageNumber_; }

protected:
    // The handlers, in the order the engine calls them.
    virtual void initialize() {}       // once, at the first run: data source
    virtual void reportStart() {}      // every run: page settings, counters
    virtual void fetchData(Record&) {} // every row as it is read
    virtual void format(Section&) {}   // every section before it is placed; hide, move, fill
    virtual void pageStart() {}        // every new page; may set `page` again (paper per page)
    virtual void reportEnd() {}

private:
    friend class Engine;
    friend class RowCursor;
    QVector<Section> sections_;
    QString sql_;
    QVariantList args_;
    bool fromQuery_ = false, initialized_ = false;
    std::shared_ptr<const QHash<QString, int>> columns_;
    QVector<QVariantList> rows_;
    Record record_;
    int pageNumber_ = 0;
};

} // namespace report
