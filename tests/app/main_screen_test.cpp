// The main screen: logging in through the real login window, groups and icons,
// rights, menus, the status bar, and leaving the system.

#include "admin/passwords.h"
#include "app/catalogue.h"
#include "app/logged_in_window.h"
#include "app/login_window.h"
#include "app/main_screen.h"
#include "app/pictures.h"
#include "app/version.h"
#include "app/window_registry.h"
#include "app_testkit.h"
#include "core/state.h"
#include "core/stations.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace app;

namespace {
// A function window that remembers the mode it was opened in and may refuse to close.
class TestWindow : public QWidget {
public:
    // Copied from the global state once, when the window is constructed. A later change of the
    // state leaves it alone, which is how openModeAndSingleInstance tells a reused window from a
    // new one.
    QString mode = app::state().OpenMode.OpenMode;
    // Set by a test to play a window that will not go: an ignored close event makes
    // QWidget::close() return false.
    bool keep = false;
    // Counts constructions, not living windows, and is never lowered: 0 means the factory was not
    // called, 1 after two clicks means the first window was used again. init() zeroes it for each
    // test.
    static int made;
    TestWindow() : QWidget(nullptr, Qt::Window) { ++made; }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (keep)
            e->ignore();
        else
            e->accept();
    }
};
int TestWindow::made = 0;

// Looks through all descendants by object name and gives null when there is no QPushButton of that
// name. Menu items are QActions and have to be looked up separately.
QPushButton* button(QWidget* w, const QString& name) {
    return w->findChild<QPushButton*>(name);
}

} // namespace

// Each test runs between init() and cleanup(), because they share process-wide state:
// app::state(), the window registry, the open windows and MainScreen::instance(). Tests of leaving
// go through logIn(); most others put a MainScreen on the stack and set the rights in the state
// directly.
class MainScreenTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init(), so the real factories are in place when init() registers
    // its own for two of the names.
    void initTestCase() { registerWindowFactories(); }
    void init() {
        // This init() hides the base's, so the base has to be called by hand, and first: the start
        // values and registrations below build on it.
        testsupport::DbTestCase::init();
        core::applyStartValues(app::state());
        TestWindow::made = 0;
        // Both names now give a TestWindow, which is what makes the static_casts of openInstance()
        // in the tests valid.
        registerWindow(QStringLiteral("frm銀行基本資料"), [] { return new TestWindow; });
        registerWindow(QStringLiteral("frm報價明細表"), [] { return new TestWindow; });
    }
    void cleanup() {
        // Windows go before the main screen, and the base's cleanup comes last. A name that is not
        // open gives null, and deleting null does nothing, so the list may name windows a test
        // never opened.
        for (const char16_t* name :
             {u"frm銀行基本資料", u"frm報價明細表", u"frm備忘錄", u"frm登入人數", u"frm系統維護作業"})
            delete openInstance(QString::fromUtf16(name));
        // Only a main screen made by a login is still alive here; those the tests keep on the
        // stack are gone by now.
        delete MainScreen::instance();
        unregisterWindow(QStringLiteral("frm銀行基本資料"));
        unregisterWindow(QStringLiteral("frm報價明細表"));
        testsupport::DbTestCase::cleanup();
    }
    void logInAndOpenThroughAnIcon();
    void startsWithoutGroup();
    void groupShowsItsIcons();
    void hoverPictures();
    void iconRefused_data();
    void iconRefused();
    void notInThisVersion();
    void openModeAndSingleInstance();
    void groupRights();
    void menuItems_data();
    void menuItems();
    void aboutBoxIsModal();
    void maintenanceFromTheMenu_data();
    void maintenanceFromTheMenu();
    void loggedInList();
    void closeBoxAnsweredNo();
    void closeBoxAnsweredYes();
    void leavingStopsAtAWindowThatStays();
    void exitCommand();

private:
    MainScreen* logIn(const QString& details, const QString& groupRight = QStringLiteral("1"));
};

