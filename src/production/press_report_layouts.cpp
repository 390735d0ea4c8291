/*
 * Lays out the printed daily sheets and the detail list as sections and controls placed by
 * coordinates, then fills their texts while the report runs. The daily sheet gets its rows ready
 * padded and walks them with its own counter: the last row of a page decides what its footer shows
 * and which page number the next heading prints. That works only if every report fills whole pages
 * and Detail is formatted once per row, in order. The detail list runs its own query instead, adds
 * up its lines as they are formatted and prints the sums in the group footer.
 */
#include "production/press_report_layouts.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "report/format.h"

#include <vector>

namespace production {

namespace {

using report::Border;
using report::BorderBottom;
using report::Center;
using report::ControlDef;
using report::Field;
using report::Hidden;
using report::Label;
using report::Left;
using report::Line;
using report::Right;
using report::SectionDef;

// A line column of the daily sheet: caption, field, x range and array column.
struct SheetColumn {
    // Serves both as the heading control's name and as its text.
    const char* caption;
    const char* field;
    // Neighbouring columns share an edge, so moving one `to` means moving the next `from`; the
    // width is the difference of the two.
    int from, to;
    // Position in the rows of dailySheetRows. A change to that SELECT list must be followed here
    // and in the fixed positions used by format().
    int column;
    bool amount; // shown through FormatAmountText
    bool time;   // the last 11 characters
};

// Positions 19 to 24 (price, run times, hours, remark) are left out here and appear only on the
// landscape sheet.
const SheetColumn kPortrait[] = {
    {"客　戶", "fld客戶簡稱", 90, 1260, 6, false, false},
    {"品　　　　　　　名", "fld印件名稱", 1260, 6030, 7, false, false},
    {"正色", "fld正色", 6030, 6750, 8, false, false},
    {"反色", "fld反色", 6750, 7470, 9, false, false},
    {"金　額", "fld金額", 7470, 8550, 10, true, false},
    {"另收金額", "fld另收金額", 8550, 9630, 11, true, false},
    {"下機車數", "fld下機車數", 9630, 10710, 12, true, false},
};
// Ends at 14670, the right edge the constructor uses for landscape; the portrait table ends at
// 10710 in the same way.
const SheetColumn kLandscape[] = {
    {"客　戶", "fld客戶簡稱", 90, 1260, 6, false, false},
    {"品　　　　名", "fld印件名稱", 1260, 4680, 7, false, false},
    {"正色", "fld正色", 4680, 5310, 8, false, false},
    {"反色", "fld反色", 5310, 5940, 9, false, false},
    {"單  價", "fld單價", 5940, 6840, 19, true, false},
    {"金  額", "fld金額", 6840, 7920, 10, true, false},
    {"另收金額", "fld另收金額", 7920, 9000, 11, true, false},
    {"下機車數", "fld下機車數", 9000, 10080, 12, true, false},
    {"上機時間", "fld上機時間", 10080, 11340, 20, false, true},
    {"下機時間", "fld下機時間", 11340, 12600, 21, false, true},
    {"耗時", "fld耗時", 12600, 13230, 23, true, false},
    {"備　註", "fld備註", 13230, 14670, 24, false, false},
};

std::span<const SheetColumn> columnsOf(bool landscape) {
    if (landscape) return kLandscape;
    return kPortrait;
}

// Gives nullptr when the orientation has no such column, as for fld單價 in portrait.
const SheetColumn* columnNamed(bool landscape, const char* field) {
    for (const SheetColumn& c : columnsOf(landscape))
        if (qstrcmp(c.field, field) == 0) return &c;
    return nullptr;
}

// Drops the year of a run stamp: "104/08/15-08:30" has 15 characters and becomes "08/15-08:30". A
// two-digit year gives the same form, and shorter texts stay as they are.
QString lastEleven(const QString& text) { return text.size() > 11 ? text.right(11) : text; }

// "###,###,##0" of a total; an empty or unreadable text counts 0.
QString wholeTotal(const QString& text) {
    // For example 1234.5 is rounded to 1235 and shown as "1,235".
    return report::formatNumber(core::RoundHalfAway(core::LeadingNumber(text), 0), QStringLiteral("###,###,##0"));
}

} // namespace

// Builds one control list for either orientation. linesPerPage must be the value the rows were
// padded with, or the footers fall in the middle of a report; it is raised to at least 1 because
// format() divides by it.
DailySheetLayout::DailySheetLayout(const db::ListRows& rows, bool landscape, int linesPerPage,
                                   const QString& companyName)
    : rows_(rows.rows), landscape_(landscape), lines_(qMax(1, linesPerPage)), company_(companyName) {
    // Right edge of the last column. All widths and right-aligned blocks derive from it: portrait
    // has a width of 10620, landscape 14580.
    const int right = landscape ? 14670 : 10710;
    const int width = right - 90;
    static const SectionDef sections[] = {
        {"PageHeader1", report::PageHeader, 2610},
        {"Detail", report::Detail, kLineBand},
        {"PageFooter1", report::PageFooter, 0},
    };
    std::vector<ControlDef> c{
        {"PageHeader1", "fld公司名稱", Field, 90, 0, width, 450, "標楷體 16 bold", Center},
        {"PageHeader1", "lbl標題", Label, 90, 540, width, 480, "標楷體 18 bold", Center, "工作日報表"},
        {"PageHeader1", "lbl頁次", Label, right - 2880, 540, 1500, 360, "", Left, "頁        次："},
        {"PageHeader1", "fld頁次", Field, right - 1380, 540, 1380, 360, "", Left},
        {"PageHeader1", "lbl工作單號", Label, right - 2880, 1080, 1500, 360, "", Left, "工作單號："},
        {"PageHeader1", "fld工作單號", Field, right - 1380, 1080, 1380, 360, "", Left},
    };
    // Each caption and its field take 720 + 1800 = 2520 units, which is exactly the narrowest gap,
    // from 5580 to 8100 in portrait.
    const int x[4] = {180, landscape ? 3780 : 2880, landscape ? 7380 : 5580, landscape ? 10980 : 8100};
    const char* captions[4] = {"機號：", "班別：", "日期：", "機長："};
    const char* fields[4] = {"fld車別", "fld班別", "fld日期", "fld機長"};
    for (int i = 0; i < 4; ++i) {
        c.push_back({"PageHeader1", captions[i], Label, x[i], 1620, 720, 360, "", Left, captions[i]});
        c.push_back({"PageHeader1", fields[i], Field, x[i] + 720, 1620, 1800, 360, "", Left});
    }
    for (const SheetColumn& col : columnsOf(landscape)) {
        // The heading cell and the Detail cell below it take the same x range, so the borders of
        // the two line up.
        c.push_back({"PageHeader1", col.caption, Label, col.from, 2250, col.to - col.from, 360, "", Center,
                     col.caption, "", 1, Border});
        c.push_back({"Detail", col.field, Field, col.from, 75, col.to - col.from, 360, "",
                     col.amount ? Right : (col.time ? Center : Left), "", "", 1, Border});
    }
    // Both tables hold these two fields, and the pointers are used unchecked below. Neither column
    // may be dropped or renamed in one table alone.
    const SheetColumn* amount = columnNamed(landscape, "fld金額");
    const SheetColumn* extra = columnNamed(landscape, "fld另收金額");
    // From here on the Detail controls belong to the page's footer part. They start hidden and lie
    // at 525 or lower, below the line cells that end at 75 + 360 = 435; format() tells the two
    // groups apart by that gap.
    c.push_back({"Detail", "lbl合計", Label, 90, 525, 1170, 360, "", Center, "合　計", "", 1, Hidden});
    c.push_back({"Detail", "fld金額1", Field, amount->from, 525, amount->to - amount->from, 360, "", Right, "", "", 1,
                 Hidden});
    c.push_back({"Detail", "fld另收金額1", Field, extra->from, 525, extra->to - extra->from, 360, "", Right, "", "",
                 1, Hidden});
    c.push_back({"Detail", "lbl接下頁", Label, right - 1080, 525, 1080, 360, "", Right, "接下頁", "", 1, Hidden});
    const char* notes[3] = {"fld機器保養1", "fld機器保養2", "fld機器保養3"};
    const int noteTop[3] = {990, 1350, 1710};
    for (int i = 0; i < 3; ++i)
        c.push_back({"Detail", notes[i], Field, 600, noteTop[i], right - 600, 360, "", Left, "", "", 1, Hidden});
    c.push_back({"Detail", "lbl備", Label, 90, 990, 450, 360, "", Center, "備", "", 1, Hidden});
    c.push_back({"Detail", "lbl註", Label, 90, 1710, 450, 360, "", Center, "註", "", 1, Hidden});
    const char* signs[3] = {"主　管：", "審　核：", "經　辦："};
    const char* rules[3] = {"lne主管", "lne審核", "lne經辦"};
    for (int i = 0; i < 3; ++i) {
        // Three equal blocks: in portrait they start at 90, 3630 and 7170. Each rule begins 1080
        // into its block, after the caption, and stops 320 before the next one.
        const int left = 90 + i * width / 3;
        c.push_back({"Detail", signs[i], Label, left, 2250, 1080, 360, "", Left, signs[i], "", 1, Hidden});
        c.push_back({"Detail", rules[i], Line, left + 1080, 2580, width / 3 - 1400, 0, "", Left, "", "", 1, Hidden});
    }
    define(sections, c, "新細明體 10");
    page.landscape = landscape;
    page.setMargins(500, 400, 200, 0);
    // The base class gets the same rows that format() reads from rows_, so counter_ and the
    // engine's current row stay in step.
    setRows(rows.columns, rows.rows);
}

// A row outside the data gives an empty text, so a heading can be formatted even when there are no
// rows.
QString DailySheetLayout::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return {};
    return core::TrimmedText(rows_[row].value(column));
}

