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

// Enter moves to the next field (the box sees its Enter first) and a box's text is
// selected when it gains the focus, in every control of `window`.
void installFormKeys(QWidget* window);

} // namespace ui