// Logs in as a user would: the password is stored in its stored form, then typed plainly into the
// login window. Returns null when no main screen came up.
MainScreen* MainScreenTest::logIn(const QString& details, const QString& groupRight) {
    addUser(QStringLiteral("amy"), admin::MakeStoredPassword(QStringLiteral("pw")), false, details,
            groupRight);
    auto* login = new LoginWindow;
    // Nothing here deletes the login window; it goes when it closes, so the pointer must not be
    // used after the click below.
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    // Comes after addUser(), so that the list can hold the new user.
    login->FillUserList();
    testsupport::screenshot(login, QStringLiteral("login.png"));
    login->findChild<QComboBox*>(QStringLiteral("cbo名稱"))->setEditText(QStringLiteral("amy"));
    login->findChild<QLineEdit*>(QStringLiteral("txt密碼"))->setText(QStringLiteral("pw"));
    button(login, QStringLiteral("Picture1"))->click();
    MainScreen* m = MainScreen::instance();
    if (!m) return nullptr;
    // The first activation starts the timer and applies the rights.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent() delivers at once, so the rights are applied before logIn() returns, whether or
    // not the platform ever activates the window.
    QCoreApplication::sendEvent(m, &activate);
    return m;
}

void MainScreenTest::logInAndOpenThroughAnIcon() {
    ScriptedMessages boxes;
    MainScreen* m = logIn(QStringLiteral("11111111111"));
    QVERIFY(m);
    QVERIFY(m->isVisible());
    QCOMPARE(m->statusPanel(2)->text(), QStringLiteral("amy"));
    // The count of logged-in stations: this login is the only one.
    QCOMPARE(m->statusPanel(4)->text(), QStringLiteral("1"));
    QCOMPARE(m->statusPanel(7)->text(), versionLabel());
    button(m, QStringLiteral("cmd應收帳款"))->click();
    m->ShowGroupIcons(m->currentCaptions(), 1);
    testsupport::screenshot(m, QStringLiteral("main_screen.png"));
    button(m, QStringLiteral("cmd其它作業"))->click();
    // A real mouse click on the label, where other tests call clickIcon(); this covers the way
    // from the mouse to the window.
    QTest::mouseClick(m->iconSlot(0), Qt::LeftButton);
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.last()));
    QWidget* w = openInstance(QStringLiteral("frm銀行基本資料"));
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(m->isEnabled());
    // overrideCursor() is null only when every cursor set has been restored, so a wait cursor left
    // behind by the opening would show here.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void MainScreenTest::startsWithoutGroup() {
    MainScreen m;
    QCOMPARE(m.size().width(), 794);
    QVERIFY(m.currentGroup().isEmpty());
    // isHidden(), not isVisible(): this main screen is never shown, so isVisible() would be false
    // for every slot whatever its own setting.
    for (int i = 0; i < 8; ++i)
        QVERIFY(m.iconSlot(i)->isHidden());
    auto* picture = m.findChild<QLabel*>(QStringLiteral("img主畫面"));
    // Holds with or without the picture file: the pixmap must be null exactly when the file is
    // missing.
    QCOMPARE(picture->pixmap().isNull(), !QFile::exists(picturePath(QStringLiteral("主畫面.jpg"))));
    QVERIFY(m.statusPanel(4)->text().isEmpty());
    QCOMPARE(m.statusPanel(1)->text(), QStringLiteral("使用者名稱"));
    QCOMPARE(m.findChild<QLabel*>(QStringLiteral("lbl訂單作業"))->text(), QStringLiteral("印刷作業"));
}

void MainScreenTest::groupShowsItsIcons() {
    MainScreen m;
    button(&m, QStringLiteral("cmd其它作業"))->click();
    QCOMPARE(m.currentGroup(), QStringLiteral("其它作業"));
    // Slots 0, 1 and 7 are in use, 2 to 6 hidden: for i = 1 the condition is false, for i = 2 it
    // is true, for i = 7 false again.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(m.iconSlot(i)->isHidden(), i >= 2 && i < 7);
    QVERIFY(m.findChild<QLabel*>(QStringLiteral("img主畫面"))->pixmap().isNull());
    // Checked before the pixmap, so that a missing file is not mistaken for an icon that was not
    // loaded.
    QVERIFY(QFile::exists(picturePath(QStringLiteral("銀行基本資料1.jpg"))));
    QVERIFY(!m.iconSlot(0)->pixmap().isNull());
    // The exit icon: no group, no right needed.
    ScriptedMessages boxes;
    QTest::mouseClick(m.iconSlot(7), Qt::LeftButton);
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(m.currentGroup().isEmpty());
    for (int i = 0; i < 8; ++i)
        QVERIFY(m.iconSlot(i)->isHidden());
}

