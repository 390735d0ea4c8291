/*
 * Opens the maintenance window by handing ui::openWindow the form's name and a function that
 * builds it.
 */
#include "maintenance/maintenance_window.h"
#include "maintenance/windows.h"
#include "ui/windows.h"

namespace maintenance {

QWidget* createMaintenanceWindow(OpenOtherWindow openOther, QWidget* parent) {
    return ui::openWindow(QStringLiteral("frm系統維護作業"),
                          [&] { return new MaintenanceWindow(std::move(openOther), parent); });
}

} // namespace maintenance
