/*
 * Turns the dialog's input into a DailyFilter and runs the daily list as a printout, a preview or
 * an Excel export. Each run refills the work table first, stops if no order matches, and then
 * hands the same filter to the chosen output.
 */
#include "production/daily_window.h"

#include "production/daily_workbook.h"
#include "production/report_dialog_kit.h"
#include "production/report_exports.h"

namespace production {

DailyFilter dailyFilterOf(const ui::ReportRequest& r) {
    DailyFilter f;
    f.dateFrom = r.text(QStringLiteral("txt日期_起"));
    f.dateTo = r.text(QStringLiteral("txt日期_末"));
    // With an empty upper bound BETWEEN would match no dated order, so a blank end becomes the
    // highest date. A blank start can stay, since it sorts below the dates.
    if (f.dateTo.isEmpty()) f.dateTo = QStringLiteral("9999999");
    f.customer = {r.customerText, r.customerCode};
    f.sort = r.choice(QStringLiteral("sopt排序"));
    f.quantity = r.choice(QStringLiteral("sopt數量"));
    f.noAmounts = r.checked(QStringLiteral("schk金額"));
    return f;
}

ui::ReportDialog* createDailyFinishedDialog() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm每日完工明細"), QStringLiteral("每日完工明細"));
    // The position of an option is the number stored in the filter, so reordering 排序 or 數量 changes
    // what DailyQuery and DailyQuantityOf do with it.
    s.fields = {
        ui::ReportField::dates(QStringLiteral("完工日期:"), QStringLiteral("txt日期_起"), QStringLiteral("txt日期_末"),
                               QStringLiteral("「完工日期」日期輸入錯誤!")),
        ui::ReportField::customer(QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), QStringLiteral("scmd客戶代號")),
        ui::ReportField::options(QStringLiteral("排　　序:"), QStringLiteral("sopt排序"),
                                 {QStringLiteral("完工日期"), QStringLiteral("接單日期"), QStringLiteral("客戶")}),
        ui::ReportField::options(QStringLiteral("數　　量:"), QStringLiteral("sopt數量"),
                                 {QStringLiteral("令數"), QStringLiteral("車數"), QStringLiteral("批價數量")}),
        ui::ReportField::check(QStringLiteral("schk金額"), QStringLiteral("不印金額")),
    };
    s.excel = true;
    return new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            const DailyFilter f = dailyFilterOf(r);
            // Comes before both outputs, as each of them reads the work table through DailyQuery.
            RefillDailyLines(f);
            if (DailyOrderCount(f) == 0) return dialog.noRows();
            if (r.output == ui::ReportOutput::Excel) {
                const QString company = HeadingCompanyName();
                // The callback holds its own copies of filter and company name and so does not
                // depend on this run's locals.
                return showReportExport(
                    QStringLiteral("frm每日完工轉Excel"),
                    [f, company](const QString& path) { return WriteDailyWorkbook(path, f, company) ? 1 : 0; }, &dialog);
            }
            DailyReport layout(f, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("每日完工明細表"));
        });
    });
}

} // namespace production
