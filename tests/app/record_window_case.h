#pragma once
// What the tests of leaving a record share: one registered window at a time, opened as the main
// screen opens it on the small shop, on a page and its first record, and closed after each row.

#include "app/window_registry.h"
#include "core/state.h"
#include "testdb.h"
#include "ui/record_window.h"
#include "window_walk.h"

#include <QPointer>

class RecordWindowCase : public testsupport::DbTestCase {
protected:
    QPointer<QWidget> w;
    QString name;

    ui::RecordWindow* record() const { return qobject_cast<ui::RecordWindow*>(w.data()); }

    // The window opened anew on the page ("edit", "add") and its first record; why not, when it
    // cannot be tried.
    QString open(const QString& page) {
        delete w;
        walk::settle();
        if (const QString skip = walk::openForWalk(w, name, false); !skip.isEmpty()) return skip;
        return page.isEmpty() ? QString() : walk::onRecord(w, page);
    }

    // The row's window gone, and what it left for the next row.
    void closeWindow() {
        delete w;
        walk::settle();
        walk::dialogAnswer() = {};
        app::state().UserRights = {};
    }
};
