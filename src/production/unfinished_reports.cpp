/*
 * Builds and fills the printed lists of unfinished orders, one layout per report object. Constant
 * tables describe each layout; the constructor loads one set, adds captions and the sign-off box,
 * then sets fonts, grouping and the query. During a run, reportStart() sets up the page and clears
 * the page count, and format() fills the controls that have no column of their own. The steps find
 * controls by name, so a name changed in a table must be changed in the code as well.
 */
#include "production/unfinished_reports.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "report/format.h"

namespace production {

using namespace report;

namespace {

// Portrait: the heading, one order a row, the sign-off box.
const SectionDef kPortraitSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2085, "車別", RepeatOnEveryPage},
    {"Detail", Detail, 510},
    {"GroupFooter1", GroupFooter, 660, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
// The text after the alignment is the query column for a Field and the caption for a Label. Fields
// without one, such as txt頁次, txt色數 and fld放損, are filled by format(). The wrapped 印件名稱1 starts at
// 45 and is 450 high, so it ends right on the rule at 495.
const ControlDef kPortraitControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 180, 0, 10890, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4230, 540, 2790, 480, "標楷體 18", Center, "未完工明細表"},
    {"GroupHeader1", "Label33", Label, 8460, 1125, 1260, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9540, 1125, 990, 270},
    {"GroupHeader1", "Label19", Label, 270, 1395, 1260, 270, "", Left, "車　　別："},
    {"GroupHeader1", "txt車別", Field, 1350, 1350, 1440, 300, "新細明體 12", Left, "車別"},
    {"GroupHeader1", "Label26", Label, 8460, 1395, 1260, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9540, 1395, 1530, 270},
    {"GroupHeader1", "Line1", Line, 180, 1710, 10890, 0},
    {"Detail", "fld訂單單號", Field, 180, 90, 900, 270},
    {"Detail", "txt客戶簡稱", Field, 1080, 90, 810, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 1890, 45, 2070, 450, "", Left, "印件名稱1", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 3960, 90, 540, 270, "", Left, "印件名稱2"},
    {"Detail", "txt用紙種類1", Field, 4500, 90, 450, 270, "", Right, "用紙種類1"},
    {"Detail", "LabelP", Label, 4950, 90, 180, 270, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 5130, 90, 1080, 270, "", Left, "用紙種類2"},
    {"Detail", "txt開數1", Field, 6210, 90, 900, 270, "", Left, "開數1"},
    {"Detail", "txt台數", Field, 7110, 90, 450, 270, "", Right, "台數"},
    {"Detail", "txt版別說明", Field, 7605, 90, 765, 270, "", Left, "版別說明"},
    {"Detail", "txt色數", Field, 8415, 90, 810, 270, "", Center},
    {"Detail", "fld訂製數量", Field, 9270, 90, 720, 270, "", Right},
    {"Detail", "LabelPlus", Label, 9990, 90, 180, 270, "", Left, "+"},
    {"Detail", "fld放損", Field, 10170, 90, 645, 270, "", Right},
    {"Detail", "Line2", Line, 180, 495, 10890, 0},
};
struct Caption {
    const char* text;
    int left, width;
};
const Caption kPortraitCaptions[] = {{"單  號", 180, 900},        {"客  戶", 1080, 810},   {"印　件　名　稱", 1890, 2610},
                                     {"來  紙  種  類", 4545, 1620}, {"印刷尺寸", 6210, 900}, {"台", 7155, 450},
                                     {"版 別", 7605, 765},         {"色  數", 8415, 810},   {"印刷車數", 9270, 1215},
                                     {"完工", 10530, 540}};

