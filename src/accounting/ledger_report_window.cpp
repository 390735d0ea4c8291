/*
 * Builds the five book windows from one shared frame. Each create function fills a
 * LedgerWindowSpec with names, fields and a layout function, and createLedgerReportWindow turns it
 * into a dialog whose print action makes the range, calls the layout, runs the report and delivers
 * the document. The layout does the reading: it returns nullptr when there are no rows, and a
 * failure leaves it as an exception that the print action turns into a message.
 */
#include "accounting/ledger_report_window.h"

#include "accounting/ledger_lookups.h"
#include "accounting/ledger_reports.h"
#include "admin/company_store.h"
#include "report/deliver.h"
#include "ui/messages.h"
#include "ui/report_dialog.h"

#include <QRadioButton>

namespace accounting {

// The (0) and (1) boxes are the from and to ends, and the names must match the fields set up in
// createLedgerReportWindow. A book without an account range passes empty codes rather than asking
// for boxes its window does not have, which leaves the account range open.
LedgerRange ledgerRangeOf(const ui::ReportRequest& r, bool accountRange, const QString& companyName) {
    return MakeLedgerRange(r.text(QStringLiteral("txt傳票日期(0)")), r.text(QStringLiteral("txt傳票日期(1)")),
                           accountRange ? r.text(QStringLiteral("txt科目代號(0)")) : QString(),
                           accountRange ? r.text(QStringLiteral("txt科目代號(1)")) : QString(), companyName);
}

ui::ReportDialog* createLedgerReportWindow(const LedgerWindowSpec& spec) {
    ui::ReportDialogSpec s;
    s.objectName = spec.objectName;
    s.caption = spec.caption;
    s.fields << ui::ReportField::dates(QStringLiteral("傳票日期:"), QStringLiteral("txt傳票日期(0)"),
                                       QStringLiteral("txt傳票日期(1)"), QStringLiteral("「傳票日期」日期輸入錯誤!"));
    if (spec.accountRange)
        s.fields << ui::ReportField::codeRange(QStringLiteral("科目代號:"), QStringLiteral("txt科目代號"),
                                               QStringLiteral("scmd科目代號"), QStringLiteral("lbl科目"),
                                               QStringLiteral("科目視窗"), accountLookupSource(), 10,
                                               kOpenAccountEnd);
    s.fields << spec.extra;
    // Copied out of the spec because the print action runs long after this call returns, when the
    // caller's local spec is gone; capturing `spec` by reference would dangle.
    const bool accounts = spec.accountRange;
    const auto layout = spec.layout;
    return new ui::ReportDialog(s, [accounts, layout](const ui::ReportRequest& r, ui::ReportDialog& dialog) {
        // Each path below calls done() before it shows a message or delivers the document, so the
        // user does not face a window with the busy cursor still on.
        ui::BusyCursor busy;
        try {
            const LedgerRange range = ledgerRangeOf(r, accounts, admin::LoadCompanyProfile(1).公司名稱);
            std::unique_ptr<report::Report> report = layout(range, r);
            if (!report) {
                busy.done();
                return dialog.noRows();
            }
            const report::Document doc = report->run();
            busy.done();
            report::deliver(doc, r.preview(), &dialog, dialog.windowTitle());
        } catch (const LedgerBuildError& e) {
            // This handler has to stand ahead of the one for db::Error, its base class, which
            // would otherwise catch a failed build and show it as an ordinary print error.
            busy.done();
            ui::message({e.text(), QStringLiteral("處理資料錯誤"), ui::Icon::Error}, &dialog);
        } catch (const db::Error& e) {
            busy.done();
            dialog.printError(e.text());
        } catch (const std::exception& e) {
            busy.done();
            dialog.printError(QString::fromUtf8(e.what()));
        }
    });
}

ui::ReportDialog* createJournalWindow() {
    LedgerWindowSpec s;
    s.objectName = QStringLiteral("frm普通日記帳");
    s.caption = QStringLiteral("普通日記帳");
    s.layout = [](const LedgerRange& range, const ui::ReportRequest&) -> std::unique_ptr<report::Report> {
        const db::ListRows rows = JournalRows(range);
        if (rows.rows.isEmpty()) return nullptr;
        return std::make_unique<JournalReport>(rows, range);
    };
    return createLedgerReportWindow(s);
}

ui::ReportDialog* createCashBookWindow() {
    LedgerWindowSpec s;
    s.objectName = QStringLiteral("frm現金帳");
    s.caption = QStringLiteral("現金帳");
    s.layout = [](const LedgerRange& range, const ui::ReportRequest&) -> std::unique_ptr<report::Report> {
        // The rows are read first, so a range without cash postings ends here and the sum over all
        // history is not run for it.
        const db::ListRows rows = CashBookRows(range);
        if (rows.rows.isEmpty()) return nullptr;
        // A failed opening balance stops the print: balances never start from 0 by mistake.
        const core::Exact opening = CashOpeningBalance(range);
        return std::make_unique<CashBookReport>(rows, range, opening);
    };
    return createLedgerReportWindow(s);
}

ui::ReportDialog* createTrialBalanceWindow() {
    LedgerWindowSpec s;
    s.objectName = QStringLiteral("frm試算表");
    s.caption = QStringLiteral("試算表");
    s.accountRange = true;
    s.layout = [](const LedgerRange& range, const ui::ReportRequest&) -> std::unique_ptr<report::Report> {
        // The build must come before the read: TrialBalanceRows reads the work table this call
        // refills, and without it would find the figures of an earlier run's range. A failed build
        // throws, so the read below is not reached.
        BuildTrialBalanceTable(range);
        const db::ListRows rows = TrialBalanceRows(range);
        if (rows.rows.isEmpty()) return nullptr;
        return std::make_unique<TrialBalanceReport>(rows, range);
    };
    return createLedgerReportWindow(s);
}

ui::ReportDialog* createGeneralLedgerWindow() {
    LedgerWindowSpec s;
    s.objectName = QStringLiteral("frm總分類帳");
    s.caption = QStringLiteral("總分類帳");
    s.accountRange = true;
    s.layout = [](const LedgerRange& range, const ui::ReportRequest&) -> std::unique_ptr<report::Report> {
        // Same order as the trial balance: the opening balances must be rebuilt for this from-date
        // before the rows are read.
        BuildGeneralLedgerTable(range);
        const db::ListRows rows = GeneralLedgerRows(range);
        if (rows.rows.isEmpty()) return nullptr;
        return std::make_unique<GeneralLedgerReport>(rows, range);
    };
    return createLedgerReportWindow(s);
}

ui::ReportDialog* createSubsidiaryLedgerWindow() {
    LedgerWindowSpec s;
    s.objectName = QStringLiteral("frm明細分類帳");
    s.caption = QStringLiteral("明細分類帳");
    s.accountRange = true;
    ui::ReportField choice = ui::ReportField::options(QStringLiteral("選擇報表"), QStringLiteral("sopt選擇報表"),
                                                     {QStringLiteral("表1"), QStringLiteral("表2")});
    // Set before the append below, which stores a copy; a later change to `choice` would not reach
    // the window.
    choice.coloured = true;
    s.extra << choice;
    s.layout = [](const LedgerRange& range, const ui::ReportRequest& r) -> std::unique_ptr<report::Report> {
        BuildOpeningBalanceTable(range);
        const db::ListRows rows = SubsidiaryLedgerRows(range);
        if (rows.rows.isEmpty()) return nullptr;
        // The choice is the option's position in the list above: 0 is 表1 and passes true, 表2
        // passes false. Reordering the options would swap the two layouts.
        return std::make_unique<SubsidiaryLedgerReport>(rows, range, r.choice(QStringLiteral("sopt選擇報表")) == 0);
    };
    ui::ReportDialog* d = createLedgerReportWindow(s);
    // The panel around the options exists only once the dialog is built, so it is named here,
    // reached through its first button.
    d->option(QStringLiteral("sopt選擇報表"), 0)->parentWidget()->setObjectName(QStringLiteral("SSPanel8"));
    return d;
}

} // namespace accounting
