// Press schedules: numbers, the save with its write-back into the orders, edits,
// deletes, locked orders, two stations, the query list and the print view.

#include "db/numbering.h"
#include "schedule_fixture.h"
#include "stations.h"
#include "testmain.h"

#include <limits>

using namespace scheduletest;
using production::ScheduleSave;
using production::ScheduleSort;

namespace {
// Adds a schedule header without lines, which is enough to occupy a number for the numbering and
// navigation tests.
void addHeader(const QString& number, const QString& date = QStringLiteral("1040815")) {
    testsupport::insertRow(QStringLiteral("排程資料"),
                           {QStringLiteral("排程單號"), QStringLiteral("排程日期")},
                           QVariantList{number, date});
}

// Lists the open orders, gives `seqs` (order → 序, none to the others) and saves them as a new schedule.
production::ScheduleSaveResult saveNew(const QHash<QString, QString>& seqs, const QString& number = {}) {
    // All listed orders go on the sheet, but one without a 序 isn't kept as a line. query() relies
    // on this: B is on the sheet when A is saved, yet a search for B finds just the schedule that
    // gave B a 序.
    const QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    QVector<ScheduleRow> rows = listed;
    // The sc constants count columns from 1 and a row counts its cells from 0, hence the - 1
    // wherever one is used as an index. An order absent from seqs gets an empty 序, whatever it had
    // in the list.
    for (ScheduleRow& r : rows)
        r[sc::序 - 1] = seqs.value(r[0]);
    // listed stays unedited and serves as the baseline; passing rows for both would make each cell
    // look unchanged.
    ScheduleSave s = newScheduleOf(listed, rows);
    s.number = number;
    return production::SaveSchedule(s);
}

// From here on, the number of times each order of 訂單作業 is written by an UPDATE.
void countOrderWrites() {
    // A temporary table belongs to this connection, so the count covers what the test's own
    // station writes.
    db::execRaw(QStringLiteral(R"(CREATE TEMP TABLE "寫入" ("訂單單號" TEXT))"));
    // On both backends the trigger fires for a row that an UPDATE touches even if no value
    // changes, and that is how a needless write shows up.
    if (db::backend() == db::Backend::SQLite) {
        db::execRaw(QStringLiteral(R"(CREATE TEMP TRIGGER "記寫入" AFTER UPDATE ON "訂單作業"
            BEGIN INSERT INTO "寫入" VALUES (NEW."訂單單號"); END)"));
    } else {
        // A PostgreSQL trigger runs a function, so the function has to be created before the
        // trigger that names it.
        db::execRaw(QStringLiteral(R"(CREATE FUNCTION "記寫入"() RETURNS trigger AS $$
            BEGIN INSERT INTO "寫入" VALUES (NEW."訂單單號"); RETURN NEW; END $$ LANGUAGE plpgsql)"));
        // PostgreSQL triggers fire once per statement by default, with no NEW row to record, so
        // FOR EACH ROW is needed; SQLite's fire per row anyway.
        db::execRaw(QStringLiteral(R"(CREATE TRIGGER "記寫入" AFTER UPDATE ON "訂單作業"
            FOR EACH ROW EXECUTE FUNCTION "記寫入"())"));
    }
}

int orderWrites(const QString& no) {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "寫入" WHERE "訂單單號" = ?)"), {no}).toInt();
}

// An order with its 序 and 排序 as given ("<null>" for NULL).
void addKeyedOrder(const QString& no, const QString& seq, const QString& sortKey, const QString& done = {}) {
    // addOrder gives 序 and 排序 one shared value, so the UPDATE below sets them apart. Call this
    // before countOrderWrites, or that UPDATE is counted as well.
    OrderSpec o{no};
    o.done = done;
    addOrder(o);
    // Uses the same "<null>" mark that orderField returns, so stored and expected values are
    // written one way, and NULL stays distinct from an empty string.
    const auto value = [](const QString& v) { return v == u"<null>" ? QVariant() : QVariant(v); };
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "序" = ?, "排序" = ? WHERE "訂單單號" = ?)"),
             {value(seq), value(sortKey), no});
}
} // namespace

// The inherited init runs before each data row too, so the tests with a table repeat their whole
// setup for each row, with the pinned day and customers C01 and C02 in place.
class ScheduleStoreTest : public ScheduleTestCase {
    Q_OBJECT
private Q_SLOTS:
    void numbering_data();
    void numbering();
    void savedScheduleDrawsNumber();
    void typedNumberTakenIsDuplicate();
    void writeBackTable_data();
    void writeBackTable();
    void rowValuesAndCompletion_data();
    void rowValuesAndCompletion();
    void weekdays_data();
    void weekdays();
    void shortestNumbers_data();
    void shortestNumbers();
    void splitJobLastRowDecidesAndPrintsUnderBothPresses();
    void untouchedFieldsKeepOtherStationsEdit();
    void saveWritesOnlyChangedOrders_data();
    void saveWritesOnlyChangedOrders();
    void clearingKeysWritesOnlyKeyedOrders();
    void lockedOrderKeepsItsValues();
    void blankRowsAreNotStored();
    void renumber_data();
    void renumber();
    void staleEditIsRefused();
    void deleteKeepsOrdersUntilLastIsGone();
    void twoStationsDrawDistinctNumbers();
    void openOrdersList_data();
    void openOrdersList();
    void loadSortsAndHidesMissingOrders();
    void query_data();
    void query();
    void navigation();
};

