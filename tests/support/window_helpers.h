#pragma once
// What window tests share: acting on a modal dialog the code under test is about to open,
// and grabbing a window for a look by eye. Header only, so any test area can use it.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

// Handlers still waiting for a dialog. One left over from an earlier test would act on the
// next test's dialog with its captured objects long gone, so the runner drops them.
inline QList<QPointer<QTimer>>& pendingModalHandlers() {
    static QList<QPointer<QTimer>> pending;
    return pending;
}

// Runs `act` on the next modal dialog that opens (it must close it).
inline void onNextModal(std::function<void(QDialog*)> act) {
    auto* poll = new QTimer;
    pendingModalHandlers().append(poll);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        poll->stop();
        pendingModalHandlers().removeAll(poll);
        poll->deleteLater();
        act(d);
    });
    poll->start(20);
}

// Drops the handlers no dialog came for; returns how many there were.
inline int dropPendingModalHandlers() {
    int dropped = 0;
    for (const QPointer<QTimer>& poll : std::as_const(pendingModalHandlers())) {
        if (!poll) continue;
        poll->stop();
        delete poll.data();
        ++dropped;
    }
    pendingModalHandlers().clear();
    return dropped;
}

// Brings `text` into the box at the end of its text, by Ctrl+V and then by QLineEdit::insert,
// as a clerk pastes; the box's text after each of the two.
inline QStringList pasteAtEnd(QLineEdit* box, const QString& text) {
    QStringList after;
    box->setFocus();
    box->end(false);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    after << box->text();
    box->end(false);
    box->insert(text);
    after << box->text();
    return after;
}

// ZANTHE_SCREENSHOT_DIR set: the window as drawn, saved under `name` there.
inline void screenshot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(200);
    w->grab().save(dir + QStringLiteral("/") + name);
}

} // namespace testsupport
