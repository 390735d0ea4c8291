#pragma once
// Two stations at once: each runs on a thread of its own, so on a connection of
// its own, and closes it when done. Header only, so any test area can use it. A test
// function that runs them ends with the scan of code_scan.h (DbTestCase::cleanup).

#include "code_scan.h"
#include "db/db.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <functional>

namespace testsupport {

// Runs `work` as another station would, on a second connection, and waits; the
// text of a db::Error it threw, empty when none.
inline QString onOtherStation(const std::function<void()>& work) {
    noteTwoStations();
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

// PostgreSQL: the server process of this thread's connection.
inline int serverProcess() {
    return db::scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
}

// PostgreSQL: waits until the station on server process `pid` waits for a lock this
// thread's connection holds; false when `gaveUp` says it never will (it finished), or
// after `timeoutMs`.
inline bool waitUntilBlocking(int pid, const std::function<bool()>& gaveUp, int timeoutMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (
        !db::scalar(QStringLiteral("SELECT pg_backend_pid() = ANY (pg_blocking_pids(?))"), {pid}).toBool()) {
        if (gaveUp() || t.elapsed() > timeoutMs) return false;
        QThread::msleep(2);
    }
    return true;
}

// How a save fared that ran while another station held its transaction open.
struct HeldOpen {
    bool waited = false; // this station was seen waiting for the other's locks
    QString heldFailure; // the other station's db::Error, empty when it committed
};

// Another station runs `hold` inside a transaction and keeps it open; this station
// then runs `act` (its db::Error goes to the caller). Once this station is seen
// waiting for the other's locks, or has finished without waiting, the other runs
// `beforeCommit` and commits; `act` returns after that when it waited. A save that
// takes no lock against `hold` runs through on what `hold` has not committed yet,
// and the figures it wrote show it. On SQLite, whose writers wait for each other
// from the start, the other station commits first and `act` runs after it.
inline HeldOpen actWhileOtherHolds(const std::function<void()>& hold, const std::function<void()>& act,
                                   const std::function<void()>& beforeCommit = {}) {
    noteTwoStations();
    HeldOpen out;
    const bool pg = db::backend() == db::Backend::PostgreSQL;
    const int acting = pg ? serverProcess() : 0;
    QSemaphore held;
    QAtomicInt finished{0};
    QThread* other = QThread::create([&] {
        bool released = false;
        try {
            db::Transaction tx;
            hold();
            held.release();
            released = true;
            if (pg) out.waited = waitUntilBlocking(acting, [&] { return finished.loadAcquire() == 1; });
            if (beforeCommit) beforeCommit();
            tx.commit();
        } catch (const db::Error& e) {
            out.heldFailure = e.text();
        }
        if (!released) held.release();
        db::closeConnection();
    });
    other->start();
    held.acquire();
    if (!pg) other->wait();
    const auto join = [&] {
        finished = 1;
        other->wait();
        delete other;
    };
    try {
        act();
    } catch (...) {
        join();
        throw;
    }
    join();
    return out;
}

// Runs station(0) and station(1) at the same time; each returns what it
// allocated or saved, a db::Error is returned as its text. Returns their lists
// one after the other.
template <class Station> QStringList runTwoStations(Station station, int timeoutMs = 120000) {
    noteTwoStations();
    QStringList results[2];
    auto run = [&](int which) {
        try {
            results[which] = station(which);
        } catch (const db::Error& e) {
            results[which] << e.text();
        }
        db::closeConnection();
    };
    QThread* a = QThread::create(run, 0);
    QThread* b = QThread::create(run, 1);
    a->start();
    b->start();
    const bool finished = a->wait(timeoutMs) && b->wait(timeoutMs);
    delete a;
    delete b;
    if (!finished) qFatal("two stations did not finish in time");
    return results[0] + results[1];
}

} // namespace testsupport
