// Keeping users: the editor's save, the list's delete and rows.

#include "admin/passwords.h"
#include "admin/user_admin_store.h"
#include "admin/users_store.h"
#include "admin_testkit.h"
#include "core/rights.h"
#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace admin;

namespace {

// Saves, loads, renames and deletes users through the store and reads both user tables back to
// check the outcome. Before a case runs, init creates the administrator boss, who acts in nearly
// all calls. noRights builds an edit without rights, and the cases then set what they need.
// SaveUser takes the acting user, the name the editor loaded or none for a new user, the edit, and
// a flag that is true when administrators edit themselves.
UserEdit noRights(const QString& name, const QString& password) {
    UserEdit u;
    u.name = name;
    u.password = password;
    // Gives each group a text of its full length, one 0 per function, as the editor would with
    // nothing ticked.
    for (size_t i = 0; i < core::kRightGroups.size(); ++i)
        u.details[i] = QString(core::kRightGroups[i].functions, u'0');
    return u;
}

// The table name can't be a bound parameter, so it is quoted with db::ident; the user name is
// bound.
int rowsNamed(const QString& table, const QString& name) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"使用者\" = ?").arg(db::ident(table)),
                      {name})
        .toInt();
}

} // namespace

class UserAdminStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs init before every case and every data row. The base class goes first, since the
    // administrator is written to the database it prepares. That user is why the counts below
    // start at 1 and not 0.
    void init() {
        testsupport::DbTestCase::init();
        CreateFirstAdministrator(kAdmin, QStringLiteral("pw"));
    }
    void groupBoxDetail_data();
    void groupBoxDetail();
    void rightsWrittenAndReadBack_data();
    void rightsWrittenAndReadBack();
    void newUserGetsNoRightsAndIsNoAdministrator();
    void refusals_data();
    void refusals();
    void duplicateNameLeavesTablesUnchanged();
    void renameCarriesIntoBothRows();
    void emptyPasswordsKeepStoredOne();
    void selfEditKeepsEveryRightAndAdministratorFlag();
    void missingUserRowFailsAndWritesNothing();
    void onlyStoredAdministratorsSave();
    void deleteRemovesBothRows();
    void administratorCannotDeleteThemself_data();
    void administratorCannotDeleteThemself();
    void staffNamesByCode();
    void rightsTableAndMarks();
    void emptyRightsTableIsOneElement();
};

// The group number is an index into kRightGroups. Ticking group 0 fills the first seven characters
// and leaves the last three, for pricing and restrictions, at 0. In the other groups shown, a tick
// fills the whole text.
void UserAdminStoreTest::groupBoxDetail_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("detail");
    QTest::newRow("印刷作業 ticked skips three") << 0 << true << "1111111000";
    QTest::newRow("印刷作業 cleared") << 0 << false << "0000000000";
    QTest::newRow("會計 ticked, hidden box too") << 11 << true << "11111";
    QTest::newRow("薪資 ticked") << 8 << true << "11111111111";
    QTest::newRow("其它作業 cleared") << 7 << false << "00";
}

void UserAdminStoreTest::groupBoxDetail() {
    QFETCH(int, group);
    QFETCH(bool, ticked);
    QFETCH(QString, detail);
    QCOMPARE(GroupBoxDetail(group, ticked), detail);
}

// The stored right follows the detail text and not the box: all 1s give 1, a mixture gives 2 and
// all 0s give 0, even with the box ticked. The box is stored separately as it was set.
void UserAdminStoreTest::rightsWrittenAndReadBack_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("box");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("right");
    QTest::newRow("印刷作業 group ticked") << 0 << true << "1111111000"
                                           << "2";
    QTest::newRow("印刷作業 every box") << 0 << true << "1111111111"
                                        << "1";
    QTest::newRow("box ticked, details cleared") << 0 << true << "0000000000"
                                                 << "0";
    QTest::newRow("會計 group ticked") << 11 << true << "11111"
                                       << "1";
    QTest::newRow("維護 one function") << 12 << false << "001000000"
                                       << "2";
    QTest::newRow("報價作業 none") << 6 << false << "0000"
                                   << "0";
}

