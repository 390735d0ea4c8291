#pragma once
// Banded rosters: a list roster (a line per record under repeated column captions, a
// count at the end) or a card roster (label/field pairs per record), on the report
// engine. A layout is tables of sections and controls plus a RosterLayout naming the
// controls the roster fills (company, date, page, count):
//   report::Roster r(layout, {companyName, TodayRocSlashed()});
//   r.setQuery(sql, args);  r.onDetail = [](report::Section& d, const report::Record& row) {…};
//   report::Document doc = r.run();
// A list roster puts its headings in a GroupHeader with RepeatOnEveryPage (its page number
// counts the headers printed) and its "合　　計：" n "件" in the GroupFooter's count control.
// A card roster uses PageHeader + Detail; addCardRows() lays out its pairs from a table of rows.

#include "report/report.h"

#include <QString>
#include <functional>
#include <span>

namespace report {

struct RosterLayout {
    std::span<const SectionDef> sections;
    std::span<const ControlDef> controls;
    const char* defaultFont = "新細明體 12";
    bool landscape = false;
    int leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int printWidth = 0;
    // Controls the roster fills; an empty name fills nothing.
    const char* headerSection = "GroupHeader1"; // "PageHeader" for card rosters
    const char* companyControl = "txt公司名稱";
    const char* companySuffix = ""; // e.g. " － 客戶名冊資料表" after the company name
    const char* dateControl = "txt列表日期";
    const char* pageControl = "txt頁次";
    const char* countSection = "GroupFooter1";
    const char* countControl = "txt筆數";
};

struct RosterTexts {
    QString company; // the letterhead's company name
    QString date;    // the print date as shown
};

// A GroupHeader header counts its own printings as the page number (PageCounter, from 1 on
// every run); a PageHeader header shows the engine's page.
class Roster : public Report {
public:
    Roster(const RosterLayout& layout, RosterTexts texts);

    // Called for every Detail before it is placed (address forming, dates…).
    std::function<void(Section& detail, const Record& row)> onDetail;

    int PageCounter = 0;
    double RowCounter = 0;

protected:
    void reportStart() override;
    void format(Section& s) override;

private:
    RosterLayout layout_;
    RosterTexts texts_;
};

// Card rosters: rows of up to three caption/field pairs.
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
void addCardRows(Section& detail, const CardGrid& grid, std::span<const CardRow> rows);

} // namespace report
