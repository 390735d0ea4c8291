/*
 * Prints the daily finished-work list in one of two column layouts picked by noAmounts. The
 * constructor joins the shared heading controls with the chosen columns, draws captions and
 * sign-off boxes, and hands over the query of DailyQuery, so RefillDailyLines has to run before
 * it. The report frame then works through the rows: reportStart clears the counters, and format
 * fills the computed fields of the section it is given and adds to the totals. GroupHeader2 stands
 * for an order, Detail for one of its extra lines, and GroupFooter1 prints what those two have
 * summed.
 */
#include "production/daily_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "report/format.h"

#include <span>
#include <vector>

namespace production {

using namespace report;

namespace {

// GroupHeader1 has no group column and repeats on each page, which is why format() can count pages
// there. GroupHeader2 starts anew when 訂單單號 changes, so the query must deliver the rows of an
// order next to each other. The header height of 1365 leaves room for the caption rules that the
// constructor draws at 1350.
const SectionDef kDailySections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 1365, "", RepeatOnEveryPage},
    {"GroupHeader2", GroupHeader, 360, "訂單單號"},
    {"Detail", Detail, 360},
    {"GroupFooter2", GroupFooter, 15},
    {"GroupFooter1", GroupFooter, 1200},
    {"PageFooter", PageFooter, 0},
};

// Controls both layouts share; the columns follow per layout.
const ControlDef kDailyHeading[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 14670, 540, "標楷體 20 bold", Center},
    {"GroupHeader1", "Label33", Label, 12150, 450, 1080, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 13230, 450, 1530, 270},
    {"GroupHeader1", "Label26", Label, 12150, 720, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 13230, 720, 1530, 270},
    {"GroupHeader1", "Label27", Label, 90, 675, 1080, 270, "", Left, "完工日期："},
    {"GroupHeader1", "txt日期_起", Field, 1170, 675, 900, 270},
    {"GroupHeader1", "Label28", Label, 2070, 675, 270, 270, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 2340, 675, 900, 270},
    {"GroupHeader1", "Line1", Line, 90, 990, 14670, 0},
    {"GroupFooter2", "Line3", Line, 90, 0, 14670, 0},
    {"GroupFooter1", "Line4", Line, 90, 450, 14670, 0},
    {"GroupFooter1", "Label40", Label, 90, 120, 1080, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1170, 120, 810, 270, "", Right},
    {"GroupFooter1", "Label41", Label, 1980, 120, 360, 270, "", Left, "件"},
};

// The last string is the text of a Label and the query column of a Field. A Field without one is
// computed in format(), which looks it up by control name, so renaming a control here means
// renaming it there too. txt單價, txt明細單價, txt印工小計, txt小計 and txt合計 exist in this table and not in
// the plain one; code that touches them must first test noAmounts.
const ControlDef kDailyAmountColumns[] = {
    {"GroupHeader2", "txt訂單單號", Field, 90, 45, 1080, 270, "", Left, "訂單單號"},
    {"GroupHeader2", "txt接單日期", Field, 1215, 45, 540, 270},
    {"GroupHeader2", "txt客戶簡稱", Field, 1800, 45, 990, 270, "", Left, "客戶簡稱"},
    {"GroupHeader2", "txt完工日期", Field, 2835, 45, 540, 270},
    {"GroupHeader2", "txt印件名稱1", Field, 3420, 45, 2610, 270, "", Left, "印件名稱1"},
    {"GroupHeader2", "txt印件名稱2", Field, 6030, 45, 540, 270, "", Left, "印件名稱2"},
    {"GroupHeader2", "txt用紙種類1", Field, 6570, 45, 450, 270, "", Right, "用紙種類1"},
    {"GroupHeader2", "LabelP", Label, 7020, 45, 180, 270, "", Left, "P"},
    {"GroupHeader2", "txt用紙種類2", Field, 7200, 45, 1080, 270, "", Left, "用紙種類2"},
    {"GroupHeader2", "txt開數1", Field, 8280, 45, 1080, 270, "", Left, "開數1"},
    {"GroupHeader2", "txt色數", Field, 9405, 45, 810, 270, "", Center},
    {"GroupHeader2", "txt台數", Field, 10260, 45, 450, 270, "", Right, "台數"},
    {"GroupHeader2", "txt數量", Field, 10755, 45, 945, 270, "", Right},
    {"GroupHeader2", "txt單價", Field, 11745, 45, 810, 270, "", Right},
    {"GroupHeader2", "txt印工小計", Field, 12600, 45, 810, 270, "", Right},
    {"GroupHeader2", "txt下單號碼", Field, 13455, 45, 1305, 270, "", Left, "下單號碼"},
    {"Detail", "txt內容", Field, 3420, 45, 5940, 270, "", Left, "內容"},
    {"Detail", "txt明細色數", Field, 9405, 45, 810, 270, "", Center},
    {"Detail", "txt明細台數", Field, 10260, 45, 450, 270, "", Right},
    {"Detail", "txt明細數量", Field, 10755, 45, 945, 270, "", Right},
    {"Detail", "txt明細單價", Field, 11745, 45, 810, 270, "", Right},
    {"Detail", "txt小計", Field, 12600, 45, 810, 270, "", Right},
    {"GroupFooter1", "txt總車數", Field, 9180, 120, 2520, 270, "", Right},
    {"GroupFooter1", "txt合計", Field, 11700, 120, 1710, 270, "", Right},
};

