// The windows the icons and menus open, by window name. An area that builds a
// window of the catalogue registers its factory here.

#include "admin/windows.h"
#include "app/about_box.h"
#include "app/logged_in_window.h"
#include "app/window_registry.h"
#include "masters/price_window.h"

namespace app {

void registerWindowFactories() {
    registerWindow(QStringLiteral("frm登入人數"), [] { return new LoggedInWindow; });
    registerWindow(QStringLiteral("frm關於系統"), [] { return new AboutBox; });
    // Users: administrators only; the opener refuses anyone else with its message.
    registerWindow(QStringLiteral("frm系統權限設定"), [] { return admin::createUserListWindow(); });
    registerWindow(QStringLiteral("frm公司基本資料"), [] { return admin::createCompanyProfileWindow(); });
    registerWindow(QStringLiteral("frm單價基本資料"), [] { return masters::createPriceListWindow(); });
}

} // namespace app