// Without this reset a second run of the same object would start behind the last row and print
// empty sheets.
void DailySheetLayout::reportStart() {
    counter_ = 0;
    pageNumber_ = 1;
    page.landscape = landscape_;
    page.setMargins(500, 400, 200, 0);
}

// The page heading is filled from the row counter_ points at. Detail advances the counter at its
// end, so by the time a new page begins it already stands on that page's first row.
void DailySheetLayout::format(report::Section& s) {
    const int r = counter_;
    if (s.band == report::PageHeader) {
        // The heading belongs to the report of the page's first row.
        s[QStringLiteral("fld公司名稱")].text = company_;
        s[QStringLiteral("fld工作單號")].text = cell(r, 0);
        s[QStringLiteral("fld日期")].text = report::formatValue(cell(r, 1), QStringLiteral("###/##/##"));
        s[QStringLiteral("fld車別")].text = cell(r, 2);
        s[QStringLiteral("fld班別")].text = cell(r, 3);
        s[QStringLiteral("fld機長")].text = cell(r, 4);
        s[QStringLiteral("fld頁次")].text = QString::number(pageNumber_);
        return;
    }
    if (s.band != report::Detail) return;
    // With 22 lines per page, rows 21, 43 and 65 (counted from 0) end a page. The count runs over
    // the whole print and not per report, which is right only because each report is padded to
    // whole pages.
    const bool pageEnds = (r + 1) % lines_ == 0;
    s.height = pageEnds ? kFooterBand : kLineBand;
    // The last line of a page grows from 455 to 2700 units and shows its footer controls; other
    // lines hide them again, since the section's controls are reused from row to row.
    for (report::Control& c : s.controls)
        if (c.top >= 450) c.visible = pageEnds;
    const int last = int(rows_.size()) - 1;
    if (r > last) return;
    for (const SheetColumn& col : columnsOf(landscape_)) {
        const QString v = cell(r, col.column);
        s[QString::fromUtf8(col.field)].text = col.amount ? core::FormatAmountText(v) : col.time ? lastEleven(v) : v;
    }
    for (int i = 0; i < 3; ++i)
        s[QStringLiteral("fld機器保養%1").arg(i + 1)].text = cell(r, 13 + i);
    // The loop above has just shown this caption with the rest of the footer, so it is hidden
    // again until the report is known to go on.
    s[QStringLiteral("lbl接下頁")].visible = false;
    // These totals are the report's own stored figures, repeated on each of its rows; nothing is
    // added up here.
    QString amount = wholeTotal(cell(r, 16)), extra = wholeTotal(cell(r, 17));
    // A change of report is tested first: its last row also ends a page, and the next heading must
    // then print page 1 instead of counting on. The very last row meets neither condition and
    // keeps its totals.
    if (r + 1 <= last && cell(r + 1, 0) != cell(r, 0)) {
        pageNumber_ = 1; // the next row starts another report
    } else if (r + 1 <= last && pageEnds) {
        // The report goes on over the page: no totals yet.
        ++pageNumber_;
        amount = extra = QStringLiteral("******");
        s[QStringLiteral("lbl接下頁")].visible = true;
    }
    s[QStringLiteral("fld金額1")].text = amount;
    s[QStringLiteral("fld另收金額1")].text = extra;
    // The break is forced after the footer line; the last row gets none, which would otherwise add
    // an empty page.
    s.newPageAfter = pageEnds && r < last;
    // Must stay the last step: everything above, the look at row r + 1 included, refers to the row
    // being printed.
    ++counter_;
}