// Portrait with plate work instead of the completion column.
const SectionDef kPlateSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2085, "車別", RepeatOnEveryPage},
    {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 660, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
// Several detail columns are narrower than in the portrait table to make room for 版務 at 8730. The
// last field ends at 10530 + 540 = 11070, the right end of the rules and of the sign-off box.
const ControlDef kPlateControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 180, 0, 10890, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4230, 540, 2790, 480, "標楷體 18", Center, "未完工明細表"},
    {"GroupHeader1", "Label33", Label, 8460, 1125, 1260, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9540, 1125, 990, 270},
    {"GroupHeader1", "Label19", Label, 270, 1395, 1260, 270, "", Left, "車　　別："},
    {"GroupHeader1", "txt車別", Field, 1350, 1350, 1440, 300, "新細明體 12", Left, "車別"},
    {"GroupHeader1", "Label26", Label, 8460, 1395, 1260, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9540, 1395, 1530, 270},
    {"GroupHeader1", "Line1", Line, 180, 1710, 10890, 0},
    {"Detail", "fld訂單單號", Field, 180, 90, 810, 270},
    {"Detail", "txt客戶簡稱", Field, 1035, 90, 720, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 1800, 45, 1710, 420, "", Left, "印件名稱1", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 3510, 90, 540, 270, "", Left, "印件名稱2"},
    {"Detail", "txt用紙種類1", Field, 4095, 90, 450, 270, "", Right, "用紙種類1"},
    {"Detail", "LabelP", Label, 4545, 90, 180, 270, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 4725, 90, 1035, 270, "", Left, "用紙種類2"},
    {"Detail", "txt開數1", Field, 5760, 90, 900, 270, "", Left, "開數1"},
    {"Detail", "txt台數", Field, 6705, 90, 405, 270, "", Right, "台數"},
    {"Detail", "txt版別說明", Field, 7155, 90, 765, 270, "", Left, "版別說明"},
    {"Detail", "txt色數", Field, 7965, 90, 720, 270, "", Center},
    {"Detail", "txt版務", Field, 8730, 90, 900, 270, "", Left, "版務"},
    {"Detail", "fld訂製數量", Field, 9675, 90, 720, 270, "", Right},
    {"Detail", "LabelPlus", Label, 10395, 90, 135, 270, "", Left, "+"},
    {"Detail", "fld放損", Field, 10530, 90, 540, 270, "", Right},
    {"Detail", "Line2", Line, 180, 450, 10890, 0},
};
const Caption kPlateCaptions[] = {{"單  號", 180, 810},        {"客  戶", 1035, 720},   {"印　件　名　稱", 1800, 2250},
                                  {"來  紙  種  類", 4095, 1620}, {"印刷尺寸", 5760, 900}, {"台", 6705, 405},
                                  {"版 別", 7155, 765},         {"色  數", 7965, 720},   {"版　務", 8730, 900},
                                  {"印刷車數", 9675, 1395}};

// Landscape: the customer's order number, the promised date, completion and signature.
const SectionDef kLandscapeSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 1365, "車別", RepeatOnEveryPage},
    {"Detail", Detail, 435},
    {"GroupFooter1", GroupFooter, 675, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
// This heading has no title label, so format() appends the title to the company name. The order
// number is bound straight to 訂單單號 and is not shortened, and the name does not wrap, so rows are
// lower than in portrait.
const ControlDef kLandscapeControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 14670, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label19", Label, 90, 720, 1080, 270, "", Left, "車　　別："},
    {"GroupHeader1", "txt車別", Field, 1170, 690, 1800, 300, "新細明體 12", Left, "車別"},
    {"GroupHeader1", "Label33", Label, 11745, 540, 1170, 240, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 12915, 540, 900, 240},
    {"GroupHeader1", "Label26", Label, 11745, 780, 1170, 240, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 12915, 780, 1845, 240},
    {"GroupHeader1", "Line1", Line, 90, 1035, 14670, 0},
    {"Detail", "txt訂單單號", Field, 90, 90, 990, 255, "", Left, "訂單單號"},
    {"Detail", "txt客戶簡稱", Field, 1125, 90, 900, 255, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 2070, 90, 2520, 255, "", Left, "印件名稱1"},
    {"Detail", "txt印件名稱2", Field, 4590, 90, 540, 255, "", Left, "印件名稱2"},
    {"Detail", "txt用紙種類1", Field, 5130, 90, 450, 255, "", Right, "用紙種類1"},
    {"Detail", "LabelP", Label, 5580, 90, 180, 255, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 5760, 90, 1035, 255, "", Left, "用紙種類2"},
    {"Detail", "txt開數1", Field, 6840, 90, 1080, 255, "", Left, "開數1"},
    {"Detail", "txt台數", Field, 7965, 90, 450, 255, "", Right, "台數"},
    {"Detail", "txt版別說明", Field, 8460, 90, 990, 255, "", Left, "版別說明"},
    {"Detail", "txt色數", Field, 9495, 90, 720, 255, "", Center},
    {"Detail", "fld訂製數量", Field, 10260, 90, 720, 255, "", Right},
    {"Detail", "LabelPlus", Label, 10980, 90, 135, 255, "", Left, "+"},
    {"Detail", "fld放損", Field, 11115, 90, 585, 255, "", Right},
    {"Detail", "txt下單號碼", Field, 11745, 90, 1170, 255, "", Left, "下單號碼"},
    {"Detail", "txt預交日期", Field, 12915, 90, 900, 255, "", Left, "預交日期", "###/##/##"},
    {"Detail", "Line2", Line, 90, 420, 14670, 0},
};
// 完工 and 簽名 have no controls beneath them, so the rows stay blank there.
const Caption kLandscapeCaptions[] = {
    {"訂單單號", 90, 990},         {"客　戶", 1125, 900},     {"印　　件　　名　　稱", 2070, 3015},
    {"來  紙  種  類", 5130, 1665}, {"印刷尺寸", 6840, 1080},  {"台", 7965, 450},
    {"版   別", 8460, 990},         {"色  數", 9495, 720},     {"印  刷  車  數", 10260, 1440},
    {"客 戶 單 號", 11745, 1170},   {"預交日期", 12915, 900},  {"完工", 13815, 450},
    {"簽名", 14310, 450}};

