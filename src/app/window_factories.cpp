// The windows the icons and menus open, by window name. An area that builds a
// window of the catalogue registers its factory here.

#include "accounting/journal_run_windows.h"
#include "accounting/ledger_windows.h"
#include "accounting/voucher_window.h"
#include "admin/windows.h"
#include "app/about_box.h"
#include "app/logged_in_window.h"
#include "app/window_registry.h"
#include "masters/master_window.h"
#include "masters/phrase_window.h"
#include "masters/remark_window.h"
#include "masters/customer_window.h"
#include "masters/price_window.h"
#include "masters/vendor_staff_window.h"
#include "ui/messages.h"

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
    // Journal and chart of accounts.
    registerWindow(QStringLiteral("frm傳票輸入作業"), [] { return accounting::createVoucherWindow(); });
    registerWindow(QStringLiteral("frm整批審單作業"), [] { return accounting::createBatchAuditWindow(); });
    registerWindow(QStringLiteral("frm票據兌現作業"), [] { return accounting::createChequeCashingWindow(); });
    registerWindow(QStringLiteral("frm會計科目資料"), [] { return accounting::createAccountWindow(); });
    registerWindow(QStringLiteral("frm科目分類資料"), [] { return accounting::createAccountClassWindow(); });
    registerWindow(QStringLiteral("frm摘要基本資料"), [] { return accounting::createSummaryWindow(); });
}

} // namespace app
