/*
 * Keeps the table of window factories and opens windows from it. openWindow tests the right,
 * checks that there is a window to open, runs the hand-over, sets the mode and only then makes or
 * raises the window; a step that fails ends the call, so the later ones have no effect.
 * createWindow and showWindow use the same table without the rights test.
 */
#include "admin/window_registry.h"

#include "core/rights.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QHash>
#include <QWidget>

namespace admin {

namespace {
// A static inside a function is built at first use, so windows can register from other static
// initialisers in any order.
QHash<QString, WindowFactory>& factories() {
    static QHash<QString, WindowFactory> f;
    return f;
}
OpeningObserver& observer() {
    static OpeningObserver o;
    return o;
}
} // namespace

void registerWindow(const QString& name, WindowFactory factory) {
    factories().insert(name, std::move(factory));
}
void unregisterWindow(const QString& name) {
    factories().remove(name);
}
bool windowAvailable(const QString& name) {
    // An unknown name yields an empty std::function, which equals nullptr; a name registered with
    // an empty factory counts as unavailable too.
    return factories().value(name) != nullptr;
}

QStringList registeredWindows() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

bool RightAllows(const WindowRight& right, const core::UserRightsChannel& rights) {
    // A negative group marks a window that needs no particular right.
    if (right.rightGroup < 0) return true;
    const QString& detail = rights.*core::kRightGroups[size_t(right.rightGroup)].detail;
    return core::FunctionAllowed(detail, right.position);
}

bool MayOpenWindow(const QString& window, const QString& openMode, QWidget* parent) {
    const std::optional<WindowRight> right = windowRight(window, openMode);
    const bool allowed = right && RightAllows(*right, app::state().UserRights);
    // Told before the refusal box appears, so refused openings are reported as well.
    if (observer()) observer()(window, openMode, allowed);
    if (!allowed) {
        // A window without a known right is refused with the default texts of WindowRight.
        const WindowRight shown = right.value_or(WindowRight{});
        ui::message({shown.refusal, shown.title, ui::Icon::Warning, false}, parent);
    }
    return allowed;
}

Opened openWindow(const QString& name, const OpenRequest& request) {
    if (!MayOpenWindow(name, request.openMode, request.parent)) return Opened::Refused;
    // A modal window is made afresh and so needs a factory; otherwise an instance that is already
    // open will do.
    if (!windowAvailable(name) && (request.modal || !openInstance(name))) {
        if (!request.caption.isEmpty())
            ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(request.caption),
                       QStringLiteral("訊息"), request.parent);
        return Opened::NotInVersion;
    }
    // Runs before the mode is set, so a refused hand-over leaves OpenMode as it was.
    if (request.handOver && !request.handOver()) return Opened::Failed;
    // Set before make(), so the factory can already read it; an empty request keeps the current
    // mode.
    if (!request.openMode.isEmpty()) app::state().OpenMode.OpenMode = request.openMode;
    const auto make = [&]() -> QWidget* {
        QWidget* w = createWindow(name);
        if (w && request.prepare) request.prepare(w);
        return w;
    };
    if (request.modal) {
        QWidget* w = make();
        if (!w) return Opened::Failed; // the opener refused and said why
        ui::runWindowModally(w);
        return Opened::Opened;
    }
    return ui::openWindow(name, make) ? Opened::Opened : Opened::Failed;
}

Opened openWindow(const QString& name, QWidget* parent, const QString& caption,
                  std::function<bool()> handOver) {
    OpenRequest r;
    r.parent = parent;
    r.caption = caption;
    r.handOver = std::move(handOver);
    return openWindow(name, r);
}

Opened openModalWindow(const QString& name, QWidget* parent, const QString& caption,
                       std::function<bool()> handOver) {
    OpenRequest r;
    r.modal = true;
    r.parent = parent;
    r.caption = caption;
    r.handOver = std::move(handOver);
    return openWindow(name, r);
}

OpeningObserver setOpeningObserver(OpeningObserver o) {
    // Returning the old observer lets a caller put it back afterwards.
    return std::exchange(observer(), std::move(o));
}

QWidget* createWindow(const QString& name) {
    const WindowFactory f = factories().value(name);
    if (!f) return nullptr;
    QWidget* w = f();
    // A name the factory gave the window is kept.
    if (w && w->objectName().isEmpty()) w->setObjectName(name);
    return w;
}

QWidget* showWindow(const QString& name) {
    if (!openInstance(name) && !windowAvailable(name)) return nullptr;
    return ui::openWindow(name, [&name] { return createWindow(name); });
}

QWidget* openInstance(const QString& name) {
    return ui::findWindow(name);
}

} // namespace admin
