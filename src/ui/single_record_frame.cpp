#include "ui/record_window.h"

// The frame of a single-record dialog: its 離開 and 儲存 toolbar, its hot keys,
// Enter moving on, text selected on focus, and the load at the first show.

#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/record_window_parts.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QToolBar>

namespace ui {

using namespace record_window_parts;

SingleRecordFrame::SingleRecordFrame(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

SingleRecordFrame::~SingleRecordFrame() {
    qApp->removeEventFilter(this);
}

QToolBar* SingleRecordFrame::addToolbar() {
    if (auto* main = qobject_cast<QMainWindow*>(window_))
        toolbar_ = main->addToolBar(QStringLiteral("Toolbar1"));
    else
        toolbar_ = new QToolBar(window_);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(addToolbarKey(toolbar_, QStringLiteral("exit"), QStringLiteral("   離開   "),
                          QStringLiteral("離開(ESC)")),
            &QAction::triggered, this, [this] { run(exit_); });
    connect(
        addToolbarKey(toolbar_, QStringLiteral("save"), QStringLiteral("儲存"), QStringLiteral("儲存(F8)")),
        &QAction::triggered, this, [this] { run(save_); });
    return toolbar_;
}

QAction* SingleRecordFrame::button(const QString& key) const {
    if (!toolbar_) return nullptr;
    for (QAction* a : toolbar_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void SingleRecordFrame::onSave(std::function<void()> save) {
    save_ = std::move(save);
}

void SingleRecordFrame::onExit(std::function<void()> exit) {
    exit_ = std::move(exit);
}

void SingleRecordFrame::onFirstShow(std::function<void()> load) {
    load_ = std::move(load);
}

void SingleRecordFrame::run(const std::function<void()>& action) {
    // Saving and leaving take the cell in edit first; an entry it refused keeps the user there.
    // A save looks a code typed and not looked up yet up first, or refuses it in its box, and
    // refuses a figure past its column in its box.
    if (!action || !EndSheetEdits(window_)) return;
    if (&action == &save_ && (!EndCodeEntries(window_) || !EndFigureEntries(window_))) return;
    action();
}

void SingleRecordFrame::setHotKey(int key, std::function<void()> action) {
    hotKeys_[key] = std::move(action);
}

bool SingleRecordFrame::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || forwarding_) return false;
    if (o == window_ && e->type() == QEvent::Show && !shown_) {
        shown_ = true;
        if (load_) {
            window_->setEnabled(false);
            load_();
            window_->setEnabled(true);
        }
        return false;
    }
    if (w->window() != window_) return false;
    if (e->type() == QEvent::FocusIn) {
        SelectAllText(w);
        return false;
    }
    if (e->type() != QEvent::KeyPress || !window_->isEnabled()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || sheetTakes(k, w)) return false;
    if (auto it = hotKeys_.find(k->key()); it != hotKeys_.end()) {
        it->second();
        return true;
    }
    if (k->key() == Qt::Key_F8 && save_) {
        QAction* save = button(QStringLiteral("save"));
        if (save && !save->isEnabled()) return false;
        run(save_);
        return true;
    }
    if (k->key() == Qt::Key_Escape && exit_) {
        run(exit_);
        return true;
    }
    if (isEnter(k))
        // The window's own focus: a window not yet active still moves on from its box.
        return forwardEnter(k, w, forwarding_, [this] {
            if (QWidget* f = window_->focusWidget()) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(f, &tab);
            }
        });
    return false;
}

} // namespace ui
