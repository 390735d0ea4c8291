/*
 * Lays out three cost reports from tables of sections and controls, and fills in what a table row
 * alone can't give. Each constructor defines its layout and sets the query from cost_store;
 * reportStart then sets the page and clears the totals, and format is called with a section to
 * fill. Detail sections add their amounts to exact totals held in the report object, and the group
 * footer prints them, so the sums depend on details being formatted once each, before their
 * footer. Headings may be formatted repeatedly and must not add anything.
 */
#include "production/cost_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"

namespace production {

using namespace report;

namespace {

// One group per 訂單單號, with a new page after its footer. The group header repeats on every page, so
// format sees GroupHeader1 again whenever an order's lines run on to a further page.
const SectionDef kAnalysisSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 3705, "訂單單號", RepeatOnEveryPage},
    {"Detail", Detail, 450},
    {"GroupFooter1", GroupFooter, 615, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
// Entries that name a column are filled from the row; txt公司名稱, fld預估損益 and txt合計 name none and get
// their text in format. The Detail fields repeat the left and width of the headings above them,
// and txt合計 ends where 金額 does (8820 + 1995 = 9360 + 1455 = 10815), so a column has to be moved in
// all these places.
const ControlDef kAnalysisControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 0, 0, 10860, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3780, 540, 3300, 480, "標楷體 18", Center, "成本分析表"},
    {"GroupHeader1", "Label2", Label, 0, 1200, 1260, 300, "", Left, "客戶簡稱："},
    {"GroupHeader1", "txt客戶簡稱", Field, 1260, 1140, 4500, 420, "新細明體 16", Left, "客戶簡稱"},
    {"GroupHeader1", "Label3", Label, 7560, 1200, 1260, 300, "", Left, "接單日期："},
    {"GroupHeader1", "txt接單日期", Field, 8820, 1200, 1440, 300, "", Left, "接單日期", "###/##/##"},
    {"GroupHeader1", "Line1", Line, 0, 1620, 10860, 0},
    {"GroupHeader1", "Label4", Label, 0, 1740, 1260, 300, "", Left, "印件名稱："},
    {"GroupHeader1", "txt印件名稱", Field, 1260, 1710, 5940, 360, "新細明體 14", Left, "印件名稱"},
    {"GroupHeader1", "Label5", Label, 7560, 1740, 1260, 300, "", Left, "訂單單號："},
    {"GroupHeader1", "txt訂單單號", Field, 8820, 1740, 1800, 300, "", Left, "訂單單號"},
    {"GroupHeader1", "Label6", Label, 0, 2190, 1260, 300, "", Left, "完成尺寸："},
    {"GroupHeader1", "txt完成尺寸", Field, 1260, 2190, 2340, 300, "", Left, "完成尺寸"},
    {"GroupHeader1", "Label7", Label, 3780, 2190, 1260, 300, "", Left, "業  務  員："},
    {"GroupHeader1", "txt業務員名稱", Field, 5040, 2190, 1980, 300, "", Left, "業務員名稱"},
    {"GroupHeader1", "Label8", Label, 7560, 2190, 1260, 300, "", Left, "訂購數量："},
    {"GroupHeader1", "txt數量", Field, 8820, 2190, 1440, 300, "", Right, "數量", "#,##0.######"},
    {"GroupHeader1", "Label9", Label, 0, 2640, 1260, 300, "", Left, "成交單價："},
    {"GroupHeader1", "txt單價", Field, 1260, 2640, 2340, 300, "新細明體 12 bold", Left, "單價", "#,##0.00####"},
    {"GroupHeader1", "Label10", Label, 3780, 2640, 1260, 300, "", Left, "成交總價："},
    {"GroupHeader1", "txt小計", Field, 5040, 2640, 1980, 300, "新細明體 12 bold", Left, "小計", "#,##0"},
    {"GroupHeader1", "Label11", Label, 7560, 2640, 1260, 300, "", Left, "預估損益："},
    {"GroupHeader1", "fld預估損益", Field, 8820, 2610, 1800, 360, "新細明體 14 bold", Right},
    {"GroupHeader1", "Line2", Line, 0, 3060, 10860, 0},
    {"GroupHeader1", "Label12", Label, 90, 3180, 1275, 300, "", Center, "項　目"},
    {"GroupHeader1", "Line3", Line, 90, 3540, 1275, 0},
    {"GroupHeader1", "Label13", Label, 1440, 3180, 4590, 300, "", Center, "內                              容"},
    {"GroupHeader1", "Line4", Line, 1440, 3540, 4590, 0},
    {"GroupHeader1", "Label14", Label, 6120, 3180, 1260, 300, "", Center, "數　量"},
    {"GroupHeader1", "Line5", Line, 6120, 3540, 1260, 0},
    {"GroupHeader1", "Label15", Label, 7470, 3180, 540, 300, "", Center, "單位"},
    {"GroupHeader1", "Line6", Line, 7470, 3540, 540, 0},
    {"GroupHeader1", "Label16", Label, 8100, 3180, 1170, 300, "", Center, "單　價"},
    {"GroupHeader1", "Line7", Line, 8100, 3540, 1170, 0},
    {"GroupHeader1", "Label17", Label, 9360, 3180, 1455, 300, "", Center, "成本金額"},
    {"GroupHeader1", "Line8", Line, 9360, 3540, 1455, 0},
    {"Detail", "txt項目", Field, 90, 75, 1275, 300, "", Left, "項目"},
    {"Detail", "txt內容", Field, 1440, 75, 4590, 300, "", Left, "內容"},
    {"Detail", "txt明細數量", Field, 6120, 75, 1260, 300, "", Right, "明細數量", "#,##0.00"},
    {"Detail", "txt明細單位", Field, 7470, 75, 540, 300, "", Left, "明細單位"},
    {"Detail", "txt明細單價", Field, 8100, 75, 1170, 300, "", Right, "明細單價", "#,##0.00#"},
    {"Detail", "txt金額", Field, 9360, 75, 1455, 300, "", Right, "金額", "#,##0"},
    {"GroupFooter1", "Line9", Line, 0, 45, 10860, 0},
    {"GroupFooter1", "Label18", Label, 90, 150, 1440, 360, "", Left, "合　　計："},
    {"GroupFooter1", "txt合計", Field, 8820, 120, 1995, 390, "新細明體 14 bold", Right},
    {"GroupFooter1", "Line10", Line, 0, 570, 10860, 0},
};

