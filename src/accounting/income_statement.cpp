/*
 * Fills and lays out the income statement, with an embedded listing of accounts for each profit
 * class. The statement's constructor chooses the normal or reduced spacing and sets one empty row,
 * so the body prints once. While formatting, the statement writes its heading texts, class totals
 * and profit figures, then attaches a section report to the frame of each class. One table ties a
 * class to its layout, frame and total control, and both reports look names up there. The amounts
 * arrive already worked out in the figures, so nothing is added up here.
 */
#include "accounting/income_statement.h"

#include "accounting/statement_layout.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"

#include <vector>

using namespace report;

namespace accounting {

namespace {

// The first index is the spacing, 0 for normal and 1 for reduced, and it must go with the same
// choice in the control table. The body height has to clear the last line: 7020 within 7110 for
// normal spacing, 5670 within 5730 for reduced.
const SectionDef kStatementSections[2][3] = {
    {{"PageHeader", PageHeader, 2370}, {"Detail", Detail, 7110}, {"PageFooter", PageFooter, 0}},
    {{"PageHeader", PageHeader, 2220}, {"Detail", Detail, 5730}, {"PageFooter", PageFooter, 0}},
};

// Where a top or height is a pair, the first number belongs to the normal spacing and the second
// to the reduced one. The revenue frame, for example, starts at 540 or 420, exactly where its
// heading ends (180 + 360 or 90 + 330). Controls are found by name while formatting, so a rename
// here must be repeated in kMembers or in the statement's format.
const Placed kStatementControls[] = {
    // section     name            kind   left  top         width  height      font           align   bind
    {"PageHeader", "txt公司名稱", Field, 90, {0, 0}, 10530, {540, 540}, "標楷體 20", Center},
    {"PageHeader", "lbl標題", Label, 4050, {540, 540}, 2610, {450, 450}, "標楷體 18", Center, "每月損益表"},
    {"PageHeader", "lbl頁次", Label, 8280, {1065, 975}, 1260, {300, 300}, "", Left, "頁　　次："},
    {"PageHeader", "txt頁次", Field, 9540, {1065, 975}, 1080, {300, 300}},
    {"PageHeader", "lbl資料年月", Label, 90, {1425, 1335}, 1260, {300, 300}, "", Left, "資料年月："},
    {"PageHeader", "txt年月1", Field, 1350, {1425, 1335}, 720, {300, 300}},
    {"PageHeader", "lbl至", Label, 2070, {1425, 1335}, 360, {300, 300}, "", Center, "～"},
    {"PageHeader", "txt年月2", Field, 2430, {1425, 1335}, 720, {300, 300}},
    {"PageHeader", "lbl印表日期", Label, 8280, {1425, 1335}, 1260, {300, 300}, "", Left, "印表日期："},
    {"PageHeader", "txt印表日期", Field, 9540, {1425, 1335}, 1080, {300, 300}},
    {"PageHeader", "Line1", Line, 90, {1815, 1725}, 10530, {0, 0}},
    {"PageHeader", "lbl會計科目", Label, 90, {1935, 1845}, 5220, {300, 300}, "", Center, "會　　計　　科　　目"},
    {"PageHeader", "lbl金額", Label, 5400, {1935, 1845}, 5220, {300, 300}, "", Center, "金　　　　　額"},
    {"PageHeader", "Line2", Line, 90, {2340, 2205}, 5220, {0, 0}},
    {"PageHeader", "Line3", Line, 5400, {2340, 2205}, 5220, {0, 0}},

    {"Detail", "lbl41", Label, 90, {180, 90}, 1350, {360, 330}, "", Left, "41"},
    {"Detail", "lbl營業收入", Label, 1440, {180, 90}, 3870, {360, 330}, "", Left, "營業收入"},
    {"Detail", "txt營業收入", Field, 5400, {180, 90}, 3420, {360, 330}, "新細明體 12 bold", Right},
    {"Detail", "srpt營業收入明細", SubReport, 540, {540, 420}, 10170, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "lbl51", Label, 90, {1260, 900}, 1350, {360, 330}, "", Left, "51"},
    {"Detail", "lbl銷貨成本", Label, 1440, {1260, 900}, 3870, {360, 330}, "", Left, "銷貨成本"},
    {"Detail", "txt銷貨成本", Field, 5400, {1260, 900}, 3495, {360, 330}, "新細明體 12 bold", Right},
    {"Detail", "srpt銷貨成本明細", SubReport, 540, {1620, 1215}, 10170, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "Line毛利", Line, 90, {2070, 1620}, 10530, {0, 0}},
    {"Detail", "lbl銷貨毛利", Label, 1440, {2160, 1710}, 3870, {360, 360}, "新細明體 14", Left, "銷貨毛利"},
    {"Detail", "txt銷貨毛利", Field, 5400, {2160, 1710}, 3495, {360, 360}, "新細明體 14 bold", Right},
    {"Detail", "Line毛利合計", Line, 7545, {2520, 2070}, 1350, {0, 0}},
    {"Detail", "lbl61", Label, 90, {2880, 2250}, 1350, {360, 330}, "", Left, "61"},
    {"Detail", "lbl營業費用合計", Label, 1440, {2880, 2250}, 3870, {360, 330}, "", Left, "營業費用合計"},
    {"Detail", "txt營業費用合計", Field, 5400, {2880, 2250}, 3495, {360, 330}, "新細明體 12 bold", Right},
    {"Detail", "srpt營業費用明細", SubReport, 540, {3240, 2580}, 10170, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "Line營業利益", Line, 90, {3690, 2970}, 10530, {0, 0}},
    {"Detail", "lbl營業利益", Label, 1440, {3780, 3060}, 3870, {360, 360}, "新細明體 14", Left, "營業利益"},
    {"Detail", "txt營業利益", Field, 5400, {3780, 3060}, 3495, {360, 360}, "新細明體 14 bold", Right},
    {"Detail", "Line營業利益合計", Line, 7545, {4140, 3420}, 1350, {0, 0}},
    {"Detail", "lbl71", Label, 90, {4500, 3600}, 1350, {360, 330}, "", Left, "71"},
    {"Detail", "lbl營業外收益", Label, 1440, {4500, 3600}, 3870, {360, 330}, "", Left, "營業外收益"},
    {"Detail", "txt營業外收益總額", Field, 5400, {4500, 3600}, 3495, {360, 330}, "新細明體 12 bold", Right},
    {"Detail", "srpt營業外收益明細", SubReport, 540, {4860, 3930}, 10170, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "lbl81", Label, 90, {5580, 4410}, 1350, {360, 330}, "", Left, "81"},
    {"Detail", "lbl營業外費用", Label, 1440, {5580, 4410}, 3870, {360, 330}, "", Left, "營業外費用"},
    {"Detail", "txt營業外費用總額", Field, 5400, {5580, 4410}, 3495, {360, 330}, "新細明體 12 bold", Right},
    {"Detail", "srpt營業外費用明細", SubReport, 540, {5940, 4740}, 10170, {390, 330}, "", Left, "", "", CanShrink},
    {"Detail", "Line本期損益", Line, 90, {6390, 5130}, 10530, {0, 0}},
    {"Detail", "lbl3213", Label, 90, {6570, 5220}, 1350, {360, 360}, "", Left, "3213"},
    {"Detail", "lbl本期損益", Label, 1440, {6570, 5220}, 3870, {360, 360}, "新細明體 14", Left, "本期損益"},
    {"Detail", "txt本期損益", Field, 5400, {6570, 5220}, 3495, {360, 360}, "新細明體 14 bold", Right},
    {"Detail", "Line本期損益合計", Line, 7365, {6930, 5580}, 1530, {0, 0}},
    {"Detail", "Line結束", Line, 90, {7020, 5670}, 10530, {0, 0}},
};

// The row heights are the hidden spacer's height plus 2, as format sets them again: 405 + 2 = 407
// and 330 + 2 = 332.
const SectionDef kSectionSections[2][3] = {
    {{"ReportHeader", ReportHeader, 0}, {"Detail", Detail, 407, "", FixedHeight}, {"ReportFooter", ReportFooter, 0}},
    {{"ReportHeader", ReportHeader, 0}, {"Detail", Detail, 332, "", FixedHeight}, {"ReportFooter", ReportFooter, 0}},
};

// The code and name boxes are bound to the columns given to setRows. The amount box has no binding
// because format writes its text, and the hidden spacer is there only for its height.
const Placed kSectionControls[] = {
    {"Detail", "txt會計科目", Field, 90, {0, 0}, 1350, {360, 320}, "", Left, "會計科目"},
    {"Detail", "txt科目名稱", Field, 1440, {0, 0}, 3420, {360, 320}, "", Left, "科目名稱"},
    {"Detail", "txt金額", Field, 6300, {0, 0}, 3780, {360, 320}, "", Right},
    {"Detail", "lbl", Label, 0, {0, 0}, 90, {405, 330}, "", Left, "", "", Hidden},
};

// Holds the names belonging to one profit class. The frame and total must exist as controls in the
// statement body, since format looks both up by these strings.
struct Member {
    AccountClass cls;
    const char* layout; // the reduced twin appends "1"
    const char* frame;
    const char* total;  // the class total's control in the statement
};
// Rows are found by class, so their order does not have to follow kProfitClasses. The first row
// matters, though, because memberOf falls back on it.
const Member kMembers[] = {
    {AccountClass::Revenue, "rpt營業收入明細", "srpt營業收入明細", "txt營業收入"},
    {AccountClass::CostOfSales, "rpt銷貨成本明細", "srpt銷貨成本明細", "txt銷貨成本"},
    {AccountClass::OperatingExpenses, "rpt營業費用明細", "srpt營業費用明細", "txt營業費用合計"},
    {AccountClass::NonOperatingIncome, "rpt營業外收益明細", "srpt營業外收益明細", "txt營業外收益總額"},
    {AccountClass::NonOperatingExpenses, "rpt營業外費用明細", "srpt營業外費用明細", "txt營業外費用總額"},
};

const Member& memberOf(AccountClass cls) {
    for (const Member& m : kMembers)
        if (m.cls == cls) return m;
    // A class without a row gets the revenue names, so a new class needs its own row before either
    // report uses it.
    return kMembers[0];
}

} // namespace

// The statement's totals and the rows of the listings both pass through here, which keeps their
// amounts in one format.
QString StatementAmountText(double value) {
    return core::FormatAmountText(core::AmountText(value));
}

// ---------------------------------------------------------------- sections

IncomeSectionReport::IncomeSectionReport(AccountClass cls, bool reducedSpacing, const QVector<SectionRow>& rows)
    : cls_(cls), reduced_(reducedSpacing) {
    // The same flag picks the band heights and the control positions. They belong together: normal
    // positions in reduced bands would not fit.
    define(kSectionSections[reducedSpacing ? 1 : 0], placed(kSectionControls, reducedSpacing));
    // Works together with CanShrink on the statement's frames: a class without accounts keeps its
    // heading and total but takes no room for a listing.
    hideWhenEmpty = true;
    // The statement sets the page margins in reportStart; the embedded listing adds none of its
    // own.
    page.setMargins(0, 0, 0, 0);
    QVector<QVariantList> values;
    values.reserve(rows.size());
    // The values follow the order of the column names passed to setRows below. The amount stays a
    // number here and becomes text only when its row is formatted.
    for (const SectionRow& r : rows)
        values << QVariantList{r.code, r.name, r.amount};
    setRows({QStringLiteral("會計科目"), QStringLiteral("科目名稱"), QStringLiteral("金額")}, values);
}

// Cost of sales, for example, gives rpt銷貨成本明細, or rpt銷貨成本明細1 with reduced spacing.
QString IncomeSectionReport::layoutName(AccountClass cls, bool reducedSpacing) {
    return QString::fromUtf8(memberOf(cls).layout) + (reducedSpacing ? QStringLiteral("1") : QString());
}

void IncomeSectionReport::format(Section& s) {
    // The report header and footer have no height and no controls, so only the row band needs
    // work.
    if (s.name != u"Detail") return;
    // A row is its spacer's height and never grows.
    s.height = s[QStringLiteral("lbl")].height + 2;
    s[QStringLiteral("txt金額")].text = StatementAmountText(value(QStringLiteral("金額")).toDouble());
}

// ---------------------------------------------------------------- statement

IncomeStatementReport::IncomeStatementReport(const IncomeStatementFigures& figures, const QString& companyName,
                                             bool reducedSpacing)
    : figures_(figures), companyName_(companyName), reduced_(reducedSpacing) {
    // The figures are kept by value, so the layout does not depend on the caller's object staying
    // alive.
    define(kStatementSections[reduced_ ? 1 : 0], placed(kStatementControls, reduced_));
    setRows({}, {QVariantList{}}); // no data: the body prints once
}

// Reads the same table as format, so the name returned is that of the frame which receives the
// class's listing.
QString IncomeStatementReport::frameName(AccountClass cls) {
    return QString::fromUtf8(memberOf(cls).frame);
}

// The frames reach furthest to the right, to 10710 (540 + 10170), and the side margins must leave
// that width free.
void IncomeStatementReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
}

