/*
 * Builds the queries and layouts for the monthly billing summary and the turnover ranking. Both
 * turn the same filter into a source (view and customer columns) and a range, which the shared db
 * functions make into SQL, so the reports and the check for rows select alike. The summary starts
 * from a common heading and adds its columns from one of three tables, while the ranking has a
 * fixed layout. Each constructor defines its sections first, then adjusts the page and sets the
 * query.
 */
#include "billing/ar_monthly_summary.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "db/monthly_summary.h"
#include "report/format.h"

using namespace report;

namespace billing {

namespace {

// One column of a summary layout, from which the constructor makes the heading, the rule under it
// and the detail field. Entries must run from left to right, because an empty heading lets the
// heading before it extend over the column. Right alignment marks an amount.
struct SummaryColumn {
    const char* heading;
    const char* name;  // detail field
    const char* field; // bound column; "" = a column left empty for handwriting
    int left, width;
    Align align;
};

// Layout 1: customer, the three amounts and four columns filled in by hand.
const SummaryColumn kSummaryColumns1[] = {
    {"客　戶", "txt客戶代號", "客戶代號", 90, 1080, Left},
    {"", "txt客戶簡稱", "客戶簡稱", 1215, 1800, Left},
    {"合　計", "txt合計", "合計", 3060, 1170, Right},
    {"稅　額", "txt稅額", "稅額", 4275, 990, Right},
    {"總　計", "txt總計", "總計", 5310, 1170, Right},
    {"實收金額", "txt實收金額", "", 6525, 1170, Center},
    {"差　異", "txt差異", "", 7740, 990, Center},
    {"票　期", "txt票期", "", 8775, 900, Center},
    {"備　註", "txt備註", "", 9720, 1005, Center},
};
const SummaryColumn kSummaryColumns2[] = {
    {"客　　戶", "txt客戶代號", "客戶代號", 90, 1080, Left},
    {"", "txt客戶簡稱", "客戶簡稱", 1215, 1620, Left},
    {"聯   絡   電   話", "txt電話1", "電話1", 2880, 1620, Left},
    {"聯  絡  人", "txt聯絡人", "聯絡人", 4545, 1170, Left},
    {"合　　計", "txt合計", "合計", 5760, 1620, Right},
    {"稅　額", "txt稅額", "稅額", 7425, 1440, Right},
    {"總　　計", "txt總計", "總計", 8910, 1800, Right},
};
const SummaryColumn kSummaryColumns3[] = {
    {"客　　戶", "txt客戶代號", "客戶代號", 90, 990, Left},
    {"", "txt客戶全銜", "客戶全銜", 1125, 3150, Left},
    {"統一編號", "txt統一編號", "統一編號", 4320, 1080, Left},
    {"聯  絡  電  話", "txt電話1", "電話1", 5445, 1530, Left},
    {"合　計", "txt合計", "合計", 7020, 1260, Right},
    {"稅　額", "txt稅額", "稅額", 8325, 1080, Right},
    {"總　計", "txt總計", "總計", 9450, 1260, Right},
};

// Appends a control to a section that define has already created. Text arrives as UTF-8, so the
// Chinese font names need fromUtf8 to survive.
void addSummaryControl(Section& s, Kind kind, const QString& name, int left, int top, int width, int height,
                       const char* font, Align align, const QString& text, const QString& field = {},
                       const QString& format = {}) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.font = Font::parse(QString::fromUtf8(font));
    c.align = align;
    c.text = text;
    c.field = field;
    c.format = format;
    s.controls.append(c);
}

// The heading shared by the monthly summary and the ranking: company, title with
// the kind beside it, page number and print date.
const ControlDef kSummaryHeading[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},
    {"GroupHeader1", "lblTitle", Label, 3420, 570, 3060, 450, "標楷體 18", Center, "每月請款總表"},
    {"GroupHeader1", "lbl種類", Label, 6570, 630, 1080, 400, "標楷體 16", Left},
    {"GroupHeader1", "lbl頁次", Label, 8370, 1080, 1260, 300, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9630, 1080, 1080, 300},
    {"GroupHeader1", "lbl請款年月", Label, 90, 1440, 1260, 300, "", Left, "請款年月："},
    {"GroupHeader1", "lbl印表日期", Label, 8370, 1440, 1260, 300, "", Left, "印表日期："},
    {"GroupHeader1", "Line1", Line, 90, 1800, 10620, 0},
    {"Detail", "Line3", Line, 90, 405, 10620, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 60, 1260, 355, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1350, 60, 720, 355, "", Center},
    {"GroupFooter1", "lbl件", Label, 2070, 60, 360, 355, "", Left, "件"},
    {"GroupFooter1", "Line4", Line, 90, 480, 10620, 0},
};

