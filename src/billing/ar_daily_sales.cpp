/*
 * Selects finished orders and their lines from 每日銷貨明細表 and prints them as a paged list with
 * totals. One condition builder feeds both the report query and the quick check for rows, so the
 * two agree on what matches. The constructor sets the layout and the query, reportStart clears the
 * counters, and format then fills the sections as they come. Order headers and detail rows add to
 * shared exact totals that the closing footer prints, so the figures depend on sections being
 * formatted in print order and once each.
 */
#include "billing/ar_daily_sales.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/text.h"
#include "db/db.h"
#include "report/format.h"

using namespace report;

namespace billing {

namespace {

// Returns the WHERE clause and appends its four values to args in placeholder order: lower date,
// upper date, then the customer pattern twice, for the code and the short name. Clause and list
// must change together, or values bind to the wrong placeholders. args is not cleared first, so
// callers pass an empty list.
QString dailySalesConditions(const DailySalesOptions& o, QVariantList& args) {
    const QString pattern = db::likeContains(o.customerText.trimmed());
    // An empty upper bound becomes 9999999, which as text sorts after real 7-digit dates and
    // leaves the range open. The lower bound needs no substitute, since empty text sorts first.
    args << core::BoundText(o.dateFrom)
         << (core::BoundText(o.dateTo).isEmpty() ? QStringLiteral("9999999") : core::BoundText(o.dateTo))
         << pattern << pattern;
    // The parentheses matter: AND binds tighter than OR, so without them a match on the short name
    // would ignore the dates.
    QString sql =
        QStringLiteral(R"( WHERE "完工日期" BETWEEN ? AND ? AND (%1 OR %2))")
            .arg(db::like(QStringLiteral("\"客戶代號\"")), db::like(QStringLiteral("\"客戶簡稱\"")));
    // One charge above 0 is enough: an order with 印工小計 0 and 另收小計1 50 stays in the list.
    if (o.pricedOnly)
        sql +=
            QStringLiteral(R"( AND (val("印工小計") > 0 OR val("另收小計1") > 0 OR val("另收小計2") > 0))");
    return sql;
}

const SectionDef kDailySections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"GroupHeader2", GroupHeader, 405, "訂單單號"},
    {"Detail", Detail, 360},
    {"GroupFooter2", GroupFooter, 15},
    {"GroupFooter1", GroupFooter, 1230},
    {"PageFooter", PageFooter, 0},
};