void ScheduleStoreTest::numbering_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected"); // empty: refused as used up

    // Serials count per day: 005 of the 14th has no bearing on the 15th, which starts at 001.
    QTest::newRow("first of the day")
        << QStringList{QStringLiteral("1040814005")} << QStringLiteral("1040815001");
    // One above the highest serial, 7 + 1 = 008; the gaps below 7 are not filled.
    QTest::newRow("highest numeric serial")
        << QStringList{QStringLiteral("1040815003"), QStringLiteral("1040815007")}
        << QStringLiteral("1040815008");
    QTest::newRow("typed numbers of the form count")
        << QStringList{QStringLiteral("1040815001"), QStringLiteral("1040815120")}
        << QStringLiteral("1040815121");
    // 1040815ABC has the length of a drawn number and 1040815X doesn't, but neither ends in a
    // serial of digits, so 002 decides and 003 follows.
    QTest::newRow("non-digit tail ignored")
        << QStringList{QStringLiteral("1040815002"), QStringLiteral("1040815ABC"), QStringLiteral("1040815X")}
        << QStringLiteral("1040815003");
    // The serial has three digits, so the draw after 999 throws; it neither widens the number nor
    // starts again at a gap.
    QTest::newRow("999th used: refused") << QStringList{QStringLiteral("1040815999")} << QString();
}

void ScheduleStoreTest::numbering() {
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    for (const QString& n : existing)
        addHeader(n);
    db::Transaction t;
    if (expected.isEmpty()) {
        // The refusal is an exception, so a caller can't carry on with an empty number by mistake.
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, production::NewScheduleNumber(core::TodayRoc()));
        return;
    }
    QCOMPARE(production::NewScheduleNumber(core::TodayRoc()), expected);
}

void ScheduleStoreTest::savedScheduleDrawsNumber() {
    addOrder({QStringLiteral("A001")});
    addHeader(QStringLiteral("1040815004"));
    const auto r = saveNew({{QStringLiteral("A001"), QStringLiteral("1")}});
    QCOMPARE(r.number, QStringLiteral("1040815005"));
    QCOMPARE(lineCount(r.number), 1);
    // A used-up day stops the save: no header under an empty or widened number.
    addHeader(QStringLiteral("1040815999"));
    QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, saveNew({{QStringLiteral("A001"), QStringLiteral("1")}}));
    // The three headers are 004, 005 and 999; a fourth would mean that the refused save had left
    // one behind.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "排程資料")")).toInt(), 3);
}

void ScheduleStoreTest::typedNumberTakenIsDuplicate() {
    addOrder({QStringLiteral("A001"), QStringLiteral("C01"), QStringLiteral("1"), {}, QStringLiteral("舊")});
    addHeader(QStringLiteral("X1"));
    bool duplicate = false;
    try {
        // Gives the order a 序 of 4, so a write-back that outlived the failed save would show in
        // the checks below.
        saveNew({{QStringLiteral("A001"), QStringLiteral("4")}}, QStringLiteral("X1"));
    } catch (const db::Error& e) {
        // Tells the taken number from other database errors, which would leave duplicate false and
        // fail the test.
        duplicate = db::isDuplicateKey(e);
    }
    QVERIFY(duplicate);
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("序")), QString()); // nothing written back
    QCOMPARE(lineCount(QStringLiteral("X1")), 0);
}

// Each row names one order with the 序 and 排序 it must have after the same save. Together they cover
// orders on the sheet, left off it and finished.
void ScheduleStoreTest::writeBackTable_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("sortKey");

    QTest::newRow("on sheet, sequenced") << "S1"
                                         << "5"
                                         << "5";
    // An unfinished order without a 序 gets the key 999, both on the sheet and, as U2 shows, off
    // it.
    QTest::newRow("on sheet, no sequence, unfinished") << "S2"
                                                       << ""
                                                       << "999";
    // S3 is marked 完工 in this very save, so it no longer counts as unfinished and its key is
    // emptied instead of set to 999.
    QTest::newRow("on sheet, no sequence, finished by this save") << "S3"
                                                                  << ""
                                                                  << "";
    // An order left off the sheet keeps the 序 it had but loses its sort key.
    QTest::newRow("off sheet, unfinished, sequence kept") << "U1"
                                                          << "3"
                                                          << "";
    QTest::newRow("off sheet, unfinished, empty sequence") << "U2"
                                                           << ""
                                                           << "999";
    // The stored 序 stays NULL; just for choosing the key it counts as empty.
    QTest::newRow("off sheet, unfinished, NULL sequence counts empty") << "U3"
                                                                       << "<null>"
                                                                       << "999";
    // F1 has a completion date from before, so the save leaves both its columns as they were.
    QTest::newRow("off sheet, finished, untouched") << "F1"
                                                    << "2"
                                                    << "2";
}

