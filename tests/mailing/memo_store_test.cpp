// Memo numbering, saving with the stale guard, paging, the query and the print range.

#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "mailing/memo_store.h"
#include "memo_fixtures.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace mailing;
using memofixtures::memo;

namespace {
// Sorted by code, so a test can compare the whole table with a plain list whatever the order of
// the inserts.
QStringList codes() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"代號\" FROM \"備忘錄\" ORDER BY \"代號\""));
    while (q.next())
        out << q.value(0).toString();
    return out;
}
// The memo's code is taken from the last column of a row, H代號, not from the first; the column
// check in query() keeps that place fixed.
QStringList keys(const db::ListRows& rows) {
    QStringList out;
    for (const QVariantList& r : rows.rows)
        out << r.last().toString();
    return out;
}
} // namespace

// Runs the memo store against a real table with the day pinned to 1141217, which lets expected
// codes be written out in full. Slots ending in _data supply the rows for the slot of the same
// name.
class MemoStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { core::setTodayForTests(QDate(2025, 12, 17)); } // 1141217
    void cleanupTestCase() { testsupport::pinTestDay(); }
    void newCode_data();
    void newCode();
    void hundredthMemoOfADayIsRefused();
    void save_data();
    void save();
    void paging();
    void pagingFollowsOtherStations();
    void query_data();
    void query();
    void printRange_data();
    void printRange();
    void twoStationsDrawDistinctCodes();
};

// A new code is the seven digits of today plus a two-digit serial, one above the highest serial of
// that day. Gaps are not filled: after 01 and 06 comes 07.
void MemoStoreTest::newCode_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of the day") << QStringList{"114121699"} << "114121701";
    QTest::newRow("next of the day") << QStringList{"114121701", "114121706"} << "114121707";
    QTest::newRow("typed code with letters in its tail counts nothing")
        << QStringList{"1141217AB"} << "114121701";
    // As text, ZZ sorts above 03, yet the next serial is 04: a tail that is not a number must not
    // take part when the highest serial is looked up.
    QTest::newRow("letters above the day's serials") << QStringList{"114121703", "1141217ZZ"} << "114121704";
    QTest::newRow("ninety-ninth") << QStringList{"114121798"} << "114121799";
    // 114121801 carries the prefix of the next day, so 1141217 has no serial yet and starts at 01.
    QTest::newRow("dated another day takes today's prefix") << QStringList{"114121801"} << "114121701";
}

void MemoStoreTest::newCode() {
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    for (const QString& c : existing)
        memo(c);
    // An empty code with no old code and no loaded memo means an add, and the store draws the
    // code. The memo is dated 1130101, so a prefix taken from the memo's date instead of the clock
    // would show up here.
    QCOMPARE(SaveMemo({{QString(), QStringLiteral("1130101"), QString(), QString()}, {}, {}}), expected);
    QVERIFY(codes().contains(expected));
    QCOMPARE(ReadMemo(expected)->日期, QStringLiteral("1130101")); // the memo's own date is kept
}

void MemoStoreTest::hundredthMemoOfADayIsRefused() {
    // 99 is the last serial that fits in two digits. One more has to raise SerialOverflow instead
    // of growing the code to ten characters.
    memo(QStringLiteral("114121799"));
    try {
        SaveMemo({{QString(), QStringLiteral("1141217"), QStringLiteral("甲"), QString()}, {}, {}});
        QFAIL("saved past 99");
    } catch (const db::SerialOverflow& e) {
        QVERIFY(e.text().contains(QStringLiteral("流水號")));
    }
    // The refused save left no row behind.
    QCOMPARE(codes(), QStringList{"114121799"});
}

