// The order history list and the print-item summary.

#include "production/order_list_reports.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "report/format.h"

namespace production {

using namespace report;

// Trimming comes first so that padding blanks do not take up places in the mask. The mask sets a
// seven-digit ROC date as year, month and day: "1040815" is meant to read 104/08/15.
QString SlashedDate(const QString& date) {
    return formatValue(date.trimmed(), QStringLiteral("###/##/##"));
}

// The same for a five-digit ROC month, with the day group left out of the mask: "10408" is meant
// to read 104/08.
QString SlashedMonth(const QString& month) {
    return formatValue(month.trimmed(), QStringLiteral("###/##"));
}

namespace {

// The group header names no grouping column, so the whole list is one group. The header repeats on
// every page and does the work of the zero-height page header, while the footer closes the list
// once with the total.
const SectionDef kHistorySections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2085, "", RepeatOnEveryPage},
    {"Detail", Detail, 375},
    {"GroupFooter1", GroupFooter, 495},
    {"PageFooter", PageFooter, 0},
};

// For a Field, the text after the alignment is the query column it shows; fields without one (the
// page number, the dates, 台數, 完工車數, 單價, the total) stay blank unless format() fills them. Headings
// and detail fields share their left edges and widths, so a column has to be moved in both places.
// The last column ends at 10215 + 765 = 10980, which is also where the long rules end (90 +
// 10890).
const ControlDef kHistoryControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10890, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3960, 540, 3150, 450, "標楷體 18", Center, "歷史工單明細表"},
    {"GroupHeader1", "Label23", Label, 8910, 1170, 1080, 255, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9990, 1170, 990, 255},
    {"GroupHeader1", "Label10", Label, 90, 1425, 1080, 255, "", Left, "接單日期："},
    {"GroupHeader1", "txt訂單日期_起", Field, 1170, 1425, 810, 255},
    {"GroupHeader1", "Label15", Label, 1980, 1425, 360, 255, "", Center, "～"},
    {"GroupHeader1", "txt訂單日期_末", Field, 2340, 1425, 990, 255},
    {"GroupHeader1", "Label9", Label, 8910, 1425, 1080, 255, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9990, 1425, 990, 255},
    {"GroupHeader1", "Line1", Line, 90, 1710, 10890, 0},
    {"GroupHeader1", "Label2", Label, 90, 1785, 990, 255, "", Center, "訂單單號"},
    {"GroupHeader1", "Label3", Label, 1125, 1785, 990, 255, "", Center, "客　戶"},
    {"GroupHeader1", "Label4", Label, 2160, 1785, 3150, 255, "", Center, "印　　件　　名　　稱"},
    {"GroupHeader1", "Label5", Label, 5310, 1785, 1620, 255, "", Center, "紙  品  種  類"},
    {"GroupHeader1", "Label6", Label, 6975, 1785, 1170, 255, "", Center, "尺    寸"},
    {"GroupHeader1", "Label7", Label, 8190, 1785, 720, 255, "", Center, "色  數"},
    {"GroupHeader1", "Label8", Label, 8910, 1785, 495, 255, "", Center, "台"},
    {"GroupHeader1", "Label11", Label, 9450, 1785, 720, 255, "", Center, "完工數"},
    {"GroupHeader1", "Label12", Label, 10215, 1785, 765, 255, "", Center, "單 價"},
    {"GroupHeader1", "Line2", Line, 90, 2070, 990, 0},
    {"GroupHeader1", "Line3", Line, 1125, 2070, 990, 0},
    {"GroupHeader1", "Line4", Line, 2160, 2070, 3105, 0},
    {"GroupHeader1", "Line5", Line, 5310, 2070, 1620, 0},
    {"GroupHeader1", "Line6", Line, 6975, 2070, 1170, 0},
    {"GroupHeader1", "Line7", Line, 8190, 2070, 720, 0},
    {"GroupHeader1", "Line8", Line, 8910, 2070, 495, 0},
    {"GroupHeader1", "Line9", Line, 9450, 2070, 720, 0},
    {"GroupHeader1", "Line10", Line, 10215, 2070, 765, 0},
    {"Detail", "txt訂單單號", Field, 90, 60, 990, 255, "", Left, "訂單單號"},
    {"Detail", "txt客戶簡稱", Field, 1125, 60, 990, 255, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 2160, 60, 2610, 255, "", Left, "印件名稱1"},
    {"Detail", "txt印件名稱2", Field, 4770, 60, 540, 255, "", Left, "印件名稱2"},
    {"Detail", "txt用紙種類1", Field, 5310, 60, 450, 255, "", Right, "用紙種類1"},
    {"Detail", "Label13", Label, 5760, 60, 180, 255, "", Center, "P"},
    {"Detail", "txt用紙種類2", Field, 5940, 60, 990, 255, "", Left, "用紙種類2"},
    {"Detail", "txt開數1", Field, 6975, 60, 1170, 255, "", Left, "開數1"},
    {"Detail", "txt色數正", Field, 8190, 60, 270, 255, "", Right, "色數正", "#,##0"},
    {"Detail", "Label14", Label, 8460, 60, 180, 255, "", Center, "+"},
    {"Detail", "txt色數反", Field, 8640, 60, 270, 255, "", Left, "色數反", "#,##0"},
    {"Detail", "txt台數", Field, 8910, 60, 495, 255, "", Right},
    {"Detail", "txt完工車數", Field, 9450, 60, 720, 255, "", Right},
    {"Detail", "txt單價", Field, 10215, 60, 765, 255, "", Right},
    {"Detail", "Line11", Line, 90, 360, 10890, 0},
    {"GroupFooter1", "Label24", Label, 90, 120, 1080, 255, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1170, 120, 720, 255, "", Right},
    {"GroupFooter1", "Label25", Label, 1890, 120, 360, 255, "", Left, "件"},
    {"GroupFooter1", "Line12", Line, 90, 450, 10890, 0},
};