void ScheduleStoreTest::writeBackTable() {
    QFETCH(QString, order);
    QFETCH(QString, seq);
    QFETCH(QString, sortKey);
    for (const char* no : {"S1", "S2", "S3"})
        addOrder({QString::fromUtf8(no)});
    // Off the sheet: another customer, so the listing below can leave them out.
    OrderSpec u1{QStringLiteral("U1"), QStringLiteral("C02")};
    u1.seq = QStringLiteral("3");
    addOrder(u1);
    addOrder({QStringLiteral("U2"), QStringLiteral("C02")});
    OrderSpec u3{QStringLiteral("U3"), QStringLiteral("C02")};
    // addOrder writes seq to two columns, so 序 and 排序 both start as NULL.
    u3.seq = QVariant();
    addOrder(u3);
    OrderSpec f1{QStringLiteral("F1"), QStringLiteral("C02")};
    f1.done = QStringLiteral("1040101");
    f1.seq = QStringLiteral("2");
    addOrder(f1);

    const QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    // The sheet takes the C01 orders while listed keeps all the open ones, so U1 to U3 are open
    // but off the sheet. F1 is finished and is in neither.
    QVector<ScheduleRow> rows;
    for (const ScheduleRow& r : listed)
        if (r[sc::客戶代號 - 1] == u"C01") rows << r;
    // rowOf returns a pointer, so the first [0] is the row itself and the second index picks the
    // cell.
    rowOf(rows, QStringLiteral("S1"))[0][sc::序 - 1] = QStringLiteral("5");
    rowOf(rows, QStringLiteral("S3"))[0][sc::完工 - 1] = QStringLiteral("Y");
    production::SaveSchedule(newScheduleOf(listed, rows));

    QCOMPARE(orderField(order, QStringLiteral("序")), seq);
    QCOMPARE(orderField(order, QStringLiteral("排序")), sortKey);
}

void ScheduleStoreTest::rowValuesAndCompletion_data() {
    QTest::addColumn<QString>("storedDone");
    QTest::addColumn<bool>("writeCompletion");
    QTest::addColumn<QString>("expectedDone");

    QTest::newRow("Y completes today") << "" << true << "1040815";
    // With writeCompletion off, the Y on the sheet doesn't reach the order's 完工日期; the line still
    // stores it, as the check on 完工 shows.
    QTest::newRow("Setting15 writes no completion") << "" << false << "";
    // A date already stored wins over the Y, so saving a finished order again doesn't move its
    // completion to today.
    QTest::newRow("kept completion date") << "1040101" << true << "1040101";
}

void ScheduleStoreTest::rowValuesAndCompletion() {
    QFETCH(QString, storedDone);
    QFETCH(bool, writeCompletion);
    QFETCH(QString, expectedDone);
    addOrder({QStringLiteral("A001"), QStringLiteral("C01"), QStringLiteral("1")});
    addVendor(QStringLiteral("V9"), QStringLiteral("永豐"));
    // A finished order is not listed; the planner's sheet may still hold it (a loaded schedule).
    QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    // Finishes the order after the listing, because a finished order would be missing from the
    // list and rows[0] wouldn't exist. In the first two rows of the table the date stays empty.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = ? WHERE "訂單單號" = 'A001')"),
             {storedDone});
    QVector<ScheduleRow> rows = listed;
    ScheduleRow& r = rows[0];
    // Leading zeros are dropped: 007 is stored as 7 in both 序 and 排序 of the order, and compares as
    // the number 7 in the line.
    r[sc::序 - 1] = QStringLiteral("007");
    r[sc::紙到 - 1] = QStringLiteral("V");
    r[sc::車別 - 1] = QStringLiteral("2");
    r[sc::完工 - 1] = QStringLiteral("Y");
    r[sc::說明 - 1] = QStringLiteral("急件");
    r[sc::廠商代號 - 1] = QStringLiteral("V9");
    // The order takes the vendor's name into 下游加工, while the line stores code and name in 廠商代號 and
    // 廠商簡稱.
    r[sc::載貨廠商 - 1] = QStringLiteral("永豐");
    r[sc::預交日期 - 1] = QStringLiteral("1041231");
    ScheduleSave s = newScheduleOf(listed, rows);
    s.writeCompletion = writeCompletion;
    const auto result = production::SaveSchedule(s);

    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("完工日期")), expectedDone);
    // These follow the column names in the loop below, one for one. The weekday isn't typed on the
    // sheet but comes from 預交日期: 1041231 is 2015-12-31, a Thursday, hence 四.
    const QStringList expected{QStringLiteral("7"),       QStringLiteral("7"),    QStringLiteral("V"),
                               QStringLiteral("2"),       QStringLiteral("急件"), QStringLiteral("永豐"),
                               QStringLiteral("1041231"), QStringLiteral("四")};
    QStringList got;
    for (const char* c : {"序", "排序", "紙到", "車別", "說明", "下游加工", "預交日期", "預交星期"})
        got << orderField(QStringLiteral("A001"), QString::fromUtf8(c));
    QCOMPARE(got, expected);
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "序", "訂單單號", "訂單序", "排序", "完工", "說明", "廠商代號",
        "廠商簡稱", "預交日期", "車別" FROM "排程明細" WHERE "排程單號" = ?)"),
                 {result.number});
    QVERIFY(q.next());
    // The line's own 序 is its place in the schedule, here 1, while the planner's 7 is in 訂單序.
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(2).toDouble(), 7.0);
    QCOMPARE(q.value(3).toDouble(), 7.0);
    QCOMPARE(db::text(q, 4), QStringLiteral("Y"));
    QCOMPARE(db::text(q, 6), QStringLiteral("V9"));
    QCOMPARE(db::text(q, 7), QStringLiteral("永豐"));
    QCOMPARE(db::text(q, 9), QStringLiteral("2"));
}

// An ROC year plus 1911 gives the western one, so 1040815 is 2015-08-15, a Saturday.
void ScheduleStoreTest::weekdays_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("weekday");
    QTest::newRow("Saturday") << "1040815"
                              << "六";
    QTest::newRow("Thursday") << "1041231"
                              << "四";
    QTest::newRow("Sunday") << "1040816"
                            << "日";
    QTest::newRow("empty") << ""
                           << "";
    // A month that doesn't exist gives an empty weekday; it isn't carried over into the next year.
    QTest::newRow("month 13") << "1041301"
                              << "";
    // Seven digits are needed here, unlike in SlashedDueDate, which splits 990101 as well.
    QTest::newRow("six digits") << "990101"
                                << "";
}

