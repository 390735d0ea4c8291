#pragma once
// The windows of the program by window name: each name has a factory, and every path
// that opens one (the main screen's icons and menus, a window's button or key) goes
// through openWindow, which tests the user's right to it first. Open instances are the
// window kit's (ui::openWindow / ui::findWindow, keyed by the same name), so a window
// exists once however it is opened.

#include "admin/catalogue.h"
#include "core/state.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace admin {

// Makes a new window, or nullptr when the opener refused (having said why).
using WindowFactory = std::function<QWidget*()>;

// A later registration under the same name replaces the earlier one.
void registerWindow(const QString& name, WindowFactory factory);
void unregisterWindow(const QString& name);
bool windowAvailable(const QString& name);
// Every registered name, sorted.
QStringList registeredWindows();

// The one rights test of every opening: whether the logged-in user's detail rights (as
// read from the stored user at login) allow `window` opened with `openMode`, the right
// being the main screen's for the same window (admin/catalogue.h). A window with no right
// named anywhere is refused to everyone. Refused: the right's box, over `parent`.
bool MayOpenWindow(const QString& window, const QString& openMode = {}, QWidget* parent = nullptr);
// Whether `rights` hold `right` (an empty text, a "0", or no character at its place refuse).
bool RightAllows(const WindowRight& right, const core::UserRightsChannel& rights);

enum class Opened { Opened, Refused, NotInVersion, Failed };
struct OpenRequest {
    QString openMode;          // set just before the window is made, only when it opens
    bool modal = false;        // made afresh and run modally until it closes
    QWidget* parent = nullptr; // over which the boxes show
    // Names the function in "「…」功能尚未包含在這個版本中。" when no window is registered
    // under the name; empty: the caller says what it says.
    QString caption;
    // What the opener hands the window (PickedCode, …), once the right is granted and a
    // window is there to open; false: nothing opens (the hand-over said why).
    std::function<bool()> handOver;
    std::function<void(QWidget*)> prepare; // a window made afresh, before it shows
};
// Opens a window as a function of the program: MayOpenWindow, the hand-over, OpenMode,
// then the window modal, or its single instance (made when none is open) shown and
// brought to the front.
Opened openWindow(const QString& name, const OpenRequest& request = {});
// The same for a window's button or key: another window beside it, or one modal over it.
Opened openWindow(const QString& name, QWidget* parent, const QString& caption = {},
                  std::function<bool()> handOver = {});
Opened openModalWindow(const QString& name, QWidget* parent, const QString& caption = {},
                       std::function<bool()> handOver = {});

// Told of every test MayOpenWindow makes, allowed or not (for the tests that hold that
// every opening is tested); returns the observer it replaces.
using OpeningObserver = std::function<void(const QString& window, const QString& openMode, bool allowed)>;
OpeningObserver setOpeningObserver(OpeningObserver observer);

// Without the rights test: for the main screen, which makes it first, and for tests that
// put a window up to work in it. A new window from the factory (nullptr when none is
// registered), and the open instance or a new one, shown and brought to the front.
QWidget* createWindow(const QString& name);
QWidget* showWindow(const QString& name);
// The open instance of `name`, or nullptr.
QWidget* openInstance(const QString& name);

} // namespace admin