// format finds these controls by name, so a rename here must be made there too. The order line,
// detail line and footer amounts share the right edge 10980 (10170 + 810, 9900 + 1080, 10070 +
// 910), where the long rules end as well.
const ControlDef kDailyControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10890, 540, "標楷體 20", Center},
    {"GroupHeader1", "lblTitle", Label, 4050, 540, 2970, 450, "標楷體 18", Center, "每日銷貨明細表"},
    {"GroupHeader1", "lbl頁次", Label, 8910, 1260, 1080, 255, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9990, 1260, 990, 255},
    {"GroupHeader1", "lbl完工日期", Label, 90, 1515, 1080, 255, "", Left, "完工日期："},
    {"GroupHeader1", "txt日期_起", Label, 1170, 1515, 900, 255},
    {"GroupHeader1", "lbl至", Label, 2070, 1515, 270, 255, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Label, 2340, 1515, 900, 255},
    {"GroupHeader1", "lbl印表日期", Label, 8910, 1515, 1080, 255, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9990, 1515, 990, 255},
    {"GroupHeader1", "Line1", Line, 90, 1830, 10890, 0},
    {"GroupHeader1", "lbl訂單單號", Label, 90, 1905, 990, 255, "", Center, "訂單單號"},
    {"GroupHeader1", "lbl客戶", Label, 1125, 1905, 900, 255, "", Center, "客　戶"},
    {"GroupHeader1", "lbl印件名稱", Label, 2070, 1905, 3150, 255, "", Center, "印　　件　　名　　稱"},
    {"GroupHeader1", "lbl色數", Label, 5265, 1905, 630, 255, "", Center, "色數"},
    {"GroupHeader1", "lbl尺寸", Label, 5940, 1905, 1170, 255, "", Center, "尺  寸"},
    {"GroupHeader1", "lbl車數", Label, 7155, 1905, 675, 255, "", Center, "車 數"},
    {"GroupHeader1", "lbl印工", Label, 7875, 1905, 720, 255, "", Center, "印 工"},
    {"GroupHeader1", "lbl單價", Label, 8640, 1905, 720, 255, "", Center, "單 價"},
    {"GroupHeader1", "lbl另收", Label, 9405, 1905, 720, 255, "", Center, "另 收"},
    {"GroupHeader1", "lbl合計", Label, 10170, 1905, 810, 255, "", Center, "合  計"},
    {"GroupHeader1", "LineH1", Line, 135, 2190, 900, 0},
    {"GroupHeader1", "LineH2", Line, 1170, 2190, 810, 0},
    {"GroupHeader1", "LineH3", Line, 2115, 2190, 3060, 0},
    {"GroupHeader1", "LineH4", Line, 5310, 2190, 540, 0},
    {"GroupHeader1", "LineH5", Line, 5985, 2190, 1080, 0},
    {"GroupHeader1", "LineH6", Line, 7200, 2190, 585, 0},
    {"GroupHeader1", "LineH7", Line, 7920, 2190, 630, 0},
    {"GroupHeader1", "LineH8", Line, 8685, 2190, 630, 0},
    {"GroupHeader1", "LineH9", Line, 9450, 2190, 630, 0},
    {"GroupHeader1", "LineH10", Line, 10215, 2190, 720, 0},
    {"GroupHeader2", "txt訂單單號", Field, 90, 60, 990, 255, "", Left, "訂單單號"},
    {"GroupHeader2", "txt客戶簡稱", Field, 1125, 60, 900, 255, "", Left, "客戶簡稱"},
    {"GroupHeader2", "txt印件名稱1", Field, 2070, 60, 3150, 255, "", Left, "印件名稱1"},
    {"GroupHeader2", "txt印件名稱2", Field, 4680, 60, 540, 255, "", Left, "印件名稱2", "", 1, Hidden},
    {"GroupHeader2", "txt色數", Field, 5265, 60, 630, 255, "", Center, "色數"},
    {"GroupHeader2", "txt開數1", Field, 5940, 60, 1170, 255, "", Left, "開數1"},
    {"GroupHeader2", "txt車數", Label, 7110, 60, 720, 255, "", Right},
    {"GroupHeader2", "txt印工小計", Label, 7875, 60, 720, 255, "", Right},
    {"GroupHeader2", "txt單價", Label, 8640, 60, 720, 255, "", Right},
    {"GroupHeader2", "txt另收", Label, 9405, 60, 720, 255, "", Right},
    {"GroupHeader2", "txt合計", Label, 10170, 60, 810, 255, "", Right},
    {"Detail", "txt廠商簡稱", Field, 1125, 45, 900, 255, "", Left, "廠商簡稱"},
    {"Detail", "txt內容", Label, 2070, 45, 7830, 255},
    {"Detail", "txt金額", Label, 9900, 45, 1080, 255, "", Right},
    {"GroupFooter2", "Line2", Line, 90, 0, 10890, 0},
    {"GroupFooter1", "lbl合計1", Label, 90, 60, 1170, 255, "", Left, "合　　計："},
    {"GroupFooter1", "lbl筆數", Label, 1260, 60, 1500, 255},
    // A year's totals (163,321,664) print whole at their size under their columns: the
    // printing-work and grand totals take what the runs and extras totals leave.
    {"GroupFooter1", "txt總車數", Label, 5760, 60, 1910, 255, "", Right},
    {"GroupFooter1", "txt印工合計", Label, 7670, 60, 925, 255, "", Right},
    {"GroupFooter1", "txt另收合計", Label, 9000, 60, 1070, 255, "", Right},
    {"GroupFooter1", "txt總合計", Label, 10070, 60, 910, 255, "", Right},
    {"GroupFooter1", "Line3", Line, 90, 420, 10890, 0},
    {"GroupFooter1", "boxSign", Box, 90, 720, 10890, 450},
    {"GroupFooter1", "lbl主管", Label, 90, 795, 720, 300, "", Center, "主管", "", 1, BorderRight},
    {"GroupFooter1", "lbl覆核", Label, 2250, 795, 720, 300, "", Center, "覆核", "", 1,
     BorderLeft | BorderRight},
    {"GroupFooter1", "lbl會計", Label, 4410, 795, 720, 300, "", Center, "會計", "", 1,
     BorderLeft | BorderRight},
    {"GroupFooter1", "lbl工務", Label, 6570, 795, 720, 300, "", Center, "工務", "", 1,
     BorderLeft | BorderRight},
    {"GroupFooter1", "lbl客戶簽", Label, 8730, 795, 720, 300, "", Center, "客戶", "", 1,
     BorderLeft | BorderRight},
};

