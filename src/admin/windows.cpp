#include "admin/windows.h"

#include "admin/company_window.h"
#include "admin/settings_window.h"
#include "admin/user_admin_store.h"
#include "admin/user_list_window.h"
#include "core/state.h"
#include "ui/messages.h"

#include <QPointer>

namespace admin {

QWidget* createUserListWindow(QWidget* parent) {
    if (app::state().UserRights.AdminUserName.trimmed().isEmpty()) {
        ui::warn(NoRightMessage(), QStringLiteral("訊息"), parent);
        return nullptr;
    }
    static QPointer<UserListWindow> instance;
    if (!instance) instance = new UserListWindow(parent);
    return instance;
}

int openSystemSettings(QWidget* parent) {
    SystemSettingsDialog dialog(parent);
    return dialog.exec();
}

QWidget* createCompanyProfileWindow(QWidget* parent) {
    static QPointer<CompanyProfileWindow> instance;
    if (!instance) instance = new CompanyProfileWindow(1, parent);
    return instance;
}

QWidget* createCompanyProfile2Window(QWidget* parent) {
    static QPointer<CompanyProfileWindow> instance;
    if (!instance) instance = new CompanyProfileWindow(2, parent);
    return instance;
}

} // namespace admin
