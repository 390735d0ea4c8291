// The administration windows driven offscreen by their controls' names.

#include "admin/company_store.h"
#include "admin/company_window.h"
#include "admin/passwords.h"
#include "admin/settings_window.h"
#include "admin/user_admin_store.h"
#include "admin/user_editor_window.h"
#include "admin/user_list_window.h"
#include "admin/users_store.h"
#include "admin/windows.h"
#include "admin_testkit.h"
#include "core/rights.h"
#include "core/state.h"
#include "db/db.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace admin;

namespace {

// Both names are written on each call, so logging in a plain user also clears the administrator
// name that an earlier test left in the shared application state.
void logInAs(const QString& name, bool administrator) {
    app::state().UserRights.CurrentUserName = name;
    app::state().UserRights.AdminUserName = administrator ? name : QString();
}

// Looks a control up by type and object name. A wrong name or type ends the whole run through
// qFatal instead of returning null, so callers can use the result without checking it.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// Counts the administrator too: after the init of UserEditorWindowTest the answer is 1, and one
// successful save of a new user makes it 2.
int userCount() {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料\"")).toInt();
}

// Sets the texts directly, without key events, so whatever the controls do with single keystrokes
// is not exercised here; namesTypedInLowerCase sends real keys for that. Nothing is saved yet.
void typeUser(UserEditorDialog& d, const QString& name, const QString& pw, const QString& confirm) {
    child<QComboBox>(&d, QStringLiteral("cbo使用者名稱"))->setEditText(name);
    child<QLineEdit>(&d, QStringLiteral("txt密碼"))->setText(pw);
    child<QLineEdit>(&d, QStringLiteral("txt確認密碼"))->setText(confirm);
}

// Finds the action by its object name, such as "save", "del" or "exit", and triggers it. The
// window's reaction, message boxes included, is expected to be over when this returns, so a test
// that expects a box sets up its ScriptedMessages first.
void clickAction(QWidget* w, const QString& key) {
    QAction* a = w->findChild<QAction*>(key);
    if (!a) qFatal("no button %s", qPrintable(key));
    a->trigger();
}

} // namespace

// Each test row starts with one stored user, the administrator, who is also logged in. The user
// counts below rest on that.
class UserEditorWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before every test row, and this one takes the place of the inherited
    // slot, so the base version must be called by hand. It comes first because creating the
    // administrator already needs the database.
    void init() {
        testsupport::DbTestCase::init();
        CreateFirstAdministrator(kAdmin, QStringLiteral("pw"));
        logInAs(kAdmin, true);
    }
    void statedMessages_data();
    void statedMessages();
    void groupBoxesStoreTheirTexts_data();
    void groupBoxesStoreTheirTexts();
    void namesTypedInLowerCase();
    void changeLoadsAndRenames();
    void changeSavedElsewhereIsRefused_data();
    void changeSavedElsewhereIsRefused();
    void selfEditHidesRightsAndFollowsNewName();
    void escClosesWithoutSaving();
    void loggedInUserGetsExactlyTheTickedFunctions();
    void nonAdministratorIsRefused();
    void userListOpensOnce();
};

// The messages column lists the boxes in the order they must appear. The answer column only
// matters in rows that get as far as the save question; the checks on blank and differing fields
// come before it.
void UserEditorWindowTest::statedMessages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");
    const QString ask = QStringLiteral("確定儲存此筆資料?");
    QTest::newRow("blank name") << "   "
                                << "a"
                                << "a" << true << QStringList{"「使用者名稱」欄位不可為空白!"} << false;
    // The two entries differ only in case, which must count as a mismatch.
    QTest::newRow("passwords differ")
        << "amy"
        << "a"
        << "A" << true << QStringList{"密碼與確認密碼不符合! 請重新輸入密碼!"} << false;
    QTest::newRow("empty password") << "amy"
                                    << ""
                                    << "" << true << QStringList{"「密碼」欄位不可為空白!"} << false;
    QTest::newRow("answer No") << "amy"
                               << "a"
                               << "a" << false << QStringList{ask} << false;
    // The password is typed with blanks around it, and the test then matches the stored one
    // against plain "a", so the blanks must be gone before it is stored.
    QTest::newRow("saved, blanks around") << "amy"
                                          << " a "
                                          << " a " << true << QStringList{ask, "資料儲存完畢!"} << true;
    // The name is that of the administrator made in init. The duplicate is reported only after the
    // question was answered Yes, hence two messages.
    QTest::newRow("existing name") << "boss"
                                   << "a"
                                   << "a" << true << QStringList{ask, "使用者名稱重複!"} << false;
}

