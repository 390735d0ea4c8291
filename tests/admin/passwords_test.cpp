// Stored passwords and reading rights.

#include "admin/passwords.h"
#include "core/rights.h"
#include "testmain.h"

#include <QTest>

// Checks stored passwords and the reading of rights texts without a database. A password is turned
// into its stored form and then compared through PasswordMatches, which also accepts texts stored
// plainly. A rights text holds one character per function, and the core functions reduce it to a
// summary, a single permission or the rules for orders. The slots ending in _data supply the rows
// for the slot they are named after, which runs once per row.
class PasswordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hashedPasswordsMatchOnlyTheirOwn();
    void plainStoredPasswords_data();
    void plainStoredPasswords();
};

void PasswordTest::hashedPasswordsMatchOnlyTheirOwn() {
    const QString a = admin::MakeStoredPassword(QStringLiteral("秘密 pass"));
    const QString b = admin::MakeStoredPassword(QStringLiteral("秘密 pass"));
    // The same password gives a different stored text each time, so two stored texts can't be
    // compared to see whether the passwords agree; PasswordMatches has to do it.
    QVERIFY(a != b);
    QVERIFY(admin::IsHashedPassword(a));
    QVERIFY(a.size() > 15);
    QVERIFY(!a.contains(QStringLiteral("pass")));
    QVERIFY(admin::PasswordMatches(QStringLiteral("秘密 pass"), a));
    QVERIFY(admin::PasswordMatches(QStringLiteral("秘密 pass"), b));
    // Letter case counts for hashed passwords too: Pass does not open pass.
    QVERIFY(!admin::PasswordMatches(QStringLiteral("秘密 Pass"), a));
    QVERIFY(!admin::PasswordMatches(QString(), a));
    const QString other = admin::MakeStoredPassword(QStringLiteral("other"));
    QVERIFY(!admin::PasswordMatches(QStringLiteral("秘密 pass"), other));
    // What the editor stores and what the login checks agree on blanks.
    const QString saved = admin::MakeStoredPassword(admin::NormalisePassword(QStringLiteral(" abc ")));
    // Both sides pass through NormalisePassword, so a password typed with the same blanks as in
    // the editor still matches.
    QVERIFY(admin::PasswordMatches(admin::NormalisePassword(QStringLiteral(" abc ")), saved));
}

void PasswordTest::plainStoredPasswords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");
    QTest::newRow("equal") << "abc" << "abc" << true;
    QTest::newRow("stored blanks ignored") << "abc" << "  abc " << true;
    // Blanks are ignored on the stored side alone. A stored abc with blanks around it matches a
    // typed abc, but a typed blank in front of abc is a difference.
    QTest::newRow("typed blanks count") << " abc" << "abc" << false;
    QTest::newRow("case counts") << "ABC" << "abc" << false;
    QTest::newRow("both empty") << "" << "" << true;
    // A text that merely begins like a hash, with nothing behind the marker, is still compared as
    // plain text.
    QTest::newRow("marker-like plain text") << "$argon2id$" << "$argon2id$" << true;
}

void PasswordTest::plainStoredPasswords() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    QCOMPARE(admin::PasswordMatches(typed, stored), matches);
}

// Rights texts of all lengths, including empty and too short ones, since the readers must give an
// answer for each without failing.
class RightsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rightsSummary_data();
    void rightsSummary();
    void functionAllowed_data();
    void functionAllowed();
    void orderCharacters_data();
    void orderCharacters();
};

// The summary is 0 when no function is granted, 1 when all are and 2 for a mixture. Characters
// other than 0 and 1 don't count, so 1x1 has two grants and nothing withheld and gives 1.
void RightsTest::rightsSummary_data() {
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("summary");
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("zeros") << "0000" << "0";
    QTest::newRow("ones") << "111" << "1";
    QTest::newRow("both") << "101" << "2";
    QTest::newRow("other characters ignored") << "1x1" << "1";
    QTest::newRow("only other characters") << "xx" << "0";
}

void RightsTest::rightsSummary() {
    QFETCH(QString, detail);
    QFETCH(QString, summary);
    QCOMPARE(core::RightsSummary(detail), summary);
}

// Positions start at 1: in 101 the first function is granted and the second withheld. Position 3
// of the two-character text 11 lies beyond the end and is refused.
void RightsTest::functionAllowed_data() {
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("granted") << "101" << 1 << true;
    QTest::newRow("withheld") << "101" << 2 << false;
    QTest::newRow("empty text refuses") << "" << 1 << false;
    QTest::newRow("beyond the end refuses") << "11" << 3 << false;
    // As a position beyond the end is refused, the administrator text must have at least 20
    // characters for this to pass.
    QTest::newRow("administrator text") << core::AdministratorDetailRights() << 20 << true;
}

void RightsTest::functionAllowed() {
    QFETCH(QString, detail);
    QFETCH(int, position);
    QFETCH(bool, allowed);
    QCOMPARE(core::FunctionAllowed(detail, position), allowed);
    QVERIFY(core::GroupUsable(QStringLiteral("2")));
    // An empty group right counts as usable, unlike an empty detail text, which refuses.
    QVERIFY(core::GroupUsable(QString()));
    QVERIFY(!core::GroupUsable(QStringLiteral("0")));
}

// The eighth character grants pricing, while a 1 in the last two takes something away. So ten 1s
// give pricing with both restrictions, eight give pricing alone, and seven give nothing. For an
// administrator the two restrictions are ignored.
void RightsTest::orderCharacters_data() {
    QTest::addColumn<QString>("admin");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("price");
    QTest::addColumn<bool>("noChange");
    QTest::addColumn<bool>("noDelete");
    QTest::newRow("restricted user") << "" << "1111111111" << true << true << true;
    QTest::newRow("8 characters: no restriction") << "" << "11111111" << true << false << false;
    QTest::newRow("too short to price") << "" << "1111111" << false << false << false;
    QTest::newRow("administrator never restricted") << "boss" << "1111111111" << true << false << false;
}

void RightsTest::orderCharacters() {
    QFETCH(QString, admin);
    QFETCH(QString, detail);
    QFETCH(bool, price);
    QFETCH(bool, noChange);
    QFETCH(bool, noDelete);
    QCOMPARE(core::MayPriceOrders(detail), price);
    QCOMPARE(core::MayNotChangeAuditedOrders(admin, detail), noChange);
    QCOMPARE(core::MayNotDeleteOrders(admin, detail), noDelete);
}

ZANTHE_TEST_CLASS(PasswordTest)
ZANTHE_TEST_CLASS(RightsTest)
#include "passwords_test.moc"
