/*
 * Builds the report dialogs and the functions that run when the user previews, prints or exports.
 * Each factory describes the fields in a spec and passes a run function, which copies the request
 * into an orders filter, ends with the dialog's no-rows answer when the selection is empty, and
 * otherwise hands the filter to a layout or a workbook writer. Fields and run functions are joined
 * only by the object names in the strings, so a box renamed in the spec must be renamed where its
 * text is read. The unpriced audit also carries a mode that can change while its dialog exists.
 */
#include "production/order_list_windows.h"

#include "core/state.h"
#include "lookups/party_box.h"
#include "production/order_list_reports.h"
#include "production/order_list_workbooks.h"
#include "production/report_dialog_kit.h"
#include "production/report_exports.h"
#include "production/report_filter_store.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace production {

namespace {
// Group names used both to create the option buttons and to read them back. A choice is the
// position of its label in the list given to the field, counted from 0.
const QString kReportChoice = QStringLiteral("sopt選擇報表");
const QString kSort = QStringLiteral("sopt排序");

// These dialogs match the typed text themselves: nothing found is "查無任何資料!".
ui::ReportDialogSpec orderListSpec(const QString& objectName, const QString& caption) {
    ui::ReportDialogSpec s = reportDialogSpec(objectName, caption);
    s.customerExists = [](const QString&) { return true; };
    return s;
}

// Turns the request into the filter that the list, the summary and the workbook share. The
// customer comes from customerText, not from a box name. The sort labels are 依單號 and 依客戶, so
// choice 1 means by customer; it is copied for the summary too, although the sort buttons are then
// hidden.
orders::OrderHistoryFilter historyFilterOf(const ui::ReportRequest& r) {
    orders::OrderHistoryFilter f;
    f.dateFrom = r.text(QStringLiteral("txt接單日期_起"));
    f.dateTo = r.text(QStringLiteral("txt接單日期_末"));
    f.customer = r.customerText;
    f.item = r.text(QStringLiteral("txt印件名稱"));
    f.plate = r.text(QStringLiteral("txt版號"));
    f.byCustomer = r.choice(kSort) == 1;
    return f;
}

// The summary has no workbook and no sort: its Excel button gives way to 離開.
void showReportChoice(ui::ReportDialog& d) {
    // Button 0 is 歷史工單明細, so list is false exactly when the summary is chosen.
    const bool list = d.option(kReportChoice, 0)->isChecked();
    // The result is used without a null check, so this function needs a dialog that has a button
    // of this name, which is why the history spec turns excel on.
    auto* excel = d.findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔"));
    excel->setEnabled(list);
    excel->setVisible(list);
    // The second name comes out as lblsopt排序, the label belonging to the sort group. A name that
    // is not found is skipped.
    for (const QString& name : {QStringLiteral("pic排序"), QStringLiteral("lbl") + kSort})
        if (auto* w = d.findChild<QWidget*>(name)) w->setVisible(list);
}
} // namespace

ui::ReportDialog* createOrderHistoryDialog() {
    ui::ReportDialogSpec s = orderListSpec(QStringLiteral("frm歷史工單明細"), QStringLiteral("歷史工單明細"));
    ui::ReportField choice = ui::ReportField::options(QStringLiteral("選擇報表"), kReportChoice,
                                                      {QStringLiteral("歷史工單明細"), QStringLiteral("歷史品名彙總")});
    choice.coloured = true;
    ui::ReportField item = ui::ReportField::text(QStringLiteral("印件名稱:"), QStringLiteral("txt印件名稱"), 255);
    item.upper = false;
    s.fields = {
        choice,
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt接單日期_起"), QStringLiteral("txt接單日期_末"),
                               QStringLiteral("「接單日期」日期輸入錯誤!")),
        item,
        ui::ReportField::customer(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶代號"), QStringLiteral("scmd客戶代號")),
        ui::ReportField::text(QStringLiteral("版　　號:"), QStringLiteral("txt版號"), 10),
        ui::ReportField::options(QStringLiteral("排　　序:"), kSort, {QStringLiteral("依單號"), QStringLiteral("依客戶")}),
    };
    s.excel = true;
    s.firstFocus = QStringLiteral("txt接單日期_起");
    // The order of steps matters: the filter is made first, the selection is tested before a
    // company name is fetched or output begins, and the test uses the query of the report chosen,
    // since list and summary select different things.
    auto* d = new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            const orders::OrderHistoryFilter f = historyFilterOf(r);
            const bool list = r.choice(kReportChoice) == 0;
            if (!orders::SelectionHasRows(list ? orders::OrderHistoryQuery(f) : orders::PrintItemSummaryQuery(f)))
                return dialog.noRows();
            const QString company = HeadingCompanyName();
            // This branch does not look at list and writes the order history in either case. It
            // relies on showReportChoice keeping the Excel button disabled while the summary is
            // chosen. The writer captures the filter and company by value, so it does not depend
            // on the locals of this run.
            if (r.output == ui::ReportOutput::Excel)
                return showReportExport(
                    QStringLiteral("frm歷史工單轉Excel"),
                    [f, company](const QString& path) { return WriteOrderHistoryWorkbook(path, f, company); }, &dialog);
            if (list) {
                OrderHistoryReport layout(f, company);
                sendReport(layout, r.preview(), dialog, QStringLiteral("歷史工單明細表"));
            } else {
                PrintItemSummaryReport layout(f, company);
                sendReport(layout, r.preview(), dialog, QStringLiteral("歷史品名彙總表"));
            }
        });
    });
    // A change of choice emits toggled from the button switched on and from the one switched off.
    // The handler reads the current state afresh, so running twice does no harm.
    for (QRadioButton* b : d->options(kReportChoice))
        QObject::connect(b, &QRadioButton::toggled, d, [d] { showReportChoice(*d); });
    // The connections react only to later changes, so the state the dialog opens with has to be
    // applied once by hand.
    showReportChoice(*d);
    return d;
}