void ScheduleStoreTest::weekdays() {
    QFETCH(QString, date);
    QFETCH(QString, weekday);
    QCOMPARE(production::WeekdayOfRoc(date), weekday);
}

// A figure in its shortest form keeps every digit it has: never cut at a fixed count of places.
void ScheduleStoreTest::shortestNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("trailing zero") << 12.50 << "12.5";
    QTest::newRow("whole") << 3.0 << "3";
    // At this size many number conversions switch to an exponent such as 1e-07; the text must stay
    // in plain decimals.
    QTest::newRow("seven places") << 0.0000001 << "0.0000001";
    QTest::newRow("fifteen digits") << 1.23456789012345 << "1.23456789012345";
    // 2^53 has sixteen digits and must come out in full; beyond it doubles can no longer hold
    // every whole number.
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    // The sign of a negative zero is dropped, so -0 doesn't appear on a sheet.
    QTest::newRow("negative zero") << -0.0 << "0";
    // Infinity has no digits to show and comes out as 0.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0";
}

void ScheduleStoreTest::shortestNumbers() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(production::ShortestNumber(value), text);
}

void ScheduleStoreTest::splitJobLastRowDecidesAndPrintsUnderBothPresses() {
    addOrder({QStringLiteral("A001"), QStringLiteral("C01"), QStringLiteral("1")});
    const QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    QVector<ScheduleRow> rows = listed;
    rows[0][sc::序 - 1] = QStringLiteral("1");
    // A split job repeats the order number on a second row with its own press and 序, and both rows
    // become lines.
    ScheduleRow copy = rows[0];
    copy[sc::版別 - 1].clear();
    copy[sc::車別 - 1] = QStringLiteral("2");
    copy[sc::序 - 1] = QStringLiteral("2");
    rows << copy;
    const auto r = production::SaveSchedule(newScheduleOf(listed, rows));

    QCOMPARE(lineCount(r.number), 2);
    // The order has room for one press and one 序, so of the two rows the last one decides: 2
    // replaces 1 in both columns.
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("車別")), QStringLiteral("2"));
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("序")), QStringLiteral("2"));
    const auto print = production::ReadSchedulePrintRows(r.number);
    // Looked up by name, so the checks don't depend on where the print view puts the column.
    const int press = int(print.columns.indexOf(QStringLiteral("車別")));
    QCOMPARE(print.rows.size(), 2);
    QCOMPARE(print.rows[0][press].toString(), QStringLiteral("1"));
    QCOMPARE(print.rows[1][press].toString(), QStringLiteral("2"));
    // A line stored before lines had a press prints under its order's press.
    db::exec(QStringLiteral(R"(UPDATE "排程明細" SET "車別" = NULL WHERE "訂單序" = 1)"));
    // The order took press 2 from the last row, so the line that printed under 1 before now prints
    // under 2. Had the line kept a press of its own, this would still be 1.
    QCOMPARE(production::ReadSchedulePrintRows(r.number).rows[0][press].toString(), QStringLiteral("2"));
}

void ScheduleStoreTest::untouchedFieldsKeepOtherStationsEdit() {
    addOrder({QStringLiteral("A001"), QStringLiteral("C01"), QStringLiteral("1"), {}, QStringLiteral("原")});
    addOrder({QStringLiteral("A002"), QStringLiteral("C01"), QStringLiteral("1"), {}, QStringLiteral("原")});
    const QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    // Station B edits both remarks after the list was made.
    QCOMPARE(testsupport::onOtherStation(
                 [] { db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "說明" = 'B改', "車別" = '3')")); }),
             QString());
    QVector<ScheduleRow> rows = listed;
    // Just 序 is touched in this row. Its 說明 and 車別 still equal the listed values, so the save
    // leaves those columns alone and station B's edit survives.
    rows[0][sc::序 - 1] = QStringLiteral("1");
    rows[1][sc::序 - 1] = QStringLiteral("2");
    rows[1][sc::說明 - 1] = QStringLiteral("A改"); // the planner's own change wins
    production::SaveSchedule(newScheduleOf(listed, rows));
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("說明")), QStringLiteral("B改"));
    // The sheet still holds press 1 for this order; writing whole rows would have put that back
    // over B's 3.
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("車別")), QStringLiteral("3"));
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("序")), QStringLiteral("1"));
    QCOMPARE(orderField(QStringLiteral("A002"), QStringLiteral("說明")), QStringLiteral("A改"));
}

