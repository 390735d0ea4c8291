// rpt材料入庫明細表 (採購明細表) and rpt材料入庫彙總表 (採購彙總表): the heading on every
// page, one line per purchase line or per material, the count and quantity at the end.

#include "stock/purchase_print_reports.h"

#include "core/exact.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"

#include <vector>

using namespace report;

namespace stock::purchases {

namespace {

// One column of a list. The constructor of PurchaseList makes both the heading label and the
// detail field from it, with the same left and width, so the two stay aligned.
struct ListColumn {
    const char* label;
    const char* caption;
    const char* field; // txt… bound to the column of the same name without "txt"
    int left, width;
    Align align;
    const char* format = "";
};

// Left plus width plus 45 gives the next left, for example 90 + 1260 + 45 = 1395. The quantity
// column's 9675 and 1125 are repeated for the total Field1 in the constructor, as are 8910 and
// 1350 of the summary, so a column that moves must move there too.
const ListColumn kDetailColumns[] = {
    {"Label2", "採購單號", "txt入庫單號", 90, 1260, Left},
    {"Label3", "日  期", "txt日期", 1395, 990, Center, "###/##/##"},
    {"Label18", "廠　商", "txt廠商簡稱", 2430, 1260, Left},
    {"Label11", "材  料  代  號", "txt材料代號", 3735, 1620, Left},
    {"Label15", "材　　　料　　　名　　　稱", "txt材料名稱", 5400, 4230, Left},
    {"Label10", "數　量", "txt數量", 9675, 1125, Right, "#,##0.##"},
};

const ListColumn kSummaryColumns[] = {
    {"Label11", "材  料  代  號", "txt材料代號", 540, 1890, Left},
    {"Label15", "材　　　料　　　名　　　稱", "txt材料名稱", 2520, 6300, Left},
    {"Label10", "數　量", "txt數量", 8910, 1350, Right, "#,##0.##"},
};

// Lays out both lists, with detail_ choosing the columns, the title and the grouping. The
// constructor fixes sections and controls; during a run reportStart() clears the counters,
// format() adds up as the detail lines pass, and the last footer prints the sums. The totals
// therefore depend on each row being formatted once per run.
class PurchaseList : public Report {
public:
    PurchaseList(bool detail, const PurchasePrintOptions& o) : detail_(detail), o_(o) {
        // GroupHeader1 names no column to group by and so spans the whole list; repeated on every
        // page, it serves as the page heading. In the detail list GroupHeader2 has no height and
        // is there for its grouping, which brings the closing line of GroupFooter2 after each
        // purchase.
        std::vector<SectionDef> sections{{"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage}};
        if (detail) sections.push_back({"GroupHeader2", GroupHeader, 0, "入庫單號"});
        sections.push_back({"Detail", Detail, detail ? 405 : 420});
        if (detail) sections.push_back({"GroupFooter2", GroupFooter, 15});
        sections.push_back({"GroupFooter1", GroupFooter, 480});
        std::vector<ControlDef> all{
            {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10620, 540, "標楷體 20", Center},
            {"GroupHeader1", "Label1", Label, 3690, 600, 3240, 450, "標楷體 18", Center,
             detail ? "採購明細表" : "採購彙總表"},
            {"GroupHeader1", "Label16", Label, 90, 1320, 1000, 300, "", Left, "採購日期："},
            {"GroupHeader1", "txt日期1", Field, 1090, 1320, 1000, 300, "", Center},
            {"GroupHeader1", "Label17", Label, 2090, 1320, 300, 300, "", Center, "～"},
            {"GroupHeader1", "txt日期2", Field, 2390, 1320, 1000, 300, "", Center},
            {"GroupHeader1", "Label14", Label, 8190, 1020, 1100, 300, "", Left, "頁　　次："},
            {"GroupHeader1", "txt頁次", Field, 9290, 1020, 900, 300},
            {"GroupHeader1", "Label6", Label, 8190, 1320, 1100, 300, "", Left, "印表日期："},
            {"GroupHeader1", "txt印表日期", Field, 9290, 1320, 1100, 300},
            {"GroupHeader1", "Line1", Line, 90, 1710, 10620, 0},
            {"GroupHeader1", "Line2", Line, 90, 2220, 10620, 0},
            {"GroupFooter1", "Label7", Label, 90, 90, 1200, 300, "", Left, "合　　計："},
            {"GroupFooter1", "txt筆數", Field, 1290, 90, 900, 300, "", Right},
            {"GroupFooter1", "Label8", Label, 2240, 90, 300, 300, "", Left, "件"},
            {"GroupFooter1", "Field1", Field, detail ? 9675 : 8910, 90, detail ? 1125 : 1350, 300, "", Right},
            {"GroupFooter1", "Line3", Line, 90, 450, 10620, 0},
        };
        // The detail list draws its line once below a purchase, the summary below every material,
        // at 405 within its 420 high row.
        if (detail)
            all.push_back({"GroupFooter2", "Line4", Line, 90, 0, 10620, 0});
        else
            all.push_back({"Detail", "Line4", Line, 90, 405, 10620, 0});
        const std::span<const ListColumn> columns = detail ? std::span<const ListColumn>(kDetailColumns)
                                                           : std::span<const ListColumn>(kSummaryColumns);
        binds_.reserve(columns.size());
        for (const ListColumn& c : columns) {
            // Cuts the three bytes of "txt", so "txt數量" binds to "數量". The control definition
            // takes a bare pointer to this text, so the text is kept in a member and not in a
            // temporary.
            binds_ << QByteArray(c.field).mid(3);
            all.push_back({"GroupHeader1", c.label, Label, c.left, 1800, c.width, 300, "", Center, c.caption});
            all.push_back({"Detail", c.field, Field, c.left, 60, c.width, 300, "", c.align,
                           binds_.last().constData(), c.format});
        }
        define(sections, all, "新細明體 11");
    }

protected:
    void reportStart() override {
        page.landscape = false;
        page.setMargins(400, 400, 200, 1000);
        // A second run of the same report object, such as printing it again, would otherwise go on
        // from the page number and sums of the first.
        headings_ = 0;
        count_ = 0;
        quantity_ = core::Exact();
        lastNo_.clear();
    }

    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            // The heading appears once on each page, so counting headings gives the page number.
            ++headings_;
            s[QStringLiteral("txt公司名稱")].text = o_.letterhead.name;
            s[QStringLiteral("txt日期1")].text = formatValue(o_.dateFrom, QStringLiteral("###/##/##"));
            s[QStringLiteral("txt日期2")].text = formatValue(o_.dateTo, QStringLiteral("###/##/##"));
            s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
            s[QStringLiteral("txt頁次")].text = QString::number(headings_);
        } else if (s.name == u"Detail") {
            ++count_;
            quantity_ += core::Exact::stored(value(QStringLiteral("數量")));
            // The summary has no number, date or vendor fields, so it must leave before they are
            // looked up.
            if (!detail_) return;
            // Number, date and vendor on a purchase's first line only, also past a page break.
            const QString number = value(QStringLiteral("入庫單號")).toString().trimmed();
            // lastNo_ starts empty, so a first row with a blank number would look like a
            // repetition; the count makes it a first line all the same. The rows of one purchase
            // have to stand together: a number that returns after another counts as a new first
            // line.
            const bool first = number != lastNo_ || count_ == 1;
            lastNo_ = number;
            for (const char* name : {"txt入庫單號", "txt日期", "txt廠商簡稱"})
                s[QString::fromUtf8(name)].visible = first;
        } else if (s.name == u"GroupFooter1") {
            s[QStringLiteral("txt筆數")].text = QString::number(count_);
            s[QStringLiteral("Field1")].text = formatNumber(quantity_, QStringLiteral("#,##0.##"));
        }
    }

private:
    bool detail_;
    PurchasePrintOptions o_;
    QList<QByteArray> binds_;
    int headings_ = 0;
    qint64 count_ = 0;
    core::Exact quantity_; // on the digits
    QString lastNo_;
};

// The columns must carry the names bound in the constructor. The detail list also needs 入庫單號 for
// its grouping, so its rows should come ordered by purchase.
std::unique_ptr<Report> listReport(bool detail, const db::ListRows& rows, const PurchasePrintOptions& o) {
    auto r = std::make_unique<PurchaseList>(detail, o);
    r->setRows(rows.columns, rows.rows);
    return r;
}

} // namespace

std::unique_ptr<Report> PurchaseDetailListReport(const db::ListRows& rows, const PurchasePrintOptions& options) {
    return listReport(true, rows, options);
}

std::unique_ptr<Report> PurchaseSummaryReport(const db::ListRows& rows, const PurchasePrintOptions& options) {
    return listReport(false, rows, options);
}

} // namespace stock::purchases