void UserEditorWindowTest::statedMessages() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    ScriptedMessages boxes;
    boxes.answers = {answer};
    UserEditorDialog d(QStringLiteral("新增"), {});
    d.show();
    typeUser(d, name, password, confirmation);
    // F8 pressed inside a text box must reach the dialog and save, just as the save button does in
    // the other tests.
    QTest::keyClick(child<QLineEdit>(&d, QStringLiteral("txt密碼")), Qt::Key_F8);
    QCOMPARE(boxes.texts(), messages);
    QCOMPARE(d.result() == QDialog::Accepted, saved);
    // Two users are the administrator plus amy; a refused or declined save must leave the
    // administrator alone in the table.
    QCOMPARE(userCount(), saved ? 2 : 1);
    // The stored password is compared through PasswordMatches and not as text, so this check does
    // not depend on the form it is stored in.
    if (saved)
        QVERIFY(
            PasswordMatches(QStringLiteral("a"), userField(QStringLiteral("amy"), QStringLiteral("密碼"))));
    // After a mismatch both boxes are emptied, so the user has to type the password twice again.
    if (password != confirmation) {
        QVERIFY(child<QLineEdit>(&d, QStringLiteral("txt密碼"))->text().isEmpty());
        QVERIFY(child<QLineEdit>(&d, QStringLiteral("txt確認密碼"))->text().isEmpty());
    }
}

// The detail text holds one character per function, "1" for allowed. The right column sums the
// group up: "1" when all functions are allowed, "2" when only some are, "0" when none is.
void UserEditorWindowTest::groupBoxesStoreTheirTexts_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("right");
    // Ticking this group box allows only the first seven of its ten functions, giving
    // "1111111000". Because three stay off, the group's right is "2" and not "1".
    QTest::newRow("印刷作業") << "chk訂單作業權限"
                              << "訂單作業"
                              << "1111111000"
                              << "2";
    QTest::newRow("會計 with its hidden box") << "chk會計權限"
                                              << "會計"
                                              << "11111"
                                              << "1";
    QTest::newRow("薪資") << "chk薪資權限"
                          << "薪資"
                          << "11111111111"
                          << "1";
}

// Ticks nothing but the group box and then checks what that stores in both tables. The column
// names are built from the group's name: the group itself and its 細部 text in the detail table, its
// 權限 value in the user table.
void UserEditorWindowTest::groupBoxesStoreTheirTexts() {
    QFETCH(QString, box);
    QFETCH(QString, group);
    QFETCH(QString, detail);
    QFETCH(QString, right);
    ScriptedMessages boxes;
    UserEditorDialog d(QStringLiteral("新增"), {});
    d.show();
    typeUser(d, QStringLiteral("amy"), QStringLiteral("a"), QStringLiteral("a"));
    child<QCheckBox>(&d, box)->click();
    clickAction(&d, QStringLiteral("save"));
    QCOMPARE(detailField(QStringLiteral("amy"), group + QStringLiteral("細部")), detail);
    QCOMPARE(detailField(QStringLiteral("amy"), group), QStringLiteral("1"));
    QCOMPARE(userField(QStringLiteral("amy"), group + QStringLiteral("權限")), right);
    // A group nobody touched is stored as a full row of zeros, not as an empty text.
    QCOMPARE(detailField(QStringLiteral("amy"), QStringLiteral("生產管理細部")), QStringLiteral("00000"));
    QCOMPARE(userField(QStringLiteral("amy"), QStringLiteral("管理者")), QStringLiteral("N"));

    // Clearing the group box clears every detail box again.
    child<QCheckBox>(&d, box)->click();
    // detailBox returns null past a group's last function, which ends the loop. Group 0 is 訂單作業,
    // so its boxes are only checked in the row that clicked that group's box.
    for (int i = 0; d.detailBox(0, i); ++i)
        if (box == QStringLiteral("chk訂單作業權限")) QVERIFY(!d.detailBox(0, i)->isChecked());
}

void UserEditorWindowTest::namesTypedInLowerCase() {
    // The row must be stored before the dialog is built, because the name list is expected to be
    // filled as soon as the dialog is open.
    db::exec(QStringLiteral(
        "INSERT INTO \"業務資料\" (\"業務員代號\", \"業務員名稱\") VALUES ('S01', 'Amy Lin')"));
    UserEditorDialog d(QStringLiteral("新增"), {});
    d.show();
    auto* name = child<QComboBox>(&d, QStringLiteral("cbo使用者名稱"));
    QCOMPARE(name->count(), 1);
    QCOMPARE(name->itemText(0), QStringLiteral("Amy Lin"));
    name->setFocus();
    // Real key events are needed here, since the lower-casing applies to typing: "AbC" becomes
    // "abc", while the listed name "Amy Lin" keeps its capitals.
    QTest::keyClicks(name->lineEdit(), QStringLiteral("AbC"));
    QCOMPARE(name->currentText(), QStringLiteral("abc"));
}

