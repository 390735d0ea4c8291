/*
 * Prints the list of paper receipts or issues, with one report class serving both.
 * MovementListReport creates the report and hands it the queried rows; the constructor picks the
 * column table of the movement and turns each entry into a caption, an underline and a bound
 * detail field. While the report runs, the format hook fills in the company name and the dates,
 * counts the detail lines and puts that count in the group footer.
 */
#include "stock/paper_movement_reports.h"

#include "core/rocdate.h"
#include "stock/paper_reports.h"

#include <QByteArray>
#include <vector>

using namespace report;

namespace stock {

namespace {

// A column of a list: its caption over it (underlined) and its field in the detail line.
struct ListColumn {
    const char* caption;
    const char* field; // txt… ; bound to the column of the same name without "txt"
    // In both tables a column begins 45 after the one before it ends (90 + 1080 + 45 = 1215), and
    // the last ends at 10800, where the 10710 wide rules drawn from 90 end too. A changed width
    // has to be made up in the neighbouring columns.
    int left, width;
    Align align;
};

const ListColumn kReceiptListColumns[] = {
    {"入庫代號", "txt入庫代號", 90, 1080, Center},    {"日　期", "txt日期", 1215, 900, Center},
    {"類  別", "txt類別", 2160, 810, Center},         {"紙   品   名   稱", "txt紙品名稱", 3015, 1980, Left},
    {"紙 品 尺 寸", "txt紙品尺寸", 5040, 1530, Left}, {"磅  數", "txt磅數", 6615, 900, Left},
    {"入庫令數", "txt入庫令數", 7560, 990, Right},    {"入庫張數", "txt入庫張數", 8595, 990, Right},
    {"客　戶", "txt客戶簡稱", 9630, 1170, Left},
};

// One column more than the receipts, the order number, so several others are narrower to keep the
// same right edge.
const ListColumn kIssueListColumns[] = {
    {"出庫代號", "txt出庫代號", 90, 990, Center},     {"日  期", "txt日期", 1125, 900, Center},
    {"類  別", "txt類別", 2070, 720, Center},         {"紙   品   名   稱", "txt紙品名稱", 2835, 1890, Left},
    {"紙 品 尺 寸", "txt紙品尺寸", 4770, 1260, Left}, {"磅  數", "txt磅數", 6075, 810, Left},
    {"出庫令數", "txt出庫令數", 6930, 900, Right},    {"出庫張數", "txt出庫張數", 7875, 900, Right},
    {"訂單單號", "txt訂單單號", 8820, 990, Center},   {"客　戶", "txt客戶簡稱", 9855, 945, Left},
};

class MovementList : public Report {
public:
    MovementList(Movement m, const MovementListOptions& o) : o_(o) {
        static const SectionDef sections[] = {
            {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2175, "", RepeatOnEveryPage},
            {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 480},
            {"PageFooter", PageFooter, 0},
        };
        const bool receipt = m == Movement::Receipt;
        std::vector<ControlDef> all{
            {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10710, 450, "標楷體 20", Center},
            {"GroupHeader1", "Label1", Label, 3870, 540, 3150, 420, "標楷體 18", Center,
             receipt ? "紙品入庫明細表" : "紙品出庫明細表"},
            {"GroupHeader1", "Label2", Label, 8800, 1215, 1100, 280, "", Left, "頁　　次："},
            {"GroupHeader1", "txt頁次", Label, 9900, 1215, 900, 280, "", Left, kPage},
            {"GroupHeader1", "Label3", Label, 90, 1485, 1100, 280, "", Left,
             receipt ? "入庫日期：" : "出庫日期："},
            {"GroupHeader1", "txt日期1", Field, 1190, 1485, 1100, 280, "", Center},
            {"GroupHeader1", "Label4", Label, 2290, 1485, 300, 280, "", Center, "～"},
            {"GroupHeader1", "txt日期2", Field, 2590, 1485, 1100, 280, "", Center},
            {"GroupHeader1", "Label5", Label, 8800, 1485, 1100, 280, "", Left, "印表日期："},
            {"GroupHeader1", "txt印表日期", Field, 9900, 1485, 900, 280},
            {"GroupHeader1", "Line1", Line, 90, 1800, 10710, 0},
            {"Detail", "Line2", Line, 90, 400, 10710, 0},
            {"GroupFooter1", "Label6", Label, 90, 80, 1200, 300, "", Left, "合　　計："},
            {"GroupFooter1", "txt筆數", Field, 1290, 80, 800, 300, "", Center},
            {"GroupFooter1", "Label7", Label, 2140, 80, 300, 300, "", Left, "件"},
            {"GroupFooter1", "Line3", Line, 90, 460, 10710, 0},
        };
        // Both arms are made spans because the two arrays differ in length and so in type, which
        // the conditional operator could not join.
        const std::span<const ListColumn> columns = receipt ? std::span<const ListColumn>(kReceiptListColumns)
                                                            : std::span<const ListColumn>(kIssueListColumns);
        // Three built names per column. The controls are given raw pointers into these byte
        // arrays, so a member holds them as long as the report lives, and nothing may alter them
        // after the loop.
        names_.reserve(columns.size() * 3);
        for (const ListColumn& c : columns) {
            const QByteArray field(c.field);
            // Dropping the three bytes of "txt" leaves the column name: txt日期 yields lbl日期 for the
            // caption, 日期 for the binding and ln日期 for the underline, in the order the three lines
            // below count back from the end.
            names_ << QByteArray("lbl") + field.mid(3) << field.mid(3) << QByteArray("ln") + field.mid(3);
            const char* caption = names_[names_.size() - 3].constData();
            const char* bind = names_[names_.size() - 2].constData();
            const char* underline = names_[names_.size() - 1].constData();
            all.push_back(
                {"GroupHeader1", caption, Label, c.left, 1860, c.width, 280, "", Center, c.caption});
            all.push_back({"GroupHeader1", underline, Line, c.left, 2160, c.width, 0});
            all.push_back({"Detail", c.field, Field, c.left, 60, c.width, 300, "", c.align, bind});
        }
        define(sections, all, "新細明體 11");
        page.paper = A4;
        page.landscape = false;
        page.setMargins(400, 400, 200, 1000);
    }

protected:
    // Without the reset a second run of the same report would add to the first one's count.
    void reportStart() override { count_ = 0; }
    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            s["txt公司名稱"].text = o_.companyName;
            s["txt印表日期"].text = core::TodayRocSlashed();
            s["txt日期1"].text = RocDatePattern(o_.dateFrom);
            s["txt日期2"].text = RocDatePattern(o_.dateTo);
        } else if (s.name == u"Detail") {
            // The bound field arrives with the row's own date text and is rewritten in place, so
            // the rows must bring the date unformatted.
            s["txt日期"].text = RocDatePattern(s["txt日期"].text);
            ++count_;
        } else if (s.name == u"GroupFooter1") {
            s["txt筆數"].text = QString::number(count_);
        }
    }

private:
    MovementListOptions o_;
    QList<QByteArray> names_;
    int count_ = 0;
};

} // namespace

std::unique_ptr<Report> MovementListReport(Movement m, const db::ListRows& rows,
                                           const MovementListOptions& options) {
    auto r = std::make_unique<MovementList>(m, options);
    r->setRows(rows.columns, rows.rows);
    return r;
}

} // namespace stock
