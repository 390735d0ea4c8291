/*
 * Asks for a range of billing months or order dates and runs the press totals report on it. Each
 * request is turned into one filter, which serves both the check for rows and the report, so the
 * two cannot differ in range.
 */
#include "production/press_totals_window.h"

#include "production/report_dialog_kit.h"

namespace production {

PressTotalsFilter pressTotalsFilterOf(const ui::ReportRequest& r) {
    PressTotalsFilter f;
    // Option 0 is the billing month and option 1 the order date. This has to match the order of
    // the captions and the of(group, n) indexes in createPressTotalsDialog.
    f.byMonth = r.choice(QStringLiteral("sopt條件設定")) == 0;
    f.from = r.text(f.byMonth ? QStringLiteral("txt年月_起") : QStringLiteral("txt接單日期_起"));
    f.to = r.text(f.byMonth ? QStringLiteral("txt年月_末") : QStringLiteral("txt接單日期_末"));
    return f;
}

// Returns a newly allocated dialog without a parent; the caller has to take charge of it.
ui::ReportDialog* createPressTotalsDialog() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm車別統計總表"), QStringLiteral("車別統計總表"));
    const QString group = QStringLiteral("sopt條件設定");
    s.fields = {
        ui::ReportField::options(QStringLiteral("條件設定"), group,
                                 {QStringLiteral("請款年月:"), QStringLiteral("接單日期:")}),
        ui::ReportField::months(QStringLiteral("請款年月:"), QStringLiteral("txt年月_起"), QStringLiteral("txt年月_末"),
                                QStringLiteral("「請款年月」日期輸入錯誤!"))
            .of(group, 0),
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt接單日期_起"),
                               QStringLiteral("txt接單日期_末"), QStringLiteral("「接單日期」日期輸入錯誤!"))
            .of(group, 1),
    };
    s.firstFocus = QStringLiteral("txt年月_起");
    return new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            const PressTotalsFilter f = pressTotalsFilterOf(r);
            if (!HasPressTotals(f)) return dialog.noRows();
            PressTotalsReport layout(f, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("車別統計總表"));
        });
    });
}

} // namespace production
