#pragma once
// The billing-statement layouts: one statement layout class on the report engine,
// run from a description per printed form (rpt代工請款明細*_xp, rpt頭手請款明細_xp),
// the choice of description for a request, and the text rules every form shares.

#include "billing/statement_store.h"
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
    double total_ = 0;
};

} // namespace billing
