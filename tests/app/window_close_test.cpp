// Every record and document window the main screen opens: closing asks before typed
// work is dropped, and only then. Each window is put in its add mode (a fresh record),
// closed untouched, opened again, typed into and closed.

#include "app/window_registry.h"
#include "core/state.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/record_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace app;

namespace {

const QString kDropQuestion = QStringLiteral("資料尚未儲存, 確定放棄修改嗎?");

// A closed window goes at the next turn of the event loop; the next opening makes a new one.
void dropClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ui::RecordWindow* openInAddMode(const QString& name) {
    dropClosed();
    QPointer<ui::RecordWindow> w = qobject_cast<ui::RecordWindow*>(showWindow(name));
    if (!w) return nullptr;
    QTest::qWaitForWindowActive(w);
    QCoreApplication::processEvents();
    QAction* add = w->button(QStringLiteral("add"));
    if (add && add->isEnabled()) w->clickButton(QStringLiteral("add"));
    QCoreApplication::processEvents();
    return w;
}

// Types into the first open box of the record page that takes a digit.
bool typeSomething(ui::RecordWindow* w) {
    for (QLineEdit* box : w->recordPage()->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        const QString before = box->text();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "1");
        if (box->text() != before) return true;
    }
    return false;
}

} // namespace

class WindowCloseTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

private Q_SLOTS:
    void initTestCase() { registerWindowFactories(); }
    void init() {
        DbTestCase::init();
        auto& rights = app::state().UserRights;
        rights.CurrentUserName = rights.AdminUserName = QStringLiteral("admin");
    }
    void cleanup() {
        delete w;
        dropClosed();
        app::state() = {};
        DbTestCase::cleanup();
    }

    void asksExactlyWhenTyped_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : registeredWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void asksExactlyWhenTyped() {
        QFETCH(QString, name);
        ScriptedMessages msg; // questions of an opening window are answered yes
        ui::RecordWindow* rw = openInAddMode(name);
        w = rw ? static_cast<QWidget*>(rw) : openInstance(name);
        if (!rw) QSKIP("not a record or document window");
        msg.clear();
        QVERIFY(rw->close());
        QVERIFY2(!msg.texts().contains(kDropQuestion), qPrintable(msg.texts().join(u'|')));

        rw = openInAddMode(name);
        w = rw;
        QVERIFY(rw);
        if (!typeSomething(rw)) QSKIP("no box open for typing in add mode");
        // A window's own leaving question is answered yes; the drop question as the row says.
        bool dropAnswer = false;
        QStringList asked;
        const ui::MessageHandler before = ui::setMessageHandler([&](const ui::Message& m) {
            asked << m.text;
            return m.text == kDropQuestion ? dropAnswer : true;
        });
        const bool closedWhenNo = rw->close(); // the user stays with the typing
        const QStringList askedWhenNo = asked;
        const bool visible = rw->isVisible();
        asked.clear();
        dropAnswer = true;
        const bool closedWhenYes = rw->close();
        ui::setMessageHandler(before);
        QVERIFY(!closedWhenNo);
        QVERIFY(visible);
        QCOMPARE(askedWhenNo.count(kDropQuestion), 1);
        QVERIFY(closedWhenYes);
        QCOMPARE(asked.count(kDropQuestion), 1);
    }
};

ZANTHE_TEST_CLASS(WindowCloseTest)
#include "window_close_test.moc"