// The group names no column, unlike the analysis report's: its footer carries totals that are
// cleared only in reportStart and so run over all the jobs.
const SectionDef kExceptionSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2175, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 600},
    {"PageFooter", PageFooter, 0},
};
// The column captions are missing here because the constructor adds them from kExceptionCaptions.
// txt利潤 names no column, as its text is rounded in format; the ％ label starts exactly where it
// ends (8910 + 540 = 9450).
const ControlDef kExceptionControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 0, 0, 10830, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3600, 540, 3630, 480, "標楷體 18", Center, "成本異常明細表"},
    {"GroupHeader1", "lbl範圍名稱", Label, 0, 1230, 1260, 300},
    {"GroupHeader1", "txt起", Field, 1260, 1230, 1440, 300, "", Center},
    {"GroupHeader1", "Label2", Label, 2700, 1230, 360, 300, "", Center, "～"},
    {"GroupHeader1", "txt末", Field, 3060, 1230, 1440, 300, "", Center},
    {"GroupHeader1", "Label3", Label, 7290, 1230, 1440, 300, "", Left, "利潤 (％)："},
    {"GroupHeader1", "txt百分比", Field, 8730, 1170, 900, 360, "新細明體 14", Right},
    {"GroupHeader1", "Label4", Label, 9630, 1230, 360, 300, "", Left, "％"},
    {"GroupHeader1", "Line1", Line, 0, 1620, 10830, 0},
    {"Detail", "txt訂單單號", Field, 90, 75, 990, 270, "", Left, "訂單單號"},
    {"Detail", "txt印件名稱", Field, 1125, 75, 3330, 270, "", Left, "印件名稱"},
    {"Detail", "txt數量", Field, 4500, 75, 990, 270, "", Right, "數量", "#,##0.######"},
    {"Detail", "txt總價", Field, 5535, 75, 1080, 270, "", Right, "總價", "#,##0"},
    {"Detail", "txt成本", Field, 6660, 75, 1080, 270, "", Right, "成本", "#,##0"},
    {"Detail", "txt毛利", Field, 7785, 75, 1080, 270, "", Right, "毛利", "#,##0"},
    {"Detail", "txt利潤", Field, 8910, 75, 540, 270, "", Right},
    {"Detail", "Label5", Label, 9450, 75, 270, 270, "", Left, "％"},
    {"Detail", "txt業務員名稱", Field, 10035, 75, 765, 270, "", Left, "業務員名稱"},
    {"Detail", "Line2", Line, 0, 405, 10830, 0},
    {"GroupFooter1", "Label6", Label, 90, 90, 1440, 300, "新細明體 12", Left, "合　　計："},
    {"GroupFooter1", "txt總價合計", Field, 5175, 90, 1440, 300, "新細明體 12", Right},
    {"GroupFooter1", "txt成本合計", Field, 6660, 90, 1080, 300, "新細明體 12", Right},
    {"GroupFooter1", "txt毛利合計", Field, 7785, 90, 1080, 300, "新細明體 12", Right},
    {"GroupFooter1", "Line3", Line, 0, 540, 10830, 0},
};
// One column caption and its place; the same left and width also serve the line drawn under it.
// The text is UTF-8 and is read as such in the constructor.
struct Caption {
    const char* text;
    int left, width;
};
// Lefts and widths follow the Detail fields of kExceptionControls, except that 利潤(％) is 1035 wide
// to cover both the 540 wide figure and the ％ label beside it.
const Caption kExceptionCaptions[] = {{"訂單單號", 90, 990},      {"印　件　名　稱", 1125, 3330}, {"訂購數量", 4500, 990},
                                      {"總   價", 5535, 1080},    {"成   本", 6660, 1080},      {"毛   利", 7785, 1080},
                                      {"利潤(％)", 8910, 1035},   {"業務員", 10035, 765}};

