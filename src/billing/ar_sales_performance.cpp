/*
 * Prints the orders of each salesperson with amount, gross profit and a finished mark, each
 * person's list ending in totals and a new page. performanceConditions builds the WHERE text and
 * its values for both the test for rows and the report's query, so the two agree. During the run,
 * format works out the profit of a line, adds it to running totals kept in the report object and
 * writes them in the group footer. Those totals are right only because the query sorts by
 * salesperson.
 */
#include "billing/ar_sales_performance.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "report/format.h"

using namespace report;

namespace billing {

namespace {

// Appends four values in the order of the question marks, so the returned text must be the first
// part of a statement that has placeholders. Bounds are compared as text: an empty end date
// becomes "9999999", which no 7-digit date exceeds, and an empty last code the open code bound.
QString performanceConditions(const SalesPerformanceFilter& f, QVariantList& args) {
    args << core::BoundText(f.dateFrom)
         << (core::BoundText(f.dateTo).isEmpty() ? QStringLiteral("9999999") : core::BoundText(f.dateTo))
         << core::BoundText(f.staffFrom)
         << (core::BoundText(f.staffTo).isEmpty() ? core::kOpenCodeEnd : core::BoundText(f.staffTo));
    // A missing month is neither billed nor unbilled: only 全部 lists it.
    QString finished;
    if (f.mode == QStringLiteral("已完工"))
        finished = QStringLiteral(R"( AND "請款年月" <> '')");
    else if (f.mode == QStringLiteral("未完工"))
        finished = QStringLiteral(R"( AND "請款年月" = '')");
    return QStringLiteral(R"( WHERE "接單日期" BETWEEN ? AND ? AND "業務員代號" BETWEEN ? AND ?%1)")
        .arg(finished);
}

// A group per 業務員代號 whose heading repeats on every page; the footer then forces a new page, so two
// salespeople never share one.
const SectionDef kPerformanceSections[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "業務員代號", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 495, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};

// txt毛利 and txt完工 are labels because format computes them. The columns they come from, 合計 and
// 請款年月, are present as hidden fields without size.
const ControlDef kPerformanceControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "lblTitle", Label, 4275, 570, 2340, 450, "標楷體 18", Center, "業績統計表"},
    {"GroupHeader1", "lbl業務員名稱", Label, 90, 1425, 1440, 300, "", Left, "業務員名稱："},
    {"GroupHeader1", "txt業務員名稱", Field, 1530, 1425, 3000, 300, "", Left, "業務員名稱"},
    {"GroupHeader1", "lbl印表日期", Label, 8370, 1425, 1260, 300, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9630, 1425, 1170, 300},
    {"GroupHeader1", "Line1", Line, 90, 1800, 10710, 0},
    {"GroupHeader1", "lbl訂單單號", Label, 90, 1905, 1260, 300, "", Center, "訂單單號"},
    {"GroupHeader1", "lbl接單日期", Label, 1395, 1905, 1080, 300, "", Center, "接單日期"},
    {"GroupHeader1", "lbl印件名稱", Label, 2520, 1905, 4050, 300, "", Center, "印　　件　　名　　稱"},
    {"GroupHeader1", "lbl數量", Label, 6615, 1905, 1080, 300, "", Center, "數　量"},
    {"GroupHeader1", "lbl金額", Label, 7740, 1905, 1170, 300, "", Center, "金　額"},
    {"GroupHeader1", "lbl毛利", Label, 8955, 1905, 1170, 300, "", Center, "毛　利"},
    {"GroupHeader1", "lbl完工", Label, 10170, 1905, 630, 300, "", Center, "完工"},
    {"GroupHeader1", "LineH1", Line, 135, 2220, 1170, 0},
    {"GroupHeader1", "LineH2", Line, 1440, 2220, 990, 0},
    {"GroupHeader1", "LineH3", Line, 2565, 2220, 3960, 0},
    {"GroupHeader1", "LineH4", Line, 6660, 2220, 990, 0},
    {"GroupHeader1", "LineH5", Line, 7785, 2220, 1080, 0},
    {"GroupHeader1", "LineH6", Line, 9000, 2220, 1080, 0},
    {"GroupHeader1", "LineH7", Line, 10215, 2220, 540, 0},
    {"Detail", "txt訂單單號", Field, 90, 60, 1260, 300, "", Left, "訂單單號"},
    {"Detail", "txt接單日期", Field, 1395, 60, 1080, 300, "", Center, "接單日期", "###/##/##"},
    {"Detail", "txt印件名稱", Field, 2520, 60, 4050, 300, "", Left, "印件名稱"},
    {"Detail", "txt數量", Field, 6615, 60, 1080, 300, "", Right, "數量", "#,##0.######"},
    {"Detail", "txt小計", Field, 7740, 60, 1170, 300, "", Right, "小計", "#,##0"},
    {"Detail", "txt毛利", Label, 8955, 60, 1170, 300, "", Right},
    {"Detail", "txt完工", Label, 10170, 60, 630, 300, "", Center},
    {"Detail", "txt合計", Field, 0, 0, 0, 0, "", Left, "合計", "", 1, Hidden},
    {"Detail", "txt請款年月", Field, 0, 0, 0, 0, "", Left, "請款年月", "", 1, Hidden},
    {"Detail", "Line3", Line, 90, 405, 10710, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 60, 1260, 355, "", Left, "合　　計："},
    {"GroupFooter1", "txt金額合計", Label, 6615, 60, 2295, 355, "", Right},
    {"GroupFooter1", "txt總毛利", Label, 8955, 60, 1170, 355, "", Right},
    {"GroupFooter1", "Line4", Line, 90, 480, 10710, 0},
};

} // namespace

