// The login window: the attempts and their messages, registering the station,
// the first administrator of a new database.

#include "admin/passwords.h"
#include "admin/users_store.h"
#include "app/first_admin_dialog.h"
#include "app/login_window.h"
#include "app/version.h"
#include "app_testkit.h"
#include "core/state.h"
#include "core/stations.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace app;

namespace {
// The window is held by a QPointer, which turns null if the window is deleted elsewhere, so the
// delete at the end can't free it twice. opened counts the calls of the success handler, so a test
// can tell one successful login from none or two.
struct Login {
    QPointer<LoginWindow> window = new LoginWindow;
    int opened = 0;
    Login() {
        // The handler only counts, so no further window opens here when a login succeeds.
        window->setSuccessHandler([this] { ++opened; });
        window->show();
        window->activateWindow();
        window->FillUserList();
    }
    ~Login() { delete window.data(); }
    // Goes through the window's own widgets and its button. click() runs the connected slots
    // before it returns, so the caller can check messages and state right after. The widgets are
    // found by object name, which must match those the window sets.
    void attempt(const QString& name, const QString& password) {
        // Typed as edit text and not picked from the list, so a name that isn't in it, such as
        // nobody, can be tried.
        window->findChild<QComboBox*>(QStringLiteral("cbo名稱"))->setEditText(name);
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("txt密碼"));
        box->setText(password);
        window->findChild<QPushButton*>(QStringLiteral("Picture1"))->click();
    }
};
} // namespace

class LoginWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row, not just once for each test function. The base init comes first
    // because addUser needs its database, and the start values are put back because app::state()
    // is shared by the tests and a login changes it.
    void init() {
        testsupport::DbTestCase::init();
        core::applyStartValues(app::state());
        // amy's password goes through MakeStoredPassword while the other two are stored as plain
        // text, so both stored forms are logged in with. The apostrophe in o'neil tries the name
        // in the queries.
        addUser(QStringLiteral("amy"), admin::MakeStoredPassword(QStringLiteral("s3cret")), false, QStringLiteral("1111111111"));
        addUser(QStringLiteral("o'neil"), QStringLiteral("plain"), false, QStringLiteral("1"));
        addUser(QStringLiteral("boss"), QStringLiteral("top"), true, QStringLiteral("0000"));
    }
    void showsUsersAndVersion();
    void failures_data();
    void failures();
    void successRegistersTheStation_data();
    void successRegistersTheStation();
    void laterSuccessAfterFailures();
    void cancelEndsTheProgram();
    void enterInPasswordLogsIn();
    void firstAdministrator_data();
    void firstAdministrator();
};

// boss is added last and is second by alphabet, yet must stand first in the list and be the name
// already chosen.
void LoginWindowTest::showsUsersAndVersion() {
    Login l;
    auto* names = l.window->findChild<QComboBox*>(QStringLiteral("cbo名稱"));
    QCOMPARE(names->count(), 3);
    QCOMPARE(names->itemText(0), QStringLiteral("boss"));
    QCOMPARE(names->currentText(), QStringLiteral("boss"));
    QCOMPARE(l.window->findChild<QLabel*>(QStringLiteral("lblVER"))->text(), app::versionText());
    QCOMPARE(ui::boxLength(l.window->findChild<QLineEdit*>(QStringLiteral("txt密碼"))), 20);
    QCOMPARE(l.window->windowTitle(), QStringLiteral("登入畫面"));
}

// message is what the first and second attempts show, third what the last one shows instead.
void LoginWindowTest::failures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("third");
    QTest::newRow("unknown user") << "nobody" << "x" << "無此使用者, 請重新輸入!" << "已錯誤三次, 跳離!";
    QTest::newRow("empty name") << "" << "" << "無此使用者, 請重新輸入!" << "已錯誤三次, 跳離!";
    // Differs from the stored s3cret only in the case of its first letter, so passwords must be
    // compared by case.
    QTest::newRow("wrong password") << "amy" << "S3cret" << "密碼錯誤, 請再試一次!" << "密碼己錯誤三次, 跳離!";
    QTest::newRow("plain password, wrong case") << "o'neil" << "Plain" << "密碼錯誤, 請再試一次!" << "密碼己錯誤三次, 跳離!";
}

void LoginWindowTest::failures() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, third);
    ScriptedMessages boxes;
    ProgramEnds ends;
    Login l;
    // Two failures leave the window open and the program running; only the third, after the loop,
    // ends it. The three boxes counted there mean one box for each attempt.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        l.attempt(name, password);
        QCOMPARE(boxes.last(), message);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("登入錯誤"));
        QCOMPARE(boxes.shown.last().icon, ui::Icon::Information);
        QVERIFY(l.window->isVisible());
        QCOMPARE(ends.count, 0);
    }
    l.attempt(name, password);
    QCOMPARE(boxes.last(), third);
    QCOMPARE(boxes.shown.size(), 3);
    QVERIFY(!l.window->isVisible());
    QCOMPARE(ends.count, 1);
    QCOMPARE(l.opened, 0);
    // A failed login must leave no station row behind.
    QCOMPARE(stationRows(), 0);
    QVERIFY(!app::state().Login.LoginSucceeded);
}

