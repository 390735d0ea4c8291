// rpt採購單_xp: one Detail per 採購單查詢 row; every page's last row is laid out tall and
// carries the footer block, with the totals on a purchase's last page and 續/下/頁 before.

#include "stock/purchase_print_reports.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "report/format.h"

using namespace report;

namespace stock::purchases {

namespace {

constexpr int kLineRow = 270;
// The line itself and the footer block below it: 270 + 1710 = 1980, the bottom edge that lbl_PF
// reaches.
constexpr int kClosingRow = 1980;

const SectionDef kOrderSections[] = {{"PageHeader", PageHeader, 3030}, {"Detail", Detail, kLineRow}};

// The columns' rules, shared by the heading and the line rows.
const int kRules[] = {90, 1800, 6390, 7560, 8280, 9450, 10710};

// format() and heading() find these controls by name, so a name changed here must be changed there
// too. In the Detail section the top decides the role: below 270 a control belongs to the line,
// from 270 on to the footer block.
const ControlDef kOrder[] = {
    // section     name          kind   left  top  width height font          align   bind
    {"PageHeader", "fld公司名稱", Field, 90, 0, 10620, 540, "標楷體 20", Center},
    {"PageHeader", "fld地址", Field, 90, 540, 10620, 270, "", Center},
    {"PageHeader", "Label4", Label, 3870, 855, 3000, 450, "標楷體 18", Center, "採 購 單"},
    {"PageHeader", "lbl業務員", Label, 90, 1000, 1000, 270, "", Left, "採購人員:"},
    {"PageHeader", "fld業務員", Field, 1090, 1000, 2400, 270},
    {"PageHeader", "Label5", Label, 90, 1300, 1000, 270, "", Left, "採購日期:"},
    {"PageHeader", "fld送貨日期", Field, 1090, 1300, 1400, 270},
    {"PageHeader", "Label6", Label, 8190, 1000, 1000, 270, "", Left, "頁　　次:"},
    {"PageHeader", "fld頁次", Field, 9190, 1000, 1500, 270},
    {"PageHeader", "Label7", Label, 8190, 1300, 1000, 270, "", Left, "採購單號:"},
    {"PageHeader", "fld採購單號", Field, 9190, 1300, 1500, 270},
    {"PageHeader", "Shape1", Box, 90, 1620, 10620, 990},
    {"PageHeader", "Label8", Label, 180, 1680, 1000, 270, "", Left, "廠商名稱:"},
    {"PageHeader", "fld廠商代號", Field, 1180, 1680, 1000, 270},
    {"PageHeader", "Label15", Label, 2180, 1680, 120, 270, "", Left, "["},
    {"PageHeader", "fld廠商名稱", Field, 2300, 1680, 5200, 270},
    {"PageHeader", "Label17", Label, 7500, 1680, 120, 270, "", Left, "]"},
    {"PageHeader", "Label11", Label, 8190, 1680, 1000, 270, "", Left, "統一編號:"},
    {"PageHeader", "fld統一編號", Field, 9190, 1680, 1500, 270},
    {"PageHeader", "Label9", Label, 180, 1980, 1000, 270, "", Left, "廠商地址:"},
    {"PageHeader", "fld送貨地址", Field, 1180, 1980, 6900, 270},
    {"PageHeader", "Label12", Label, 8190, 1980, 1000, 270, "", Left, "聯絡電話:"},
    {"PageHeader", "fld聯絡電話", Field, 9190, 1980, 1500, 270},
    {"PageHeader", "Label37", Label, 180, 2280, 1000, 270, "", Left, "聯  絡  人:"},
    {"PageHeader", "fld聯絡人", Field, 1180, 2280, 2700, 270},
    {"PageHeader", "Label13", Label, 4140, 2280, 1000, 270, "", Left, "發票號碼:"},
    {"PageHeader", "fld發票號碼", Field, 5140, 2280, 2000, 270},
    {"PageHeader", "Label38", Label, 8190, 2280, 1000, 270, "", Left, "傳真號碼:"},
    {"PageHeader", "fld傳真號碼", Field, 9190, 2280, 1500, 270},
    {"PageHeader", "Line1", Line, 90, 2610, 10620, 0},
    {"PageHeader", "Line2", Line, 90, 3015, 10620, 0},
    {"PageHeader", "Label14", Label, 90, 2700, 1710, 270, "", Center, "材 料 代 號"},
    {"PageHeader", "Label19", Label, 1800, 2700, 4590, 270, "", Center, "材　　料　    名　    稱"},
    {"PageHeader", "Label20", Label, 6390, 2700, 1170, 270, "", Center, "數　量"},
    {"PageHeader", "Label21", Label, 7560, 2700, 720, 270, "", Center, "單位"},
    {"PageHeader", "Label22", Label, 8280, 2700, 1170, 270, "", Center, "單　價"},
    {"PageHeader", "Label23", Label, 9450, 2700, 1260, 270, "", Center, "金　額"},
    {"Detail", "lbl_D", Label, 0, 0, 60, kLineRow},
    {"Detail", "fld材料代號", Field, 150, 0, 1620, 270},
    {"Detail", "fld材料名稱", Field, 1890, 0, 4470, 270},
    {"Detail", "fld數量", Field, 6390, 0, 1110, 270, "", Right},
    {"Detail", "fld單位", Field, 7560, 0, 720, 270, "", Center},
    {"Detail", "fld單價", Field, 8280, 0, 1110, 270, "", Right},
    {"Detail", "fld金額", Field, 9450, 0, 1200, 270, "", Right},
    // The footer block: every control from y = 270 down shows on a page's last row only.
    {"Detail", "lbl_PF", Label, 0, 270, 60, kClosingRow - 270},
    {"Detail", "LineClose", Line, 90, 270, 10620, 0},
    {"Detail", "Shape2", Box, 90, 360, 10620, 1080},
    {"Detail", "Line3", Line, 540, 360, 0, 1080},
    {"Detail", "Label32", Label, 150, 480, 360, 270, "", Center, "備"},
    {"Detail", "Label33", Label, 150, 840, 360, 270, "", Center, "註"},
    {"Detail", "fld備註", Field, 630, 400, 7560, 630, "", Left, "", "", 1, WordWrap},
    {"Detail", "lbl項次", Label, 630, 1110, 1000, 270, "", Left, "產品項次:"},
    {"Detail", "lbl產品項次", Label, 1630, 1110, 1200, 270},
    {"Detail", "lbl數量", Label, 3150, 1110, 1000, 270, "", Left, "數量合計:"},
    {"Detail", "lbl數量合計", Label, 4150, 1110, 1800, 270},
    {"Detail", "Line4", Line, 8280, 360, 0, 1080},
    {"Detail", "Line5", Line, 9450, 360, 0, 1080},
    {"Detail", "Line6", Line, 8280, 720, 2430, 0},
    {"Detail", "Line7", Line, 8280, 1080, 2430, 0},
    {"Detail", "Label26", Label, 8280, 420, 1170, 270, "", Center, "合　　計"},
    {"Detail", "lbl合計", Label, 9500, 420, 1150, 270, "", Right},
    {"Detail", "Label27", Label, 8280, 780, 1170, 270, "", Center, "營  業  稅"},
    {"Detail", "lbl營業稅", Label, 9500, 780, 1150, 270, "", Right},
    {"Detail", "Label28", Label, 8280, 1140, 1170, 270, "", Center, "總　　計"},
    {"Detail", "lbl總計", Label, 9500, 1140, 1150, 270, "", Right},
    {"Detail", "Label34", Label, 540, 1620, 900, 270, "", Left, "主　管:"},
    {"Detail", "Line8", Line, 1440, 1890, 2000, 0},
    {"Detail", "Label35", Label, 4140, 1620, 900, 270, "", Left, "複　核:"},
    {"Detail", "Line9", Line, 5040, 1890, 2000, 0},
    {"Detail", "Label36", Label, 7740, 1620, 900, 270, "", Left, "經　辦:"},
    {"Detail", "Line10", Line, 8640, 1890, 2000, 0},
};

// A quantity, price or amount as the order prints it: zero in any form prints nothing.
QString orderAmount(const QString& text) {
    const QString t = core::FormatAmountText(text);
    return t == u"0" ? QString() : t;
}

// Prints purchase orders with a fixed number of rows per page. The constructor works out page
// number, item count and quantity for each row in advance, and format() then looks them up by row
// index. Pages close by counting through the whole list while page numbers count from each
// purchase's first row, so a purchase must fill whole pages: with 10 rows per page, 13 lines need
// 20 rows, the last 7 blank.
class PurchaseOrder : public Report {
public:
    PurchaseOrder(const QVector<QStringList>& rows, const PurchasePrintOptions& o) : rows_(rows), o_(o) {
        define(kOrderSections, kOrder, "新細明體 10");
        // The columns' rules down the heading row and every line row.
        for (int x : kRules) {
            // One control serves twice. It is added to the heading as 2610 to 3015, 405 high, then
            // moved to the top of the line row, 270 high. With top 0 the second copy stays clear
            // of the test in format() that hides the footer block, so it is drawn on each line.
            Control c;
            c.name = QStringLiteral("Rule%1").arg(x);
            c.kind = Line;
            c.left = x;
            c.top = 2610;
            c.height = 3015 - 2610;
            section(QStringLiteral("PageHeader")).controls << c;
            c.top = 0;
            c.height = kLineRow;
            section(QStringLiteral("Detail")).controls << c;
        }
        // At least 1, since the page number here divides by it and format() takes a remainder by
        // it; has to stand before N is read.
        o_.linesPerPage = qMax(1, o_.linesPerPage);
        // Per-purchase page numbers and running counts, settled before layout.
        const int N = o_.linesPerPage;
        int start = 0, items = 0;
        core::Exact quantity; // on the digits
        for (int r = 0; r < rows_.size(); ++r) {
            // A purchase begins at the first row and wherever the number differs from the row
            // before, so its rows must stand together.
            if (r == 0 || rows_[r].value(kPoNumber) != rows_[r - 1].value(kPoNumber)) {
                start = r;
                items = 0;
                quantity = core::Exact();
            }
            const QStringList& row = rows_[r];
            // A filler row has no code, name, quantity, price or amount, with a zero figure
            // counting as none. A unit or remark alone does not make a row an item.
            bool blank = true;
            for (int c : {kPoCode, kPoName, kPoQuantity, kPoPrice, kPoAmount})
                blank = blank && orderAmountOrText(row, c).trimmed().isEmpty();
            if (!blank) {
                ++items;
                quantity += core::Exact::stored(row.value(kPoQuantity));
            }
            // With N = 10 and a purchase starting at row 20, row 33 gives 13 / 10 + 1 = 2, its
            // second page.
            pageOf_ << (r - start) / N + 1;
            // Running values, also stored for filler rows: three items and seven blank rows give
            // 1, 2, 3, 3 and so on to 3. The last row of a purchase thus holds its totals even
            // when it is blank.
            items_ << items;
            quantity_ << quantity;
        }
        // The report itself is given a single column with the row's position; the texts stay in
        // rows_, where format() looks them up.
        QVector<QVariantList> index;
        index.reserve(rows_.size());
        for (int i = 0; i < rows_.size(); ++i)
            index << QVariantList{i};
        setRows({QStringLiteral("row")}, index);
    }

protected:
    // Sets up the page and resets no counters, since the running values were settled in the
    // constructor and a second run reads the same ones.
    void reportStart() override {
        page.landscape = false;
        if (o_.halfSheet) page.setHalfSheet(o_.halfSheetPaper);
        page.setMargins(200, 400, 0, 500);
    }

