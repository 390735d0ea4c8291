/*
 * Builds two fixed A4 layouts on report::Report, each from a table of bands and a table of
 * controls handed to define(). A control names its band in the first column, and a bound field
 * names the data column it prints, so these strings tie the tables to each other and to the rows
 * the caller sets. Texts not fixed in the tables are filled in by format(), which gets one band at
 * a time and tells them apart by name. Measures are twips, 1440 to the inch.
 */
#include "example_layouts.h"

#include <QDate>

using namespace report;

namespace examples {

// At most five cards fit a page: 400 of top margin, 1200 of heading and 5 × 2745 of cards make
// 15325 of A4's 16838 twips, and a sixth would pass it.
CardRoster::CardRoster() {
    static const SectionDef sections[] = {
        {"PageHeader", PageHeader, 1200},
        {"Detail", Detail, 2745},
        {"PageFooter", PageFooter, 0},
    };
    static const ControlDef controls[] = {
        // section     name           kind   left  top   width  height font          align   binding
        {"PageHeader", "lblTitle", Label, 180, 0, 10620, 540, "標楷體 20", Center, "範例名冊資料表"},
        {"PageHeader", "lbl印表日期", Label, 270, 810, 1260, 360, "", Left, "印表日期："},
        {"PageHeader", "txt印表日期", Field, 1530, 810, 2250, 360},
        {"PageHeader", "lbl頁次", Label, 7290, 810, 1260, 360, "", Left, "頁　　次："},
        {"PageHeader", "txt頁次", Label, 8550, 810, 1000, 360, "", Left, kPage},
        {"PageHeader", "Line1", Line, 180, 1170, 10620, 0},
        {"Detail", "lbl代號", Label, 270, 90, 1260, 360, "", Left, "業務代號："},
        {"Detail", "txt代號", Field, 1530, 90, 2250, 360, "", Left, "代號"},
        {"Detail", "lbl名稱", Label, 3780, 90, 1260, 360, "", Left, "業務名稱："},
        {"Detail", "txt名稱", Field, 5040, 90, 2250, 360, "", Left, "名稱"},
        {"Detail", "lbl到職", Label, 7290, 90, 1260, 360, "", Left, "到職日期："},
        {"Detail", "txt到職", Field, 8550, 90, 2250, 360, "", Left, "到職日期", "###/##/##"},
        {"Detail", "lbl地址", Label, 270, 450, 1260, 360, "", Left, "通訊地址："},
        {"Detail", "txt地址", Field, 1530, 450, 9270, 360, "", Left, "地址"},
        {"Detail", "Line2", Line, 180, 2700, 10620, 0},
    };
    define(sections, controls, "新細明體 12");
    page.paper = A4;
    page.setMargins(300, 400, 200, 0);
}

// The names the Detail fields bind to, in the order callers build their rows. A renamed column has
// to change here and in the controls table together.
QStringList CardRoster::columns() {
    return {QStringLiteral("代號"), QStringLiteral("名稱"), QStringLiteral("到職日期"),
            QStringLiteral("地址")};
}

// txt印表日期 has no binding, so its text comes from here. A subclass that overrides this has to call
// it, or the date is left out.
void CardRoster::format(Section& s) {
    if (s.name == u"PageHeader") s[QStringLiteral("txt印表日期")].text = QStringLiteral("113/05/06");
}

// The name is only stored here; format() joins it to the title at run time.
AmountList::AmountList(QString companyName) : companyName_(std::move(companyName)) {
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 1725, "", RepeatOnEveryPage},
        {"Detail", Detail, 375},
        {"GroupFooter1", GroupFooter, 675},
        {"PageFooter", PageFooter, 300},
    };
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font          align   binding format
        {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
        {"GroupHeader1", "lbl印表日期", Label, 90, 720, 1620, 270, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1710, 720, 1620, 270},
        {"GroupHeader1", "lbl頁次", Label, 8280, 720, 1620, 270, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9900, 720, 900, 270},
        {"GroupHeader1", "Line1", Line, 90, 1170, 10710, 0, "", Left, "", "", 3},
        {"GroupHeader1", "lbl代號", Label, 90, 1260, 1980, 270, "", Center, "代　號"},
        {"GroupHeader1", "lbl名稱", Label, 2160, 1260, 3510, 270, "", Center, "名　稱"},
        {"GroupHeader1", "lbl金額", Label, 5760, 1260, 2250, 270, "", Center, "金　額"},
        {"GroupHeader1", "lbl日期", Label, 8100, 1260, 2250, 270, "", Center, "日　期"},
        {"GroupHeader1", "Line2", Line, 90, 1710, 10710, 0},
        {"Detail", "txt代號", Field, 90, 90, 1980, 270, "", Left, "代號"},
        {"Detail", "txt名稱", Field, 2160, 90, 3510, 270, "", Left, "名稱"},
        {"Detail", "txt金額", Field, 5760, 90, 2250, 270, "", Right, "金額", "#,##0.00"},
        {"Detail", "txt日期", Field, 8100, 90, 2250, 270, "", Center, "日期", "###/##/##"},
        {"GroupFooter1", "lbl合計", Label, 90, 90, 1620, 270, "", Left, "合　　計："},
        {"GroupFooter1", "txt件數", Label, 1710, 90, 720, 270, "", Center},
        {"GroupFooter1", "lbl件", Label, 2430, 90, 400, 270, "", Left, "件"},
        {"GroupFooter1", "Line3", Line, 90, 630, 10710, 0, "", Left, "", "", 3},
        {"PageFooter", "txt頁數", Label, 90, 0, 10710, 270, "新細明體 9", Center,
         "第 {page} 頁，共 {pages} 頁"},
    };
    define(sections, controls, "新細明體 11");
    page.paper = A4;
    page.setMargins(300, 400, 200, 1000);
}

// One object may be run several times, so both counts start again here. Without this a second run
// over 100 rows would print 200 in txt件數 and carry on the page numbers of the first.
void AmountList::reportStart() {
    headerCount = 0;
    rowCount = 0;
}

// The heading is formatted once a page, so headerCount serves as the page number; it is raised
// before it is printed, which makes the first page 1. GroupFooter1 follows the last Detail, so
// rowCount is complete when it is read.
void AmountList::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        ++headerCount;
        s[QStringLiteral("txt公司名稱")].text = companyName_ + QStringLiteral(" － 金額明細表");
        s[QStringLiteral("txt印表日期")].text = QStringLiteral("113/05/06");
        s[QStringLiteral("txt頁次")].text = QString::number(headerCount);
    } else if (s.name == u"Detail") {
        ++rowCount;
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt件數")].text = QString::number(rowCount);
    }
}

} // namespace examples
