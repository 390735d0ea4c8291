// The plate-keeping list, the order audit list and the unpriced-order audit.

#include "production/order_list_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "production/daily_store.h"
#include "report/format.h"

namespace production {

using namespace report;

namespace {

// Reads a number from a column's trimmed text. The unpriced audit uses it for the two 色數 columns,
// which are only shown; the order audit's amounts go through core::Exact instead, because they are
// also summed.
double leading(const QVariant& v) {
    return core::LeadingNumber(core::TrimmedText(v));
}

// GroupHeader1 holds the whole page heading and repeats on every page, while PageHeader and
// PageFooter have no height. The constructor sets no group key, so the rows form one group and
// GroupFooter1 closes the whole list. The control table and format() refer to these bands by name,
// so a rename has to be made in all three places.
const SectionDef kOneGroupSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2085, "", RepeatOnEveryPage},
    {"Detail", Detail, 450},
    {"GroupFooter1", GroupFooter, 510},
    {"PageFooter", PageFooter, 0},
};

// A row gives band, name, kind, left, top, width, height, font and alignment, then the caption of
// a Label or the data column of a Field, and last a number mask. Fields without a column, such as
// txt頁次, are filled by format(). Columns stand 45 apart: 訂單單號 ends at 90 + 1080 = 1170 and 客戶
// starts at 1215. The last ends at 9675 + 1125 = 10800, level with the full-width lines (90 +
// 10710).
const ControlDef kPlateControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4230, 540, 2430, 450, "標楷體 18", Center, "留版明細表"},
    {"GroupHeader1", "Label22", Label, 8730, 1125, 1080, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9810, 1125, 990, 270},
    {"GroupHeader1", "Label10", Label, 90, 1395, 1080, 270, "", Left, "接單日期："},
    {"GroupHeader1", "txt訂單日期_起", Field, 1170, 1395, 990, 270},
    {"GroupHeader1", "Label15", Label, 2160, 1395, 360, 270, "", Center, "～"},
    {"GroupHeader1", "txt訂單日期_末", Field, 2520, 1395, 990, 270},
    {"GroupHeader1", "Label9", Label, 8730, 1395, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9810, 1395, 990, 270},
    {"GroupHeader1", "Line1", Line, 90, 1710, 10710, 0},
    {"GroupHeader1", "Label2", Label, 90, 1770, 1080, 270, "", Center, "訂單單號"},
    {"GroupHeader1", "Label3", Label, 1215, 1770, 1080, 270, "", Center, "客　戶"},
    {"GroupHeader1", "Label4", Label, 2340, 1770, 3780, 270, "", Center, "印　　   件　　   名　    稱"},
    {"GroupHeader1", "Label5", Label, 6120, 1770, 1440, 270, "", Center, "印刷尺寸"},
    {"GroupHeader1", "Label6", Label, 7605, 1770, 720, 270, "", Center, "色  數"},
    {"GroupHeader1", "Label7", Label, 8370, 1770, 1260, 270, "", Center, "版別說明"},
    {"GroupHeader1", "Label8", Label, 9675, 1770, 1125, 270, "", Center, "版　號"},
    {"GroupHeader1", "Line2", Line, 90, 2070, 1080, 0},
    {"GroupHeader1", "Line3", Line, 1215, 2070, 1080, 0},
    {"GroupHeader1", "Line4", Line, 2340, 2070, 3735, 0},
    {"GroupHeader1", "Line5", Line, 6120, 2070, 1440, 0},
    {"GroupHeader1", "Line6", Line, 7605, 2070, 720, 0},
    {"GroupHeader1", "Line7", Line, 8370, 2070, 1260, 0},
    {"GroupHeader1", "Line8", Line, 9675, 2070, 1125, 0},
    {"Detail", "txt訂單單號", Field, 90, 75, 1080, 270, "", Left, "訂單單號"},
    {"Detail", "txt客戶簡稱", Field, 1215, 75, 1080, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 2340, 75, 3060, 270, "", Left, "印件名稱1"},
    {"Detail", "txt印件名稱2", Field, 5400, 75, 720, 270, "", Left, "印件名稱2"},
    {"Detail", "txt開數1", Field, 6120, 75, 1440, 270, "", Left, "開數1"},
    {"Detail", "txt色數正", Field, 7605, 75, 270, 270, "", Right, "色數正", "#,##0"},
    {"Detail", "Label11", Label, 7875, 75, 180, 270, "", Center, "+"},
    {"Detail", "txt色數反", Field, 8055, 75, 270, 270, "", Left, "色數反", "#,##0"},
    {"Detail", "txt版別說明", Field, 8370, 75, 1260, 270, "", Left, "版別說明"},
    {"Detail", "txt版號", Field, 9675, 75, 1125, 270, "", Left, "版號"},
    {"Detail", "Line9", Line, 90, 405, 10710, 0},
    {"GroupFooter1", "Label23", Label, 90, 120, 1065, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1155, 120, 735, 270, "", Right},
    {"GroupFooter1", "Label24", Label, 1890, 120, 360, 270, "", Left, "件"},
    {"GroupFooter1", "Line10", Line, 90, 450, 10710, 0},
};