    void format(Section& s) override {
        const int r = value(QStringLiteral("row")).toInt();
        // An empty list must leave here: a missing index reads as 0, and the size test is what
        // keeps it from reaching rows_.
        if (r < 0 || r >= rows_.size()) return;
        const QStringList& row = rows_[r];
        if (s.band == PageHeader) {
            heading(s, row, r);
            return;
        }
        const int N = o_.linesPerPage;
        // With N = 10 the rows 9, 19 and 29 close their pages.
        const bool closes = (r + 1) % N == 0;
        // Height and visibility are set both ways for each row, because the same section is used
        // again: a line after a closing row has to shrink back and hide the block.
        s.height = closes ? kClosingRow : kLineRow;
        for (Control& c : s.controls)
            if (c.top >= kLineRow) c.visible = closes;
        s[QStringLiteral("fld材料代號")].text = row.value(kPoCode);
        s[QStringLiteral("fld材料名稱")].text = row.value(kPoName);
        s[QStringLiteral("fld數量")].text = orderAmount(row.value(kPoQuantity));
        s[QStringLiteral("fld單位")].text = row.value(kPoUnit);
        s[QStringLiteral("fld單價")].text = orderAmount(row.value(kPoPrice));
        s[QStringLiteral("fld金額")].text = orderAmount(row.value(kPoAmount));
        s[QStringLiteral("fld備註")].text = row.value(kPoRemark);
        // The purchase ends with the list or where the next row has another number.
        const bool last = r + 1 >= rows_.size() || rows_[r + 1].value(kPoNumber) != row.value(kPoNumber);
        // The order is shared with the columns and the marks below, which are matched to these
        // labels by index.
        Control* totals[] = {&s[QStringLiteral("lbl合計")], &s[QStringLiteral("lbl營業稅")],
                             &s[QStringLiteral("lbl總計")]};
        if (last) {
            s[QStringLiteral("lbl產品項次")].text = QString::number(items_[r]);
            s[QStringLiteral("lbl數量合計")].text = core::AmountText(quantity_[r]);
            const int columns[] = {kPoTotal, kPoTax, kPoGrandTotal};
            for (int i = 0; i < 3; ++i) {
                // The sums come from the row as they stand and are not added up here. Unlike the
                // line amounts, a zero prints as 0.
                totals[i]->text = formatNumber(db::val(row.value(columns[i])), QStringLiteral("###,###,##0"));
                // Set again each time, since an earlier page of the order may have left the label
                // centred for its mark.
                totals[i]->align = Align::Right;
            }
        } else {
            s[QStringLiteral("lbl產品項次")].text.clear();
            s[QStringLiteral("lbl數量合計")].text.clear();
            // One mark for each of the three total labels, read downwards. They are filled for
            // each row before the last, but the block they stand in shows on a closing row alone.
            const char* marks[] = {"續", "下", "頁"};
            for (int i = 0; i < 3; ++i) {
                totals[i]->text = QString::fromUtf8(marks[i]);
                totals[i]->align = Align::Center;
            }
        }
        // Has to follow the loop over the controls, which turns the total labels visible again on
        // a closing row. The marks of an unfinished order use the same labels and disappear with
        // them.
        if (o_.withoutPrices())
            for (const char* name : {"fld單價", "fld金額", "lbl合計", "lbl營業稅", "lbl總計"})
                s[QString::fromUtf8(name)].visible = false;
        // No page break after the very last row, or an empty page could follow it.
        s.newPageAfter = closes && r + 1 < rows_.size();
    }

private:
    // Gives the text that the blank test in the constructor looks at, so a row with nothing but
    // zeros in its figures counts as blank, just as it prints.
    static QString orderAmountOrText(const QStringList& row, int c) {
        return c == kPoQuantity || c == kPoPrice || c == kPoAmount ? orderAmount(row.value(c)) : row.value(c);
    }