// Blank for 0, as the layout prints empty amounts.
QString unlessZero(double v, const QString& text) {
    return v == 0 ? QString() : text;
}

} // namespace

// Sorting by 訂單單號 keeps an order's rows together for GroupHeader2; scattered rows would give one
// order several headers and count it more than once.
QString DailySalesSql(const DailySalesOptions& o, QVariantList& args) {
    return QStringLiteral(R"(SELECT * FROM "每日銷貨明細表"%1 ORDER BY "訂單單號", "序")")
        .arg(dailySalesConditions(o, args));
}

// Stops at the first matching row. printLines and smallName play no part, as they change the
// layout and not the selection.
bool DailySalesHasRows(const DailySalesOptions& o) {
    QVariantList args;
    const QString where = dailySalesConditions(o, args);
    return db::exec(QStringLiteral(R"(SELECT 1 FROM "每日銷貨明細表"%1 LIMIT 1)").arg(where), args).next();
}

DailySalesReport::DailySalesReport(const DailySalesOptions& options, const QString& companyName)
    : options_(options), company_(companyName) {
    define(kDailySections, kDailyControls, "新細明體 11");
    page.setMargins(300, 400, 200, 1000);
    QVariantList args;
    const QString sql = DailySalesSql(options_, args);
    setQuery(sql, args);
}

// Clears what an earlier run left, so a second run does not add to old totals. PageNo starts at 0
// because the page heading increments it before printing.
void DailySalesReport::reportStart() {
    PageNo = 0;
    OrderCount = 0;
    GrandTotal = WorkTotal = RunTotal = core::Exact();
    linesShown_ = false;
}