void LoginWindowTest::successRegistersTheStation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("detail");
    QTest::newRow("hashed") << "amy" << "s3cret" << "1111111111";
    QTest::newRow("apostrophe, plain stored") << "o'neil" << "plain" << "1";
    // The blanks around the password are dropped before it is checked: " s3cret " logs in as
    // s3cret.
    QTest::newRow("blanks around what is typed") << "amy" << " s3cret " << "1111111111";
    // boss is stored with 0000, but the login must give twenty 1s: an administrator's detail
    // rights don't come from the stored value.
    QTest::newRow("administrator") << "boss" << "top" << QString(20, u'1');
}

void LoginWindowTest::successRegistersTheStation() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, detail);
    ScriptedMessages boxes;
    ProgramEnds ends;
    Login l;
    l.attempt(name, password);
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.last()));
    QCOMPARE(l.opened, 1);
    QVERIFY(!l.window->isVisible());
    QCOMPARE(ends.count, 0);
    QVERIFY(app::state().Login.LoginSucceeded);
    QCOMPARE(app::state().UserRights.CurrentUserName, name);
    QCOMPARE(app::state().UserRights.DetailRightsOrders, detail);
    // Exactly one row, holding this station and the name typed.
    const auto rows = core::LoadLoggedInStations();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].ID, core::CurrentStationId());
    QCOMPARE(rows[0].USER, name);
}

// A wrong password and an unknown name count towards the same limit, and the successful login is
// counted too: 2 failures and 1 success make attempts() 3.
void LoginWindowTest::laterSuccessAfterFailures() {
    ScriptedMessages boxes;
    ProgramEnds ends;
    Login l;
    l.attempt(QStringLiteral("amy"), QStringLiteral("no"));
    l.attempt(QStringLiteral("nobody"), QStringLiteral("no"));
    l.attempt(QStringLiteral("amy"), QStringLiteral("s3cret"));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(l.opened, 1);
    QCOMPARE(ends.count, 0);
    QCOMPARE(l.window->attempts(), 3);
}

void LoginWindowTest::cancelEndsTheProgram() {
    ProgramEnds ends;
    Login l;
    l.window->findChild<QPushButton*>(QStringLiteral("Picture2"))->click();
    QVERIFY(!l.window->isVisible());
    QCOMPARE(ends.count, 1);
}

// Sets the fields itself, since attempt() would click the button and the Return key would go
// untested.
void LoginWindowTest::enterInPasswordLogsIn() {
    ScriptedMessages boxes;
    Login l;
    l.window->findChild<QComboBox*>(QStringLiteral("cbo名稱"))->setEditText(QStringLiteral("amy"));
    auto* box = l.window->findChild<QLineEdit*>(QStringLiteral("txt密碼"));
    box->setText(QStringLiteral("s3cret"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(l.opened, 1);
    QVERIFY(boxes.shown.isEmpty());
}

void LoginWindowTest::firstAdministrator_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");
    // An empty message means the save must succeed. The blank inside pa ss must survive, as the
    // same text logs in afterwards.
    QTest::newRow("made") << "chief" << "pa ss" << "pa ss" << "";
    QTest::newRow("no name") << " " << "x" << "x" << "請輸入管理者名稱!";
    QTest::newRow("no password") << "chief" << "  " << "  " << "請輸入密碼!";
    QTest::newRow("passwords differ") << "chief" << "abc" << "abd" << "兩次輸入的密碼不同, 請重新輸入!";
}

void LoginWindowTest::firstAdministrator() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, message);
    // init() has added boss as an administrator, so the users are cleared first; otherwise
    // HasAdministrator() would be true even where the dialog refuses.
    db::exec(QStringLiteral("DELETE FROM \"使用者資料\""));
    db::exec(QStringLiteral("DELETE FROM \"使用者資料明細\""));
    QVERIFY(!admin::HasAdministrator());
    ScriptedMessages boxes;
    FirstAdministratorDialog d;
    d.findChild<QLineEdit*>(QStringLiteral("txt使用者"))->setText(name);
    d.findChild<QLineEdit*>(QStringLiteral("txt密碼"))->setText(password);
    d.findChild<QLineEdit*>(QStringLiteral("txt確認密碼"))->setText(again);
    // save() is called directly, without showing the dialog. Its result, the message and the
    // stored administrator must agree: a refused entry stores none, and a good one shows no box,
    // for which last() gives an empty string.
    QCOMPARE(d.save(), message.isEmpty());
    QCOMPARE(boxes.last(), message);
    QCOMPARE(admin::HasAdministrator(), message.isEmpty());
    if (!message.isEmpty()) return;
    // The administrator logs in through the window with what was set.
    Login l;
    l.attempt(name, password);
    QCOMPARE(l.opened, 1);
    QCOMPARE(app::state().UserRights.AdminUserName, name);
}

ZANTHE_TEST_CLASS(LoginWindowTest)
#include "login_test.moc"
