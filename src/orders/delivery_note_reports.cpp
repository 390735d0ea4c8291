/*
 * Lays out the printing-work delivery note, in a form with and one without amounts, and the
 * contract job's order delivery note. The layouts are tables of sections and controls: a field
 * that names a column in its text entry is filled from the query, and the others get their text in
 * format(). Each constructor picks its tables and query, reportStart() sets up the page and clears
 * running values, and format() is then called section by section. The printing-work note adds up
 * its detail rows and writes the sums in the group footer, so the footer depends on the details
 * having been formatted first. The order note does everything in one detail section and keeps no
 * sums between rows.
 */
#include "orders/delivery_note_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "orders/delivery_note_store.h"
#include "report/format.h"

namespace orders {

using namespace report;

namespace {

// The number is the section's height. Controls refer to a section by this name, and format()
// compares the same names, so a renamed section must be changed in all three places.
const SectionDef kNoteSections[] = {
    {"PageHeader", PageHeader, 0},      {"GroupHeader1", GroupHeader, 2820}, {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 795}, {"PageFooter", PageFooter, 0},
};
// Differs from the plain note only in its footer, which is 510 higher (1305 instead of 795) to
// make room for the row of totals above the signatures.
const SectionDef kAmountNoteSections[] = {
    {"PageHeader", PageHeader, 0},       {"GroupHeader1", GroupHeader, 2820}, {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 1305}, {"PageFooter", PageFooter, 0},
};

// The header block's captions and fields shared by both notes (the right column).
#define DELIVERY_HEADER_COMMON                                                                               \
    {"GroupHeader1", "Label1", Label, 90, 945, 1260, 315, "", Left, "送貨日期："},                           \
        {"GroupHeader1", "txt送貨日期", Field, 1350, 945, 1980, 315},                                        \
        {"GroupHeader1", "Label2", Label, 7650, 945, 1260, 315, "", Left, "印表日期："},                     \
        {"GroupHeader1", "txt印表日期", Field, 8910, 945, 1980, 315},                                        \
        {"GroupHeader1", "Label3", Label, 90, 1305, 1260, 315, "", Left, "訂單單號："},                      \
        {"GroupHeader1", "txt訂單單號", Field, 1350, 1280, 1984, 340, "新細明體 14 bold"},                   \
        {"GroupHeader1", "Label4", Label, 7650, 1305, 1260, 315, "", Left, "發票號碼："},                    \
        {"GroupHeader1", "txt發票號碼", Field, 8910, 1305, 1980, 315},                                       \
        {"GroupHeader1", "Label5", Label, 90, 1665, 1260, 315, "", Left, "客戶代號："},                      \
        {"GroupHeader1", "txt客戶名稱", Field, 1350, 1665, 6300, 315, "", Left, "", "", 1,                   \
         PartyName | CodeAndName},                                                                           \
        {"GroupHeader1", "Label6", Label, 7650, 1665, 1260, 315, "", Left, "統一編號："},                    \
        {"GroupHeader1", "txt統一編號", Field, 8910, 1665, 1980, 315},                                       \
        {"GroupHeader1", "Label7", Label, 90, 2010, 1260, 315, "", Left, "送貨地址："},                      \
        {"GroupHeader1", "txt通訊地址", Field, 1350, 2010, 6300, 315}, {                                     \
        "GroupHeader1", "Label8", Label, 7650, 2010, 1260, 315, "", Left, "聯絡電話："                  \
    }

// Quantity and unit exist twice at the same position, once for the row's own values and once for
// the delivery values. All four start hidden, and format() shows one of each pair per row. The
// second item name lies over the end of the item name: the name runs from 90 to 90 + 5310 = 5400,
// the second name from 4590 to 4590 + 810 = 5400, so format() has to shorten the first when both
// are there.
const ControlDef kNote[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl標題", Label, 4320, 540, 2250, 540, "標楷體 18", Center, "送 貨 單", "", 1, Border},
    DELIVERY_HEADER_COMMON,
    {"GroupHeader1", "txt電話", Field, 8910, 2010, 1890, 315},
    {"GroupHeader1", "Line1", Line, 90, 2355, 10710, 0},
    {"GroupHeader1", "lbl品名", Label, 90, 2490, 5310, 315, "", Center, "印　　件　　名　　稱"},
    {"GroupHeader1", "lbl開數", Label, 5445, 2490, 1800, 315, "", Center, "印 刷 尺 寸"},
    {"GroupHeader1", "lbl色數", Label, 7290, 2490, 990, 315, "", Center, "色 數"},
    {"GroupHeader1", "lbl台", Label, 8325, 2490, 540, 315, "", Center, "台"},
    {"GroupHeader1", "lbl數量", Label, 8910, 2490, 1170, 315, "", Center, "數  量"},
    {"GroupHeader1", "lbl單位", Label, 10125, 2490, 675, 315, "", Center, "單位"},
    {"GroupHeader1", "Line2", Line, 90, 2805, 5310, 0},
    {"GroupHeader1", "Line3", Line, 5445, 2805, 1800, 0},
    {"GroupHeader1", "Line4", Line, 7290, 2805, 990, 0},
    {"GroupHeader1", "Line5", Line, 8325, 2805, 540, 0},
    {"GroupHeader1", "Line6", Line, 8910, 2805, 1170, 0},
    {"GroupHeader1", "Line7", Line, 10125, 2805, 675, 0},
    {"Detail", "txt品名", Field, 90, 135, 5310, 315, "", Left, "品名"},
    {"Detail", "txt印件名稱2", Field, 4590, 135, 810, 315, "", Left, "印件名稱2"},
    {"Detail", "txt開數1", Field, 5445, 135, 1800, 315, "", Left, "開數1"},
    {"Detail", "txt正反色", Field, 7290, 135, 990, 315, "", Center, "正反色"},
    {"Detail", "txt車數", Field, 8325, 135, 540, 315, "", Right, "台數"},
    {"Detail", "txt數量", Field, 8910, 135, 1170, 315, "", Right, "", "", 1, Hidden},
    {"Detail", "txt送貨數量", Field, 8910, 135, 1170, 315, "", Right, "", "", 1, Hidden},
    {"Detail", "txt單位", Field, 10125, 135, 675, 315, "", Left, "單位", "", 1, Hidden},
    {"Detail", "txt送貨單位", Field, 10125, 135, 675, 315, "", Left, "送貨單位", "", 1, Hidden},
    {"Detail", "Line8", Line, 90, 450, 10710, 0},
    {"GroupFooter1", "Line9", Line, 90, 0, 10710, 0},
    {"GroupFooter1", "Label9", Label, 450, 315, 1350, 315, "", Left, "主管簽章："},
    {"GroupFooter1", "Line10", Line, 1710, 720, 3150, 0},
    {"GroupFooter1", "Label10", Label, 5850, 315, 1350, 315, "", Left, "客戶簽章："},
    {"GroupFooter1", "Line11", Line, 7110, 720, 3150, 0},
};

// The same rows with narrower columns, so that unit price and subtotal fit before the right edge
// at 90 + 10800 = 10890. The item name ends at 90 + 4230 = 4320, as does the second name (3510 +
// 810). The signature block sits 540 lower than in the plain note, under the totals row. Controls
// that only this table has, such as the price and the totals, may be touched in format() only when
// amounts are on.
const ControlDef kAmountNote[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10800, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl標題", Label, 4410, 540, 2160, 540, "標楷體 18", Center, "送 貨 單", "", 1, Border},
    DELIVERY_HEADER_COMMON,
    {"GroupHeader1", "txt電話", Field, 8910, 2010, 1980, 315},
    {"GroupHeader1", "Line1", Line, 90, 2355, 10800, 0},
    {"GroupHeader1", "lbl品名", Label, 90, 2490, 4230, 315, "", Center, "印　　件　　名　　稱"},
    {"GroupHeader1", "lbl開數", Label, 4365, 2490, 1260, 315, "", Center, "印刷尺寸"},
    {"GroupHeader1", "lbl色數", Label, 5670, 2490, 900, 315, "", Center, "色 數"},
    {"GroupHeader1", "lbl台", Label, 6615, 2490, 540, 315, "", Center, "台"},
    {"GroupHeader1", "lbl數量", Label, 7200, 2490, 990, 315, "", Center, "數  量"},
    {"GroupHeader1", "lbl單位", Label, 8235, 2490, 540, 315, "", Center, "單位"},
    {"GroupHeader1", "lbl單價", Label, 8820, 2490, 990, 315, "", Center, "單  價"},
    {"GroupHeader1", "lbl金額", Label, 9855, 2490, 1035, 315, "", Center, "金  額"},
    {"GroupHeader1", "Line2", Line, 90, 2805, 4230, 0},
    {"GroupHeader1", "Line3", Line, 4365, 2805, 1260, 0},
    {"GroupHeader1", "Line4", Line, 5670, 2805, 900, 0},
    {"GroupHeader1", "Line5", Line, 6615, 2805, 540, 0},
    {"GroupHeader1", "Line6", Line, 7200, 2805, 990, 0},
    {"GroupHeader1", "Line7", Line, 8235, 2805, 540, 0},
    {"GroupHeader1", "Line12", Line, 8820, 2805, 990, 0},
    {"GroupHeader1", "Line13", Line, 9855, 2805, 1035, 0},
    {"Detail", "txt品名", Field, 90, 135, 4230, 315, "", Left, "品名"},
    {"Detail", "txt印件名稱2", Field, 3510, 135, 810, 315, "", Left, "印件名稱2"},
    {"Detail", "txt開數1", Field, 4365, 135, 1260, 315, "", Left, "開數1"},
    {"Detail", "txt正反色", Field, 5670, 135, 900, 315, "", Center, "正反色"},
    {"Detail", "txt車數", Field, 6615, 135, 540, 315, "", Right, "台數"},
    {"Detail", "txt數量", Field, 7200, 135, 990, 315, "", Right, "", "", 1, Hidden},
    {"Detail", "txt送貨數量", Field, 7200, 135, 990, 315, "", Right, "", "", 1, Hidden},
    {"Detail", "txt單位", Field, 8235, 135, 540, 315, "", Left, "單位", "", 1, Hidden},
    {"Detail", "txt送貨單位", Field, 8235, 135, 540, 315, "", Left, "送貨單位", "", 1, Hidden},
    {"Detail", "txt單價", Field, 8820, 135, 990, 315, "", Right},
    {"Detail", "txt小計", Field, 9810, 135, 1080, 315, "", Right, "小計", "#,##0"},
    {"Detail", "Line8", Line, 90, 450, 10800, 0},
    {"GroupFooter1", "Label11", Label, 90, 135, 1260, 360, "", Left, "合　　計："},
    {"GroupFooter1", "txt合計", Field, 1350, 135, 1620, 360},
    {"GroupFooter1", "Label12", Label, 3870, 135, 1260, 360, "", Left, "稅　　額："},
    {"GroupFooter1", "txt稅額", Field, 5130, 135, 1620, 360},
    {"GroupFooter1", "Label13", Label, 7650, 135, 1260, 360, "", Left, "總　　計："},
    {"GroupFooter1", "txt總計", Field, 8910, 135, 1890, 360},
    {"GroupFooter1", "txt發票稅率", Field, 6750, 135, 900, 360, "", Left, "", "", 1, Hidden},
    {"GroupFooter1", "Line9", Line, 90, 540, 10800, 0},
    {"GroupFooter1", "Label9", Label, 450, 855, 1350, 315, "", Left, "主管簽章："},
    {"GroupFooter1", "Line10", Line, 1710, 1260, 3150, 0},
    {"GroupFooter1", "Label10", Label, 5850, 855, 1350, 315, "", Left, "客戶簽章："},
    {"GroupFooter1", "Line11", Line, 7110, 1260, 3150, 0},
};
#undef DELIVERY_HEADER_COMMON

// Column values shown as text pass through here, so the tests for an empty value below work on
// trimmed text.
QString noteText(const QVariant& v) {
    return core::TrimmedText(v);
}

// Both notes print upright. Without the half sheet the paper is left as it is; only the half sheet
// sets a size.
void setPaper(PageSetup& page, const DeliveryNoteOptions& options) {
    page.landscape = false;
    if (options.halfSheet) page.setHalfSheet(options.halfSheetPaper);
}

} // namespace

// Expects seven digits without separators: three for the year, two each for month and day. 1130517
// becomes "113 年 5 月 17 日", and 0990105 becomes "99 年 1 月 5 日".
QString OrderDateInWords(const QString& rocDate) {
    const QString d = rocDate.trimmed();
    // Going through a number drops the leading zeros. A part that is missing or not numeric
    // becomes 0, since toInt() then returns 0.
    auto part = [&](int from, int n) { return QString::number(d.mid(from, n).toInt()); };
    // Keeps an order without a date blank; the line below would print zeros for it.
    if (d.isEmpty()) return {};
    return part(0, 3) + QStringLiteral(" 年 ") + part(3, 2) + QStringLiteral(" 月 ") + part(5, 2) +
           QStringLiteral(" 日");
}

// The flag chooses the tables here and the branches in format() later. The two must agree, because
// format() addresses controls by name that exist in the amount table only.
PrintingDeliveryNote::PrintingDeliveryNote(const QString& orderNo, bool withAmounts,
                                           const DeliveryNoteOptions& options)
    : amounts_(withAmounts), options_(options) {
    if (withAmounts)
        define(kAmountNoteSections, kAmountNote);
    else
        define(kNoteSections, kNote);
    // The order number is passed as a query parameter, separate from the SQL text.
    setQuery(DeliveryLinesSql(), {orderNo});
}

// Clears what format() builds up, so that running the same report again does not carry over the
// line count, total or tax rate of the run before.
void PrintingDeliveryNote::reportStart() {
    setPaper(page, options_);
    page.setMargins(400, 400, 200, 500);
    lines_ = 0;
    total_ = core::Exact();
    taxRate_ = 0;
}

// Called for each section with the current row at hand. The header takes its values from the row
// that is current when it is formatted, the details count and add up, and the footer prints the
// result. Sections with other names pass through unchanged.
void PrintingDeliveryNote::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        s[QStringLiteral("txt公司名稱")].text = options_.companyName;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        // The mask sets the slashes: 1130517 prints as 113/05/17.
        s[QStringLiteral("txt送貨日期")].text =
            formatValue(noteText(value(QStringLiteral("送貨日期"))), QStringLiteral("###/##/##"));
        s[QStringLiteral("txt訂單單號")].text = noteText(value(QStringLiteral("訂單單號")));
        s[QStringLiteral("txt發票號碼")].text = noteText(value(QStringLiteral("發票號碼")));
        s[QStringLiteral("txt統一編號")].text = noteText(value(QStringLiteral("統一編號")));
        s[QStringLiteral("txt通訊地址")].text = noteText(value(QStringLiteral("送貨地址")));
        const QString code = noteText(value(QStringLiteral("送貨代號")));
        // Puts the name in brackets after the code, with wide spaces around it.
        const auto bracket = [](const QString& a, const QString& b) {
            return a + QStringLiteral("　[　") + b + QStringLiteral("　]");
        };
        // The two forms name different parties in the same field: without amounts it is the
        // delivery code and delivery name, with amounts the customer code and the customer's full
        // name.
        if (!amounts_)
            s[QStringLiteral("txt客戶名稱")].text =
                bracket(code, noteText(value(QStringLiteral("送貨名稱"))));
        s[QStringLiteral("txt電話")].text = noteText(value(QStringLiteral("送貨電話")));
        const QString customer = noteText(value(QStringLiteral("送貨客戶代號")));
        // Without a customer code the field stays blank altogether, so no empty brackets are
        // printed.
        if (amounts_)
            s[QStringLiteral("txt客戶名稱")].text =
                customer.isEmpty() ? QString()
                                   : bracket(customer, noteText(value(QStringLiteral("送貨客戶全銜"))));
        return;
    }
    if (s.name == u"Detail") {
        // Counts the detail rows since the start of the report; only the first row is treated
        // differently.
        ++lines_;
        const bool first = lines_ == 1;
        // The first row shows the delivery quantity and unit, each later row its own quantity and
        // unit. Exactly one of each overlaid pair may be visible, or the two texts would print on
        // top of each other.
        s[QStringLiteral("txt數量")].visible = !first;
        s[QStringLiteral("txt單位")].visible = !first;
        s[QStringLiteral("txt送貨數量")].visible = first;
        s[QStringLiteral("txt送貨單位")].visible = first;
        // The second name and the size are printed once, on the first row.
        s[QStringLiteral("txt印件名稱2")].visible = first;
        s[QStringLiteral("txt開數1")].visible = first;
        // Both quantities are filled on each row; the visibility set above decides which one
        // prints.
        s[QStringLiteral("txt數量")].text = core::FormatAmountText(noteText(value(QStringLiteral("數量"))));
        s[QStringLiteral("txt送貨數量")].text =
            core::FormatAmountText(noteText(value(QStringLiteral("送貨數量"))));
        // The item name gives way to the second name wherever the row has one.
        const bool second = !noteText(value(QStringLiteral("印件名稱2"))).isEmpty();
        // The short widths end where the second name begins: 90 + 3420 = 3510 with amounts, 90 +
        // 4500 = 4590 without. The long ones are the widths in the tables. The width is set on
        // each row, because a value left from the row before could be wrong for this one.
        s[QStringLiteral("txt品名")].width = amounts_ ? (second ? 3420 : 4230) : (second ? 4500 : 5310);
        if (amounts_) {
            s[QStringLiteral("txt單價")].text =
                core::FormatAmountText(noteText(value(QStringLiteral("單價"))));
            // Adds the subtotal as stored and does not multiply quantity by price again, so the
            // total agrees with the subtotals printed above it.
            total_ += core::Exact::stored(value(QStringLiteral("小計")));
            // Overwritten by each row, so the footer uses the rate of the last one.
            taxRate_ = db::val(value(QStringLiteral("發票稅率")));
        }
        return;
    }
    // The plain note has no total fields in its footer, hence the second condition.
    if (s.name == u"GroupFooter1" && amounts_) {
        // The tax is worked out once on the whole sum and not row by row, which keeps rounding
        // differences between rows out of it.
        const core::Exact tax = core::TaxOf(total_, taxRate_);
        s[QStringLiteral("txt合計")].text = formatNumber(total_, QStringLiteral("#,##0"));
        s[QStringLiteral("txt稅額")].text = formatNumber(tax, QStringLiteral("#,##0"));
        // Tax and total are added as exact values, and the sum is rounded to whole units before it
        // is formatted.
        s[QStringLiteral("txt總計")].text = formatNumber((tax + total_).rounded(0), QStringLiteral("#,##0"));
        s[QStringLiteral("txt發票稅率")].text = core::AmountText(taxRate_);
    }
}