// Fills a section from the current row, chosen by section name. GroupHeader2 adds the order's own
// amounts and sets linesShown_ for the Detail rows after it, Detail adds the line amounts, and
// GroupFooter1 prints the sums.
void DailySalesReport::format(Section& s) {
    if (s.name == QLatin1String("GroupHeader1")) {
        ++PageNo;
        s[QStringLiteral("txt公司名稱")].text = company_;
        // Repeats the substitution made for the query, so the heading shows the bound that was
        // applied. The two must stay the same.
        const QString to = core::BoundText(options_.dateTo).isEmpty() ? QStringLiteral("9999999")
                                                                      : core::BoundText(options_.dateTo);
        s[QStringLiteral("txt日期_起")].text =
            formatValue(core::BoundText(options_.dateFrom), QStringLiteral("###/##/##"));
        s[QStringLiteral("txt日期_末")].text = formatValue(to, QStringLiteral("###/##/##"));
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
    } else if (s.name == QLatin1String("GroupHeader2")) {
        // An order without lines comes as one row of NULL line columns: an integer NULL reads
        // "0" as text on PostgreSQL, so the row's 序 is judged by its nullness.
        linesShown_ = options_.printLines && !value(QStringLiteral("序")).isNull();
        // Both names share the space from 2070 to 5220. With the small name shown, 印件名稱1 shrinks
        // to 2610 and ends at 4680, where 印件名稱2 begins; otherwise it takes the full 3150.
        s[QStringLiteral("txt印件名稱2")].visible = options_.smallName;
        s[QStringLiteral("txt印件名稱1")].width = options_.smallName ? 2610 : 3150;
        s[QStringLiteral("txt色數")].text =
            core::AmountText(core::AmountValue(value(QStringLiteral("色數正")))) + u'+' +
            core::AmountText(core::AmountValue(value(QStringLiteral("色數反"))));
        // The double serves only the zero test. The printed price is formatted from the stored
        // text, so its digits do not pass through floating point.
        const double price = core::AmountValue(value(QStringLiteral("單價")));
        s[QStringLiteral("txt單價")].text =
            unlessZero(price, core::FormatAmountText(core::TrimmedText(value(QStringLiteral("單價")))));
        // The order total is rounded before it is printed and added, so the grand total adds the
        // figures a reader sees: work 100.4 plus extras 50.3 gives 150.7, which counts as 151.
        // WorkTotal takes the unrounded 100.4.
        const core::Exact workExact = core::Exact::stored(value(QStringLiteral("印工小計")));
        const core::Exact extraExact = core::Exact::stored(value(QStringLiteral("另收小計1"))) +
                                       core::Exact::stored(value(QStringLiteral("另收小計2")));
        const core::Exact totalExact = (workExact + extraExact).rounded(0);
        // From their own digits: the two extras' sum or a run count may pass 15 digits.
        const auto whole = [](const core::Exact& v) { return formatNumber(v, QStringLiteral("#,##0")); };
        s[QStringLiteral("txt合計")].text = whole(totalExact);
        GrandTotal += totalExact;
        WorkTotal += workExact;
        // Runs are 開數2 times 用紙數量1, for example 2 × 1500 = 3000, rounded before they are added so
        // that the total matches the printed figures.
        const core::Exact runsExact = (core::Exact::stored(value(QStringLiteral("開數2"))) *
                                       core::Exact::stored(value(QStringLiteral("用紙數量1"))))
                                          .rounded(0);
        RunTotal += runsExact;
        // Runs are tested for zero after rounding, so 0.3 prints blank. Work and extras are tested
        // unrounded, so 0.3 there prints as 0.
        s[QStringLiteral("txt車數")].text = runsExact.isZero() ? QString() : whole(runsExact);
        s[QStringLiteral("txt印工小計")].text = workExact.isZero() ? QString() : whole(workExact);
        s[QStringLiteral("txt另收")].text = extraExact.isZero() ? QString() : whole(extraExact);
        ++OrderCount;
    } else if (s.name == QLatin1String("Detail")) {
        const QVariant qty = value(QStringLiteral("數量"));
        const QString qtyText = qty.isNull() ? QString() : core::FormatAmountText(core::TrimmedText(qty));
        // Item and content are joined by a space, and a non-zero quantity follows with its unit:
        // 裝訂, 騎馬釘, 500 and 本 give "裝訂 騎馬釘  500 本". A zero quantity leaves out the unit too.
        QString content = value(QStringLiteral("項目")).toString().trimmed() + u' ' +
                          value(QStringLiteral("內容")).toString().trimmed();
        if (core::AmountValue(qty) != 0)
            content +=
                QStringLiteral("  ") + qtyText + u' ' + value(QStringLiteral("單位")).toString().trimmed();
        s[QStringLiteral("txt內容")].text = content.trimmed();
        const QVariant amount = value(QStringLiteral("金額"));
        s[QStringLiteral("txt金額")].text =
            amount.isNull() ? QString() : core::FormatAmountText(core::TrimmedText(amount));
        // The line's amount counts in the grand total whether or not it is printed.
        GrandTotal += core::Exact::stored(amount);
        // Affects printing only. It is false when lines are switched off and also for the all-NULL
        // row of an order without lines.
        s.visible = linesShown_;
    } else if (s.name == QLatin1String("GroupFooter1")) {
        s[QStringLiteral("txt總合計")].text = formatNumber(GrandTotal, QStringLiteral("#,##0"));
        s[QStringLiteral("txt印工合計")].text = formatNumber(WorkTotal, QStringLiteral("#,##0"));
        s[QStringLiteral("lbl筆數")].text = QStringLiteral("%1　件").arg(core::AmountText(OrderCount));
        s[QStringLiteral("txt總車數")].text = formatNumber(RunTotal, QStringLiteral("###,###,##0"));
        // Extras are the grand total less printing work, so they include the amounts added in
        // Detail. An order with work 1000, extras 200 and one line of 300 gives a grand total of
        // 1500 and 500 here.
        s[QStringLiteral("txt另收合計")].text = formatNumber(GrandTotal - WorkTotal, QStringLiteral("#,##0"));
    }
}

} // namespace billing
