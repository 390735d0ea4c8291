/*
 * Watches one window's events through a filter on the whole application: it selects a box's text
 * on focus, offers each key press to the handler first, and turns a plain Enter into a move to the
 * next field.
 */
#include "admin/window_keys.h"

#include "ui/fields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace admin {

WindowKeys::WindowKeys(QWidget* window, std::function<bool(QKeyEvent*)> handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() {
    qApp->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    // While forwarding_ is set, the events sent below pass straight through; otherwise the copied
    // Enter would come back here and be forwarded without end.
    if (!w || w->window() != window_ || forwarding_) return false;
    if (e->type() == QEvent::FocusIn) {
        ui::SelectAllText(w);
        return false;
    }
    if (e->type() != QEvent::KeyPress || !window_->isEnabled()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (handler_ && handler_(k)) return true;
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) return false;
        // Inside a list or grid, its cell editors included, Enter keeps its own meaning.
        for (QWidget* p = target; p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) return false;
        // The box sees its Enter first, then the focus moves on.
        forwarding_ = true;
        QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text());
        QCoreApplication::sendEvent(target, &copy);
        // If the box's own Enter handling has already moved the focus, a Tab as well would skip a
        // field.
        if (QApplication::focusWidget() == target) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &tab);
        }
        forwarding_ = false;
        return true;
    }
    return false;
}

} // namespace admin
