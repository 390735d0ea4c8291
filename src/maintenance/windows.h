#pragma once
// Opener of the maintenance window, for the main screen. The window exists once:
// asking again returns the open one.

#include <functional>

class QString;
class QWidget;

namespace maintenance {

// Opens a window of another area modally by its name and waits until it closes;
// false when that window is not in this version.
using OpenOtherWindow = std::function<bool(const QString& windowName)>;
// Maintenance 系統維護作業 (modeless); the windows it opens modally that other
// areas build come through `openOther`.
QWidget* createMaintenanceWindow(OpenOtherWindow openOther, QWidget* parent = nullptr);

} // namespace maintenance