void UserAdminStoreTest::rightsWrittenAndReadBack() {
    QFETCH(int, group);
    QFETCH(bool, box);
    QFETCH(QString, detail);
    QFETCH(QString, right);
    UserEdit u = noRights(QStringLiteral("amy"), QStringLiteral("pw"));
    u.boxes[size_t(group)] = box;
    u.details[size_t(group)] = detail;
    // The empty second argument means that no user was loaded, so this adds a new one.
    QCOMPARE(SaveUser(kAdmin, {}, u, false).code, int(UserSaved));

    const auto& g = core::kRightGroups[size_t(group)];
    QCOMPARE(detailField(QStringLiteral("amy"), QString::fromUtf16(g.detailColumn)), detail);
    QCOMPARE(detailField(QStringLiteral("amy"), QString::fromUtf16(g.name)),
             box ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(userField(QStringLiteral("amy"), QString::fromUtf16(g.rightColumn)), right);
    // Stored as amy and asked for as AMY: loading ignores letter case.
    const auto loaded = LoadUser(QStringLiteral("AMY"));
    QVERIFY(loaded);
    QCOMPARE(loaded->details[size_t(group)], detail);
    QCOMPARE(loaded->rights[size_t(group)], right);
    QCOMPARE(loaded->boxes[size_t(group)], box ? QStringLiteral("1") : QStringLiteral("0"));
}

void UserAdminStoreTest::newUserGetsNoRightsAndIsNoAdministrator() {
    // Name and password carry blanks that must be gone after the save: the user is found as amy,
    // and pw matches without them.
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("  amy "), QStringLiteral(" pw ")), false).code,
             int(UserSaved));
    const auto u = LoadUser(QStringLiteral("amy"));
    QVERIFY(u);
    QCOMPARE(u->name, QStringLiteral("amy"));
    QCOMPARE(u->admin, QStringLiteral("N"));
    // The stored password must be hashed; a plainly stored pw would pass the match below but not
    // this check.
    QVERIFY(IsHashedPassword(u->storedPassword));
    QVERIFY(PasswordMatches(QStringLiteral("pw"), u->storedPassword));
    for (size_t i = 0; i < 13; ++i) {
        QCOMPARE(u->rights[i], QStringLiteral("0"));
        QCOMPARE(u->boxes[i], QStringLiteral("0"));
        QCOMPARE(u->details[i], QString(core::kRightGroups[i].functions, u'0'));
    }
}

// An empty loaded name means that a new user is being added. The messages are compared word for
// word, as the user sees them.
void UserAdminStoreTest::refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank name") << "   "
                                << "pw"
                                << ""
                                << "「使用者名稱」欄位不可為空白!";
    QTest::newRow("new user, empty password") << "amy"
                                              << ""
                                              << ""
                                              << "「密碼」欄位不可為空白!";
    QTest::newRow("blanks only password") << "amy"
                                          << "   "
                                          << ""
                                          << "「密碼」欄位不可為空白!";
    // An empty password for an existing user keeps the stored one, but blanks alone are an entry
    // and are refused.
    QTest::newRow("changed user, blanks only") << "boss"
                                               << "  "
                                               << "boss"
                                               << "「密碼」欄位不可為空白!";
    // BOSS differs from the stored boss in letter case alone and still counts as taken.
    QTest::newRow("existing name") << "BOSS"
                                   << "pw"
                                   << ""
                                   << "使用者名稱重複!";
}

void UserAdminStoreTest::refusals() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, loaded);
    QFETCH(QString, message);
    // Even the same password would give a different stored text if saved again, so comparing this
    // text afterwards reveals any rewrite.
    const QString before = userField(kAdmin, QStringLiteral("密碼"));
    const UserSaveResult r =
        SaveUser(kAdmin, loaded.isEmpty() ? std::nullopt : std::optional<QString>(loaded),
                 noRights(name, password), false);
    QCOMPARE(r.code, int(UserRefused));
    QCOMPARE(r.message, message);
    // The one row in each table is the administrator from init; a refused save may add nothing to
    // either.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料\"")).toInt(), 1);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料明細\"")).toInt(), 1);
    QCOMPARE(userField(kAdmin, QStringLiteral("密碼")), before);
}

void UserAdminStoreTest::duplicateNameLeavesTablesUnchanged() {
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("amy"), QStringLiteral("a")), false).code,
             int(UserSaved));
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("bob"), QStringLiteral("b")), false).code,
             int(UserSaved));
    // bob is to become Amy, which collides with amy despite the capital. The changed order rights
    // travel in the same save, so a write that stopped halfway would show in bob's detail row.
    UserEdit rename = noRights(QStringLiteral("Amy"), QString());
    rename.details[0] = QStringLiteral("1111111111");
    const UserSaveResult r = SaveUser(kAdmin, QStringLiteral("bob"), rename, false);
    QCOMPARE(r.code, int(UserRefused));
    QCOMPARE(r.message, QStringLiteral("使用者名稱重複!"));
    QCOMPARE(r.title, QStringLiteral("儲存錯誤"));
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), QStringLiteral("bob")), 1);
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料明細"), QStringLiteral("bob")), 1);
    QCOMPARE(detailField(QStringLiteral("bob"), QStringLiteral("訂單作業細部")),
             QStringLiteral("0000000000"));
}

