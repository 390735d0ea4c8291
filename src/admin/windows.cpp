/*
 * Hands ui::openWindow a window name and a factory for the modeless windows, while the settings
 * dialog lives on the stack for one modal run. The user list alone is guarded by an administrator
 * check.
 */
#include "admin/windows.h"

#include "admin/company_window.h"
#include "admin/settings_window.h"
#include "admin/user_admin_store.h"
#include "admin/user_list_window.h"
#include "core/state.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

namespace admin {

QWidget* createUserListWindow(QWidget* parent) {
    // A name made only of blanks counts as no administrator.
    if (app::state().UserRights.AdminUserName.trimmed().isEmpty()) {
        ui::warn(NoRightMessage(), QStringLiteral("訊息"), parent);
        return nullptr;
    }
    return ui::openWindow(QStringLiteral("frm系統權限設定"), [parent] { return new UserListWindow(parent); });
}

int openSystemSettings(QWidget* parent) {
    SystemSettingsDialog dialog(parent);
    return ui::runModal(dialog);
}

QWidget* createCompanyProfileWindow(QWidget* parent) {
    return ui::openWindow(QStringLiteral("frm公司基本資料"), [parent] { return new CompanyProfileWindow(1, parent); });
}

QWidget* createCompanyProfile2Window(QWidget* parent) {
    return ui::openWindow(QStringLiteral("frm公司基本資料1"), [parent] { return new CompanyProfileWindow(2, parent); });
}

} // namespace admin