// Sets up the list and hands the base class its query. Only the group sections carry headings and
// totals; the group header is repeated on every page and so takes the place of a page header.
DetailListLayout::DetailListLayout(const DetailListFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    static const SectionDef sections[] = {
        {"GroupHeader1", report::GroupHeader, 2085, "", report::RepeatOnEveryPage},
        {"Detail", report::Detail, 360},
        {"GroupFooter1", report::GroupFooter, 1140},
    };
    struct ListColumn {
        const char* caption;
        const char* field;
        const char* bind;
        int left, width;
        report::Align align;
        const char* format;
    };
    // Positions leave 30 units between columns (0 + 900, then 930), so each heading gets its own
    // underline. The last column ends at 10950, the width of the title. `bind` names a column of
    // the query's result.
    static const ListColumn columns[] = {
        {"日　期", "txt日期", "日期", 0, 900, Center, "###/##/##"},
        {"機　號", "txt車別", "車別", 930, 900, Left, ""},
        {"班　別", "txt班別", "班別", 1860, 720, Left, ""},
        {"客　戶", "txt客戶簡稱", "客戶簡稱", 2610, 1170, Left, ""},
        {"品　　　　名 ", "txt印件名稱1", "印件名稱1", 3810, 2790, Left, ""},
        {"正色", "txt正色", "正色", 6630, 540, Right, ""},
        {"反色", "txt反色", "反色", 7200, 540, Right, ""},
        {"金　額", "txt小計", "小計", 7770, 1080, Right, ""},
        {"另收金額", "txt另收金額", "另收金額", 8880, 1020, Right, ""},
        {"下機車數", "txt下機車數", "下機車數", 9930, 1020, Right, ""},
    };
    // The three sums in the footer repeat the left edge and width of their columns (7770, 8880,
    // 9930); move them together with the table above.
    std::vector<ControlDef> c{
        {"GroupHeader1", "txt公司名稱", Field, 0, 0, 10950, 450, "標楷體 16 bold", Center},
        {"GroupHeader1", "lbl標題", Label, 0, 540, 10950, 480, "標楷體 18 bold", Center, "工作日報明細表"},
        {"GroupHeader1", "lbl頁次", Label, 8400, 1125, 1200, 270, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Field, 9600, 1125, 1200, 270, "", Left},
        {"GroupHeader1", "lbl日期", Label, 0, 1395, 1080, 270, "", Left, "日　　期："},
        {"GroupHeader1", "txt日期_起", Field, 1080, 1395, 1000, 270, "", Left},
        {"GroupHeader1", "lbl至", Label, 2080, 1395, 300, 270, "", Center, "～"},
        {"GroupHeader1", "txt日期_末", Field, 2380, 1395, 1000, 270, "", Left},
        {"GroupHeader1", "lbl印表日期", Label, 8400, 1395, 1200, 270, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Field, 9600, 1395, 1200, 270, "", Left},
        {"GroupFooter1", "lbl合計", Label, 0, 90, 1080, 300, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Field, 1080, 90, 720, 300, "", Right},
        {"GroupFooter1", "lbl件", Label, 1830, 90, 300, 300, "", Left, "件"},
        {"GroupFooter1", "txt小計1", Field, 7770, 90, 1080, 300, "", Right},
        {"GroupFooter1", "txt另收金額1", Field, 8880, 90, 1020, 300, "", Right},
        {"GroupFooter1", "txt下機車數1", Field, 9930, 90, 1020, 300, "", Right},
    };
    for (const ListColumn& col : columns) {
        c.push_back({"GroupHeader1", col.caption, Label, col.left, 1770, col.width, 270, "", col.align, col.caption,
                     "", 1, BorderBottom});
        c.push_back({"Detail", col.field, Field, col.left, 45, col.width, 270, "", col.align, col.bind, col.format});
    }
    const char* signs[3] = {"主　管：", "審　核：", "經　辦："};
    const char* rules[3] = {"lne主管", "lne審核", "lne經辦"};
    for (int i = 0; i < 3; ++i) {
        const int left = i * 3650;
        c.push_back({"GroupFooter1", signs[i], Label, left, 720, 1080, 300, "", Left, signs[i]});
        c.push_back({"GroupFooter1", rules[i], Line, left + 1080, 1020, 2300, 0, "", Left});
    }
    define(sections, c, "新細明體 10");
    // The same builder serves detailListCount, so the count and the printed lines follow one
    // selection.
    const DetailListQuery q = detailListQuery(filter);
    setQuery(q.sql, q.args);
}

