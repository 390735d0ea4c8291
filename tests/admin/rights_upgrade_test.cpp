// The upgrade that pads older, shorter rights texts: every user opens what a
// missing character let through before, and nothing else changes.

#include "admin/users_store.h"
#include "core/rights.h"
#include "core/state.h"
#include "db/db.h"
#include "db/schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace admin;

namespace {

// Puts a user with old rights texts through the upgrade and checks that the user can do the same
// afterwards. A case stores the texts by SQL, logs in and notes the abilities under the old
// reading, sets the schema version back and lets the registry upgrade. It then compares the stored
// columns and the abilities under today's reading. Arrays here follow the order of
// core::kRightGroups, so index 0 is the order group and index 2 the receivables.
struct StoredRights {
    std::array<QVariant, 13> rights; // NULL where the column was never written
    std::array<QVariant, 13> details;
};

// Column names can't be bound as parameters, so they are quoted and joined in the order of
// kRightGroups; result column i is therefore group i. The user name is bound.
StoredRights readStored(const QString& user) {
    StoredRights s;
    QStringList rc, dc;
    for (const auto& g : core::kRightGroups) {
        rc << db::ident(QString::fromUtf16(g.rightColumn));
        dc << db::ident(QString::fromUtf16(g.detailColumn));
    }
    QSqlQuery r = db::exec(
        QStringLiteral("SELECT %1 FROM \"使用者資料\" WHERE \"使用者\" = ?").arg(rc.join(u',')), {user});
    // Without a row the entries stay invalid variants, and the caller gets no error.
    if (r.next())
        for (int i = 0; i < 13; ++i)
            s.rights[i] = r.value(i);
    QSqlQuery d = db::exec(
        QStringLiteral("SELECT %1 FROM \"使用者資料明細\" WHERE \"使用者\" = ?").arg(dc.join(u',')), {user});
    if (d.next())
        for (int i = 0; i < 13; ++i)
            s.details[i] = d.value(i);
    return s;
}

// Characters that open a window: the order group's last four are read by the
// pricing and restriction rules instead.
int openable(const core::RightGroup& g) {
    // The first group is recognised by its address, so g has to be a reference into kRightGroups
    // itself. For a copy the test would fail and the order group would be read with its full count
    // of functions.
    return &g == &core::kRightGroups[0] ? 6 : g.functions;
}

// What a user could do under the old reading, where a position beyond the end
// of a non-empty text was let through.
struct Abilities {
    // The functions of all groups stand in one flat list. Two lists can be compared because both
    // builders run the same loops in the same order.
    QList<bool> groupUsable, functions;
    bool price = false, noAuditedChange = false, noDelete = false;
    // The defaulted comparison covers every member, so a field added later is compared without
    // further work.
    bool operator==(const Abilities&) const = default;
};

Abilities oldAbilities(const core::UserRightsChannel& r) {
    Abilities a;
    for (const auto& g : core::kRightGroups) {
        a.groupUsable << core::GroupUsable(r.*(g.right));
        const QString s = r.*(g.detail);
        // The length is tested before at(), which must not be called beyond the end. For 10 in a
        // group of seven functions, position 1 is open, 2 is closed and 3 to 7 are open.
        for (int p = 1; p <= openable(g); ++p)
            a.functions << (!s.isEmpty() && (p > s.size() || s.at(p - 1) != u'0'));
    }
    a.price = core::MayPriceOrders(r.DetailRightsOrders);
    a.noAuditedChange = core::MayNotChangeAuditedOrders(r.AdminUserName, r.DetailRightsOrders);
    a.noDelete = core::MayNotDeleteOrders(r.AdminUserName, r.DetailRightsOrders);
    return a;
}

// Must walk groups and positions just as oldAbilities does. The one difference is FunctionAllowed,
// which refuses positions beyond the end, so a text left unpadded shows up as a lost function.
Abilities todaysAbilities(const core::UserRightsChannel& r) {
    Abilities a;
    for (const auto& g : core::kRightGroups) {
        a.groupUsable << core::GroupUsable(r.*(g.right));
        for (int p = 1; p <= openable(g); ++p)
            a.functions << core::FunctionAllowed(r.*(g.detail), p);
    }
    a.price = core::MayPriceOrders(r.DetailRightsOrders);
    a.noAuditedChange = core::MayNotChangeAuditedOrders(r.AdminUserName, r.DetailRightsOrders);
    a.noDelete = core::MayNotDeleteOrders(r.AdminUserName, r.DetailRightsOrders);
    return a;
}

// Goes through the real login, so the abilities come from the rights as the program loads them.
// Users of these cases need the password pw. A failed login ends the run with qFatal, because the
// QTest checks can't be used in a function that returns a value.
core::UserRightsChannel logIn(const QString& user) {
    core::State state;
    const int result = CheckUserPassword(user, QStringLiteral("pw"), state);
    if (result != LoginOk) qFatal("login of %s failed: %d", qPrintable(user), result);
    return state.UserRights;
}

// The database as the release before had it, with no other connection open (an upgrade waits for them).
void backToPreviousVersion() {
    // One below the padding step makes the registry treat that step as still to be done. Just the
    // version number goes back; the tables keep their present form.
    db::exec(QStringLiteral("UPDATE zanthe_schema SET version = ?"), {kRightsPaddedVersion - 1});
    testsupport::leaveCaseDatabase();
}

} // namespace

class RightsUpgradeTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void upgradeKeepsWhatEachUserOpens_data();
    void upgradeKeepsWhatEachUserOpens();
    void userWithoutDetailRowGainsNothing();
};

