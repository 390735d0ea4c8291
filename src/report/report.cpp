/*
 * Turns table rows and paper numbers into the state a run lays out from. define() rebuilds the
 * sections and then hangs each control on the section it names, while setQuery() and setRows()
 * choose where the rows come from; Record finds its values through a column map that rows can
 * share. PageSetup works out two papers, the one a page is laid out on and the one it prints on,
 * and putOnPaper() needs the page's items in place to choose between them. The default paper is
 * one setting for the whole process; the missing-column observer is kept per thread.
 */
#include "report/report.h"

// What a layout defines: the paper, its sections and controls, its rows. The
// engine that lays them out into pages: engine.cpp.

#include "report/format.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <climits>
#include <stdexcept>

namespace report {

// ---------------------------------------------------------------- paper

namespace {
// Negative means not resolved yet; defaultPaper() then replaces it.
int& defaultPaperSetting() {
    static int paper = -1;
    return paper;
}
} // namespace

int defaultPaper() {
    int& paper = defaultPaperSetting();
    // The printer is asked only while the setting is negative, so a number given to
    // setDefaultPaper() beforehand wins. A4 goes in first and stays when there is no default
    // printer or its paper has no size in the table.
    if (paper < 0) {
        paper = A4;
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            const int id = info.defaultPageSize().windowsId();
            if (paperSizeTwips(id).isValid()) paper = id;
        }
    }
    return paper;
}

// Give it a number paperSizeTwips() knows: size() falls back on it last, with no check after it. A
// negative number makes the next defaultPaper() ask the printer again.
void setDefaultPaper(int paper) {
    defaultPaperSetting() = paper;
}

// A twip is 1/1440 inch: Letter is 8.5 × 1440 = 12240 wide, A4 is 210 / 25.4 × 1440, rounded to
// 11906. The default QSize is (-1, -1), so callers test isValid().
QSize paperSizeTwips(int paper) {
    switch (paper) {
    case Letter:
        return {12240, 15840};
    case Legal:
        return {12240, 20160};
    case A3:
        return {16838, 23811};
    case A4:
        return {11906, 16838};
    case A5:
        return {8391, 11906};
    case B4:
        return {14570, 20636};
    case B5:
        return {10318, 14570};
    case EnvelopeDL:
        return {6236, 12472};
    case EnvelopeChou3:
        return {6803, 13323};
    case EnvelopePrc5:
        return {7800, 8660};
    default:
        return {};
    }
}

void PageSetup::setMargins(int left, int top, int right, int bottom) {
    leftMargin = left, topMargin = top, rightMargin = right, bottomMargin = bottom;
}

void PageSetup::setCustom(int widthTwips, int heightTwips) {
    paper = CustomPaper;
    paperWidth = widthTwips;
    paperHeight = heightTwips;
    // Drops a print paper chosen earlier, which is why setHalfSheet() sets its own only after this
    // has run.
    printPaper = PrinterDefault;
}

void PageSetup::setHalfSheet(const QString& halfSheetPaper) {
    setHalfLetter();
    bool ok = false;
    const int number = halfSheetPaper.trimmed().toInt(&ok);
    // "9" prints on A4; blank text, letters or "256" leave printPaper at PrinterDefault.
    if (ok && paperSizeTwips(number).isValid()) printPaper = number;
}

QSize PageSetup::size() const {
    QSize s = paper == PrinterDefault ? paperSizeTwips(defaultPaper()) : paperSizeTwips(paper);
    // CustomPaper has no table entry, so it arrives here just as an unknown number does. If either
    // measure is 0 or less, the default paper is used.
    if (!s.isValid())
        s = paperWidth > 0 && paperHeight > 0 ? QSize(paperWidth, paperHeight)
                                              : paperSizeTwips(defaultPaper());
    // Custom measures are swapped too: 12240 × 7920 in landscape lies as 7920 × 12240.
    return landscape ? s.transposed() : s;
}

int PageSetup::printedPaper() const {
    return printPaper != PrinterDefault && paperSizeTwips(printPaper).isValid() ? printPaper : paper;
}

namespace {
// How far right and down what a page draws reaches, twips from the paper's top left; an item
// left of or above the edge reaches past every paper. A text of blanks and a box without
// sides draw nothing.
QSize reach(const Page& page) {
    // Wider and taller than any sheet in the table, so putOnPaper() finds no fit either way, yet
    // far below integer overflow.
    constexpr int kPast = INT_MAX / 4;
    int right = 0, bottom = 0;
    const ItemList& items = page.items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ItemList::Packed& it = items.packed(i);
        if ((it.type == Item::Text && items.text(it).trimmed().isEmpty()) ||
            (it.type == Item::Box && it.sides == 0) || (it.type == Item::Picture && items.image(it).isNull()))
            continue;
        // A negative w or h puts the far end left of or above the start, so both ends are
        // compared.
        if (qMin(it.x, it.x + it.w) < 0 || qMin(it.y, it.y + it.h) < 0) return {kPast, kPast};
        right = qMax(right, qMax(it.x, it.x + it.w));
        bottom = qMax(bottom, qMax(it.y, it.y + it.h));
    }
    return {right, bottom};
}
} // namespace

