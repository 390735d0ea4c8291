// The logged-in stations.

#include "core/rocdate.h"
#include "core/stations.h"
#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <QThread>

using namespace core;

namespace {
// Checks how RegisterLogin keeps the SYSUSER table: a login replaces its own station's row, the
// first login of a new day clears the rows of earlier days, and a logout removes one station's
// row. Where a test needs an old date or another station it plants rows with addRow, then calls
// RegisterLogin and reads back through LoadLoggedInStations or CountLoggedInUsers. The ID tells
// stations apart, and IDATE, a ROC date text, tells today's rows from old ones. ids() sorts, so
// the comparisons do not depend on load order.
QStringList ids() {
    QStringList out;
    for (const StationRow& r : LoadLoggedInStations()) out << r.ID;
    out.sort();
    return out;
}
// Inserts past RegisterLogin, so a row can carry a date of the test's choosing. Time and user are
// fillers that no test expects back.
void addRow(const QString& id, const QString& date) {
    db::exec(QStringLiteral("INSERT INTO \"SYSUSER\" (\"ID\", \"IDATE\", \"ITIME\", \"USER\") VALUES (?, ?, ?, ?)"),
             {id, date, QStringLiteral("AM 08:00:00"), QStringLiteral("舊")});
}
} // namespace

class StationRegistryTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void firstLoginOfTheDayEmptiesTheTable();
    void secondStationOfTheDayKeepsTheFirst();
    void loginAgainReplacesTheRow();
    void logoutWithoutRowChangesNothing();
    void stationIdsAreBoundValues();
    void countWithoutTableIsMinusOne();
    void twoStationsOnANewDayBothStay();
    void timeText_data();
    void timeText();
};

void StationRegistryTest::firstLoginOfTheDayEmptiesTheTable() {
    addRow(QStringLiteral("PC1\\a"), QStringLiteral("1040814"));
    addRow(QStringLiteral("PC2\\b"), QStringLiteral("1040814"));
    QCOMPARE(RegisterLogin(true, QStringLiteral("PC3\\c"), QStringLiteral("王小明")), 0);
    const auto rows = LoadLoggedInStations();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).ID, QStringLiteral("PC3\\c"));
    QCOMPARE(rows.at(0).USER, QStringLiteral("王小明"));
    QCOMPARE(rows.at(0).IDATE, RocOf(db::today()));
    QCOMPARE(CountLoggedInUsers(), 1);
}

void StationRegistryTest::secondStationOfTheDayKeepsTheFirst() {
    // The date comes from the same RocOf(db::today()) that a login's IDATE is compared with, so
    // this row counts as today's and must survive the next login.
    addRow(QStringLiteral("PC1\\a"), RocOf(db::today()));
    QCOMPARE(RegisterLogin(true, QStringLiteral("PC2\\b"), QStringLiteral("u")), 0);
    QCOMPARE(ids(), (QStringList{QStringLiteral("PC1\\a"), QStringLiteral("PC2\\b")}));
    // The same PC under another login name is another station.
    QCOMPARE(RegisterLogin(true, QStringLiteral("PC2\\c"), QStringLiteral("u")), 0);
    QCOMPARE(CountLoggedInUsers(), 3);
}

void StationRegistryTest::loginAgainReplacesTheRow() {
    QCOMPARE(RegisterLogin(true, QStringLiteral("PC1\\a"), QStringLiteral("first")), 0);
    QCOMPARE(RegisterLogin(true, QStringLiteral("PC1\\a"), QStringLiteral("second")), 0);
    const auto rows = LoadLoggedInStations();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).USER, QStringLiteral("second"));
    // The first argument false means logout; the row is found by its ID, and no user name is
    // needed.
    QCOMPARE(RegisterLogin(false, QStringLiteral("PC1\\a"), QString()), 0);
    QCOMPARE(CountLoggedInUsers(), 0);
}

void StationRegistryTest::logoutWithoutRowChangesNothing() {
    addRow(QStringLiteral("PC1\\a"), RocOf(db::today()));
    QCOMPARE(RegisterLogin(false, QStringLiteral("PC9\\z"), QString()), 0);
    QCOMPARE(CountLoggedInUsers(), 1);
}

// The ID holds both kinds of quote and a backslash, and must come through insert, read and delete
// unchanged. Pasted into the SQL text, the single quote would end the literal early.
void StationRegistryTest::stationIdsAreBoundValues() {
    const QString odd = QStringLiteral("PC'1\\o'brien\"");
    QCOMPARE(RegisterLogin(true, odd, QStringLiteral("x")), 0);
    QCOMPARE(ids(), QStringList{odd});
    QCOMPARE(RegisterLogin(false, odd, QString()), 0);
    QCOMPARE(CountLoggedInUsers(), 0);
}

void StationRegistryTest::countWithoutTableIsMinusOne() {
    db::execRaw(QStringLiteral("DROP TABLE \"SYSUSER\""));
    // A count of -1 keeps "could not be counted" apart from 0, nobody logged in. RegisterLogin
    // reports the same failure as 9 with an error text.
    QCOMPARE(CountLoggedInUsers(), -1);
    QString error;
    QCOMPARE(RegisterLogin(true, QStringLiteral("PC1\\a"), QStringLiteral("x"), &error), 9);
    QVERIFY(!error.isEmpty());
}

void StationRegistryTest::twoStationsOnANewDayBothStay() {
    addRow(QStringLiteral("PC0\\old"), QStringLiteral("1000101"));
    // Preset to -1 so that a login that never stored its result cannot pass for 0, success.
    int results[2] = {-1, -1};
    // Runs on the worker thread. A Qt database connection belongs to the thread that opened it, so
    // it is closed here before the thread ends.
    auto login = [&](int i) {
        results[i] = RegisterLogin(true, QStringLiteral("PC%1\\u").arg(i + 1), QStringLiteral("u"));
        db::closeConnection();
    };
    QThread* a = QThread::create(login, 0);
    QThread* b = QThread::create(login, 1);
    a->start();
    b->start();
    QVERIFY(a->wait(30000) && b->wait(30000));
    delete a;
    delete b;
    QCOMPARE(results[0], 0);
    QCOMPARE(results[1], 0);
    // The old row must be cleared once: if the second login emptied the table again, the first
    // station would be missing here.
    QCOMPARE(ids(), (QStringList{QStringLiteral("PC1\\u"), QStringLiteral("PC2\\u")}));
}

void StationRegistryTest::timeText_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("evening") << QTime(21, 5) << "PM 09:05:00";
    QTest::newRow("morning") << QTime(9, 5, 7) << "AM 09:05:07";
    // Noon is PM 12 and half past midnight AM 12: the hour runs 12, 1 to 11, never 0.
    QTest::newRow("noon") << QTime(12, 0) << "PM 12:00:00";
    QTest::newRow("midnight") << QTime(0, 30) << "AM 12:30:00";
}

void StationRegistryTest::timeText() {
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(StationTimeText(time), text);
}

ZANTHE_TEST_CLASS(StationRegistryTest)
#include "stations_test.moc"