void UserAdminStoreTest::renameCarriesIntoBothRows() {
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("amy"), QStringLiteral("a")), false).code,
             int(UserSaved));
    // The password is left empty, so the old one has to move with the row to the new name; the
    // last check tries it.
    QCOMPARE(SaveUser(kAdmin, QStringLiteral("amy"), noRights(QStringLiteral("ann"), QString()), false).code,
             int(UserSaved));
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), QStringLiteral("amy")), 0);
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料明細"), QStringLiteral("amy")), 0);
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), QStringLiteral("ann")), 1);
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料明細"), QStringLiteral("ann")), 1);
    QVERIFY(PasswordMatches(QStringLiteral("a"), userField(QStringLiteral("ann"), QStringLiteral("密碼"))));
}

// Tests both ways of changing a user: an empty password leaves the stored text as it is, and a
// filled one replaces it after trimming, so the old password no longer matches.
void UserAdminStoreTest::emptyPasswordsKeepStoredOne() {
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("amy"), QStringLiteral("old")), false).code,
             int(UserSaved));
    const QString stored = userField(QStringLiteral("amy"), QStringLiteral("密碼"));
    QCOMPARE(SaveUser(kAdmin, QStringLiteral("amy"), noRights(QStringLiteral("amy"), QString()), false).code,
             int(UserSaved));
    QCOMPARE(userField(QStringLiteral("amy"), QStringLiteral("密碼")), stored);
    QCOMPARE(SaveUser(kAdmin, QStringLiteral("amy"), noRights(QStringLiteral("amy"), QStringLiteral(" new ")),
                      false)
                 .code,
             int(UserSaved));
    const QString changed = userField(QStringLiteral("amy"), QStringLiteral("密碼"));
    QVERIFY(PasswordMatches(QStringLiteral("new"), changed));
    QVERIFY(!PasswordMatches(QStringLiteral("old"), changed));
}

void UserAdminStoreTest::selfEditKeepsEveryRightAndAdministratorFlag() {
    // The edit asks for no rights at all and a new name. With the last argument true the name is
    // taken over, but the administrator flag and a full right in each group stay, so
    // administrators can't lock themselves out.
    UserEdit self = noRights(QStringLiteral("chief"), QString());
    QCOMPARE(SaveUser(kAdmin, kAdmin, self, true).code, int(UserSaved));
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), kAdmin), 0);
    QCOMPARE(userField(QStringLiteral("chief"), QStringLiteral("管理者")), QStringLiteral("Y"));
    for (const auto& g : core::kRightGroups)
        QCOMPARE(userField(QStringLiteral("chief"), QString::fromUtf16(g.rightColumn)), QStringLiteral("1"));
    QVERIFY(
        PasswordMatches(QStringLiteral("pw"), userField(QStringLiteral("chief"), QStringLiteral("密碼"))));
}

// The user was loaded but has no row any more. This counts as a failure and not as a refusal, and
// no detail row may remain without its user row.
void UserAdminStoreTest::missingUserRowFailsAndWritesNothing() {
    const UserSaveResult r =
        SaveUser(kAdmin, QStringLiteral("gone"), noRights(QStringLiteral("gone"), QString()), false);
    QCOMPARE(r.code, int(UserSaveFailed));
    QCOMPARE(r.title, QStringLiteral("儲存錯誤"));
    QVERIFY(!r.message.isEmpty());
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料明細"), QStringLiteral("gone")), 0);
}

void UserAdminStoreTest::onlyStoredAdministratorsSave() {
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("amy"), QStringLiteral("a")), false).code,
             int(UserSaved));
    // amy was saved without the administrator flag. What counts is the stored flag of the acting
    // user, for saving and for deleting alike.
    const UserSaveResult r =
        SaveUser(QStringLiteral("amy"), {}, noRights(QStringLiteral("eve"), QStringLiteral("e")), false);
    QCOMPARE(r.code, int(UserRefused));
    QCOMPARE(r.message, NoRightMessage());
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), QStringLiteral("eve")), 0);
    QCOMPARE(DeleteUser(QStringLiteral("amy"), kAdmin), int(UserDeleteNotAllowed));
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), kAdmin), 1);
}

