#pragma once
// Runs work as another station would: on a thread of its own, so on a second
// database connection, closed when the work is done.

#include "db/db.h"

#include <QThread>
#include <functional>

namespace testsupport {

// Runs `work` on a second connection and waits for it; its db::Error text, or empty.
inline QString onOtherStation(const std::function<void()>& work) {
    QString failure;
    QThread* t = QThread::create([&] {
        try {
            work();
        } catch (const db::Error& e) {
            failure = e.text();
        }
        db::closeConnection();
    });
    t->start();
    t->wait();
    delete t;
    return failure;
}

} // namespace testsupport
