/*
 * Lays out the printed monthly payment lists and the vendor cost ranking, and writes the first
 * list as a workbook. Each report constructor picks a pair of section and control tables, sets the
 * page measures in the tables' own unit and hands the base report a statement with its bound
 * values; the caller then calls run() to get the document. Fields are tied to the query by column
 * name, so a column renamed in the views has to be renamed in the tables and in the export too.
 * The workbook runs the same statement as the printed lists, so equal options give the same rows
 * in the same order.
 */
#include "payables/payment_totals_reports.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "office/desktop.h"
#include "office/monthly_blocks.h"
#include "office/workbook.h"

#include <QDir>

namespace payables {

// Named, so the directive stays with the tables when sources are compiled together.
namespace totals_layouts {

using namespace report;

// A group lasts as long as 請款年月 stays the same, so every billing month has its own heading and
// footer. The heading is repeated on continuation pages, and NewPageAfter keeps two months from
// sharing a sheet. A section has to be as high as its lowest control: the signature labels end at
// 540 + 360 = 900, within the footer's 915.
const SectionDef kListSections1[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "請款年月", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 915, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};

// Each row gives section, name, kind, left, top, width and height, then font, alignment, caption
// or bound column, and number format. Columns are placed by hand: the vendor column ends at 90 +
// 3060 = 3150 and 合計 begins at 3195, a gap of 45. A column's caption, underline, detail field and
// footer sum repeat the same left and width, so moving one means moving the others. 備註 has no
// detail control and stays blank on each row.
const ControlDef kList1[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl抬頭", Label, 4140, 540, 2610, 540, "標楷體 18", Center, "每月付款總表"},
    {"GroupHeader1", "lbl種類", Label, 7020, 630, 1275, 450, "標楷體 16", Left},
    {"GroupHeader1", "Label19", Label, 8460, 1080, 1260, 360, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9720, 1080, 1080, 360},
    {"GroupHeader1", "Label10", Label, 90, 1425, 1260, 360, "", Left, "付款年月："},
    {"GroupHeader1", "fld請款年月", Label, 1350, 1425, 1440, 360},
    {"GroupHeader1", "Label18", Label, 8460, 1425, 1260, 360, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9720, 1425, 1080, 360},
    {"GroupHeader1", "txt請款年月", Field, 1440, 1050, 1440, 270, "", Left, "請款年月", "", 1, Hidden},
    {"GroupHeader1", "Line4", Line, 90, 1815, 10710, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label3", Label, 90, 1905, 3060, 360, "", Left, "廠　商"},
    {"GroupHeader1", "Label5", Label, 3195, 1905, 1710, 360, "", Center, "合　　計"},
    {"GroupHeader1", "Label12", Label, 4950, 1905, 1350, 360, "", Center, "稅　額"},
    {"GroupHeader1", "Label13", Label, 6345, 1905, 1710, 360, "", Center, "總　　計"},
    {"GroupHeader1", "Label4", Label, 8100, 1905, 2700, 360, "", Center, "備                     註"},
    {"GroupHeader1", "Line8", Line, 90, 2265, 3060, 0},
    {"GroupHeader1", "Line11", Line, 3195, 2265, 1710, 0},
    {"GroupHeader1", "Line12", Line, 4950, 2265, 1350, 0},
    {"GroupHeader1", "Line13", Line, 6345, 2265, 1710, 0},
    {"GroupHeader1", "Line9", Line, 8100, 2265, 2700, 0},
    {"Detail", "txt廠商代號", Field, 90, 75, 1170, 315, "", Left, "廠商代號"},
    {"Detail", "txt廠商簡稱", Field, 1260, 75, 1890, 315, "", Left, "廠商簡稱"},
    {"Detail", "txt合計", Field, 3195, 75, 1710, 315, "", Right, "合計", "#,##0"},
    {"Detail", "txt稅額", Field, 4950, 75, 1350, 315, "", Right, "稅額", "#,##0"},
    {"Detail", "txt總計", Field, 6345, 75, 1710, 315, "", Right, "總計", "#,##0"},
    {"Detail", "Line2", Line, 90, 405, 10710, 0},
    {"GroupFooter1", "Label14", Label, 90, 90, 1260, 360, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1350, 90, 540, 360, "", Center},
    {"GroupFooter1", "Label24", Label, 1890, 90, 360, 360, "", Left, "件"},
    {"GroupFooter1", "Field2", Label, 3195, 90, 1710, 360, "", Right},
    {"GroupFooter1", "Field1", Label, 4950, 90, 1350, 360, "", Right},
    {"GroupFooter1", "txt總金額", Label, 6345, 90, 1710, 360, "", Right},
    {"GroupFooter1", "Line7", Line, 90, 450, 10710, 0, "", Left, "", "", 3},
    {"GroupFooter1", "Label20", Label, 180, 540, 1260, 360, "", Left, "主管："},
    {"GroupFooter1", "Label21", Label, 3690, 540, 1260, 360, "", Left, "覆核："},
    {"GroupFooter1", "Label22", Label, 7200, 540, 1260, 360, "", Left, "經辦："},
};

// Differs from the first layout only in the footer height: the signature labels are 270 high here
// instead of 360, and 540 + 270 = 810 fills the section exactly.
const SectionDef kListSections2[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "請款年月", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 810, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};

// The full name and 統一編號 take the room that the first layout gives to the amounts, so 合計 shrinks
// from 1710 to 1080. Code and full name stand under one caption, 990 + 3600 = 4590 wide. The
// footer sums name their font at size 12 because this layout's default, set in the constructor, is
// 11.
const ControlDef kList2[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl抬頭", Label, 4050, 540, 2700, 540, "標楷體 18", Center, "每月付款總表"},
    {"GroupHeader1", "lbl種類", Label, 6930, 630, 1530, 450, "標楷體 16", Left},
    {"GroupHeader1", "Label19", Label, 8640, 1080, 1170, 360, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9720, 1080, 990, 360},
    {"GroupHeader1", "Label10", Label, 90, 1425, 1170, 360, "", Left, "付款年月："},
    {"GroupHeader1", "fld請款年月", Label, 1170, 1425, 1530, 360},
    {"GroupHeader1", "Label18", Label, 8640, 1425, 1170, 360, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9720, 1425, 990, 360},
    {"GroupHeader1", "txt請款年月", Field, 1350, 1080, 1530, 360, "", Left, "請款年月", "", 1, Hidden},
    {"GroupHeader1", "Line4", Line, 90, 1815, 10620, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label3", Label, 90, 1905, 4590, 360, "", Left, "廠　　商"},
    {"GroupHeader1", "Label15", Label, 4725, 1905, 990, 360, "", Center, "統一編號"},
    {"GroupHeader1", "Label5", Label, 5760, 1905, 1080, 360, "", Center, "合　計"},
    {"GroupHeader1", "Label12", Label, 6885, 1905, 900, 360, "", Center, "稅　額"},
    {"GroupHeader1", "Label13", Label, 7830, 1905, 1125, 360, "", Center, "總　計"},
    {"GroupHeader1", "Label4", Label, 9000, 1905, 1710, 360, "", Center, "備           註"},
    {"GroupHeader1", "Line8", Line, 90, 2265, 4590, 0},
    {"GroupHeader1", "Line10", Line, 4725, 2265, 990, 0},
    {"GroupHeader1", "Line11", Line, 5760, 2265, 1080, 0},
    {"GroupHeader1", "Line12", Line, 6885, 2265, 900, 0},
    {"GroupHeader1", "Line13", Line, 7830, 2265, 1125, 0},
    {"GroupHeader1", "Line9", Line, 9000, 2265, 1710, 0},
    {"Detail", "txt廠商代號", Field, 90, 75, 990, 315, "", Left, "廠商代號"},
    {"Detail", "txt廠商全銜", Field, 1080, 75, 3600, 315, "", Left, "廠商全銜"},
    {"Detail", "txt統一編號", Field, 4725, 75, 990, 315, "", Left, "統一編號"},
    {"Detail", "txt合計", Field, 5760, 75, 1080, 315, "", Right, "合計", "#,##0"},
    {"Detail", "txt稅額", Field, 6885, 75, 900, 315, "", Right, "稅額", "#,##0"},
    {"Detail", "txt總計", Field, 7830, 75, 1125, 315, "", Right, "總計", "#,##0"},
    {"Detail", "Line2", Line, 90, 405, 10620, 0},
    {"GroupFooter1", "Label14", Label, 90, 90, 1260, 360, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1260, 90, 540, 360, "", Center},
    {"GroupFooter1", "Label24", Label, 1800, 90, 360, 360, "", Left, "件"},
    {"GroupFooter1", "Field2", Label, 5760, 90, 1080, 360, "新細明體 12", Right},
    {"GroupFooter1", "Field1", Label, 6885, 90, 900, 360, "新細明體 12", Right},
    {"GroupFooter1", "txt總金額", Label, 7830, 90, 1125, 360, "新細明體 12", Right},
    {"GroupFooter1", "Line6", Line, 90, 450, 10620, 0, "", Left, "", "", 3},
    {"GroupFooter1", "Label20", Label, 90, 540, 1260, 270, "", Left, "主管："},
    {"GroupFooter1", "Label21", Label, 3600, 540, 1260, 270, "", Left, "覆核："},
    {"GroupFooter1", "Label22", Label, 7200, 540, 1260, 270, "", Left, "經辦："},
};

// No group column is named, because the ranking has one row per vendor for the whole month range
// and no month to break on. The footer has no signature labels, so 480 is enough to hold its
// closing line at 450.
const SectionDef kRankingSections[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 480},
    {"PageFooter", PageFooter, 0},
};

// 序號 and 名次 are labels and not fields: the ranking query returns only the vendor's code, full name
// and amount, so both numbers have to be worked out while the rows are printed. The month range
// stands in two labels for the same reason.
const ControlDef kRanking[] = {
    {"GroupHeader1", "txt公司名稱", Label, 270, 0, 10350, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl抬頭", Label, 4140, 540, 2610, 540, "標楷體 18", Center, "成本排行榜"},
    {"GroupHeader1", "lbl種類", Label, 6930, 630, 1260, 450, "標楷體 16", Left},
    {"GroupHeader1", "Label21", Label, 8190, 1080, 1260, 360, "", Center, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9450, 1080, 1170, 360},
    {"GroupHeader1", "lbl起迄", Label, 270, 1425, 1260, 360, "", Center, "付款年月："},
    {"GroupHeader1", "txt日期_起", Label, 1530, 1425, 720, 360, "", Center},
    {"GroupHeader1", "Label15", Label, 2250, 1425, 360, 360, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Label, 2610, 1425, 720, 360, "", Center},
    {"GroupHeader1", "Label9", Label, 8190, 1425, 1260, 360, "", Center, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9450, 1425, 1170, 360},
    {"GroupHeader1", "Line7", Line, 270, 1815, 10350, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label19", Label, 270, 1905, 1350, 360, "", Center, "廠 商 代 號"},
    {"GroupHeader1", "Label3", Label, 1800, 1905, 4590, 360, "", Center, "廠　　　商　　　名　　　稱"},
    {"GroupHeader1", "Label13", Label, 6570, 1905, 1800, 360, "", Center, "成　　本"},
    {"GroupHeader1", "Label23", Label, 8550, 1905, 810, 360, "", Center, "序號"},
    {"GroupHeader1", "Label17", Label, 9540, 1905, 1080, 360, "", Center, "名　次"},
    {"GroupHeader1", "Line17", Line, 270, 2265, 1350, 0},
    {"GroupHeader1", "Line9", Line, 1800, 2265, 4590, 0},
    {"GroupHeader1", "Line11", Line, 6570, 2265, 1800, 0},
    {"GroupHeader1", "Line18", Line, 8550, 2265, 810, 0},
    {"GroupHeader1", "Line15", Line, 9540, 2265, 1080, 0},
    {"Detail", "txt廠商代號", Field, 270, 75, 1350, 315, "", Left, "廠商代號"},
    {"Detail", "txt廠商全銜", Field, 1800, 75, 4590, 315, "", Left, "廠商全銜"},
    {"Detail", "txt金額", Field, 6570, 75, 1800, 315, "", Right, "金額", "#,##0"},
    {"Detail", "txt序號", Label, 8550, 75, 810, 315, "", Center},
    {"Detail", "txt名次", Label, 9540, 75, 1080, 315, "", Center},
    {"Detail", "Line5", Line, 270, 405, 10350, 0},
    {"GroupFooter1", "Label22", Label, 270, 90, 1260, 360, "", Center, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1530, 90, 720, 360, "", Center},
    {"GroupFooter1", "Label24", Label, 2250, 90, 360, 360, "", Left, "件"},
    {"GroupFooter1", "Field1", Label, 6570, 90, 1800, 375, "新細明體 14", Right},
    {"GroupFooter1", "Line14", Line, 270, 450, 10350, 0, "", Left, "", "", 3},
};

} // namespace totals_layouts

// Only 2 selects the second layout; any other number gives the first. The base receives the kind
// and the company name, while the month range, vendor range and sort order take effect through the
// statement alone.
MonthlyTotalsReport::MonthlyTotalsReport(int layout, const MonthlyTotalsOptions& options)
    : report::MonthlySummaryReport(options.kind, options.companyName) {
    if (layout == 2) {
        define(totals_layouts::kListSections2, totals_layouts::kList2, "新細明體 11");
        // The print width has to cover the rightmost control. The long lines end at 90 + 10620 =
        // 10710 here and at 90 + 10710 = 10800 in the other layout, so widening a table means
        // raising its width as well.
        page.printWidth = 10755;
    } else {
        define(totals_layouts::kListSections1, totals_layouts::kList1, "新細明體 12");
        page.printWidth = 10860;
    }
    page.setMargins(400, 400, 200, 1000);
    QVariantList args;
    // Building the statement also fills args, so it is finished before setQuery is called. Within
    // a single call the order in which the two arguments are evaluated would be unspecified.
    const QString sql = MonthlyTotalsSql(options, args);
    setQuery(sql, args);
}

// A blank upper month, spaces included, reaches the base as core::kOpenMonthEnd. Only the base
// gets this substitute: options stays unchanged, so the statement built below still receives the
// upper bound as it was entered.
VendorCostRankingReport::VendorCostRankingReport(const MonthlyTotalsOptions& options)
    : report::RankingReport(options.kind, options.companyName, options.monthFrom,
                            options.monthTo.trimmed().isEmpty() ? core::kOpenMonthEnd : options.monthTo) {
    define(totals_layouts::kRankingSections, totals_layouts::kRanking, "新細明體 12");
    page.setMargins(300, 400, 200, 1000);
    page.printWidth = 10680;
    QVariantList args;
    const QString sql = VendorCostRankingSql(options, args);
    setQuery(sql, args);
}

// The date goes into the name in its form without slashes, since a slash would be taken for a
// folder separator. Two exports on one day are offered the same name.
QString DefaultMonthlyTotalsPath() {
    return QDir(office::defaultFolder())
        .filePath(QStringLiteral("每月付款總表-%1.xlsx").arg(core::TodayRoc()));
}

// Reads the rows straight from the database and not from a laid-out report, so a column added to
// or removed from the printed list does not change the workbook by itself.
int ExportMonthlyTotals(const MonthlyTotalsOptions& options, const QString& path) {
    QVariantList args;
    QSqlQuery q = db::exec(MonthlyTotalsSql(options, args), args);
    // This next() is both the test for an empty result and the step onto the first row. It comes
    // before the Workbook is created, so an empty result leaves without touching the path.
    if (!q.next()) return 0;
    const QSqlRecord rec = q.record();
    // Positions are looked up by name once, so the order of the view's columns does not matter. A
    // name the view lacks yields -1 here and raises no error at this point.
    const int month = rec.indexOf(QStringLiteral("請款年月")), code = rec.indexOf(QStringLiteral("廠商代號")),
              name = rec.indexOf(QStringLiteral("廠商簡稱")), total = rec.indexOf(QStringLiteral("合計")),
              tax = rec.indexOf(QStringLiteral("稅額")), gross = rec.indexOf(QStringLiteral("總計"));
    office::Workbook book(path);
    office::MonthlyBlockLayout layout;
    layout.company = options.companyName;
    layout.title = QStringLiteral("每月付款總表");
    layout.monthCaption = QStringLiteral("付款年月:");
    layout.captions = {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("合計"),
                       QStringLiteral("稅額"),     QStringLiteral("總計"),     QStringLiteral("備　　　 註")};
    // One width for each caption above, in the same order: six of each. A new column needs an
    // entry in both lists and a value in the add() call.
    layout.widths = {10, 15, 12, 12, 12, 27};
    layout.infoColumn = 5;
    layout.printDate = core::TodayRocSlashed();
    office::MonthlyBlockWriter w(book.addSheet(QStringLiteral("Sheet1")), layout);
    // The query already stands on its first row, so the body runs before the next step; a plain
    // while (q.next()) would drop that row.
    do {
        // Text cells keep a code's leading zeros.
        w.add(db::text(q, month), db::text(q, code), db::text(q, name), core::AmountValue(q.value(total)),
              core::AmountValue(q.value(tax)), core::AmountValue(q.value(gross)));
    } while (q.next());
    // finish() has to follow the last add() and come before save(), so that whatever it still
    // writes to the sheet gets into the file.
    w.finish();
    book.save();
    return w.rows();
}

} // namespace payables
