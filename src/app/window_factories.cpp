// The windows the icons and menus open, by window name. An area that builds a
// window of the catalogue registers its factory here.

#include "accounting/journal_run_windows.h"
#include "accounting/ledger_windows.h"
#include "accounting/voucher_window.h"
#include "admin/windows.h"
#include "app/about_box.h"
#include "app/logged_in_window.h"
#include "app/window_registry.h"
#include "billing/allowance_window.h"
#include "billing/receipt_window.h"
#include "core/state.h"
#include "invoices/invoice_dialogs.h"
#include "invoices/invoice_list_windows.h"
#include "invoices/invoice_window.h"
#include "invoices/register_window.h"
#include "masters/customer_window.h"
#include "masters/master_window.h"
#include "masters/phrase_window.h"
#include "masters/price_window.h"
#include "masters/remark_window.h"
#include "masters/vendor_staff_window.h"
#include "orders/default_remarks_window.h"
#include "orders/order_detail_dialog.h"
#include "orders/order_window.h"
#include "quotes/quote_list_window.h"
#include "quotes/quote_window.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>

namespace app {

namespace {
// A window one window opens from its own toolbar; until it is built it says so.
void openFromWindow(const QString& name, const QString& caption) {
    if (!showWindow(name))
        ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(caption), QStringLiteral("訊息"));
}
// Another area's window shown modally over the maintenance window, waiting until it
// closes; false while it is not built.
bool openModal(const QString& name) {
    if (!windowAvailable(name)) return false;
    QWidget* w = createWindow(name);
    if (!w) return true; // the opener refused and said why
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
        delete d;
        return true;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec();
    return true;
}
} // namespace

void registerWindowFactories() {
    registerWindow(QStringLiteral("frm登入人數"), [] { return new LoggedInWindow; });
    registerWindow(QStringLiteral("frm關於系統"), [] { return new AboutBox; });
    // Users: administrators only; the opener refuses anyone else with its message.
    registerWindow(QStringLiteral("frm系統權限設定"), [] { return admin::createUserListWindow(); });
    registerWindow(QStringLiteral("frm公司基本資料"), [] { return admin::createCompanyProfileWindow(); });
    registerWindow(QStringLiteral("frm系統維護作業"), [] { return admin::createMaintenanceWindow(openModal); });
    // Code tables.
    registerWindow(QStringLiteral("frm銀行基本資料"), [] { return masters::createBankWindow(); });
    registerWindow(QStringLiteral("frm片語基本資料"), [] { return masters::createPhraseWindow(); });
    registerWindow(QStringLiteral("frm品名基本資料"), [] { return masters::createProductWindow(); });
    registerWindow(QStringLiteral("frm表尾備註預設"), [] { return masters::createFooterRemarkWindow(); });
    registerWindow(QStringLiteral("frm備註預設值"), [] { return masters::createDefaultRemarkWindow(); });
    registerWindow(QStringLiteral("frm客戶管理系統"), [] { return new masters::CustomerWindow; });
    registerWindow(QStringLiteral("frm單價基本資料"), [] { return masters::createPriceListWindow(); });
    registerWindow(QStringLiteral("frm廠商管理系統"), [] {
        return masters::createVendorWindow(
            [] { openFromWindow(QStringLiteral("frm大宗郵件明細_廠商"), QStringLiteral("郵件表")); });
    });
    registerWindow(QStringLiteral("frm業務管理系統"), [] { return masters::createStaffWindow(); });
    registerWindow(QStringLiteral("frm訂單作業系統"), [] {
        orders::OrderWindowHooks hooks;
        hooks.openWindow = [](const QString& name, bool modal) {
            return modal ? openModal(name) : showWindow(name) != nullptr;
        };
        hooks.openOrderDialog = [](const QString& name, const QString& key) {
            return orders::OpenProductionDialog(name, key, QApplication::activeWindow());
        };
        return orders::createOrderWindow(hooks);
    });
    registerWindow(QStringLiteral("frm訂單備註預設"), [] { return orders::createDefaultOrderRemarksWindow(); });
    // Invoice registers.
    registerWindow(QStringLiteral("frm客戶發票登錄"), [] { return invoices::createCustomerRegisterWindow(); });
    registerWindow(QStringLiteral("frm廠商發票登錄"), [] { return invoices::createVendorRegisterWindow(); });
    registerWindow(QStringLiteral("frm開立折讓單作業"), [] { return billing::createAllowanceWindow(); });
    // Uniform invoices.
    registerWindow(QStringLiteral("frm發票列印作業"), [] { return new invoices::InvoiceWindow; });
    registerWindow(QStringLiteral("frm發票月份資料"), [] { return new invoices::InvoiceRangeWindow; });
    registerWindow(QStringLiteral("frm統一發票明細"), [] { return new invoices::InvoiceNumberListWindow; });
    registerWindow(QStringLiteral("frm依客戶排發票明細"), [] { return new invoices::InvoiceListWindow(false); });
    registerWindow(QStringLiteral("frm依單號排發票明細"), [] { return new invoices::InvoiceListWindow(true); });
    registerWindow(QStringLiteral("frm發票營業額總表"), [] { return new invoices::InvoiceTurnoverWindow; });
    // Receipts and write-off.
    registerWindow(QStringLiteral("frm收款銷帳作業"), [] { return new billing::ReceiptWindow; });
    // Quotations; the list is opened as the won or the not-won list by the icon's OpenMode.
    registerWindow(QStringLiteral("frm報價作業系統"),
                   [] { return quotes::createQuoteWindow([](const QString& name) { showWindow(name); }); });
    registerWindow(QStringLiteral("frm報價明細表"),
                   [] { return quotes::createQuoteListWindow(app::state().OpenMode.OpenMode); });
    // Journal and chart of accounts.
    registerWindow(QStringLiteral("frm傳票輸入作業"), [] { return accounting::createVoucherWindow(); });
    registerWindow(QStringLiteral("frm整批審單作業"), [] { return accounting::createBatchAuditWindow(); });
    registerWindow(QStringLiteral("frm票據兌現作業"), [] { return accounting::createChequeCashingWindow(); });
    registerWindow(QStringLiteral("frm會計科目資料"), [] { return accounting::createAccountWindow(); });
    registerWindow(QStringLiteral("frm科目分類資料"), [] { return accounting::createAccountClassWindow(); });
    registerWindow(QStringLiteral("frm摘要基本資料"), [] { return accounting::createSummaryWindow(); });
}

} // namespace app
