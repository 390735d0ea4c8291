// Enter in a dialog's box never clicks the dialog's default button: Qt makes the first push
// button of every dialog its default as the dialog shows, so Enter in a box that leaves the
// key alone would press it (a price list opening from 台數). Every dialog of the catalogue's
// windows and every dialog class the windows open, on a small shop: Enter in each box, and
// no button that stood as the default is clicked by it. What a box does with its own Enter
// (a lookup, a move to the next box) is its own, and closed here when it opens a dialog.

#include "app/window_registry.h"
#include "app_testkit.h"
#include "core/state.h"
#include "maintenance/maintenance_window.h"
#include "opened_dialogs.h"
#include "orders/pricing_print_page.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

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

namespace {

// Dialogs a routine builds and runs modally, by what opens them.
const QList<QPair<QString, std::function<void()>>>& modalDialogs() {
    static const QList<QPair<QString, std::function<void()>>> list{
        {QStringLiteral("印工列印"),
         [] { orders::ShowPricingPrintPage(opened::firstOf("訂單作業", "訂單單號"), QString(), nullptr); }},
        {QStringLiteral("印工送貨單"),
         [] {
             orders::ShowPricingPrintPage(opened::firstOf("訂單作業", "訂單單號"), QStringLiteral("送貨單"),
                                          nullptr);
         }},
        {QStringLiteral("半張紙"), [] { maintenance::ChooseHalfSheetPaper(0, nullptr); }},
    };
    return list;
}

// Dialogs whose default button Enter in a box may press, the 確定 of a button box: two of our
// own that stand where no Part has a dialog (the first administrator's password, and the
// half-sheet paper chosen where the Part has the printer's own setup dialog, OK on Enter).
bool enterMayPress(const QDialog* d, const QPushButton* b) {
    const auto* box = qobject_cast<const QDialogButtonBox*>(b->parentWidget());
    return box && box->buttonRole(const_cast<QPushButton*>(b)) == QDialogButtonBox::AcceptRole &&
           (d->objectName() == u"frm設定管理者" || d->objectName() == u"dlg半張紙");
}

// Closes every modal dialog a box's Enter opens (a lookup), as Esc would.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(QDialog* under) : under_(under) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d != under_) d->reject();
        });
        timer_.start(10);
    }

private:
    QDialog* under_;
    QTimer timer_;
};

// The boxes a clerk types in and leaves with Enter: not buttons, text editors or grids.
QList<QPointer<QWidget>> boxesOf(QDialog* d) {
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (w->window() != d || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                         qobject_cast<QRadioButton*>(w);
        bool inView = false;
        for (QWidget* p = w->parentWidget(); p && p != d && !inView; p = p->parentWidget())
            inView = qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
                     qobject_cast<QAbstractSpinBox*>(p);
        if (box && !inView) boxes << w;
    }
    return boxes;
}

QString nameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// Enter in each box of the shown dialog `d`; what it clicked that it should not.
QStringList enterFaults(QDialog* d, int& boxes) {
    QStringList faults;
    QPointer<QDialog> guard(d);
    ModalCloser closer(d);
    const QList<QPointer<QWidget>> all = boxesOf(d);
    boxes = int(all.size());
    for (const QPointer<QWidget>& box : all) {
        if (!guard || !guard->isVisible()) break;
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        box->setFocus();
        QCoreApplication::processEvents();
        QStringList clicked;
        QList<QMetaObject::Connection> watching;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled() && !enterMayPress(d, b))
                watching << QObject::connect(b, &QPushButton::clicked, d,
                                             [&clicked, b] { clicked << nameOf(b); });
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        for (const auto& c : watching)
            QObject::disconnect(c);
        if (!clicked.isEmpty())
            faults << QStringLiteral("Enter in %1 clicked %2")
                          .arg(box ? nameOf(box) : QStringLiteral("a box"), clicked.join(u','));
    }
    return faults;
}

} // namespace

class DialogEnterTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

    void check(QDialog* d, const QString& name) {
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

    void catalogueDialogs_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : app::registeredWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void catalogueDialogs() {
        QFETCH(QString, name);
        ScriptedMessages msg;
        msg.defaultAnswer = false; // a question Enter leads to changes nothing
        if (name == QStringLiteral("frm帳款重整")) QSKIP("runs and closes itself once shown");
        w = app::showWindow(name);
        if (!w) QSKIP("the window did not open here");
        auto* d = qobject_cast<QDialog*>(w.data());
        if (!d) QSKIP("not a dialog");
        check(d, name);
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
        for (const auto& [name, open] : modalDialogs())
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
        for (const auto& [dialog, open] : modalDialogs())
            if (dialog == name) open();
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
        QVERIFY(checked);
    }
};

ZANTHE_TEST_CLASS(DialogEnterTest)
#include "dialog_enter_test.moc"
