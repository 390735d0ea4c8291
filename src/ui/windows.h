#pragma once
// Window life: each function window exists once, is created on first use, placed
// beside the window opened before it (centred when it is the first), and released
// when closed. Dialogs get Enter-to-next-field and select-on-focus by installFormKeys.

#include <QString>
#include <QWidget>
#include <functional>
#include <typeinfo>

namespace ui {

// The open window registered under `key`, or a new one from `create`; shown and raised.
// An open window with a slot reopened() hears of it first.
QWidget* openWindow(const QString& key, const std::function<QWidget*()>& create);
QWidget* findWindow(const QString& key);

template <class W> W* openWindow() {
    return static_cast<W*>(openWindow(QString::fromLatin1(typeid(W).name()), [] { return new W; }));
}

// Where a new window of `size` goes beside `previous` on `screen` (pixels).
QPoint placeBeside(const QRect& previous, QSize size, const QRect& screen);

// The one placement of every window and dialog: a dialog first grows to the size its
// layout asks (no smaller than its hint), then `where` gives the frame's top left for the
// frame's size on the screen's whole area, and the frame is kept inside the screen's free
// area (a frame not drawn yet is reckoned with its opener's edges).
// Every dialog also passes through it as it shows, once it stands where its opener put it
// or, placed by none, where Qt puts it (centred on the opener's window, else on the screen):
// the kit watches the shows of the application's dialogs from its start.
using Placement = std::function<QPoint(QSize frame, const QRect& screen)>;
void placeWindow(QWidget* window, const Placement& where);
// Where a frame of `frame` size wanted at `topLeft` goes to lie inside `free` (pixels);
// one larger than `free` keeps its top left edge inside.
QPoint keptInside(QPoint topLeft, QSize frame, const QRect& free);

// Enter moves to the next field (the box sees its Enter first) and a box's text is
// selected when it gains the focus, in every control of `window`.
void installFormKeys(QWidget* window);

} // namespace ui
