// The windows the icons and menus open, by window name. An area that builds a
// window of the catalogue registers its factory here.

#include "app/about_box.h"
#include "app/logged_in_window.h"
#include "app/window_registry.h"

namespace app {

void registerWindowFactories() {
    registerWindow(QStringLiteral("frm登入人數"), [] { return new LoggedInWindow; });
    registerWindow(QStringLiteral("frm關於系統"), [] { return new AboutBox; });
}

} // namespace app