void MainScreenTest::hoverPictures() {
    MainScreen m;
    m.clickGroup(QStringLiteral("應收帳款"));
    // Kept as an image because QPixmap has no comparison of contents, while QImage compares the
    // pixels.
    const QImage normal = m.iconSlot(0)->pixmap().toImage();
    m.ShowGroupIcons(m.currentCaptions(), 0);
    QCOMPARE(m.hoverIcon(), 0);
    QVERIFY(m.iconSlot(0)->pixmap().toImage() != normal);
    // Moving straight from one icon to the next must also put the first one's normal picture back.
    m.ShowGroupIcons(m.currentCaptions(), 1);
    QCOMPARE(m.hoverIcon(), 1);
    QCOMPARE(m.iconSlot(0)->pixmap().toImage(), normal);
    // An index that is no slot ends the hover; it reads back as -1, not as the -2 passed in.
    m.ShowGroupIcons(m.currentCaptions(), -2);
    QCOMPARE(m.hoverIcon(), -1);
    // A group chosen while an icon is hovered shows every icon in its normal picture.
    m.ShowGroupIcons(m.currentCaptions(), 0);
    // The group is already the current one; choosing it again must still reset the hover.
    m.clickGroup(QStringLiteral("應收帳款"));
    QCOMPARE(m.hoverIcon(), -1);
    QCOMPARE(m.iconSlot(0)->pixmap().toImage(), normal);
}

// Slot n is ruled by character n + 1 of the detail text. With slot 0, "01" refuses and "10"
// allows; with slot 1, "1" has no second character. A missing character counts as a refusal, like
// a 0.
void MainScreenTest::iconRefused_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("refused");
    QTest::newRow("allowed") << 0 << "11" << false;
    QTest::newRow("character is 0") << 0 << "01" << true;
    QTest::newRow("another character is 0") << 0 << "10" << false;
    QTest::newRow("empty text") << 0 << "" << true;
    QTest::newRow("character missing") << 1 << "1" << true;
}

void MainScreenTest::iconRefused() {
    QFETCH(int, slot);
    QFETCH(QString, detail);
    QFETCH(bool, refused);
    ScriptedMessages boxes;
    MainScreen m;
    // Takes the place of the real window, so that TestWindow::made would count it if a refused
    // click opened it after all.
    registerWindow(QStringLiteral("frm備忘錄"), [] { return new TestWindow; });
    app::state().UserRights.DetailRightsOther = detail;
    // A marker: these icons have no mode of their own, so the text must survive both a refused and
    // an allowed click.
    app::state().OpenMode.OpenMode = QStringLiteral("before");
    m.clickGroup(QStringLiteral("其它作業"));
    m.clickIcon(slot);
    unregisterWindow(QStringLiteral("frm備忘錄"));
    QCOMPARE(TestWindow::made, refused ? 0 : 1);
    if (refused) {
        QCOMPARE(boxes.last(), QStringLiteral("你的權限無法使用該項功能!"));
        QCOMPARE(boxes.lastTitle(), QStringLiteral("訊息"));
        QCOMPARE(boxes.shown.last().icon, ui::Icon::Warning);
        // A refusal leaves the user in the group, with its icons still there to choose from.
        QCOMPARE(m.currentGroup(), QStringLiteral("其它作業"));
    } else {
        QVERIFY(boxes.shown.isEmpty());
    }
    QCOMPARE(app::state().OpenMode.OpenMode, QStringLiteral("before"));
}

void MainScreenTest::notInThisVersion() {
    // Every menu item has its window now: one is taken out, as in a build without it.
    unregisterWindow(QStringLiteral("frm加項自訂項目"));
    ScriptedMessages boxes;
    MainScreen m;
    // All rights are given, so the one message can only come from the missing window.
    app::state().UserRights.DetailRightsPayroll = QString(20, u'1');
    m.findChild<QAction*>(QStringLiteral("m加項自訂項目"))->trigger();
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.last().contains(QStringLiteral("加項自訂項目")));
    QVERIFY(boxes.last().contains(QStringLiteral("版本")));
    QVERIFY(m.isEnabled());
    QVERIFY(!openInstance(QStringLiteral("frm加項自訂項目")));
    // Puts the window taken out above back for the tests that follow; initTestCase() will not run
    // again.
    registerWindowFactories();
}