ui::ReportDialog* createPlateKeepingDialog() {
    ui::ReportDialogSpec s = orderListSpec(QStringLiteral("frm留版明細表"), QStringLiteral("留版明細表"));
    s.fields = {
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt接單日期_起"), QStringLiteral("txt接單日期_末"),
                               QStringLiteral("「接單日期」日期輸入錯誤!")),
        ui::ReportField::customerRange(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶代號"),
                                       QStringLiteral("lbl客戶簡稱"), QStringLiteral("zzzzzzzzzz")),
        ui::ReportField::options(QStringLiteral("排　　序:"), kSort, {QStringLiteral("依單號"), QStringLiteral("依客戶")}),
    };
    s.excel = true;
    s.firstFocus = QStringLiteral("txt接單日期_起");
    // Repacks the first and last customer of the lookup as the code and short name pairs the
    // dialog expects, with the third member left empty. When the lookup has no ends, the empty
    // optional is passed on.
    s.customerEnds = []() -> std::optional<std::pair<ui::CodePick, ui::CodePick>> {
        const auto ends = lookups::customerEnds();
        if (!ends) return std::nullopt;
        return std::pair{ui::CodePick{ends->first.code, ends->first.shortName, {}},
                         ui::CodePick{ends->second.code, ends->second.shortName, {}}};
    };
    return new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            orders::PlateKeepingFilter f;
            f.dateFrom = r.text(QStringLiteral("txt接單日期_起"));
            f.dateTo = r.text(QStringLiteral("txt接單日期_末"));
            // The range is declared once as txt客戶代號; its lower and upper boxes are read under that
            // name with (0) and (1) added.
            f.codeFrom = r.text(QStringLiteral("txt客戶代號(0)"));
            f.codeTo = r.text(QStringLiteral("txt客戶代號(1)"));
            f.byCustomer = r.choice(kSort) == 1;
            if (!orders::SelectionHasRows(orders::PlateKeepingQuery(f))) return dialog.noRows();
            const QString company = HeadingCompanyName();
            if (r.output == ui::ReportOutput::Excel)
                return showReportExport(
                    QStringLiteral("frm留版明細轉Excel"),
                    [f, company](const QString& path) { return WritePlateKeepingWorkbook(path, f, company); }, &dialog);
            PlateKeepingReport layout(f, company);
            sendReport(layout, r.preview(), dialog, QStringLiteral("留版明細表"));
        });
    });
}

