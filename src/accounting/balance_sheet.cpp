/*
 * Lays out the balance sheet for printing in two forms: a portrait one that stacks assets,
 * liabilities and equity, and a landscape one with assets on the left and the other two on the
 * right. MakeBalanceSheet picks the form, whose constructor loads its section and control tables
 * and sets one empty row so that the body prints once. When a section is formatted, its controls
 * are looked up by name and filled from figures that were worked out beforehand. The detailed rows
 * come from schedule reports nested in subreport frames; the landscape form nests a whole
 * liabilities and equity column, which nests its own two schedules.
 */
#include "accounting/balance_sheet.h"

#include "accounting/income_statement.h"
#include "accounting/statement_layout.h"
#include "core/rocdate.h"

using namespace report;

namespace accounting {

namespace {

// ---------------------------------------------------------------- report form

const SectionDef kReportFormSections[2][3] = {
    {{"PageHeader", PageHeader, 2355}, {"Detail", Detail, 4185}, {"PageFooter", PageFooter, 0}},
    {{"PageHeader", PageHeader, 2220}, {"Detail", Detail, 3660}, {"PageFooter", PageFooter, 0}},
};

// Each pair in braces holds the value for normal spacing, then the one for reduced spacing, in
// step with the two rows of kReportFormSections. Moving a control means checking both against the
// section heights: the last line of the Detail is at 4140 in a section of 4185, or at 3600 in one
// of 3660. The txt and srpt names are the keys used by format() and fillPageHeader(), so a rename
// has to be made there too.
const Placed kReportFormControls[] = {
    // section     name            kind   left  top         width  height      font           align   bind
    {"PageHeader", "txt公司名稱", Field, 180, {0, 0}, 10620, {540, 540}, "標楷體 20", Center},
    {"PageHeader", "lbl標題", Label, 4230, {540, 540}, 2520, {540, 540}, "標楷體 18", Center, "資產負債表"},
    {"PageHeader", "lbl頁次", Label, 8460, {1065, 975}, 1260, {360, 360}, "", Left, "頁　　次："},
    {"PageHeader", "txt頁次", Field, 9720, {1065, 975}, 1080, {360, 360}},
    {"PageHeader", "lbl資料年月", Label, 180, {1425, 1335}, 1260, {360, 360}, "", Center, "資料年月："},
    {"PageHeader", "txt年月1", Field, 1440, {1425, 1335}, 720, {360, 360}, "", Center},
    {"PageHeader", "lbl至", Label, 2160, {1425, 1335}, 360, {360, 360}, "", Center, "～"},
    {"PageHeader", "txt年月2", Field, 2520, {1425, 1335}, 720, {360, 360}, "", Center},
    {"PageHeader", "lbl印表日期", Label, 8460, {1425, 1335}, 1260, {360, 360}, "", Left, "印表日期："},
    {"PageHeader", "txt印表日期", Field, 9720, {1425, 1335}, 1080, {360, 360}},
    {"PageHeader", "Line1", Line, 180, {1815, 1725}, 10620, {0, 0}, "", Left, "", "", 0, 3},
    {"PageHeader", "lbl科目代號", Label, 180, {1935, 1845}, 1890, {360, 360}, "", Center, "科 目 代 號"},
    {"PageHeader", "lbl會計科目", Label, 2160, {1935, 1845}, 5220, {360, 360}, "", Center, "會　計　科　目"},
    {"PageHeader", "lbl本期金額", Label, 7470, {1935, 1845}, 3330, {360, 360}, "", Center, "本　期　金　額"},
    {"PageHeader", "Line2", Line, 180, {2340, 2205}, 1890, {0, 0}},
    {"PageHeader", "Line3", Line, 2160, {2340, 2205}, 5220, {0, 0}},
    {"PageHeader", "Line4", Line, 7470, {2340, 2205}, 3330, {0, 0}},

    {"Detail", "srpt資產明細", SubReport, 0, {90, 90}, 10800, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "Line資產", Line, 180, {500, 420}, 10620, {0, 0}},
    {"Detail", "lbl資產總額", Label, 2160, {615, 525}, 5220, {360, 360}, "新細明體 14", Left, "資產總額："},
    {"Detail", "txt資產總額", Field, 7470, {615, 525}, 3330, {360, 360}, "新細明體 14 bold", Right},
    {"Detail", "Line資產合計", Line, 9450, {975, 885}, 1350, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail", "srpt負債明細", SubReport, 0, {1485, 1215}, 10800, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "Line負債", Line, 180, {1890, 1530}, 10620, {0, 0}},
    {"Detail", "lbl負債總額", Label, 2160, {1965, 1605}, 5220, {360, 360}, "新細明體 14", Left, "負債總額："},
    {"Detail", "txt負債總額", Field, 7470, {1965, 1605}, 3330, {360, 360}, "新細明體 14 bold", Right},
    {"Detail", "Line負債合計", Line, 9450, {2325, 1965}, 1350, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail",
     "srpt股東權益明細",
     SubReport,
     0,
     {2700, 2160},
     10800,
     {390, 330},
     "",
     Left,
     "",
     "",
     CanShrink},
    {"Detail", "Line股東權益", Line, 180, {3100, 2565}, 10620, {0, 0}},
    {"Detail",
     "lbl股東權益總額",
     Label,
     2160,
     {3165, 2625},
     5220,
     {360, 360},
     "新細明體 14",
     Left,
     "股東權益總額："},
    {"Detail", "txt股東權益總額", Field, 7470, {3165, 2625}, 3330, {360, 360}, "新細明體 14 bold", Right},
    {"Detail", "Line股東權益合計", Line, 9450, {3510, 2970}, 1350, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail", "Line負債股東", Line, 180, {3600, 3060}, 10620, {0, 0}},
    {"Detail",
     "lbl負債股東總額",
     Label,
     2160,
     {3675, 3135},
     5220,
     {360, 360},
     "新細明體 14",
     Left,
     "負債及股東權益總額："},
    {"Detail", "txt負債股東總額", Field, 7470, {3675, 3135}, 3330, {360, 360}, "新細明體 14 bold", Right},
    {"Detail", "Line負債股東合計", Line, 9270, {4035, 3495}, 1530, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail", "Line結束", Line, 180, {4140, 3600}, 10620, {0, 0}},
};

// ---------------------------------------------------------------- account form

const SectionDef kAccountFormSections[2][3] = {
    {{"PageHeader", PageHeader, 2355}, {"Detail", Detail, 1080}, {"PageFooter", PageFooter, 0}},
    {{"PageHeader", PageHeader, 2040}, {"Detail", Detail, 990}, {"PageFooter", PageFooter, 0}},
};

// Two columns side by side: the left one runs from 180 to 7320 and the right one from 7560 to
// 14790. The subreport frames start at the same left edges, 180 and 7560. The page header controls
// that fillPageHeader() fills must have the same names here as in kReportFormControls, while the
// numbered labels are fixed captions that no code here looks up.
const Placed kAccountFormControls[] = {
    {"PageHeader", "txt公司名稱", Field, 180, {0, 0}, 14490, {540, 540}, "標楷體 20", Center},
    {"PageHeader", "Label1", Label, 6210, {540, 540}, 2520, {540, 540}, "標楷體 18", Center, "資產負債表"},
    {"PageHeader", "Label60", Label, 12330, {1065, 795}, 1260, {360, 360}, "", Left, "頁　　次："},
    {"PageHeader", "txt頁次", Field, 13590, {1065, 795}, 1080, {360, 360}},
    {"PageHeader", "Label3", Label, 180, {1425, 1155}, 1260, {360, 360}, "", Center, "資料年月："},
    {"PageHeader", "txt年月1", Field, 1440, {1425, 1155}, 720, {360, 360}, "", Center},
    {"PageHeader", "Label78", Label, 2160, {1425, 1155}, 360, {360, 360}, "", Center, "～"},
    {"PageHeader", "txt年月2", Field, 2520, {1425, 1155}, 720, {360, 360}, "", Center},
    {"PageHeader", "Label9", Label, 12330, {1425, 1155}, 1260, {360, 360}, "", Left, "印表日期："},
    {"PageHeader", "txt印表日期", Field, 13590, {1425, 1155}, 1080, {360, 360}},
    {"PageHeader", "Line1", Line, 180, {1815, 1545}, 14490, {0, 0}, "", Left, "", "", 0, 3},
    {"PageHeader", "Label70", Label, 180, {1935, 1665}, 1440, {360, 360}, "", Center, "科目代號"},
    {"PageHeader", "Label58", Label, 1680, {1935, 1665}, 3780, {360, 360}, "", Center, "會　計　科　目"},
    {"PageHeader", "Label69", Label, 5520, {1935, 1665}, 1800, {360, 360}, "", Center, "本 期 金 額"},
    {"PageHeader", "Label77", Label, 7650, {1935, 1665}, 1440, {360, 360}, "", Center, "科目代號"},
    {"PageHeader", "Label75", Label, 9150, {1935, 1665}, 3780, {360, 360}, "", Center, "會　計　科　目"},
    {"PageHeader", "Label76", Label, 12990, {1935, 1665}, 1800, {360, 360}, "", Center, "本 期 金 額"},
    {"PageHeader", "Line2", Line, 180, {2340, 2070}, 7140, {0, 0}},
    {"PageHeader", "Line3", Line, 7560, {2340, 2070}, 7230, {0, 0}},

    {"Detail", "srpt資產明細", SubReport, 180, {90, 60}, 7200, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail",
     "srpt負債及股東明細",
     SubReport,
     7560,
     {90, 60},
     7290,
     {390, 330},
     "",
     Left,
     "",
     "",
     CanShrink},
    {"Detail", "Label71", Label, 1680, {615, 525}, 3780, {360, 360}, "新細明體 14", Left, "資產總額："},
    {"Detail", "txt資產總額", Field, 5520, {615, 525}, 1800, {360, 360}, "新細明體 14", Right},
    {"Detail", "Line資產總額", Line, 5520, {975, 885}, 1800, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail",
     "Label72",
     Label,
     9150,
     {615, 525},
     3750,
     {360, 360},
     "新細明體 14",
     Left,
     "負債及股東權益總額："},
    {"Detail", "txt負債股東總額", Field, 12900, {615, 525}, 1890, {360, 360}, "新細明體 14", Right},
    {"Detail", "Line負債股東總額", Line, 12900, {975, 885}, 1890, {0, 0}, "", Left, "", "", 0, 2},
};

// ---------------------------------------------------------------- liabilities and equity column

const SectionDef kSideSections[2][3] = {
    {{"ReportHeader", ReportHeader, 0}, {"Detail", Detail, 2025}, {"ReportFooter", ReportFooter, 0}},
    {{"ReportHeader", ReportHeader, 0}, {"Detail", Detail, 1710}, {"ReportFooter", ReportFooter, 0}},
};

// Positions count from the left edge of the frame this column is printed in, which the account
// form places at 7560. The label at 1590 thus lands at 9150, under the account name heading, and
// the amounts end at 7560 + 5430 + 1800 = 14790, level with the grand total below them. Shifting
// the frame or these controls alone breaks that alignment.
const Placed kSideControls[] = {
    {"Detail", "srpt負債明細", SubReport, 0, {0, 0}, 7290, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "Line負債", Line, 0, {405, 330}, 7230, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail", "lbl負債總額", Label, 1590, {465, 375}, 3780, {360, 360}, "新細明體 14", Left, "負債總額："},
    {"Detail", "txt負債總額", Field, 5430, {465, 375}, 1800, {360, 360}, "新細明體 14", Right},
    {"Detail", "Line負債總額", Line, 5430, {825, 735}, 1800, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail", "srpt股東權益明細", SubReport, 0, {1170, 990}, 7290, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "Line股東權益", Line, 0, {1575, 1320}, 7230, {0, 0}, "", Left, "", "", 0, 2},
    {"Detail",
     "lbl股東權益總額",
     Label,
     1590,
     {1635, 1365},
     3780,
     {360, 360},
     "新細明體 14",
     Left,
     "股東權益總額："},
    {"Detail", "txt股東權益總額", Field, 5430, {1635, 1365}, 1800, {360, 360}, "新細明體 14", Right},
};

// Shared by the two full-page forms and run for each page header, so the page number is passed in
// by the caller. The period comes from the figures, but the print date is the day on which the
// page is formatted.
void fillPageHeader(Section& s, const BalanceSheetFigures& f, const QString& company, int page) {
    s[QStringLiteral("txt公司名稱")].text = company;
    s[QStringLiteral("txt頁次")].text = QString::number(page);
    s[QStringLiteral("txt年月1")].text = headingMonth(f.period.from);
    s[QStringLiteral("txt年月2")].text = headingMonth(f.period.to);
    s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
}

} // namespace

// ---------------------------------------------------------------- liabilities and equity column

LiabilitiesEquityReport::LiabilitiesEquityReport(const BalanceSheetFigures& figures, bool reducedSpacing)
    : figures_(figures), reduced_(reducedSpacing) {
    // The same flag selects the row of section heights and the control positions. The two must
    // agree, or controls would be placed for a section of another height.
    define(kSideSections[reduced_ ? 1 : 0], placed(kSideControls, reduced_));
    // This report is printed inside a frame of the account form, which has page margins of its
    // own. Margins here would push the column away from the headings above it.
    page.setMargins(0, 0, 0, 0);
    setRows({}, {QVariantList{}}); // no data: the column prints once
}

// Fills the subtotals of the right-hand column and hangs in its two schedules. The report header
// and footer have no height and no controls, so they are passed over.
void LiabilitiesEquityReport::format(Section& s) {
    if (s.name != u"Detail") return;
    s[QStringLiteral("txt負債總額")].text = StatementAmountText(figures_.totalLiabilities);
    s[QStringLiteral("txt股東權益總額")].text = StatementAmountText(figures_.totalEquity);
    // The half-width schedule belongs to this column, whose frames are 7290 wide. The report form
    // uses the full width for frames of 10800.
    s[QStringLiteral("srpt負債明細")].subReport =
        std::make_shared<BalanceScheduleReport>(figures_.liabilities, ScheduleWidth::Half, reduced_);
    s[QStringLiteral("srpt股東權益明細")].subReport =
        std::make_shared<EquityScheduleReport>(figures_.equity, ScheduleWidth::Half, reduced_);
}

// ---------------------------------------------------------------- report form

ReportFormBalanceSheet::ReportFormBalanceSheet(const BalanceSheetFigures& figures, const QString& companyName,
                                               bool reducedSpacing)
    : figures_(figures), companyName_(companyName), reduced_(reducedSpacing) {
    // Takes section heights and control positions from the same spacing. For reduced spacing the
    // Detail shrinks from 4185 to 3660 and the assets total moves up from 615 to 525.
    define(kReportFormSections[reduced_ ? 1 : 0], placed(kReportFormControls, reduced_));
    setRows({}, {QVariantList{}}); // no data: the body prints once
}

// Portrait is enough for this form, as its controls end at 10800. The account form reaches 14790
// and turns the page instead.
void ReportFormBalanceSheet::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
}

// Called section by section. The page header goes to the shared helper, the Detail is filled
// below, and the page footer, which has no height, leaves at the second test.
void ReportFormBalanceSheet::format(Section& s) {
    if (s.name == u"PageHeader") return fillPageHeader(s, figures_, companyName_, pageNumber());
    if (s.name != u"Detail") return;
    // New schedules every run: their rows lay out afresh in the frames.
    s[QStringLiteral("srpt資產明細")].subReport =
        std::make_shared<BalanceScheduleReport>(figures_.assets, ScheduleWidth::Full, reduced_);
    // Assets, liabilities and equity each get a schedule of their own, with the same width and
    // spacing as the surrounding form. Equity uses a different report class from the other two,
    // since its figures come in a different structure.
    s[QStringLiteral("srpt負債明細")].subReport =
        std::make_shared<BalanceScheduleReport>(figures_.liabilities, ScheduleWidth::Full, reduced_);
    s[QStringLiteral("srpt股東權益明細")].subReport =
        std::make_shared<EquityScheduleReport>(figures_.equity, ScheduleWidth::Full, reduced_);
    // The totals are printed as they come in the figures and are not added up again from the
    // schedules. The combined total of liabilities and equity is also a figure of its own, so a
    // change to how totals are calculated does not belong here.
    s[QStringLiteral("txt資產總額")].text = StatementAmountText(figures_.totalAssets);
    s[QStringLiteral("txt負債總額")].text = StatementAmountText(figures_.totalLiabilities);
    s[QStringLiteral("txt股東權益總額")].text = StatementAmountText(figures_.totalEquity);
    s[QStringLiteral("txt負債股東總額")].text = StatementAmountText(figures_.totalLiabilitiesAndEquity);
}

// ---------------------------------------------------------------- account form

AccountFormBalanceSheet::AccountFormBalanceSheet(const BalanceSheetFigures& figures,
                                                 const QString& companyName, bool reducedSpacing)
    : figures_(figures), companyName_(companyName), reduced_(reducedSpacing) {
    define(kAccountFormSections[reduced_ ? 1 : 0], placed(kAccountFormControls, reduced_));
    // No fields and a single empty row, as in the other two reports: with the row, the Detail
    // section is printed once, and all its content is set in format().
    setRows({}, {QVariantList{}});
}

// The two columns together reach 14790, which is why this form is landscape. The margins are the
// same as those of the report form.
void AccountFormBalanceSheet::reportStart() {
    page.landscape = true;
    page.setMargins(400, 400, 200, 1000);
}

// Only the two grand totals are set here, and they stand at the same height so that both sides can
// be compared across the page. The separate totals for liabilities and equity are filled by the
// nested column.
void AccountFormBalanceSheet::format(Section& s) {
    if (s.name == u"PageHeader") return fillPageHeader(s, figures_, companyName_, pageNumber());
    if (s.name != u"Detail") return;
    s[QStringLiteral("srpt資產明細")].subReport =
        std::make_shared<BalanceScheduleReport>(figures_.assets, ScheduleWidth::Half, reduced_);
    // The whole right-hand side is one nested report. It gets the same figures and the same
    // spacing flag, so its rows keep the line spacing of the asset schedule beside it.
    s[QStringLiteral("srpt負債及股東明細")].subReport =
        std::make_shared<LiabilitiesEquityReport>(figures_, reduced_);
    s[QStringLiteral("txt資產總額")].text = StatementAmountText(figures_.totalAssets);
    s[QStringLiteral("txt負債股東總額")].text = StatementAmountText(figures_.totalLiabilitiesAndEquity);
}

// `accountForm` true gives the landscape, two-column sheet and false the portrait, stacked one;
// both take the same figures. The caller owns the returned report.
std::unique_ptr<Report> MakeBalanceSheet(const BalanceSheetFigures& figures, const QString& companyName,
                                         bool accountForm, bool reducedSpacing) {
    if (accountForm) return std::make_unique<AccountFormBalanceSheet>(figures, companyName, reducedSpacing);
    return std::make_unique<ReportFormBalanceSheet>(figures, companyName, reducedSpacing);
}

} // namespace accounting