// Stores a user directly through SaveUser, opens it in the editor, and changes the name and one
// function while leaving the password alone. Afterwards the old name must be gone and everything
// else must have moved to the new one.
void UserEditorWindowTest::changeLoadsAndRenames() {
    UserEdit u;
    u.name = QStringLiteral("amy");
    u.password = QStringLiteral("old");
    // Every group needs a text of exactly its own number of functions, so each of the 13 is filled
    // with that many zeros before single groups are changed.
    for (size_t i = 0; i < 13; ++i)
        u.details[i] = QString(core::kRightGroups[i].functions, u'0');
    u.boxes[1] = true;
    // Functions 1 and 3 are on, so boxes 0 and 2 must show ticked below and box 1 clear: the boxes
    // count from 0.
    u.details[1] = QStringLiteral("10100");
    // The empty second argument stands where a change passes the user's present name, so this call
    // adds a new user.
    QCOMPARE(SaveUser(kAdmin, {}, u, false).code, int(UserSaved));

    ScriptedMessages boxes;
    // The user is opened as "AMY" but stored as "amy". The lookup must ignore case, and the name
    // box must show the stored spelling.
    UserEditorDialog d(QStringLiteral("修改"), QStringLiteral("AMY"));
    d.show();
    QCOMPARE(child<QComboBox>(&d, QStringLiteral("cbo使用者名稱"))->currentText(), QStringLiteral("amy"));
    QVERIFY(child<QLineEdit>(&d, QStringLiteral("txt密碼"))->text().isEmpty());
    QVERIFY(d.groupBox(1)->isChecked());
    QVERIFY(d.detailBox(1, 0)->isChecked());
    QVERIFY(!d.detailBox(1, 1)->isChecked());
    QVERIFY(d.detailBox(1, 2)->isChecked());
    QVERIFY(!d.selfEdit());

    child<QComboBox>(&d, QStringLiteral("cbo使用者名稱"))->setEditText(QStringLiteral("ann"));
    // Turns "10100" into "11100". Three of five functions are on, so the group's right is stored
    // as "2".
    d.detailBox(1, 1)->click();
    clickAction(&d, QStringLiteral("save"));
    QCOMPARE(boxes.texts().last(), QStringLiteral("資料儲存完畢!"));
    QVERIFY(userField(QStringLiteral("amy"), QStringLiteral("使用者")).isEmpty());
    QCOMPARE(detailField(QStringLiteral("ann"), QStringLiteral("生產管理細部")), QStringLiteral("11100"));
    QCOMPARE(userField(QStringLiteral("ann"), QStringLiteral("生產管理權限")), QStringLiteral("2"));
    // The password box opened empty and was left so. On a change, that keeps the old password
    // under the new name, whereas a new user with an empty password is refused.
    QVERIFY(PasswordMatches(QStringLiteral("old"), userField(QStringLiteral("ann"), QStringLiteral("密碼"))));
}

// The message column holds only the beginning of the expected text, which is why the test compares
// with startsWith.
void UserEditorWindowTest::changeSavedElsewhereIsRefused_data() {
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("saved elsewhere") << false << db::StaleRecord::changedMessage()
                                     << QStringLiteral("更新錯誤");
    QTest::newRow("deleted elsewhere")
        << true << QStringLiteral("使用者「amy」的資料已不存在!") << QStringLiteral("儲存錯誤");
}

// Another station saved or deleted the user while this editor had it open: the
// editor's save writes nothing and says why.
void UserEditorWindowTest::changeSavedElsewhereIsRefused() {
    QFETCH(bool, deleted);
    QFETCH(QString, message);
    QFETCH(QString, title);
    UserEdit u;
    u.name = QStringLiteral("amy");
    u.password = QStringLiteral("old");
    for (size_t i = 0; i < 13; ++i)
        u.details[i] = QString(core::kRightGroups[i].functions, u'0');
    QCOMPARE(SaveUser(kAdmin, {}, u, false).code, int(UserSaved));

    ScriptedMessages boxes;
    // The editor loads the user here. The competing save or delete below must come after this
    // line, or the editor would simply open the newer state and have nothing to refuse.
    UserEditorDialog d(QStringLiteral("修改"), QStringLiteral("amy"));
    d.show();
    if (deleted) {
        DeleteUser(kAdmin, QStringLiteral("amy"));
    } else {
        // The other save changes group 1 while the editor changes group 2. Although the two do not
        // overlap, the editor's save must still be refused.
        u.details[1] = QStringLiteral("11111");
        QCOMPARE(SaveUser(kAdmin, QStringLiteral("amy"), u, false).code, int(UserSaved));
    }
    d.detailBox(2, 0)->click();
    clickAction(&d, QStringLiteral("save"));
    QVERIFY(boxes.last().startsWith(message));
    QCOMPARE(boxes.lastTitle(), title);
    // The dialog stays open after the refusal.
    QVERIFY(d.isVisible());
    if (!deleted) {
        // The other station's "11111" must survive, and the right of group 2, clicked only in this
        // editor, must still be "0".
        QCOMPARE(detailField(QStringLiteral("amy"), QStringLiteral("生產管理細部")), QStringLiteral("11111"));
        QCOMPARE(userField(QStringLiteral("amy"), QString::fromUtf16(core::kRightGroups[2].rightColumn)),
                 QStringLiteral("0"));
    }
}