// Makes a rule from a rectangle with one zero side: height 0 gives a horizontal line, as under the
// captions, and width 0 a vertical one, as between the sign-off cells.
Control line(const QString& name, int left, int top, int width, int height) {
    Control c;
    c.name = name;
    c.kind = Line;
    c.left = left, c.top = top, c.width = width, c.height = height;
    return c;
}

// The column captions, each underlined across its width.
void addCaptions(Section& s, std::span<const Caption> captions, int top, int underline, int height) {
    int i = 0;
    for (const Caption& c : captions) {
        Control label;
        // The constructor finds the captions by the prefix lblCaption to set their font, so the
        // two must change together.
        label.name = QStringLiteral("lblCaption%1").arg(i);
        label.kind = Label;
        label.left = c.left, label.top = top, label.width = c.width, label.height = height;
        label.align = Align::Center;
        label.text = QString::fromUtf8(c.text);
        s.controls << label;
        // The counter advances here, after the label has used it, so a caption and its underline
        // share a number: lblCaption0 goes with lnCaption0.
        s.controls << line(QStringLiteral("lnCaption%1").arg(i++), c.left, underline, c.width, 0);
    }
}

// The sign-off box: 複核, 主任, 裁切, 機長, each followed by a blank cell.
void addSignOff(Section& s, int left, int right, const QList<int>& dividers) {
    Control box;
    box.name = QStringLiteral("Shape1");
    box.kind = Box;
    box.left = left, box.top = 180, box.width = right - left, box.height = 450;
    s.controls << box;
    // Seven dividers cut the box into eight cells. At least six are needed, because the captions
    // read dividers[1], [3] and [5].
    for (int i = 0; i < dividers.size(); ++i)
        s.controls << line(QStringLiteral("lnSign%1").arg(i), dividers[i], 180, 0, 450);
    const char* captions[] = {"複核", "主任", "裁切", "機長"};
    // Captions go in cells 1, 3, 5 and 7. With left 180 and the portrait dividers these start at
    // 180, 2790, 5400 and 8010.
    const int starts[] = {left, dividers[1], dividers[3], dividers[5]};
    for (int i = 0; i < 4; ++i) {
        Control label;
        label.name = QStringLiteral("lblSign%1").arg(i);
        label.kind = Label;
        label.left = starts[i] + 90, label.top = 270, label.width = 600, label.height = 270;
        label.text = QString::fromUtf8(captions[i]);
        s.controls << label;
    }
}

} // namespace

// In each case define() comes first, since the captions and the sign-off box are added to sections
// it sets up. Fonts are set after the switch so that they reach the controls just added.
UnfinishedReport::UnfinishedReport(UnfinishedLayout layout, const UnfinishedFilter& filter, const QString& companyName)
    : layout_(layout), filter_(filter), company_(companyName) {
    switch (layout) {
    case UnfinishedLayout::Portrait:
        define(kPortraitSections, kPortraitControls, "新細明體 11");
        addCaptions(section(QStringLiteral("GroupHeader1")), kPortraitCaptions, 1785, 2070, 270);
        addSignOff(section(QStringLiteral("GroupFooter1")), 180, 11070, {900, 2790, 3510, 5400, 6120, 8010, 8730});
        break;
    case UnfinishedLayout::PlateWork:
        define(kPlateSections, kPlateControls, "新細明體 11");
        addCaptions(section(QStringLiteral("GroupHeader1")), kPlateCaptions, 1785, 2070, 270);
        addSignOff(section(QStringLiteral("GroupFooter1")), 180, 11070, {900, 2790, 3510, 5400, 6120, 8010, 8730});
        break;
    case UnfinishedLayout::Landscape:
        define(kLandscapeSections, kLandscapeControls, "新細明體 10");
        addCaptions(section(QStringLiteral("GroupHeader1")), kLandscapeCaptions, 1080, 1350, 255);
        addSignOff(section(QStringLiteral("GroupFooter1")), 90, 14760, {900, 3600, 4590, 7290, 8280, 10980, 11970});
        break;
    }
    // Captions and the sign-off box in the layout's body font.
    const Font body = section(QStringLiteral("Detail"))[QStringLiteral("txt客戶簡稱")].font;
    for (Control& c : section(QStringLiteral("GroupHeader1")).controls)
        if (c.name.startsWith(u"lblCaption")) c.font = body;
    // No table puts a control in this footer, so the loop touches just the sign-off box, its
    // dividers and its captions.
    for (Control& c : section(QStringLiteral("GroupFooter1")).controls) {
        c.font = body;
        // The landscape body font is size 10; this brings the sign-off captions to 11, the size
        // the portrait layouts use.
        if (layout == UnfinishedLayout::Landscape && c.kind == Label) c.font.size = 11;
    }
    // A press left NULL and one left empty print as one group.
    section(QStringLiteral("GroupHeader1")).groupKey = [](const Record& r) {
        // Surrounding spaces are dropped too, so "A" and "A " share a group. format() trims the
        // same way when it compares presses; if the two differed, page numbers could restart
        // inside a group.
        return QVariant(r.value(QStringLiteral("車別")).toString().trimmed());
    };
    // The query must return the columns bound in the tables and also those read in format(): 開數2
    // and 用紙數量2 are shown by no control but feed the run calculation.
    const SqlQuery q = UnfinishedQuery(filter_);
    setQuery(q.sql, q.args);
}

