/*
 * Makes dialogs on demand for tests that pick them by name, from two lists: factories that return
 * a new dialog not yet shown, and calls that build a dialog and run it modally themselves. Where
 * an entry needs an order, customer or employee, it asks the database at the moment it is called,
 * so a database must be open by then. Orders are fetched through firstOrder(), which also keeps a
 * count shared by all users of the header. The texts in the lists are keys that tests compare
 * with, so a renamed entry has to be renamed there too.
 */
#pragma once
// The dialog classes the windows open, made here as their windows make them, on the small
// shop (app_testkit.h): for the tests that go through every dialog.

#include "accounting/default_accounts_dialog.h"
#include "admin/company_window.h"
#include "admin/settings_window.h"
#include "admin/user_editor_window.h"
#include "app/about_box.h"
#include "app/first_admin_dialog.h"
#include "billing/receipt_allowance_dialog.h"
#include "billing/statement_dialogs.h"
#include "import/import_window.h"
#include "invoices/invoice_dialogs.h"
#include "lookups/lookup_windows.h"
#include "mailing/bulk_mail_settings.h"
#include "mailing/notice_window.h"
#include "mailing/sms_settings_window.h"
#include "maintenance/data_import_window.h"
#include "maintenance/history_deletion_window.h"
#include "maintenance/maintenance_window.h"
#include "maintenance/master_text_export.h"
#include "masters/customer_window.h"
#include "masters/price_dialogs.h"
#include "orders/contract_job_window.h"
#include "orders/delivery_note_dialog.h"
#include "orders/extra_charges_window.h"
#include "orders/incoming_paper_dialog.h"
#include "orders/ink_control_dialog.h"
#include "orders/order_hours_dialog.h"
#include "orders/order_marks_dialog.h"
#include "orders/order_paper_stock_dialog.h"
#include "orders/order_predelivery_dialog.h"
#include "orders/order_value_dialog.h"
#include "orders/outsourcing_dialog.h"
#include "orders/pricing_flag_dialog.h"
#include "orders/pricing_print_page.h"
#include "orders/pricing_window.h"
#include "payables/payment_margin_dialog.h"
#include "payroll/insurance_dialog.h"
#include "payroll/payslip_margin_dialog.h"
#include "payroll/subrecord_dialog.h"
#include "production/press_report_dialogs.h"
#include "production/schedule_print.h"
#include "report/preview.h"
#include "stock/material_import_window.h"
#include "ui/common_dialogs.h"

#include "db/db.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

