// The login check and the user records it reads.

#include "admin/passwords.h"
#include "admin/users_store.h"
#include "core/rights.h"
#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace admin;

namespace {

// Runs the login check against user rows written straight into the test database and compares its
// result code with the rights and settings it leaves in a core::State. The login tests insert
// users with addUser, sign in through CheckUserPassword, then read the state or the stored row
// back. The password text goes in exactly as given, so each caller chooses between a hashed and a
// plain one. Other tests cover saving the settings, the order of the user list and the creation of
// the first administrator. The list and first administrator tests need to start with no users.
void addUser(const QString& name, const QString& stored, const QString& adminFlag, const QString& orderDetail,
             bool detailRow = true) {
    db::exec(QStringLiteral("INSERT INTO \"使用者資料\" (\"使用者\", \"密碼\", \"管理者\", \"訂單作業權限\") VALUES (?, ?, ?, ?)"),
             {name, stored, adminFlag, QStringLiteral("2")});
    // Without this row the user has no detail record at all, which differs from a record holding
    // an empty text; rightsAreLoaded signs in such a user.
    if (detailRow)
        db::exec(QStringLiteral("INSERT INTO \"使用者資料明細\" (\"使用者\", \"訂單作業細部\") VALUES (?, ?)"),
                 {name, orderDetail});
}

} // namespace

// Qt Test calls the private slots one by one and pairs a slot with the one of the same name ending
// in _data. As a Q_OBJECT class defined in a .cpp, it needs the moc include at the end.
class LoginCheckTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void results_data();
    void results();
    void plainPasswordIsStoredHashedAfterLogin();
    void rightsAreLoaded();
    void administratorGetsEveryFunction();
    void settingsAreLoaded_data();
    void settingsAreLoaded();
    void settingsSaveRefreshesThisStation();
    void userListPutsAdministratorsFirst();
    void firstAdministrator();
};

void LoginCheckTest::results_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::newRow("hashed, right") << "amy" << "s3cret" << int(LoginOk);
    QTest::newRow("hashed, wrong") << "amy" << "S3cret" << int(LoginFailed);
    // The name matches whatever its case, while the row above shows that the password does not.
    QTest::newRow("name in other case") << "AMY" << "s3cret" << int(LoginOk);
    QTest::newRow("unknown user") << "nobody" << "x" << int(LoginNoUser);
    QTest::newRow("empty name") << "" << "" << int(LoginNoUser);
    // The stored text is "pw" with two blanks after it, and those are ignored. The apostrophe in
    // the name also has to get through the queries intact.
    QTest::newRow("plain with stored blanks") << "o'neil" << "pw" << int(LoginOk);
    // Blanks are dropped on the stored side only: a typed "pw " must fail, so callers normalise
    // the input first, as firstAdministrator does.
    QTest::newRow("plain, typed blank") << "o'neil" << "pw " << int(LoginFailed);
}

void LoginCheckTest::results() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, result);
    addUser(QStringLiteral("amy"), MakeStoredPassword(QStringLiteral("s3cret")), QStringLiteral("N"), QStringLiteral("1"));
    addUser(QStringLiteral("o'neil"), QStringLiteral("pw  "), QStringLiteral("N"), QStringLiteral("1"));
    core::State s;
    QCOMPARE(CheckUserPassword(name, password, s), result);
    // The user name is set exactly when the login succeeds; a wrong password or unknown name
    // leaves it empty.
    QCOMPARE(s.UserRights.CurrentUserName.isEmpty(), result != LoginOk);
}

void LoginCheckTest::plainPasswordIsStoredHashedAfterLogin() {
    addUser(QStringLiteral("bob"), QStringLiteral("plain"), QStringLiteral("N"), QString());
    core::State s;
    QCOMPARE(CheckUserPassword(QStringLiteral("bob"), QStringLiteral("plain"), s), int(LoginOk));
    const QString stored = db::scalar(QStringLiteral("SELECT \"密碼\" FROM \"使用者資料\" WHERE \"使用者\" = 'bob'")).toString();
    QVERIFY(IsHashedPassword(stored));
    // The second login runs against the hash the first one wrote, so the same password must still
    // be accepted.
    QCOMPARE(CheckUserPassword(QStringLiteral("bob"), QStringLiteral("plain"), s), int(LoginOk));
}

void LoginCheckTest::rightsAreLoaded() {
    addUser(QStringLiteral("amy"), QStringLiteral("pw"), QStringLiteral("N"), QStringLiteral("1101"));
    addUser(QStringLiteral("norow"), QStringLiteral("pw"), QStringLiteral("N"), QString(), false);
    // The sales code is found by matching the salesperson's name to the user name; norow has no
    // match and gets an empty code.
    db::exec(QStringLiteral("INSERT INTO \"業務資料\" (\"業務員代號\", \"業務員名稱\") VALUES ('S01', 'amy')"));
    core::State s;
    QCOMPARE(CheckUserPassword(QStringLiteral("amy"), QStringLiteral("pw"), s), int(LoginOk));
    QCOMPARE(s.UserRights.UserSalesCode, QStringLiteral("S01"));
    QCOMPARE(s.UserRights.AdminUserName, QString());
    QCOMPARE(s.UserRights.RightsOrders, QStringLiteral("2"));
    QCOMPARE(s.UserRights.DetailRightsOrders, QStringLiteral("1101"));
    // Functions count from 1: in "1101" the third character is 0, so function 3 is denied.
    QVERIFY(!core::FunctionAllowed(s.UserRights.DetailRightsOrders, 3));
    core::State t;
    QCOMPARE(CheckUserPassword(QStringLiteral("norow"), QStringLiteral("pw"), t), int(LoginOk));
    QCOMPARE(t.UserRights.DetailRightsOrders, QString());
    QCOMPARE(t.UserRights.UserSalesCode, QString());
}

