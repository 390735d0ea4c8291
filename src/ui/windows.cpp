#include "ui/windows.h"

#include "ui/fields.h"
#include "ui/record_window_parts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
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

// The edges a window's frame adds to it, as its native window tells them now (a widget
// keeps the first it heard, which a window manager may not have finished); none until a
// window system has framed it, and none while a frame smaller than the window is reported.
QMargins edgesOf(const QWidget* w) {
    const QWindow* handle = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr;
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    return m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 ? QMargins() : m;
}

// The edges of the last window seen framed: a window manager frames its windows alike.
QMargins& lastFrameEdges() {
    static QMargins edges;
    return edges;
}

// A window's frame edges: its own once the window system told them, else its opener's,
// else those of the window the user works in, else those of the last window framed; none
// before any window is framed, and none for a window asked to have no frame.
QMargins frameEdges(const QWidget* window) {
    QMargins edges = edgesOf(window);
    if (edges.isNull() && window->windowFlags() & Qt::FramelessWindowHint) return edges;
    if (edges.isNull() && window->parentWidget()) edges = edgesOf(window->parentWidget()->window());
    if (edges.isNull() && QApplication::activeWindow() && QApplication::activeWindow() != window)
        edges = edgesOf(QApplication::activeWindow());
    if (edges.isNull()) edges = lastFrameEdges();
    return edges;
}

// How the kit placed a window: the placement asked for it (none: the rule for a window
// nobody placed), the one it last used, the edges it reckoned and where it put the frame;
// once it was shown, whether its frame has been seen where it was put, and the look at its
// frame that waits for the window system's news of it to settle.
struct Placed {
    Placement asked, used;
    QMargins reckoned;
    QRect frame;
    bool seenInPlace = false;
    QPointer<QTimer> look;
};
// The shown windows the kit placed, by their native window: their frames are looked at as
// the window system's news of them come, until they hide or their program moves them.
QHash<const QWindow*, QPointer<QWidget>>& watched() {
    static QHash<const QWindow*, QPointer<QWidget>> a;
    return a;
}

QHash<const QWidget*, Placed>& placements() {
    static QHash<const QWidget*, Placed> p;
    return p;
}
Placed& placedOf(QWidget* window) {
    auto& all = placements();
    if (!all.contains(window))
        QObject::connect(window, &QObject::destroyed, [window] {
            placements().remove(window);
            watched().removeIf([window](const auto& entry) {
                return entry.value().isNull() || entry.value().data() == window;
            });
        });
    return all[window];
}
// True while the kit moves a window.
bool& placing() {
    static bool p = false;
    return p;
}

QScreen* screenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}
QRect freeArea(const QWidget* window) {
    QScreen* s = screenOf(window);
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Puts the window's frame where `where` says, kept inside the screen's free area.
void place(QWidget* window, const Placement& where) {
    QScreen* s = screenOf(window);
    const QRect free = freeArea(window);
    const QRect whole = s ? s->geometry() : free;
    const QMargins edges = frameEdges(window);
    // A dialog opens at least at what its layout asks (a window system may report the
    // size it had before its layout set one); never larger than the free area.
    QSize size = window->size();
    if (qobject_cast<QDialog*>(window) && window->layout()) size = size.expandedTo(window->sizeHint());
    size = size.boundedTo(free.size().shrunkBy(edges));
    if (size != window->size()) window->resize(size);
    const QSize frame = window->size().grownBy(edges);
    const QPoint to = keptInside(where(frame, whole), frame, free);
    // Before its native window exists Qt takes a window's position as its frame's. After, it
    // takes it as the frame's by the edges the widget heard of, which may be none or out of
    // date: the window itself is put inside the frame reckoned here.
    const bool created = window->testAttribute(Qt::WA_WState_Created);
    const QPoint inside = to + QPoint(edges.left(), edges.top());
    placing() = true;
    window->move(created ? inside - (window->geometry().topLeft() - window->pos()) : to);
    placing() = false;
    Placed& p = placedOf(window);
    p.used = where;
    p.reckoned = edges;
    p.frame = QRect(to, frame);
    // Edges told before the window is mapped may be those of a frame on its way.
    if (created && window->isVisible()) {
        watched().insert(window->windowHandle(), window);
        p.seenInPlace = false;
    }
}

// Where a window goes that nobody placed: where its opener moved it, a change of size
// keeping its centre; else centred on the window it opens over; else as CenterForm puts it.
Placement unplacedRule(QWidget* window) {
    if (window->testAttribute(Qt::WA_Moved)) {
        const QSize was = window->size().grownBy(frameEdges(window));
        const QPoint at = window->pos();
        return [was, at](QSize frame, const QRect&) {
            return at + QPoint((was.width() - frame.width()) / 2, (was.height() - frame.height()) / 2);
        };
    }
    QWidget* opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!opener && qobject_cast<QDialog*>(window)) {
        if (const QWindow* t = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowHandle() == t) opener = w;
        if (!opener && QApplication::activeWindow() != window) opener = QApplication::activeWindow();
    }
    if (opener && opener->isVisible()) {
        return [opener = QPointer<QWidget>(opener)](QSize frame, const QRect& screen) {
            if (!opener) return centredOnScreen(frame, screen);
            const QRect o = frameOf(opener);
            return o.topLeft() + QPoint((o.width() - frame.width()) / 2, (o.height() - frame.height()) / 2);
        };
    }
    return centredOnScreen;
}