void MainScreenTest::openModeAndSingleInstance() {
    ScriptedMessages boxes;
    MainScreen m;
    app::state().UserRights.DetailRightsQuotes = QStringLiteral("1111");
    m.clickGroup(QStringLiteral("報價作業"));
    m.clickIcon(1);
    auto* w = static_cast<TestWindow*>(openInstance(QStringLiteral("frm報價明細表")));
    QVERIFY(w);
    QCOMPARE(w->mode, QStringLiteral("已成交明細表"));
    // Slot 2 leads to the same window as slot 1 in another mode. The state takes the new mode, but
    // the open window is kept with the mode it was built in, and no second one is made.
    m.clickIcon(2);
    QCOMPARE(app::state().OpenMode.OpenMode, QStringLiteral("未成交明細表"));
    QCOMPARE(openInstance(QStringLiteral("frm報價明細表")), w);
    QCOMPARE(w->mode, QStringLiteral("已成交明細表"));
    QCOMPARE(TestWindow::made, 1);
    // Closed, it opens afresh in the mode of the icon.
    w->close();
    // Retried, because the closed window may be deleted only when the event loop next runs.
    QTRY_VERIFY(!openInstance(QStringLiteral("frm報價明細表")));
    m.clickIcon(2);
    QCOMPARE(static_cast<TestWindow*>(openInstance(QStringLiteral("frm報價明細表")))->mode,
             QStringLiteral("未成交明細表"));
}

// Only "0" disables a group: the empty text and "2" leave theirs enabled just as "1" does.
void MainScreenTest::groupRights() {
    auto& r = app::state().UserRights;
    r.RightsOrders = QStringLiteral("0");
    r.RightsProduction = QString();
    r.RightsReceivables = QStringLiteral("2");
    r.RightsPayroll = QStringLiteral("0");
    r.RightsInvoice = QStringLiteral("1");
    MainScreen m;
    m.ApplyGroupRights();
    QVERIFY(!button(&m, QStringLiteral("cmd訂單作業"))->isEnabled());
    QVERIFY(button(&m, QStringLiteral("cmd生產管理"))->isEnabled());
    QVERIFY(button(&m, QStringLiteral("cmd應收帳款"))->isEnabled());
    // Only the button is disabled; the label that goes with it stays as it was.
    QVERIFY(m.findChild<QLabel*>(QStringLiteral("lbl訂單作業"))->isEnabled());
    QVERIFY(!m.topMenu(QStringLiteral("m薪資"))->menuAction()->isEnabled());
    QVERIFY(m.topMenu(QStringLiteral("m發票"))->menuAction()->isEnabled());
    QVERIFY(m.topMenu(QStringLiteral("m說明"))->menuAction()->isEnabled());
    QVERIFY(m.findChild<QAction*>(QStringLiteral("m離開"))->isEnabled());
}

// The detail texts differ from the wanted right in one place. In "10111" only character 2 is 0,
// which refuses 總分類帳 but not 資產負債表, ruled by another character; "1111101111" has its 0 at
// character 6 and "1111111110" at character 10. A text too short refuses too.
void MainScreenTest::menuItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("refused");
    QTest::newRow("accounting by sub-menu, refused") << "m總分類帳"
                                                     << "10111" << true;
    QTest::newRow("accounting by sub-menu, allowed") << "m資產負債表"
                                                     << "10111" << false;
    QTest::newRow("invoice character 6") << "m品名基本資料"
                                         << "1111101111" << true;
    QTest::newRow("invoice character 10") << "m發票營業額總表"
                                          << "1111111110" << true;
    QTest::newRow("maintenance character 9 missing") << "m手機簡訊設定"
                                                     << "11" << true;
    QTest::newRow("processing, empty text") << "m業績統計表"
                                            << "" << true;
}