// A row gives the code typed in the form, the code the memo was loaded under, what happens in
// between, the codes left in the table and the expected failure. An empty oldCode means add; a
// typed code that differs from oldCode means rename.
void MemoStoreTest::save_data() {
    QTest::addColumn<QString>("typedCode");
    QTest::addColumn<QString>("oldCode");
    QTest::addColumn<QString>("otherStation"); // "change", "delete" or ""
    QTest::addColumn<QStringList>("expectedCodes");
    QTest::addColumn<QString>("failure"); // "stale", "duplicate" or ""
    QTest::newRow("add") << ""
                         << ""
                         << "" << QStringList{"114121601", "114121602", "114121701"} << "";
    QTest::newRow("edit keeps the code") << "114121601"
                                         << "114121601"
                                         << "" << QStringList{"114121601", "114121602"} << "";
    QTest::newRow("edit renames") << "A1"
                                  << "114121601"
                                  << "" << QStringList{"114121602", "A1"} << "";
    QTest::newRow("renamed onto another memo") << "114121602"
                                               << "114121601"
                                               << "" << QStringList{"114121601", "114121602"} << "duplicate";
    QTest::newRow("changed by another station")
        << "114121601"
        << "114121601"
        << "change" << QStringList{"114121601", "114121602"} << "stale";
    QTest::newRow("deleted by another station") << "114121601"
                                                << "114121601"
                                                << "delete" << QStringList{"114121602"} << "stale";
}

// Plays one save from load to result. The memo is read first, the other station then changes or
// deletes it, and only after that does SaveMemo run with the copy read earlier. Reading after the
// interference would give the guard nothing to notice.
void MemoStoreTest::save() {
    QFETCH(QString, typedCode);
    QFETCH(QString, oldCode);
    QFETCH(QString, otherStation);
    QFETCH(QStringList, expectedCodes);
    QFETCH(QString, failure);
    memo(QStringLiteral("114121601"), QStringLiteral("1141216"), QStringLiteral("業務部"),
         QStringLiteral("舊"));
    memo(QStringLiteral("114121602"));
    // This copy keeps the text 舊 even when the row is changed below, and that difference is what
    // makes the save stale.
    const std::optional<Memo> loaded = ReadMemo(QStringLiteral("114121601"));
    if (otherStation == u"change")
        db::exec(QStringLiteral("UPDATE \"備忘錄\" SET \"摘要\" = '別人改的' WHERE \"代號\" = '114121601'"));
    if (otherStation == u"delete") DeleteMemo(QStringLiteral("114121601"));
    // The values carry outer blanks on purpose, to be trimmed by the save; the checks at the end
    // look for the trimmed forms.
    MemoSave s{
        {typedCode, QStringLiteral(" 1141217 "), QStringLiteral(" 全體同仁 "), QStringLiteral("新\n內容 ")},
        oldCode,
        oldCode.isEmpty() ? std::nullopt : loaded};
    QString saved;
    // Handlers are tried in order, so a stale record is settled by the first one and does not
    // reach the duplicate key check in the second.
    try {
        saved = SaveMemo(s);
        QVERIFY2(failure.isEmpty(), "saved");
    } catch (const db::StaleRecord&) {
        QCOMPARE(failure, QStringLiteral("stale"));
    } catch (const db::Error& e) {
        QCOMPARE(failure, QStringLiteral("duplicate"));
        QVERIFY(db::isDuplicateKey(e));
    }
    // Checked after failures too: a refused rename must leave both codes as they were, and a save
    // of a deleted memo must not bring it back.
    QCOMPARE(codes(), expectedCodes);
    if (failure.isEmpty()) {
        const Memo m = *ReadMemo(saved);
        QCOMPARE(m.日期, QStringLiteral("1141217"));
        QCOMPARE(m.對象, QStringLiteral("全體同仁"));
        // Trimming takes the trailing blank but keeps the line break inside the text.
        QCOMPARE(m.摘要, QStringLiteral("新\n內容"));
    } else if (otherStation.isEmpty()) {
        // Reached only by the rename onto an existing code. Another station's change would have
        // replaced 舊 itself, so those rows are not checked here.
        QCOMPARE(ReadMemo(QStringLiteral("114121601"))->摘要, QStringLiteral("舊")); // rolled back
    }
}

