// The tests' own database kit: whatever one test leaves behind (rows, objects of its
// own, a changed table) never reaches the next, and on PostgreSQL a case database is
// made again only when a kept object was changed; a test in which the driver drops a
// query's rows fails.

#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

namespace {

const QString kCustomers = QStringLiteral("客戶資料");

void execAll(const QStringList& statements) {
    for (const QString& s : statements)
        db::execRaw(s);
}

bool pg() {
    return testsupport::testBackend() == db::Backend::PostgreSQL;
}

// Which copy of the template the case database is; a new one has another id.
QVariant caseDatabaseId() {
    return pg() ? db::scalar(QStringLiteral("SELECT oid FROM pg_database WHERE datname = current_database()"))
                : QVariant();
}

bool customerStored(const QString& code, const QString& name) {
    return !testsupport::tryWrite([&] {
                testsupport::insertRow(kCustomers, {"客戶代號", "客戶簡稱"}, QStringList{code, name});
            }).refused;
}

QStringList customerCodes() {
    QStringList out;
    for (QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號" FROM "客戶資料" ORDER BY "客戶代號")"));
         q.next();)
        out << q.value(0).toString();
    return out;
}

} // namespace

class TestDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { db::closeConnection(); }

    void leftoversGoBeforeTheNextTest_data();
    void leftoversGoBeforeTheNextTest();
    void seededRowsComeBackAsWritten();
    void droppedRowsFailTheTestRunning();
};