void ScheduleStoreTest::saveWritesOnlyChangedOrders_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("sortKey");
    // Whether the save ran an UPDATE on the order. seq and sortKey are the values afterwards, so a
    // row with false also pins that nothing had to change.
    QTest::addColumn<bool>("written");

    QTest::newRow("on sheet, sequence as stored") << "K"
                                                  << "1"
                                                  << "1" << false;
    QTest::newRow("on sheet, sequence changed") << "M"
                                                << "2"
                                                << "2" << true;
    // 序 is 4 before and after, but 排序 is empty and has to follow it; comparing 序 alone would miss
    // this order.
    QTest::newRow("on sheet, sort key out of step") << "S"
                                                    << "4"
                                                    << "4" << true;
    QTest::newRow("on sheet, no sequence, already 999") << "P"
                                                        << ""
                                                        << "999" << false;
    // On the sheet a NULL 序 becomes an empty one, unlike for N below, which is off the sheet and
    // keeps its NULL.
    QTest::newRow("on sheet, no sequence, NULL before") << "Q"
                                                        << ""
                                                        << "999" << true;
    // The test types 5, but the lock holds 序 at 6. The key is emptied all the same, as for an
    // order that has a 序 and is off the sheet.
    QTest::newRow("locked on sheet, sequence kept, key emptied") << "A"
                                                                 << "6"
                                                                 << "" << true;
    QTest::newRow("left the schedule") << "L"
                                       << "3"
                                       << "" << true;
    // A 序 with an empty key is already the result for an order off the sheet, so there is nothing
    // to write.
    QTest::newRow("off sheet, key already emptied") << "O"
                                                    << "4"
                                                    << "" << false;
    QTest::newRow("off sheet, already 999") << "E"
                                            << ""
                                            << "999" << false;
    // The key goes from NULL to 999, and this alone causes the write, since 序 is left NULL.
    QTest::newRow("off sheet, NULL sequence") << "N"
                                              << "<null>"
                                              << "999" << true;
    QTest::newRow("off sheet, empty key") << "X"
                                          << ""
                                          << "999" << true;
    // The completion date takes F out of the update, though its key of 2 would be emptied if it
    // were unfinished.
    QTest::newRow("finished") << "F"
                              << "2"
                              << "2" << false;
}

void ScheduleStoreTest::saveWritesOnlyChangedOrders() {
    QFETCH(QString, order);
    QFETCH(QString, seq);
    QFETCH(QString, sortKey);
    QFETCH(bool, written);
    addKeyedOrder(QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("1"));
    addKeyedOrder(QStringLiteral("M"), QStringLiteral("1"), QStringLiteral("1"));
    addKeyedOrder(QStringLiteral("S"), QStringLiteral("4"), QStringLiteral(""));
    addKeyedOrder(QStringLiteral("P"), QStringLiteral(""), QStringLiteral("999"));
    addKeyedOrder(QStringLiteral("Q"), QStringLiteral("<null>"), QStringLiteral("<null>"));
    addKeyedOrder(QStringLiteral("A"), QStringLiteral("6"), QStringLiteral("6"));
    // An order counts as locked when it has V in 審單 and setting14 is 1, as set on the save below.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "審單" = 'V' WHERE "訂單單號" = 'A')"));
    addKeyedOrder(QStringLiteral("L"), QStringLiteral("3"), QStringLiteral("3"));
    addKeyedOrder(QStringLiteral("O"), QStringLiteral("4"), QStringLiteral(""));
    addKeyedOrder(QStringLiteral("E"), QStringLiteral(""), QStringLiteral("999"));
    addKeyedOrder(QStringLiteral("N"), QStringLiteral("<null>"), QStringLiteral("<null>"));
    addKeyedOrder(QStringLiteral("X"), QStringLiteral(""), QStringLiteral(""));
    addKeyedOrder(QStringLiteral("F"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1040101"));

    const QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    QVector<ScheduleRow> rows;
    // L, O, E, N and X are open but stay off the sheet; F is finished and isn't listed at all.
    for (const ScheduleRow& r : listed)
        if (QStringList{"K", "M", "S", "P", "Q", "A"}.contains(r[0])) rows << r;
    rowOf(rows, QStringLiteral("M"))[0][sc::序 - 1] = QStringLiteral("2");
    rowOf(rows, QStringLiteral("A"))[0][sc::序 - 1] = QStringLiteral("5");
    ScheduleSave s = newScheduleOf(listed, rows);
    s.locks.setting14 = QStringLiteral("1");
    // Has to come after the setup, as addKeyedOrder and the 審單 update write to the same table and
    // would be counted.
    countOrderWrites();
    // The locked order doesn't stop the save: it is reported back by number and the rest is
    // written.
    QCOMPARE(production::SaveSchedule(s).lockedOrders, QStringList{QStringLiteral("A")});

    QCOMPARE(orderField(order, QStringLiteral("序")), seq);
    QCOMPARE(orderField(order, QStringLiteral("排序")), sortKey);
    // The count must be exactly 1, so an order updated twice within one save fails as well.
    QCOMPARE(orderWrites(order), written ? 1 : 0);
}

void ScheduleStoreTest::clearingKeysWritesOnlyKeyedOrders() {
    // The four orders differ in what there is to clear: two NULLs, nothing, a 序, and a 999 key. D
    // is finished and is cleared too, so the clearing doesn't depend on completion.
    addKeyedOrder(QStringLiteral("A"), QStringLiteral("<null>"), QStringLiteral("<null>"));
    addKeyedOrder(QStringLiteral("B"), QStringLiteral(""), QStringLiteral(""));
    addKeyedOrder(QStringLiteral("C"), QStringLiteral("3"), QStringLiteral(""));
    addKeyedOrder(QStringLiteral("D"), QStringLiteral(""), QStringLiteral("999"), QStringLiteral("1040101"));
    countOrderWrites();
    production::ClearOrderSortKeys();
    for (const char* no : {"A", "B", "C", "D"}) {
        const QString o = QString::fromUtf8(no);
        // A NULL would read as "<null>" and fail here, so this also shows that A's NULLs became
        // empty strings.
        QCOMPARE(orderField(o, QStringLiteral("序")), QString());
        QCOMPARE(orderField(o, QStringLiteral("排序")), QString());
        // B is already empty in both columns and gets no write; the other three get one each, not
        // one per column.
        QCOMPARE(orderWrites(o), o == u"B" ? 0 : 1);
    }
}

void ScheduleStoreTest::lockedOrderKeepsItsValues() {
    OrderSpec locked{
        QStringLiteral("A001"), QStringLiteral("C01"), QStringLiteral("1"), {}, QStringLiteral("原")};
    locked.audit = QStringLiteral("V");
    addOrder(locked);
    addOrder({QStringLiteral("A002")});
    const QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    QVector<ScheduleRow> rows = listed;
    // Both orders get the same new 說明, so A002 shows that the save does write this column and that
    // the lock is what holds A001 back.
    for (ScheduleRow& r : rows) {
        r[sc::序 - 1] = r[0] == u"A001" ? QStringLiteral("1") : QStringLiteral("2");
        r[sc::說明 - 1] = QStringLiteral("新");
    }
    ScheduleSave s = newScheduleOf(listed, rows);
    s.locks.setting14 = QStringLiteral("1");
    const auto r = production::SaveSchedule(s);
    QCOMPARE(r.lockedOrders, QStringList{QStringLiteral("A001")});
    // The lock covers the order's own record; the schedule still gets a line for it.
    QCOMPARE(lineCount(r.number), 2);
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("說明")), QStringLiteral("原"));
    QCOMPARE(orderField(QStringLiteral("A002"), QStringLiteral("說明")), QStringLiteral("新"));
}

