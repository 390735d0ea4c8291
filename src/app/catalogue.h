#pragma once
// The main screen's functions, as the window registry keeps them (admin/catalogue.h).

#include "admin/catalogue.h"

namespace app {
using admin::functionCatalogue;
using admin::FunctionEntry;
using admin::groupCaptions;
using admin::groupNames;
using admin::groupRightIndex;
using admin::iconCaptions;
using admin::iconEntry;
using admin::kExitCaption;
using admin::menuEntry;
using admin::SubMenu;
using admin::subMenus;
using admin::TopMenu;
using admin::topMenus;
} // namespace app