// Without prices and amounts: wider names, the whole finish date.
const ControlDef kDailyPlainColumns[] = {
    {"GroupHeader2", "txt訂單單號", Field, 90, 45, 1080, 270, "", Left, "訂單單號"},
    {"GroupHeader2", "txt接單日期", Field, 1215, 45, 540, 270},
    {"GroupHeader2", "txt客戶簡稱", Field, 1755, 45, 990, 270, "", Left, "客戶簡稱"},
    {"GroupHeader2", "txt完工日期", Field, 2745, 45, 990, 270},
    {"GroupHeader2", "txt印件名稱1", Field, 3780, 45, 3600, 270, "", Left, "印件名稱1"},
    {"GroupHeader2", "txt印件名稱2", Field, 7380, 45, 540, 270, "", Left, "印件名稱2"},
    {"GroupHeader2", "txt用紙種類1", Field, 7920, 45, 450, 270, "", Right, "用紙種類1"},
    {"GroupHeader2", "LabelP", Label, 8370, 45, 180, 270, "", Left, "P"},
    {"GroupHeader2", "txt用紙種類2", Field, 8550, 45, 1080, 270, "", Left, "用紙種類2"},
    {"GroupHeader2", "txt開數1", Field, 9630, 45, 1170, 270, "", Left, "開數1"},
    {"GroupHeader2", "txt色數", Field, 10845, 45, 900, 270, "", Center},
    {"GroupHeader2", "txt台數", Field, 11790, 45, 540, 270, "", Right, "台數"},
    {"GroupHeader2", "txt數量", Field, 12375, 45, 1035, 270, "", Right},
    {"GroupHeader2", "txt下單號碼", Field, 13455, 45, 1305, 270, "", Left, "下單號碼"},
    {"Detail", "txt內容", Field, 3780, 45, 7020, 270, "", Left, "內容"},
    {"Detail", "txt明細色數", Field, 10845, 45, 900, 270, "", Center},
    {"Detail", "txt明細台數", Field, 11790, 45, 540, 270, "", Right},
    {"Detail", "txt明細數量", Field, 12375, 45, 1035, 270, "", Right},
    {"GroupFooter1", "txt總車數", Field, 10890, 120, 2520, 270, "", Right},
};

// One column heading; left and width use the units of the control tables, and text is UTF-8 that
// the constructor converts with fromUtf8.
struct DailyCaption {
    const char* text;
    int left, width;
};
// A caption can span several controls: 印件名稱 starts at 3420 and is 3150 wide, which covers txt印件名稱1
// (2610) plus txt印件名稱2 (540). Moving a column in kDailyAmountColumns means moving its caption
// here.
const DailyCaption kDailyAmountCaptions[] = {
    {"訂單單號", 90, 1080},   {"日期", 1215, 540},      {"客　戶", 1800, 990},  {"完工", 2835, 540},
    {"印　　件　　名　　稱", 3420, 3150}, {"來 紙 種 類", 6615, 1620}, {"尺  寸", 8280, 1080}, {"色  數", 9405, 810},
    {"台", 10260, 450},       {"數  量", 10755, 945},   {"單 價", 11745, 810},  {"金 額", 12600, 810},
    {"客戶單號", 13455, 1305}};