// An administrator who edits their own entry sees no rights frame, yet saving must keep all of the
// rights and carry the new name into the running session.
void UserEditorWindowTest::selfEditHidesRightsAndFollowsNewName() {
    ScriptedMessages boxes;
    UserEditorDialog d(QStringLiteral("修改"), kAdmin);
    d.show();
    QVERIFY(d.selfEdit());
    // isVisible is only meaningful once the dialog has been shown; before show it would be false
    // for every control and the check would prove nothing.
    QVERIFY(!child<QWidget>(&d, QStringLiteral("fra權限設定"))->isVisible());
    child<QComboBox>(&d, QStringLiteral("cbo使用者名稱"))->setEditText(QStringLiteral("chief"));
    clickAction(&d, QStringLiteral("save"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Both names in the application state must follow the rename. If either kept the old one, the
    // session would refer to a user that no longer exists.
    QCOMPARE(app::state().UserRights.CurrentUserName, QStringLiteral("chief"));
    QCOMPARE(app::state().UserRights.AdminUserName, QStringLiteral("chief"));
    QCOMPARE(userField(QStringLiteral("chief"), QStringLiteral("管理者")), QStringLiteral("Y"));
    // The hidden rights must not be saved as cleared boxes: every group still has the full right
    // "1".
    for (const auto& g : core::kRightGroups)
        QCOMPARE(userField(QStringLiteral("chief"), QString::fromUtf16(g.rightColumn)), QStringLiteral("1"));
}

void UserEditorWindowTest::escClosesWithoutSaving() {
    ScriptedMessages boxes;
    UserEditorDialog d(QStringLiteral("新增"), {});
    d.show();
    typeUser(d, QStringLiteral("amy"), QStringLiteral("a"), QStringLiteral("a"));
    // Esc drops the filled-in entry without asking, so no box may appear and only the
    // administrator remains stored.
    QTest::keyClick(child<QLineEdit>(&d, QStringLiteral("txt密碼")), Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(userCount(), 1);
}

void UserEditorWindowTest::loggedInUserGetsExactlyTheTickedFunctions() {
    ScriptedMessages boxes;
    UserEditorDialog d(QStringLiteral("新增"), {});
    d.show();
    typeUser(d, QStringLiteral("clerk"), QStringLiteral("pw1"), QStringLiteral("pw1"));
    // Pairs of group and function, both counted from 0, spread over several groups and including
    // late positions, so that a shifted or swapped position shows up.
    const QList<QPair<int, int>> ticked{{0, 0}, {0, 7}, {4, 5}, {11, 3}, {12, 2}, {8, 10}};
    for (const auto& [g, i] : ticked)
        d.detailBox(g, i)->click();
    clickAction(&d, QStringLiteral("save"));
    QCOMPARE(d.result(), int(QDialog::Accepted));

    // A fresh state is filled by the login check, so the rights compared below come from the
    // database and not from the administrator's session.
    core::State s;
    QCOMPARE(CheckUserPassword(QStringLiteral("clerk"), QStringLiteral("pw1"), s), int(LoginOk));
    QVERIFY(s.UserRights.AdminUserName.isEmpty());
    for (int g = 0; g < 13; ++g) {
        const auto& group = core::kRightGroups[size_t(g)];
        // Goes through every function of all 13 groups, so a right granted too many fails as
        // surely as one lost. FunctionAllowed counts from 1: the ticked pair {0, 7} is asked for
        // as function 8 of group 0.
        for (int i = 0; i < group.functions; ++i)
            QCOMPARE(core::FunctionAllowed(s.UserRights.*group.detail, i + 1), ticked.contains({g, i}));
    }
    QVERIFY(core::MayPriceOrders(s.UserRights.DetailRightsOrders));
}

void UserEditorWindowTest::userListOpensOnce() {
    logInAs(kAdmin, true);
    QWidget* first = createUserListWindow();
    QVERIFY(first);
    QCOMPARE(createUserListWindow(), first);
    first->close(); // deleted on close: the next opening makes a new one
    // Closing only posts the deletion, and no event loop runs here to carry it out. Sending the
    // deferred deletes by hand makes sure that the first window is gone before the next one is
    // asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* second = createUserListWindow();
    QVERIFY(second);
    second->close();
    // Frees the second window too, so that it does not live on into the following tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both ways in must refuse on their own: the list yields no window, the editor returns Rejected,
// and each shows the same message once.
void UserEditorWindowTest::nonAdministratorIsRefused() {
    logInAs(QStringLiteral("clerk"), false);
    ScriptedMessages boxes;
    QVERIFY(!createUserListWindow());
    QCOMPARE(openUserEditor(QStringLiteral("新增"), {}, nullptr), int(QDialog::Rejected));
    QCOMPARE(boxes.texts(), (QStringList{NoRightMessage(), NoRightMessage()}));
}

class UserListWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Adds amy next to the administrator, with one of ten functions on in group 0 and all five in
    // group 1, so that the list has a partial, a full and an empty right to show.
    void init() {
        testsupport::DbTestCase::init();
        CreateFirstAdministrator(kAdmin, QStringLiteral("pw"));
        logInAs(kAdmin, true);
        UserEdit u;
        u.name = QStringLiteral("amy");
        u.password = QStringLiteral("a");
        for (size_t i = 0; i < 13; ++i)
            u.details[i] = QString(core::kRightGroups[i].functions, u'0');
        u.details[0] = QStringLiteral("1000000000");
        u.details[1] = QStringLiteral("11111");
        QCOMPARE(SaveUser(kAdmin, {}, u, false).code, int(UserSaved));
    }
    void listsUsersWithMarks();
    void deleting_data();
    void deleting();
};

// Grid rows and columns count from 1. Column 1 marks the administrator with "V", column 2 holds
// the name, and the groups follow from column 3: "*" for some functions, "Y" for all, blank for
// none.
void UserListWindowTest::listsUsersWithMarks() {
    UserListWindow w;
    w.show();
    ui::SheetGrid* g = w.grid();
    QCOMPARE(g->objectName(), QStringLiteral("fml資料"));
    QCOMPARE(g->MaxRow(), 2);
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("V"));
    QCOMPARE(g->TextRC(1, 2), kAdmin);
    QCOMPARE(g->TextRC(2, 1), QString());
    QCOMPARE(g->TextRC(2, 2), QStringLiteral("amy"));
    QCOMPARE(g->TextRC(2, 3), QStringLiteral("*"));
    QCOMPARE(g->TextRC(2, 4), QStringLiteral("Y"));
    QCOMPARE(g->TextRC(2, 5), QString());
    QCOMPARE(g->ColText(3), QStringLiteral("印刷"));
    QVERIFY(w.button(QStringLiteral("del"))->isEnabled());
}

void UserListWindowTest::deleting_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("usersLeft");
    const QString ask = QStringLiteral("確定要刪除此筆資料?");
    // Row 1 is the administrator who is logged in. The refusal comes only after the question was
    // answered Yes, so both texts are expected.
    QTest::newRow("own row refused") << 1 << true << QStringList{ask, "此使用者是系統管理者, 所以無法刪除!"}
                                     << 2;
    QTest::newRow("other user") << 2 << true << QStringList{ask, "資料刪除完畢!"} << 1;
    QTest::newRow("answer No") << 2 << false << QStringList{ask} << 2;
}

void UserListWindowTest::deleting() {
    QFETCH(int, row);
    QFETCH(bool, answer);
    QFETCH(QStringList, messages);
    QFETCH(int, usersLeft);
    ScriptedMessages boxes;
    boxes.answers = {answer};
    UserListWindow w;
    w.show();
    // The delete button acts on the row of the active cell, so the cell must be set first.
    w.grid()->SetActiveCell(row, 2);
    clickAction(&w, QStringLiteral("del"));
    QCOMPARE(boxes.texts(), messages);
    QCOMPARE(userCount(), usersLeft);
    // A user has one row in each of the two tables, and deleting must remove both. The grid must
    // show the new number as well, without being reopened.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料明細\"")).toInt(), usersLeft);
    QCOMPARE(w.grid()->MaxRow(), usersLeft);
}

// Has no init of its own and relies on the inherited one. The settings table starts empty, so the
// first save in a test also creates the row.
class SettingsWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void everySwitchRoundTrips_data();
    void everySwitchRoundTrips();
    void choicesAndMonths_data();
    void choicesAndMonths();
    void storedMonthsShown_data();
    void storedMonthsShown();
    void monthsRefused_data();
    void monthsRefused();
    void emptyTableShowsStartStates();
    void decimalFormatFollowsAtOnce();
};

