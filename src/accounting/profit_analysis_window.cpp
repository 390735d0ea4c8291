/*
 * Builds the month dialog and supplies the routine its print buttons run. That routine reads sums,
 * company name and lines, each failure ending the run with its own message, and delivers the
 * finished document last.
 */
#include "accounting/profit_analysis_window.h"

#include "accounting/profit_analysis_sheet.h"
#include "admin/company_store.h"
#include "db/db.h"
#include "report/deliver.h"
#include "ui/messages.h"
#include "ui/report_dialog.h"

namespace accounting {

namespace {

// Names the month field when the dialog is built and fetches its value when printing, so both
// sides must use this constant.
const QString kMonth = QStringLiteral("txt年月");

void printProfitAnalysis(const ui::ReportRequest& r, ui::ReportDialog& dialog) {
    ui::BusyCursor busy;
    const QString month = r.text(kMonth);
    ProfitMonthSums sums;
    QString company;
    try {
        sums = ReadProfitMonthSums(month);
        if (!sums.anyRow()) {
            // The busy cursor ends before any message or preview opens, here and on every other
            // way out.
            busy.done();
            return dialog.noRows();
        }
        company = admin::ReportCompanyName();
    } catch (const db::Error& e) {
        busy.done();
        return dialog.printError(e.text());
    }
    // The lines are read before the sheet runs; lines that cannot be read stop the print.
    QVector<ProfitLine> income, expenses;
    // Kept apart from the first block because a failure here shows a query error box instead of
    // the dialog's print error.
    try {
        income = ReadProfitLines(ProfitLineKind::OtherIncome, month);
        expenses = ReadProfitLines(ProfitLineKind::IndirectExpenses, month);
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("查詢錯誤"), ui::Icon::Error}, &dialog);
        return;
    }
    try {
        // The sheet gets copies of the lists and computes nothing from the database.
        ProfitAnalysisSheet sheet(AnalyseProfitMonth(month, sums, income, expenses), company);
        const report::Document doc = sheet.run();
        busy.done();
        report::deliver(doc, r.preview(), &dialog, QStringLiteral("每月損益分析表"));
    } catch (const std::exception& e) {
        busy.done();
        dialog.printError(QString::fromUtf8(e.what()));
    }
}

} // namespace

ui::ReportDialog* createMonthlyProfitAnalysisWindow() {
    ui::ReportDialogSpec s;
    s.objectName = QStringLiteral("frm每月損益分析");
    s.caption = QStringLiteral("每月損益分析");
    s.fields << ui::ReportField::months(QStringLiteral("請款年月:"), kMonth, QString(),
                                        QStringLiteral("「年月」日期輸入錯誤!"));
    return new ui::ReportDialog(s, printProfitAnalysis);
}

} // namespace accounting