namespace {

// There is no group here: a single tall detail section holds the whole note, from company name to
// signature box, so each row of the query yields a complete form.
const SectionDef kOrderNoteSections[] = {
    {"PageHeader", PageHeader, 0},
    {"Detail", Detail, 6840},
    {"PageFooter", PageFooter, 0},
};

// The frame is drawn from single lines whose ends must meet. The sides start at 1965 and are 4785
// long, which reaches the bottom line at 6750; the right side stands at 180 + 10980 = 11160. The
// column lines run from 2880 over 2520 to the rule at 5400, and the lower ones from there over
// 1350 to 6750. Moving one rule means changing the lengths that end on it. The raw order date is
// kept in a hidden field, while the visible one gets the date in words.
const ControlDef kOrderNote[] = {
    {"Detail", "txt公司名稱", Field, 180, 0, 10980, 540, "標楷體 20", Center, "公司名稱"},
    {"Detail", "txt公司地址", Field, 180, 540, 10980, 270, "新細明體 10", Center},
    {"Detail", "lbl標題", Label, 4410, 900, 2520, 510, "標楷體 18", Center, "送貨明細表", "", 1, Border},
    {"Detail", "Label1", Label, 270, 1620, 1260, 315, "", Left, "訂單單號："},
    {"Detail", "txt訂單單號", Field, 1530, 1620, 2250, 315, "", Left, "訂單單號"},
    {"Detail", "Label2", Label, 7830, 1620, 1260, 315, "", Left, "接單日期："},
    {"Detail", "fld接單日期", Field, 9090, 1620, 2070, 315},
    {"Detail", "txt接單日期", Field, 9090, 1170, 2070, 315, "", Left, "接單日期", "", 1, Hidden},
    {"Detail", "Line1", Line, 180, 1965, 10980, 0},
    {"Detail", "Line2", Line, 180, 1965, 0, 4785},
    {"Detail", "Line3", Line, 11160, 1965, 0, 4785},
    {"Detail", "Label3", Label, 270, 2115, 1260, 315, "", Left, "客戶名稱："},
    {"Detail", "txt客戶代號", Field, 1530, 2115, 1170, 315, "", Left, "客戶代號"},
    {"Detail", "Label4", Label, 2700, 2115, 180, 315, "", Left, "["},
    {"Detail", "txt客戶全銜", Field, 2880, 2090, 4680, 340, "新細明體 14", Left, "客戶全銜", "", 1,
     PartyName},
    {"Detail", "Label5", Label, 7560, 2115, 180, 315, "", Left, "]"},
    {"Detail", "Label6", Label, 7830, 2115, 1260, 315, "", Left, "統一編號："},
    {"Detail", "txt統一編號", Field, 9090, 2115, 2070, 315, "", Left, "統一編號"},
    {"Detail", "Label7", Label, 270, 2475, 1260, 315, "", Left, "送貨地址："},
    {"Detail", "txt送貨地址1", Field, 1530, 2475, 6210, 315, "", Left, "送貨地址1"},
    {"Detail", "Label8", Label, 7830, 2475, 1260, 315, "", Left, "聯絡電話："},
    {"Detail", "txt電話1", Field, 9090, 2475, 2070, 315, "", Left, "電話1"},
    {"Detail", "Line4", Line, 180, 2880, 10980, 0},
    {"Detail", "Line5", Line, 5130, 2880, 0, 2520},
    {"Detail", "Line6", Line, 6840, 2880, 0, 2520},
    {"Detail", "Line7", Line, 8010, 2880, 0, 2520},
    {"Detail", "Line8", Line, 8640, 2880, 0, 2520},
    {"Detail", "Line9", Line, 9810, 2880, 0, 2520},
    {"Detail", "Label9", Label, 210, 3015, 4920, 360, "", Center, "印　　　件　　　名　　　稱"},
    {"Detail", "Label10", Label, 5130, 3015, 1710, 360, "", Center, "完 成 尺 寸"},
    {"Detail", "Label11", Label, 6840, 3015, 1170, 360, "", Center, "數　量"},
    {"Detail", "Label12", Label, 8010, 3015, 630, 360, "", Center, "單位"},
    {"Detail", "Label13", Label, 8640, 3015, 1170, 360, "", Center, "單　價"},
    {"Detail", "Label14", Label, 9810, 3015, 1350, 360, "", Center, "小　計"},
    {"Detail", "Line10", Line, 180, 3375, 10980, 0},
    {"Detail", "txt印件名稱", Field, 270, 3510, 4860, 315, "", Left, "印件名稱"},
    {"Detail", "txt完成尺寸", Field, 5220, 3510, 1620, 315, "", Left, "完成尺寸"},
    {"Detail", "txt數量", Field, 6840, 3510, 1080, 315, "", Right},
    {"Detail", "txt單位", Field, 8010, 3510, 630, 315, "", Left, "單位"},
    {"Detail", "txt單價", Field, 8640, 3510, 1080, 315, "", Right},
    {"Detail", "txt小計", Field, 9810, 3510, 1260, 315, "", Right, "小計", "#,##0"},
    {"Detail", "Line11", Line, 180, 5400, 10980, 0},
    {"Detail", "Line12", Line, 630, 5400, 0, 1350},
    {"Detail", "Line13", Line, 5130, 5400, 0, 1350},
    {"Detail", "Line14", Line, 5580, 5400, 0, 1350},
    {"Detail", "Line15", Line, 8640, 5400, 0, 1350},
    {"Detail", "Line16", Line, 9810, 5400, 0, 1350},
    {"Detail", "Line17", Line, 8640, 5850, 2520, 0},
    {"Detail", "Line18", Line, 8640, 6300, 2520, 0},
    {"Detail", "Label15", Label, 180, 5580, 450, 315, "", Center, "備"},
    {"Detail", "Label16", Label, 180, 6255, 450, 315, "", Center, "註"},
    {"Detail", "txt備註", Field, 720, 5490, 4410, 1170, "", Left, "備註", "", 1, WordWrap},
    {"Detail", "Label17", Label, 5130, 5490, 450, 315, "", Center, "客"},
    {"Detail", "Label18", Label, 5130, 5805, 450, 315, "", Center, "戶"},
    {"Detail", "Label19", Label, 5130, 6120, 450, 315, "", Center, "簽"},
    {"Detail", "Label20", Label, 5130, 6435, 450, 315, "", Center, "章"},
    {"Detail", "Label21", Label, 8640, 5505, 1170, 340, "", Center, "合　　計"},
    {"Detail", "txt合計", Field, 9840, 5505, 1260, 340, "新細明體 14", Right},
    {"Detail", "Label22", Label, 8640, 5955, 1170, 340, "", Center, "營  業  稅"},
    {"Detail", "txt稅額", Field, 9840, 5955, 1260, 340, "新細明體 14", Right},
    {"Detail", "txt發票稅率", Field, 9840, 6750, 990, 0, "", Left, "發票稅率", "", 1, Hidden},
    {"Detail", "Label23", Label, 8640, 6405, 1170, 340, "", Center, "總　　計"},
    {"Detail", "txt總計", Field, 9840, 6405, 1260, 340, "新細明體 14", Right},
    {"Detail", "Line19", Line, 180, 6750, 10980, 0},
};

} // namespace

