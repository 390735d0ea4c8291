/*
 * Builds the balance sheet dialog and carries out its print request. The print callback turns the
 * two month boxes into a period, probes it for postings, then reads the company name, the figures
 * and finally the layout's choices. Each stage that fails ends the run with its own message, so a
 * later stage can rely on what the earlier ones read.
 */
#include "accounting/balance_sheet_window.h"

#include "accounting/balance_sheet.h"
#include "accounting/statement_windows.h"
#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "report/deliver.h"
#include "ui/messages.h"
#include "ui/report_dialog.h"

#include <QLineEdit>

namespace accounting {

namespace {

// The busy state is ended before any message or the delivery, on each way out.
void printBalanceSheet(const ui::ReportRequest& r, ui::ReportDialog& dialog) {
    ui::BusyCursor busy;
    const StatementPeriod period =
        MakeStatementPeriod(r.text(QStringLiteral("txt年月")), r.text(QStringLiteral("txt年月1")));
    QString company;
    try {
        // A period without postings of classes 1 to 3 stops here, before the letterhead and the
        // sums are read.
        if (!HasBalanceSheetLines(period)) {
            busy.done();
            return dialog.noRows();
        }
        // A reference into the application state: the read refreshes the shared letterhead, and
        // the layout gets only a copy of the name.
        auto& letterhead = app::state().CompanyLetterhead;
        admin::ReadCompanyLetterhead(letterhead, false);
        company = letterhead.CompanyName;
    } catch (const db::Error& e) {
        busy.done();
        return dialog.printError(e.text());
    }
    // Every figure is read before the layout runs; one that cannot be read stops the print.
    BalanceSheetFigures figures;
    // Kept apart from the first try because a failure here is shown under the title 查詢錯誤 and not
    // through printError.
    try {
        figures = BalanceSheetOf(period);
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("查詢錯誤"), ui::Icon::Error}, &dialog);
        return;
    }
    // Choice 1 is 帳戶式, the second option. Catches std::exception, so failures of layout and
    // delivery are reported here too.
    try {
        // 選擇報表 does not change the printout.
        const auto sheet = MakeBalanceSheet(figures, company, r.choice(QStringLiteral("sopt報表格式")) == 1,
                                            r.checked(QStringLiteral("chk間距")));
        const report::Document doc = sheet->run();
        busy.done();
        report::deliver(doc, r.preview(), &dialog, dialog.windowTitle());
    } catch (const std::exception& e) {
        busy.done();
        dialog.printError(QString::fromUtf8(e.what()));
    }
}

} // namespace

ui::ReportDialog* createBalanceSheetWindow() {
    ui::ReportDialogSpec s;
    s.objectName = QStringLiteral("frm資產負債表");
    s.caption = QStringLiteral("資產負債表");
    ui::ReportField chosen =
        ui::ReportField::options(QStringLiteral("選擇報表"), QStringLiteral("sopt選擇報表"),
                                 {QStringLiteral("資產負債表"), QStringLiteral("單月")});
    // Set on a separate field before it joins the list, as the other fields go in directly.
    chosen.coloured = true;
    s.fields << statementMonths()
             << ui::ReportField::options(QStringLiteral("報表格式:"), QStringLiteral("sopt報表格式"),
                                         {QStringLiteral("報告式"), QStringLiteral("帳戶式")})
             << ui::ReportField::check(QStringLiteral("chk選"), QStringLiteral("選項"))
             << ui::ReportField::check(QStringLiteral("chk間距"), QStringLiteral("縮小間距")) << chosen;
    // The first month opens on January of this year, the last on this month.
    s.activated = [](ui::ReportDialog& d) {
        // The first three digits are the year: a date of 1130520 gives 11301.
        d.box(QStringLiteral("txt年月"))->setText(core::TodayRoc().left(3) + QStringLiteral("01"));
        d.box(QStringLiteral("txt年月"))->selectAll();
    };
    auto* d = new ui::ReportDialog(s, printBalanceSheet);
    optionsBehind(d, QStringLiteral("chk選"), {QStringLiteral("chk間距")});
    return d;
}

} // namespace accounting
