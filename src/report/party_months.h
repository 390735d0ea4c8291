#pragma once
// Amounts per party (customer or vendor) and billing month, grouped by party: the
// layouts of receivables and payables by month. Each line prints the month's amounts;
// the party's code and name show on its first line only, its open total on its last
// line (found by looking one row ahead in the same rows), a zero allowance prints
// nothing and an empty paid amount "0"; the four column totals end the report.
// A layout gives its section and control tables and the names below.

#include "core/exact.h"
#include "db/list_rows.h"
#include "report/report.h"

#include <QStringList>

namespace report {

struct PartyMonthsNames {
    QString code;       // the party's code column ("客戶代號", "廠商代號")
    QString stateLabel; // heading control that shows the state word
    QString open, paid; // the open amount (summed per party) and the paid amount columns
    QString allowance = QStringLiteral("折讓");
    QStringList firstLineOnly; // detail controls shown on a party's first line only
    QStringList sumColumns;    // the four totalled columns, in the order of `sumControls`
    QStringList sumControls;   // the totals band's controls; the last one gets "#,##0"
};

class PartyMonthsReport : public Report {
public:
    // The heading band is "GroupHeader1", repeated on every page, with txt公司名稱,
    // txt印表日期 and txt頁次; the detail band holds "txt" + each amount column and
    // txt小計; the totals band is "GroupFooter1".
    PartyMonthsReport(std::span<const SectionDef> sections, std::span<const ControlDef> controls,
                      const char* defaultFont, const PartyMonthsNames& names, const db::ListRows& rows,
                      const QString& stateWord, const QString& companyName);

    int PageCounter = 0;
    core::Exact OpenTotal; // the current party's open amount so far, on the digits

protected:
    void reportStart() override;
    void format(Section& s) override;

private:
    PartyMonthsNames names_;
    QString state_, company_;
    QStringList nextCodes_; // per row: the next row's party code, "*" after the last
    int row_ = 0, partyLines_ = 0;
    QString currentParty_;
    core::Exact sums_[4]; // on the digits
};

} // namespace report
