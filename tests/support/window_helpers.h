#pragma once
// What window tests share: acting on a modal dialog the code under test is about to open,
// and grabbing a window for a look by eye. Header only, so any test area can use it.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

// Runs `act` on the next modal dialog that opens (it must close it).
inline void onNextModal(std::function<void(QDialog*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        poll->stop();
        poll->deleteLater();
        act(d);
    });
    poll->start(20);
}

// ZANTHE_SCREENSHOT_DIR set: the window as drawn, saved under `name` there.
inline void screenshot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(200);
    w->grab().save(dir + QStringLiteral("/") + name);
}

} // namespace testsupport