// Grouped by 客戶代號, and the footer forces a new page, so two customers never share one. The query
// must deliver the rows of a customer together, because a group ends when the code changes.
const SectionDef kSummarySections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2280, "客戶代號", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 510, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};

// The two hidden fields of zero size bind the customer's code and full name, while the visible
// txt客戶 has no column and is put together in format(). The right edge is 10800 for the headings,
// the detail and the rules alike (270 + 10530, 8820 + 1980).
const ControlDef kSummaryControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 270, 0, 10530, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4050, 540, 2970, 450, "標楷體 18", Center, "歷史品名彙總表"},
    {"GroupHeader1", "Label10", Label, 8460, 1080, 1260, 300, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9720, 1080, 1080, 300},
    {"GroupHeader1", "Label11", Label, 270, 1425, 1260, 300, "", Left, "客戶名稱："},
    {"GroupHeader1", "txt客戶", Field, 1530, 1425, 6930, 300},
    {"GroupHeader1", "txt客戶代號", Field, 270, 1425, 0, 0, "", Left, "客戶代號", "", 1, Hidden},
    {"GroupHeader1", "txt客戶全銜", Field, 270, 1425, 0, 0, "", Left, "客戶全銜", "", 1, Hidden},
    {"GroupHeader1", "Label6", Label, 8460, 1425, 1260, 300, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9720, 1425, 1080, 300},
    {"GroupHeader1", "Line1", Line, 270, 1815, 10530, 0},
    {"GroupHeader1", "Label2", Label, 270, 1905, 8370, 300, "", Center, "印　　　　　件　　　　　名　　　　　稱"},
    {"GroupHeader1", "Label3", Label, 8820, 1905, 1980, 300, "", Center, "筆　　數"},
    {"GroupHeader1", "Line2", Line, 270, 2265, 8370, 0},
    {"GroupHeader1", "Line3", Line, 8820, 2265, 1980, 0},
    {"Detail", "txt印件名稱1", Field, 270, 60, 8370, 300, "", Left, "印件名稱1"},
    {"Detail", "txt品名筆數", Field, 8820, 60, 1980, 300, "", Right, "筆數", "#,##0"},
    {"Detail", "Line4", Line, 270, 405, 10530, 0},
    {"GroupFooter1", "Label7", Label, 270, 120, 1260, 300, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1530, 120, 630, 300, "", Right},
    {"GroupFooter1", "Label8", Label, 2160, 120, 360, 300, "", Left, "件"},
    {"GroupFooter1", "Line5", Line, 270, 450, 10530, 0},
};


} // namespace

// The filter is kept as a member because the page heading prints its two dates long after the
// query has been built from it.
OrderHistoryReport::OrderHistoryReport(const orders::OrderHistoryFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    define(kHistorySections, kHistoryControls, "新細明體 10");
    const orders::OrderSelection q = orders::OrderHistoryQuery(filter_);
    setQuery(q.sql, q.args);
}

