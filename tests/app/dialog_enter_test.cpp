// Enter in a box moves the focus on as Tab does, in every window the main screen opens and
// every dialog they open, on a small shop: after Enter in each box the focus has left it and
// the box shows what it showed before the key (a list box taking Enter as a choice, or
// Enter typed into a list's text, is the fault this catches). The grids and the text
// editors keep their own Enter. What a box does with its Enter on the way (a lookup) is its
// own, and closed here when it opens a dialog.
// And Enter in a dialog's box never clicks the dialog's default button: Qt makes the first
// push button of every dialog its default as the dialog shows, so Enter in a box that leaves
// the key alone would press it (a price list opening from 台數).

#include "app/window_registry.h"
#include "app_testkit.h"
#include "core/state.h"
#include "opened_dialogs.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/record_window.h"
#include "window_helpers.h"
#include "window_walk.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using walk::focusIn;
using walk::nameOf;
using walk::shownBy;

namespace {

// Dialogs whose default button Enter in a box may press, the 確定 of a button box: two of our
// own that stand where no Part has a dialog (the first administrator's password, and the
// half-sheet paper chosen where the Part has the printer's own setup dialog, OK on Enter).
bool enterMayPress(const QDialog* d, const QPushButton* b) {
    const auto* box = qobject_cast<const QDialogButtonBox*>(b->parentWidget());
    return box && box->buttonRole(const_cast<QPushButton*>(b)) == QDialogButtonBox::AcceptRole &&
           (d->objectName() == u"frm設定管理者" || d->objectName() == u"dlg半張紙");
}

// Where Enter does not move on, as the window's own Part gives it: the window (its objectName, or its
// class for one without), the box (empty: every box of the window), and why.
struct EnterStays {
    const char16_t* window;
    const char16_t* box;
    const char* why;
};
const EnterStays kEnterStays[] = {
    {u"frm手機簡訊作業", u"", "Enter is not turned into a move to the next field"},
    {u"frm手機簡訊作業1", u"", "no keyboard handling of its own"},
    {u"frm外發單選擇畫面", u"", "no key handling of its own"},
    {u"frm開立折讓單作業", u"txt客戶代號(0)", "a code the lookup gives nothing for keeps the focus"},
    {u"frm開立折讓單作業", u"txt客戶代號(1)", "a code the lookup gives nothing for keeps the focus"},
    {u"frm開立折讓單作業", u"txt作業人員代號", "the focus stays after the staff lookup"},
    {u"frm訂單輔助視窗_工作日報", u"", "a pick list: Enter in txt篩選 does nothing, Enter in its list picks"},
    {u"frm通關密碼1", u"txt密碼", "Enter does what 確定 does"},
    // Of our own, where no Part has a window: Enter presses 確定 (enterMayPress), and the report
    // engine's preview, whose zoom list keeps its Enter as a print preview does.
    {u"frm設定管理者", u"", "Enter presses 確定"},
    {u"dlg半張紙", u"", "Enter presses 確定"},
    {u"report::PreviewWindow", u"", "the preview's own keys"},
};

bool enterStays(const QWidget* window, const QWidget* box) {
    for (const EnterStays& e : kEnterStays)
        if (nameOf(window) == QString::fromUtf16(e.window) &&
            (QString::fromUtf16(e.box).isEmpty() || box->objectName() == QString::fromUtf16(e.box)))
            return true;
    return false;
}

// The boxes a clerk types in and leaves with Enter: not buttons, text editors or grids.
QList<QPointer<QWidget>> boxesOf(QWidget* window) {
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                         qobject_cast<QRadioButton*>(w);
        if (box && !walk::insideView(w, window)) boxes << w;
    }
    return boxes;
}

// Where Tab goes from `box`: the next control in the focus order that takes the focus, none but
// the box's own parts (a list box's text); the box itself when there is no other.
QWidget* tabTarget(QWidget* box) {
    for (QWidget* next = box->nextInFocusChain(); next && next != box; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
            next->window() == box->window() && !box->isAncestorOf(next))
            return next;
    return box;
}

