/*
 * Lays out the price roster and fills the cells that are not plain columns. The constructor gives
 * the report its sections and controls, initialize() fetches the rows, reportStart() resets the
 * counters for a pass, and format() fills each section as it is laid out. Field controls name the
 * column they show; Labels without a caption get their text from format(). The customer, page and
 * line counters carry state from one format() call to the next, so the order of sections matters.
 */
#include "masters/price_reports.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "masters/price_store.h"

using namespace report;

namespace masters {

PriceRoster::PriceRoster(QString from, QString to, QString companyName)
    : from_(std::move(from)), to_(std::move(to)), company_(std::move(companyName)) {
    // The group breaks on 客戶代號, so a customer's rows must arrive next to each other. The header
    // repeats on a customer's further pages, and the break after the footer puts the next customer
    // on a new page.
    static const SectionDef sections[] = {
        {"PageHeader", PageHeader, 0},
        {"GroupHeader1", GroupHeader, 2265, "客戶代號", RepeatOnEveryPage},
        {"Detail", Detail, 420},
        {"GroupFooter1", GroupFooter, 495, "", NewPageAfter},
        {"PageFooter", PageFooter, 0},
    };
    // A heading, the line under it and its detail box share left and width, for example 3870 and
    // 2250 for the quantity; move them together. Detail boxes end at 75 + 315 = 390, above the
    // line at 405 and within the section's height of 420.
    static const ControlDef controls[] = {
        // section       name          kind   left  top   width  height font          align   binding
        {"GroupHeader1", "txt公司名稱", Label, 180, 0, 10530, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 3960, 540, 2970, 540, "標楷體 16", Center, "單價名冊資料表"},
        {"GroupHeader1", "lbl頁次", Label, 8280, 1080, 1260, 360, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9540, 1080, 1170, 360},
        {"GroupHeader1", "lbl客戶名稱", Label, 180, 1440, 1350, 360, "", Left, "客戶名稱："},
        {"GroupHeader1", "txt客戶代號", Field, 1530, 1440, 1080, 360, "", Left, "客戶代號"},
        {"GroupHeader1", "txt客戶簡稱", Field, 2610, 1440, 4140, 360, "", Left, "客戶簡稱"},
        {"GroupHeader1", "lbl印表日期", Label, 8280, 1440, 1260, 360, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 9540, 1440, 1170, 360},
        {"GroupHeader1", "Line1", Line, 180, 1800, 10530, 0},
        {"GroupHeader1", "lbl印刷尺寸", Label, 180, 1890, 2250, 360, "", Center, "印刷尺寸"},
        {"GroupHeader1", "lbl種類", Label, 2520, 1890, 1260, 360, "", Center, "種　類"},
        {"GroupHeader1", "lbl數量", Label, 3870, 1890, 2250, 360, "", Center, "數　　量"},
        {"GroupHeader1", "lbl單價", Label, 6210, 1890, 1440, 360, "", Center, "客戶排價"},
        {"GroupHeader1", "lbl說明", Label, 7740, 1890, 2970, 360, "", Center, "說　　　　明"},
        {"GroupHeader1", "Line2", Line, 180, 2250, 2250, 0},
        {"GroupHeader1", "Line3", Line, 2520, 2250, 1260, 0},
        {"GroupHeader1", "Line4", Line, 3870, 2250, 2250, 0},
        {"GroupHeader1", "Line5", Line, 6210, 2250, 1440, 0},
        {"GroupHeader1", "Line6", Line, 7740, 2250, 2970, 0},
        {"Detail", "txt印刷尺寸", Field, 180, 75, 2250, 315, "", Left, "印刷尺寸"},
        {"Detail", "txt種類", Field, 2520, 75, 1260, 315, "", Left, "種類"},
        {"Detail", "txt數量", Label, 3870, 75, 2250, 315, "", Center},
        {"Detail", "txt單價", Label, 6210, 75, 1440, 315, "", Right},
        {"Detail", "txt說明", Field, 7740, 75, 2970, 315, "", Left, "說明"},
        {"Detail", "Line7", Line, 180, 405, 10530, 0},
        {"GroupFooter1", "lbl合計", Label, 180, 90, 1260, 360, "", Left, "合　　計："},
        {"GroupFooter1", "txt件數", Label, 1440, 90, 720, 360, "", Right},
        {"GroupFooter1", "lbl件", Label, 2160, 90, 360, 360, "", Left, "件"},
        {"GroupFooter1", "Line8", Line, 180, 450, 10530, 0},
    };
    define(sections, controls, "新細明體 12");
    page.setMargins(400, 400, 200, 1000);
}

// The rows must carry every column that the Field controls and format() ask for by name.
void PriceRoster::initialize() {
    const db::ListRows rows = priceRosterRows(from_, to_);
    setRows(rows.columns, rows.rows);
}

// Printing lays the roster out twice (the dialog's page count, then the printer): the
// page numbers start again in each pass.
void PriceRoster::reportStart() {
    page.landscape = false;
    // Without this, a roster of one customer on three pages would begin its second pass at page 4,
    // because the code would still match.
    CurrentCustomer.clear();
    PageInCustomer = 0;
    LineCount = 0;
}

// The group header is laid out once per page, so counting its calls numbers the pages. Customer A
// on two pages and B on one give 1, 2, 1.
void PriceRoster::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        const QString code = value(QStringLiteral("客戶代號")).toString().trimmed();
        if (code != CurrentCustomer) {
            CurrentCustomer = code;
            PageInCustomer = 1;
        } else {
            ++PageInCustomer;
        }
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(PageInCustomer);
    } else if (s.name == u"Detail") {
        // Joins both ends of the quantity range into one text; the mark between them is printed
        // even when an end is empty.
        s[QStringLiteral("txt數量")].text =
            core::FormatAmountText(core::TrimmedText(value(QStringLiteral("數量1")))) +
            QStringLiteral(" ～ ") +
            core::FormatAmountText(core::TrimmedText(value(QStringLiteral("數量2"))));
        s[QStringLiteral("txt單價")].text =
            core::FormatAmountText(core::TrimmedText(value(QStringLiteral("單價"))));
        ++LineCount;
    } else if (s.name == u"GroupFooter1") {
        // Printed first and reset afterwards, so customers with 3 and 2 lines show 3 and 2, not 3
        // and 5.
        s[QStringLiteral("txt件數")].text = QString::number(LineCount);
        LineCount = 0;
    }
}

} // namespace masters
