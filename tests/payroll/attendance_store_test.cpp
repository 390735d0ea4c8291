// The attendance store: pay-date default, overtime spans, the save's checks in order,
// numbering by day, renames, stale edits, two stations, delete.

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "leave_fixture.h"
#include "payroll/attendance_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace payroll;

namespace {

// A record that passes all checks, so a test can spoil one field and know the cause of a refusal.
// The clocks give 150 minutes, the remark has blanks around it to show trimming, and the empty
// number asks the save to assign one. Its date lies in August while the test day is in December,
// which shows which of the two the numbering follows.
AttendanceRecord overtime(const QString& number = {}, const QString& date = QStringLiteral("1040815"),
                          const QString& pay = QStringLiteral("1040905")) {
    return {{"加班單號", number}, {"員工代號", "E001"}, {"員工姓名", "王大明"}, {"加班日期", date},
            {"發薪月份", pay},    {"開始時", "18"},     {"開始分", "00"},     {"結束時", "20"},
            {"結束分", "30"},     {"備註", " 趕工 "}};
}

// The lateness counterpart: it has no clocks, so its minutes are taken as typed.
AttendanceRecord lateness(const QString& number = {}) {
    return {{"遲到單號", number}, {"員工代號", "E001"}, {"員工姓名", "王大明"}, {"遲到日期", "1040815"},
            {"發薪月份", "1040905"}, {"遲到時間", "15"}};
}

// A table name cannot be bound as a query value, so it is quoted as an identifier before it goes
// into the text.
int rows(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}

} // namespace