namespace {
// Pairs each settings column with the check box that must store it. 設定6 and 設定11 are left out
// because radio buttons set them; choicesAndMonths covers those.
const char* const kSwitches[][2] = {
    {"設定1", "schk批價後訂單不可修改"},
    {"設定2", "schk台數不需四捨五入"},
    {"設定3", "schk完工日期不回填"},
    {"設定4", "schk訂單單號流水號變更"},
    {"設定5", "schk訂單作業畫面要秀出單價"},
    {"設定7", "schk採購作業填付款年月後不可修改"},
    {"設定8", "schk不列印前期未收"},
    {"設定9", "schk單價不回填"},
    {"設定10", "schk自動批價"},
    {"設定12", "schk客戶單號要複製"},
    {"設定13", "schk序號不保留"},
    {"設定14", "schk審單後訂單不可修改"},
    {"設定15", "schk印刷排程作業不顯示完工"},
    {"設定16", "schk不滿1千車以1千車計"},
    {"設定17", "schk報價作業合計金額不可改"},
    {"設定18", "schk訂單作業批價不秀未收金額"},
    {"設定19", "schk員工薪資表本薪下移"},
    {"設定20", "schk千車計小數第3位"},
};
// Reads without a WHERE clause, so it relies on the table holding a single row. The column name
// cannot be bound as a parameter and goes through db::ident instead.
QString setting(const QString& column) {
    return db::scalar(QStringLiteral("SELECT %1 FROM \"系統設定\"").arg(db::ident(column))).toString();
}
// Items count from 0, while the stored value is one higher: choosing item 1 stores "2".
void choose(QWidget* w, const QString& group, int item) {
    child<QRadioButton>(w, ui::arrayName(group, item))->click();
}
} // namespace