// Grouping on 請款年月 gives a month its own heading and totals, and NewPageAfter on the footer starts
// the next month on a new page. The query must therefore deliver a month's rows together.
const SectionDef kSummarySections[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "請款年月", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 495, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};

db::MonthlySummarySource summarySource(const MonthlySummaryFilter& f) {
    return {MonthlySummaryView(f.kind), QStringLiteral("客戶代號"), QStringLiteral("客戶全銜")};
}

// The values are matched to the target's members by position, so their order here must follow that
// struct. Swapping two of the text bounds would still compile.
db::MonthlySummaryRange summaryRange(const MonthlySummaryFilter& f) {
    return {f.monthFrom, f.monthTo, f.customerFrom, f.customerTo, f.byTotal};
}

} // namespace

// Anything other than 加工, an empty kind included, selects the printing-work view.
QString MonthlySummaryView(const QString& kind) {
    return kind == QStringLiteral("加工") ? QStringLiteral("每月請款_頭手") : QStringLiteral("每月請款_印工");
}

QString MonthlySummarySql(const MonthlySummaryFilter& f, QVariantList& args) {
    return db::monthlySummarySql(summarySource(f), summaryRange(f), args);
}

QString TurnoverRankingSql(const MonthlySummaryFilter& f, QVariantList& args) {
    return db::rankingSql(summarySource(f), summaryRange(f), args);
}

// ranking tells the check which of the two reports is about to open, since a customer needs a
// positive sum to appear in the ranking.
bool MonthlySummaryHasRows(const MonthlySummaryFilter& f, bool ranking) {
    return db::monthlySummaryHasRows(summarySource(f), summaryRange(f), ranking);
}

// The defaults stand only when the table has no row. A row replaces both values, and int() drops
// any fraction, so 567.8 becomes 567. With several rows just the first one returned counts, and
// the query sets no order.
SummaryMargins ReadSummaryMargins() {
    SummaryMargins m;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "上邊界", "下邊界" FROM "請款單設定")"));
    if (q.next()) {
        m.top = int(db::val(q.value(0)));
        m.bottom = int(db::val(q.value(1)));
    }
    return m;
}

