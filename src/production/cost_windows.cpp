/*
 * Builds the dialogs for the three cost reports and previews one order's cost analysis without a
 * dialog. Each dialog's run handler reads the request into a filter, reports when there are no
 * rows, and otherwise builds the report and sends it inside guardedRun. The control names given in
 * the field lists are the ones the filter readers ask for, so both sides have to change together.
 */
#include "production/cost_windows.h"

#include "core/selection.h"
#include "db/db.h"
#include "lookups/party_box.h"
#include "production/report_dialog_kit.h"
#include "report/deliver.h"
#include "ui/fields.h"
#include "ui/messages.h"

namespace production {

CostAnalysisFilter costAnalysisFilterOf(const ui::ReportRequest& r) {
    // orderNo stays empty, which makes CostAnalysisQuery go by the three ranges; all of them apply
    // at once.
    CostAnalysisFilter f;
    f.dateFrom = r.text(QStringLiteral("txt接單日期_起"));
    f.dateTo = r.text(QStringLiteral("txt接單日期_末"));
    f.orderFrom = r.text(QStringLiteral("txt訂單單號_起"));
    f.orderTo = r.text(QStringLiteral("txt訂單單號_末"));
    f.customerFrom = r.text(QStringLiteral("txt客戶代號(0)"));
    f.customerTo = r.text(QStringLiteral("txt客戶代號(1)"));
    return f;
}

CostExceptionFilter costExceptionFilterOf(const ui::ReportRequest& r) {
    CostExceptionFilter f;
    // Index 0 is the order-number option, the first one listed in createCostExceptionDialog;
    // swapping the options there would swap the ranges here.
    f.byOrder = r.choice(QStringLiteral("sopt條件設定")) == 0;
    f.from = r.text(f.byOrder ? QStringLiteral("txt訂單單號_起") : QStringLiteral("txt日期_起"));
    f.to = r.text(f.byOrder ? QStringLiteral("txt訂單單號_末") : QStringLiteral("txt日期_末"));
    // Throws for a negative or for text that is no number, so the run handler has the box checked
    // before it calls this function.
    f.limit = ProfitLimitOf(r.text(QStringLiteral("txt百分比")));
    return f;
}

ui::ReportDialog* createCostAnalysisDialog() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm成本分析表"), QStringLiteral("成本分析表"));
    s.fields = {
        ui::ReportField::customerRange(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶代號"),
                                       QStringLiteral("lbl客戶簡稱"), QStringLiteral("zzzzzzzzzz")),
        ui::ReportField::range(QStringLiteral("訂單單號:"), QStringLiteral("txt訂單單號_起"),
                               QStringLiteral("txt訂單單號_末"), 10, QStringLiteral("zzzzzzzzz")),
        ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt接單日期_起"),
                               QStringLiteral("txt接單日期_末"), QStringLiteral("「接單日期」日期輸入錯誤!")),
    };
    // Index 1 is the order-number range in the list above; putting a field before it would apply
    // these three settings to the wrong one.
    s.fields[1].upper = false; // order numbers take any key
    s.fields[1].fillerShown = true;
    s.fields[1].filler = QStringLiteral("zzzzzzzzz");
    s.firstFocus = QStringLiteral("txt接單日期_起");
    // Supplies the first and last customer as code and short name. With no ends to offer it passes
    // on nullopt rather than a pair of blanks.
    s.customerEnds = []() -> std::optional<std::pair<ui::CodePick, ui::CodePick>> {
        const auto ends = lookups::customerEnds();
        if (!ends) return std::nullopt;
        return std::pair{ui::CodePick{ends->first.code, ends->first.shortName, {}},
                         ui::CodePick{ends->second.code, ends->second.shortName, {}}};
    };
    return new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            const CostAnalysisFilter f = costAnalysisFilterOf(r);
            // The return only leaves the inner function, before a report is built, so an empty
            // selection is neither laid out nor sent.
            if (!HasCostAnalysis(f)) return dialog.noRows();
            CostAnalysisReport layout(f, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("成本分析表"));
        });
    });
}

