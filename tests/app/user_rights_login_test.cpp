// A user made through the user store, logged in through the login window: the
// main screen lets exactly the icons of that user's detail rights through.

#include "admin/passwords.h"
#include "admin/user_admin_store.h"
#include "app/catalogue.h"
#include "app/login_window.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "app_testkit.h"
#include "core/state.h"
#include "testdb.h"
#include "testmain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace app;

namespace {
class StubWindow : public QWidget {
public:
    StubWindow() : QWidget(nullptr, Qt::Window) {}
};

// Every icon's window name, once.
QStringList iconWindows() {
    QStringList names;
    for (const FunctionEntry& e : functionCatalogue())
        if (e.slot >= 0 && !names.contains(e.windowName)) names << e.windowName;
    return names;
}
} // namespace

class UserRightsLoginTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerWindowFactories(); }
    void init() {
        testsupport::DbTestCase::init();
        core::applyStartValues(app::state());
        // Every icon opens a stand-in, so an allowed icon opens a window whether or
        // not its area is built, and a refused one shows the rights message.
        for (const QString& name : iconWindows()) {
            if (!windowAvailable(name)) stubbed_ << name;
            registerWindow(name, [] { return new StubWindow; });
        }
    }
    void cleanup() {
        // A test that stops at a failed check can leave a window or the main screen open. Deleting
        // a null pointer does nothing, so this also runs after a test that closed them all.
        for (const QString& name : iconWindows())
            delete openInstance(name);
        delete MainScreen::instance();
        for (const QString& name : stubbed_)
            unregisterWindow(name);
        stubbed_.clear();
        registerWindowFactories(); // the real windows again
        // The base cleanup comes last, when the windows and the main screen are gone.
        testsupport::DbTestCase::cleanup();
    }
    void newUserOpensExactlyTheirIcons();

private:
    QStringList stubbed_;
};

void UserRightsLoginTest::newUserOpensExactlyTheirIcons() {
    addUser(QStringLiteral("boss"), admin::MakeStoredPassword(QStringLiteral("top")), true,
            QString(20, u'1'));

    admin::UserEdit u;
    u.name = QStringLiteral("小美");
    u.password = QStringLiteral("pw1");
    // Groups not set by hand below keep the detail GroupBoxDetail gives for true, so the check
    // loop has a string to read for each of them.
    for (size_t g = 0; g < core::kRightGroups.size(); ++g)
        u.details[g] = admin::GroupBoxDetail(int(g), true);
    u.details[0] = QStringLiteral("1010010100"); // 訂單作業: slots 0, 2, 5 (and pricing)
    u.details[1] = QStringLiteral("00000");      // 生產管理: nothing, so its button is off
    u.details[2] = QStringLiteral("0110101");    // 應收帳款: slots 1, 2, 4, 6
    u.details[7] = QStringLiteral("01");         // 其它作業: slot 1
    u.boxes[1] = false;
    const admin::UserSaveResult saved = admin::SaveUser(QStringLiteral("boss"), std::nullopt, u, false);
    QCOMPARE(saved.code, int(admin::UserSaved));

    ScriptedMessages boxes;
    auto* login = new LoginWindow;
    // The window has no parent and the test never deletes it: closing is what frees it.
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    login->FillUserList();
    login->findChild<QComboBox*>(QStringLiteral("cbo名稱"))->setEditText(QStringLiteral("小美"));
    login->findChild<QLineEdit*>(QStringLiteral("txt密碼"))->setText(QStringLiteral("pw1"));
    login->findChild<QPushButton*>(QStringLiteral("Picture1"))->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.last()));
    MainScreen* m = MainScreen::instance();
    QVERIFY(m);
    // Sent by hand, so the screen's handling of activation does not depend on the platform giving
    // it the focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m, &activate);

    for (int g = 0; g < groupNames().size(); ++g) {
        const QString group = groupNames()[g];
        auto* button = m->findChild<QPushButton*>(QStringLiteral("cmd") + group);
        QVERIFY(button);
        const QString detail = u.details[size_t(g)];
        // One 1 anywhere in the detail enables the button: "01" does, "00000" does not.
        QCOMPARE(button->isEnabled(), detail.contains(u'1'));
        if (!button->isEnabled()) continue;
        button->click();
        QString opened, expected;
        for (int slot = 0; slot < 7; ++slot) {
            const FunctionEntry* e = iconEntry(group, slot);
            QCOMPARE(m->iconSlot(slot)->isVisible(), e != nullptr);
            if (!e) continue;
            // Only slots that hold an icon add a character, and the detail must reach that far.
            // With icons in slots 0 to 6, "1010010100" gives "1010010"; its last three characters
            // are not compared here.
            expected += detail.at(slot) == u'1' ? u'1' : u'0';
            // Cleared for each icon, so that an earlier refusal is not read as the answer to this
            // click.
            boxes.shown.clear();
            QTest::mouseClick(m->iconSlot(slot), Qt::LeftButton);
            const bool refused = boxes.last() == QStringLiteral("你的權限無法使用該項功能!");
            // The message and the window exclude each other: a click that gives both, or neither,
            // fails here.
            QCOMPARE(refused, openInstance(e->windowName) == nullptr);
            opened += refused ? u'0' : u'1';
            // Closed at once, as an icon sharing this window name would otherwise find it open and
            // look allowed.
            delete openInstance(e->windowName);
        }
        QVERIFY2(opened == expected,
                 qPrintable(group + QStringLiteral(": ") + opened + QStringLiteral(" != ") + expected));
        QTest::mouseClick(m->iconSlot(7), Qt::LeftButton); // the exit icon
        QVERIFY(m->currentGroup().isEmpty());
    }
    // The state must name the user who logged in, with no administrator: boss only saved the
    // record and never signed in.
    QCOMPARE(app::state().UserRights.CurrentUserName, QStringLiteral("小美"));
    QVERIFY(app::state().UserRights.AdminUserName.isEmpty());
}

ZANTHE_TEST_CLASS(UserRightsLoginTest)
#include "user_rights_login_test.moc"