// The base class has the same name in another namespace, hence the report:: qualifier. layout must
// be 1, 2 or 3: the columns fall back to the first table for other values, but the print width
// does not. define has to run before section(), which looks up what it created.
MonthlySummaryReport::MonthlySummaryReport(int layout, const MonthlySummaryFilter& filter,
                                           const QString& companyName, SummaryMargins margins)
    : report::MonthlySummaryReport(filter.kind, companyName) {
    const char* font = layout == 3 ? "新細明體 11" : "新細明體 12";
    define(kSummarySections, kSummaryHeading, font);
    std::span<const SummaryColumn> columns = kSummaryColumns1;
    if (layout == 2) columns = kSummaryColumns2;
    if (layout == 3) columns = kSummaryColumns3;
    Section& head = section(QStringLiteral("GroupHeader1"));
    Section& detail = section(QStringLiteral("Detail"));
    Section& foot = section(QStringLiteral("GroupFooter1"));
    if (layout == 3) foot.height = 510;
    addSummaryControl(head, Field, QStringLiteral("fld請款年月"), 1350, 1440, 2400, 300, font, Left, {},
                      QStringLiteral("請款年月"));
    addSummaryControl(head, Field, QStringLiteral("txt請款年月"), 3800, 1440, 0, 0, font, Left, {},
                      QStringLiteral("請款年月"));
    head[QStringLiteral("txt請款年月")].visible = false;
    addSummaryControl(head, Label,
                      layout == 1 ? QStringLiteral("fld印表日期") : QStringLiteral("txt印表日期"), 9630, 1440,
                      1080, 300, font, Left, {});
    // A heading spans its column and the columns after it that have none.
    for (int i = 0; i < int(columns.size()); ++i) {
        const SummaryColumn& c = columns[i];
        if (*c.heading) {
            // In layout 1 the customer heading starts at 90 and its own column ends at 1170. The
            // next column has no heading, so the right edge moves to 1215 + 1800 = 3015 and the
            // label becomes 2925 wide. The rule is inset by 45 at both ends and runs from 135 to
            // 2970.
            int right = c.left + c.width;
            for (int j = i + 1; j < int(columns.size()) && !*columns[j].heading; ++j)
                right = columns[j].left + columns[j].width;
            addSummaryControl(head, Label, QStringLiteral("lbl%1").arg(i), c.left, 1905, right - c.left, 300,
                              font, Center, QString::fromUtf8(c.heading));
            addSummaryControl(head, Line, QStringLiteral("LineH%1").arg(i), c.left + 45, 2220,
                              right - c.left - 90, 0, font, Left, {});
        }
        // Alignment decides the number format, so a right-aligned text column added to a table
        // would be formatted as an amount.
        const bool amount = c.align == Right;
        addSummaryControl(detail, Field, QString::fromUtf8(c.name), c.left, 60, c.width, 300, font, c.align,
                          {}, QString::fromUtf8(c.field), amount ? QStringLiteral("#,##0") : QString());
    }
    // Finds a column's position by its bound field, so the totals follow the chosen layout. The
    // three fields asked for below occur in all three tables; a missing one would give a position
    // and width of 0.
    auto under = [&](const char* field) {
        for (const SummaryColumn& c : columns)
            if (qstrcmp(c.field, field) == 0) return std::pair{c.left, c.width};
        return std::pair{0, 0};
    };
    const auto [l1, w1] = under("合計");
    const auto [l2, w2] = under("稅額");
    const auto [l3, w3] = under("總計");
    // A total reaches 300 twips left of its column for its larger sum, but not into the total
    // before it.
    const auto total = [&](const char* name, int left, int width, int leftmost) {
        // In layout 1 the first total moves from 3060 to 2760 and becomes 1470 wide. The tax total
        // could start at 3975, but the column before it ends at 3060 + 1170 = 4230, so it starts
        // there. Right edges stay put, which keeps the totals aligned with the amounts above.
        const int from = qMax(left - 300, leftmost);
        addSummaryControl(foot, Label, QString::fromUtf8(name), from, 60, left + width - from, 355, font,
                          Right, {});
    };
    total("Field2", l1, w1, 0);
    total("Field1", l2, w2, l1 + w1);
    total("txt總金額", l3, w3, l2 + w2);
    page.setMargins(400, margins.top, 200, margins.bottom);
    // The width has to reach the end of the last column: 9720 + 1005 = 10725 in layout 1 and 9450
    // + 1260 = 10710 in layout 3.
    page.printWidth = layout == 1 ? 10725 : layout == 2 ? 10740 : 10710;
    QVariantList args;
    const QString sql = MonthlySummarySql(filter, args);
    setQuery(sql, args);
}

namespace {

// Unlike the summary, the heading has no group key and the footer forces no new page, so the
// ranking runs on as one list with one total.
const SectionDef kRankingSections[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 495},
    {"PageFooter", PageFooter, 0},
};