// Missing characters are filled with 1 where they open a window and with 0 in places 8 to 10 of
// the order text. So 101 becomes 1011111000, and the receivables text 10 becomes 1011111.
void RightsUpgradeTest::upgradeKeepsWhatEachUserOpens_data() {
    QTest::addColumn<QString>("orders");      // 訂單作業細部, 10 characters today
    QTest::addColumn<QString>("receivable");  // 應收帳款細部, 7
    QTest::addColumn<QVariant>("groupRight"); // 應收帳款權限
    QTest::addColumn<QString>("ordersAfter");
    QTest::addColumn<QString>("receivableAfter");
    QTest::addColumn<QString>("groupRightAfter");
    // Characters 8 to 10 of the order text price and restrict: a short text never did either.
    QTest::newRow("short texts") << "101"
                                 << "10" << QVariant("2") << "1011111000"
                                 << "1011111"
                                 << "2";
    QTest::newRow("six icons only") << "111111"
                                    << "0" << QVariant("1") << "1111111000"
                                    << "0111111"
                                    << "1";
    // The eighth character was really stored, so pricing stays; only places 9 and 10 are filled,
    // with 0.
    QTest::newRow("pricing kept, restrictions not added") << "11111111"
                                                          << "1111110" << QVariant("2") << "1111111100"
                                                          << "1111110"
                                                          << "2";
    QTest::newRow("full length untouched") << "1111111011"
                                           << "0101010" << QVariant("2") << "1111111011"
                                           << "0101010"
                                           << "2";
    // Texts longer than today's length are not cut either.
    QTest::newRow("longer untouched") << QString(20, u'1') << QString(20, u'0') << QVariant("0")
                                      << QString(20, u'1') << QString(20, u'0') << "0";
    // An empty detail text refused everything before, and padding it would grant functions, so it
    // stays empty. An empty group right was usable and becomes 1.
    QTest::newRow("empty refuses, stays empty") << ""
                                                << "" << QVariant("") << ""
                                                << ""
                                                << "1";
    QTest::newRow("missing group right") << "1"
                                         << "1" << QVariant() << "1111111000"
                                         << "1111111"
                                         << "1";
    // The blanks around a short text are removed before its length is counted: 10 with blanks is
    // padded as two characters. The group right has a value, so it is left alone with its blanks.
    QTest::newRow("blanks around") << " 10 "
                                   << " 1" << QVariant(" 2 ") << "1011111000"
                                   << "1111111"
                                   << " 2 ";
}

void RightsUpgradeTest::upgradeKeepsWhatEachUserOpens() {
    QFETCH(QString, orders);
    QFETCH(QString, receivable);
    QFETCH(QVariant, groupRight);
    QFETCH(QString, ordersAfter);
    QFETCH(QString, receivableAfter);
    QFETCH(QString, groupRightAfter);
    const QString user = QStringLiteral("老王");
    // An invalid variant stands for a right never written. It is bound as a null QString so that
    // the column receives NULL.
    db::exec(QStringLiteral("INSERT INTO \"使用者資料\" (\"使用者\", \"密碼\", \"管理者\", \"應收帳款權限\") "
                            "VALUES (?, 'pw', 'N', ?)"),
             {user, groupRight.isValid() ? groupRight : QVariant(QMetaType(QMetaType::QString))});
    db::exec(QStringLiteral("INSERT INTO \"使用者資料明細\" (\"使用者\", \"訂單作業細部\", \"應收帳款細部\") "
                            "VALUES (?, ?, ?)"),
             {user, orders, receivable});
    // Has to be taken before the upgrade, while the short texts are still stored.
    const Abilities before = oldAbilities(logIn(user));

    backToPreviousVersion();
    // ensure() returns false here although it has work to do, so the version compared next is what
    // shows that the upgrade ran.
    QVERIFY(!db::registry().ensure());
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());

    const StoredRights after = readStored(user);
    QCOMPARE(after.details[0].toString(), ordersAfter);
    QCOMPARE(after.details[2].toString(), receivableAfter);
    QCOMPARE(after.rights[2].toString(), groupRightAfter);
    // Groups never written stay empty in the detail row (they refused before and still do).
    QVERIFY(after.details[1].toString().isEmpty());
    // The texts were compared above; this checks their effect after a new login, with the old
    // reading before and today's after.
    QCOMPARE(todaysAbilities(logIn(user)), before);

    // Once is enough: another run finds nothing to change.
    const StoredRights once = readStored(user);
    // Called directly, because the database is at the latest version by now and the registry would
    // not run the step again.
    PadShortRights();
    const StoredRights twice = readStored(user);
    for (int i = 0; i < 13; ++i) {
        QCOMPARE(twice.rights[i], once.rights[i]);
        QCOMPARE(twice.details[i], once.details[i]);
    }
}

void RightsUpgradeTest::userWithoutDetailRowGainsNothing() {
    // A user without a detail row holds no detail rights, before and after.
    db::exec(QStringLiteral(
        "INSERT INTO \"使用者資料\" (\"使用者\", \"密碼\", \"管理者\") VALUES ('amy', 'pw', 'N')"));
    backToPreviousVersion();
    db::registry().ensure();
    // The upgrade must not create a detail row; one filled with 1s would hand out functions the
    // user never had.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料明細\"")).toInt(), 0);
    const core::UserRightsChannel r = logIn(QStringLiteral("amy"));
    QVERIFY(r.DetailRightsOrders.isEmpty());
    QVERIFY(!core::FunctionAllowed(r.DetailRightsOrders, 1));
    // The group right reads 1 while the detail text is empty, so the usable group by itself opens
    // no function.
    QCOMPARE(r.RightsOrders, QStringLiteral("1"));
}

ZANTHE_TEST_CLASS(RightsUpgradeTest)
#include "rights_upgrade_test.moc"
