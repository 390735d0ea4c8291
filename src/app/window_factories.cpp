// The windows the icons and menus open, by window name. An area that builds a
// window of the catalogue registers its factory here.

#include "accounting/balance_sheet_window.h"
#include "accounting/cash_voucher_window.h"
#include "accounting/journal_run_windows.h"
#include "accounting/ledger_report_window.h"
#include "accounting/ledger_windows.h"
#include "accounting/profit_analysis_window.h"
#include "accounting/statement_windows.h"
#include "accounting/voucher_window.h"
#include "admin/installation_settings.h"
#include "admin/windows.h"
#include "app/about_box.h"
#include "app/first_admin_dialog.h"
#include "app/logged_in_window.h"
#include "app/window_registry.h"
#include "billing/allowance_window.h"
#include "billing/ar_report_windows.h"
#include "billing/receipt_window.h"
#include "billing/statement_dialogs.h"
#include "billing/statement_window.h"
#include "core/state.h"
#include "db/db.h"
#include "import/import_window.h"
#include "invoices/invoice_dialogs.h"
#include "invoices/invoice_list_windows.h"
#include "invoices/invoice_window.h"
#include "invoices/register_window.h"
#include "mailing/bulk_mail_window.h"
#include "mailing/memo_window.h"
#include "mailing/notice_window.h"
#include "mailing/sms_settings_window.h"
#include "mailing/sms_window.h"
#include "maintenance/accounts_rebuild.h"
#include "maintenance/conversion_window.h"
#include "maintenance/history_deletion_window.h"
#include "maintenance/master_text_export.h"
#include "maintenance/receivables_workbook.h"
#include "maintenance/windows.h"
#include "masters/customer_window.h"
#include "masters/master_window.h"
#include "masters/phrase_window.h"
#include "masters/price_window.h"
#include "masters/remark_window.h"
#include "masters/vendor_staff_window.h"
#include "orders/contract_job_window.h"
#include "orders/default_remarks_window.h"
#include "orders/order_detail_dialog.h"
#include "orders/order_hours_dialog.h"
#include "orders/order_window.h"
#include "orders/pricing_flag_dialog.h"
#include "orders/pricing_print_page.h"
#include "orders/pricing_window.h"
#include "payroll/attendance_window.h"
#include "payroll/employee_list_dialogs.h"

#include "payables/payables_report_windows.h"
#include "payables/payment_detail_window.h"
#include "payables/payment_totals_window.h"
#include "payables/payment_window.h"
#include "payroll/employee_window.h"
#include "payroll/pay_item_window.h"
#include "payroll/pay_window.h"
#include "payroll/salary_statement_window.h"
#include "production/arrived_list_window.h"
#include "production/capacity_window.h"
#include "production/cost_windows.h"
#include "production/daily_window.h"
#include "production/ink_register_window.h"
#include "production/order_list_windows.h"
#include "production/press_report_window.h"
#include "production/press_totals_window.h"
#include "production/receiving_window.h"
#include "production/schedule_window.h"
#include "production/unfinished_window.h"
#include "quotes/calculator.h"
#include "quotes/quote_list_window.h"
#include "quotes/quote_window.h"
#include "stock/material_import_window.h"
#include "stock/material_issue_window.h"
#include "stock/material_window.h"
#include "stock/paper_movement_window.h"
#include "stock/paper_window.h"
#include "stock/purchase_window.h"
#include "ui/modal.h"
#include "ui/report_dialog.h"

#include <QApplication>
#include <utility>