// 序號 and 名次 are labels without a bound column, as the query returns just code, name and amount.
// The total Field1 ends at 5310 + 2700 = 8010, level with the amount column (6210 + 1800), and
// starts 900 further left to hold a larger sum in a larger font.
const ControlDef kRankingControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10575, 540, "標楷體 20", Center},
    {"GroupHeader1", "lblTitle", Label, 3420, 570, 3060, 450, "標楷體 18", Center, "營業額排行榜"},
    {"GroupHeader1", "lbl種類", Label, 6570, 630, 1080, 400, "標楷體 16", Left},
    {"GroupHeader1", "lbl請款年月", Label, 90, 1080, 1260, 300, "", Left, "請款年月："},
    {"GroupHeader1", "txt日期_起", Label, 1350, 1080, 900, 300},
    {"GroupHeader1", "lbl至", Label, 2250, 1080, 360, 300, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Label, 2610, 1080, 900, 300},
    {"GroupHeader1", "lbl頁次", Label, 8280, 1080, 1260, 300, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9540, 1080, 1080, 300},
    {"GroupHeader1", "lbl印表日期", Label, 8280, 1440, 1260, 300, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9540, 1440, 1080, 300},
    {"GroupHeader1", "Line1", Line, 90, 1800, 10575, 0},
    {"GroupHeader1", "lbl客戶代號", Label, 90, 1905, 1440, 300, "", Center, "客 戶 代 號"},
    {"GroupHeader1", "LineH1", Line, 135, 2220, 1350, 0},
    {"GroupHeader1", "lbl客戶全銜", Label, 1620, 1905, 4500, 300, "", Center, "客　　　戶　　　名　　　稱"},
    {"GroupHeader1", "LineH2", Line, 1665, 2220, 4410, 0},
    {"GroupHeader1", "lbl金額", Label, 6210, 1905, 1800, 300, "", Center, "營　業　額"},
    {"GroupHeader1", "LineH3", Line, 6255, 2220, 1710, 0},
    {"GroupHeader1", "lbl序號", Label, 8100, 1905, 990, 300, "", Center, "序號"},
    {"GroupHeader1", "LineH4", Line, 8145, 2220, 900, 0},
    {"GroupHeader1", "lbl名次", Label, 9180, 1905, 1440, 300, "", Center, "名　次"},
    {"GroupHeader1", "LineH5", Line, 9225, 2220, 1350, 0},
    {"Detail", "txt客戶代號", Field, 90, 60, 1440, 300, "", Left, "客戶代號"},
    {"Detail", "txt客戶全銜", Field, 1620, 60, 4500, 300, "", Left, "客戶全銜"},
    {"Detail", "txt金額", Field, 6210, 60, 1800, 300, "", Right, "金額", "#,##0"},
    {"Detail", "txt序號", Label, 8100, 60, 990, 300, "", Center},
    {"Detail", "txt名次", Label, 9180, 60, 1440, 300, "", Center},
    {"Detail", "Line3", Line, 90, 405, 10575, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 60, 1260, 355, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1350, 60, 720, 355, "", Center},
    {"GroupFooter1", "lbl件", Label, 2070, 60, 360, 355, "", Left, "件"},
    {"GroupFooter1", "Field1", Label, 5310, 30, 2700, 400, "新細明體 14", Right},
    {"GroupFooter1", "Line4", Line, 90, 480, 10575, 0},
};

} // namespace

// The base class receives the kind and the months, while the customer bounds go into the query
// alone. Both come from the same filter, so the months given to the base are those selected.
TurnoverRankingReport::TurnoverRankingReport(const MonthlySummaryFilter& filter, const QString& companyName)
    : report::RankingReport(filter.kind, companyName, filter.monthFrom, filter.monthTo) {
    define(kRankingSections, kRankingControls);
    page.setMargins(300, 400, 200, 1000);
    page.printWidth = 10665;
    QVariantList args;
    const QString sql = TurnoverRankingSql(filter, args);
    setQuery(sql, args);
}

} // namespace billing