// Two captions fewer than the other layout, as price and amount are absent. The name caption is
// 4140 wide, again the two name fields together (3600 + 540).
const DailyCaption kDailyPlainCaptions[] = {
    {"訂單單號", 90, 1080},   {"日期", 1215, 540},      {"客 戶", 1755, 990},   {"完工日期", 2745, 990},
    {"印　　件　　名　　稱", 3780, 4140}, {"來 紙 種 類", 7965, 1620}, {"尺  寸", 9630, 1170}, {"色  數", 10845, 900},
    {"台數", 11790, 540},     {"數　量", 12375, 1035},  {"客戶單號", 13455, 1305}};

// A height of 0 gives a horizontal rule and a width of 0 a vertical one; the constructor uses
// both.
Control dailyLine(const QString& name, int left, int top, int width, int height) {
    Control c;
    c.name = name;
    c.kind = Line;
    c.left = left, c.top = top, c.width = width, c.height = height;
    return c;
}

// The height is fixed at 270, the same as the text controls of the tables, so a caption placed at
// 1050 ends at 1320, above its rule at 1350.
Control dailyLabel(const QString& name, int left, int top, int width, const QString& text) {
    Control c;
    c.name = name;
    c.kind = Label;
    c.left = left, c.top = top, c.width = width, c.height = 270;
    c.align = Align::Center;
    c.text = text;
    return c;
}

// Month and day of a 7-digit date, as MM/DD.
QString dailyMonthDay(const QVariant& v) {
    // The mask turns 1130405 into 113/04/05, and the last five characters are 04/05. The narrow
    // date columns have no room for the year.
    return formatValue(v.toString().trimmed(), QStringLiteral("###/##/##")).right(5);
}

// Both sides are printed even when they are zero, so an order without colours shows 0+0; the extra
// lines in format() leave the field blank instead. Going through numbers drops trailing zeros, so
// 4.0 and 1 give 4+1.
QString dailyColours(const QVariant& front, const QVariant& back) {
    return ShortNumber(core::LeadingNumber(core::TrimmedText(front))) + u'+' +
           ShortNumber(core::LeadingNumber(core::TrimmedText(back)));
}

// For tests against zero and for printing. Sums take core::Exact::leadingOf on the raw value
// instead, so that they do not pass through a double.
double dailyNumber(const QVariant& v) {
    return core::LeadingNumber(core::TrimmedText(v));
}

QString dailyFormatted(const QVariant& v) {
    return core::FormatAmountText(core::TrimmedText(v));
}

} // namespace