void LoginCheckTest::administratorGetsEveryFunction() {
    // The all-zero detail text shows that the administrator flag overrides stored details: every
    // group must come out as twenty ones.
    addUser(QStringLiteral("boss"), QStringLiteral("pw"), QStringLiteral("Y"), QStringLiteral("0000000000"));
    core::State s;
    QCOMPARE(CheckUserPassword(QStringLiteral("boss"), QStringLiteral("pw"), s), int(LoginOk));
    QCOMPARE(s.UserRights.AdminUserName, QStringLiteral("boss"));
    for (const auto& g : core::kRightGroups) QCOMPARE(s.UserRights.*g.detail, QString(20, u'1'));
}

void LoginCheckTest::settingsAreLoaded_data() {
    QTest::addColumn<bool>("row");
    QTest::addColumn<QString>("setting20");
    QTest::addColumn<QString>("format");
    QTest::newRow("no row") << false << "" << "0.00";
    QTest::newRow("three decimals") << true << "1" << "0.000";
    QTest::newRow("two decimals") << true << "0" << "0.00";
}

void LoginCheckTest::settingsAreLoaded() {
    QFETCH(bool, row);
    QFETCH(QString, setting20);
    QFETCH(QString, format);
    // Clears the table so that the "no row" case really has none and the other cases have exactly
    // one.
    db::exec(QStringLiteral("DELETE FROM \"系統設定\""));
    if (row)
        db::exec(QStringLiteral("INSERT INTO \"系統設定\" (\"設定1\", \"月數\", \"設定20\") VALUES ('5', '3', ?)"), {setting20});
    addUser(QStringLiteral("amy"), QStringLiteral("pw"), QStringLiteral("N"), QString());
    core::State s;
    core::applyStartValues(s);
    QCOMPARE(CheckUserPassword(QStringLiteral("amy"), QStringLiteral("pw"), s), int(LoginOk));
    QCOMPARE(s.SystemSettings.DecimalFormat, format);
    QCOMPARE(s.SystemSettings.Setting1, row ? QStringLiteral("5") : QStringLiteral("0"));
    QCOMPARE(s.SystemSettings.SettingMonths, row ? QStringLiteral("3") : QStringLiteral("2"));
}

void LoginCheckTest::settingsSaveRefreshesThisStation() {
    core::State s;
    core::applyStartValues(s);
    // A separate copy, so that changes reach the station's own settings only through a successful
    // save.
    core::SystemSettingsChannel edited = s.SystemSettings;
    // Neither 0 nor a text the box could not have held ("12abc" is not 12).
    for (const char* months : {"0", "12abc", "1e5", "-3"}) {
        edited.SettingMonths = QString::fromLatin1(months);
        QVERIFY_THROWS_EXCEPTION(db::Error, SaveSystemSettings(edited, s.SystemSettings));
    }
    // A refused save must leave nothing behind in the table.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"系統設定\"")).toInt(), 0);
    // Saved as a number: "03" comes back as "3".
    edited.SettingMonths = QStringLiteral("03");
    edited.Setting20 = QStringLiteral("1");
    SaveSystemSettings(edited, s.SystemSettings);
    edited.Setting3 = QStringLiteral("1");
    SaveSystemSettings(edited, s.SystemSettings);
    // The second save replaces the first, so the table keeps a single row.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"系統設定\"")).toInt(), 1);
    QCOMPARE(s.SystemSettings.SettingMonths, QStringLiteral("3"));
    QCOMPARE(s.SystemSettings.Setting3, QStringLiteral("1"));
    // The test never sets the format itself; it has to follow from Setting20 being "1".
    QCOMPARE(s.SystemSettings.DecimalFormat, QStringLiteral("0.000"));
}

void LoginCheckTest::userListPutsAdministratorsFirst() {
    // Names go in unsorted and administrators last, so the expected order cannot come from
    // insertion: administrators by name, then the others by name.
    for (const char* n : {"zed", "amy"}) addUser(QString::fromLatin1(n), {}, QStringLiteral("N"), {});
    for (const char* n : {"root", "boss", "chief"}) addUser(QString::fromLatin1(n), {}, QStringLiteral("Y"), {});
    QCOMPARE(ListUserNames(), (QStringList{QStringLiteral("boss"), QStringLiteral("chief"), QStringLiteral("root"),
                                           QStringLiteral("amy"), QStringLiteral("zed")}));
}

void LoginCheckTest::firstAdministrator() {
    QVERIFY(!HasAdministrator());
    // The blank password has to be tried before an administrator exists, since afterwards every
    // creation is refused for that reason alone.
    QVERIFY_THROWS_EXCEPTION(db::Error, CreateFirstAdministrator(QStringLiteral("boss"), QStringLiteral("  ")));
    // Blanks around name and password are dropped, which the login as "boss" below relies on.
    CreateFirstAdministrator(QStringLiteral(" boss "), QStringLiteral(" pw "));
    QVERIFY(HasAdministrator());
    QVERIFY_THROWS_EXCEPTION(db::Error, CreateFirstAdministrator(QStringLiteral("other"), QStringLiteral("pw")));
    core::State s;
    QCOMPARE(CheckUserPassword(QStringLiteral("boss"), NormalisePassword(QStringLiteral("pw ")), s), int(LoginOk));
    QCOMPARE(s.UserRights.RightsMaintenance, QStringLiteral("1"));
    QVERIFY(IsHashedPassword(LoadUser(QStringLiteral("BOSS"))->storedPassword));
}

ZANTHE_TEST_CLASS(LoginCheckTest)
#include "users_test.moc"