// Clearing the press and the count here lets a repeated run of the same object number its pages
// from 1 again.
void UnfinishedReport::reportStart() {
    if (layout_ == UnfinishedLayout::Landscape) {
        page.landscape = true;
        page.setMargins(400, 400, 200, 500);
    } else {
        page.landscape = false;
        page.setMargins(300, 400, 200, 1000);
    }
    currentPress_.clear();
    started_ = false;
    PageNo = 0;
}

void UnfinishedReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        const QString press = value(QStringLiteral("車別")).toString().trimmed();
        // The heading repeats on every page, so a further call for the same press counts one more
        // page: a press on three pages prints 1, 2, 3 and the next begins at 1.
        if (!started_ || press != currentPress_) {
            currentPress_ = press;
            started_ = true;
            PageNo = 1;
        } else {
            ++PageNo;
        }
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
        s[QStringLiteral("txt印表日期")].text =
            core::TodayRocSlashed() + u' ' + core::pcTime().toString(QStringLiteral("HH:mm"));
        s[QStringLiteral("txt公司名稱")].text =
            layout_ == UnfinishedLayout::Landscape ? company_ + QStringLiteral(" － 未完工明細表") : company_;
    } else if (s.name == u"Detail") {
        // UnfinishedRuns() turns the raw order values and the filter's timesColours into the
        // ordered and spoilage counts. Results of 5000 and 200 print as 5,000 + 200, the plus sign
        // being the fixed LabelPlus.
        const PressRuns runs = UnfinishedRuns(value(QStringLiteral("開數2")), value(QStringLiteral("用紙數量1")),
                                              value(QStringLiteral("用紙數量2")), value(QStringLiteral("台數")),
                                              value(QStringLiteral("色數正")), value(QStringLiteral("色數反")),
                                              filter_.timesColours);
        s[QStringLiteral("fld訂製數量")].text = formatNumber(runs.ordered, QStringLiteral("#,##0"));
        s[QStringLiteral("fld放損")].text = formatNumber(runs.spoilage, QStringLiteral("#,##0"));
        s[QStringLiteral("txt色數")].text = core::ValueText(value(QStringLiteral("色數正"))) + u'+' +
                                            core::ValueText(value(QStringLiteral("色數反")));
        // A NULL, empty or blank second name counts as missing, and the first name then takes over
        // its space.
        const bool oneName = value(QStringLiteral("印件名稱2")).toString().trimmed().isEmpty();
        const QString orderNo = value(QStringLiteral("訂單單號")).toString();
        switch (layout_) {
        case UnfinishedLayout::Portrait:
            // 2610 is 2070 plus the 540 of the second name. Both widths are assigned on each row,
            // because the control would otherwise keep the width of the row before.
            s[QStringLiteral("txt印件名稱1")].width = oneName ? 2610 : 2070;
            s[QStringLiteral("fld訂單單號")].text = ShortOrderNumber(orderNo);
            break;
        case UnfinishedLayout::PlateWork:
            s[QStringLiteral("txt印件名稱1")].width = oneName ? 2250 : 1710;
            s[QStringLiteral("fld訂單單號")].text = ShortOrderNumber(orderNo);
            break;
        // 3015 ends at 5085, 45 short of the next field at 5130. The order number is not set here,
        // as this layout has no fld訂單單號.
        case UnfinishedLayout::Landscape: s[QStringLiteral("txt印件名稱1")].width = oneName ? 3015 : 2520; break;
        }
    }
}

} // namespace production
