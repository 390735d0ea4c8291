#pragma once
// Another station in a test: work run on a thread of its own, so on a connection of its own.

#include "db/db.h"

#include <QThread>
#include <functional>

// Runs `work` there and waits; the text of a db::Error it threw, empty when none.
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
