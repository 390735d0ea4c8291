/*
 * Builds two kinds of label from the ticket rows: PaperLabel for paper stock and PlateLabel for
 * kept plates, the latter in three layouts. Each constructor defines sections and controls, sets
 * the page and then loads the rows through LoadTicketRows. Controls that name a column are filled
 * from it, while format supplies what has to be computed, chosen or resized for the current row.
 * Both format methods work on the Detail section alone.
 */
#include "orders/paper_labels.h"

#include "core/text.h"
#include "orders/work_ticket_source.h"

#include <vector>

namespace orders::tickets {

using namespace report; // the layout tables read as the report designer wrote them

namespace {

// Gives a column of the report's current row as text, so its result changes from row to row.
QString labelValue(const Report& r, const char* column) {
    return core::ValueText(r.value(QString::fromUtf8(column)));
}

// One framed table filling the sheet, its rows bounded by H1 to H9. The row between H7 at 11970
// and H8 at 13050 is left out here, because its content depends on the options and comes from one
// of the two tables below. Fields without a column name are filled in format.
const ControlDef kPaperLabel[] = {
    {"Detail", "Label1", Label, 4140, 360, 2520, 540, "標楷體 18", Center, "紙品標示單"},
    {"Detail", "txt接單日期", Field, 7560, 4860, 2700, 450, "新細明體 20", Right, "接單日期", "###/##/##"},
    {"Detail", "H1", Line, 450, 5400, 9900, 0},
    {"Detail", "H2", Line, 450, 6390, 9900, 0},
    {"Detail", "H3", Line, 450, 7650, 9900, 0},
    {"Detail", "H4", Line, 450, 8730, 9900, 0},
    {"Detail", "H5", Line, 450, 9810, 9900, 0},
    {"Detail", "H6", Line, 450, 10890, 9900, 0},
    {"Detail", "H7", Line, 450, 11970, 9900, 0},
    {"Detail", "H8", Line, 450, 13050, 9900, 0},
    {"Detail", "H9", Line, 450, 14760, 9900, 0},
    {"Detail", "V1", Line, 450, 5400, 0, 9360},
    {"Detail", "V2", Line, 2520, 5400, 0, 9360},
    {"Detail", "V3", Line, 10350, 5400, 0, 9360},
    {"Detail", "lbl訂單單號", Label, 450, 5625, 2070, 540, "新細明體 22 bold", Center, "訂單單號"},
    {"Detail", "txt訂單單號", Field, 2700, 5535, 2700, 630, "新細明體 28 bold", Left, "訂單單號"},
    {"Detail", "txt客戶簡稱", Field, 5400, 5445, 4770, 810, "新細明體 36 bold", Center, "客戶簡稱"},
    {"Detail", "lbl印件名稱", Label, 450, 6660, 2070, 540, "新細明體 22 bold", Center, "印件名稱"},
    {"Detail", "txt印件名稱1", Field, 2700, 6390, 6390, 1350, "新細明體 28 bold", Left, "", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 9090, 6570, 1260, 630, "新細明體 28 bold", Left, "印件名稱2"},
    {"Detail", "lbl來紙尺寸", Label, 450, 7920, 2070, 540, "新細明體 22 bold", Center, "來紙尺寸"},
    {"Detail", "txt來紙尺寸", Field, 3060, 7740, 4230, 810, "新細明體 36 bold", Left, "來紙尺寸"},
    {"Detail", "txt台數", Field, 7290, 7740, 2070, 810, "新細明體 36 bold", Right},
    {"Detail", "lbl台", Label, 9540, 7830, 630, 630, "新細明體 28 bold", Left, "台"},
    {"Detail", "lbl來紙種類", Label, 450, 9000, 2070, 540, "新細明體 22 bold", Center, "來紙種類"},
    {"Detail", "txt用紙種類1", Field, 2610, 8775, 1710, 810, "新細明體 36 bold", Right, "用紙種類1"},
    {"Detail", "lblP", Label, 4590, 8910, 540, 630, "新細明體 28 bold", Center, "P"},
    {"Detail", "txt用紙種類2", Field, 5220, 8775, 5040, 810, "新細明體 36 bold", Left, "用紙種類2"},
    {"Detail", "lbl紙品數量", Label, 450, 10080, 2070, 540, "新細明體 22 bold", Center, "紙品數量"},
    // The size stops where the quantity's box begins.
    {"Detail", "txt開數1", Field, 2700, 9990, 2835, 630, "新細明體 28 bold", Left, "開數1"},
    {"Detail", "txt開數大", Field, 2700, 9900, 2835, 810, "新細明體 36 bold", Left, "開數1"},
    {"Detail", "txt紙品數量1", Field, 5580, 9900, 1710, 810, "新細明體 36 bold", Right},
    {"Detail", "lbl令", Label, 7470, 9990, 630, 630, "新細明體 28 bold", Center, "令"},
    {"Detail", "txt紙品數量2", Field, 8100, 9900, 1440, 810, "新細明體 36 bold", Center},
    {"Detail", "lbl張", Label, 9540, 9990, 630, 630, "新細明體 28 bold", Center, "張"},
    {"Detail", "lbl車數", Label, 450, 11160, 2070, 540, "新細明體 22 bold", Center, "車　　數"},
    {"Detail", "txt車數1", Field, 2610, 10980, 3150, 810, "新細明體 36 bold", Center},
    {"Detail", "lbl加", Label, 5850, 10980, 540, 810, "新細明體 36 bold", Center, "+"},
    {"Detail", "txt車數2", Field, 6570, 10980, 2880, 810, "新細明體 36 bold", Center},
    {"Detail", "lbl車", Label, 9540, 11070, 630, 630, "新細明體 28 bold", Center, "車"},
    {"Detail", "lbl加工廠", Label, 450, 13590, 2070, 540, "新細明體 22 bold", Center, "加 工 廠"},
    {"Detail", "txt下游加工", Field, 2700, 13410, 7560, 1260, "新細明體 36 bold", Left, "", "", 1, WordWrap},
};
// Fills the open row with the customer's order number across its full width.
const ControlDef kPaperLabelOrderRow[] = {
    {"Detail", "lbl客戶單號", Label, 450, 12240, 2070, 540, "新細明體 22 bold", Center, "客戶單號"},
    {"Detail", "txt下單號碼", Field, 2700, 12150, 7560, 630, "新細明體 28 bold", Left, "下單號碼"},
};
// Fills the same row with the finished quantity, its unit and the order number side by side: 2610
// + 2880 = 5490, where the unit begins, and 5490 + 1260 = 6750, where the number begins.
const ControlDef kPaperLabelFinishedRow[] = {
    {"Detail", "lbl完工數量", Label, 450, 12240, 2070, 540, "新細明體 22 bold", Center, "完工數量"},
    {"Detail", "txt完工數量2", Field, 2610, 12060, 2880, 810, "新細明體 36 bold", Center, "完工數量2"},
    {"Detail", "txt單位", Field, 5490, 12105, 1260, 630, "新細明體 28 bold", Left, "單位"},
    {"Detail", "txt下單號碼", Field, 6750, 12105, 3600, 630, "新細明體 28 bold", Center, "下單號碼"},
};

} // namespace

// Assembles the layout for the chosen variant before the rows are loaded.
PaperLabel::PaperLabel(TicketContext context, PaperLabelOptions options)
    : context_(std::move(context)), options_(std::move(options)) {
    static const SectionDef sections[] = {
        {"PageHeader", PageHeader, 0},
        {"Detail", Detail, 14820},
        {"PageFooter", PageFooter, 0},
    };
    // A copy is made because the control table is constant, while the variant adds a row and may
    // move controls. Both extra tables contain a txt下單號碼, so just one of them is appended.
    std::vector<ControlDef> controls(std::begin(kPaperLabel), std::end(kPaperLabel));
    if (options_.finishedQuantity) {
        controls.insert(controls.end(), std::begin(kPaperLabelFinishedRow), std::end(kPaperLabelFinishedRow));
        // In this variant the paper kind fields, otherwise at 8775, and the P between them,
        // otherwise at 8910, share the top 8820.
        for (ControlDef& c : controls)
            if (QByteArray(c.name).startsWith("txt用紙種類") || QByteArray(c.name) == "lblP") c.top = 8820;
    } else {
        controls.insert(controls.end(), std::begin(kPaperLabelOrderRow), std::end(kPaperLabelOrderRow));
    }
    define(sections, controls, "新細明體 28 bold");
    page.setMargins(300, 200, 200, 0);
    LoadTicketRows(*this, TicketSource::Labels, context_.range);
}

// Fills the fields that need more than a plain column value, for the row the report stands on.
void PaperLabel::format(Section& s) {
    if (s.name != u"Detail") return;
    const Report& r = *this;
    // A typed name replaces the stored one exactly as typed, whereas the stored one is trimmed.
    // Either is broken at a width of 22 bytes, counted in bytes because a Chinese character takes
    // more room than a Latin one.
    s["txt印件名稱1"].text = core::BreakAtByteWidth(
        options_.useTypedName ? options_.typedName : labelValue(r, "印件名稱1").trimmed(), 22);
    // Two controls of different type size lie on the same spot and show the same column. Exactly
    // one is visible, so the size is not printed twice.
    const bool large = LabelSizeInLargeType(labelValue(r, "開數1"));
    s["txt開數大"].visible = large;
    s["txt開數1"].visible = !large;
    // The two stored quantities are turned into reams and sheets, printed before 令 and 張.
    const ReamsSheets paper = PaperInReams(labelValue(r, "用紙數量1"), labelValue(r, "用紙數量2"));
    s["txt紙品數量1"].text = paper.reams;
    s["txt紙品數量2"].text = paper.sheets;
    s["txt台數"].text = LabelForms(labelValue(r, "台數"));
    // The result has two parts, printed on either side of the plus sign in the run count row.
    const LabelRunCounts runs =
        LabelPressRuns(options_.runs, labelValue(r, "用紙數量1"), labelValue(r, "用紙數量2"),
                       labelValue(r, "開數2"), labelValue(r, "台數"));
    s["txt車數1"].text = runs.runs;
    s["txt車數2"].text = runs.spare;
    // The finisher's text is put together from the phone list in the context, the order's finisher
    // and its first phone number.
    s["txt下游加工"].text = LabelFinisher(context_.phones, labelValue(r, "下游加工"), labelValue(r, "電話1"));
}

namespace {

// The large label: group header (title, frame top, order and plate) and detail rows.
const ControlDef kPlateLarge[] = {
    {"GroupHeader1", "lbl標題", Label, 4050, 270, 2430, 540, "標楷體 18", Center, "留版標示單"},
    {"GroupHeader1", "G1", Line, 990, 1620, 8370, 0},
    {"GroupHeader1", "G2", Line, 990, 1620, 0, 990},
    {"GroupHeader1", "G3", Line, 3690, 1620, 0, 990},
    {"GroupHeader1", "G4", Line, 9360, 1620, 0, 990},
    {"GroupHeader1", "lbl訂單單號", Label, 1080, 1890, 2520, 450, "", Center, "訂 單 單 號"},
    {"GroupHeader1", "txt訂單單號", Field, 3780, 1800, 2970, 540, "新細明體 22", Left, "訂單單號"},
    {"GroupHeader1", "lbl版號", Label, 6750, 1935, 900, 360, "新細明體 16", Left, "版號："},
    {"GroupHeader1", "txt版號", Field, 7650, 1935, 1620, 360, "新細明體 16", Left, "版號"},
    {"Detail", "D0", Line, 990, 0, 8370, 0},
    {"Detail", "D1", Line, 990, 990, 8370, 0},
    {"Detail", "D2", Line, 990, 1980, 8370, 0},
    {"Detail", "D3", Line, 990, 2970, 8370, 0},
    {"Detail", "D4", Line, 990, 3960, 8370, 0},
    {"Detail", "DL", Line, 990, 0, 0, 3960},
    {"Detail", "DM", Line, 3690, 0, 0, 3960},
    {"Detail", "DR", Line, 9360, 0, 0, 3960},
    {"Detail", "lbl接單日期", Label, 1080, 270, 2520, 450, "", Center, "接 單 日 期"},
    {"Detail", "txt接單日期", Field, 3870, 270, 5400, 450},
    {"Detail", "lbl客戶名稱", Label, 1080, 1260, 2520, 450, "", Center, "客 戶 名 稱"},
    {"Detail", "txt客戶簡稱", Field, 3870, 1260, 3150, 450, "", Left, "客戶簡稱"},
    {"Detail", "lbl台數", Label, 7020, 1260, 990, 450, "", Left, "台數："},
    {"Detail", "txt台數", Field, 8010, 1260, 1260, 450, "", Left, "台數", "#,##0.00"},
    {"Detail", "lbl印件名稱", Label, 1080, 2250, 2520, 450, "", Center, "印 件 名 稱"},
    {"Detail", "txt印件名稱1", Field, 3870, 2025, 4410, 900, "", Left, "印件名稱1", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 8280, 2250, 1080, 450, "", Left, "印件名稱2"},
    {"Detail", "lbl客戶單號", Label, 1080, 3240, 2520, 450, "", Center, "客 戶 單 號"},
    {"Detail", "txt下單號碼", Field, 3870, 3240, 5400, 450, "", Left, "下單號碼"},
};

// The small label has no title. Its header row and detail rows meet at the section edge: the
// header's side lines are 540 long, the section's full height, and the detail's begin at 0.
const ControlDef kPlateSmall[] = {
    {"GroupHeader1", "G1", Line, 810, 0, 5670, 0},
    {"GroupHeader1", "G2", Line, 810, 0, 0, 540},
    {"GroupHeader1", "G3", Line, 2160, 0, 0, 540},
    {"GroupHeader1", "G4", Line, 6480, 0, 0, 540},
    {"GroupHeader1", "lbl客戶名稱", Label, 900, 90, 1170, 360, "", Center, "客戶名稱"},
    {"GroupHeader1", "txt客戶簡稱", Field, 2250, 90, 2430, 360, "", Left, "客戶簡稱"},
    {"GroupHeader1", "lbl版號", Label, 4680, 90, 720, 360, "", Left, "版號："},
    {"GroupHeader1", "txt版號", Field, 5400, 90, 1080, 360, "", Left, "版號"},
    {"Detail", "D0", Line, 810, 0, 5670, 0},
    {"Detail", "D1", Line, 810, 720, 5670, 0},
    {"Detail", "D2", Line, 810, 1170, 5670, 0},
    {"Detail", "D3", Line, 810, 1620, 5670, 0},
    {"Detail", "D4", Line, 810, 2070, 5670, 0},
    {"Detail", "DL", Line, 810, 0, 0, 2070},
    {"Detail", "DM", Line, 2160, 0, 0, 2070},
    {"Detail", "DR", Line, 6480, 0, 0, 2070},
    {"Detail", "lbl印件名稱", Label, 900, 180, 1170, 360, "", Center, "印件名稱"},
    {"Detail", "txt印件名稱1", Field, 2250, 45, 3510, 630, "", Left, "印件名稱1", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 5760, 180, 720, 360, "", Left, "印件名稱2"},
    {"Detail", "lbl接單日期", Label, 900, 765, 1170, 360, "", Center, "接單日期"},
    {"Detail", "txt接單日期", Field, 2250, 765, 2340, 360},
    {"Detail", "lbl台數", Label, 4590, 765, 720, 360, "", Left, "台數："},
    {"Detail", "txt台數", Field, 5310, 765, 1170, 360, "", Left, "台數", "#,##0.00"},
    {"Detail", "lbl訂單單號", Label, 900, 1215, 1170, 360, "", Center, "訂單單號"},
    {"Detail", "txt訂單單號", Field, 2250, 1215, 4230, 360, "新細明體 16", Left, "訂單單號"},
    {"Detail", "lbl客戶單號", Label, 900, 1665, 1170, 360, "", Center, "客戶單號"},
    {"Detail", "txt下單號碼", Field, 2250, 1665, 4230, 360, "", Left, "下單號碼"},
};

// The full-page label: title at the top, the label box from 9,000.
std::vector<ControlDef> fullPagePlateControls() {
    // Derives the full page layout from kPlateLarge, so a change to the large label's rows reaches
    // this one as well.
    std::vector<ControlDef> out;
    out.push_back({"Detail", "lbl標題", Label, 4050, 540, 2430, 540, "標楷體 18", Center, "留版標示單"});
    for (ControlDef c : kPlateLarge) {
        // The title was added above at its own height, so the large label's title is left out.
        if (QByteArray(c.name) == "lbl標題") continue;
        // The large label's header row becomes the box's first row (9,000–9,990), its rows follow.
        c.top += QByteArray(c.section) == "GroupHeader1" ? 9000 - 1620 : 9990;
        // Done after the shift, which still needs the original section name. Header controls move
        // down by 9000 - 1620 = 7380, which takes the frame top from 1620 to 9000; detail controls
        // move by 9990, which puts the closing line at 3960 + 9990 = 13950, inside the 14040 high
        // section.
        c.section = "Detail";
        out.push_back(c);
    }
    return out;
}

} // namespace

// Picks sections, controls, font and page settings by kind, then loads the rows. kind_ is kept
// because format needs it for the name's width.
PlateLabel::PlateLabel(PlateLabelKind kind, TicketContext context, bool dotMatrix) : kind_(kind) {
    // Rows are grouped by order number, and the empty group footer forces a new page, so each
    // order's label starts on a fresh sheet.
    static const SectionDef large[] = {
        {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2610, "訂單單號"},
        {"Detail", Detail, 4020},      {"GroupFooter1", GroupFooter, 0, "", NewPageAfter},
        {"PageFooter", PageFooter, 0},
    };
    // The same grouping as the large label, with lower sections: 540 and 2250 instead of 2610 and
    // 4020.
    static const SectionDef small[] = {
        {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 540, "訂單單號"},
        {"Detail", Detail, 2250},      {"GroupFooter1", GroupFooter, 0, "", NewPageAfter},
        {"PageFooter", PageFooter, 0},
    };
    // There is no group here: header and rows are merged into one detail section, so each row
    // gives a complete label.
    static const SectionDef fullPage[] = {
        {"PageHeader", PageHeader, 0},
        {"Detail", Detail, 14040},
        {"PageFooter", PageFooter, 0},
    };
    if (kind == PlateLabelKind::Large)
        define(large, kPlateLarge, "新細明體 20");
    else if (kind == PlateLabelKind::Small)
        define(small, kPlateSmall, "新細明體 14");
    else
        define(fullPage, fullPagePlateControls(), "新細明體 20");
    // The full page label has fixed margins; dotMatrix has no effect on it.
    if (kind == PlateLabelKind::FullPage) {
        page.setMargins(300, 400, 200, 1000);
    } else {
        // For the other two kinds the fourth margin depends on the label and the third on the
        // printer. The half sheet is set just for dot matrix output, with the paper given in the
        // context.
        const int bottom = kind == PlateLabelKind::Large ? 400 : 1000;
        if (dotMatrix) page.setHalfSheet(context.halfSheetPaper);
        page.setMargins(200, 400, dotMatrix ? 0 : 1000, bottom);
    }
    LoadTicketRows(*this, TicketSource::Labels, context.range);
}

// Writes the date and fits the first job name field to the room its row leaves.
void PlateLabel::format(Section& s) {
    if (s.name != u"Detail") return;
    // The date field names no column in either table, so its text comes from here alone.
    s["txt接單日期"].text = DateInWords(labelValue(*this, "接單日期"));
    // Without a second name the first may run to the right frame line. On the small label 2250 +
    // 3510 = 5760, where the second name begins, and 2250 + 4230 = 6480, the frame. On the others
    // 3870 + 4410 = 8280 and 3870 + 5490 = 9360. The width is set in both cases, so one row's
    // width does not carry over to the next.
    const bool alone = labelValue(*this, "印件名稱2").trimmed().isEmpty();
    s["txt印件名稱1"].width = kind_ == PlateLabelKind::Small ? (alone ? 4230 : 3510) : (alone ? 5490 : 4410);
}

} // namespace orders::tickets
