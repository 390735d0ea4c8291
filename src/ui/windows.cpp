#include "ui/windows.h"

#include "ui/fields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>

namespace ui {

namespace {
QMap<QString, QPointer<QWidget>>& registry() {
    static QMap<QString, QPointer<QWidget>> r;
    return r;
}
QPointer<QWidget>& lastOpened() {
    static QPointer<QWidget> w;
    return w;
}

class FormKeys : public QObject {
public:
    explicit FormKeys(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }
    ~FormKeys() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != window_ || forwarding_) return false;
        if (e->type() == QEvent::FocusIn) {
            SelectAllText(w);
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) ||
            (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The box the key came to: a form not yet active keeps its Enter to itself.
        QWidget* target = w;
        if (target == window_ || qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QTextEdit*>(target))
            return false;
        for (QWidget* p = target; p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) return false;
        forwarding_ = true;
        QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->text());
        copy.setAccepted(false);
        QCoreApplication::sendEvent(target, &copy);
        forwarding_ = false;
        if (window_->focusWidget() == target) {
            QWidget* next = target->nextInFocusChain();
            while (next && next != target &&
                   !(next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->isEnabled() &&
                     next->window() == window_))
                next = next->nextInFocusChain();
            if (next) next->setFocus(Qt::TabFocusReason);
        }
        return true;
    }

private:
    QWidget* window_;
    bool forwarding_ = false;
};
} // namespace

QWidget* findWindow(const QString& key) {
    return registry().value(key);
}

QPoint placeBeside(const QRect& previous, QSize size, const QRect& screen) {
    QPoint p(previous.right() + 1, previous.top());
    if (p.x() + size.width() > screen.right() + 1)
        p = previous.topLeft() + QPoint(24, 24); // no room beside it: a step down and right
    p.setX(qBound(screen.left(), p.x(), qMax(screen.left(), screen.right() + 1 - size.width())));
    p.setY(qBound(screen.top(), p.y(), qMax(screen.top(), screen.bottom() + 1 - size.height())));
    return p;
}

QWidget* openWindow(const QString& key, const std::function<QWidget*()>& create) {
    QPointer<QWidget>& slot = registry()[key];
    // A window opened again from another entry may take that entry's settings.
    if (slot && slot->metaObject()->indexOfMethod("reopened()") >= 0) QMetaObject::invokeMethod(slot, "reopened");
    if (!slot) {
        QWidget* w = create();
        if (!w) { // the opener refused (and said why)
            registry().remove(key);
            return nullptr;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        slot = w;
        QWidget* before = lastOpened();
        if (before && before->isVisible()) {
            QScreen* s = before->screen() ? before->screen() : QGuiApplication::primaryScreen();
            w->move(placeBeside(before->frameGeometry(), w->frameGeometry().size(),
                                s ? s->availableGeometry() : QRect(0, 0, 1024, 768)));
        } else {
            CenterForm(w);
        }
        lastOpened() = w;
    }
    QWidget* w = slot;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void installFormKeys(QWidget* window) {
    new FormKeys(window);
}

} // namespace ui
