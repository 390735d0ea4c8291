#pragma once
// Watches the opening routine and the windows that show: every test the routine makes
// (which window, allowed or not), and every window of a function (a registered window) that
// shows. One that shows without the routine having let it open came by another path.

#include "admin/window_registry.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace walk {

// The registered name of a window that shows: the name the registry keeps its instance
// under, else its objectName when a window is registered by it; empty for any other.
inline QString registeredNameOf(const QWidget* w) {
    for (const QString& name : admin::registeredWindows())
        if (admin::openInstance(name) == w) return name;
    const QString own = w->objectName();
    return admin::windowAvailable(own) ? own : QString();
}

class OpeningWatch : public QObject {
public:
    struct Asked {
        QString window, openMode;
        bool allowed;
    };

    OpeningWatch() {
        previous_ =
            admin::setOpeningObserver([this](const QString& window, const QString& mode, bool allowed) {
                asked << Asked{window, mode, allowed};
                if (allowed) granted_ << window;
            });
        qApp->installEventFilter(this);
    }
    ~OpeningWatch() override {
        qApp->removeEventFilter(this);
        admin::setOpeningObserver(previous_);
    }
    OpeningWatch(const OpeningWatch&) = delete;
    OpeningWatch& operator=(const OpeningWatch&) = delete;

    // The window under test, put up by the test itself: by the widget, or by its name.
    void exempt(QWidget* w) { exempt_ << w; }
    void exemptName(const QString& name) { exemptNames_ << name; }
    void clear() {
        asked.clear();
        unannounced.clear();
        shown.clear();
        granted_.clear();
    }
    bool wasAsked(const QString& window, bool allowed) const {
        for (const Asked& a : asked)
            if (a.window == window && a.allowed == allowed) return true;
        return false;
    }

    QList<Asked> asked;      // every test of the routine, in order
    QStringList shown;       // the functions' windows that showed
    QStringList unannounced; // those of them that showed without the routine letting them

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || exempt_.contains(w)) return false;
        const QString name = registeredNameOf(w);
        if (name.isEmpty() || exemptNames_.contains(name)) return false;
        shown << name;
        if (!granted_.contains(name)) unannounced << name;
        return false;
    }

private:
    admin::OpeningObserver previous_;
    QList<QPointer<QWidget>> exempt_;
    QStringList exemptNames_, granted_;
};

} // namespace walk