// The store saved amy as an ordinary user, so the flag is raised by SQL to show that being an
// administrator does not protect a user from being deleted by another one.
void UserAdminStoreTest::deleteRemovesBothRows() {
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("amy"), QStringLiteral("a")), false).code,
             int(UserSaved));
    // Another administrator may be deleted.
    db::exec(QStringLiteral("UPDATE \"使用者資料\" SET \"管理者\" = 'Y' WHERE \"使用者\" = 'amy'"));
    QCOMPARE(DeleteUser(kAdmin, QStringLiteral("amy")), int(UserDeleted));
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), QStringLiteral("amy")), 0);
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料明細"), QStringLiteral("amy")), 0);
    // Nothing there to delete is no failure.
    QCOMPARE(DeleteUser(kAdmin, QString()), int(UserDeleted));
}

// The name is compared with the acting user after trimming and without regard to letter case, so
// none of these spellings gets past the check.
void UserAdminStoreTest::administratorCannotDeleteThemself_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("same name") << "boss";
    QTest::newRow("other case") << "BOSS";
    QTest::newRow("blanks around") << " boss ";
}

void UserAdminStoreTest::administratorCannotDeleteThemself() {
    QFETCH(QString, name);
    QCOMPARE(DeleteUser(kAdmin, name), int(UserIsActingAdmin));
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料"), kAdmin), 1);
    QCOMPARE(rowsNamed(QStringLiteral("使用者資料明細"), kAdmin), 1);
}

void UserAdminStoreTest::staffNamesByCode() {
    // S02 is inserted before S01 to show that the names come back in order of code. Blanks are
    // trimmed, and the NULL name yields an empty entry, so the list still has one entry per
    // person.
    db::exec(QStringLiteral(
        "INSERT INTO \"業務資料\" (\"業務員代號\", \"業務員名稱\") VALUES ('S02', ' 王小明 '), "
        "('S01', '李大華'), ('S03', NULL)"));
    QCOMPARE(StaffNames(), (QStringList{QStringLiteral("李大華"), QStringLiteral("王小明"), QString()}));
}

void UserAdminStoreTest::rightsTableAndMarks() {
    UserEdit u = noRights(QStringLiteral("amy"), QStringLiteral("a"));
    u.details[0] = QStringLiteral("1111111000");
    u.details[1] = QStringLiteral("11111");
    QCOMPARE(SaveUser(kAdmin, {}, u, false).code, int(UserSaved));
    QCOMPARE(SaveUser(kAdmin, {}, noRights(QStringLiteral("zed"), QStringLiteral("z")), false).code,
             int(UserSaved));
    db::exec(QStringLiteral("UPDATE \"使用者資料\" SET \"管理者\" = 'Y' WHERE \"使用者\" = 'zed'"));
    // The outer index is the column and the inner one the user. Column 0 holds the administrator
    // flag, 1 the names and the next 13 the group rights, 15 in all.
    const QVector<QStringList> t = LoadRightsTable();
    QCOMPARE(t.size(), 15);
    // The administrators boss and zed come before amy, although amy sorts before both by name.
    // Index 2 is therefore amy in the checks that follow.
    QCOMPARE(t[1], (QStringList{QStringLiteral("boss"), QStringLiteral("zed"), QStringLiteral("amy")}));
    QCOMPARE(t[0][2], QStringLiteral("N"));
    // Column 2 is group 0, where seven of ten functions give 2; column 3 is group 1, fully
    // granted, which gives 1.
    QCOMPARE(t[2][2], QStringLiteral("2"));
    QCOMPARE(t[3][2], QStringLiteral("1"));

    QCOMPARE(AdminMark(QStringLiteral("Y")), QStringLiteral("V"));
    QCOMPARE(AdminMark(QStringLiteral("N")), QString());
    // A flag other than Y or N is shown as stored, without its blanks.
    QCOMPARE(AdminMark(QStringLiteral(" x ")), QStringLiteral("x"));
    QCOMPARE(RightsMark(QStringLiteral("1")), QStringLiteral("Y"));
    // The right is trimmed before it is read. 1 shows as Y, 2 as a star for partial rights, and 0
    // or nothing as an empty cell.
    QCOMPARE(RightsMark(QStringLiteral(" 2")), QStringLiteral("*"));
    QCOMPARE(RightsMark(QStringLiteral("0")), QString());
    QCOMPARE(RightsMark(QString()), QString());
}

void UserAdminStoreTest::emptyRightsTableIsOneElement() {
    db::exec(QStringLiteral("DELETE FROM \"使用者資料\""));
    // With no users the result is one list holding one empty text, not an empty table. Code that
    // reads it can't tell the case by a size of 0 and must not reach for column 1.
    QCOMPARE(LoadRightsTable(), (QVector<QStringList>{QStringList{QString()}}));
}

ZANTHE_TEST_CLASS(UserAdminStoreTest)
#include "user_admin_test.moc"