void SettingsWindowTest::everySwitchRoundTrips_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("box");
    for (const auto& s : kSwitches)
        QTest::newRow(s[0]) << QString::fromUtf8(s[0]) << QString::fromUtf8(s[1]);
}

// Turns on one switch, saves, and then checks all of them. A box wired to another switch's column
// fails twice, once for the column that stayed "0" and once for the one that became "1".
void SettingsWindowTest::everySwitchRoundTrips() {
    QFETCH(QString, column);
    QFETCH(QString, box);
    ScriptedMessages boxes;
    {
        SystemSettingsDialog d;
        d.show();
        child<QCheckBox>(&d, box)->click();
        child<QPushButton>(&d, QStringLiteral("scmd確定"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    // A successful save of the settings shows no message, unlike the user editor.
    QVERIFY(boxes.shown.isEmpty());
    for (const auto& s : kSwitches)
        QCOMPARE(setting(QString::fromUtf8(s[0])), QString::fromUtf8(s[0]) == column ? "1" : "0");
    // A new dialog has to find the same state from what was stored; the first one is already
    // destroyed.
    SystemSettingsDialog again;
    for (const auto& s : kSwitches)
        QCOMPARE(child<QCheckBox>(&again, QString::fromUtf8(s[1]))->isChecked(),
                 QString::fromUtf8(s[1]) == box);
    // Saving what is shown changes nothing.
    child<QPushButton>(&again, QStringLiteral("scmd確定"))->click();
    for (const auto& s : kSwitches)
        QCOMPARE(setting(QString::fromUtf8(s[0])), QString::fromUtf8(s[0]) == column ? "1" : "0");
}

void SettingsWindowTest::choicesAndMonths_data() {
    QTest::addColumn<bool>("numbering");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("sort");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QStringList>("stored"); // 設定4, 設定4_1, 設定6, 設定11, 月數
    QTest::addColumn<int>("schemeShown");
    QTest::newRow("date scheme") << true << 0 << 0 << 0 << "6" << QStringList{"1", "1", "1", "1", "6"} << 0;
    QTest::newRow("serial scheme") << true << 1 << 1 << 1 << "24" << QStringList{"1", "2", "2", "2", "24"}
                                   << 1;
    // With numbering off, the chosen scheme 1 is dropped: "0" and "1" are stored and scheme 0
    // shows on reopening. The months "012" lose their leading zero and are stored as "12".
    QTest::newRow("numbering off ignores scheme")
        << false << 1 << 0 << 1 << "012" << QStringList{"0", "1", "1", "2", "12"} << 0;
}

void SettingsWindowTest::choicesAndMonths() {
    QFETCH(bool, numbering);
    QFETCH(int, scheme);
    QFETCH(int, sort);
    QFETCH(int, start);
    QFETCH(QString, months);
    QFETCH(QStringList, stored);
    QFETCH(int, schemeShown);
    ScriptedMessages boxes;
    {
        SystemSettingsDialog d;
        // The box starts unticked on an empty table, so a single click turns numbering on.
        if (numbering) child<QCheckBox>(&d, QStringLiteral("schk訂單單號流水號變更"))->click();
        choose(&d, QStringLiteral("sopt單號流水號"), scheme);
        choose(&d, QStringLiteral("sopt排序"), sort);
        choose(&d, QStringLiteral("sopt預設值"), start);
        child<QLineEdit>(&d, QStringLiteral("txt月數"))->setText(months);
        child<QPushButton>(&d, QStringLiteral("scmd確定"))->click();
    }
    QCOMPARE((QStringList{setting("設定4"), setting("設定4_1"), setting("設定6"), setting("設定11"),
                          setting("月數")}),
             stored);
    // Saving must also update the settings held in memory, not only the table.
    QCOMPARE(app::state().SystemSettings.Setting4_1, stored[1]);
    QCOMPARE(app::state().SystemSettings.SettingMonths, stored[4]);
    SystemSettingsDialog again;
    QVERIFY(child<QRadioButton>(&again, ui::arrayName(QStringLiteral("sopt單號流水號"), schemeShown))
                ->isChecked());
    QVERIFY(child<QRadioButton>(&again, ui::arrayName(QStringLiteral("sopt排序"), sort))->isChecked());
    QVERIFY(child<QRadioButton>(&again, ui::arrayName(QStringLiteral("sopt預設值"), start))->isChecked());
    QCOMPARE(child<QLineEdit>(&again, QStringLiteral("txt月數"))->text(), stored[4]);
}

// A stored value that gives no usable number, be it zero, empty or text, is shown as 2. This
// differs from a table without a row, which shows 12. Blanks around a number are ignored.
void SettingsWindowTest::storedMonthsShown_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << "0"
                          << "2";
    QTest::newRow("empty") << ""
                           << "2";
    QTest::newRow("not a number") << "abc"
                                  << "2";
    QTest::newRow("three") << " 3 "
                           << "3";
}

void SettingsWindowTest::storedMonthsShown() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The other two columns get values that match no radio button, "x" and an empty text; both
    // choices must then fall back to their first item.
    db::exec(QStringLiteral("INSERT INTO \"系統設定\" (\"月數\", \"設定6\", \"設定11\") VALUES (?, 'x', '')"),
             {stored});
    SystemSettingsDialog d;
    QCOMPARE(child<QLineEdit>(&d, QStringLiteral("txt月數"))->text(), shown);
    QVERIFY(child<QRadioButton>(&d, ui::arrayName(QStringLiteral("sopt排序"), 0))->isChecked());
    QVERIFY(child<QRadioButton>(&d, ui::arrayName(QStringLiteral("sopt預設值"), 0))->isChecked());
}

// What the box shows and no other number: 0 is refused, and so is a run of digits longer
// than any number stays exact in.
void SettingsWindowTest::monthsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    // The letter and the minus sign are swallowed while typing, so "a-0" leaves "0" in the box,
    // and that is then refused on saving.
    QTest::newRow("zero, only digits typed") << "a-0"
                                             << "0"
                                             << "「月數」欄位不可為 0 !";
    QTest::newRow("digits past an exact number") << "1234567890123456789012345"
                                                 << "1234567890123456789012345"
                                                 << "「月數」最多只可輸入15位數字!";
}