ui::ReportDialog* createCostExceptionDialog() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm成本異常明細"), QStringLiteral("成本異常明細"));
    const QString group = QStringLiteral("sopt條件設定");
    ui::ReportField orders = ui::ReportField::range(QStringLiteral("訂單單號:"), QStringLiteral("txt訂單單號_起"),
                                                    QStringLiteral("txt訂單單號_末"), 10, QStringLiteral("zzzzzzzzz"));
    orders.upper = false; // any characters, as order numbers are typed
    orders.fillerShown = true;
    orders.of(group, 0);
    ui::ReportField dates = ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt日期_起"),
                                                   QStringLiteral("txt日期_末"), QStringLiteral("「接單日期」日期輸入錯誤!"));
    dates.of(group, 1);
    ui::ReportField limit = ui::ReportField::text(QStringLiteral("利潤百分比:"), QStringLiteral("txt百分比"), 10);
    limit.keyMode = 4;
    // The fields are copied into the list here, so settings such as upper, fillerShown and the tie
    // to an option must be made before this line; later changes to orders, dates or limit would
    // not reach the dialog.
    s.fields = {ui::ReportField::options(QStringLiteral("條件設定"), group,
                                         {QStringLiteral("訂單單號:"), QStringLiteral("接單日期:")}),
                orders, dates, limit};
    s.firstFocus = QStringLiteral("txt訂單單號_起");
    auto* d = new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        // The limit is read whole: what is no number keeps the clerk in its box.
        if (!ui::ReadBoxNumber(dialog.box(QStringLiteral("txt百分比")), QStringLiteral("利潤百分比"), &dialog,
                               false))
            return;
        guardedRun(dialog, [&] {
            const CostExceptionFilter f = costExceptionFilterOf(r);
            if (!HasCostExceptions(f)) return dialog.noRows();
            CostExceptionReport layout(f, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("成本異常明細表"));
        });
    });
    // The same figure as the default of CostExceptionFilter::limit, but set separately: the filter
    // reader always overwrites that default with what the box holds.
    d->box(QStringLiteral("txt百分比"))->setText(QStringLiteral("5"));
    return d;
}

ui::ReportDialog* createIncomeDialog() {
    ui::ReportDialogSpec s = reportDialogSpec(QStringLiteral("frm印工收項統計表"), QStringLiteral("印工收項統計表"));
    ui::ReportField month = ui::ReportField::months(QStringLiteral("請款年月:"), QStringLiteral("txt請款年月"),
                                                    QString(), QStringLiteral("「請款年月」日期輸入錯誤!"));
    s.fields = {month};
    auto* d = new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        guardedRun(dialog, [&] {
            // One text serves the check and the report, so both ask for the same month.
            const QString m = r.text(QStringLiteral("txt請款年月"));
            if (!HasIncome(m)) return dialog.noRows();
            IncomeReport layout(m, HeadingCompanyName());
            sendReport(layout, r.preview(), dialog, QStringLiteral("印工另收統計表"));
        });
    });
    return d;
}

// Returns true in each handled case: report delivered, nothing found, or a database error already
// shown to the user. Exceptions other than db::Error pass through to the caller.
bool previewCostAnalysis(const QString& orderNo, QWidget* parent) {
    try {
        CostAnalysisFilter f;
        // Must not be empty: CostAnalysisQuery would then fall back to the filter's default ranges
        // instead of looking for one order.
        f.orderNo = orderNo;
        if (!HasCostAnalysis(f)) {
            ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning}, parent);
            return true;
        }
        CostAnalysisReport layout(f, HeadingCompanyName());
        // Runs inside the try block, so a db::Error raised while the rows are read and laid out
        // also ends in the message below, and deliver is not reached with a partial document.
        const report::Document doc = layout.run();
        report::deliver(doc, true, parent,
                        core::RangeTitle(QStringLiteral("成本分析表"), QStringLiteral("-8"), orderNo));
    } catch (const db::Error& e) {
        ui::message({e.text(), QStringLiteral("印表錯誤"), ui::Icon::Error}, parent);
    }
    return true;
}

} // namespace production
