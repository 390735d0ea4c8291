#include "ui/modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace ui {

namespace {

// Holds off a window's deferred deletion (a close with WA_DeleteOnClose, a deleteLater)
// while dialogs it opened run; the last one to end passes the deletion on.
class DeletionHold : public QObject {
public:
    explicit DeletionHold(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        holdOf().insert(window, this);
    }
    ~DeletionHold() override { holdOf().remove(window_); }

    static DeletionHold* of(const QWidget* window) { return holdOf().value(window); }
    static DeletionHold* take(QWidget* window) {
        DeletionHold* h = of(window);
        if (!h) h = new DeletionHold(window);
        ++h->holds_;
        return h;
    }
    void release() {
        if (--holds_ > 0 || !held_) return;
        held_ = false;
        passOn(window_);
    }
    // Posted afresh, to run once the code that opened the dialog is done: through an object
    // of its own, as Qt drops a second deferred deletion of one object.
    static void passOn(QWidget* window);
    bool deletionAsked() const { return asked_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != window_ || e->type() != QEvent::DeferredDelete) return false;
        asked_ = true; // for good: the window is on its way out
        if (holds_ == 0) return false;
        held_ = true;
        return true;
    }

private:
    static QHash<const QWidget*, DeletionHold*>& holdOf() {
        static QHash<const QWidget*, DeletionHold*> holds;
        return holds;
    }

    QWidget* window_;
    int holds_ = 0;
    bool asked_ = false, held_ = false;

    friend class WindowRelease;
};

// Deletes the window when its own deferred deletion runs; a dialog the window opened meanwhile
// holds it off again.
class WindowRelease : public QObject {
public:
    explicit WindowRelease(QWidget* window) : window_(window) {}
    ~WindowRelease() override {
        if (!window_) return;
        if (DeletionHold* h = DeletionHold::of(window_); h && h->holds_ > 0) {
            h->held_ = true;
            return;
        }
        delete window_.data();
    }

private:
    QPointer<QWidget> window_;
};

void DeletionHold::passOn(QWidget* window) {
    (new WindowRelease(window))->deleteLater();
}

// The window `w` stands on and the windows that one stands on, nearest first.
QList<QWidget*> windowsUnder(QWidget* w) {
    QList<QWidget*> windows;
    for (QWidget* at = w ? w->window() : nullptr; at;
         at = at->parentWidget() ? at->parentWidget()->window() : nullptr)
        windows << at;
    return windows;
}

} // namespace

bool windowClosed(const QWidget* w) {
    if (!w) return true;
    const QWidget* window = w->window();
    if (const DeletionHold* h = DeletionHold::of(window); h && h->deletionAsked()) return true;
    return window->testAttribute(Qt::WA_WState_ExplicitShowHide) && window->isHidden();
}

int runModal(QDialog& dialog) {
    const QPointer<QWidget> opener = dialog.parentWidget();
    if (opener && windowClosed(opener)) return QDialog::Rejected;
    QList<QPointer<DeletionHold>> holds;
    for (QWidget* window : windowsUnder(opener))
        holds << DeletionHold::take(window);
    QPointer<QDialog> guard(&dialog);
    const int result = dialog.exec();
    for (const QPointer<DeletionHold>& h : holds)
        if (h) h->release();
    if (!guard || (dialog.parentWidget() && windowClosed(dialog.parentWidget()))) return QDialog::Rejected;
    return result;
}

void runWindowModally(QWidget* window) {
    if (auto* d = qobject_cast<QDialog*>(window)) {
        const QPointer<QDialog> guard(d);
        runModal(*d);
        delete guard.data(); // one with WA_DeleteOnClose is gone already
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
}

void afterEvent(QWidget* owner, std::function<void()> step) {
    QTimer::singleShot(0, owner, [guard = QPointer<QWidget>(owner), step = std::move(step)] {
        if (guard && !windowClosed(guard)) step();
    });
}

} // namespace ui