namespace opened {

// Takes the smallest value in the column's sort order, not the row inserted first, so the answer
// does not depend on the order of insertion. On an empty table MIN gives NULL and the result is an
// empty string. Both names are read as UTF-8 and pass through db::ident before they go into the
// statement.
inline QString firstOf(const char* table, const char* column) {
    return db::scalar(QStringLiteral("SELECT MIN(%1) FROM %2")
                          .arg(db::ident(QString::fromUtf8(column)), db::ident(QString::fromUtf8(table))))
        .toString();
}

// The order the dialogs working on one open on: the shop's first. Counted as it is asked
// for, so that a test tells a dialog made on an order from one made on none.
inline int& ordersAskedFor() {
    // A static inside an inline function is one object for the whole program, however many source
    // files include the header. It starts at 0 and nothing here sets it back, so a caller clears
    // it through the reference or compares the values before and after a call.
    static int asked = 0;
    return asked;
}
inline QString firstOrder() {
    // Counted before the query, so a shop without orders is still noted as asked. Making 訂單印工
    // takes the count from 0 to 1, while making 關於 leaves it at 0.
    ++ordersAskedFor();
    return firstOf("訂單作業", "訂單單號");
}

using DialogFactory = std::function<QDialog*()>;

// The dialog classes the windows open with what they work on, here on the shop's first order,
// customer and employee.
inline const QList<QPair<QString, DialogFactory>>& dialogClasses() {
    // Built on the first call and kept. Building it runs no factory: their queries wait until an
    // entry is called, so they see the database of the test then running. A factory keeps no hold
    // on what it returns, so the caller shows and deletes the dialog. The texts must stay unique:
    // a search that calls each entry with a matching text would make two dialogs and lose the
    // first.
    static const QList<QPair<QString, DialogFactory>> list{
        {QStringLiteral("使用者設定"),
         [] { return new admin::UserEditorDialog(QStringLiteral("新增"), {}); }},
        {QStringLiteral("系統設定"), [] { return new admin::SystemSettingsDialog; }},
        {QStringLiteral("公司選擇"), [] { return new admin::CompanyChoiceDialog(QStringLiteral("1")); }},
        {QStringLiteral("關於"), [] { return new app::AboutBox; }},
        {QStringLiteral("第一位管理者"), [] { return new app::FirstAdministratorDialog; }},
        {QStringLiteral("複製資料"), [] { return new ui::CopyRecordDialog; }},
        {QStringLiteral("快速查詢"),
         [] { return new ui::QuickSearchDialog(nullptr, [](const QString&) { return false; }); }},
        {QStringLiteral("日期"), [] { return new ui::DateDialog; }},
        {QStringLiteral("發票邊界"), [] { return new invoices::InvoiceMarginDialog; }},
        {QStringLiteral("發票月份輔助視窗"), [] { return new invoices::InvoicePeriodLookup({}, {}); }},
        {QStringLiteral("訂單印工"),
         [] { return new orders::PricingWindow(firstOrder()); }},
        {QStringLiteral("另收"),
         [] {
             // Apart from the order the arguments are fixed, so the order is the one thing here
             // that depends on the shop's data.
             return new orders::ExtraChargesWindow(orders::ExtraCharges::Receipts,
                                                   firstOrder(), QStringLiteral("1151217"),
                                                   false);
         }},
        {QStringLiteral("外包"),
         [] { return new orders::OutsourcingDialog(firstOrder()); }},
        {QStringLiteral("批價"),
         [] {
             // Printing is the one PricingFlag value made here; a dialog for another value needs
             // an entry of its own to be gone through.
             return new orders::PricingFlagDialog(firstOrder(),
                                                  orders::PricingFlag::Printing);
         }},
        {QStringLiteral("送貨單"),
         [] { return new orders::DeliveryNoteDialog(firstOrder()); }},
        {QStringLiteral("加工"),
         [] { return new orders::ContractJobWindow(firstOrder()); }},
        {QStringLiteral("紙庫"),
         [] { return new orders::OrderPaperStockDialog(firstOrder()); }},
        {QStringLiteral("紙版"),
         [] { return new orders::IncomingPaperDialog(firstOrder()); }},
        {QStringLiteral("預交"),
         [] { return new orders::PreDeliveryDialog(firstOrder()); }},
        {QStringLiteral("樣本"),
         [] {
             // OrderValueDialog is one class set up by its first argument. This entry and 版號
             // differ in that argument alone, and both are listed so that each setup is tried.
             return new orders::OrderValueDialog(orders::SamplesDialog(), firstOrder());
         }},
        {QStringLiteral("版號"),
         [] {
             return new orders::OrderValueDialog(orders::PlateNumberDialog(),
                                                 firstOrder());
         }},
        {QStringLiteral("前單單號"),
         [] { return new orders::PreviousOrderDialog(firstOrder()); }},
        {QStringLiteral("標記"),
         [] { return new orders::OrderMarksDialog(firstOrder()); }},
        {QStringLiteral("墨控"),
         [] { return new orders::InkControlDialog(firstOrder(), {}); }},
        {QStringLiteral("耗時"),
         [] {
             return new orders::OrderHoursDialog(firstOrder(), QStringLiteral("A"), 1000);
         }},
        {QStringLiteral("預覽"),
         [] {
             // The preview needs a document to show, so a minimal one is put together by hand: one
             // page whose last member is empty, and a row count of 1. No report is run and no
             // table is read for it.
             report::Document doc;
             doc.pages << report::Page{11906, 16838, 9, {}};
             doc.rows = 1;
             return new report::PreviewWindow(doc, nullptr, QStringLiteral("試算表"));
         }},
        {QStringLiteral("家屬"),
         [] {
             // The employee comes straight from firstOf(), so this entry leaves ordersAskedFor()
             // as it was; that count tells of orders alone.
             return new payroll::SubRecordDialog(payroll::SubRecordKind::Family,
                                                 firstOf("員工資料", "員工代號"));
         }},
        {QStringLiteral("保險"),
         [] { return new payroll::InsuranceDialog(firstOf("員工資料", "員工代號")); }},
        {QStringLiteral("薪資單邊界"), [] { return new payroll::PayslipMarginDialog; }},
        {QStringLiteral("支票邊界"), [] { return new payables::ChequeMarginDialog; }},
        {QStringLiteral("折讓"), [] { return new billing::ReceiptAllowanceDialog(QStringLiteral("T1"), 1); }},
        {QStringLiteral("對帳單設定"), [] { return new billing::StatementSettingsDialog; }},
        {QStringLiteral("對帳單備註"), [] { return new billing::StatementRemarkDialog; }},
        {QStringLiteral("客戶備註"),
         [] { return new billing::CustomerNotesDialog(firstOf("客戶資料", "客戶代號")); }},
        {QStringLiteral("預設科目"), [] { return new accounting::DefaultAccountsDialog({}); }},
        {QStringLiteral("保養"), [] { return new production::MaintenanceDialog({}); }},
        {QStringLiteral("工作單"), [] { return new production::OrderPickerDialog({}); }},
        {QStringLiteral("排程格式"),
         [] { return new production::ScheduleLayoutChooser(QStringLiteral("1"), QStringLiteral("1")); }},
        {QStringLiteral("客戶輔助視窗"), [] { return new lookups::LookupDialog(lookups::客戶輔助視窗()); }},
        {QStringLiteral("簡訊設定"), [] { return new mailing::SmsSettingsWindow; }},
        {QStringLiteral("大宗郵件設定"), [] { return new mailing::BulkMailSettingsDialog; }},
        {QStringLiteral("簡訊通知"),
         [] {
             // The literal says 訂單, yet no order is fetched: the code given beside it is a
             // customer's, and ordersAskedFor() does not move.
             return new mailing::NoticeWindow({QStringLiteral("訂單"), firstOf("客戶資料", "客戶代號"), {}});
         }},
        {QStringLiteral("單價複製"), [] { return new masters::CopyPriceDialog; }},
        {QStringLiteral("單價轉入"), [] { return new masters::PriceImportDialog; }},
        {QStringLiteral("客戶銀行資料"), [] { return new masters::CustomerBanksDialog; }},
        {QStringLiteral("歷史資料刪除"), [] { return new maintenance::HistoryDeletionDialog; }},
        {QStringLiteral("資料庫清除"), [] { return new maintenance::DatabaseClearingDialog; }},
        {QStringLiteral("資料轉入"),
         [] { return new maintenance::DataImportDialog([](const QString&) { return false; }); }},
        {QStringLiteral("服務密碼"),
         [] { return new maintenance::ServicePassCodeDialog(QStringLiteral("x.ini")); }},
        {QStringLiteral("主檔匯出"), [] { return new maintenance::MasterExportDialog; }},
        {QStringLiteral("客戶轉入"), [] { return new import_::ImportWindow(import_::Master::Customer); }},
        {QStringLiteral("材料轉入"), [] { return new stock::materials::MaterialImportDialog; }},
    };
    // Refers to the static list itself, so a caller's loop copies nothing and references to
    // entries stay good while the program runs.
    return list;
}

// Dialogs a routine builds and runs modally, by what opens them.
inline const QList<QPair<QString, std::function<void()>>>& routineDialogs() {
    // These return nothing because the routine makes and runs its dialog itself, and the call
    // comes back only when the dialog is closed. A test therefore registers what to do with the
    // dialog, for instance with testsupport::onNextModal, before it calls the entry; otherwise the
    // call would wait for a user.
    static const QList<QPair<QString, std::function<void()>>> list{
        {QStringLiteral("印工列印"),
         [] { orders::ShowPricingPrintPage(firstOrder(), QString(), nullptr); }},
        {QStringLiteral("印工送貨單"),
         [] {
             // The same routine as for 印工列印, with a text in place of the empty second argument, so
             // that it is gone through with and without one.
             orders::ShowPricingPrintPage(firstOrder(), QStringLiteral("送貨單"), nullptr);
         }},
        {QStringLiteral("半張紙"), [] { maintenance::ChooseHalfSheetPaper(0, nullptr); }},
    };
    return list;
}

} // namespace opened
