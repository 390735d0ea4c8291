#pragma once
// Window life: each function window exists once, is created on first use, placed
// beside the window opened before it (centred when it is the first), and released
// when closed. Every window and dialog is placed by the kit as it shows (placeWindow).
// Dialogs get Enter-to-next-field and select-on-focus by installFormKeys.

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
// area. The window keeps the placement: it is placed by it again as it shows, at the size it
// shows at, and once more when a window manager frames it with edges other than those
// reckoned or maps it elsewhere (a frame not drawn yet is reckoned with its opener's edges,
// else with those of the last window framed). A window its program moves after it showed
// stays where it was moved.
// A window or dialog placed by none is placed as it shows too: where its opener moved it,
// else centred on the window it opens over (a dialog: its parent, else the active window),
// else as CenterForm puts it. The kit watches the shows of the application's windows from
// its start.
using Placement = std::function<QPoint(QSize frame, const QRect& screen)>;
void placeWindow(QWidget* window, const Placement& where);
// CenterForm's placement: the frame's top left for its size on the screen.
QPoint centredOnScreen(QSize frame, const QRect& screen);
// Where the kit last put the frame of `window`; null when it never placed it.
QRect placedFrame(const QWidget* window);
// The frame of a window as its native window tells it now (QWidget::frameGeometry keeps
// the edges it first heard of).
QRect frameOf(const QWidget* window);
// Where a frame of `frame` size wanted at `topLeft` goes to lie inside `free` (pixels);
// one larger than `free` keeps its top left edge inside.
QPoint keptInside(QPoint topLeft, QSize frame, const QRect& free);

// Enter moves to the next field (the box sees its Enter first) and a box's text is
// selected when it gains the focus, in every control of `window`.
void installFormKeys(QWidget* window);

} // namespace ui
