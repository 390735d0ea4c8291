/*
 * Sets up the unfinished-work dialog and turns what the user entered into a filter and a report
 * layout. createUnfinishedWorkDialog describes the fields and supplies the callback that runs on a
 * request; the callback reads the filter, stops when no order matches, and otherwise builds the
 * report and sends it. The two reading functions look fields up by the names given in the dialog's
 * field list, so a name has to change in both places.
 */
#include "production/unfinished_window.h"

#include "masters/phrase_store.h"
#include "production/report_dialog_kit.h"

#include <QCheckBox>
#include <QRadioButton>

namespace production {

UnfinishedFilter unfinishedFilterOf(const ui::ReportRequest& r) {
    UnfinishedFilter f;
    f.dateFrom = r.text(QStringLiteral("txt日期_起"));
    f.dateTo = r.text(QStringLiteral("txt日期_末"));
    f.orderFrom = r.text(QStringLiteral("txt單號_起"));
    f.orderTo = r.text(QStringLiteral("txt單號_末"));
    f.customer = {r.customerText, r.customerCode};
    f.press = r.text(QStringLiteral("cbo車別"));
    // Choices count from 0 in the order of the option captions: 0 is 開數, 1 is 單號.
    f.bySize = r.choice(QStringLiteral("sopt排序")) == 0;
    const int layout = r.choice(QStringLiteral("sopt選擇報表"));
    // Choices 1 and 3 are 直印2 and 橫印2, the layouts that multiply by the colours.
    f.timesColours = layout == 1 || layout == 3;
    return f;
}

UnfinishedLayout unfinishedLayoutOf(const ui::ReportRequest& r) {
    // The landscape choices, 2 and 3, are tested first because a hidden 列印版務 box can still be
    // ticked; its tick counts only for the portrait choices 0 and 1.
    if (r.choice(QStringLiteral("sopt選擇報表")) >= 2) return UnfinishedLayout::Landscape;
    return r.checked(QStringLiteral("schk版務")) ? UnfinishedLayout::PlateWork : UnfinishedLayout::Portrait;
}

ui::ReportDialog* createUnfinishedWorkDialog() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm未完工明細表"), QStringLiteral("未完工明細表"));
    s.fields = {
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt日期_起"), QStringLiteral("txt日期_末"),
                               QStringLiteral("「接單日期」日期輸入錯誤!")),
        ui::ReportField::range(QStringLiteral("訂單單號:"), QStringLiteral("txt單號_起"), QStringLiteral("txt單號_末"), 10,
                               QStringLiteral("zzzzzzzzzz")),
        ui::ReportField::customer(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶"), QStringLiteral("scmd客戶")),
        ui::ReportField::list(
            QStringLiteral("車別:"), QStringLiteral("cbo車別"),
            [] { return masters::PhraseContents(QStringLiteral("J-車別")); }, QStringLiteral("依類別取得片語資料錯誤")),
        ui::ReportField::options(QStringLiteral("排序方式:"), QStringLiteral("sopt排序"),
                                 {QStringLiteral("開數"), QStringLiteral("單號")}),
        ui::ReportField::options(QStringLiteral("選擇報表"), QStringLiteral("sopt選擇報表"),
                                 {QStringLiteral("直印1"), QStringLiteral("直印2"), QStringLiteral("橫印1"),
                                  QStringLiteral("橫印2")}),
        ui::ReportField::check(QStringLiteral("schk版務"), QStringLiteral("列印版務")),
    };
    // These two go by position in the list above: 1 is the order number range, 5 the report
    // choice. A field inserted before them shifts both.
    s.fields[1].fillerShown = true;
    s.fields[5].coloured = true;
    auto* d = new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            const UnfinishedFilter f = unfinishedFilterOf(r);
            if (!HasUnfinished(f)) return dialog.noRows();
            UnfinishedReport layout(unfinishedLayoutOf(r), f, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("未完工明細表"));
        });
    });
    // 列印版務 belongs to the portrait layouts only; hiding it keeps its tick.
    QCheckBox* plateWork = d->check(QStringLiteral("schk版務"));
    const auto layouts = d->options(QStringLiteral("sopt選擇報表"));
    // Switching the choice toggles two buttons. The handler reads the buttons' state instead of
    // the signal's flag, so the last call settles the visibility whichever button sent it.
    for (QRadioButton* b : layouts)
        QObject::connect(b, &QRadioButton::toggled, plateWork, [plateWork, layouts] {
            plateWork->setVisible(layouts[0]->isChecked() || layouts[1]->isChecked());
        });
    return d;
}

} // namespace production