void PageSetup::putOnPaper(Page& page) const {
    const QSize laid = size();
    page.width = laid.width();
    page.height = laid.height();
    page.paper = paper;
    // Past this line printPaper has a known size and differs from the layout paper, so the sheet
    // below is valid.
    if (printedPaper() == paper) return;
    const QSize drawn = reach(page);
    const QSize sheet = landscape ? paperSizeTwips(printPaper).transposed() : paperSizeTwips(printPaper);
    // The sheet as the setup lies is tried first. With A4 upright (11906 × 16838), a drawing 12000
    // × 7500 is too wide, but it fits the turned sheet, 16838 × 11906. If neither holds it, the
    // laid-out size set above stands.
    for (const QSize lying : {sheet, sheet.transposed()})
        if (drawn.width() <= lying.width() && drawn.height() <= lying.height()) {
            page.width = lying.width();
            page.height = lying.height();
            page.paper = printPaper;
            return;
        }
}

// ---------------------------------------------------------------- sections, records

Control* Section::find(const QString& control) {
    // With duplicate names the first control wins. The pointer leads into the list itself, so
    // don't keep it across adding or removing controls.
    for (Control& c : controls)
        if (c.name == control) return &c;
    return nullptr;
}

Control& Section::operator[](const QString& control) {
    if (Control* c = find(control)) return *c;
    throw std::out_of_range(("no control " + name + u'.' + control).toStdString());
}

namespace {
// Not owned: the observer must outlive its use here, until null or another one is set on the same
// thread.
thread_local const MissingColumnObserver* missingColumns = nullptr;
}

void setMissingColumnObserver(const MissingColumnObserver* observer) {
    missingColumns = observer;
}

QVariant Record::value(const QString& column) const {
    if (!columns_) return {};
    const auto it = columns_->constFind(column);
    if (it != columns_->cend() && *it < values_.size()) return values_.at(*it);
    // Only a name the map lacks is reported. A row too short for a known column gives an empty
    // value silently, as does a record without a map.
    if (it == columns_->cend() && missingColumns) (*missingColumns)(column);
    return {};
}

void Record::set(const QString& column, const QVariant& value) {
    if (!columns_) return;
    const auto it = columns_->constFind(column);
    // A short row is not extended: a value for a known column past its end is dropped.
    if (it != columns_->cend() && *it < values_.size()) values_[*it] = value;
}

// ---------------------------------------------------------------- report

Report::Report() = default;
Report::~Report() = default;

// Sections come first because each control is looked up by section name; an unknown one throws
// std::out_of_range. Calling this again discards the earlier sections, including controls added to
// them by hand.
void Report::define(std::span<const SectionDef> sections, std::span<const ControlDef> controls,
                    const char* defaultFont) {
    const Font fallback = Font::parse(QString::fromUtf8(defaultFont), Font{QStringLiteral("新細明體"), 12});
    sections_.clear();
    for (const SectionDef& d : sections) {
        Section s;
        s.name = QString::fromUtf8(d.name);
        s.band = d.band;
        s.height = d.height;
        s.groupBy = QString::fromUtf8(d.groupBy);
        s.repeatOnEveryPage = d.flags & RepeatOnEveryPage;
        s.newPageBefore = d.flags & NewPageBefore;
        s.newPageAfter = d.flags & NewPageAfter;
        s.keepTogether = d.flags & KeepTogether;
        s.visible = !(d.flags & SectionHidden);
        s.fixedHeight = d.flags & FixedHeight;
        sections_.append(s);
    }
    for (const ControlDef& d : controls) {
        Control c;
        c.name = QString::fromUtf8(d.name);
        c.kind = d.kind;
        c.left = d.left, c.top = d.top, c.width = d.width, c.height = d.height;
        c.font = Font::parse(QString::fromUtf8(d.font), fallback);
        c.align = d.align;
        if (d.kind == Field)
            c.field = QString::fromUtf8(d.bind);
        else
            c.text = QString::fromUtf8(d.bind);
        c.format = QString::fromUtf8(d.format);
        c.weight = d.weight;
        c.wordWrap = d.flags & WordWrap;
        c.canGrow = d.flags & CanGrow;
        c.canShrink = d.flags & CanShrink;
        c.partyName = d.flags & PartyName;
        c.codeAndName = d.flags & CodeAndName;
        c.visible = !(d.flags & Hidden);
        // Shifts the four border flags down to the bits Control::borders uses: top and bottom, 16
        // + 64 = 80, become 80 / 8 = 10, that is 2 + 8.
        c.borders = quint8((d.flags & Border) / BorderLeft);
        section(QString::fromUtf8(d.section)).controls.append(c);
    }
}

Section& Report::section(const QString& name) {
    for (Section& s : sections_)
        if (s.name == name) return s;
    throw std::out_of_range(("no section " + name).toStdString());
}

void Report::setQuery(const QString& sql, const QVariantList& args) {
    sql_ = sql;
    args_ = args;
    fromQuery_ = true;
}

void Report::setRows(const QStringList& columns, const QVector<QVariantList>& rows) {
    auto index = std::make_shared<QHash<QString, int>>();
    // A repeated column name keeps its last position: A, B, A maps A to 2.
    for (int i = 0; i < columns.size(); ++i)
        index->insert(columns[i], i);
    // A fresh map replaces the old one instead of changing it, so records still holding the old
    // map read on unharmed.
    columns_ = index;
    rows_ = rows;
    fromQuery_ = false;
}

} // namespace report