void ScheduleStoreTest::blankRowsAreNotStored() {
    addOrder({QStringLiteral("A001")});
    const QVector<ScheduleRow> listed = production::ListOpenOrders(ScheduleSort::OrderNumber);
    QVector<ScheduleRow> rows = listed;
    rows[0][sc::序 - 1] = QStringLiteral("1");
    // The first blank row has no cells at all and the second has its full width of empty ones, so
    // the save can't read a cell before it knows the row's size.
    rows << ScheduleRow() << ScheduleRow(sc::Count, QString());
    const auto r = production::SaveSchedule(newScheduleOf(listed, rows));
    QCOMPARE(lineCount(r.number), 1);
}

void ScheduleStoreTest::renumber_data() {
    QTest::addColumn<QString>("newNumber");
    QTest::addColumn<bool>("taken");
    QTest::newRow("to a free number") << "1040815050" << false;
    // 1040815002 is the number that the second saveNew in the test draws, so it is taken by then.
    QTest::newRow("to a taken number") << "1040815002" << true;
}

void ScheduleStoreTest::renumber() {
    QFETCH(QString, newNumber);
    QFETCH(bool, taken);
    addOrder({QStringLiteral("A001")});
    // The first draw of the day gives 1040815001, which is the schedule that gets renumbered.
    const QString first = saveNew({{QStringLiteral("A001"), QStringLiteral("1")}}).number;
    saveNew({{QStringLiteral("A001"), QStringLiteral("1")}});
    const auto loaded = production::LoadSchedule(first, ScheduleSort::Sequence);
    QVERIFY(loaded);
    // An edit carries two numbers: loadedNumber is the one the schedule is stored under and number
    // the one it is to have. They differ when it is renumbered.
    ScheduleSave s;
    s.adding = false;
    s.loadedNumber = first;
    s.number = newNumber;
    s.date = loaded->排程日期;
    s.rows = loaded->rows;
    // Points at the loaded copy instead of owning one, so loaded has to live until the save is
    // done.
    s.asLoaded = &*loaded;
    s.today = core::TodayRoc();
    const auto outcome = testsupport::tryWrite([&] { production::SaveSchedule(s); });
    QCOMPARE(outcome.duplicateKey, taken);
    // On success the line moves away from the old number; on a duplicate the old schedule keeps
    // it, so nothing is lost by a refused renumbering.
    QCOMPARE(lineCount(first), taken ? 1 : 0);
    // One line in both cases: the one that moved here, or the one that 1040815002 had already.
    QCOMPARE(lineCount(newNumber), 1);
}

void ScheduleStoreTest::staleEditIsRefused() {
    addOrder({QStringLiteral("A001")});
    const QString number = saveNew({{QStringLiteral("A001"), QStringLiteral("1")}}).number;
    const auto loaded = production::LoadSchedule(number, ScheduleSort::Sequence);
    QVERIFY(loaded);
    // Changes a line after it was loaded, so what is stored no longer matches asLoaded and the
    // save has to refuse it.
    testsupport::onOtherStation([&] {
        db::exec(QStringLiteral(R"(UPDATE "排程明細" SET "說明" = '他站' WHERE "排程單號" = ?)"), {number});
    });
    ScheduleSave s;
    s.adding = false;
    s.loadedNumber = number;
    s.number = number;
    s.rows = loaded->rows;
    s.asLoaded = &*loaded;
    s.today = core::TodayRoc();
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, production::SaveSchedule(s));
    // With the headers gone the same save must again report a stale record, and not bring the
    // deleted schedule back.
    db::exec(QStringLiteral(R"(DELETE FROM "排程資料")"));
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, production::SaveSchedule(s));
}

void ScheduleStoreTest::deleteKeepsOrdersUntilLastIsGone() {
    addOrder({QStringLiteral("A001")});
    const QString a = saveNew({{QStringLiteral("A001"), QStringLiteral("4")}}).number;
    const QString b = saveNew({{QStringLiteral("A001"), QStringLiteral("4")}}).number;
    // False means that the orders were left alone. Schedule b still exists, so A001 keeps its 4
    // although a's line is gone.
    QVERIFY(!production::DeleteSchedule(a));
    QCOMPARE(lineCount(a), 0);
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("序")), QStringLiteral("4"));
    // b was the last schedule, so now 序 and 排序 are emptied on the order and the result is true.
    QVERIFY(production::DeleteSchedule(b));
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("序")), QString());
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("排序")), QString());
}