// Sorting by 業務員代號 first is required, not cosmetic: format restarts its totals when the code
// changes, so scattered rows would split a person's sums.
QString SalesPerformanceSql(const SalesPerformanceFilter& f, QVariantList& args) {
    return QStringLiteral(R"(SELECT * FROM "業績統計表"%1 ORDER BY "業務員代號", "訂單單號")")
        .arg(performanceConditions(f, args));
}

bool SalesPerformanceHasRows(const SalesPerformanceFilter& f) {
    QVariantList args;
    const QString where = performanceConditions(f, args);
    return db::exec(QStringLiteral(R"(SELECT 1 FROM "業績統計表"%1 LIMIT 1)").arg(where), args).next();
}

// Subtracts in exact decimals and rounds to a whole amount before converting: 1000.4 less 600.1 is
// 400.3 and gives 400.
double GrossProfit(const QVariant& amount, const QVariant& cost) {
    return (core::Exact::stored(amount) - core::Exact::stored(cost)).rounded(0).toDouble();
}

SalesPerformanceReport::SalesPerformanceReport(const SalesPerformanceFilter& filter,
                                               const QString& companyName)
    : company_(companyName) {
    define(kPerformanceSections, kPerformanceControls);
    page.setMargins(400, 400, 200, 1000);
    QVariantList args;
    // The text is built in a statement of its own because the call also fills args. Nested inside
    // setQuery, the order in which the two arguments are evaluated would not be fixed.
    const QString sql = SalesPerformanceSql(filter, args);
    setQuery(sql, args);
}

// Clears what an earlier run of the same object left behind.
void SalesPerformanceReport::reportStart() {
    CurrentSalesperson.clear();
    ProfitTotal = amountTotal_ = core::Exact();
}

void SalesPerformanceReport::format(Section& s) {
    if (s.name == QLatin1String("GroupHeader1")) {
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.name == QLatin1String("Detail")) {
        // The profit is rounded per line and the total adds the rounded figures, so it matches the
        // printed column: two lines of 100.4 print 100 and 100 and total 200, not 201. The amounts
        // are added as stored.
        const double profit = GrossProfit(value(QStringLiteral("小計")), value(QStringLiteral("合計")));
        s[QStringLiteral("txt毛利")].text = formatNumber(profit, QStringLiteral("#,##0"));
        // A NULL month converts to an empty text and prints N like an empty one.
        s[QStringLiteral("txt完工")].text = value(QStringLiteral("請款年月")).toString().isEmpty()
                                                ? QStringLiteral("N")
                                                : QStringLiteral("Y");
        const QString code = value(QStringLiteral("業務員代號")).toString().trimmed();
        // The reset must come before the additions, or a person's first line would be lost. By
        // then the previous footer has printed its totals. A blank code equals the cleared
        // CurrentSalesperson and starts from the zeros set in reportStart.
        if (code != CurrentSalesperson) {
            ProfitTotal = amountTotal_ = core::Exact();
            CurrentSalesperson = code;
        }
        ProfitTotal += core::Exact(profit);
        amountTotal_ += core::Exact::stored(value(QStringLiteral("小計")));
    } else if (s.name == QLatin1String("GroupFooter1")) {
        s[QStringLiteral("txt金額合計")].text = formatNumber(amountTotal_, QStringLiteral("#,##0"));
        s[QStringLiteral("txt總毛利")].text = formatNumber(ProfitTotal, QStringLiteral("#,##0"));
    }
}

} // namespace billing
