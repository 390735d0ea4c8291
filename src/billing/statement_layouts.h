#pragma once
// The billing-statement layouts: one statement layout class on the report engine,
// run from a description per printed form (rpt代工請款明細*_xp, rpt頭手請款明細_xp),
// the choice of description for a request, and the text rules every form shares.
// The descriptions and the choice: statement_forms.cpp.

#include "billing/statement_store.h"
#include "core/exact.h"
#include "report/report.h"

#include <span>

namespace billing {

// One detail column: the line's field and its heading.
struct StatementColumn {
    const char* name; // control name ("txt品名")
    const char* bind; // view column; empty = filled by the layout
    int left, width;  // twips within the section
    report::Align align;
    const char* format;  // output format of a bound number
    const char* heading; // caption above the column; empty = none
    int headLeft, headWidth;
    report::Align headAlign = report::Align::Center;
    int underLeft = 0, underWidth = 0; // the rule under the heading; 0 = the heading's span
};

// Positions a form gives beside its controls (twips); the defaults are table 1's.
struct StatementGeometry {
    int headerHeight = 3210; // the statement heading
    int bandHeight = 660;    // the page-number band of a heading printed once
    int ruleLeft = 90;       // where the full-width rules start; they run printWidth
    int ruleTop = 2775;      // the heavy rule above the column headings
    int headTop = 2880, headHeight = 315, underTop = 3195;
    int fieldTop = 90, fieldHeight = 315; // the line's fields
    int lineHigh = 450, lineLow = 405;    // the line's height with and without its rule
    int separatorTop = 405;
    int noteWidth = 7740;   // the note's width, taken by the remark when there is no note
    int addressWide = 7470; // txt地址 when the tax id moves down
};

// A heading or footer control placed or sized otherwise than in the table the form shares;
// -1 keeps the shared value.
struct StatementChange {
    const char* name;
    int left = -1, top = -1, width = -1, height = -1;
    const char* font = nullptr;
    int weight = -1;
};

struct StatementLayoutDesc {
    const char* name;
    StatementWork work;
    const char* bodyFont; // lines and headings
    int printWidth;       // twips from the left margin to the right edge of the rules
    bool landscape;
    bool readsHalfSheet; // PrintOptionFlag
    bool readsSeparator; // PrintAddressOption "不印"; otherwise the rule always prints
    bool headingOnce;    // the heading once per statement, a "P." band on every page
    std::span<const StatementColumn> columns;
    std::span<const char* const> orderFields; // printed on an order's first line only
    const char* smallName;                    // the small item name field, or "" when the form has none
    int nameWide, nameNarrow;                 // 品名 width without and beside the small item name
    const char* colourField;                  // the landscape colour column that may show 成品數量, or ""
    // The form's heading and footer controls (empty = table 1's), with `changes` applied.
    std::span<const report::ControlDef> heading = {}, footer = {};
    std::span<const StatementChange> changes = {};
    StatementGeometry geo = {};
};

// Every description, 13 in all.
std::span<const StatementLayoutDesc> StatementLayouts();
const StatementLayoutDesc* StatementLayoutNamed(const QString& name);
// The form printing a request: by table, type size and "不印客戶單號" for printing
// work, the one finishing-work form otherwise.
const StatementLayoutDesc& ChooseStatementLayout(const StatementRequest& request);

// --- Shared text rules ------------------------------------------------------

// The date-number column: month-day of the date, "-", the last four of the order;
// two ideographic spaces for an empty date.
QString StatementDateNumber(const QString& date, const QString& orderNo);
// "104年8月" from "10408".
QString StatementMonthText(const QString& month);
// A quantity or price as printed: thousands separators, decimals kept; empty for 0.
QString StatementNumberText(const QString& text);
// The 千車 rule: with Setting16 a quantity of 千車 between 0 and 1 prints as 1.
QString StatementQuantityText(const QString& quantity, const QString& unit, bool thousandRunsAtLeastOne);

// --- The layout --------------------------------------------------------------

class StatementLayout : public report::Report {
public:
    StatementLayout(const StatementLayoutDesc& desc, StatementRequest request, const db::ListRows& rows,
                    StatementExtras extras);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    void formatHeading(report::Section& s);
    void formatPageBand(report::Section& s);
    void formatLine(report::Section& s);
    void formatFooter(report::Section& s);
    QString statementKey() const;

    const StatementLayoutDesc& desc_;
    StatementRequest request_;
    StatementExtras extras_;
    QVector<report::SectionDef> sectionDefs_;
    QVector<report::ControlDef> controlDefs_;
    // Run state, reset at every pass.
    QString pageKey_, lineKey_, lastOrderNo_;
    int pageNumber_ = 0;
    int statements_ = 0;
    core::Exact total_; // the lines' 小計 summed on their digits
};

} // namespace billing
