#pragma once
// The windows the main screen opens, by window name: each name has a factory.
// Open instances are the window kit's (ui::openWindow / ui::findWindow, keyed by
// the same name), so a window exists once however it is opened.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace app {

// Makes a new window, or nullptr when the opener refused (having said why).
using WindowFactory = std::function<QWidget*()>;

// A later registration under the same name replaces the earlier one.
void registerWindow(const QString& name, WindowFactory factory);
void unregisterWindow(const QString& name);
bool windowAvailable(const QString& name);
// Every registered name, sorted.
QStringList registeredWindows();

// A new window from the factory (nullptr when none is registered).
QWidget* createWindow(const QString& name);
// The open instance of `name`, or a new one, shown and brought to the front.
QWidget* showWindow(const QString& name);
// The open instance of `name`, or nullptr.
QWidget* openInstance(const QString& name);

// The windows built so far; the one place later areas add theirs.
void registerWindowFactories();

} // namespace app