// Handles the page header and the body by section name. The header is filled here, not in the
// constructor, because the page number differs from page to page.
void IncomeStatementReport::format(Section& s) {
    if (s.name == u"PageHeader") {
        s[QStringLiteral("txt公司名稱")].text = companyName_;
        s[QStringLiteral("txt頁次")].text = QString::number(pageNumber());
        s[QStringLiteral("txt年月1")].text = headingMonth(figures_.period.from);
        s[QStringLiteral("txt年月2")].text = headingMonth(figures_.period.to);
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        return;
    }
    if (s.name != u"Detail") return;
    const ProfitFigures& p = figures_.profit;
    // The position joins three lists: totals[i], kProfitClasses[i] and figures_.sections[i] must
    // describe the same class. At i = 1 the cost of sales total goes to the control of
    // kProfitClasses[1], so a change of order in one list must be made in the others too.
    const double totals[] = {p.revenue, p.costOfSales, p.operatingExpenses, p.nonOperatingIncome,
                             p.nonOperatingExpenses};
    // There must be a section for each class, even an empty one, because sections[i] is read
    // without a check.
    for (size_t i = 0; i < std::size(kProfitClasses); ++i) {
        const Member& m = memberOf(kProfitClasses[i]);
        s[QString::fromUtf8(m.total)].text = StatementAmountText(totals[i]);
        // A new section every run: its rows lay out afresh in the frame.
        s[QString::fromUtf8(m.frame)].subReport =
            std::make_shared<IncomeSectionReport>(kProfitClasses[i], reduced_, figures_.sections[i]);
    }
    // The three profit lines are printed as the figures give them. They are not derived again from
    // the totals above, so those totals and these lines must come from the same set of figures.
    s[QStringLiteral("txt銷貨毛利")].text = StatementAmountText(p.grossProfit);
    s[QStringLiteral("txt營業利益")].text = StatementAmountText(p.operatingProfit);
    s[QStringLiteral("txt本期損益")].text = StatementAmountText(p.profit);
}

} // namespace accounting