// The heading's last underline lies at 2265 of 2340, so a heading control placed lower needs a
// greater height here as well.
const SectionDef kAuditSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2340, "", RepeatOnEveryPage},
    {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 600},
    {"PageFooter", PageFooter, 0},
};

// txt印工小計 and txt另收小計 have no data column because format() computes their text. Field1 in the
// footer is the 印工 total. It ends at 7020 + 2565 = 9585, the right edge of the 印工金額 column (8505 +
// 1080), so the right-aligned sum can grow to the left and still line up with the amounts above
// it.
const ControlDef kAuditControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10620, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4230, 540, 2340, 540, "標楷體 18", Center, "訂單稽核表"},
    {"GroupHeader1", "Label10", Label, 8280, 1080, 1260, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9540, 1080, 810, 270},
    {"GroupHeader1", "lbl日期", Label, 90, 1425, 1260, 270, "", Left, "接單日期："},
    {"GroupHeader1", "txt日期1", Field, 1350, 1425, 1080, 270},
    {"GroupHeader1", "Label12", Label, 2430, 1425, 360, 270, "", Center, "～"},
    {"GroupHeader1", "txt日期2", Field, 2790, 1425, 1080, 270},
    {"GroupHeader1", "Label6", Label, 8280, 1425, 1260, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9540, 1425, 1170, 270},
    {"GroupHeader1", "Line4", Line, 90, 1815, 10620, 0},
    {"GroupHeader1", "Label9", Label, 90, 1905, 1170, 270, "", Center, "訂單單號"},
    {"GroupHeader1", "Label2", Label, 1305, 1905, 1080, 270, "", Center, "接單日期"},
    {"GroupHeader1", "Label13", Label, 2430, 1905, 1260, 270, "", Center, "客　戶"},
    {"GroupHeader1", "Label3", Label, 3735, 1905, 3600, 270, "", Center, "印　　件　　名　　稱"},
    {"GroupHeader1", "Label5", Label, 7380, 1905, 1080, 270, "", Center, "請款年月"},
    {"GroupHeader1", "Label14", Label, 8505, 1905, 1080, 270, "", Center, "印工金額"},
    {"GroupHeader1", "Label15", Label, 9630, 1905, 1080, 270, "", Center, "另收金額"},
    {"GroupHeader1", "Line10", Line, 90, 2265, 1170, 0},
    {"GroupHeader1", "Line3", Line, 1305, 2265, 1080, 0},
    {"GroupHeader1", "Line11", Line, 2430, 2265, 1260, 0},
    {"GroupHeader1", "Line8", Line, 3735, 2265, 3600, 0},
    {"GroupHeader1", "Line9", Line, 7380, 2265, 1080, 0},
    {"GroupHeader1", "Line12", Line, 8505, 2265, 1080, 0},
    {"GroupHeader1", "Line13", Line, 9630, 2265, 1080, 0},
    {"Detail", "txt訂單單號", Field, 90, 75, 1170, 270, "", Left, "訂單單號"},
    {"Detail", "txt接單日期", Field, 1305, 75, 1080, 270, "", Left, "接單日期", "###/##/##"},
    {"Detail", "txt客戶簡稱", Field, 2430, 75, 1260, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 3735, 75, 3600, 270, "", Left, "印件名稱1"},
    {"Detail", "txt請款年月", Field, 7380, 75, 1080, 270, "", Left, "請款年月", "###/##"},
    {"Detail", "txt印工小計", Field, 8505, 75, 1080, 270, "", Right},
    {"Detail", "txt另收小計", Field, 9630, 75, 1080, 270, "", Right},
    {"Detail", "Line2", Line, 90, 450, 10620, 0},
    {"GroupFooter1", "Label7", Label, 90, 90, 1260, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1350, 90, 630, 270, "", Right},
    {"GroupFooter1", "Label8", Label, 1980, 90, 360, 270, "", Left, "件"},
    {"GroupFooter1", "Field1", Field, 7020, 90, 2565, 270, "", Right},
    {"GroupFooter1", "txt另收合計", Field, 9630, 90, 1080, 270, "", Right},
    {"GroupFooter1", "Line5", Line, 90, 540, 10620, 0},
};