void ScheduleStoreTest::twoStationsDrawDistinctNumbers() {
    addOrder({QStringLiteral("A001")});
    // Both stations run the same save on the same day. If each could read the same highest serial
    // before the other had stored its own, they would draw the same number.
    const QStringList got = testsupport::runTwoStations([](int) {
        return QStringList{saveNew({{QStringLiteral("A001"), QStringLiteral("1")}}).number};
    });
    QCOMPARE(got.size(), 2);
    QVERIFY2(got[0] != got[1], qPrintable(got.join(u',')));
    // Ten characters: seven for the day, 1040815, and three for the serial.
    for (const QString& n : got)
        QVERIFY2(n.startsWith(QStringLiteral("1040815")) && n.size() == 10, qPrintable(n));
}

void ScheduleStoreTest::openOrdersList_data() {
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QStringList>("seqs");
    // Sorted by value: B's NULL comes first, then 2, then 10, where text order would put 10 before
    // 2.
    QTest::newRow("by sequence value")
        << 0 << false << QStringList{"B", "C", "A"} << QStringList{"", "2", "10"};
    // A, B and C are on presses 2, 1 and 3, which gives B, A, C.
    QTest::newRow("by press") << 1 << false << QStringList{"B", "A", "C"} << QStringList{"", "10", "2"};
    // A and C share customer C01 and come in the order of their numbers, although A's 序 of 10 is
    // the higher one.
    QTest::newRow("by customer") << 2 << false << QStringList{"A", "C", "B"} << QStringList{"10", "2", ""};
    // The flag empties 序 in the listed rows, so A's 10 and C's 2 don't show.
    QTest::newRow("by number, sequences blanked")
        << 3 << true << QStringList{"A", "B", "C"} << QStringList{"", "", ""};
}

void ScheduleStoreTest::openOrdersList() {
    QFETCH(int, sort);
    QFETCH(bool, blank);
    QFETCH(QStringList, orders);
    QFETCH(QStringList, seqs);
    addVendor(QStringLiteral("V1"), QStringLiteral("永豐"));
    OrderSpec a{QStringLiteral("A"), QStringLiteral("C01"), QStringLiteral("2")};
    a.seq = QStringLiteral("10");
    OrderSpec b{QStringLiteral("B"), QStringLiteral("C02"), QStringLiteral("1")};
    b.seq = QVariant();
    OrderSpec c{QStringLiteral("C"), QStringLiteral("C01"), QStringLiteral("3")};
    c.seq = QStringLiteral("2");
    for (const OrderSpec& o : {a, b, c})
        addOrder(o);
    addOrder({QStringLiteral("D"), QStringLiteral("C01"), {}, QStringLiteral("1040101")}); // finished
    addOrder({QStringLiteral("E"), QStringLiteral("C99")});                                // no customer
    // The order holds its vendor by name, so the list has to find the code V1 through the vendor
    // record. The NULL paper kind is there for the check on 來紙種類.
    db::exec(QStringLiteral(
        R"(UPDATE "訂單作業" SET "下游加工" = '永豐', "用紙種類2" = NULL WHERE "訂單單號" = 'A')"));

    const QVector<ScheduleRow> rows = production::ListOpenOrders(ScheduleSort(sort), blank);
    QStringList got, gotSeqs;
    for (const ScheduleRow& r : rows) {
        // A row has its full width even where the order holds NULLs, which lets the code index it
        // by the sc constants without checking.
        QCOMPARE(r.size(), int(sc::Count));
        got << r[0];
        gotSeqs << r[sc::序 - 1];
    }
    QCOMPARE(got, orders);
    QCOMPARE(gotSeqs, seqs);
    const ScheduleRow& rowA =
        *std::find_if(rows.begin(), rows.end(), [](const ScheduleRow& r) { return r[0] == u"A"; });
    QCOMPARE(rowA[sc::廠商代號 - 1], QStringLiteral("V1"));
    QCOMPARE(rowA[sc::來紙種類 - 1], QString()); // a missing part empties the paper text
    // A listed order starts with N; the planner's Y is what completes it in a save.
    QCOMPARE(rowA[sc::完工 - 1], QStringLiteral("N"));
    QCOMPARE(rowA[sc::分車 - 1], QStringLiteral("▼"));
    QCOMPARE(rowA[sc::訂單單號2 - 1], QStringLiteral("A"));
    // Compared as numbers: as text, C's 2 would beat A's 10.
    QCOMPARE(production::HighestOpenSequence(), 10);
}

