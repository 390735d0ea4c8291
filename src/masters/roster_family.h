#pragma once
// What the master rosters (customers, vendors, staff) share: the roster filter, the
// printed rosters and the page-block workbook export. Each master gives its
// differences as data and keeps its own SQL columns, tables and captions.
//
// How to use it:
//   1. Filter: build the WHERE part from the print panel's boxes.
//        masters::RosterFilter f;
//        f.between("廠商代號", from.trimmed(), masters::PadRangeTo(toAsTyped, 10))
//         .contains("廠商簡稱", shortName).containsAny({"郵遞區號", "通訊地址"}, address)
//         .startsWith("結帳日", closingDay);
//        db::exec("SELECT * FROM \"廠商資料\"" + f.sql() + " ORDER BY \"廠商代號\"", f.args());
//      A stored NULL counts as the empty text; an empty filter text matches every row.
//   2. Printed roster: a report::Report whose sections and controls are tables, plus a
//      RosterLayout naming the controls the family fills (company, date, page, count).
//        masters::Roster r(layout, {companyName, TodayRocSlashed()});
//        r.setQuery(sql, args);  r.onDetail = [](report::Section& d, const report::Record& row) {…};
//        report::Document doc = r.run();
//      A list roster puts its headings in a GroupHeader with RepeatOnEveryPage (its page number
//      counts the headers printed) and its "合　　計：" n "件" in the GroupFooter's count control.
//      A card (block) roster uses PageHeader + Detail; addCardRows() lays out its label/field
//      pairs from a table of rows.
//   3. Workbook export: masters::RosterExport writes page blocks of `pageRows` rows (four title
//      rows, the records, one spare row) with the total row after the last record.
//        office::Workbook book(path); masters::RosterExport x(book.addSheet("Sheet1"), exportLayout);
//        for (…) x.addRow({code, name, …});  x.finish();  book.save();

#include "office/workbook.h"
#include "report/report.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <span>

namespace masters {

// ---------------------------------------------------------------- filter

// The upper bound of a code range as the box holds it (not trimmed), padded on the right
// with "z" up to the box's maximum length: an empty box gives maxLength "z".
QString PadRangeTo(const QString& typed, int maxLength);

// Conditions joined by AND, every value bound. Columns are names (quoted here), never user text.
class RosterFilter {
public:
    // from <= column <= to, compared as text.
    RosterFilter& between(const QString& column, const QString& from, const QString& to);
    // The column contains the text (an empty text adds nothing).
    RosterFilter& contains(const QString& column, const QString& text);
    // Any of the columns contains the text.
    RosterFilter& containsAny(const QStringList& columns, const QString& text);
    // The column begins with the text.
    RosterFilter& startsWith(const QString& column, const QString& text);
    RosterFilter& notEqual(const QString& column, const QVariant& value);

    // " WHERE … AND …", or empty without conditions.
    QString sql() const;
    QVariantList args() const { return args_; }

private:
    QStringList conditions_;
    QVariantList args_;
};

// ---------------------------------------------------------------- printed rosters

struct RosterLayout {
    std::span<const report::SectionDef> sections;
    std::span<const report::ControlDef> controls;
    const char* defaultFont = "新細明體 12";
    bool landscape = false;
    int leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int printWidth = 0;
    // Controls the family fills; an empty name fills nothing.
    const char* headerSection = "GroupHeader1"; // "PageHeader" for card rosters
    const char* companyControl = "txt公司名稱";
    const char* companySuffix = "";              // e.g. " － 客戶名冊資料表" after the company name
    const char* dateControl = "txt列表日期";
    const char* pageControl = "txt頁次";
    const char* countSection = "GroupFooter1";
    const char* countControl = "txt筆數";
};

struct RosterTexts {
    QString company; // CompanyName
    QString date;    // TodayRocSlashed()
};

// A roster on the report engine. A GroupHeader header counts its own printings as the page
// number (PageCounter, from 1 on every run); a PageHeader header shows the engine's page.
class Roster : public report::Report {
public:
    Roster(const RosterLayout& layout, RosterTexts texts);

    // Called for every Detail before it is placed (address forming, dates…).
    std::function<void(report::Section& detail, const report::Record& row)> onDetail;

    int PageCounter = 0;
    double RowCounter = 0;

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    RosterLayout layout_;
    RosterTexts texts_;
};

// Card (block) rosters: rows of up to three caption/field pairs.
struct CardCell {
    const char* caption = nullptr; // nullptr or "" = no label
    const char* field = nullptr;   // bound column; nullptr = no field
    int width = 0;                 // the field's width
};
struct CardRow {
    int top;
    CardCell cells[3];
};
struct CardGrid {
    int labelLeft[3];
    int fieldLeft[3];
    int labelWidth;
    int height; // of every control
};
// Appends labels "lbl<field>" and fields "txt<field>" to the section.
void addCardRows(report::Section& detail, const CardGrid& grid, std::span<const CardRow> rows);

// ---------------------------------------------------------------- workbook export

struct ExportColumn {
    QString header;
    double width = 0; // characters; 0 leaves the column's width alone
};

struct ExportLayout {
    int pageRows = 38; // rows of one page block: 4 title rows, records, one spare row
    QVector<ExportColumn> columns;
    QString company; // row 1
    QString title;   // row 2
    QString date;    // row 3: "印表日期：" + date in A:B
    // Row 3's page number: "頁　　次：" + n in pageColumn; with pageNumberApart the label
    // alone there and n as a number in the next column.
    int pageColumn = 6;
    bool pageNumberApart = false;
    bool pageRightAligned = false;
    bool landscape = false; // false leaves the orientation alone
};

class RosterExport {
public:
    RosterExport(office::Sheet& sheet, ExportLayout layout); // widths and the first title block
    void addRow(const QStringList& values);                  // one record, text cells
    void finish();                                           // total row and page setup
    int count() const { return count_; }
    int pageNumber() const { return page_; }
    int totalRow() const { return row_ + 1; } // 0-based sheet row of the total, after finish()

private:
    void titleBlock();
    void rowStyle(int row);

    office::Sheet& sheet_;
    ExportLayout layout_;
    int blockStart_ = 0; // 0-based first row of the current block
    int row_ = 3;        // 0-based row last written
    int line_ = 4;       // 1-based row within its block
    int page_ = 0;
    int count_ = 0;
};

} // namespace masters
