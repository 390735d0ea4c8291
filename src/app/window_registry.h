#pragma once
// The windows the main screen opens, by window name: the registry is admin's
// (admin/window_registry.h); the application registers every area's factories.

#include "admin/window_registry.h"

namespace app {

using admin::createWindow;
using admin::openInstance;
using admin::registeredWindows;
using admin::registerWindow;
using admin::showWindow;
using admin::unregisterWindow;
using admin::windowAvailable;
using admin::WindowFactory;

// The windows built so far; the one place later areas add theirs.
void registerWindowFactories();

} // namespace app