// As in the exception report the group names no column, so its footer total covers the whole
// billing month.
const SectionDef kIncomeSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 525},
    {"PageFooter", PageFooter, 0},
};
// 數量 is printed without a number format, unlike 合計. The total ends at the same edge as the 合計
// column (7380 + 3240 = 7830 + 2790 = 10620), which keeps the digits under each other.
const ControlDef kIncomeControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 900, 0, 9840, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3870, 540, 3600, 480, "標楷體 18", Center, "印工另收統計表"},
    {"GroupHeader1", "Label2", Label, 900, 1260, 1260, 300, "", Left, "請款年月："},
    {"GroupHeader1", "txt請款年月", Field, 2160, 1260, 1800, 300},
    {"GroupHeader1", "Label3", Label, 7830, 1260, 1260, 300, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9090, 1260, 1620, 300},
    {"GroupHeader1", "Line1", Line, 900, 1680, 9810, 0},
    {"GroupHeader1", "Label4", Label, 900, 1800, 4410, 300, "", Center, "內　　　　　　　　　　　　容"},
    {"GroupHeader1", "Line2", Line, 900, 2160, 4410, 0},
    {"GroupHeader1", "Label5", Label, 5400, 1800, 2340, 300, "", Center, "數　　　　　量"},
    {"GroupHeader1", "Line3", Line, 5400, 2160, 2340, 0},
    {"GroupHeader1", "Label6", Label, 7830, 1800, 2880, 300, "", Center, "小　　　　　　　計"},
    {"GroupHeader1", "Line4", Line, 7830, 2160, 2880, 0},
    {"Detail", "txt品名", Field, 990, 90, 4320, 300, "", Left, "品名"},
    {"Detail", "txt數量", Field, 5400, 90, 2250, 300, "", Right, "數量"},
    {"Detail", "txt合計", Field, 7830, 90, 2790, 300, "", Right, "合計", "#,##0"},
    {"Detail", "Line5", Line, 900, 450, 9810, 0},
    {"GroupFooter1", "Label7", Label, 990, 90, 1440, 330, "", Left, "合　　計："},
    {"GroupFooter1", "txt總計", Field, 7380, 60, 3240, 360, "新細明體 14", Right},
    {"GroupFooter1", "Line6", Line, 900, 510, 9810, 0},
};

} // namespace