void MemoStoreTest::paging() {
    // With no memos in the table, both the last key and a neighbour come back as an empty string,
    // not as an error.
    QCOMPARE(db::lastKey(MemoRecordOrder()), QString());
    QCOMPARE(db::keyAfter(MemoRecordOrder(), QStringLiteral("X")), QString());
    // A1 sorts after the codes that start with a digit, which makes it the last record here even
    // though it holds no date.
    for (const char* c : {"114010101", "114010105", "114020101", "A1"})
        memo(QString::fromLatin1(c));
    QCOMPARE(db::firstKey(MemoRecordOrder()), QStringLiteral("114010101"));
    QCOMPARE(db::lastKey(MemoRecordOrder()), QStringLiteral("A1"));
    QCOMPARE(db::keyAfter(MemoRecordOrder(), QStringLiteral("114010101")), QStringLiteral("114010105"));
    // The starting key need not exist: 114010102 is in no row, and the next higher code,
    // 114010105, is the answer.
    QCOMPARE(db::keyAfter(MemoRecordOrder(), QStringLiteral("114010102")), QStringLiteral("114010105")); // across a gap
    QCOMPARE(db::keyBefore(MemoRecordOrder(), QStringLiteral("114020101")), QStringLiteral("114010105"));
    QCOMPARE(db::keyBefore(MemoRecordOrder(), QStringLiteral("114010101")), QString()); // the first
    QCOMPARE(db::keyAfter(MemoRecordOrder(), QStringLiteral("A1")), QString());         // the last
}

void MemoStoreTest::pagingFollowsOtherStations() {
    memo(QStringLiteral("114010101"));
    memo(QStringLiteral("114010103"));
    memo(QStringLiteral("114010105"));
    // The work is handed to another station, and what goes wrong there comes back as text, so an
    // empty string means both steps were done.
    const QString failure = testsupport::onOtherStation([] {
        DeleteMemo(QStringLiteral("114010103"));
        memo(QStringLiteral("114010104"));
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // From a memo another station deleted, to its neighbours as they are now.
    QCOMPARE(db::keyAfter(MemoRecordOrder(), QStringLiteral("114010103")), QStringLiteral("114010104"));
    // The gap left by 114010103 now lies between 114010101 and 114010104, and the lookups go by
    // comparing codes, so the deleted one still serves as a starting point.
    QCOMPARE(db::keyBefore(MemoRecordOrder(), QStringLiteral("114010103")), QStringLiteral("114010101"));
}

// Condition 0 matches the start of the code, 1 any part of the addressee and 2 any part of the
// text. The date limits apply along with the condition, and the expected lists run from the
// highest code down.
void MemoStoreTest::query_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    // 104090101 is dated 1040831 and so lies within the dates, but its code does not start with
    // 104081.
    QTest::newRow("code prefix within dates") << 0 << "104081"
                                              << "1040601"
                                              << "1040831" << QStringList{"104081502", "104081501"};
    // Both ends of the date range count: 104090101 is dated exactly 1040831 and is listed.
    QTest::newRow("empty condition, all in range")
        << 0 << ""
        << "1040801"
        << "1040831" << QStringList{"104090101", "104081502", "104081501"};
    QTest::newRow("addressee contains") << 1 << "業務"
                                        << "1040101"
                                        << "1041231" << QStringList{"104081502", "104081501"};
    QTest::newRow("text contains, case blind") << 2 << "abc"
                                               << "1040101"
                                               << "1041231" << QStringList{"104081501"};
    // An empty start sorts below every date, so it sets no lower limit; the end date alone leaves
    // just the July memo.
    QTest::newRow("empty start date") << 0 << ""
                                      << ""
                                      << "1040731" << QStringList{"104070101"};
    QTest::newRow("quote is plain text") << 2 << "O'Neil"
                                         << ""
                                         << "1041231" << QStringList{"104070101"};
    // Read as a wildcard, the percent sign would let 100% match the text 100 元 of 104081502 as
    // well.
    QTest::newRow("percent is literal") << 2 << "100%"
                                        << ""
                                        << "1041231" << QStringList{"104090101"};
    QTest::newRow("underscore is literal") << 2 << "a_b"
                                           << ""
                                           << "1041231" << QStringList{"104090101"};
    // An empty end date does not mean open-ended: no stored date sorts at or below an empty
    // string, so nothing is found.
    QTest::newRow("empty end date") << 0 << ""
                                    << "1040101"
                                    << "" << QStringList{};
}

void MemoStoreTest::query() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    memo(QStringLiteral("104070101"), QStringLiteral("1040701"), QStringLiteral("客戶"),
         QStringLiteral("給 O'Neil"));
    memo(QStringLiteral("104081501"), QStringLiteral("1040815"), QStringLiteral("業務部"),
         QStringLiteral("xABCx"));
    memo(QStringLiteral("104081502"), QStringLiteral("1040815"), QStringLiteral("業務員"),
         QStringLiteral("100 元"));
    // Dated in August, numbered in September: the date decides.
    memo(QStringLiteral("104090101"), QStringLiteral("1040831"), QStringLiteral("全體"),
         QStringLiteral("100% a_b"));
    const db::ListRows rows = QueryMemos({condition, text, from, to});
    // The list stands in parentheses because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    QCOMPARE(rows.columns, (QStringList{"代號", "日期", "對象", "摘要", "H代號"}));
    QCOMPARE(keys(rows), expected);
}

