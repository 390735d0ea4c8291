/*
 * Lays out and fills the outsourcing order, five item lines to a page. The constructor works out a
 * page number for each row and gives the report base a list of row indexes. During the run format
 * looks the index up in rows_ and fills the heading or the item line. Page breaks and page numbers
 * both count in fives from the first row, so each order's rows have to come padded to a multiple
 * of five.
 */
#include "orders/outsourcing_reports.h"

#include "report/format.h"

namespace orders {

using namespace report;

namespace {

// Used for the page numbers in the constructor and for the remark box and page break in format,
// which have to agree.
constexpr int kLinesPerPage = 5;

// The detail height is that of an ordinary line; format raises it for each fifth one.
const SectionDef kOutsourcingSections[] = {
    {"PageHeader", PageHeader, 3165},
    {"Detail", Detail, 550},
    {"PageFooter", PageFooter, 0},
};

// The four numbers are left, top, width and height, and a line with height 0 is horizontal. Line1
// starts at 90 and is 10710 wide, so it ends at 10800, where the right frame line Line3 stands.
// Moving one edge means moving the lines that meet it in the header, the detail and the remark
// box.
const ControlDef kOutsourcing[] = {
    {"PageHeader", "fld公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"PageHeader", "fld地址", Field, 90, 540, 10710, 270, "新細明體 10", Center},
    {"PageHeader", "Label4", Label, 4500, 900, 1890, 450, "標楷體 16", Center, "外 發 單"},
    {"PageHeader", "Label6", Label, 8010, 1350, 1260, 360, "", Left, "頁        次："},
    {"PageHeader", "fld頁次", Field, 9270, 1350, 900, 360},
    {"PageHeader", "Label8", Label, 180, 1800, 1260, 360, "", Left, "印件名稱："},
    {"PageHeader", "fld印件名稱", Field, 1440, 1800, 6570, 360},
    {"PageHeader", "Label7", Label, 8010, 1800, 1260, 360, "", Left, "訂單單號："},
    {"PageHeader", "fld訂單單號", Field, 9270, 1800, 1530, 360},
    {"PageHeader", "Label9", Label, 180, 2250, 1260, 360, "", Left, "完成尺寸："},
    {"PageHeader", "fld完成尺寸", Field, 1440, 2250, 6390, 360},
    {"PageHeader", "Label5", Label, 8010, 2250, 1260, 360, "", Left, "接單日期："},
    {"PageHeader", "fld接單日期", Field, 9270, 2250, 1530, 360},
    {"PageHeader", "Label14", Label, 90, 2790, 1260, 360, "", Center, "項　目"},
    {"PageHeader", "Label19", Label, 1350, 2790, 6030, 360, "", Center, "內　　　　　　　容"},
    {"PageHeader", "Label20", Label, 7380, 2790, 1350, 360, "", Center, "數    量"},
    {"PageHeader", "Label21", Label, 8730, 2790, 720, 360, "", Center, "單 位"},
    {"PageHeader", "Label22", Label, 9450, 2790, 1350, 360, "", Center, "廠　商"},
    {"PageHeader", "Line1", Line, 90, 1710, 10710, 0, "", Left, "", "", 2},
    {"PageHeader", "Line2", Line, 90, 1710, 0, 1530, "", Left, "", "", 2},
    {"PageHeader", "Line3", Line, 10800, 1710, 0, 1530, "", Left, "", "", 2},
    {"PageHeader", "Line4", Line, 90, 2700, 10710, 0},
    {"PageHeader", "Line5", Line, 90, 3150, 10710, 0},
    {"PageHeader", "Line6", Line, 1350, 2700, 0, 540},
    {"PageHeader", "Line7", Line, 7380, 2700, 0, 540},
    {"PageHeader", "Line8", Line, 8730, 2700, 0, 540},
    {"PageHeader", "Line9", Line, 9450, 2700, 0, 540},
    {"Detail", "fld項目", Field, 90, 90, 1260, 360, "", Center},
    {"Detail", "fld內容", Field, 1440, 90, 5940, 360},
    {"Detail", "fld數量", Field, 7380, 90, 1260, 360, "", Right},
    {"Detail", "fld單位", Field, 8730, 90, 720, 360, "", Center},
    {"Detail", "fld廠商簡稱", Field, 9540, 90, 1260, 360},
    {"Detail", "Line10", Line, 90, 0, 0, 540, "", Left, "", "", 2},
    {"Detail", "Line11", Line, 10800, 0, 0, 540, "", Left, "", "", 2},
    {"Detail", "Line12", Line, 1350, 0, 0, 540},
    {"Detail", "Line13", Line, 7380, 0, 0, 540},
    {"Detail", "Line14", Line, 8730, 0, 0, 540},
    {"Detail", "Line15", Line, 9450, 0, 0, 540},
    // The remark box, printed under every fifth line.
    {"Detail", "Label32", Label, 180, 720, 1260, 360, "", Center, "備　　註："},
    {"Detail", "fld備註", Field, 1440, 720, 9270, 360},
    {"Detail", "Line16", Line, 90, 540, 10710, 0},
    {"Detail", "Line17", Line, 90, 540, 0, 720, "", Left, "", "", 2},
    {"Detail", "Line18", Line, 10800, 540, 0, 720, "", Left, "", "", 2},
    {"Detail", "Line19", Line, 90, 1260, 10710, 0, "", Left, "", "", 2},
};

// The controls format shows or hides together. A control added to the remark box has to be listed
// here too, or it would print under ordinary lines as well.
const char* const kRemarkBox[] = {"Label32", "fld備註", "Line16", "Line17", "Line18", "Line19"};

} // namespace

OutsourcingOrder::OutsourcingOrder(const QVector<QStringList>& rows, const OutsourcingOrderOptions& options)
    : rows_(rows), options_(options) {
    define(kOutsourcingSections, kOutsourcing);
    int page = 1;
    // The number restarts when column 0 changes and otherwise rises at each multiple of five. With
    // 5 rows of one order and 10 of the next, rows 0 to 4 get page 1, rows 5 to 9 page 1 again,
    // and rows 10 to 14 page 2.
    for (int i = 0; i < rows_.size(); ++i) {
        if (i > 0) {
            if (rows_[i].value(0) != rows_[i - 1].value(0))
                page = 1;
            else if (i % kLinesPerPage == 0)
                ++page;
        }
        pageOf_ << page;
    }
    // The report is fed one column, the index into rows_, so format can reach both the row and its
    // page number.
    QVector<QVariantList> index;
    for (int i = 0; i < rows_.size(); ++i)
        index << QVariantList{i};
    setRows({QStringLiteral("row")}, index);
}

// The half sheet is chosen before the margins are set; without it the base's paper size stays.
void OutsourcingOrder::reportStart() {
    page.landscape = false;
    if (options_.halfSheet) page.setHalfLetter();
    page.setMargins(400, 400, 200, 0);
}

// Fills the section about to be printed from the row the report stands on. The heading takes the
// order's data from that same row, since these columns repeat on each line of an order.
void OutsourcingOrder::format(Section& s) {
    const int r = value(QStringLiteral("row")).toInt();
    // An index outside rows_, as with no rows at all, leaves the section unfilled.
    if (r < 0 || r >= rows_.size()) return;
    const QStringList& row = rows_[r];
    if (s.band == PageHeader) {
        s[QStringLiteral("fld公司名稱")].text = options_.companyName;
        s[QStringLiteral("fld地址")].text = options_.companyAddress + QStringLiteral("　TEL：") +
                                            options_.companyPhone + QStringLiteral("　FAX：") +
                                            options_.companyFax;
        s[QStringLiteral("fld訂單單號")].text = row.value(2);
        s[QStringLiteral("fld接單日期")].text = formatValue(row.value(1), QStringLiteral("###/##/##"));
        s[QStringLiteral("fld印件名稱")].text = row.value(4);
        s[QStringLiteral("fld完成尺寸")].text = row.value(5);
        s[QStringLiteral("fld頁次")].text = QString::number(pageOf_[r]);
        return;
    }
    if (s.band != Detail) return;
    // Every fifth line of the document closes its page with the remark box.
    const bool fifth = (r + 1) % kLinesPerPage == 0;
    // The box reaches down to 1260, so the section grows to 1350 to hold it. Row index 4 gives (4
    // + 1) % 5 == 0 and is the first to be enlarged.
    s.height = fifth ? 1350 : 550;
    // The last row asks for no new page, which would leave an empty one at the end.
    s.newPageAfter = fifth && r + 1 < rows_.size();
    for (const char* name : kRemarkBox)
        s[QString::fromUtf8(name)].visible = fifth;
    s[QStringLiteral("fld備註")].text = row.value(6);
    s[QStringLiteral("fld項目")].text = row.value(7);
    s[QStringLiteral("fld內容")].text = row.value(8);
    s[QStringLiteral("fld數量")].text = row.value(9);
    s[QStringLiteral("fld單位")].text = row.value(10);
    // Columns 11 to 13, the unit price, amount and vendor code, are read but not printed.
    s[QStringLiteral("fld廠商簡稱")].text = row.value(14);
}

} // namespace orders