// Enter in each box of the shown window `window`; the faults: a box Enter left the focus in or
// changed, a default button it clicked.
QStringList enterFaults(QWidget* window, int& boxes) {
    QStringList faults;
    QPointer<QWidget> guard(window);
    walk::DialogCloser closer(qobject_cast<QDialog*>(window));
    const QList<QPointer<QWidget>> all = boxesOf(window);
    boxes = int(all.size());
    auto* dialog = qobject_cast<QDialog*>(window);
    for (const QPointer<QWidget>& box : all) {
        if (!guard || !guard->isVisible()) break;
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        if (!window->isActiveWindow()) window->activateWindow();
        box->setFocus();
        QCoreApplication::processEvents();
        if (focusIn(window) != box) continue; // it does not take the focus here (a locked page)
        const QString before = shownBy(box);
        QStringList clicked;
        QList<QMetaObject::Connection> watching;
        if (dialog)
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->isDefault() && b->isVisible() && b->isEnabled() && !enterMayPress(dialog, b))
                    watching << QObject::connect(b, &QPushButton::clicked, dialog,
                                                 [&clicked, b] { clicked << nameOf(b); });
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        for (const auto& c : watching)
            QObject::disconnect(c);
        const QString name = box ? nameOf(box) : QStringLiteral("a box");
        if (!clicked.isEmpty()) faults << QStringLiteral("Enter in %1 clicked %2").arg(name, clicked.join(u','));
        if (!guard || !box || !guard->isVisible()) continue; // Enter's own action closed it
        if (focusIn(window) == box && tabTarget(box) != box && !enterStays(window, box))
            faults << QStringLiteral("Enter in %1 left the focus there").arg(name);
        if (shownBy(box) != before)
            faults << QStringLiteral("Enter in %1 changed \"%2\" to \"%3\"").arg(name, before, shownBy(box));
    }
    return faults;
}

} // namespace

class DialogEnterTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

    void check(QWidget* d, const QString& name) {
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCoreApplication::processEvents();
        int boxes = 0;
        const QStringList faults = enterFaults(d, boxes);
        if (boxes == 0) QSKIP("no box");
        QVERIFY2(faults.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    // Every window as it opens, and a record window also in its other pages: a new record, the
    // query page, the print page (the frame's keys add, search, print).
    void catalogueWindows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        for (const QString& name : app::registeredWindows())
            for (const char* key : {"", "add", "search", "print"})
                QTest::newRow(qPrintable(name + (*key ? QStringLiteral(" ") + QString::fromLatin1(key) : QString())))
                    << name << QString::fromLatin1(key);
    }
    void catalogueWindows() {
        QFETCH(QString, name);
        QFETCH(QString, key);
        ScriptedMessages msg;
        msg.defaultAnswer = false; // a question Enter leads to changes nothing
        if (name == QStringLiteral("frm帳款重整")) QSKIP("runs and closes itself once shown");
        w = app::showWindow(name);
        if (!w) QSKIP("the window did not open here");
        auto* record = qobject_cast<ui::RecordWindow*>(w.data());
        if (record && key.isEmpty()) {
            // Opened on a table with no record, the page takes typing only on 新增's page.
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY(QTest::qWaitFor([&] { return !record->FirstActivation; }));
            if (record->showsNoRecord()) key = QStringLiteral("add");
        }
        if (!key.isEmpty()) {
            if (!record) QSKIP("not a record window");
            QAction* a = record->button(key);
            if (!a || !a->isEnabled() || !a->isVisible()) QSKIP("no such key here");
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCoreApplication::processEvents();
            record->clickButton(key);
        }
        check(w, name);
    }

    void openedDialogs_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, make] : opened::dialogClasses())
            QTest::newRow(qPrintable(name)) << name;
    }
    void openedDialogs() {
        QFETCH(QString, name);
        ScriptedMessages msg;
        msg.defaultAnswer = false;
        for (const auto& [dialog, make] : opened::dialogClasses())
            if (dialog == name) w = make();
        auto* d = qobject_cast<QDialog*>(w.data());
        QVERIFY(d);
        check(d, name);
    }

    void routineDialogs_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, open] : opened::routineDialogs())
            QTest::newRow(qPrintable(name)) << name;
    }
    void routineDialogs() {
        QFETCH(QString, name);
        ScriptedMessages msg;
        msg.defaultAnswer = false;
        bool checked = false;
        testsupport::onNextModal([&](QDialog* d) {
            check(d, name);
            checked = true;
            if (d->isVisible()) d->reject();
        });
        for (const auto& [dialog, open] : opened::routineDialogs())
            if (dialog == name) open();
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
        QVERIFY(checked);
    }
};

ZANTHE_TEST_CLASS(DialogEnterTest)
#include "dialog_enter_test.moc"
