/*
 * Turns a schedule of class and account rows into a printable list, with coordinates and heights
 * chosen by class, width and spacing. The constructors fix the layout and hand the rows over as
 * named values. Format then runs for each band and writes the subtotals and amounts, which the
 * bound fields do not supply. The equity variant differs only in the columns it passes to the
 * shared constructor.
 */
#include "accounting/balance_sheet.h"
#include "accounting/income_statement.h"

#include <vector>

using namespace report;

namespace accounting {

namespace {

using Columns = BalanceScheduleReport::Columns;

// Pairs are left edge and width, in the member order of Columns. In each set the amount has the
// same span as the subtotal, so change the third and the last pair together.
const Columns kFull{{180, 1890}, {2160, 5220}, {7470, 3330}, {630, 1440}, {2640, 4680}, {7470, 3330}};
const Columns kHalfAssets{{0, 1440}, {1500, 3780}, {5340, 1800}, {270, 1170}, {1740, 3555}, {5340, 1800}};
const Columns kHalfLiabilities{{90, 1440},  {1590, 3780}, {5430, 1800},
                               {360, 1170}, {1740, 3645}, {5430, 1800}};
// Only the account name differs from kHalfLiabilities: 1830 + 3555 and 1740 + 3645 both end at
// 5385, so the shifted name still stops short of the amount at 5430.
const Columns kHalfEquity{{90, 1440}, {1590, 3780}, {5430, 1800}, {360, 1170}, {1830, 3555}, {5430, 1800}};

// Equity at half width gets the liabilities columns here; its own set comes in through
// EquityScheduleReport. The result refers to a constant, so it stays valid.
const Columns& columnsOf(AccountClass cls, ScheduleWidth width) {
    if (width == ScheduleWidth::Full) return kFull;
    return cls == AccountClass::Assets ? kHalfAssets : kHalfLiabilities;
}

// A row is its spacer's height plus 2 and never grows; the class line is fixed too.
const SectionDef kScheduleSections[2][5] = {
    {{"ReportHeader", ReportHeader, 0},
     {"GroupHeader1", GroupHeader, 375, "分類代號"},
     {"Detail", Detail, 407, "", FixedHeight},
     {"GroupFooter1", GroupFooter, 0},
     {"ReportFooter", ReportFooter, 0}},
    {{"ReportHeader", ReportHeader, 0},
     {"GroupHeader1", GroupHeader, 330, "分類代號"},
     {"Detail", Detail, 332, "", FixedHeight},
     {"GroupFooter1", GroupFooter, 0},
     {"ReportFooter", ReportFooter, 0}},
};

// The hidden "lbl" is the spacer that format measures: 405 + 2 gives the 407 of the Detail band,
// 330 + 2 the 332 of the reduced one. Change a spacer and its band height together.
std::vector<ControlDef> scheduleControls(const Columns& c, bool full, bool reduced) {
    const int classHeight = reduced ? 330 : 360, rowHeight = reduced ? 320 : 360;
    return {
        {"GroupHeader1", "txt分類代號", Field, c.classCode.left, 0, c.classCode.width, classHeight, "", Left,
         "分類代號"},
        {"GroupHeader1", "txt科目分類", Field, c.className.left, 0, c.className.width, classHeight, "", Left,
         "科目分類"},
        {"GroupHeader1", "txt分類金額", Field, c.subtotal.left, 0, c.subtotal.width, classHeight, "", Left},
        {"Detail", "lbl", Label, 0, 0, 90, reduced ? 330 : 405, "", Left, "", "", 1, Hidden},
        {"Detail", "txt會計科目", Field, c.code.left, 0, c.code.width, rowHeight, "", Left, "會計科目"},
        {"Detail", "txt科目名稱", Field, c.name.left, 0, c.name.width, rowHeight, "", Left, "科目名稱"},
        {"Detail", "txt金額", Field, c.amount.left, 0, c.amount.width, rowHeight,
         full ? "新細明體 12 bold" : "", Right},
    };
}

} // namespace

BalanceScheduleReport::BalanceScheduleReport(const BalanceSchedule& schedule, ScheduleWidth width,
                                             bool reducedSpacing)
    : BalanceScheduleReport(schedule, width, reducedSpacing, columnsOf(schedule.cls, width)) {}

// The subtotals are copied and the rows rebuilt as value lists, so the schedule is not read again
// once construction ends.
BalanceScheduleReport::BalanceScheduleReport(const BalanceSchedule& schedule, ScheduleWidth width,
                                             bool reducedSpacing, const Columns& columns)
    : subtotals_(schedule.subtotals) {
    // Comes before the lookup of "Detail" below, which needs the sections to be defined.
    define(kScheduleSections[reducedSpacing ? 1 : 0],
           scheduleControls(columns, width == ScheduleWidth::Full, reducedSpacing));
    hideWhenEmpty = true;
    page.setMargins(0, 0, 0, 0);
    // A class list prints its class lines alone.
    if (schedule.classList) section(QStringLiteral("Detail")).visible = false;
    // The order of the five values must match the column names given to setRows. The amount
    // travels as a number and becomes text in format.
    QVector<QVariantList> values;
    values.reserve(schedule.rows.size());
    for (const ScheduleRow& r : schedule.rows)
        values << QVariantList{r.classCode, r.className, r.code, r.name, r.amount};
    setRows({QStringLiteral("分類代號"), QStringLiteral("科目分類"), QStringLiteral("會計科目"),
             QStringLiteral("科目名稱"), QStringLiteral("金額")},
            values);
}

// Liabilities at half width with reduced spacing give rpt負債明細1_小. Whatever is neither assets nor
// liabilities takes the equity name.
QString BalanceScheduleReport::layoutName(AccountClass cls, ScheduleWidth width, bool reducedSpacing) {
    const QString base = cls == AccountClass::Assets        ? QStringLiteral("rpt資產明細")
                         : cls == AccountClass::Liabilities ? QStringLiteral("rpt負債明細")
                                                            : QStringLiteral("rpt股東權益明細");
    return base + (width == ScheduleWidth::Half ? QStringLiteral("1") : QString()) +
           (reducedSpacing ? QStringLiteral("_小") : QString());
}

void BalanceScheduleReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        // Codes in the rows are already trimmed, like the keys of the hash. A code without an
        // entry reads as 0.
        s[QStringLiteral("txt分類金額")].text =
            StatementAmountText(subtotals_.value(value(QStringLiteral("分類代號")).toString()));
    } else if (s.name == u"Detail") {
        s.height = s[QStringLiteral("lbl")].height + 2;
        s[QStringLiteral("txt金額")].text = StatementAmountText(value(QStringLiteral("金額")).toDouble());
    }
}

EquityScheduleReport::EquityScheduleReport(const BalanceSchedule& schedule, ScheduleWidth width,
                                           bool reducedSpacing)
    : BalanceScheduleReport(schedule, width, reducedSpacing,
                            width == ScheduleWidth::Full ? kFull : kHalfEquity) {}

} // namespace accounting
