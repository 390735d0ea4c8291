#include "ui/record_window.h"

// The record window's keys and events: the hot keys, Enter moving on to the next
// field, the keys a sheet grid keeps, text selected on focus, the question
// before the key field is edited, and the load at the first activation.

#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window_parts.h"
#include "ui/sheet_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

using namespace record_window_parts;

bool record_window_parts::isEnter(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter in a field: the box sees its Enter first (lookups on Enter), then, when the focus
// stayed, `moveOn` takes it to the next field. Text editors and grids keep their Enter.
// `target` is the box the key came to, not the application's focus: a dialog not yet
// active must not hand its Enter to a box of the window behind it.
namespace {
// While one key event is handed to a box, keeps it from going on to the box's parents.
class StopAtTarget : public QObject {
public:
    StopAtTarget(const QEvent* event, const QObject* target) : event_(event), target_(target) {
        qApp->installEventFilter(this);
    }
    ~StopAtTarget() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override { return e == event_ && o != target_; }

private:
    const QEvent* event_;
    const QObject* target_;
};
} // namespace

bool record_window_parts::forwardEnter(QKeyEvent* e, QWidget* target, bool& forwarding,
                                       const std::function<void()>& moveOn) {
    if (!target || target->isWindow() || qobject_cast<QPlainTextEdit*>(target) ||
        qobject_cast<QTextEdit*>(target))
        return false;
    for (QWidget* p = target; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return false;
    QPointer<QWidget> guard(target);
    // A list box's text, selected as it took the focus, is no choice of the list's first item
    // (its inline completion takes a whole selection for one): the box keeps what it shows.
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        combo->lineEdit()->deselect();
    forwarding = true;
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
    copy.setAccepted(false);
    {
        // A box that leaves its Enter alone hands it to nobody else: a dialog would click
        // its default button with it.
        StopAtTarget stop(&copy, target);
        QCoreApplication::sendEvent(target, &copy);
    }
    forwarding = false;
    if (guard && guard->window()->focusWidget() == guard) moveOn();
    return true;
}

// Keys a focused sheet grid keeps from the window's hot keys: F2 edits its cell, Esc
// abandons its cell edit or closes its open in-cell list.
bool record_window_parts::sheetTakes(const QKeyEvent* e, QWidget* target) {
    SheetGrid* grid = nullptr;
    for (QWidget* p = target ? target : QApplication::focusWidget(); p && !grid; p = p->parentWidget())
        grid = qobject_cast<SheetGrid*>(p);
    if (!grid || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (e->key() == Qt::Key_Escape)
        return grid->isEditing() || (grid->dropDown() && grid->dropDown()->isVisible());
    return e->key() == Qt::Key_F2 && grid->editTriggers() != QAbstractItemView::NoEditTriggers;
}

bool RecordWindow::inWindow(QObject* o) const {
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->window() == this;
}

bool RecordWindow::event(QEvent* e) {
    // The page as built, before the first activation loads a record onto it.
    if (e->type() == QEvent::Show || (e->type() == QEvent::WindowActivate && FirstActivation))
        takePageAsBuilt();
    if (e->type() == QEvent::WindowActivate && FirstActivation) {
        FirstActivation = false;
        setEnabled(false);
        firstActivation();
        setEnabled(true);
    }
    return QMainWindow::event(e);
}

bool RecordWindow::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
        // A page with no record takes nothing: a click on it is no touch.
        if (auto* w = qobject_cast<QWidget*>(o);
            w && holds_ != PageHolds::NoRecord && (w == recordPage_ || recordPage_->isAncestorOf(w)))
            touched_ = true;
        if (e->type() != QEvent::KeyPress) break;
        if (!enterForwarding_ && inWindow(o) && isEnabled())
            return handleKey(static_cast<QKeyEvent*>(e), qobject_cast<QWidget*>(o));
        break;
    case QEvent::FocusIn:
        if (inWindow(o)) SelectAllText(static_cast<QWidget*>(o));
        break;
    case QEvent::EnabledChange:
        // What the window turns on in a page with no record stays off until a record comes.
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isEnabled() && closed_.contains(w))
            w->setEnabled(false);
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (o == keyField_ && (e->type() == QEvent::Enter) == keyQuestionOnEnter_ && Mode == kEdit &&
            !CodeUnlocked && !askingKey_) {
            askingKey_ = true;
            if (ask(QStringLiteral("確定修改") + keyCaption_ + QStringLiteral("?"), QStringLiteral("詢問"),
                    this)) {
                CodeUnlocked = true;
                UnlockFieldWhite(keyField_);
                keyField_->setFocus();
            }
            askingKey_ = false;
        }
        break;
    default:
        break;
    }
    return false;
}

bool RecordWindow::handleKey(QKeyEvent* e, QWidget* target) {
    if (sheetTakes(e, target)) return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    for (const HotKey& h : hotKeys_) {
        if (h.key != e->key() || !(h.any || h.mods == mods)) continue;
        if (!h.needsButton.isEmpty()) {
            QAction* a = button(h.needsButton);
            if (!a || !a->isEnabled()) return false;
        }
        recordPrevious();
        h.action();
        return true;
    }
    if (isEnter(e)) return forwardEnter(e, target, enterForwarding_, [this] { focusNextChild(); });
    return false;
}

} // namespace ui