// Places every window and dialog as its native window is asked to show: by then its own
// show has run (a message box's final size, Qt's centring of a dialog on its opener) and
// nothing is on the screen yet. A window system that frames it later tells of it by events
// to that native window; once they are handled, the kit looks at the frame (see framed).
class WindowPlacement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::Move && t != QEvent::Resize &&
            t != QEvent::Expose)
            return false;
        if (o->isWidgetType()) {
            // Moved by the program meanwhile, not by the kit: the window stays where it was put.
            if (t == QEvent::Move && !e->spontaneous() && !placing())
                if (QWindow* h = static_cast<QWidget*>(o)->windowHandle(); h && watched().value(h) == o)
                    watched().remove(h);
            return false;
        }
        auto* handle = qobject_cast<QWindow*>(o);
        if (!handle) return false;
        if (t == QEvent::Show) {
            shown(handle);
        } else if (t == QEvent::Hide) {
            watched().remove(handle);
        } else if (QWidget* w = watched().value(handle)) {
            Placed& p = placedOf(w);
            if (!p.look) {
                p.look = new QTimer(w);
                p.look->setSingleShot(true);
                p.look->setInterval(kSettled);
                QObject::connect(p.look, &QTimer::timeout, w, [w] { framed(w); });
            }
            p.look->start();
        }
        return false;
    }

private:
    static bool placeable(const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return (type == Qt::Window || type == Qt::Dialog) && !w->testAttribute(Qt::WA_DontShowOnScreen) &&
               !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    }
    static void shown(QWindow* handle) {
        watched().remove(handle);
        QWidget* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == handle) w = top;
        if (!w || !placeable(w)) return;
        const bool moved = w->testAttribute(Qt::WA_Moved);
        const Placement asked = placedOf(w).asked;
        place(w, asked ? asked : unplacedRule(w));
        if (!asked) w->setAttribute(Qt::WA_Moved, moved); // shown again, placed by the rule again
    }
    // While a window manager frames a window its news come out of order: edges of a frame on
    // its way, places the window had before its last move. Once they have settled the window
    // is placed again if its edges are not those reckoned, or if its frame never stood where
    // it was put (a window manager may map it where it was asked before its last move).
    static constexpr int kSettled = 40; // ms without news
    static void framed(QWidget* w) {
        Placed& p = placedOf(w);
        const QMargins edges = edgesOf(w);
        if (watched().value(w->windowHandle()) != w || edges.isNull() || !p.used || !placeable(w)) return;
        lastFrameEdges() = edges;
        const bool inPlace = w->geometry().topLeft() - QPoint(edges.left(), edges.top()) == p.frame.topLeft();
        if (edges != p.reckoned || (!inPlace && !p.seenInPlace))
            place(w, Placement(p.used));
        else
            p.seenInPlace = p.seenInPlace || inPlace;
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

void watchWindowShows() {
    QCoreApplication* a = QCoreApplication::instance();
    a->installEventFilter(new WindowPlacement(a));
    a->installEventFilter(new DialogEnds(a));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchWindowShows)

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

QRect frameOf(const QWidget* window) {
    return window->geometry().marginsAdded(edgesOf(window));
}

QPoint centeredPosition(QSize screen, QSize window) {
    // Single precision and 420 twips (28 px) less height: a little above the centre.
    const float left = (float(screen.width()) - float(window.width())) / 2.0f;
    const float top = (float(screen.height()) - float(window.height()) - float(twips(420))) / 2.0f;
    return QPoint(int(left), int(top));
}

QPoint centredOnScreen(QSize frame, const QRect& screen) {
    return screen.topLeft() + centeredPosition(screen.size(), frame);
}

void placeWindow(QWidget* window, const Placement& where) {
    placedOf(window).asked = where;
    place(window, where);
}

void CenterForm(QWidget* window) {
    placeWindow(window, centredOnScreen);
}

QRect placedFrame(const QWidget* window) {
    return placements().value(window).frame;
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
            placeWindow(w, [before](QSize frame, const QRect& screen) {
                if (!before) return centredOnScreen(frame, screen);
                return placeBeside(frameOf(before), frame, freeArea(before));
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