const SectionDef kUnpricedSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2235, "", RepeatOnEveryPage},
    {"Detail", Detail, 435},
    {"GroupFooter1", GroupFooter, 510},
    {"PageFooter", PageFooter, 0},
};

// lbl種類 has no caption here and that of lbl日期 is only a starting value: format() sets both from
// the filter. txt色數 is a single field for both colour counts, where the plate list has one field
// for each side and a + label between them.
const ControlDef kUnpricedControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4050, 540, 2790, 540, "標楷體 18", Center, "未批價稽核表"},
    {"GroupHeader1", "lbl種類", Label, 7020, 630, 1530, 450, "標楷體 14", Left},
    {"GroupHeader1", "Label25", Label, 8730, 1215, 1170, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9810, 1215, 990, 270},
    {"GroupHeader1", "lbl日期", Label, 90, 1485, 1080, 270, "", Left, "完工日期："},
    {"GroupHeader1", "txt日期_起", Field, 1170, 1485, 990, 270},
    {"GroupHeader1", "Field1", Label, 2160, 1485, 270, 270, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 2430, 1485, 990, 270},
    {"GroupHeader1", "Label9", Label, 8730, 1485, 1170, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9810, 1485, 990, 270},
    {"GroupHeader1", "Line4", Line, 90, 1800, 10710, 0},
    {"GroupHeader1", "Label3", Label, 90, 1860, 1080, 270, "", Center, "客　戶"},
    {"GroupHeader1", "Label16", Label, 1215, 1860, 1170, 270, "", Center, "訂單單號"},
    {"GroupHeader1", "Label5", Label, 2430, 1860, 4230, 270, "", Center, "印　　　件　　　名　　　稱"},
    {"GroupHeader1", "Label21", Label, 6705, 1860, 1755, 270, "", Center, "紙  品  種  類"},
    {"GroupHeader1", "Label20", Label, 8505, 1860, 1170, 270, "", Center, "印刷尺寸"},
    {"GroupHeader1", "Label13", Label, 9720, 1860, 540, 270, "", Center, "色數"},
    {"GroupHeader1", "Label17", Label, 10305, 1860, 495, 270, "", Center, "台數"},
    {"GroupHeader1", "Line9", Line, 90, 2160, 1080, 0},
    {"GroupHeader1", "Line3", Line, 1215, 2160, 1170, 0},
    {"GroupHeader1", "Line10", Line, 2430, 2160, 4230, 0},
    {"GroupHeader1", "Line18", Line, 6705, 2160, 1755, 0},
    {"GroupHeader1", "Line17", Line, 8505, 2160, 1170, 0},
    {"GroupHeader1", "Line11", Line, 9720, 2160, 540, 0},
    {"GroupHeader1", "Line15", Line, 10305, 2160, 495, 0},
    {"Detail", "txt客戶簡稱", Field, 90, 75, 1080, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt訂單單號", Field, 1215, 75, 1170, 270, "", Left, "訂單單號"},
    {"Detail", "txt印件名稱1", Field, 2430, 75, 3510, 270, "", Left, "印件名稱1"},
    {"Detail", "txt印件名稱2", Field, 5940, 75, 720, 270, "", Left, "印件名稱2"},
    {"Detail", "txt用紙種類1", Field, 6660, 75, 450, 270, "", Right, "用紙種類1"},
    {"Detail", "Label22", Label, 7110, 75, 180, 270, "", Center, "P"},
    {"Detail", "txt用紙種類2", Field, 7290, 75, 1170, 270, "", Left, "用紙種類2"},
    {"Detail", "txt開數1", Field, 8505, 75, 1170, 270, "", Left, "開數1"},
    {"Detail", "txt色數", Field, 9720, 75, 540, 270, "", Center},
    {"Detail", "txt台數", Field, 10305, 75, 495, 270, "", Right, "台數"},
    {"Detail", "Line5", Line, 90, 405, 10710, 0},
    {"GroupFooter1", "Label24", Label, 90, 90, 1170, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1260, 90, 720, 270, "", Right},
    {"GroupFooter1", "Field3", Label, 1980, 90, 360, 270, "", Left, "件"},
    {"GroupFooter1", "Line14", Line, 90, 450, 10710, 0},
};

} // namespace