// The counters are reset here and not in the constructor, so a second run of the same report
// starts again at page 1 with no items.
void OrderHistoryReport::reportStart() {
    page.landscape = false;
    page.setMargins(300, 400, 200, 1000);
    PageNo = 0;
    ItemCount = 0;
}

// Called for a section as it is laid out; the section's name decides what is filled in. The page
// number and the item count are running totals, so they are right only while each header and each
// detail row is formatted once, in print order.
void OrderHistoryReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        ++PageNo;
        // The period comes from the filter and not from the rows, so the heading shows what was
        // asked for even when the orders found cover less.
        s[QStringLiteral("txt訂單日期_起")].text = SlashedDate(filter_.dateFrom);
        s[QStringLiteral("txt訂單日期_末")].text = SlashedDate(filter_.dateTo);
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
    } else if (s.name == u"Detail") {
        // The finished quantity reads the forms before they are formatted.
        const double done = orders::FinishedQuantity(value(QStringLiteral("用紙數量1")), value(QStringLiteral("開數2")),
                                                     value(QStringLiteral("台數")));
        // The computed quantity is shown without decimals, with a comma for thousands: 12500
        // prints as 12,500. It has no column in the query, so this assignment is the only source
        // of the field.
        s[QStringLiteral("txt完工車數")].text = formatNumber(done, QStringLiteral("#,##0"));
        // The price and the 台數 are read from the row as trimmed text and laid out by the shared
        // amount formatter, in place of a fixed number mask as the colour counts have.
        s[QStringLiteral("txt單價")].text = core::FormatAmountText(core::TrimmedText(value(QStringLiteral("單價"))));
        s[QStringLiteral("txt台數")].text = core::FormatAmountText(core::TrimmedText(value(QStringLiteral("台數"))));
        // Without a second part the name may use that part's room too: 2610 + 540 = 3150, which
        // ends at 2160 + 3150 = 5310, where the paper column begins. The width is set for both
        // cases, so a row never inherits the width of the row before it.
        s[QStringLiteral("txt印件名稱1")].width = core::TrimmedText(value(QStringLiteral("印件名稱2"))).isEmpty() ? 3150 : 2610;
        ++ItemCount;
    } else if (s.name == u"GroupFooter1") {
        // By the time the footer is formatted every detail row has been counted, so this is the
        // number of orders listed.
        s[QStringLiteral("txt筆數")].text = QString::number(ItemCount);
    }
}

// Only the company name is kept: this report's heading shows no dates, so the filter is not needed
// once the query is built.
PrintItemSummaryReport::PrintItemSummaryReport(const orders::OrderHistoryFilter& filter, const QString& companyName)
    : company_(companyName) {
    define(kSummarySections, kSummaryControls, "新細明體 12");
    const orders::OrderSelection q = orders::PrintItemSummaryQuery(filter);
    setQuery(q.sql, q.args);
}

// CurrentCustomer and started_ belong to the page numbering and must be cleared together with the
// counters; otherwise a rerun that begins with the last customer printed would continue that
// customer's page numbers.
void PrintItemSummaryReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    PageNo = 0;
    ItemCount = 0;
    CurrentCustomer.clear();
    started_ = false;
}

void PrintItemSummaryReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        const QString c = core::TrimmedText(value(QStringLiteral("客戶代號")));
        // Pages are numbered within each customer: two pages for one customer and one for the next
        // give 1, 2, 1. started_ marks the very first header, because a first customer with a
        // blank code would equal the cleared CurrentCustomer and be taken for a continued one.
        if (!started_ || c != CurrentCustomer) {
            started_ = true;
            CurrentCustomer = c;
            PageNo = 1;
        } else {
            ++PageNo;
        }
        // Code and full name are joined by one full-width blank. Both come from the current row,
        // so a header repeated on a later page shows the same customer.
        s[QStringLiteral("txt客戶")].text = c + QStringLiteral("　") + core::TrimmedText(value(QStringLiteral("客戶全銜")));
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
    } else if (s.name == u"Detail") {
        // A detail row is one job name of the customer, with its own 筆數 beside it.
        ++ItemCount;
    } else if (s.name == u"GroupFooter1") {
        // The number of names, not the sum of their counts.
        s[QStringLiteral("txt筆數")].text = QString::number(ItemCount);
        // Cleared after printing so the next customer starts at zero; with 5 names and then 3, the
        // second footer shows 3 and not 8.
        ItemCount = 0;
    }
}

} // namespace production
