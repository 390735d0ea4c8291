#include "admin/maintenance_window.h"
#include "admin/windows.h"
#include "ui/windows.h"

namespace admin {

QWidget* createMaintenanceWindow(OpenOtherWindow openOther, QWidget* parent) {
    return ui::openWindow(QStringLiteral("frm系統維護作業"),
                          [&] { return new MaintenanceWindow(std::move(openOther), parent); });
}

} // namespace admin