void MainScreenTest::menuItems() {
    QFETCH(QString, item);
    QFETCH(QString, detail);
    QFETCH(bool, refused);
    ScriptedMessages boxes;
    MainScreen m;
    const FunctionEntry* e = menuEntry(item);
    QVERIFY(e);
    // The table's `detail` is a pointer to a member of UserRights, so the entry's own right group
    // picks the text to set and the data rows need not name it.
    app::state().UserRights.*core::kRightGroups[size_t(e->rightGroup)].detail = detail;
    m.findChild<QAction*>(item)->trigger();
    // Refused items give the rights message; allowed ones open their window.
    QCOMPARE(boxes.shown.size(), refused ? 1 : 0);
    // The count alone would accept any message; this makes sure it is the one about rights.
    QCOMPARE(!boxes.shown.isEmpty() && boxes.last() == QStringLiteral("你的權限無法使用該項功能!"), refused);
    QWidget* w = app::openInstance(e->windowName);
    QCOMPARE(w != nullptr, !refused);
    // Deleted here because cleanup() closes only the names it lists. Null, after a refusal, does
    // no harm.
    delete w;
    QVERIFY(m.isEnabled());
}

void MainScreenTest::maintenanceFromTheMenu_data() {
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("opens");
    QTest::newRow("allowed") << "11" << true;
    QTest::newRow("character 2 is 0") << "10" << false;
}

void MainScreenTest::maintenanceFromTheMenu() {
    QFETCH(QString, detail);
    QFETCH(bool, opens);
    ScriptedMessages boxes;
    MainScreen m;
    app::state().UserRights.DetailRightsMaintenance = detail;
    m.findChild<QAction*>(QStringLiteral("m系統維護設定"))->trigger();
    QWidget* w = openInstance(QStringLiteral("frm系統維護作業"));
    QCOMPARE(w != nullptr, opens);
    QCOMPARE(boxes.shown.isEmpty(), opens);
    // A refused row ends here, as the rest needs the window.
    if (!w) return;
    QVERIFY(w->isVisible() && !w->isModal());
    // The paper stock rebuild asks first, then says it is done.
    boxes.answers = {true};
    w->findChild<QPushButton*>(QStringLiteral("scmd紙品重整"))->click();
    // Joined into one text, so that a single comparison checks the number, the order and the
    // wording of the messages.
    QCOMPARE(boxes.texts().join(u'|'), QStringLiteral("建議執行紙品庫存量重整前請先自行備份資料。\n\n確定執行紙品庫存量重整?|"
                                                      "紙品重整完畢!"));
}

// The menu item does not return until the modal box is closed, so a timer started beforehand has
// to find the box, read it and press OK from inside the box's own event loop.
void MainScreenTest::aboutBoxIsModal() {
    MainScreen m;
    m.show();
    QString seen;
    bool mainEnabled = true;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before the click, so that no further timeout handles a box already on its way
        // out.
        poll.stop();
        // Only noted here and checked after the trigger: a failing QVERIFY in the lambda would
        // leave the lambda, not the test.
        mainEnabled = m.isEnabled();
        seen = box->objectName() + box->findChild<QLabel*>(QStringLiteral("lbl版本號碼"))->text();
        button(box, QStringLiteral("cmdOK"))->click();
    });
    poll.start(20);
    m.findChild<QAction*>(QStringLiteral("m關於系統"))->trigger();
    QCOMPARE(seen, QStringLiteral("frm關於系統") + versionNumber());
    // Qt's modality does not change isEnabled(), so false means the main screen itself was
    // disabled while the box was up.
    QVERIFY(!mainEnabled);
    QVERIFY(m.isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QTRY_VERIFY(!openInstance(QStringLiteral("frm關於系統")));
}

void MainScreenTest::loggedInList() {
    // No login window is used in this test, so the current user is set by hand to match the
    // station registered below.
    app::state().UserRights.CurrentUserName = QStringLiteral("amy");
    QCOMPARE(core::RegisterLogin(true, QStringLiteral("PC1\\x"), QStringLiteral("bob")), 0);
    QCOMPARE(core::RegisterLogin(true, core::CurrentStationId(), QStringLiteral("amy")), 0);
    MainScreen m;
    // Called directly, to refresh the count without waiting for the timer.
    m.timerTick();
    QCOMPARE(m.statusPanel(4)->text(), QStringLiteral("2"));
    // A double-click elsewhere does nothing; on the count it lists the stations.
    QTest::mouseDClick(m.statusPanel(2), Qt::LeftButton);
    QVERIFY(!openInstance(QStringLiteral("frm登入人數")));
    QTest::mouseDClick(m.statusPanel(4), Qt::LeftButton);
    auto* list = qobject_cast<LoggedInWindow*>(openInstance(QStringLiteral("frm登入人數")));
    QVERIFY(list);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(list, &activate);
    auto* view = list->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QCOMPARE(view->topLevelItemCount(), 2);
    QCOMPARE(view->headerItem()->text(3), QStringLiteral("電腦名稱"));
    QStringList users{view->topLevelItem(0)->text(2), view->topLevelItem(1)->text(2)};
    // Sorted, so that the test does not depend on the order in which the stations are listed.
    users.sort();
    QCOMPARE(users, (QStringList{QStringLiteral("amy"), QStringLiteral("bob")}));
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!openInstance(QStringLiteral("frm登入人數")));
}