// Audits by order date or by billing month. Both ranges are tied to the option group, the dates to
// choice 0 and the months to choice 1. The spec does not turn excel on, and the run function has
// no export branch.
ui::ReportDialog* createOrderAuditDialog() {
    const QString group = QStringLiteral("sopt日期");
    ui::ReportDialogSpec s = orderListSpec(QStringLiteral("frm訂單稽核表"), QStringLiteral("訂單稽核表"));
    s.fields = {
        ui::ReportField::options(QStringLiteral("條件設定"), group, {QStringLiteral("接單日期:"), QStringLiteral("請款年月:")}),
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt日期_起"), QStringLiteral("txt日期_末"),
                               QStringLiteral("「接單日期」日期輸入錯誤!"))
            .of(group, 0),
        ui::ReportField::months(QStringLiteral("請款年月:"), QStringLiteral("txt年月_起"), QStringLiteral("txt年月_末"),
                                QStringLiteral("「請款年月」日期輸入錯誤!"))
            .of(group, 1),
    };
    s.firstFocus = QStringLiteral("txt日期_起");
    return new ui::ReportDialog(s, [group](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            orders::OrderAuditFilter f;
            // The choice selects both the meaning of the range and the boxes it is read from. With
            // 請款年月 chosen, byMonth is true and from and to come from the txt年月 boxes; the date
            // boxes are ignored.
            f.byMonth = r.choice(group) == 1;
            f.from = r.text(f.byMonth ? QStringLiteral("txt年月_起") : QStringLiteral("txt日期_起"));
            f.to = r.text(f.byMonth ? QStringLiteral("txt年月_末") : QStringLiteral("txt日期_末"));
            if (!orders::SelectionHasRows(orders::OrderAuditQuery(f))) return dialog.noRows();
            OrderAuditReport layout(f, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("訂單稽核表"));
        });
    });
}

UnpricedAuditDialog::UnpricedAuditDialog(ui::ReportDialogSpec spec, Run run, const QString& mode)
    : ui::ReportDialog(std::move(spec), std::move(run)) {
    // Runs after the base has been built from the spec, so the title with the mode is the one that
    // stands.
    setMode(mode);
}

// Keeps the stored mode and the caption in step: 印工 gives the title 未批價稽核表-印工. Changing mode_
// alone would leave the window naming the other list.
void UnpricedAuditDialog::setMode(const QString& mode) {
    mode_ = mode;
    setWindowTitle(QStringLiteral("未批價稽核表-") + mode);
}

// Reads the mode from the shared application state at the moment of the call, so the opener must
// set it beforehand. A value other than 印工 or 加工 leaves the present mode and title as they are.
void UnpricedAuditDialog::reopened() {
    const QString m = app::state().OpenMode.OpenMode;
    if (m == u"印工" || m == u"加工") setMode(m);
}

UnpricedAuditDialog* createUnpricedAuditDialog(const QString& mode) {
    const QString group = QStringLiteral("sopt條件設定");
    ui::ReportDialogSpec s = orderListSpec(QStringLiteral("frm未批價稽核表"), QStringLiteral("未批價稽核表"));
    s.fields = {
        ui::ReportField::options(QStringLiteral("條件設定"), group, {QStringLiteral("完工日期:"), QStringLiteral("接單日期:")}),
        ui::ReportField::dates(QStringLiteral("完工日期:"), QStringLiteral("txt完工日期_起"), QStringLiteral("txt完工日期_末"),
                               QStringLiteral("「完工日期」日期輸入錯誤!"))
            .of(group, 0),
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt接單日期_起"), QStringLiteral("txt接單日期_末"),
                               QStringLiteral("「接單日期」日期輸入錯誤!"))
            .of(group, 1),
        ui::ReportField::customer(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶"), QStringLiteral("scmd客戶")),
    };
    s.firstFocus = QStringLiteral("txt完工日期_起");
    s.lookupSearchesTyped = false;
    return new UnpricedAuditDialog(
        s,
        [group](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
            guardedRun(dialog, [&] {
                orders::UnpricedFilter f;
                // The mode is read from the dialog at each run and not captured at creation, so a
                // dialog switched by reopened() selects by its new mode. The cast holds because
                // this function is given only to an UnpricedAuditDialog.
                f.mode = static_cast<UnpricedAuditDialog&>(dialog).mode();
                // Choice 0 is the completion date and 1 the order date, so with 1 the range comes
                // from the txt接單日期 boxes.
                f.byOrderDate = r.choice(group) == 1;
                f.dateFrom = r.text(f.byOrderDate ? QStringLiteral("txt接單日期_起") : QStringLiteral("txt完工日期_起"));
                f.dateTo = r.text(f.byOrderDate ? QStringLiteral("txt接單日期_末") : QStringLiteral("txt完工日期_末"));
                f.customer = r.customerText;
                if (!orders::SelectionHasRows(orders::UnpricedAuditQuery(f))) return dialog.noRows();
                UnpricedAuditReport layout(f, HeadingCompanyName());
                sendReport(layout, r.preview(), dialog, QStringLiteral("未批價稽核表-") + f.mode);
            });
        },
        mode);
}

} // namespace production
