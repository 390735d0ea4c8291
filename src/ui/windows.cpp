#include "ui/windows.h"

#include "ui/fields.h"
#include "ui/record_window_parts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <typeinfo>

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
        return record_window_parts::forwardEnter(ke, w, forwarding_, [this, w] {
            // A box's own parts (a list box's or a spin box's text) hand the focus back to it.
            QWidget* next = w->nextInFocusChain();
            while (next && next != w &&
                   !(next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->isEnabled() &&
                     next->window() == window_ && !w->isAncestorOf(next)))
                next = next->nextInFocusChain();
            if (next) next->setFocus(Qt::TabFocusReason);
        });
    }

private:
    QWidget* window_;
    bool forwarding_ = false;
};

// The edges a window's frame adds to it: its own once the window system told them, else
// its opener's, else those of the window the user works in; none before any is drawn.
QMargins edgesOf(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

QMargins frameEdges(const QWidget* window) {
    QMargins edges = edgesOf(window);
    if (edges.isNull() && window->parentWidget()) edges = edgesOf(window->parentWidget()->window());
    if (edges.isNull() && QApplication::activeWindow() && QApplication::activeWindow() != window)
        edges = edgesOf(QApplication::activeWindow());
    return edges;
}

// Keeps every dialog inside the screen as it shows (see placeWindow). By the time a dialog's
// native window is asked to show, the dialog's own show has run (Qt's centring on its
// opener, a message box's final size) and nothing is on the screen yet: it is placed then,
// where it stands, a change of size keeping its centre.
class DialogPlacement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || o->isWidgetType()) return false;
        auto* handle = qobject_cast<QWindow*>(o);
        if (!handle) return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != handle) continue;
            if (auto* d = qobject_cast<QDialog*>(w)) {
                const QSize was = d->size().grownBy(frameEdges(d));
                const QPoint at = d->pos();
                const bool placed = d->testAttribute(Qt::WA_Moved); // by its opener, not by Qt
                placeWindow(d, [was, at](QSize frame, const QRect&) {
                    return at +
                           QPoint((was.width() - frame.width()) / 2, (was.height() - frame.height()) / 2);
                });
                d->setAttribute(Qt::WA_Moved, placed); // shown again, Qt centres it again
            }
            break;
        }
        return false;
    }
};

// A dialog deleted while shown hides itself in ~QDialog, after its own part has gone: the
// focus leaving its box then signals (editingFinished, say) into slots of an object no
// longer whole. Its class is noted as it shows; at the first event of such an end, its
// controls' signals are blocked.
class DialogEnds : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
            if (auto* d = qobject_cast<QDialog*>(o))
                d->setProperty(kShownAs, QVariant::fromValue(typeKey(*d)));
            return false;
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
        case QEvent::FocusAboutToChange:
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::Leave:
            break;
        default:
            return false;
        }
        auto* w = qobject_cast<QWidget*>(o);
        auto* d = w ? qobject_cast<QDialog*>(w->window()) : nullptr;
        if (!d) return false; // a widget's own end: no longer a dialog
        const QVariant shown = d->property(kShownAs);
        if (!shown.isValid() || shown.value<quintptr>() == typeKey(*d)) return false;
        d->setProperty(kShownAs, QVariant());
        d->blockSignals(true);
        for (QObject* c : d->findChildren<QObject*>())
            c->blockSignals(true);
        return false;
    }

private:
    static constexpr const char* kShownAs = "zantheShownAs";
    // The class the dialog is now: QDialog itself once the derived part has gone.
    static quintptr typeKey(const QDialog& d) { return quintptr(&typeid(d)); }
};

void watchDialogShows() {
    QCoreApplication* a = QCoreApplication::instance();
    a->installEventFilter(new DialogPlacement(a));
    a->installEventFilter(new DialogEnds(a));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchDialogShows)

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

QPoint keptInside(QPoint topLeft, QSize frame, const QRect& free) {
    return {qMax(free.left(), qMin(topLeft.x(), free.right() + 1 - frame.width())),
            qMax(free.top(), qMin(topLeft.y(), free.bottom() + 1 - frame.height()))};
}

void placeWindow(QWidget* window, const Placement& where) {
    QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect free = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect whole = s ? s->geometry() : free;
    const QMargins edges = frameEdges(window);
    // A dialog opens at least at what its layout asks (a window system may report the
    // size it had before its layout set one); never larger than the free area.
    QSize size = window->size();
    if (qobject_cast<QDialog*>(window) && window->layout()) size = size.expandedTo(window->sizeHint());
    size = size.boundedTo(free.size().shrunkBy(edges));
    if (size != window->size()) window->resize(size);
    const QSize frame = window->size().grownBy(edges);
    QPoint to = keptInside(where(frame, whole), frame, free);
    // A window system that has not framed the window yet places the window itself where it
    // is moved; its frame comes round it later.
    if (edgesOf(window).isNull()) to += QPoint(edges.left(), edges.top());
    window->move(to);
}

QWidget* openWindow(const QString& key, const std::function<QWidget*()>& create) {
    QPointer<QWidget>& slot = registry()[key];
    // A window opened again from another entry may take that entry's settings.
    if (slot && slot->metaObject()->indexOfMethod("reopened()") >= 0)
        QMetaObject::invokeMethod(slot, "reopened");
    if (!slot) {
        QWidget* w = create();
        if (!w) { // the opener refused (and said why)
            registry().remove(key);
            return nullptr;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        slot = w;
        QPointer<QWidget> before = lastOpened();
        if (before && before->isVisible())
            placeWindow(w, [before](QSize frame, const QRect&) {
                QScreen* s = before->screen() ? before->screen() : QGuiApplication::primaryScreen();
                return placeBeside(before->frameGeometry(), frame,
                                   s ? s->availableGeometry() : QRect(0, 0, 1024, 768));
            });
        else
            CenterForm(w);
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