QString WholePercent(double percent) {
    // The cast to an integer is what drops the sign of a negative zero: -0.4 rounds to -0.0, which
    // as a double would print as "-0". 12.5 gives "13".
    return QString::number(qint64(core::RoundHalfAway(percent, 0)));
}

CostAnalysisReport::CostAnalysisReport(const CostAnalysisFilter& filter, const QString& companyName)
    : company_(companyName) {
    define(kAnalysisSections, kAnalysisControls, "新細明體 12");
    // The same function builds the query for HasCostAnalysis, so the check for rows and the report
    // select by the same conditions.
    const SqlQuery q = CostAnalysisQuery(filter);
    setQuery(q.sql, q.args);
}

void CostAnalysisReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    // Clearing the order number together with the sum lets the same object be run again: the first
    // header then counts as a new order even if the last run ended on that very order.
    order_.clear();
    costSum_ = core::Exact();
}

void CostAnalysisReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        const QString order = value(QStringLiteral("訂單單號")).toString();
        // The repeated header of a continued order must not clear the sum. If an order has lines
        // of 300 and 200 on one page and 100 on the next, the second header finds the same number,
        // and the footer prints 600 instead of 100.
        if (order != order_) { // a new order, not the same one continued on a further page
            order_ = order;
            costSum_ = core::Exact();
        }
        s[QStringLiteral("txt公司名稱")].text = company_;
        // The header is formatted before the order's details, so costSum_ is still empty here; the
        // cost comes from the row's own 合計 instead. A 小計 of 12000 and a 合計 of 9500 give 2,500, and
        // a loss comes out negative.
        const core::Exact profit = core::Exact::stored(value(QStringLiteral("小計"))) -
                                   core::Exact::stored(value(QStringLiteral("合計")));
        s[QStringLiteral("fld預估損益")].text = formatNumber(profit, QStringLiteral("###,###,##0"));
    } else if (s.name == u"Detail") {
        // The line's unrounded amount is added, not the text shown under "#,##0", so lines of 0.4,
        // 0.4 and 0.4 print as 0 each but total 1.
        costSum_ += core::Exact::stored(value(QStringLiteral("金額")));
    } else if (s.name == u"GroupFooter1") {
        // The sum is left standing after printing; the header of the next order clears it.
        s[QStringLiteral("txt合計")].text = formatNumber(costSum_, QStringLiteral("#,##0"));
    }
}

CostExceptionReport::CostExceptionReport(const CostExceptionFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    // The layout must be defined first, since section() and the control lookups below need the
    // sections and controls it creates.
    define(kExceptionSections, kExceptionControls, "新細明體 10");
    Section& head = section(QStringLiteral("GroupHeader1"));
    // A copy taken before the loop at the end enlarges this label to size 12, so the captions keep
    // the body font. It must not be a reference: appending to head.controls can move the controls
    // in memory.
    const Font body = head[QStringLiteral("lbl範圍名稱")].font;
    int i = 0;
    // Each caption becomes a label and a line under it. The label runs from 1740 to 2010 and the
    // line lies at 2040, inside the section's height of 2175.
    for (const Caption& c : kExceptionCaptions) {
        Control label;
        label.name = QStringLiteral("lblCaption%1").arg(i);
        label.kind = Label;
        label.left = c.left, label.top = 1740, label.width = c.width, label.height = 270;
        label.align = Align::Center;
        label.font = body;
        label.text = QString::fromUtf8(c.text);
        Control under;
        // The counter moves on here, after both names have used it, so a label and its line share
        // a number: lblCaption0 with lnCaption0, up to 7.
        under.name = QStringLiteral("lnCaption%1").arg(i++);
        under.kind = Line;
        under.left = c.left, under.top = 2040, under.width = c.width;
        head.controls << label << under;
    }
    // Enlarges only the range and limit texts of the heading. The names must match
    // kExceptionControls; the title, company name and limit figure have fonts of their own there.
    for (const char* name : {"lbl範圍名稱", "txt起", "Label2", "txt末", "Label3", "Label4"})
        head[QString::fromUtf8(name)].font.size = 12;
    const SqlQuery q = CostExceptionQuery(filter_);
    setQuery(q.sql, q.args);
}

void CostExceptionReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    // Cleared at the start of a run and not in the header, which repeats on every page and would
    // otherwise cut the totals down to the last page.
    price_ = cost_ = profit_ = core::Exact();
}

void CostExceptionReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        s[QStringLiteral("txt公司名稱")].text = company_;
        // Follows the same flag by which CostExceptionQuery picks its column, so the caption names
        // what the two bounds were compared with.
        s[QStringLiteral("lbl範圍名稱")].text = filter_.byOrder ? QStringLiteral("訂單單號：") : QStringLiteral("日　　期：");
        s[QStringLiteral("txt起")].text = filter_.from;
        s[QStringLiteral("txt末")].text = filter_.to;
        s[QStringLiteral("txt百分比")].text = ProfitLimitText(filter_.limit);
    } else if (s.name == u"Detail") {
        // Rounded for print only; the query compares the stored percentage with the limit. With a
        // limit of 5, a job at 4.6 is listed and shows 5, while one at 5.4 would also round to 5
        // but is left out.
        s[QStringLiteral("txt利潤")].text = WholePercent(db::val(value(QStringLiteral("利潤"))));
        // The three totals are summed each from its own column; the 毛利 total is not worked out as
        // price less cost, so it agrees with the printed 毛利 figures.
        price_ += core::Exact::stored(value(QStringLiteral("總價")));
        cost_ += core::Exact::stored(value(QStringLiteral("成本")));
        profit_ += core::Exact::stored(value(QStringLiteral("毛利")));
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt總價合計")].text = formatNumber(price_, QStringLiteral("#,##0"));
        s[QStringLiteral("txt成本合計")].text = formatNumber(cost_, QStringLiteral("#,##0"));
        s[QStringLiteral("txt毛利合計")].text = formatNumber(profit_, QStringLiteral("#,##0"));
    }
}

IncomeReport::IncomeReport(const QString& month, const QString& companyName) : month_(month), company_(companyName) {
    define(kIncomeSections, kIncomeControls, "新細明體 12");
    // Uses the member, already set by the initialiser list, so the heading and the query work from
    // the same month text.
    const SqlQuery q = IncomeQuery(month_);
    setQuery(q.sql, q.args);
}

void IncomeReport::reportStart() {
    page.landscape = false;
    page.setMargins(300, 400, 200, 1000);
    // The only place the total is cleared; the repeated header leaves it alone.
    total_ = core::Exact();
}

void IncomeReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        s[QStringLiteral("txt公司名稱")].text = company_;
        // Takes three digits of year and two of month; toInt drops leading zeros, so "09905"
        // prints as "99 年 5 月". Text that is no number would print as 0.
        s[QStringLiteral("txt請款年月")].text = QStringLiteral("%1 年 %2 月")
                                                  .arg(month_.left(3).toInt())
                                                  .arg(month_.mid(3, 2).toInt());
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.name == u"Detail") {
        // Added from the stored value, before the whole-number format of the column, and printed
        // once by the footer after the last item.
        total_ += core::Exact::stored(value(QStringLiteral("合計")));
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt總計")].text = formatNumber(total_, QStringLiteral("#,##0"));
    }
}

} // namespace production