void SettingsWindowTest::monthsRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    ScriptedMessages boxes;
    SystemSettingsDialog d;
    d.show();
    auto* months = child<QLineEdit>(&d, QStringLiteral("txt月數"));
    // The box opens with 12 in it, so it must be emptied, or the typed digits would join the old
    // ones.
    months->clear();
    QTest::keyClicks(months, typed);
    QCOMPARE(months->text(), shown);
    child<QPushButton>(&d, QStringLiteral("scmd確定"))->click();
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(months->text(), shown);
    // Asks the dialog for its own focus control, which does not depend on the offscreen window
    // being the active one.
    QCOMPARE(d.focusWidget(), months); // left in the box
    // The refused save must not have created the settings row.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"系統設定\"")).toInt(), 0);
    QVERIFY(d.result() != QDialog::Accepted);
}

// Without a stored row the months start at 12, and leaving the dialog must not write that start
// value.
void SettingsWindowTest::emptyTableShowsStartStates() {
    SystemSettingsDialog d;
    QCOMPARE(child<QLineEdit>(&d, QStringLiteral("txt月數"))->text(), QStringLiteral("12"));
    child<QPushButton>(&d, QStringLiteral("cmd離開"))->click();
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"系統設定\"")).toInt(), 0);
}

void SettingsWindowTest::decimalFormatFollowsAtOnce() {
    // The first pass ticks the box, giving three decimals. The second opens with it ticked from
    // storage, so the same click clears it and two decimals return. Swapping the order of the
    // expected texts would break the test.
    for (const char* expected : {"0.000", "0.00"}) {
        SystemSettingsDialog d;
        child<QCheckBox>(&d, QStringLiteral("schk千車計小數第3位"))->click();
        child<QPushButton>(&d, QStringLiteral("scmd確定"))->click();
        QCOMPARE(app::state().SystemSettings.DecimalFormat, QString::fromUtf8(expected));
    }
}

class CompanyWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void firstProfileSavesAndReloads();
    void secondWindowHasItsOwnRow();
    void escAsksOnFirstWindowOnly();
    void companyChoice_data();
    void companyChoice();
};