void ScheduleStoreTest::loadSortsAndHidesMissingOrders() {
    addOrder({QStringLiteral("A"), QStringLiteral("C01"), QStringLiteral("2")});
    addOrder({QStringLiteral("B"), QStringLiteral("C01"), QStringLiteral("1")});
    // The 2.5 checks that a 序 with decimals survives both the save and the load, and isn't rounded
    // to a whole number.
    const QString n =
        saveNew({{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("2.5")}})
            .number;
    auto s = production::LoadSchedule(n, ScheduleSort::Sequence);
    QVERIFY(s);
    QCOMPARE(s->rows.size(), 2);
    QCOMPARE(s->rows[0][0], QStringLiteral("A"));
    QCOMPARE(s->rows[1][sc::序 - 1], QStringLiteral("2.5"));
    // By press the rows turn round, as B is on 1 and A on 2.
    s = production::LoadSchedule(n, ScheduleSort::Press);
    QCOMPARE(s->rows[0][0], QStringLiteral("B"));
    db::exec(QStringLiteral(R"(DELETE FROM "訂單作業" WHERE "訂單單號" = 'A')"));
    s = production::LoadSchedule(n, ScheduleSort::Sequence);
    QCOMPARE(s->rows.size(), 1);
    // rows drops the line whose order is gone, but storedLines still has both, so it shows what
    // the schedule holds and not just what can be displayed.
    QCOMPARE(s->storedLines.size(), 2);
    // An unknown number gives an empty result, not an exception, so callers have to test it before
    // use.
    QVERIFY(!production::LoadSchedule(QStringLiteral("nope"), ScheduleSort::Sequence));
}

void ScheduleStoreTest::query_data() {
    // 0 searches by schedule number, 1 by order number, 2 by customer and 3 by job name; the
    // number is the first field passed to QuerySchedules.
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("orders");
    // The third schedule is dated 1040601 and falls out of this range; of the other two the later
    // one, B's, comes first.
    QTest::newRow("number, all in range") << 0 << ""
                                          << "1040701"
                                          << "1040831" << QStringList{"B", "A"};
    QTest::newRow("number contains") << 0 << "815002"
                                     << ""
                                     << "1040831" << QStringList{"B"};
    // An empty end date is taken as a bound below each stored date, so nothing matches, while an
    // empty start shuts nothing out.
    QTest::newRow("empty end date") << 0 << ""
                                    << ""
                                    << "" << QStringList{};
    // A range from 9 to 0 would match nothing, so finding B shows that a search by order number
    // ignores the dates.
    QTest::newRow("order number, no dates") << 1 << "B"
                                            << "9"
                                            << "0" << QStringList{"B"};
    QTest::newRow("customer by name") << 2 << "光華"
                                      << ""
                                      << "1049999" << QStringList{"B"};
    // Lower-case c01 finds C01, so case doesn't matter. The empty start lets the schedule of
    // 1040601 in as well, hence A twice.
    QTest::newRow("customer by code") << 2 << "c01"
                                      << ""
                                      << "1049999" << QStringList{"A", "A"};
    QTest::newRow("job name, % literal") << 3 << "50%"
                                         << ""
                                         << "1049999" << QStringList{"B"};
    // As a LIKE wildcard, _ would match each job name that has a character in it; the empty result
    // shows that it is taken literally.
    QTest::newRow("job name, _ literal") << 3 << "_"
                                         << ""
                                         << "1049999" << QStringList{};
}

void ScheduleStoreTest::query() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, orders);
    OrderSpec a{QStringLiteral("A")};
    OrderSpec b{QStringLiteral("B"), QStringLiteral("C02")};
    b.job = QStringLiteral("海報50%");
    addOrder(a);
    addOrder(b);
    // Draws 1040815001. The other two schedules get typed numbers, so the date updates can name
    // them outright.
    saveNew({{QStringLiteral("A"), QStringLiteral("1")}});
    saveNew({{QStringLiteral("B"), QStringLiteral("2")}}, QStringLiteral("1040815002"));
    // newScheduleOf dates each schedule today, so SQL moves two of them, which spreads the three
    // over 1040601, 1040815 and 1040820.
    db::exec(
        QStringLiteral(R"(UPDATE "排程資料" SET "排程日期" = '1040820' WHERE "排程單號" = '1040815002')"));
    saveNew({{QStringLiteral("A"), QStringLiteral("1")}}, QStringLiteral("1040815003"));
    db::exec(
        QStringLiteral(R"(UPDATE "排程資料" SET "排程日期" = '1040601' WHERE "排程單號" = '1040815003')"));

    const db::ListRows rows = production::QuerySchedules({condition, text, from, to});
    QCOMPARE(rows.columns.size(), 14);
    QCOMPARE(rows.columns.last(), QStringLiteral("H排程單號"));
    QStringList got;
    // Column 2 is the order number, so the expected lists name the schedules by the one order each
    // of them holds.
    for (const QVariantList& r : rows.rows)
        got << r[2].toString();
    QCOMPARE(got, orders);
}

// Headers are enough here, as stepping goes from one schedule number to the next and doesn't look
// at lines.
void ScheduleStoreTest::navigation() {
    for (const char* n : {"1040801001", "1040802001", "1040803001"})
        addHeader(QString::fromUtf8(n));
    QCOMPARE(db::firstKey(production::ScheduleRecordOrder()), QStringLiteral("1040801001"));
    QCOMPARE(db::lastKey(production::ScheduleRecordOrder()), QStringLiteral("1040803001"));
    QCOMPARE(db::keyBefore(production::ScheduleRecordOrder(), QStringLiteral("1040802001")), QStringLiteral("1040801001"));
    QCOMPARE(db::keyAfter(production::ScheduleRecordOrder(), QStringLiteral("1040802001")), QStringLiteral("1040803001"));
    // Past the last record the result is empty; the step doesn't wrap round to the first.
    QCOMPARE(db::keyAfter(production::ScheduleRecordOrder(), QStringLiteral("1040803001")), QString());
    // A number another station deleted still steps to its neighbours.
    QCOMPARE(db::keyBefore(production::ScheduleRecordOrder(), QStringLiteral("1040802500")), QStringLiteral("1040802001"));
}

ZANTHE_TEST_CLASS(ScheduleStoreTest)
#include "schedule_store_test.moc"