// The filter serves twice: here it builds the query, and later format() prints its date range in
// the heading, so that rows and heading speak of the same range.
PlateKeepingReport::PlateKeepingReport(const orders::PlateKeepingFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    define(kOneGroupSections, kPlateControls, "新細明體 11");
    const orders::OrderSelection q = orders::PlateKeepingQuery(filter_);
    setQuery(q.sql, q.args);
}

// Puts the counters back to zero, so that running the same report object again starts at page 1
// and does not add to the count of the earlier run.
void PlateKeepingReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    PageNo = 0;
    ItemCount = 0;
}

// Picks the work by band name; a band not named here prints as the tables define it. The footer
// shows what the detail bands have counted, so it relies on being formatted after them.
void PlateKeepingReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        // The heading appears once on each page, so counting its appearances gives the page
        // number.
        ++PageNo;
        s[QStringLiteral("txt訂單日期_起")].text = SlashedDate(filter_.dateFrom);
        s[QStringLiteral("txt訂單日期_末")].text = SlashedDate(filter_.dateTo);
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
    } else if (s.name == u"Detail") {
        // Without a second name the first may use the whole column: 2340 + 3735 = 6075, where the
        // heading's underline ends. With one it stops at 2340 + 3060 = 5400, where txt印件名稱2
        // starts. The width is set in both cases, because the same control serves the next row and
        // would otherwise keep the width of the row before.
        s[QStringLiteral("txt印件名稱1")].width = core::TrimmedText(value(QStringLiteral("印件名稱2"))).isEmpty() ? 3735 : 3060;
        ++ItemCount;
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt筆數")].text = QString::number(ItemCount);
    }
}

// The query and the heading both go by byMonth, so the flag has to mean the same in both: from and
// to are billing months when it is set, order dates when it is not.
OrderAuditReport::OrderAuditReport(const orders::OrderAuditFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    define(kAuditSections, kAuditControls, "新細明體 10");
    const orders::OrderSelection q = orders::OrderAuditQuery(filter_);
    setQuery(q.sql, q.args);
}

void OrderAuditReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    PageNo = 0;
    ItemCount = 0;
    // The sums restart together with the counters; left alone, a second run would add its amounts
    // to those of the first.
    PrintTotal = ExtraChargeTotal = core::Exact();
}

void OrderAuditReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        ++PageNo;
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("lbl日期")].text = filter_.byMonth ? QStringLiteral("請款年月：") : QStringLiteral("接單日期：");
        // The shape has to follow what from and to hold: SlashedMonth for a 請款年月 range,
        // SlashedDate for a 接單日期 range. One lambda serves both ends, so they cannot come out in
        // different shapes.
        auto shape = [this](const QString& v) { return filter_.byMonth ? SlashedMonth(v) : SlashedDate(v); };
        s[QStringLiteral("txt日期1")].text = shape(filter_.from);
        s[QStringLiteral("txt日期2")].text = shape(filter_.to);
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.name == u"Detail") {
        const core::Exact print = core::Exact::leadingOf(value(QStringLiteral("印工小計")));
        // An order has two extra-charge subtotals but the list has one column for them: 1200 and
        // 300 print as 1,500, and the same 1500 goes into the total.
        const core::Exact extra = core::Exact::leadingOf(value(QStringLiteral("另收小計1"))) +
                                  core::Exact::leadingOf(value(QStringLiteral("另收小計2")));
        s[QStringLiteral("txt印工小計")].text = formatNumber(print, QStringLiteral("#,##0"));
        s[QStringLiteral("txt另收小計")].text = formatNumber(extra, QStringLiteral("#,##0"));
        // Adds the amounts as read, not as printed. The mask shows no decimals, so three rows of
        // 100.4 print as 100 each, while their total of 301.2 prints as 301.
        PrintTotal += print;
        ExtraChargeTotal += extra;
        ++ItemCount;
    } else if (s.name == u"GroupFooter1") {
        // The sums are printed but not cleared, which is enough while this footer closes the whole
        // list; with several groups each footer would include the groups before it.
        s[QStringLiteral("Field1")].text = formatNumber(PrintTotal, QStringLiteral("#,##0"));
        s[QStringLiteral("txt另收合計")].text = formatNumber(ExtraChargeTotal, QStringLiteral("#,##0"));
        s[QStringLiteral("txt筆數")].text = QString::number(ItemCount);
    }
}

UnpricedAuditReport::UnpricedAuditReport(const orders::UnpricedFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    define(kUnpricedSections, kUnpricedControls, "新細明體 10");
    const orders::OrderSelection q = orders::UnpricedAuditQuery(filter_);
    setQuery(q.sql, q.args);
}

void UnpricedAuditReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    PageNo = 0;
    ItemCount = 0;
}

void UnpricedAuditReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        ++PageNo;
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
        // byOrderDate decides which date the range is about, and the caption has to say so, since
        // the dates themselves look alike either way. The caption in the control table fits only
        // the false case.
        s[QStringLiteral("lbl日期")].text = filter_.byOrderDate ? QStringLiteral("接單日期：") : QStringLiteral("完工日期：");
        s[QStringLiteral("lbl種類")].text = filter_.mode;
        s[QStringLiteral("txt日期_起")].text = SlashedDate(filter_.dateFrom);
        s[QStringLiteral("txt日期_末")].text = SlashedDate(filter_.dateTo);
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.name == u"Detail") {
        // The same widening as in the plate list, with this table's numbers: 2430 + 4230 = 6660
        // reaches the paper field, and 2430 + 3510 = 5940 stops where txt印件名稱2 starts.
        s[QStringLiteral("txt印件名稱1")].width = core::TrimmedText(value(QStringLiteral("印件名稱2"))).isEmpty() ? 4230 : 3510;
        // Joins the colour counts of both sides into one text: 4 on the front and 1 on the back
        // give "4+1".
        s[QStringLiteral("txt色數")].text = ShortNumber(leading(value(QStringLiteral("色數正")))) + u'+' +
                                            ShortNumber(leading(value(QStringLiteral("色數反"))));
        // Counts rows, not distinct order numbers: an order that the query returned on two rows
        // would count as two.
        ++ItemCount;
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt筆數")].text = QString::number(ItemCount);
    }
}

} // namespace production