namespace app {

namespace {
// A window the maintenance window runs modally, through the opening routine, waiting until
// it closes; false while it is not built.
bool openModal(const QString& name) {
    admin::OpenRequest modal;
    modal.modal = true;
    // Only NotInVersion gives false. Any other outcome counts as true, a refusal included, so true
    // does not tell the caller that the user finished the work in that window.
    return admin::openWindow(name, modal) != admin::Opened::NotInVersion;
}
// Toolbar2 of the paper receipt and issue windows: the order form it opens afresh starts at
// the issue's order.
stock::PaperMovementHooks paperMovementHooks() {
    stock::PaperMovementHooks hooks;
    // The hook is handed a plain QWidget, so the cast checks that it really is an order form: a
    // null pointer or a window of another class is passed over silently. Only StartOrder is set;
    // nothing here shows the form or loads the order.
    hooks.startOrderAt = [](QWidget* w, const QString& orderNumber) {
        if (auto* form = qobject_cast<orders::OrderWindow*>(w)) form->StartOrder = orderNumber;
    };
    return hooks;
}
// The order's pricing window; nullopt for the order dialogs not built yet.
std::optional<orders::OrderDialogResult> openPricingDialog(const QString& orderNo) {
    // Both hooks are filled before the window is built, because its constructor receives them.
    orders::PricingWindowHooks hooks;
    hooks.startCalculator = [] { quotes::startCalculator(); };
    hooks.showPrintPanel = [](const QString& order, const QString& mode) {
        // The active window is looked up when the panel is asked for, not when the hook is set, so
        // the page normally gets the pricing window itself as its parent. The answer is true
        // whatever the user does with the page.
        orders::ShowPricingPrintPage(order, mode, QApplication::activeWindow());
        return true;
    };
    // The window lives on the stack and is destroyed on return, so runModal has to block until the
    // user closes it. Its parent is whichever window is active just before it opens, and is null
    // when the program has no active window.
    orders::PricingWindow w(orderNo, hooks, QApplication::activeWindow());
    ui::runModal(w);
    // The result is the same however the window was closed, since what runModal returns is not
    // read. The optional is never empty on this path, so the caller gets a value for this dialog
    // each time.
    return orders::OrderDialogResult{true};
}

// The dialogs of an order, by the name the order window asks for.
std::optional<orders::OrderDialogResult> openOrderDialogOf(const QString& name, const QString& orderNo) {
    // Names are compared exactly, and the two tests pick out the dialogs that need hooks from
    // other areas. For example, frm訂單印工 runs the pricing window and returns from there without
    // reaching the later tests.
    if (name == u"frm訂單印工") return openPricingDialog(orderNo);
    if (name == u"frm訂單頭手") {
        orders::ContractJobHooks contract;
        // The function itself is stored, not its result: the preview runs only when the contract
        // dialog calls it.
        contract.showCostAnalysis = production::previewCostAnalysis;
        contract.editPricingFlag = [](const QString& order, QWidget* parent) {
            orders::PricingFlagDialog d(order, orders::PricingFlag::Contract, parent);
            ui::runModal(d);
            // The flag is read after the dialog has closed, whichever button closed it: runModal's
            // result is ignored, and savedFlag alone tells the contract dialog what now stands. It
            // has to be read before d goes out of scope.
            return d.savedFlag();
        };
        return orders::RunContractJob(orderNo, contract, QApplication::activeWindow());
    }
    // Every name not matched above ends here, unknown ones too, and the answer of
    // OpenProductionDialog is handed back as it is. A new order dialog that needs hooks must be
    // tested for before this line.
    return orders::OpenProductionDialog(name, orderNo, QApplication::activeWindow());
}
} // namespace

// Fills the window registry with one factory per window name, and sets one hook of the customer
// window on the way. Nothing is built here: each lambda runs only when its window is asked for.
// SubMain calls this once, after the database is open and before the login window is shown. No
// lambda captures anything, so what a factory needs from the program's state it reads at the
// moment of opening, and the opener must have set it by then. The names are lookup keys; changing
// one here means changing it wherever the window is asked for.
void registerWindowFactories() {
    // A factory returns a bare pointer to a new window and keeps no copy of it, so whoever runs
    // the factory takes charge of the window's life.
    registerWindow(QStringLiteral("frm登入人數"), [] { return new LoggedInWindow; });
    registerWindow(QStringLiteral("frm關於系統"), [] { return new AboutBox; });
    // Users: administrators only; the opener refuses anyone else with its message.
    registerWindow(QStringLiteral("frm系統權限設定"), [] { return admin::createUserListWindow(); });
    registerWindow(QStringLiteral("frm公司基本資料"), [] { return admin::createCompanyProfileWindow(); });
    // The maintenance window receives openModal so it can start other windows by name. These go
    // through admin::openWindow like any other opening, instead of being built directly from their
    // factories.
    registerWindow(QStringLiteral("frm系統維護作業"),
                   [] { return maintenance::createMaintenanceWindow(openModal); });
    registerWindow(QStringLiteral("frm帳款重整"), [] { return new maintenance::AccountsRebuildDialog; });
    registerWindow(QStringLiteral("frm資料匯出"), [] { return new maintenance::MasterExportDialog; });
    // This name only extends the one of the maintenance window above. They are two separate keys,
    // and the suffix leads to a different dialog.
    registerWindow(QStringLiteral("frm系統維護作業_轉Excel"),
                   [] { return maintenance::createReceivablesWorkbookDialog(); });

    registerWindow(QStringLiteral("frm歷史資料刪除"),
                   [] { return maintenance::createHistoryDeletionWindow(); });
    registerWindow(QStringLiteral("frm資料庫資料清除"),
                   [] { return maintenance::createDatabaseClearingWindow(); });

    registerWindow(QStringLiteral("frm資料轉檔"), [] {
        // The three values are gathered each time the window opens, so it starts with the password
        // and backup folder in force then, not those at program start. The first is a function:
        // the password of the user "admin" is asked for only when the window calls it, with the
        // parent the window chooses.
        return new maintenance::ConversionWindow({[](QWidget* parent) {
                                                      return FirstAdministratorDialog::askPassword(
                                                          QStringLiteral("admin"), parent);
                                                  },
                                                  db::settings().password, admin::BackupFolder()});
    });
    // Code tables.
    registerWindow(QStringLiteral("frm銀行基本資料"), [] { return masters::createBankWindow(); });
    registerWindow(QStringLiteral("frm片語基本資料"), [] { return masters::createPhraseWindow(); });
    registerWindow(QStringLiteral("frm品名基本資料"), [] { return masters::createProductWindow(); });
    // Four remark windows have names that are easily confused: frm表尾備註預設 and frm備註預設值 come from
    // masters, frm訂單備註預設 from orders and frm請款備註預設 from billing. Each has its own factory, so a
    // mix-up opens the wrong window without any error.
    registerWindow(QStringLiteral("frm表尾備註預設"), [] { return masters::createFooterRemarkWindow(); });
    registerWindow(QStringLiteral("frm備註預設值"), [] { return masters::createDefaultRemarkWindow(); });
    registerWindow(QStringLiteral("frm客戶管理系統"), [] { return new masters::CustomerWindow; });
    registerWindow(QStringLiteral("frm單價基本資料"), [] { return masters::createPriceListWindow(); });
    registerWindow(QStringLiteral("frm廠商管理系統"), [] { return masters::createVendorWindow(); });
    registerWindow(QStringLiteral("frm業務管理系統"), [] { return masters::createStaffWindow(); });
    // Personnel is made by payroll, unlike the customer, vendor and staff windows above, which
    // come from masters. Staff (frm業務管理系統) and employees (frm人事管理系統) are thus two different
    // windows.
    registerWindow(QStringLiteral("frm人事管理系統"), [] { return payroll::createEmployeeWindow(); });
    registerWindow(QStringLiteral("frm壽星明細表"), [] { return payroll::createBirthdayListWindow(); });
    registerWindow(QStringLiteral("frm特休明細表"), [] { return payroll::createLeaveStatementWindow(); });
    registerWindow(QStringLiteral("frm加班作業系統"), [] { return payroll::createOvertimeWindow(); });
    registerWindow(QStringLiteral("frm請假作業系統"), [] { return payroll::createLeaveWindow(); });
    registerWindow(QStringLiteral("frm遲到扣款作業"), [] { return payroll::createLatenessWindow(); });
    registerWindow(QStringLiteral("frm薪資發放系統"), [] { return payroll::createPayRunWindow(); });
    // Additions and deductions to pay have separate factories and separate names, 加項 and 減項, that
    // differ in one character.
    registerWindow(QStringLiteral("frm加項自訂項目"), [] { return payroll::createAdditionNamesWindow(); });
    registerWindow(QStringLiteral("frm減項自訂項目"), [] { return payroll::createDeductionNamesWindow(); });

    registerWindow(QStringLiteral("frm薪資狀況表"), [] { return payroll::createSalaryStatementWindow(); });
    registerWindow(QStringLiteral("frm薪資轉帳明細"), [] { return payroll::createSalaryTransferWindow(); });
    // Materials.
    registerWindow(QStringLiteral("frm材料基本資料"),
                   [] { return stock::materials::createMaterialWindow(); });
    registerWindow(QStringLiteral("frm材料出庫作業"),
                   [] { return stock::materials::createMaterialIssueWindow(); });
    // Material receipts are handled by the purchase window, from stock::purchases, while the issue
    // window above comes from stock::materials.
    registerWindow(QStringLiteral("frm材料入庫作業"),
                   [] { return stock::purchases::createPurchaseWindow(); });
    registerWindow(QStringLiteral("frm物料基本資料_轉檔"),
                   [] { return stock::materials::createMaterialImportDialog(); });
    // Legacy master-data imports, opened by 資料匯入.
    registerWindow(QStringLiteral("frm客戶基本資料_轉檔"),
                   [] { return import_::createImportWindow(import_::Master::Customer); });
    registerWindow(QStringLiteral("frm廠商基本資料_轉檔"),
                   [] { return import_::createImportWindow(import_::Master::Vendor); });
    registerWindow(QStringLiteral("frm業務基本資料_轉檔"),
                   [] { return import_::createImportWindow(import_::Master::Staff); });
    registerWindow(QStringLiteral("frm訂單作業系統"), [] {
        // The order window asks for its dialogs by name through this hook, and openOrderDialogOf
        // picks the one to run. The hook is set before the window is made, because
        // createOrderWindow takes it as an argument.
        orders::OrderWindowHooks hooks;
        hooks.openOrderDialog = [](const QString& name, const QString& orderNo) {
            return openOrderDialogOf(name, orderNo);
        };
        return orders::createOrderWindow(hooks);
    });
    registerWindow(QStringLiteral("frm訂單備註預設"),
                   [] { return orders::createDefaultOrderRemarksWindow(); });
    // Invoice registers.
    registerWindow(QStringLiteral("frm客戶發票登錄"),
                   [] { return invoices::createCustomerRegisterWindow(); });
    // The customer and vendor registers are made by two functions of the same area; the name
    // decides the side.
    registerWindow(QStringLiteral("frm廠商發票登錄"), [] { return invoices::createVendorRegisterWindow(); });
    registerWindow(QStringLiteral("frm開立折讓單作業"), [] { return billing::createAllowanceWindow(); });
    registerWindow(QStringLiteral("frm工作日報作業"), [] { return production::createPressReportWindow(); });
    // Uniform invoices.
    registerWindow(QStringLiteral("frm發票列印作業"), [] { return new invoices::InvoiceWindow; });
    registerWindow(QStringLiteral("frm發票月份資料"), [] { return new invoices::InvoiceRangeWindow; });
    registerWindow(QStringLiteral("frm統一發票明細"), [] { return new invoices::InvoiceNumberListWindow; });
    // One class serves both lists, and the flag is the sort order: false lists the invoices by
    // customer, true by order number, as the next registration does.
    registerWindow(QStringLiteral("frm依客戶排發票明細"),
                   [] { return new invoices::InvoiceListWindow(false); });
    registerWindow(QStringLiteral("frm依單號排發票明細"),
                   [] { return new invoices::InvoiceListWindow(true); });
    registerWindow(QStringLiteral("frm發票營業額總表"), [] { return new invoices::InvoiceTurnoverWindow; });
    // Receipts and write-off.
    registerWindow(QStringLiteral("frm收款銷帳作業"), [] { return new billing::ReceiptWindow; });
    // Vendor payments and write-off.
    registerWindow(QStringLiteral("frm付款銷帳作業"), [] { return payables::createPaymentWindow(); });
    registerWindow(QStringLiteral("frm應付帳齡分析"), [] { return payables::createPayablesAgeWindow(); });
    registerWindow(QStringLiteral("frm應付票據明細"), [] { return payables::createNotesPayableWindow(); });
    // OpenMode is read when the factory runs, so it must be set before the window is asked for; a
    // value set later does not reach this call. The same holds for the four other factories that
    // read it: vendor payables, monthly billing summary, quotation list and unpriced audit.
    // Opening one of them with the mode of an earlier function still in place gives that earlier
    // variant.
    registerWindow(QStringLiteral("frm每月付款總表"),
                   [] { return payables::createMonthlyTotalsWindow(app::state().OpenMode.OpenMode); });
    registerWindow(QStringLiteral("frm廠商應付明細"),
                   [] { return payables::createPayablesDetailWindow(app::state().OpenMode.OpenMode); });
    // Paper master and stock reports.
    registerWindow(QStringLiteral("frm紙品基本資料"), [] { return stock::createPaperWindow(); });
    // The receipt and issue windows each get a fresh set of the same hooks, so both open the order
    // form in the same way.
    registerWindow(QStringLiteral("frm紙品入庫作業"),
                   [] { return stock::createPaperReceiptWindow(paperMovementHooks()); });
    registerWindow(QStringLiteral("frm紙品出庫作業"),
                   [] { return stock::createPaperIssueWindow(paperMovementHooks()); });
    // Receivable and sales reports; the monthly summary takes its kind from OpenMode.
    registerWindow(QStringLiteral("frm每月請款總表"),
                   [] { return billing::createMonthlySummaryWindow(app::state().OpenMode.OpenMode); });
    // Unlike the monthly summary above, this window and the next three take nothing from OpenMode,
    // so it makes no difference to their factories which mode was set last.
    registerWindow(QStringLiteral("frm應收帳齡分析"), [] { return billing::createReceivablesWindow(); });
    registerWindow(QStringLiteral("frm應收票據明細"), [] { return billing::createNotesReceivableWindow(); });
    registerWindow(QStringLiteral("frm業績統計表"), [] { return billing::createSalesPerformanceWindow(); });
    registerWindow(QStringLiteral("frm每日銷貨明細"), [] { return billing::createDailySalesWindow(); });
    // Billing statements, their remark and the customer window's notes.
    registerWindow(QStringLiteral("frm請款明細表"),
                   [] { return new billing::StatementWindow(billing::StatementWork::Printing); });
    registerWindow(QStringLiteral("frm請款明細表_加工"),
                   [] { return new billing::StatementWindow(billing::StatementWork::Finishing); });
    registerWindow(QStringLiteral("frm請款備註預設"), [] { return new billing::StatementRemarkDialog; });
    // This is a hook, not a window, and the assignment replaces any earlier one. SubFormKey is
    // read when the customer window calls the hook, so that window must have put its key there
    // first. The hook takes no key of its own: its one argument is the parent for the notes.
    masters::customerWindowHooks().billingNotes = [](QWidget* parent) {
        billing::EditCustomerNotes(app::state().SubFormKeys.SubFormKey, false, parent);
    };
    // Quotations; the list is opened as the won or the not-won list by the icon's OpenMode.
    registerWindow(QStringLiteral("frm報價作業系統"), [] { return quotes::createQuoteWindow(); });
    registerWindow(QStringLiteral("frm報價明細表"),
                   [] { return quotes::createQuoteListWindow(app::state().OpenMode.OpenMode); });
    // Press schedules.
    registerWindow(QStringLiteral("frm排程作業系統"), [] { return production::createScheduleWindow(); });
    // The windows from here to frm訂單稽核表 are made without arguments; the audit of unpriced orders
    // after them is the exception, as it needs its mode.
    registerWindow(QStringLiteral("frm未完工明細表"),
                   [] { return production::createUnfinishedWorkDialog(); });
    registerWindow(QStringLiteral("frm車別統計總表"), [] { return production::createPressTotalsDialog(); });
    registerWindow(QStringLiteral("frm成本分析表"), [] { return production::createCostAnalysisDialog(); });
    registerWindow(QStringLiteral("frm成本異常明細"), [] { return production::createCostExceptionDialog(); });
    registerWindow(QStringLiteral("frm印工收項統計表"), [] { return production::createIncomeDialog(); });
    registerWindow(QStringLiteral("frm產能產量明細"), [] { return production::createCapacityDialog(); });
    registerWindow(QStringLiteral("frm每日完工明細"), [] { return production::createDailyFinishedDialog(); });
    registerWindow(QStringLiteral("frm歷史工單明細"), [] { return production::createOrderHistoryDialog(); });
    registerWindow(QStringLiteral("frm留版明細表"), [] { return production::createPlateKeepingDialog(); });
    registerWindow(QStringLiteral("frm訂單稽核表"), [] { return production::createOrderAuditDialog(); });
    registerWindow(QStringLiteral("frm未批價稽核表"),
                   [] { return production::createUnpricedAuditDialog(app::state().OpenMode.OpenMode); });

    // Paper and plate receiving; opened by the order window's 收紙版 it keeps 看此記錄 off.
    registerWindow(QStringLiteral("frm收紙收版作業"), [] {
        // Reads the request and clears it in one step, before the window is built. If the order
        // window set it to true, fromOrder is true and the state is already false; the next
        // opening from an icon or menu then gets false. Were it only read, every later opening
        // would pass for one from the order window. Code in the window's constructor must use
        // fromOrder, since the state no longer holds the request.
        const bool fromOrder = std::exchange(app::state().OpenAtRecord.ViewRecordRequested, false);
        return new production::ReceivingWindow(fromOrder);
    });
    registerWindow(QStringLiteral("frm到紙明細表"), [] { return production::createArrivedListWindow(); });
    registerWindow(QStringLiteral("frm墨控檔案儲存資料表"),
                   [] { return production::createInkRegisterWindow(); });
    // Journal and chart of accounts.
    registerWindow(QStringLiteral("frm傳票輸入作業"), [] { return accounting::createVoucherWindow(); });
    // Expense and receipt vouchers share one window function; CashKind tells them apart and has to
    // match the name, 支出 for Expense and 收入 for Receipt.
    registerWindow(QStringLiteral("frm現金支出傳票"),
                   [] { return accounting::createCashVoucherWindow(accounting::CashKind::Expense); });
    registerWindow(QStringLiteral("frm現金收入傳票"),
                   [] { return accounting::createCashVoucherWindow(accounting::CashKind::Receipt); });
    registerWindow(QStringLiteral("frm整批審單作業"), [] { return accounting::createBatchAuditWindow(); });
    registerWindow(QStringLiteral("frm票據兌現作業"), [] { return accounting::createChequeCashingWindow(); });
    // Accounts and account classes are separate windows, each under its own name.
    registerWindow(QStringLiteral("frm會計科目資料"), [] { return accounting::createAccountWindow(); });
    registerWindow(QStringLiteral("frm科目分類資料"), [] { return accounting::createAccountClassWindow(); });
    registerWindow(QStringLiteral("frm摘要基本資料"), [] { return accounting::createSummaryWindow(); });
    // Books.
    registerWindow(QStringLiteral("frm普通日記帳"), [] { return accounting::createJournalWindow(); });
    registerWindow(QStringLiteral("frm現金帳"), [] { return accounting::createCashBookWindow(); });
    registerWindow(QStringLiteral("frm試算表"), [] { return accounting::createTrialBalanceWindow(); });
    // The general and the subsidiary ledger each have their own function, so neither needs a flag
    // or a mode to tell them apart.
    registerWindow(QStringLiteral("frm總分類帳"), [] { return accounting::createGeneralLedgerWindow(); });
    registerWindow(QStringLiteral("frm明細分類帳"),
                   [] { return accounting::createSubsidiaryLedgerWindow(); });
    // Financial statements.
    registerWindow(QStringLiteral("frm損益表"), [] { return accounting::createIncomeStatementWindow(); });
    // The monthly analysis is a window of its own, not a mode of the income statement registered
    // before it.
    registerWindow(QStringLiteral("frm每月損益分析"),
                   [] { return accounting::createMonthlyProfitAnalysisWindow(); });
    registerWindow(QStringLiteral("frm資產負債表"), [] { return accounting::createBalanceSheetWindow(); });

    // Bulk-mail lists: the customers' from the icon and the customer master, the vendors'
    // from the vendor master.
    registerWindow(QStringLiteral("frm大宗郵件明細"),
                   [] { return new mailing::BulkMailWindow(mailing::MailParty::Customer); });
    // The suffix _廠商 makes this a key of its own. The class is the one used for customers, and
    // only the MailParty value changes, so a change to BulkMailWindow affects both lists.
    registerWindow(QStringLiteral("frm大宗郵件明細_廠商"),
                   [] { return new mailing::BulkMailWindow(mailing::MailParty::Vendor); });
    // Memos and announcements.
    registerWindow(QStringLiteral("frm備忘錄"), [] { return mailing::createMemoWindow(); });
    // Text messages: the gateway account, the sending window, the order's completion notice.
    registerWindow(QStringLiteral("frm手機簡訊設定"), [] { return mailing::createSmsSettingsWindow(); });
    registerWindow(QStringLiteral("frm手機簡訊作業"), [] { return mailing::createSmsWindow(); });
    // The trailing 1 separates the completion notice from the general sending window above; the
    // two names lead to different classes.
    registerWindow(QStringLiteral("frm手機簡訊作業1"), [] {
        // The order's side must fill MessageFields before this window is asked for, in the order
        // the three values are taken here. QVariantList::value gives an empty variant for a
        // missing place, so a short or empty list yields empty texts instead of a crash. The
        // second and third texts are trimmed, the first is passed as it stands: a list of "A1 "
        // and " B " gives "A1 ", "B" and an empty text.
        const QVariantList& fields = app::state().OrderContext.MessageFields;
        return new mailing::NoticeWindow({fields.value(0).toString(), fields.value(1).toString().trimmed(),
                                          fields.value(2).toString().trimmed()});
    });
}

} // namespace app
