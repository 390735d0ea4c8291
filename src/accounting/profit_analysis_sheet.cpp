/*
 * Lays the computed figures out as one portrait sheet with two embedded line lists. The layouts
 * are static tables of sections and controls; the format() overrides run per section, find
 * controls by name and write the text in. The sheet's Detail section builds a ProfitLinesReport
 * for each line kind and hangs it in the matching frame, so control names in the tables, in
 * namesOf and in format() have to agree. Nothing is calculated here beyond number formatting and
 * section heights.
 */
#include "accounting/profit_analysis_sheet.h"

#include "core/rocdate.h"
#include "report/format.h"

#include <vector>

using namespace report;

namespace accounting {

namespace {

const QString kAmount = QStringLiteral("#,##0");
const QString kPercent = QStringLiteral("#,##0.00");

// ---------------------------------------------------------------- line layouts

const SectionDef kLineSections[] = {
    {"ReportHeader", ReportHeader, 410},
    {"Detail", Detail, 407, "", FixedHeight},
    {"ReportFooter", ReportFooter, 0},
};

// Only the percentage control's name differs between the two kinds. The account is bound to its
// column and fills itself; amount and percentage have no binding, because format() writes them
// with a number mask.
std::vector<ControlDef> lineControls(const char* percentField) {
    return {
        {"Detail", "txt科目", Field, 90, 0, 2970, 360, "", Left, "科目"},
        {"Detail", "txt金額", Field, 3150, 0, 1980, 360, "", Right},
        {"Detail", percentField, Field, 5220, 0, 1890, 360, "", Right},
        {"Detail", "lbl％", Label, 7200, 0, 360, 360, "", Left, "％"},
        // Its height sets every line's and the header's.
        {"Detail", "lbl", Label, 0, 0, 90, 405, "", Left, "", "", 1, Hidden},
    };
}

// `frame` has to equal the name of a SubReport control in kSheetControls, and `percentField` is
// used twice, to create the control and to find it again in format().
struct LineKindNames {
    const char* layout;
    const char* frame;
    const char* percentField;
};
LineKindNames namesOf(ProfitLineKind kind) {
    return kind == ProfitLineKind::OtherIncome ? LineKindNames{"rpt收入明細", "srpt收入明細", "txt收入比重"}
                                               : LineKindNames{"rpt費用明細", "srpt費用明細", "txt費用比重"};
}

// ---------------------------------------------------------------- sheet

const SectionDef kSheetSections[] = {
    {"PageHeader", PageHeader, 1920},
    {"Detail", Detail, 8190},
    {"PageFooter", PageFooter, 0},
};

// Amounts right-aligned from 4455 to 7110, percentages from 7200 to 9090 with "％" after.
const ControlDef kSheetControls[] = {
    // section     name              kind   left  top   width height font          align   bind
    {"PageHeader", "txt公司名稱", Field, 180, 0, 11070, 540, "標楷體 20", Center},
    {"PageHeader", "lbl標題", Label, 4230, 540, 2970, 540, "標楷體 18", Center, "每月損益分析表"},
    {"PageHeader", "lbl頁次", Label, 8730, 1170, 1260, 360, "", Left, "頁　　次："},
    {"PageHeader", "txt頁次", Field, 9990, 1170, 1170, 360},
    {"PageHeader", "lbl年月", Label, 270, 1530, 1080, 360, "", Center, "年    月："},
    {"PageHeader", "txt年月", Field, 1350, 1530, 1530, 360},
    {"PageHeader", "lbl印表日期", Label, 8730, 1530, 1260, 360, "", Left, "印表日期："},
    {"PageHeader", "txt印表日期", Field, 9990, 1530, 1170, 360},
    {"PageHeader", "Line1", Line, 180, 1890, 11055, 0},

    {"Detail", "lbl銷貨金額", Label, 285, 450, 1800, 360, "新細明體 16", Center, "銷貨金額："},
    {"Detail", "lbl印工收入", Label, 1980, 810, 2340, 360, "", Left, "印工收入："},
    {"Detail", "txt印工金額", Field, 4455, 810, 2655, 360, "", Right},
    {"Detail", "lbl直接客戶", Label, 1980, 1350, 2340, 360, "", Left, "直接客戶："},
    {"Detail", "txt頭手金額", Field, 4455, 1350, 2655, 360, "", Right},
    {"Detail", "txt總價批價金額", Field, 7335, 1620, 1260, 360, "", Right, "", "", 1, Hidden},
    {"Detail", "lbl批價收入", Label, 1980, 1890, 2340, 360, "", Left, "批價收入："},
    {"Detail", "txt批價金額", Field, 4455, 1890, 2655, 360, "", Right},
    {"Detail", "txt明細批價金額", Field, 7335, 1980, 1260, 360, "", Right, "", "", 1, Hidden},
    {"Detail", "Line銷貨", Line, 1980, 2340, 7560, 0},
    {"Detail", "lbl銷貨合計", Label, 1980, 2520, 2340, 360, "新細明體 14", Left, "銷貨合計："},
    {"Detail", "txt銷貨金額", Field, 4455, 2520, 2655, 360, "新細明體 14", Right},

    {"Detail", "lbl委外成本", Label, 270, 3330, 1800, 360, "新細明體 16", Center, "委外成本："},
    {"Detail", "txt明細金額", Field, 4455, 3330, 2655, 360, "新細明體 14", Right},
    {"Detail", "txt明細比重", Field, 7200, 3330, 1890, 360, "新細明體 14", Right},
    {"Detail", "lbl％明細", Label, 9180, 3330, 315, 360, "新細明體 14", Left, "％"},
    {"Detail", "lbl進貨成本", Label, 270, 4050, 1800, 360, "新細明體 16", Center, "進貨成本："},
    {"Detail", "txt材料入庫金額", Field, 4455, 4050, 2655, 360, "新細明體 14", Right},
    {"Detail", "txt材料入庫比重", Field, 7200, 4050, 1890, 360, "新細明體 14", Right},
    {"Detail", "lbl％材料入庫", Label, 9180, 4050, 315, 360, "新細明體 14", Left, "％"},

    {"Detail", "lbl其它收入", Label, 270, 4860, 1800, 360, "新細明體 16", Center, "其它收入："},
    {"Detail", "srpt收入明細", SubReport, 1980, 4860, 7560, 390, "", Left, "", "", 1, CanShrink},
    {"Detail", "Line收入", Line, 1980, 5310, 7560, 0},
    {"Detail", "lbl收入合計", Label, 1980, 5400, 2340, 360, "新細明體 14", Left, "收入合計："},
    {"Detail", "txt收入金額", Field, 4410, 5400, 2700, 360, "新細明體 14", Right},
    {"Detail", "txt收入比重", Field, 7200, 5400, 1890, 360, "新細明體 14", Right},
    {"Detail", "lbl％收入", Label, 9180, 5400, 315, 360, "新細明體 14", Left, "％"},

    {"Detail", "lbl間接費用", Label, 270, 6210, 1800, 360, "新細明體 16", Center, "間接費用："},
    {"Detail", "srpt費用明細", SubReport, 1980, 6210, 7560, 390, "", Left, "", "", 1, CanShrink},
    {"Detail", "Line費用", Line, 1980, 6660, 7560, 0},
    {"Detail", "lbl費用合計", Label, 1980, 6750, 2340, 360, "新細明體 14", Left, "費用合計："},
    {"Detail", "txt費用金額", Field, 4455, 6750, 2655, 360, "新細明體 14", Right},
    {"Detail", "txt費用比重", Field, 7200, 6750, 1890, 360, "新細明體 14", Right},
    {"Detail", "lbl％費用", Label, 9180, 6750, 315, 360, "新細明體 14", Left, "％"},

    {"Detail", "Line毛利", Line, 180, 7560, 11055, 0},
    {"Detail", "lbl銷貨毛利", Label, 285, 7695, 1800, 360, "新細明體 16", Center, "銷貨毛利："},
    {"Detail", "txt銷貨毛利", Field, 4455, 7695, 2655, 360, "新細明體 16", Right},
    {"Detail", "txt銷貨比重", Field, 7200, 7695, 1890, 360, "新細明體 16", Right},
    {"Detail", "lbl％銷貨", Label, 9180, 7695, 315, 360, "新細明體 16", Left, "％"},
};

// A line block's frame as laid out, and with no line: the block keeps its caption's
// height, so the rule under it moves up to the caption and never through it.
constexpr int kBlockFrameHeight = 390;
// The number follows from the layout. The income rule lies at 5310, and its caption ends at 4860 +
// 360 = 5220, which is 90 higher. A frame of 90 that shrinks away lifts the rule exactly to 5220;
// one of 390 would lift it to 4920, through the caption. The expense block has the same distances:
// 6660 - 90 = 6210 + 360.
constexpr int kEmptyBlockFrameHeight = 90;

} // namespace

QString ProfitMonthHeading(const QString& month) {
    // Going through toInt drops leading zeros: 09912 splits into "099" and "12" and reads 99 and
    // 12.
    return QStringLiteral("%1 年 %2 月").arg(month.left(3).toInt()).arg(month.mid(3, 2).toInt());
}

// ---------------------------------------------------------------- line layouts

ProfitLinesReport::ProfitLinesReport(ProfitLineKind kind, const QVector<ProfitLine>& lines) : kind_(kind) {
    define(kLineSections, lineControls(namesOf(kind).percentField));
    hideWhenEmpty = true;
    // The list is placed inside a frame of the sheet, which already has the page's margins;
    // margins here would shift the columns against the sheet's own.
    page.setMargins(0, 0, 0, 0);
    QVector<QVariantList> rows;
    rows.reserve(lines.size());
    for (const ProfitLine& l : lines)
        rows << QVariantList{l.account, l.amount, l.percent};
    // Names and values pair by position, so this list must keep the order in which each row was
    // filled above. format() and the bound account control then go by name.
    setRows({QStringLiteral("科目"), QStringLiteral("金額"), QStringLiteral("比重")}, rows);
}

QString ProfitLinesReport::layoutName(ProfitLineKind kind) {
    return QString::fromUtf8(namesOf(kind).layout);
}

QString ProfitLinesReport::frameName(ProfitLineKind kind) {
    return QString::fromUtf8(namesOf(kind).frame);
}

void ProfitLinesReport::format(Section& s) {
    // Taken from the Detail section whichever section is being formatted, so one hidden label
    // drives both heights: 405 + 5 = 410 for the header and 405 + 2 = 407 for a line, the same as
    // declared in kLineSections.
    const int spacer = section(QStringLiteral("Detail"))[QStringLiteral("lbl")].height;
    if (s.name == u"ReportHeader") {
        s.height = spacer + 5; // puts the first line under the sheet's block caption
        return;
    }
    // The footer keeps its declared height of 0.
    if (s.name != u"Detail") return;
    s.height = spacer + 2;
    s[QStringLiteral("txt金額")].text = formatNumber(value(QStringLiteral("金額")).toDouble(), kAmount);
    s[QString::fromUtf8(namesOf(kind_).percentField)].text =
        formatNumber(value(QStringLiteral("比重")).toDouble(), kPercent);
}

// ---------------------------------------------------------------- sheet

ProfitAnalysisSheet::ProfitAnalysisSheet(const MonthlyProfitAnalysis& analysis, const QString& companyName)
    : a_(analysis), companyName_(companyName) {
    define(kSheetSections, kSheetControls);
    setRows({}, {QVariantList{}}); // no data: the body prints once
}

void ProfitAnalysisSheet::reportStart() {
    page.landscape = false;
    page.setMargins(300, 400, 200, 1000);
}

// Called for each section as it is laid out. The page header draws on the page number and today's
// date, the body on the stored analysis; the footer has nothing to fill.
void ProfitAnalysisSheet::format(Section& s) {
    if (s.name == u"PageHeader") {
        s[QStringLiteral("txt公司名稱")].text = companyName_;
        s[QStringLiteral("txt頁次")].text = QString::number(pageNumber());
        s[QStringLiteral("txt年月")].text = ProfitMonthHeading(a_.month);
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        return;
    }
    if (s.name != u"Detail") return;
    using S = ProfitSource;
    const auto amount = [&s](const char* field, double v) { s[QString::fromUtf8(field)].text = formatNumber(v, kAmount); };
    const auto percent = [&s](const char* field, double v) { s[QString::fromUtf8(field)].text = formatNumber(v, kPercent); };
    // The source sums arrive unrounded and the mask shows no decimals, so printed parts need not
    // add up to the printed total: 0.4 and 0.4 print as 0 and 0, while sales of 0.8 were rounded
    // to 1.
    amount("txt印工金額", a_.sums[S::Printing]);
    amount("txt頭手金額", a_.sums[S::Contract]);
    // This and the next control are hidden; the reader sees only their rounded total in txt批價金額.
    amount("txt總價批價金額", a_.sums[S::TotalPriceBatch]);
    amount("txt明細批價金額", a_.sums[S::LineBatch]);
    amount("txt批價金額", a_.batchPriced);
    amount("txt銷貨金額", a_.sales);
    // Despite the general name, this is the outsourcing sum, printed beside the caption 委外成本.
    amount("txt明細金額", a_.sums[S::Outsourcing]);
    amount("txt材料入庫金額", a_.sums[S::Materials]);
    amount("txt收入金額", a_.sums[S::OtherIncome]);
    amount("txt費用金額", a_.sums[S::IndirectExpenses]);
    amount("txt銷貨毛利", a_.profit);
    percent("txt明細比重", a_.outsourcingPercent);
    percent("txt材料入庫比重", a_.materialsPercent);
    percent("txt收入比重", a_.incomePercent);
    percent("txt費用比重", a_.expensePercent);
    // Holds profit as a percentage of sales, although the name speaks of sales alone.
    percent("txt銷貨比重", a_.profitPercent);
    for (ProfitLineKind kind : {ProfitLineKind::OtherIncome, ProfitLineKind::IndirectExpenses}) {
        const QVector<ProfitLine>& lines = kind == ProfitLineKind::OtherIncome ? a_.incomeLines : a_.expenseLines;
        Control& frame = s[ProfitLinesReport::frameName(kind)];
        // Set in both cases, so the height never depends on what an earlier run left in the
        // control.
        frame.height = lines.isEmpty() ? kEmptyBlockFrameHeight : kBlockFrameHeight;
        // A new layout every run: its lines lay out afresh in the frame.
        frame.subReport = std::make_shared<ProfitLinesReport>(kind, lines);
    }
}

} // namespace accounting