OrderDeliveryNote::OrderDeliveryNote(const QString& orderNo, const DeliveryNoteOptions& options)
    : options_(options) {
    define(kOrderNoteSections, kOrderNote);
    setQuery(OrderDeliveryNoteSql(), {orderNo});
}

// Only the page needs setting up, since this note carries no values from one row to the next.
void OrderDeliveryNote::reportStart() {
    setPaper(page, options_);
    page.setMargins(300, 400, 200, 0);
}

// Fills the fields that need formatting or arithmetic; the others, the company name among them,
// come straight from their query columns. The amounts are worked out even when prices are left
// out, and the option at the end only hides them.
void OrderDeliveryNote::format(Section& s) {
    if (s.name != u"Detail") return;
    s[QStringLiteral("fld接單日期")].text = OrderDateInWords(noteText(value(QStringLiteral("接單日期"))));
    // Address, phone and fax share one centred line. The TEL and FAX captions are part of the
    // text, so they print even when a number is empty.
    s[QStringLiteral("txt公司地址")].text = options_.companyAddress + QStringLiteral("　TEL：") +
                                            options_.companyPhone + QStringLiteral("　FAX：") +
                                            options_.companyFax;
    s[QStringLiteral("txt數量")].text = core::FormatAmountText(noteText(value(QStringLiteral("數量"))));
    s[QStringLiteral("txt單價")].text = core::FormatAmountText(noteText(value(QStringLiteral("單價"))));
    // The note has one item, so its stored subtotal is also the total before tax.
    const core::Exact total = core::Exact::stored(value(QStringLiteral("小計")));
    const core::Exact tax = core::TaxOf(total, db::val(value(QStringLiteral("發票稅率"))));
    s[QStringLiteral("txt合計")].text = formatNumber(total, QStringLiteral("#,##0"));
    s[QStringLiteral("txt稅額")].text = formatNumber(tax, QStringLiteral("#,##0"));
    // Rounded after the addition, in the same way as on the note with amounts, so both forms
    // arrive at their grand total alike.
    s[QStringLiteral("txt總計")].text = formatNumber((tax + total).rounded(0), QStringLiteral("#,##0"));
    // Without prices the values go blank; captions and rules still print.
    for (const char* name : {"txt單價", "txt小計", "txt合計", "txt稅額", "txt總計"})
        s[QString::fromUtf8(name)].visible = !options_.withoutPrices;
}

} // namespace orders