// The first value chooses the kind of range: -8 takes the one code in the second value, -9 takes
// the whole table, and anything else is the lower bound of a range of codes compared as text.
void MemoStoreTest::printRange_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("count");
    QTest::newRow("single") << "-8"
                            << "104081502" << 1;
    QTest::newRow("single gone") << "-8"
                                 << "104081599" << 0;
    QTest::newRow("all") << "-9"
                         << "" << 4;
    // The lower bound belongs to the range: 104081502 itself and 104083101 make two.
    QTest::newRow("from the shown memo up") << "104081502"
                                            << "zzzzzzzzz" << 2;
    // 1040831 followed by a serial compares above 1040831: the last day is left out.
    QTest::newRow("dates as codes leave out the last day") << "1040801"
                                                           << "1040831" << 2;
    // The quote has to reach the database as part of the bound and not end a literal, which would
    // be an SQL error instead of a count of 0.
    QTest::newRow("quote in a bound") << "'"
                                      << "1'" << 0;
}

void MemoStoreTest::printRange() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, count);
    for (const char* c : {"104073101", "104080101", "104081502", "104083101"})
        memo(QString::fromLatin1(c));
    // The count and the print query are two separate paths to the same range. They have to agree,
    // or the count would promise something other than what prints.
    QCOMPARE(CountMemosToPrint({from, to}), count);
    const MemoPrintSql q = MemoPrintQuery({from, to});
    QSqlQuery rows = db::exec(q.sql, q.args);
    QStringList got;
    while (rows.next())
        got << rows.value(0).toString();
    QCOMPARE(got.size(), count);
    // The query itself must return the memos in rising order of code, as they are to be printed.
    QStringList sorted = got;
    sorted.sort();
    QCOMPARE(got, sorted);
}

void MemoStoreTest::twoStationsDrawDistinctCodes() {
    // The test needs two connections writing at the same time, so it is skipped on any other
    // backend.
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    // Each station saves five memos without a code, so both draw from the same day's serials. The
    // station's number goes in as the addressee.
    const QStringList got = testsupport::runTwoStations([](int which) {
        QStringList mine;
        for (int i = 0; i < 5; ++i)
            mine << SaveMemo(
                {{QString(), QStringLiteral("1141217"), QString::number(which), QString()}, {}, {}});
        return mine;
    });
    QCOMPARE(got.size(), 10);
    // A set drops repeats, so a serial handed out twice would bring the size below 10.
    QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), 10);
    // Ten saves into an empty day use up 01 to 10 without a gap, hence only the prefixes ending in
    // 0 and 1.
    for (const QString& c : got)
        QVERIFY2(c.startsWith(QStringLiteral("11412170")) || c.startsWith(QStringLiteral("11412171")),
                 qPrintable(c));
    QCOMPARE(codes().size(), 10);
}

ZANTHE_TEST_CLASS(MemoStoreTest)
#include "memo_store_test.moc"