// The sums and counters are kept across sections and must be cleared here, or a second run would
// add to the first one's totals.
void DetailListLayout::reportStart() {
    page.landscape = false;
    page.setMargins(300, 400, 200, 1000);
    headings_ = 0;
    lines_ = 0;
    amount_ = extra_ = impressions_ = core::Exact();
}

void DetailListLayout::format(report::Section& s) {
    auto amountText = [](const QVariant& v) { return core::FormatAmountText(core::TrimmedText(v)); };
    if (s.name == u"GroupHeader1") {
        // The header comes once on each page, so counting its calls gives the page number.
        s[QStringLiteral("txt頁次")].text = QString::number(++headings_);
        s[QStringLiteral("txt日期_起")].text = report::formatValue(filter_.dateFrom.trimmed(), QStringLiteral("###/##/##"));
        // Same open end as in detailListQuery, so the heading names the bound that was really
        // searched; change both together.
        const QString to = filter_.dateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : filter_.dateTo.trimmed();
        s[QStringLiteral("txt日期_末")].text = report::formatValue(to, QStringLiteral("###/##/##"));
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.name == u"Detail") {
        // Replaces the bound raw value of the three amount columns with its formatted text.
        s[QStringLiteral("txt小計")].text = amountText(value(QStringLiteral("小計")));
        s[QStringLiteral("txt另收金額")].text = amountText(value(QStringLiteral("另收金額")));
        s[QStringLiteral("txt下機車數")].text = amountText(value(QStringLiteral("下機車數")));
        // The sums take the stored values and not the formatted texts, so formatting cannot alter
        // a total.
        amount_ += core::Exact::stored(value(QStringLiteral("小計")));
        extra_ += core::Exact::stored(value(QStringLiteral("另收金額")));
        impressions_ += core::Exact::stored(value(QStringLiteral("下機車數")));
        ++lines_;
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt筆數")].text = QString::number(lines_);
        s[QStringLiteral("txt小計1")].text = core::FormatAmountText(core::AmountText(amount_));
        s[QStringLiteral("txt另收金額1")].text = core::FormatAmountText(core::AmountText(extra_));
        s[QStringLiteral("txt下機車數1")].text = core::FormatAmountText(core::AmountText(impressions_));
    }
}

} // namespace production