DailyReport::DailyReport(const DailyFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    // ControlDef arrays of different lengths are joined at run time, since the heading is common
    // and the columns depend on the filter.
    std::vector<ControlDef> controls(std::begin(kDailyHeading), std::end(kDailyHeading));
    if (filter_.noAmounts)
        controls.insert(controls.end(), std::begin(kDailyPlainColumns), std::end(kDailyPlainColumns));
    else
        controls.insert(controls.end(), std::begin(kDailyAmountColumns), std::end(kDailyAmountColumns));
    // Has to come before the section() calls below, which add controls to sections defined here.
    define(kDailySections, controls, "新細明體 10");
    Section& head = section(QStringLiteral("GroupHeader1"));
    int i = 0;
    // The two caption arrays differ in length and therefore in type; wrapping both in a span gives
    // the conditional expression one common type.
    for (const DailyCaption& c : filter_.noAmounts ? std::span<const DailyCaption>(kDailyPlainCaptions)
                                                   : std::span<const DailyCaption>(kDailyAmountCaptions)) {
        head.controls << dailyLabel(QStringLiteral("lblCaption%1").arg(i), c.left, 1050, c.width, QString::fromUtf8(c.text));
        // The counter moves on here and not in the label's statement, so a caption and its rule
        // carry the same number.
        head.controls << dailyLine(QStringLiteral("lnCaption%1").arg(i++), c.left, 1350, c.width, 0);
    }
    // The sign-off row: four labelled cells, each followed by room for a signature.
    Section& foot = section(QStringLiteral("GroupFooter1"));
    // The row lies between 720 and 1170, inside the 1200 height of GroupFooter1 and below the
    // total line's texts, which end at 390.
    foot.controls << dailyLine(QStringLiteral("lnSignTop"), 90, 720, 14670, 0)
                  << dailyLine(QStringLiteral("lnSignBottom"), 90, 1170, 14670, 0);
    // Left edges of the vertical rules, alternating between a label cell of 720 (90 to 810) and
    // the signature space after it (810 to 3690). The last value, 14760, is the right end of the
    // horizontal rules: 90 + 14670.
    const int dividers[] = {90, 810, 3690, 4410, 7290, 8010, 10890, 11610, 14760};
    for (int d = 0; d < 9; ++d)
        foot.controls << dailyLine(QStringLiteral("lnSign%1").arg(d), dividers[d], 720, 0, 450);
    const char* signs[] = {"主管", "覆核", "會計", "工務"};
    // Even entries of dividers are the left edges of the label cells, so k = 1 puts 覆核 at
    // dividers[2] = 3690. Adding a signer takes two more dividers as well as new limits in both
    // loops.
    for (int k = 0; k < 4; ++k)
        foot.controls << dailyLabel(QStringLiteral("lblSign%1").arg(k), dividers[2 * k], 810, 720, QString::fromUtf8(signs[k]));
    // Leaves linesByKind at false, so an order's lines come by 序 first and by kind second.
    const SqlQuery q = DailyQuery(filter_);
    setQuery(q.sql, q.args);
}

// Clears the totals at the start of a run, so that running the same object again does not add to
// the figures of the run before.
void DailyReport::reportStart() {
    page.landscape = true;
    page.setMargins(300, 400, 200, 500);
    // Slightly more than 14760, where the longest rules end, so they fit within the printed width.
    page.printWidth = 14790;
    PageNo = 0;
    AmountTotal = ReamTotal = SheetTotal = core::Exact();
    ItemCount = 0;
}

