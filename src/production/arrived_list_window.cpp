/*
 * Builds the 到紙明細表 dialog and, when a print button is pressed, turns its entries into a filter,
 * looks for a matching order, and lays out and sends the report if there is one.
 */
#include "production/arrived_list_window.h"

#include "production/report_dialog_kit.h"

namespace production {

ArrivedListFilter arrivedListFilterOf(const ui::ReportRequest& r) {
    ArrivedListFilter f;
    f.dateFrom = r.text(QStringLiteral("txt日期_起"));
    f.dateTo = r.text(QStringLiteral("txt日期_末"));
    f.customer = r.customerText;
    // The index of the chosen option goes into finished unchanged, so the options below must keep
    // their order: 已完工 0, 未完工 1, 全部 2.
    f.finished = r.choice(QStringLiteral("sopt完工"));
    return f;
}

ui::ReportDialog* createArrivedListWindow() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm到紙明細表"), QStringLiteral("到紙明細表"));
    // Any text is a filter: one that matches no customer lists nothing.
    s.customerExists = [](const QString&) { return true; };
    s.fields = {
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt日期_起"), QStringLiteral("txt日期_末"),
                               QStringLiteral("「接單日期」日期輸入錯誤!")),
        ui::ReportField::customer(QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"),
                                  QStringLiteral("scmd客戶代號")),
        ui::ReportField::options(QStringLiteral("完工狀態"), QStringLiteral("sopt完工"),
                                 {QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部")}, 2),
    };
    // Index 0 is the date pair, which therefore has to stay first in the list above. As text, the
    // filler sorts after every real 7-digit date.
    s.fields[0].filler = QStringLiteral("9999999");
    return new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            const ArrivedListFilter f = arrivedListFilterOf(r);
            if (!HasArrivedOrders(f)) return dialog.noRows();
            ArrivedListReport layout(f, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("到紙明細表"));
        });
    });
}

} // namespace production