    void heading(Section& s, const QStringList& row, int r) {
        const PurchaseLetterhead& l = o_.letterhead;
        s[QStringLiteral("fld公司名稱")].text = l.name;
        s[QStringLiteral("fld地址")].text =
            l.address + QStringLiteral("　TEL：") + l.phone + QStringLiteral("　FAX：") + l.fax;
        s[QStringLiteral("fld採購單號")].text = row.value(kPoNumber);
        s[QStringLiteral("fld送貨日期")].text = formatValue(row.value(kPoDate), QStringLiteral("###/##/##"));
        s[QStringLiteral("fld廠商代號")].text = row.value(kPoVendor);
        s[QStringLiteral("fld廠商名稱")].text = row.value(kPoVendorName);
        s[QStringLiteral("fld聯絡人")].text = row.value(kPoContact);
        s[QStringLiteral("fld聯絡電話")].text = row.value(kPoPhone);
        s[QStringLiteral("fld傳真號碼")].text = row.value(kPoFax);
        s[QStringLiteral("fld統一編號")].text = row.value(kPoTaxId);
        // The postcode and a space go before the address if there is one; trimming removes that
        // space when the address is empty, so "100" alone stays "100".
        const QString postcode = row.value(kPoPostcode);
        s[QStringLiteral("fld送貨地址")].text =
            postcode.isEmpty() ? row.value(kPoAddress) : (postcode + u' ' + row.value(kPoAddress)).trimmed();
        const QString buyer = row.value(kPoBuyer);
        s[QStringLiteral("fld業務員")].text = buyer;
        // The caption goes when there is no buyer and comes back for the next order that has one,
        // as the same heading is used for them all.
        s[QStringLiteral("lbl業務員")].visible = !buyer.isEmpty();
        s[QStringLiteral("fld發票號碼")].text = row.value(kPoInvoice);
        // Counted within the purchase, so it starts at 1 again with each order in the run.
        s[QStringLiteral("fld頁次")].text = QString::number(pageOf_[r]);
    }

    QVector<QStringList> rows_;
    PurchasePrintOptions o_;
    // One entry for each entry of rows_, at the same index; format() and heading() read them
    // without a test of their own, so they must be filled together.
    QVector<int> pageOf_, items_;
    QVector<core::Exact> quantity_;
};

} // namespace

std::unique_ptr<Report> PurchaseOrderReport(const QVector<QStringList>& rows, const PurchasePrintOptions& options) {
    return std::make_unique<PurchaseOrder>(rows, options);
}

} // namespace stock::purchases