void MainScreenTest::closeBoxAnsweredNo() {
    ScriptedMessages boxes;
    ProgramEnds ends;
    MainScreen* m = logIn(QString(20, u'1'));
    QVERIFY(m);
    // Set after the login, so that it answers only the question asked on closing.
    boxes.defaultAnswer = false;
    // close() returns false when the close event was ignored.
    QVERIFY(!m->close());
    // This question ends in a full-width mark, the one of the exit command in a plain "?"; the two
    // texts are not interchangeable.
    QCOMPARE(boxes.last(), QStringLiteral("確定離開系統嗎？"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("Zanthe"));
    QCOMPARE(boxes.shown.last().icon, ui::Icon::Question);
    QVERIFY(m->isVisible());
    QCOMPARE(stationRows(), 1);
    QCOMPARE(ends.count, 0);
    // After a No the session goes on, so the timer must still be running.
    QVERIFY(m->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

void MainScreenTest::closeBoxAnsweredYes() {
    ScriptedMessages boxes;
    ProgramEnds ends;
    // A QPointer, since closing may delete the main screen; it then turns null instead of
    // dangling.
    QPointer<MainScreen> m = logIn(QString(20, u'1'));
    QVERIFY(m);
    m->clickGroup(QStringLiteral("其它作業"));
    m->clickIcon(0);
    QPointer<QWidget> w = openInstance(QStringLiteral("frm銀行基本資料"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m->close());
    // One question for the whole program, though a function window was open as well. No answer is
    // scripted here, so the default of ScriptedMessages is what says yes.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(stationRows(), 0);
    QCOMPARE(ends.count, 1);
    // Either outcome will do: the window deleted, or merely closed.
    QVERIFY(!w || !w->isVisible());
}

void MainScreenTest::leavingStopsAtAWindowThatStays() {
    ScriptedMessages boxes;
    ProgramEnds ends;
    MainScreen* m = logIn(QString(20, u'1'));
    m->clickGroup(QStringLiteral("其它作業"));
    m->clickIcon(0);
    auto* w = static_cast<TestWindow*>(openInstance(QStringLiteral("frm銀行基本資料")));
    w->keep = true; // unsaved typing, and the user chose to stay
    // The question is answered yes, and still one window that refuses keeps the program running.
    // The station row must survive this, so the logout may be written only once the windows have
    // agreed to close.
    QVERIFY(!m->close());
    QVERIFY(m->isVisible());
    QVERIFY(w->isVisible());
    QCOMPARE(stationRows(), 1);
    QCOMPARE(ends.count, 0);
}

void MainScreenTest::exitCommand() {
    ScriptedMessages boxes;
    ProgramEnds ends;
    QPointer<MainScreen> m = logIn(QString(20, u'1'));
    // Answers the first question only; the second trigger falls back on the default, yes.
    boxes.answers = {false};
    m->findChild<QAction*>(QStringLiteral("m離開"))->trigger();
    QCOMPARE(boxes.last(), QStringLiteral("確定離開系統嗎?"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("Zanthe"));
    QCOMPARE(stationRows(), 1);
    QVERIFY(m->isVisible());
    m->findChild<QAction*>(QStringLiteral("m離開"))->trigger();
    // Yes: no second question from the close box.
    QCOMPARE(boxes.shown.size(), 2);
    // The same end as through the close box: the station's row gone and the program ended exactly
    // once.
    QCOMPARE(stationRows(), 0);
    QCOMPARE(ends.count, 1);
    QVERIFY(!m || !m->isVisible());
}

// The class has Q_OBJECT in a source file, so the moc output is included below, after the class is
// defined.
ZANTHE_TEST_CLASS(MainScreenTest)
#include "main_screen_test.moc"