void TestDatabaseTest::leftoversGoBeforeTheNextTest_data() {
    QTest::addColumn<QStringList>("sqlite");
    QTest::addColumn<QStringList>("postgresql");
    QTest::addColumn<bool>("madeAgain"); // on PostgreSQL

    const QString ownTable = QStringLiteral(R"(CREATE TABLE "自建表" ("代號" TEXT PRIMARY KEY))");
    QTest::newRow("a table of its own") << QStringList{ownTable} << QStringList{ownTable} << false;
    const QString index = QStringLiteral(R"(CREATE UNIQUE INDEX "自建索引" ON "客戶資料" ("客戶簡稱"))");
    QTest::newRow("an index on a kept table") << QStringList{index} << QStringList{index} << false;
    QTest::newRow("a trigger and its function on a kept table")
        << QStringList{QStringLiteral(R"(CREATE TRIGGER "自建觸發" BEFORE INSERT ON "客戶資料"
                           BEGIN SELECT RAISE(ABORT, 'refused'); END)")}
        << QStringList{QStringLiteral(R"(CREATE FUNCTION "自建函數"() RETURNS trigger LANGUAGE plpgsql AS
                           $$ BEGIN RAISE EXCEPTION 'refused'; END $$)"),
                       QStringLiteral(R"(CREATE TRIGGER "自建觸發" BEFORE INSERT ON "客戶資料"
                           FOR EACH ROW EXECUTE FUNCTION "自建函數"())")}
        << false;
    const QString column = QStringLiteral(R"(ALTER TABLE "客戶資料" ADD COLUMN "自建欄" TEXT)");
    QTest::newRow("a column added to a kept table") << QStringList{column} << QStringList{column} << true;
    QTest::newRow("a kept table dropped")
        << QStringList{QStringLiteral(R"(DROP TABLE "客戶資料")")}
        << QStringList{QStringLiteral(R"(DROP TABLE "客戶資料" CASCADE)")} << true;
}

void TestDatabaseTest::leftoversGoBeforeTheNextTest() {
    QFETCH(QStringList, sqlite);
    QFETCH(QStringList, postgresql);
    QFETCH(bool, madeAgain);
    testsupport::freshDatabase();
    const QStringList columns = testsupport::columnsOf(kCustomers), codes = customerCodes();
    const QVariant before = caseDatabaseId();
    // What another station wrote goes too.
    QCOMPARE(testsupport::onOtherStation([] { db::exec(QStringLiteral(R"(DELETE FROM "客戶資料")")); }),
             QString());
    QVERIFY(customerStored(QStringLiteral("C1"), QStringLiteral("同名")));
    execAll(pg() ? postgresql : sqlite);

    testsupport::freshDatabase();
    QCOMPARE(testsupport::columnsOf(kCustomers), columns);
    QCOMPARE(customerCodes(), codes);
    QVERIFY(customerStored(QStringLiteral("C1"), QStringLiteral("同名")));
    QVERIFY(customerStored(QStringLiteral("C2"), QStringLiteral("同名")));
    QVERIFY(testsupport::tryWrite([] { db::execRaw(QStringLiteral(R"(SELECT * FROM "自建表")")); }).refused);
    if (pg()) QCOMPARE(caseDatabaseId() != before, madeAgain);
}

void TestDatabaseTest::seededRowsComeBackAsWritten() {
    testsupport::freshDatabase();
    const QStringList kept = customerCodes(), seededCodes = QStringList(kept) << QStringLiteral("S1");
    int seeded = 0;
    const auto seed = [&] {
        ++seeded;
        QVERIFY(customerStored(QStringLiteral("S1"), QStringLiteral("種子")));
    };
    testsupport::seededDatabase(QStringLiteral("kit"), seed);
    QCOMPARE(customerCodes(), seededCodes);
    db::exec(QStringLiteral(R"(DELETE FROM "客戶資料")"));
    QVERIFY(customerStored(QStringLiteral("S2"), QStringLiteral("別的")));

    testsupport::seededDatabase(QStringLiteral("kit"), seed);
    QCOMPARE(seeded, 1);
    QCOMPARE(customerCodes(), seededCodes);

    // On PostgreSQL a changed schema cannot be put back: the rows are written again on
    // a new copy. SQLite's kept file holds the schema too.
    const int seeds = pg() ? 2 : 1;
    db::execRaw(QStringLiteral(R"(ALTER TABLE "客戶資料" ADD COLUMN "自建欄" TEXT)"));
    testsupport::seededDatabase(QStringLiteral("kit"), seed);
    QCOMPARE(seeded, seeds);
    QCOMPARE(customerCodes(), seededCodes);
    QVERIFY(!testsupport::columnsOf(kCustomers).contains(QStringLiteral("自建欄")));

    testsupport::freshDatabase();
    QCOMPARE(customerCodes(), kept);
    testsupport::seededDatabase(QStringLiteral("kit"), seed);
    QCOMPARE(seeded, seeds);
    QCOMPARE(customerCodes(), seededCodes);
}

// On PostgreSQL a query read forward loses its rows not yet read to another statement run on
// its connection: a test run alone that does so ends failed, though it checks nothing itself.
void TestDatabaseTest::droppedRowsFailTheTestRunning() {
    if (!pg()) QSKIP("SQLite reads every row whatever runs meanwhile");
    const testsupport::ChildRun run = testsupport::runClassAlone(QStringLiteral("DroppedRowsDemo"),
                                                                 QStringLiteral("ZANTHE_DROPPED_ROWS_DEMO"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("FAIL!  : DroppedRowsDemo::readsAQueryWhileAnotherRuns()")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("the driver dropped the rows not yet read")),
             qPrintable(run.output));
}

// Run alone by droppedRowsFailTheTestRunning; passes over in the suite's own run.
class DroppedRowsDemo : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void readsAQueryWhileAnotherRuns() {
        if (!qEnvironmentVariableIsSet("ZANTHE_DROPPED_ROWS_DEMO"))
            QSKIP("run by TestDatabaseTest::droppedRowsFailTheTestRunning");
        for (QSqlQuery q = db::exec(QStringLiteral("SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3"));
             q.next();)
            db::scalar(QStringLiteral("SELECT 1"));
    }
};

ZANTHE_TEST_CLASS(TestDatabaseTest)
ZANTHE_TEST_CLASS(DroppedRowsDemo)
#include "test_database_test.moc"