void CompanyWindowTest::firstProfileSavesAndReloads() {
    ScriptedMessages boxes;
    {
        CompanyProfileWindow w(1);
        w.show();
        auto* name = w.field(QStringLiteral("txt公司名稱"));
        name->setFocus();
        name->setText(QStringLiteral("好印刷"));
        w.field(QStringLiteral("txt請款名稱"))->setText(QStringLiteral("別的名字"));
        // Return in the company name copies it over the billing name, replacing the different text
        // set just before.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(w.field(QStringLiteral("txt請款名稱"))->text(), QStringLiteral("好印刷"));
        w.field(QStringLiteral("txt電話"))->setText(QStringLiteral(" 02-1234 "));
        {
            // A mouse click is the only way into the field; deliver its focus event directly,
            // since an offscreen window may not be the active one.
            QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(w.field(QStringLiteral("txt系統設定")), &click);
        }
        // Clicking into the field fills in the standard line, and the user cannot edit it because
        // the field is read-only.
        QCOMPARE(w.field(QStringLiteral("txt系統設定"))->text(), StandardCreditLine());
        QVERIFY(w.field(QStringLiteral("txt系統設定"))->isReadOnly());
        QTest::keyClick(name, Qt::Key_F8);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("資料儲存完畢!")});
        // The second save, now through the button, must update the row that F8 created: the table
        // still holds one row afterwards.
        clickAction(&w, QStringLiteral("save"));
    }
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"公司基本資料\"")).toInt(), 1);
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"重整\" FROM \"公司基本資料\"")).toString(),
             QStringLiteral("Y"));
    const CompanyProfile p = LoadCompanyProfile(1);
    // The phone number was entered with blanks on both sides and must come back without them.
    QCOMPARE(p.電話, QStringLiteral("02-1234"));
    QCOMPARE(p.系統設定, StandardCreditLine());
    QVERIFY(ui::big5Width(StandardCreditLine()) <= 60);
    CompanyProfileWindow again(1);
    again.show();
    QCOMPARE(again.field(QStringLiteral("txt請款名稱"))->text(), QStringLiteral("好印刷"));
}

// Saving in the second window must leave the first company's table empty, and the profile must be
// found again under number 2. The 系統設定 field belongs to the first window only.
void CompanyWindowTest::secondWindowHasItsOwnRow() {
    ScriptedMessages boxes;
    CompanyProfileWindow w(2);
    w.show();
    QCOMPARE(w.objectName(), QStringLiteral("frm公司基本資料1"));
    QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("txt系統設定")));
    w.field(QStringLiteral("txt公司名稱"))->setText(QStringLiteral("二號公司"));
    clickAction(&w, QStringLiteral("save"));
    QCOMPARE(LoadCompanyProfile(2).公司名稱, QStringLiteral("二號公司"));
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"公司基本資料\"")).toInt(), 0);
}

void CompanyWindowTest::escAsksOnFirstWindowOnly() {
    ScriptedMessages boxes;
    // The answers are used in order: No for the Esc key, which keeps the window open, then Yes for
    // the exit button.
    boxes.answers = {false, true};
    CompanyProfileWindow first(1);
    // The window is a local variable, so it must not delete itself on closing; the end of the
    // function destroys it.
    first.setAttribute(Qt::WA_DeleteOnClose, false);
    first.show();
    QTest::keyClick(first.field(QStringLiteral("txt公司名稱")), Qt::Key_Escape);
    QVERIFY(first.isVisible());
    clickAction(&first, QStringLiteral("exit"));
    QVERIFY(!first.isVisible());
    QCOMPARE(boxes.texts(), (QStringList{"確定離開公司基本資料嗎？", "確定離開公司基本資料嗎？"}));

    // Emptied so that the last check sees only boxes from the second window, which must close
    // without asking.
    boxes.shown.clear();
    CompanyProfileWindow second(2);
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    second.show();
    clickAction(&second, QStringLiteral("exit"));
    QVERIFY(!second.isVisible());
    QVERIFY(boxes.shown.isEmpty());
}

// A pick of -1 leaves the list as it opened. " 2" is read as company 2, which has no stored name
// and so shows an empty text; "9" is no known company and opens on 1.
void CompanyWindowTest::companyChoice_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("shownFirst");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("empty opens on 1") << "" << -1 << "一號"
                                      << "1";
    QTest::newRow("on 2") << " 2" << -1 << ""
                          << "2";
    QTest::newRow("other text opens on 1") << "9" << 1 << "一號"
                                           << "2";
}

void CompanyWindowTest::companyChoice() {
    QFETCH(QString, current);
    QFETCH(int, pick);
    QFETCH(QString, shownFirst);
    QFETCH(QString, chosen);
    CompanyProfile p;
    p.公司名稱 = QStringLiteral("一號");
    SaveCompanyProfile(1, p);
    CompanyChoiceDialog d(current);
    d.show();
    QCOMPARE(child<QLineEdit>(&d, QStringLiteral("txt公司名稱"))->text(), shownFirst);
    // List positions count from 0 while the result is the company's number as text, so picking
    // index 1 yields "2".
    if (pick >= 0) child<QComboBox>(&d, QStringLiteral("cbo公司名稱"))->setCurrentIndex(pick);
    child<QPushButton>(&d, QStringLiteral("scmd確定"))->click();
    QCOMPARE(d.chosenCompany(), chosen);
}

// The .moc include at the end must stay: classes that declare Q_OBJECT in a .cpp file get their
// meta-object code from it, and Qt Test finds the test slots through that.
ZANTHE_TEST_CLASS(UserEditorWindowTest)
ZANTHE_TEST_CLASS(UserListWindowTest)
ZANTHE_TEST_CLASS(SettingsWindowTest)
ZANTHE_TEST_CLASS(CompanyWindowTest)
#include "admin_windows_test.moc"
