/*
 * Builds the capacity report dialog and turns its answers into a CapacityFilter. The dialog is
 * first described as a list of fields, then its grid rows are shown or hidden as the clerk
 * switches layout and date range. On a run the request becomes a filter, the filter is checked for
 * rows, and only then is a CapacityReport built and sent. The names of the option groups tie these
 * steps together: fields, filter and signal handlers all look the groups up by them.
 */
#include "production/capacity_window.h"

#include "masters/phrase_store.h"
#include "production/report_dialog_kit.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace production {

namespace {
const QString kRange = QStringLiteral("sopt條件設定");
const QString kState = QStringLiteral("sopt完工狀態");
const QString kLayout = QStringLiteral("sopt選擇報表");

// Shows or hides every control on the grid row of `w`.
void setRowVisible(QGridLayout* grid, QWidget* w, bool visible) {
    // The widget must be an item of the grid itself: for one nested deeper indexOf gives -1, and
    // getItemPosition then leaves these four unset.
    int row, column, rows, columns;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c))
            if (item->widget()) item->widget()->setVisible(visible);
}
} // namespace

CapacityFilter capacityFilterOf(const ui::ReportRequest& r) {
    CapacityFilter f;
    // The option's index is cast straight to the enum, so the options in createCapacityDialog must
    // stay in the order MachineOn, OrderDate, FinishDate.
    f.range = CapacityFilter::Range(r.choice(kRange));
    const QString prefix = f.range == CapacityFilter::MachineOn  ? QStringLiteral("txt上機日期")
                           : f.range == CapacityFilter::OrderDate ? QStringLiteral("txt接單日期")
                                                                  : QStringLiteral("txt完工日期");
    // Only the chosen range's boxes are read: OrderDate reads txt接單日期_起 and txt接單日期_末, whatever
    // the other two pairs hold.
    f.from = r.text(prefix + QStringLiteral("_起"));
    f.to = r.text(prefix + QStringLiteral("_末"));
    f.press = r.text(QStringLiteral("cbo車別"));
    const QStringList states{QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部")};
    // An index outside the list gives an empty text, which CapacityQuery treats like 全部: no
    // condition on the finish date.
    if (f.range != CapacityFilter::FinishDate) f.finishState = states.value(r.choice(kState));
    f.withTimes = r.choice(kLayout) == 1;
    return f;
}

ui::ReportDialog* createCapacityDialog() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm產能產量明細"), QStringLiteral("產能產量明細"));
    ui::ReportField state = ui::ReportField::options(QStringLiteral("完工狀態:"), kState,
                                                     {QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部")});
    state.coloured = true;
    ui::ReportField layout = ui::ReportField::options(QStringLiteral("選擇報表"), kLayout,
                                                      {QStringLiteral("不含耗時"), QStringLiteral("含耗時")});
    layout.coloured = true;
    s.fields = {
        ui::ReportField::options(QStringLiteral("條件設定"), kRange,
                                 {QStringLiteral("上機日期:"), QStringLiteral("接單日期:"), QStringLiteral("完工日期:")}, 1),
        ui::ReportField::dates(QStringLiteral("上機日期:"), QStringLiteral("txt上機日期_起"), QStringLiteral("txt上機日期_末"),
                               QStringLiteral("「上機日期」日期輸入錯誤!"))
            .of(kRange, 0),
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt接單日期_起"), QStringLiteral("txt接單日期_末"),
                               QStringLiteral("「接單日期」日期輸入錯誤!"))
            .of(kRange, 1),
        ui::ReportField::dates(QStringLiteral("完工日期:"), QStringLiteral("txt完工日期_起"), QStringLiteral("txt完工日期_末"),
                               QStringLiteral("「完工日期」日期輸入錯誤!"))
            .of(kRange, 2),
        ui::ReportField::list(
            QStringLiteral("車　　別:"), QStringLiteral("cbo車別"),
            [] { return masters::PhraseContents(QStringLiteral("J-車別")) << QString(); },
            QStringLiteral("取得所有片語資料錯誤")),
        state,
        layout,
    };
    s.firstFocus = QStringLiteral("txt接單日期_起");
    auto* d = new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            const CapacityFilter f = capacityFilterOf(r);
            if (!HasCapacity(f)) return dialog.noRows();
            CapacityReport report(f, HeadingCompanyName());
            sendReport(report, r.preview(), dialog, QStringLiteral("產能產量明細表"));
        });
    });
    QGridLayout* grid = d->grid();
    QRadioButton* machineOn = d->option(kRange, 0);
    // Hidden from the start, as the machine-on range belongs to the layout with press times; the
    // layout's handler below brings it back.
    setRowVisible(grid, machineOn, false);
    // A finish-date range means finished work: the finish state is neither shown nor applied.
    auto stateShown = [d, grid] {
        setRowVisible(grid, d->option(kState, 0)->parentWidget(), !d->option(kRange, 2)->isChecked());
    };
    // Every button of the group is connected because a change toggles two of them; the handler
    // reads the finish-date button's present state, so running twice does no harm.
    for (QRadioButton* b : d->options(kRange))
        QObject::connect(b, &QRadioButton::toggled, d, stateShown);
    // Press time allows the machine-on range and chooses it; without, the order-date range.
    QObject::connect(d->option(kLayout, 1), &QRadioButton::toggled, d, [d, grid, machineOn](bool times) {
        setRowVisible(grid, machineOn, times);
        // Picking the range here keeps a hidden machine-on option from staying chosen. With 完工日期
        // chosen, turning times on moves to 上機日期, and turning them off moves to 接單日期.
        QRadioButton* chosen = d->option(kRange, times ? 0 : 1);
        chosen->setChecked(true);
        // setChecked emits toggled but not clicked, so clicked is sent by hand for whatever
        // listens to it.
        emit chosen->clicked();
    });
    return d;
}

} // namespace production
