// The order history and unpriced-audit dialogs opened from the main screen.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/state.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace app;

// Drives the main screen as a clerk would, by group, icon and menu action, then looks the opened
// dialog up by its registered name and checks its title and state. The factories are registered
// once, before either test, and each test sets the user's rights in the shared app state before
// its first click.
class OrderListEntriesTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerWindowFactories(); }

    void historyFromItsIcon() {
        MainScreen m;
        app::state().UserRights.DetailRightsOrders = QString(20, u'1');
        m.clickGroup(QStringLiteral("訂單作業"));
        m.clickIcon(2);
        QWidget* d = openInstance(QStringLiteral("frm歷史工單明細"));
        // On null, QVERIFY leaves the test here, so the dereferences below are never reached.
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("歷史工單明細"));
        d->findChild<QRadioButton*>(QStringLiteral("sopt選擇報表(1)"))->click();
        QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔"))->isEnabled());
        d->close();
    }

    void unpricedFromIconThenMenu() {
        MainScreen m;
        app::state().UserRights.DetailRightsOrders = QString(20, u'1');
        app::state().UserRights.DetailRightsProcessing = QString(20, u'1');
        m.clickGroup(QStringLiteral("訂單作業"));
        m.clickIcon(3);
        QWidget* d = openInstance(QStringLiteral("frm未批價稽核表"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("未批價稽核表-印工"));
        // The 加工 menu brings the open dialog forward in its own mode.
        m.findChild<QAction*>(QStringLiteral("m未批價稽核表"))->trigger();
        // The same pointer shows the menu reused the open dialog; only its title suffix moves,
        // from 印工 to 加工.
        QCOMPARE(openInstance(QStringLiteral("frm未批價稽核表")), d);
        QCOMPARE(d->windowTitle(), QStringLiteral("未批價稽核表-加工"));
        d->close();
    }
};

ZANTHE_TEST_CLASS(OrderListEntriesTest)
#include "order_list_entries_test.moc"
