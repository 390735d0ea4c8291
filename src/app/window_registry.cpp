/*
 * Keeps one table of window factories by name and builds windows from it; showWindow passes
 * ui::openWindow a callback that reaches the factory through createWindow.
 */
#include "app/window_registry.h"

#include "ui/windows.h"

#include <QHash>
#include <QWidget>

namespace app {

namespace {
// Built on first call, so factories can be registered during static initialisation of other
// sources.
QHash<QString, WindowFactory>& factories() {
    static QHash<QString, WindowFactory> f;
    return f;
}
} // namespace

void registerWindow(const QString& name, WindowFactory factory) {
    factories().insert(name, std::move(factory));
}
void unregisterWindow(const QString& name) {
    factories().remove(name);
}
bool windowAvailable(const QString& name) {
    // An unknown name yields an empty factory, so a name registered with an empty one counts as
    // unavailable too.
    return factories().value(name) != nullptr;
}

QStringList registeredWindows() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

QWidget* createWindow(const QString& name) {
    const WindowFactory f = factories().value(name);
    if (!f) return nullptr;
    QWidget* w = f();
    if (w && w->objectName().isEmpty()) w->setObjectName(name);
    return w;
}

QWidget* showWindow(const QString& name) {
    // An open window is enough, even after its factory was unregistered.
    if (!openInstance(name) && !windowAvailable(name)) return nullptr;
    return ui::openWindow(name, [&name] { return createWindow(name); });
}

QWidget* openInstance(const QString& name) {
    return ui::findWindow(name);
}

} // namespace app