// Handles one section at a time, chosen by name, with value() reading the current row. The totals
// grow as a side effect of formatting: order amounts and quantities in GroupHeader2, extra amounts
// in Detail. GroupFooter1 is formatted after them and just prints the sums. Sections with other
// names pass through untouched.
void DailyReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        ++PageNo;
        s[QStringLiteral("txt公司名稱")].text = company_ + QStringLiteral("－每日完工明細表");
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
        s[QStringLiteral("txt印表日期")].text =
            core::TodayRocSlashed() + u' ' + core::pcTime().toString(QStringLiteral("HH:mm"));
        s[QStringLiteral("txt日期_起")].text = formatValue(filter_.dateFrom, QStringLiteral("###/##/##"));
        // An open end shows as it is stored: 9999999 prints as 999/99/99.
        s[QStringLiteral("txt日期_末")].text = formatValue(filter_.dateTo, QStringLiteral("###/##/##"));
    } else if (s.name == u"GroupHeader2") {
        s[QStringLiteral("txt接單日期")].text = dailyMonthDay(value(QStringLiteral("接單日期")));
        const QString done = value(QStringLiteral("完工日期")).toString().trimmed();
        // The plain layout has a 990 wide field and shows the year; the other has 540 and shows
        // month and day.
        s[QStringLiteral("txt完工日期")].text =
            filter_.noAmounts ? formatValue(done, QStringLiteral("###/##/##")) : dailyMonthDay(done);
        // Without a second name the first one takes over its space: 3600 + 540 = 4140, or 2610 +
        // 540 = 3150. The width is assigned in both cases, so a widened field does not stay wide
        // for the next order.
        const bool oneName = value(QStringLiteral("印件名稱2")).toString().trimmed().isEmpty();
        if (filter_.noAmounts)
            s[QStringLiteral("txt印件名稱1")].width = oneName ? 4140 : 3600;
        else
            s[QStringLiteral("txt印件名稱1")].width = oneName ? 3150 : 2610;
        s[QStringLiteral("txt色數")].text = dailyColours(value(QStringLiteral("色數正")), value(QStringLiteral("色數反")));
        if (!filter_.noAmounts) {
            const QString price = dailyFormatted(value(QStringLiteral("單價")));
            // A price of zero leaves the field blank.
            s[QStringLiteral("txt單價")].text = core::LeadingNumber(price) == 0 ? QString() : price;
            const double amount = dailyNumber(value(QStringLiteral("印工小計")));
            // Adds the stored digits, not the whole number that is printed. Two amounts of 10.4
            // print as 10 each, while the total adds up 20.8 and prints 21.
            AmountTotal += core::Exact::leadingOf(value(QStringLiteral("印工小計")));
            s[QStringLiteral("txt印工小計")].text =
                amount == 0 ? QString() : formatNumber(amount, QStringLiteral("#,##0"));
        }
        const DailyQuantity q = DailyQuantityOf(
            filter_.quantity, value(QStringLiteral("用紙數量1")), value(QStringLiteral("開數2")),
            value(QStringLiteral("台數")), value(QStringLiteral("計價數量1")), value(QStringLiteral("計價數量2")),
            value(QStringLiteral("完工數量2")), value(QStringLiteral("單位")));
        // The value behind this text goes into the total, already rounded, so the total agrees
        // with the column. For the billing quantity that value is 0 and neither total grows.
        s[QStringLiteral("txt數量")].text = q.text;
        // Each order's reams or runs as its line prints them.
        (filter_.quantity == 0 ? ReamTotal : SheetTotal) += core::Exact(q.value);
        ++ItemCount;
    } else if (s.name == u"Detail") {
        // An order without extra lines brings one row with empty line columns.
        const QVariant seq = value(QStringLiteral("序"));
        // Set on each row, both ways, so that a line hidden for one order comes back for the next.
        s.visible = !seq.isNull() && !seq.toString().trimmed().isEmpty();
        if (!s.visible) return;
        const double front = dailyNumber(value(QStringLiteral("正色"))), back = dailyNumber(value(QStringLiteral("反色")));
        // RefillDailyLines stores 0 for the colours and forms of extra billing items; those would
        // print as 0+0, so zeros are left blank here and in txt明細台數.
        s[QStringLiteral("txt明細色數")].text =
            front != 0 || back != 0 ? ShortNumber(front) + u'+' + ShortNumber(back) : QString();
        const double forms = dailyNumber(value(QStringLiteral("明細台數")));
        s[QStringLiteral("txt明細台數")].text = forms == 0 ? QString() : ShortNumber(forms);
        s[QStringLiteral("txt明細數量")].text =
            dailyFormatted(value(QStringLiteral("數量"))) + u' ' + value(QStringLiteral("明細單位")).toString().trimmed();
        // Must stay ahead of the price and amount fields, which the plain layout does not define.
        // AmountTotal then remains 0, and the footer does not print it.
        if (filter_.noAmounts) return;
        s[QStringLiteral("txt明細單價")].text = dailyFormatted(value(QStringLiteral("明細單價")));
        const double amount = dailyNumber(value(QStringLiteral("小計")));
        // Extra lines go into the same total as the orders' own 印工小計, so 合計 covers both.
        AmountTotal += core::Exact::leadingOf(value(QStringLiteral("小計")));
        s[QStringLiteral("txt小計")].text = formatNumber(amount, QStringLiteral("#,##0"));
    } else if (s.name == u"GroupFooter1") {
        if (!filter_.noAmounts)
            s[QStringLiteral("txt合計")].text = formatNumber(AmountTotal, QStringLiteral("#,##0"));
        // The unit follows the quantity option: 令 for 0, 車 for 1. Billing quantities carry
        // differing units and are not summed, so option 2 leaves the field empty.
        s[QStringLiteral("txt總車數")].text =
            filter_.quantity == 0   ? core::AmountText(ReamTotal) + QStringLiteral(" 令")
            : filter_.quantity == 1 ? core::AmountText(SheetTotal) + QStringLiteral(" 車")
                                    : QString();
        s[QStringLiteral("txt筆數")].text = QString::number(ItemCount);
    }
}

} // namespace production