// Tests the store without any window. Records are maps from column name to text: CheckAttendance()
// corrects one in place or returns a refusal, SaveAttendance() writes it and returns its number,
// and ReadAttendance() fetches it again. An edit passes the record as it was loaded along with the
// changed one, and the stale and rename tests rest on that pair.
class AttendanceStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        DbTestCase::init();
        // Assigned numbers begin with this day, so the expected 1041220001 and its successors
        // depend on it.
        core::setTodayForTests(QDate(2015, 12, 20)); // ROC 1041220
        testsupport::employees({"E001", "E002", "E003", "E004"});
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // The default is the 5th of the following month, in seven digits. December carries into the
    // next year, 1041220 to 1050105, and 0991231 becomes 1000105 without a change of length. An
    // empty or impossible date gives an empty default and no error.
    void payDateDefault_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("pay");
        QTest::newRow("mid month") << "1040815" << "1040905";
        QTest::newRow("end of January") << "1040131" << "1040205";
        QTest::newRow("December to January") << "1041220" << "1050105";
        QTest::newRow("leap day") << "1050229" << "1050305";
        QTest::newRow("two-digit year") << "0991231" << "1000105";
        QTest::newRow("no date") << "" << "";
        QTest::newRow("impossible") << "1040230" << "";
    }
    void payDateDefault() {
        QFETCH(QString, date);
        QFETCH(QString, pay);
        QCOMPARE(DefaultPayDate(date), pay);
    }

    // An end earlier than the start counts as the next day: 22:00 is minute 1320 and 01:00 is
    // minute 60, so 60 - 1320 + 1440 = 180. Hours are the minutes over 60, rounded to two places
    // with no trailing zeros: 100 gives 1.67 and 120 gives 2.
    void overtimeSpan_data() {
        QTest::addColumn<QStringList>("clock");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("hours");
        QTest::newRow("18:00-20:30") << QStringList{"18", "00", "20", "30"} << "150" << "2.5";
        QTest::newRow("17:30-19:10") << QStringList{"17", "30", "19", "10"} << "100" << "1.67";
        QTest::newRow("09:00-09:05") << QStringList{"09", "00", "09", "05"} << "5" << "0.08";
        QTest::newRow("08:00-10:00 whole") << QStringList{"08", "00", "10", "00"} << "120" << "2";
        QTest::newRow("22:00-01:00 across midnight") << QStringList{"22", "00", "01", "00"} << "180" << "3";
        QTest::newRow("10:30-10:10 across midnight") << QStringList{"10", "30", "10", "10"} << "1420" << "23.67";
        // Hours past 24 are not refused here: 25 x 60 - 9 x 60 = 960 minutes.
        QTest::newRow("hour 25 counted as typed") << QStringList{"9", "0", "25", "0"} << "960" << "16";
        QTest::newRow("one box empty") << QStringList{"18", "", "20", "30"} << "" << "";
    }
    void overtimeSpan() {
        QFETCH(QStringList, clock);
        QFETCH(QString, minutes);
        QFETCH(QString, hours);
        const auto span = ComputeOvertime(clock[0], clock[1], clock[2], clock[3]);
        // With a box missing there is no span at all; it is turned into empty texts so that the
        // row can sit in the same table as the others.
        QCOMPARE(span ? span->minutes : QString(), minutes);
        QCOMPARE(span ? span->hours : QString(), hours);
    }

    // Each refusal in its order, with nothing written.
    void saveChecks_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("warning");
        // Only an empty code is no employee; a code's name is the master's.
        QTest::newRow("no code") << "員工代號"
                                 << "" << false << "「員工」、「加班日期」欄位不可為空白!" << false;
        // A blank number is refused only while editing; in a new record it means that the save is
        // to assign one.
        QTest::newRow("key blank while editing") << "加班單號"
                                                 << " " << true << "「加班單號」欄位不可為空白!" << false;
        QTest::newRow("no date") << "加班日期"
                                 << "" << false << "「員工」、「加班日期」欄位不可為空白!" << false;
        QTest::newRow("bad date") << "加班日期"
                                  << "1040230" << false << "「加班日期」日期輸入錯誤!" << true;
        // The check does not fill in the default pay date: an empty one is refused like a wrong
        // one.
        QTest::newRow("empty pay date") << "發薪月份"
                                        << "" << false << "「發薪月份」日期輸入錯誤!" << true;
        // Five digits are read as year and month, so this fails for its month 13; 10409 is
        // accepted in checkNormalises().
        QTest::newRow("bad pay month") << "發薪月份"
                                       << "10413" << false << "「發薪月份」日期輸入錯誤!" << true;
        QTest::newRow("four-digit pay date") << "發薪月份"
                                             << "0408" << false << "「發薪月份」日期輸入錯誤!" << true;
        QTest::newRow("clock of letters")
            << "開始時"
            << "ab" << false << "「開始時間」不是正確的數字, 無法儲存!" << false;
        QTest::newRow("clock below zero") << "結束時"
                                          << "-1" << false << "「結束時間」不可為負數, 無法儲存!" << false;
    }
    void saveChecks() {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, editing);
        QFETCH(QString, message);
        QFETCH(bool, warning);
        AttendanceRecord r = overtime();
        r[column] = value;
        // The check is called alone, with no save after it, so the row count below proves that
        // checking writes nothing.
        const auto refusal = CheckAttendance(overtimeKind(), r, editing);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->title, QStringLiteral("錯誤"));
        QCOMPARE(refusal->warning, warning);
        QCOMPARE(rows(QStringLiteral("加班資料")), 0);
    }

    // Minutes as a second program would hand them to the save, past the window's check.
    void minutesRefusedBySave_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative") << "-15"
                                  << "「遲到時間」不可為負數, 無法儲存!";
        // QString's own number conversion accepts both "inf" and "1e3", so a test for "converts to
        // a number" would let these two through.
        QTest::newRow("infinite") << "inf"
                                  << "「遲到時間」不是正確的數字, 無法儲存!";
        QTest::newRow("exponent") << "1e3"
                                  << "「遲到時間」不是正確的數字, 無法儲存!";
    }
    void minutesRefusedBySave() {
        QFETCH(QString, minutes);
        QFETCH(QString, message);
        // A good record is stored first, as the base for the edit and to show afterwards that its
        // 15 minutes were not touched.
        const QString number = SaveAttendance(latenessKind(), lateness());
        const AttendanceRecord loaded = *ReadAttendance(latenessKind(), number);
        // Adding and editing are both tried, since the save must refuse the minutes either way.
        for (const bool editing : {false, true}) {
            AttendanceRecord r = editing ? loaded : lateness();
            r[QStringLiteral("遲到時間")] = minutes;
            try {
                // An empty optional makes this an add; the loaded record makes it an edit of that
                // record.
                SaveAttendance(latenessKind(), r, editing ? std::optional(loaded) : std::nullopt);
                QFAIL("the minutes were saved");
            } catch (const core::AmountRefused& e) {
                QCOMPARE(e.message(), message);
            }
        }
        // One row means that the refused add left nothing behind, and the 15 below means the same
        // for the refused edit.
        QCOMPARE(rows(QStringLiteral("遲到資料")), 1);
        QCOMPARE(ReadAttendance(latenessKind(), number)->value("遲到時間"), QStringLiteral("15"));
    }

    void checkNormalises() {
        // A date of six digits is taken as having a two-digit year, so 040815 becomes year 004 and
        // not 104.
        AttendanceRecord r = overtime({}, QStringLiteral("040815"), QStringLiteral("10409"));
        r[QStringLiteral("開始時")] = QStringLiteral("9");
        r[QStringLiteral("開始分")] = QStringLiteral("0");
        r[QStringLiteral("加班時間")] = QStringLiteral("999"); // typed, then the clock wins
        // No refusal means the record passed, and r now holds the corrected values that the lines
        // below read.
        QVERIFY(!CheckAttendance(overtimeKind(), r, false));
        QCOMPARE(r.value("加班日期"), QStringLiteral("0040815"));
        QCOMPARE(r.value("發薪月份"), QStringLiteral("1040905")); // a month is paid on its 5th
        QCOMPARE(r.value("開始時"), QStringLiteral("09"));
        QCOMPARE(r.value("開始分"), QStringLiteral("00"));
        // From 09:00 to 20:30 is 1230 - 540 = 690 minutes, or 11.5 hours, and it replaces the
        // typed 999.
        QCOMPARE(r.value("加班時間"), QStringLiteral("690"));
        QCOMPARE(r.value("加班工時"), QStringLiteral("11.5"));
        // Without all four clocks the typed minutes stand and no hours are made.
        AttendanceRecord typed = overtime();
        // One missing clock box is enough to switch the calculation off.
        typed[QStringLiteral("結束分")] = QString();
        typed[QStringLiteral("加班時間")] = QStringLiteral("90");
        QVERIFY(!CheckAttendance(overtimeKind(), typed, false));
        QCOMPARE(typed.value("加班時間"), QStringLiteral("90"));
        QVERIFY(typed.value("加班工時").isEmpty());
    }

    void numbering() {
        const QString first = SaveAttendance(overtimeKind(), overtime());
        // The number is the day of saving, 1041220, and a serial of three digits. The record's own
        // date, 1040815, plays no part.
        QCOMPARE(first, QStringLiteral("1041220001"));
        QCOMPARE(SaveAttendance(overtimeKind(), overtime()), QStringLiteral("1041220002"));
        // Continues after the day's highest, typed ones included; other days do not count.
        SaveAttendance(overtimeKind(), overtime(QStringLiteral("1041220007")));
        SaveAttendance(overtimeKind(), overtime(QStringLiteral("1041221001")));
        SaveAttendance(overtimeKind(), overtime(QStringLiteral("X1")));
        // The serial follows 007, and the gap from 003 to 006 is not filled. 1041221001 is higher
        // but belongs to another day, and X1 fits no day.
        QCOMPARE(SaveAttendance(overtimeKind(), overtime()), QStringLiteral("1041220008"));
        // The deleted highest is taken again.
        DeleteAttendance(overtimeKind(), QStringLiteral("1041220008"));
        QCOMPARE(SaveAttendance(overtimeKind(), overtime()), QStringLiteral("1041220008"));
        // Lateness numbers on their own.
        QCOMPARE(SaveAttendance(latenessKind(), lateness()), QStringLiteral("1041220001"));
        // Stored trimmed.
        QCOMPARE(ReadAttendance(overtimeKind(), first)->value("備註"), QStringLiteral("趕工"));
    }

    void overflowRefused() {
        // 999 is the last serial that three digits can hold. The next save throws and neither
        // wraps round nor grows a digit, and the count below shows that it wrote nothing.
        SaveAttendance(overtimeKind(), overtime(QStringLiteral("1041220999")));
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, SaveAttendance(overtimeKind(), overtime()));
        QCOMPARE(rows(QStringLiteral("加班資料")), 1);
    }

    void typedNumberTaken() {
        SaveAttendance(latenessKind(), lateness(QStringLiteral("L1")));
        try {
            // A typed number is never replaced by a free one: the clash comes back as a database
            // error, which isDuplicateKey() tells from other failures so that the caller can show
            // the message checked below.
            SaveAttendance(latenessKind(), lateness(QStringLiteral("L1")));
            QFAIL("a taken number was saved");
        } catch (const db::Error& e) {
            QVERIFY(db::isDuplicateKey(e));
        }
        QCOMPARE(rows(QStringLiteral("遲到資料")), 1);
        QCOMPARE(DuplicateNumberMessage(latenessKind()), QStringLiteral("遲到單號重複!"));
    }

    void renameAndStale() {
        const QString n = SaveAttendance(latenessKind(), lateness());
        const AttendanceRecord loaded = *ReadAttendance(latenessKind(), n);
        AttendanceRecord changed = loaded;
        changed[QStringLiteral("遲到單號")] = QStringLiteral("L9");
        changed[QStringLiteral("遲到時間")] = QStringLiteral("30");
        // The third argument says which record is being edited, so the number in the changed
        // record can be a new one. The old number must then find nothing.
        QCOMPARE(SaveAttendance(latenessKind(), changed, loaded), QStringLiteral("L9"));
        QVERIFY(!ReadAttendance(latenessKind(), n));
        QCOMPARE(ReadAttendance(latenessKind(), QStringLiteral("L9"))->value("遲到時間"), QStringLiteral("30"));
        // Saved from the older screen: refused, nothing written.
        AttendanceRecord again = loaded;
        again[QStringLiteral("遲到時間")] = QStringLiteral("45");
        // The loaded copy still carries the old number, which no longer exists, so the edit is
        // refused as stale and does not bring the record back under that number.
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SaveAttendance(latenessKind(), again, loaded));
        QCOMPARE(AttendanceNumbers(latenessKind()), QStringList{"L9"});
        // Renamed to no number: refused, the record keeps its own.
        const AttendanceRecord now = *ReadAttendance(latenessKind(), QStringLiteral("L9"));
        // The copy to edit is read afresh, so the refusal comes from the blank number and not from
        // staleness.
        AttendanceRecord unnamed = now;
        unnamed[QStringLiteral("遲到單號")] = QStringLiteral(" ");
        try {
            SaveAttendance(latenessKind(), unnamed, now);
            QFAIL("saved without a number");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("「遲到單號」欄位不可為空白!"));
        }
        QCOMPARE(AttendanceNumbers(latenessKind()), QStringList{"L9"});
    }

    void twoStations() {
        // The helper returns the error text of the other station, so an empty string means that
        // its save went through. The next save here then has to count that station's record and
        // take 002.
        QCOMPARE(testsupport::onOtherStation([] { SaveAttendance(overtimeKind(), overtime()); }), QString());
        QCOMPARE(SaveAttendance(overtimeKind(), overtime()), QStringLiteral("1041220002"));
        QCOMPARE(AttendanceNumbers(overtimeKind()), (QStringList{"1041220001", "1041220002"}));
        // An edit another station saved first makes this one stale.
        const AttendanceRecord loaded = *ReadAttendance(overtimeKind(), QStringLiteral("1041220001"));
        QCOMPARE(testsupport::onOtherStation([&] {
                     AttendanceRecord r = loaded;
                     r[QStringLiteral("備註")] = QStringLiteral("乙");
                     SaveAttendance(overtimeKind(), r, loaded);
                 }),
                 QString());
        AttendanceRecord mine = loaded;
        mine[QStringLiteral("備註")] = QStringLiteral("甲");
        // The record still exists under its number this time; what makes the edit stale is that
        // its remark no longer equals the loaded one. Without that comparison 甲 would silently
        // overwrite 乙.
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SaveAttendance(overtimeKind(), mine, loaded));
        QCOMPARE(ReadAttendance(overtimeKind(), QStringLiteral("1041220001"))->value("備註"), QStringLiteral("乙"));
    }

    // The option picks the column searched: 0 number, 1 employee code, 2 name, 3 pay date. The
    // expected keys also fix the order, highest number first: with an empty start date A4 comes
    // before A1 although its date is earlier.
    void queryList_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        const QString from = QStringLiteral("1040601"), to = QStringLiteral("1040831");
        // A3 lies exactly on the end date, so the upper bound is included; A4, dated 1040501,
        // falls before the start.
        QTest::newRow("number, empty text, in range") << 0 << "" << from << to << QStringList{"A3", "A2", "A1"};
        QTest::newRow("number contains") << 0 << "2" << from << to << QStringList{"A2"};
        QTest::newRow("code contains, any case") << 1 << "e00" << from << to << QStringList{"A3", "A2", "A1"};
        QTest::newRow("name contains") << 2 << "小" << from << to << QStringList{"A2"};
        QTest::newRow("quote literal") << 2 << "O'B" << from << to << QStringList{"A3"};
        // Taken as a wildcard, the percent sign would match all three names in the range; taken
        // literally it finds only the name 10%.
        QTest::newRow("percent literal") << 2 << "%" << from << to << QStringList{"A1"};
        // The pay date search ignores the date range, so A4 is found. A3 is left out because it is
        // paid in 1041005.
        QTest::newRow("pay date, any date") << 3 << "10409" << "" << "" << QStringList{"A4", "A2", "A1"};
        // The two ends differ when empty: no end date finds nothing, while no start date leaves
        // the range open below. The print panel differs here, as its empty end box means no upper
        // bound.
        QTest::newRow("empty end date") << 0 << "" << from << "" << QStringList{};
        QTest::newRow("empty start date") << 0 << "" << "" << "1040731" << QStringList{"A4", "A1"};
    }
    void queryList() {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        const QStringList cols{"遲到單號", "員工代號", "員工姓名", "遲到日期", "發薪月份", "遲到時間"};
        // Rows are inserted directly and not through the save, so names such as 10% and O'Brien
        // stay exactly as the search needs them.
        testsupport::insertRow(QStringLiteral("遲到資料"), cols, QStringList{"A1", "E001", "10%", "1040701", "1040905", "5"});
        testsupport::insertRow(QStringLiteral("遲到資料"), cols, QStringList{"A2", "E002", "李小華", "1040815", "1040905", "7"});
        testsupport::insertRow(QStringLiteral("遲到資料"), cols, QStringList{"A3", "E003", "O'Brien", "1040831", "1041005", "9"});
        testsupport::insertRow(QStringLiteral("遲到資料"), cols, QStringList{"A4", "E004", "陳", "1040501", "1040905", "1"});
        const db::ListRows rows = AttendanceList(latenessKind(), {option, text, from, to});
        // The keys are read from the last column, which repeats the record's number. Code that
        // picks a row relies on it staying last.
        QStringList keys;
        for (const QVariantList& r : rows.rows)
            keys << r.last().toString();
        QCOMPARE(keys, expected);
        QCOMPARE(rows.columns, (QStringList{"遲到單號", "員工", "遲到日期", "發薪日期", "遲到時間", "備註", "H遲到單號"}));
    }

    // Code and name share one cell, and so do the hour and minute of the start. One null part
    // empties the whole cell: B2 has no name and B1 no minute, so each shows one of the two cases.
    void queryListJoinsEmployee() {
        testsupport::insertRow(QStringLiteral("加班資料"), QStringList{"加班單號", "員工代號", "員工姓名", "加班日期", "開始時", "開始分"},
                               QVariantList{"B1", "E001", "王", "1040801", "18", QVariant()});
        testsupport::insertRow(QStringLiteral("加班資料"), QStringList{"加班單號", "員工代號", "員工姓名", "加班日期", "開始時", "開始分"},
                               QVariantList{"B2", "E002", QVariant(), "1040802", "18", "30"});
        const db::ListRows rows = AttendanceList(overtimeKind(), {1, QString(), "1040801", "1040831"});
        QCOMPARE(rows.rows.size(), 2);
        // Row 0 is B2, as the list begins with the highest number.
        QCOMPARE(rows.rows[0].value(1).toString(), QString()); // no name: an empty cell
        QCOMPARE(rows.rows[0].value(4).toString(), QStringLiteral("18：30"));
        QCOMPARE(rows.rows[1].value(1).toString(), QStringLiteral("E001  王"));
        QCOMPARE(rows.rows[1].value(4).toString(), QString());
        // The list needs one width for each column, so adding a column means adding a width to the
        // kind as well.
        QCOMPARE(rows.columns.size(), overtimeKind().listWidths.size());
    }

    void deleteAndNewest() {
        SaveAttendance(latenessKind(), lateness());
        SaveAttendance(latenessKind(), lateness());
        // The newest record is the last key in the store's record order, and deleting it makes the
        // one before it the newest.
        QCOMPARE(db::lastKey(AttendanceRecordOrder(latenessKind())), QStringLiteral("1041220002"));
        DeleteAttendance(latenessKind(), QStringLiteral("1041220002"));
        QCOMPARE(AttendanceNumbers(latenessKind()), QStringList{"1041220001"});
        DeleteAttendance(latenessKind(), QStringLiteral("1041220001"));
        // With no records left the key is empty and nothing is thrown, so a caller has to be ready
        // for an empty key.
        QVERIFY(db::lastKey(AttendanceRecordOrder(latenessKind())).isEmpty());
    }
};

ZANTHE_TEST_CLASS(AttendanceStoreTest)
#include "attendance_store_test.moc"
