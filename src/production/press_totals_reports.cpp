/*
 * Lays out the press totals and joins two separate queries while printing. The constructor hands
 * the amount query to the report base and loads the order counts into a hash keyed by press. As
 * each detail row is formatted, its count is looked up by press name and the running totals grow.
 * The group footer then prints those totals, so it depends on all detail rows having been
 * formatted before it. reportStart clears the totals, which lets one object run more than once.
 */
#include "production/press_totals_reports.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"

namespace production {

using namespace report;

namespace {
// The page header and footer have no height; the headings sit in the group header, which repeats
// on every page. Each height has to hold its lowest control: Line2 at 2265 fits in 2280, Line5 at
// 450 in 465.
const SectionDef kSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 600},
    {"PageFooter", PageFooter, 0},
};
// Fields that name a column, 車別 and 金額, take their value from the query. The other fields are
// filled by name in format(), so renaming one means changing both places. A column keeps the same
// left edge and width in header, detail and footer, such as 4500 and 2520 for the amount.
const ControlDef kControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 1440, 0, 7830, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4050, 540, 2610, 480, "標楷體 18", Center, "車別統計總表"},
    {"GroupHeader1", "lbl日期", Label, 1440, 1425, 1260, 270},
    {"GroupHeader1", "txt日期_起", Field, 2700, 1425, 1080, 270, "", Center},
    {"GroupHeader1", "Label5", Label, 3780, 1425, 360, 270, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 4140, 1425, 1080, 270, "", Center},
    {"GroupHeader1", "Label6", Label, 6930, 1425, 1260, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 8190, 1425, 1080, 270},
    {"GroupHeader1", "Line1", Line, 1440, 1815, 7830, 0},
    {"GroupHeader1", "Label2", Label, 1440, 1905, 2520, 300, "", Center, "車　　別"},
    {"GroupHeader1", "Line2", Line, 1440, 2265, 2520, 0},
    {"GroupHeader1", "Label3", Label, 4500, 1905, 2520, 300, "", Center, "金　　額"},
    {"GroupHeader1", "Line3", Line, 4500, 2265, 2520, 0},
    {"GroupHeader1", "Label4", Label, 7560, 1905, 1710, 300, "", Center, "筆　數"},
    {"GroupHeader1", "Line4", Line, 7560, 2265, 1710, 0},
    {"Detail", "txt車別", Field, 1440, 75, 2520, 300, "", Center, "車別"},
    {"Detail", "txt金額", Field, 4500, 75, 2520, 300, "", Right, "金額", "#,##0"},
    {"Detail", "txt筆數", Field, 7560, 75, 1710, 300, "", Right},
    {"Detail", "Line5", Line, 1440, 450, 7830, 0},
    {"GroupFooter1", "Label7", Label, 1440, 90, 1260, 300, "", Left, "合　　計："},
    {"GroupFooter1", "txt總筆數", Field, 2700, 90, 630, 300, "", Center},
    {"GroupFooter1", "Label8", Label, 3330, 90, 360, 300, "", Left, "件"},
    {"GroupFooter1", "txt金額1", Field, 4500, 75, 2520, 300, "", Right},
    {"GroupFooter1", "txt筆數1", Field, 7560, 75, 1710, 300, "", Right},
    {"GroupFooter1", "Line6", Line, 1440, 540, 7830, 0},
};
} // namespace

// The counts are queried here, not during the run, so constructing the report can already throw
// db::Error. The counts then stay fixed for the life of the object.
PressTotalsReport::PressTotalsReport(const PressTotalsFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    define(kSections, kControls, "新細明體 12");
    const SqlQuery q = PressTotalsQuery(filter_);
    setQuery(q.sql, q.args);
    counts_ = PressOrderCounts(filter_);
}

void PressTotalsReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    ItemCount = 0;
    OrderCountTotal = 0;
    amountTotal_ = core::Exact();
}

void PressTotalsReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("lbl日期")].text = filter_.byMonth ? QStringLiteral("請款年月：") : QStringLiteral("接單日期：");
        // A billing month has no day part: 11304 is shown as 113/04, while the date 1130401 is
        // shown as 113/04/01.
        const QString pattern = filter_.byMonth ? QStringLiteral("###/##") : QStringLiteral("###/##/##");
        s[QStringLiteral("txt日期_起")].text = formatValue(filter_.from, pattern);
        s[QStringLiteral("txt日期_末")].text = formatValue(filter_.to, pattern);
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.name == u"Detail") {
        // The key is trimmed because PressOrderCounts trims its keys too. A press without an entry
        // gives 0.
        const int orders = counts_.value(value(QStringLiteral("車別")).toString().trimmed());
        s[QStringLiteral("txt筆數")].text = formatNumber(orders, QStringLiteral("#,##0"));
        // The total covers only the presses that have a printed line; entries of counts_ without
        // an amount row are not added. Each row must be formatted once, since a second pass would
        // add it again.
        OrderCountTotal += orders;
        amountTotal_ += core::Exact::stored(value(QStringLiteral("金額")));
        ++ItemCount;
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt總筆數")].text = QString::number(ItemCount);
        s[QStringLiteral("txt金額1")].text = formatNumber(amountTotal_, QStringLiteral("#,##0"));
        s[QStringLiteral("txt筆數1")].text = formatNumber(OrderCountTotal, QStringLiteral("#,##0"));
    }
}

} // namespace production
