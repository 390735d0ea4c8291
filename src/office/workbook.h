#pragma once
// Excel workbooks (.xlsx) over libxlsxwriter, in the terms the exports use:
//
//   office::Workbook book(path);                 // nothing touches `path` until save()
//   office::Sheet& s = book.addSheet("明細");
//   s.setText(0, 0, "0012");                      // a code stays text: leading zeros kept
//   s.setNumber(0, 2, 1234.5);
//   s.setAmount(0, 3, 1000.5, 0);                 // 1001 under "#,##0": what it shows is what it adds
//   s.style(s.range("C1")).numberFormat = "#,##0";  — or format a whole range:
//   s.format(s.range("A1:I1"), [](office::Style& st) { st.bottom = office::Thin; });
//   FormatMergeCenter(s, s.range("A1:I1"));
//   book.save();                                  // written beside it, renamed in when complete
//
// Rows are kept in memory only while they are near the rows being written (see kRowWindow):
// write top to bottom, as exports do, and memory stays flat however long the sheet is.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace core {
class Exact;
class PendingFile;
} // namespace core

namespace office {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

enum class HAlign : quint8 { General, Left, Center, Right };
enum class VAlign : quint8 { Bottom, Top, Center };
// Border weights, Excel's line styles.
enum Weight : quint8 {
    NoBorder = 0,
    Thin = 1,
    Medium = 2,
    Dashed = 3,
    Dotted = 4,
    Thick = 5,
    Double = 6,
    Hair = 7
};

struct Style {
    QString numberFormat; // "#,##0", "0.00", "@" …; empty = General
    QString fontName;     // empty = the workbook's default
    double fontSize = 0;  // points; 0 = default
    bool bold = false;
    HAlign align = HAlign::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    bool shrink = false;
    int rotation = 0;
    quint8 left = NoBorder, top = NoBorder, right = NoBorder, bottom = NoBorder;

    void setBorders(Weight w) { left = top = right = bottom = w; }
    bool operator==(const Style&) const = default;
};
size_t qHash(const Style& style, size_t seed = 0);

// Zero-based, both ends included.
struct Range {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
};

class Workbook;
struct PackedRows;

// How cells are written into the sheet. Compact is the same workbook in less markup: a
// cell's reference is left off when it follows the cell before it in its row, as the format
// allows. Full writes every reference, which some of our readers of old expect.
enum class CellMarkup : quint8 { Full, Compact };

class Sheet {
public:
    static constexpr int kRowWindow = 2000; // rows this far above the lowest one touched are written out

    // "A1", "B3:I3", "A:C" (whole columns are not supported) → zero-based range.
    static Range range(const QString& a1);
    ~Sheet();

    void setText(int row, int col, const QString& text);
    // Text and the cell's whole look at once, replacing any look it had: a list's rows.
    void setText(int row, int col, const QString& text, const Style& look);
    void setNumber(int row, int col, double value);
    // An amount as a number a spreadsheet adds up as it is shown: stored taken to `places`
    // decimals (0 … 4, halves away from zero) and shown so, thousands grouped.
    void setAmount(int row, int col, double value, int places);
    // The same with the decimals FormatAmountText shows (1234.5 as 1,234.5, 0.123456 as 0.12).
    void setAmountAsShown(int row, int col, double value);
    // A figure summed on its digits (a total, a running balance): rounded on them and stored
    // as the double nearest that, so a total past 15 digits is the sum of its cells.
    void setAmount(int row, int col, const core::Exact& value, int places);
    void setAmountAsShown(int row, int col, const core::Exact& value);
    void setBlank(int row, int col);
    // A cell's style, to change in place.
    Style& style(int row, int col);
    Style& style(const Range& r) { return style(r.row1, r.col1); }
    void format(const Range& r, const std::function<void(Style&)>& change);
    // Outline and inner lines of a range in one weight.
    void setBorders(const Range& r, Weight outline, Weight inner = NoBorder);
    void merge(const Range& r);

    void setColumnWidth(int firstCol, int lastCol, double characters);
    // The same with a look for the columns' cells that carry none of their own.
    void setColumnWidth(int firstCol, int lastCol, double characters, const Style& look);
    void setRowHeight(int row, double points);
    // The height of every row not given one of its own.
    void setDefaultRowHeight(double points);

    // Page set-up. Margins in inches, as Excel keeps them.
    void setMargins(double left, double right, double top, double bottom);
    void setHeaderFooterMargins(double header, double footer);
    void setLandscape(bool landscape);
    void setPaper(int excelPaper); // 9 = A4
    void setPrintTitles(int firstRow, int lastRow);

private:
    friend class Workbook;
    struct Cell {
        enum Type : quint8 { Empty, Text, Number };
        Type type = Empty;
        double number = 0;
        QString text;
        Style style;
        bool styled = false;
    };
    struct Row {
        std::deque<Cell> cells; // by column; a deque keeps a cell in place as the row grows
        double height = -1;
        QVector<Range> merges; // the merged ranges starting on this row
    };

    Sheet(Workbook& book, lxw_worksheet* ws, char* folder);
    Row& rowFor(int row, int col);
    Cell& cell(int row, int col);
    void flushBefore(int row);
    void flushRow(int row, Row& r);
    void putCell(int row, size_t col, const Cell& c, lxw_format* f);
    void writeXml(); // rows composed so far, into the library's sheet data file
    lxw_format* formatAt(size_t col, const Style& style);

    Workbook& book_;
    lxw_worksheet* ws_;
    std::deque<Row> rows_;  // from row writtenBefore_ down
    int writtenBefore_ = 0; // rows above this one are in the file already
    // The last look written in each column: a list's column keeps one look row after row.
    std::vector<std::pair<Style, lxw_format*>> columnFormats_;
    std::string xml_;                    // sheet data not yet packed
    std::unique_ptr<PackedRows> packed_; // the sheet data so far, packed
    int lastCol_ = -1;                   // the column of the row's last cell written, for Compact
};

class Workbook {
public:
    // The file is built in a temporary file beside `path` (core::PendingFile); throws Error
    // when that cannot be made.
    explicit Workbook(const QString& path, CellMarkup markup = CellMarkup::Full);
    ~Workbook(); // without save(): the temporary file is removed, `path` is untouched
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Sheet& addSheet(const QString& name);
    // Completes the file and renames it over `path`. Throws Error; on failure `path` keeps
    // whatever it held before.
    void save();
    QString path() const { return path_; }

private:
    friend class Sheet;
    lxw_format* formatFor(const Style& style);
    void discard();

    QString path_;
    std::unique_ptr<core::PendingFile> file_; // what the library writes, put in place by save()
    QByteArray folder_;                       // where the library and the sheets keep their temporary files
    lxw_workbook* wb_ = nullptr;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    QHash<Style, lxw_format*> formats_; // each look made once
    Style lastStyle_;
    lxw_format* lastFormat_ = nullptr;
    void scratchFailed(int error); // the sheets' own packed rows could not be written
    QString error_;                // the first write error, reported by save()
    int errno_ = 0;                // its cause where it is a full disk
    CellMarkup markup_;
};

// The alignment routines the exports call on a range ("the selection").
void FormatMergeCenter(Sheet& sheet, const Range& selection);
void FormatMergeLeft(Sheet& sheet, const Range& selection);
void FormatMergeRight(Sheet& sheet, const Range& selection);
void FormatCenter(Sheet& sheet, const Range& selection);
void FormatRight(Sheet& sheet, const Range& selection);
void FormatLeft(Sheet& sheet, const Range& selection);

} // namespace office
