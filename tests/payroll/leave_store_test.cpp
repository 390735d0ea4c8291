// Leave records and the annual-leave balance: the year rows follow every save and
// delete, the missing-year question, records counted nowhere, two stations, checks.

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "leave_fixture.h"
#include "payroll/attendance_store.h"
#include "payroll/employee_subrecords.h"
#include "payroll/schema.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace payroll;
using testsupport::entitlement;

namespace {

// kind, date, days, hours
AttendanceRecord leave(const QStringList& f, const QString& code = QStringLiteral("E001"),
                       const QString& name = QStringLiteral("王大明")) {
    // A blank number asks SaveAttendance for a new one. A test that edits or claims a number has
    // to fill this field in first.
    return {{"請假單號", ""},        {"員工代號", code},   {"員工姓名", name},  {"請假日期", f.value(1)},
            {"發薪月份", "1040405"}, {"請假類別", f.value(0)}, {"請假工時1", f.value(2)}, {"請假工時2", f.value(3)},
            {"請假原因", "家事"}};
}

// "taken/left" of each year row, in code and year order.
QString balances() {
    // The order is fixed because tests compare the whole string or its start. A blank taken figure
    // prints as nothing, so an untouched row reads "E001 104:/7" and stays distinct from a counted
    // zero, "0/7".
    QSqlQuery q = db::exec(QStringLiteral(
        R"(SELECT "員工代號", "年度", "已休天數", "剩餘天數" FROM "員工特休" ORDER BY "員工代號", "年度")"));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2:%3/%4").arg(db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3));
    return out.join(QStringLiteral(" "));
}

int leaveRows() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請假資料")")).toInt();
}

// The year whose balance this record was counted in. Blank means it was counted nowhere, and then
// an edit or delete has nothing to give back.
QString rememberedYear(const QString& number) {
    return db::scalar(QStringLiteral(R"(SELECT "特休年度" FROM "請假資料" WHERE "請假單號" = ?)"), {number})
        .toString()
        .trimmed();
}

// Yes or No, remembering what was asked.
struct Answer {
    bool yes;
    QStringList asked;
    // The returned callback holds a pointer to this Answer, so the object must stay in place until
    // the save that uses it has returned.
    MissingYearQuestion question() {
        return [this](const QString& q) {
            asked << q;
            return yes;
        };
    }
};

} // namespace

// Qt Test runs init and cleanup around each data row as well as each plain test. Every row
// therefore starts from the same three year rows and no leave records, which the fixed numbers and
// counts below rely on.
class LeaveStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        DbTestCase::init();
        // New record numbers begin with this day, so the first one saved in a test is 1041220001.
        core::setTodayForTests(QDate(2015, 12, 20)); // ROC 1041220
        testsupport::employees({"E001", "E002", "E003", "E004"});
        // Taken starts blank, not 0: a test can tell a row that was never written ("/7") from one
        // that was counted and given back ("0/7").
        entitlement("E001", "104", "7", "", "7");
        // 10 granted less 1 taken would leave 9. The stored 3 therefore survives only while
        // nothing recalculates this row, and 1/9 in a result shows that it was rewritten.
        entitlement("E001", "105", "10", "1", "3"); // 剩餘 edited by hand
        entitlement("E002", "104", "5", "0", "5");
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // Qt Test pairs this with leaveDays by the _data suffix, so the two must be renamed together.
    // The same holds for the other pairs here.
    void leaveDays_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<double>("expected");
        QTest::newRow("1 day 4 hours") << "1" << "4" << 1.5;
        // Eight hours make a day: 2.5 / 8 = 0.3125, and the half at the fourth decimal rounds up
        // to 0.313.
        QTest::newRow("2.5 hours") << "" << "2.5" << 0.313;
        QTest::newRow("half an hour") << "" << "0.5" << 0.063;
        // Only the hours part is rounded to three decimals. 1 / 8 = 0.125 is added to 0.0004 as
        // typed, giving 0.1254; rounding the sum would give 0.125.
        QTest::newRow("hours rounded, days not") << "0.0004" << "1" << 0.1254;
        QTest::newRow("empty") << "" << "" << 0.0;
        // The calculation reads the number a text starts with, so 2 days and 8 hours make 3.
        // Saving is stricter: refusedTimeLeavesBalance has the same "2天" refused.
        QTest::newRow("leading number") << "2天" << "8" << 3.0;
    }
    void leaveDays() {
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(double, expected);
        QCOMPARE(LeaveDays(days, hours).toDouble(), expected);
    }

    void annualLeaveKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("annual");
        QTest::newRow("listed") << "特休假" << true;
        // Surrounding blanks are ignored and the short form counts as annual leave, but the match
        // is on the whole text: "特休假2" below is another kind.
        QTest::newRow("typed short") << " 特休 " << true;
        QTest::newRow("other kind") << "事假" << false;
        QTest::newRow("longer text") << "特休假2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void annualLeaveKind() {
        QFETCH(QString, kind);
        QFETCH(bool, annual);
        QCOMPARE(IsAnnualLeave(kind), annual);
    }

    // A record saved, then optionally edited ("delete" deletes it): the year rows.
    void balanceFollowsRecord_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("edit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // 1 day and 4 hours are 1.5 days, so counting this record turns E001's 104 row into 1.5
        // taken and 7 - 1.5 = 5.5 left.
        const QStringList annual{"特休假", "1040315", "1", "4"};
        QTest::newRow("add 1 day 4 hours") << annual << QStringList{} << "E001"
                                           << "E001 104:1.5/5.5 E001 105:1/3 E002 104:0/5";
        // The stored 1.5 days are given back before the new 2 are counted: 1.5 - 1.5 + 2 = 2
        // taken, 5 left. Without the first step the row would show 3.5.
        QTest::newRow("edit to 2 days") << annual << QStringList{"特休假", "1040315", "2", ""} << "E001"
                                        << "E001 104:2/5 E001 105:1/3 E002 104:0/5";
        QTest::newRow("edit unchanged") << annual << annual << "E001" << "E001 104:1.5/5.5 E001 105:1/3 E002 104:0/5";
        // Both years change. 104 gets its 1.5 days back, and 105 goes from 1 to 2.5 taken. What is
        // left is worked out from the granted days, 10 - 2.5 = 7.5, not by lowering the
        // hand-edited 3.
        QTest::newRow("edit year to a row") << annual << QStringList{"特休假", "1050315", "1", "4"} << "E001"
                                            << "E001 104:0/7 E001 105:2.5/7.5 E002 104:0/5";
        // No question callback is passed here, so the save goes through although 106 has no row.
        // The days leave 104 and are counted nowhere.
        QTest::newRow("edit year to no row") << annual << QStringList{"特休假", "1060315", "1", "4"} << "E001"
                                             << "E001 104:0/7 E001 105:1/3 E002 104:0/5";
        QTest::newRow("edit kind away") << annual << QStringList{"事假", "1040315", "1", "4"} << "E001"
                                        << "E001 104:0/7 E001 105:1/3 E002 104:0/5";
        // The first save was not annual leave and was never counted, so the edit only adds its 1.5
        // days.
        QTest::newRow("edit kind to typed 特休") << QStringList{"事假", "1040315", "1", "4"}
                                               << QStringList{"特休", "1040315", "1", "4"} << "E001"
                                               << "E001 104:1.5/5.5 E001 105:1/3 E002 104:0/5";
        // The code column applies to the edit alone; the first save is always for E001. The days
        // move from E001's row to E002's, 5 - 1.5 = 3.5.
        QTest::newRow("edit employee") << annual << annual << "E002" << "E001 104:0/7 E001 105:1/3 E002 104:1.5/3.5";
        QTest::newRow("delete") << annual << QStringList{"delete"} << "E001"
                                << "E001 104:0/7 E001 105:1/3 E002 104:0/5";
        QTest::newRow("typed 特休, hours only") << QStringList{"特休", "1040601", "", "2.5"} << QStringList{} << "E001"
                                               << "E001 104:0.313/6.687 E001 105:1/3 E002 104:0/5";
        // Zero days still count as a save against the 105 row: taken stays 1, but what is left is
        // recalculated from 3 to 9.
        QTest::newRow("no days rewrites what is left")
            << QStringList{"特休假", "1050101", "", ""} << QStringList{} << "E001"
            << "E001 104:/7 E001 105:1/9 E002 104:0/5";
        QTest::newRow("other kind untouched") << QStringList{"病假", "1040315", "3", ""} << QStringList{} << "E001"
                                              << "E001 104:/7 E001 105:1/3 E002 104:0/5";
    }
    void balanceFollowsRecord() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, edit);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const QString number = SaveAttendance(leaveKind(), leave(first));
        QCOMPARE(number, QStringLiteral("1041220001"));
        // The record as stored is handed back to the save below. That argument is what makes it an
        // edit of this record instead of a new one.
        const AttendanceRecord loaded = *ReadAttendance(leaveKind(), number);
        if (edit == QStringList{"delete"}) {
            DeleteAttendance(leaveKind(), number);
            QCOMPARE(leaveRows(), 0);
        } else if (!edit.isEmpty()) {
            AttendanceRecord changed = leave(edit, code, code == QStringLiteral("E002") ? "李小華" : "王大明");
            // leave() makes a record without a number, so the edit has to carry the number of the
            // record it replaces.
            changed[QStringLiteral("請假單號")] = number;
            QCOMPARE(SaveAttendance(leaveKind(), changed, loaded), number);
        }
        QCOMPARE(balances(), expected);
    }

    // Leave days and hours: a number, never below zero; a refused record leaves the
    // record and the year's balance as they were.
    void refusedTimeLeavesBalance_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("hours below zero") << "請假工時2"
                                          << "-3"
                                          << "「請假工時(時)」不可為負數, 無法儲存!";
        QTest::newRow("days below zero") << "請假工時1"
                                         << "-1"
                                         << "「請假工時(天)」不可為負數, 無法儲存!";
        // The largest double is about 1.8e308, so this text has the form of a number but no finite
        // value.
        QTest::newRow("days beyond a double") << "請假工時1"
                                              << "1e309"
                                              << "「請假工時(天)」不是正確的數字, 無法儲存!";
        // Qt's own conversion to double accepts "nan", so a successful conversion alone would not
        // be enough to refuse it.
        QTest::newRow("hours nan") << "請假工時2"
                                   << "nan"
                                   << "「請假工時(時)」不是正確的數字, 無法儲存!";
        QTest::newRow("days with a unit") << "請假工時1"
                                          << "2天"
                                          << "「請假工時(天)」不是正確的數字, 無法儲存!";
        // U+FF12 is the full-width digit two. It looks like a number on screen but is refused like
        // any other text.
        QTest::newRow("full-width days") << "請假工時1"
                                         << "\uFF12"
                                         << "「請假工時(天)」不是正確的數字, 無法儲存!";
    }
    void refusedTimeLeavesBalance() {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // One valid day is counted first, 1/6, so that a refused save has a record and a balance
        // it could damage.
        const QString number = SaveAttendance(leaveKind(), leave({"特休假", "1040315", "1", ""}));
        const AttendanceRecord loaded = *ReadAttendance(leaveKind(), number);
        const QString before = balances();
        for (const bool editing : {false, true}) {
            AttendanceRecord r = editing ? loaded : leave({"特休假", "1040315", "1", ""});
            r[column] = value;
            // CheckAttendance may rewrite the record it is given, as sixDigitDateYear shows, so it
            // gets a copy and the save below gets the values as typed.
            AttendanceRecord checked = r;
            const auto refusal = CheckAttendance(leaveKind(), checked, editing);
            QVERIFY(refusal);
            QCOMPARE(refusal->message, message);
            QCOMPARE(refusal->column, column);
            // The save refuses by itself with the same message, so a caller that skipped
            // CheckAttendance still cannot store the value. QFAIL leaves the test if nothing is
            // thrown.
            try {
                SaveAttendance(leaveKind(), r, editing ? std::optional(loaded) : std::nullopt);
                QFAIL("the leave was saved");
            } catch (const core::AmountRefused& e) {
                QCOMPARE(e.message(), message);
            }
        }
        QCOMPARE(balances(), before);
        QCOMPARE(leaveRows(), 1);
        QCOMPARE(*ReadAttendance(leaveKind(), number), loaded);
    }

    void missingYearQuestion_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::newRow("No saves nothing") << "1060315" << false << "「王大明」在「106」年度尚未建立特休天數,是否儲存?";
        QTest::newRow("Yes saves, no balance change") << "1060315" << true
                                                      << "「王大明」在「106」年度尚未建立特休天數,是否儲存?";
        // The question shows the year as 99, although LeaveYear keeps the three-digit form 099.
        QTest::newRow("year without leading zeros") << "0990101" << true
                                                    << "「王大明」在「99」年度尚未建立特休天數,是否儲存?";
        // The answer is set to No, yet the record is saved: with a year row present the callback
        // is not called at all.
        QTest::newRow("row present: not asked") << "1040315" << false << "";
    }
    void missingYearQuestion() {
        QFETCH(QString, date);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        Answer answer{yes, {}};
        const QString before = balances();
        const QString number = SaveAttendance(leaveKind(), leave({"特休假", date, "1", ""}), std::nullopt, answer.question());
        QCOMPARE(answer.asked, question.isEmpty() ? QStringList{} : QStringList{question});
        const bool saved = question.isEmpty() || yes;
        QCOMPARE(leaveRows(), saved ? 1 : 0);
        // An empty number is how SaveAttendance reports that the user answered No.
        QCOMPARE(number.isEmpty(), !saved);
        if (!question.isEmpty()) {
            QCOMPARE(balances(), before);
            // Saved after Yes but counted nowhere, so no year is remembered and a later edit or
            // delete takes nothing back.
            if (saved) QCOMPARE(rememberedYear(number), QString());
        } else {
            QCOMPARE(rememberedYear(number), QStringLiteral("104"));
        }
    }

    void questionOnEdit() {
        // Ordinary leave needs no year row, so this first save raises no question even though 106
        // has none.
        const QString number = SaveAttendance(leaveKind(), leave({"事假", "1060315", "1", ""}));
        const AttendanceRecord loaded = *ReadAttendance(leaveKind(), number);
        AttendanceRecord changed = loaded;
        changed[QStringLiteral("請假類別")] = QStringLiteral("特休假");
        Answer no{false, {}};
        QVERIFY(SaveAttendance(leaveKind(), changed, loaded, no.question()).isEmpty());
        QCOMPARE(no.asked.size(), 1);
        QCOMPARE(ReadAttendance(leaveKind(), number)->value("請假類別"), QStringLiteral("事假"));
        Answer yes{true, {}};
        // The same loaded record is still valid for a second try because the save answered with No
        // stored nothing.
        QCOMPARE(SaveAttendance(leaveKind(), changed, loaded, yes.question()), number);
        QCOMPARE(ReadAttendance(leaveKind(), number)->value("請假類別"), QStringLiteral("特休假"));
    }

    // Days saved while the year had no row are never taken from the row made later.
    void rowCreatedAfterwards() {
        // These 1.5 days go uncounted, since 106 gets its row only on the next line.
        const QString number = SaveAttendance(leaveKind(), leave({"特休假", "1060315", "1", "4"}));
        entitlement("E001", "106", "5", "0", "5");
        const AttendanceRecord loaded = *ReadAttendance(leaveKind(), number);
        AttendanceRecord changed = loaded;
        changed[QStringLiteral("請假工時1")] = QStringLiteral("2");
        changed[QStringLiteral("請假工時2")] = QString();
        // The row goes from 0 to 2 taken. Had the uncounted 1.5 days been given back first, it
        // would end at 0.5/4.5.
        SaveAttendance(leaveKind(), changed, loaded);
        // Counted now, and remembered: nothing of the earlier 1.5 days is taken back.
        QVERIFY(balances().contains(QStringLiteral("E001 106:2/3")));
        QCOMPARE(rememberedYear(number), QStringLiteral("106"));
        // This time the year is remembered, so the delete gives the 2 days back and the row
        // returns to 0/5.
        DeleteAttendance(leaveKind(), number);
        QVERIFY(balances().contains(QStringLiteral("E001 106:0/5")));

        // Saved without a row and deleted after it was made: the row keeps its figures.
        const QString other = SaveAttendance(leaveKind(), leave({"特休假", "1070315", "1", ""}));
        // The row starts with 2 taken so that a wrong reversal would show: giving back the
        // uncounted day would make it 1/4.
        entitlement("E001", "107", "5", "2", "3");
        DeleteAttendance(leaveKind(), other);
        QVERIFY(balances().contains(QStringLiteral("E001 107:2/3")));
    }

    // The reversal reads the stored record, not what the window shows.
    void reversalUsesStoredRecord() {
        const QString number = SaveAttendance(leaveKind(), leave({"特休假", "1040315", "1", ""}));
        AttendanceRecord shown = *ReadAttendance(leaveKind(), number);
        shown[QStringLiteral("請假工時1")] = QStringLiteral("3"); // typed, never saved
        // The delete is given only the number, so the days to give back come from the database:
        // the 1 stored day, not the 3 typed.
        DeleteAttendance(leaveKind(), number);
        QVERIFY(balances().startsWith(QStringLiteral("E001 104:0/7")));
    }

    void failedSaveChangesNothing() {
        const QString number = SaveAttendance(leaveKind(), leave({"特休假", "1040315", "1", ""}));
        AttendanceRecord typed = leave({"特休假", "1040316", "2", ""});
        typed[QStringLiteral("請假單號")] = number; // taken: refused as a duplicate
        try {
            // Without a loaded record this is an insert under a number already in use. Its 2 days
            // would have made the row 3/4; the 1/6 checked below shows that the balance change
            // fails together with the record.
            SaveAttendance(leaveKind(), typed);
            QFAIL("a taken number was saved");
        } catch (const db::Error& e) {
            QVERIFY(db::isDuplicateKey(e));
        }
        QVERIFY(balances().startsWith(QStringLiteral("E001 104:1/6")));
        QCOMPARE(DuplicateNumberMessage(leaveKind()), QStringLiteral("請假單號重複!"));
    }

    void twoStations() {
        // Both stations run the same save at once. They must draw different, consecutive numbers,
        // and neither may overwrite the other's day: a lost update would leave 1/6 instead of 2/5.
        const QStringList saved = testsupport::runTwoStations([](int) {
            return QStringList{SaveAttendance(leaveKind(), leave({"特休假", "1040315", "1", ""}))};
        });
        QCOMPARE(saved.size(), 2);
        QVERIFY(saved[0] != saved[1]);
        QCOMPARE(AttendanceNumbers(leaveKind()), (QStringList{"1041220001", "1041220002"}));
        QVERIFY(balances().startsWith(QStringLiteral("E001 104:2/5")));
    }

    // One station saves while the other holds a save of the same employee's balance
    // open: the later one waits and works from what the earlier committed, so the
    // year's taken days stay the sum of its annual-leave records.
    void balanceUnderTwoStations_data() {
        QTest::addColumn<QString>("held");     // the save the other station holds open
        QTest::addColumn<QString>("waiting");  // this station's save meanwhile
        QTest::addColumn<QString>("expected"); // E001 104 taken/left afterwards
        QTest::addColumn<bool>("stale");       // this station's save is refused as changed meanwhile
        // The list save commits 10 granted with 1 taken. The waiting leave then adds its day to
        // that row: 2 taken, 10 - 2 = 8 left. Working from the old 7 would give 2/5.
        QTest::newRow("leave saved during a list save") << "list"
                                                        << "leave"
                                                        << "2/8" << false;
        QTest::newRow("leave deleted during a list save") << "list"
                                                          << "delete"
                                                          << "0/10" << false;
        // The held leave raises taken to 2 after the list was loaded with 1. The list save is
        // refused as stale, so granted stays 7 and 5 are left; letting it through would put back 1
        // taken.
        QTest::newRow("list saved during a leave save") << "leave"
                                                        << "list"
                                                        << "2/5" << true;
    }
    void balanceUnderTwoStations() {
        QFETCH(QString, held);
        QFETCH(QString, waiting);
        QFETCH(QString, expected);
        QFETCH(bool, stale);
        const QString counted = SaveAttendance(leaveKind(), leave({"特休假", "1040310", "1", ""}));
        QCOMPARE(balances().left(12), QStringLiteral("E001 104:1/6"));
        // The list as the window loaded it, 104 granted 10 days instead of 7.
        const SubRows loaded = LoadSubRecords(SubRecordKind::AnnualLeave, QStringLiteral("E001"));
        SubRows typed = loaded;
        typed[0][1] = QStringLiteral("10");
        // Within a row, index 1 is the granted days, 2 the taken and 3 what is left. Here 10 - 1 =
        // 9.
        typed[0][3] = RemainingLeaveDays(typed[0][1], typed[0][2]);
        // Either side may run any of the three saves, so the records they share are prepared
        // beforehand and only read in here.
        const auto save = [&](const QString& what) {
            if (what == u"list")
                SaveSubRecords(SubRecordKind::AnnualLeave, QStringLiteral("E001"), loaded, typed);
            else if (what == u"leave")
                SaveAttendance(leaveKind(), leave({"特休假", "1040320", "1", ""}));
            else
                DeleteAttendance(leaveKind(), counted);
        };
        bool refusedStale = false;
        const auto meanwhile = [&] {
            try {
                save(waiting);
            } catch (const db::StaleRecord&) {
                refusedStale = true;
            }
        };
        const testsupport::HeldOpen run = testsupport::actWhileOtherHolds([&] { save(held); }, meanwhile);
        // The held save must succeed in every row; only the waiting one may be refused.
        QCOMPARE(run.heldFailure, QString());
        // Recounted from the records: the taken days of 104 and what the granted days leave.
        core::Exact taken;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "請假類別", "請假日期", "請假工時1", "請假工時2"
            FROM "請假資料" WHERE "員工代號" = 'E001')"));
        // The total comes from the leave records alone, so it does not depend on the taken figure
        // being tested.
        while (q.next())
            if (IsAnnualLeave(db::text(q, 0)) && LeaveYear(db::text(q, 1)) == u"104")
                taken += LeaveDays(db::text(q, 2), db::text(q, 3));
        const core::Exact granted = core::Exact::stored(db::scalar(QStringLiteral(
            R"(SELECT "特休天數" FROM "員工特休" WHERE "員工代號" = 'E001' AND "年度" = '104')")));
        const QString recounted = core::AmountText(taken) + u'/' + core::AmountText(granted - taken);
        // Nine characters cover "E001 104:". The space after the figures is compared too, so an
        // expected 2/5 cannot pass on a row that reads 2/5.5.
        QCOMPARE(balances().mid(9, recounted.size() + 1), recounted + u' ');
        // The fixed figures are needed as well: records and balance could agree with each other
        // and still have lost a save.
        QCOMPARE(recounted, expected);
        QCOMPARE(refusedStale, stale);
        // Waiting on the other station's open save is required only on PostgreSQL; the balances
        // must be right on either backend.
        if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(run.waited);
    }

    void saveChecks_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("message");
        // leave() already leaves the number blank, so it is the editing flag that brings the
        // refusal. A new record may be blank here because the save assigns its number.
        QTest::newRow("key blank while editing") << "請假單號" << "" << true << "「請假單號」欄位不可為空白!";
        QTest::newRow("no code") << "員工代號"
                                 << "" << false << "「員工」、「請假日期」欄位不可為空白!";
        // ROC 104 is 2015, and February has no 30th: the text has the right form but names no day.
        QTest::newRow("bad date") << "請假日期" << "1040230" << false << "「請假日期」日期輸入錯誤!";
        QTest::newRow("empty pay date") << "發薪月份" << "" << false << "「發薪月份」日期輸入錯誤!";
    }
    void saveChecks() {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, editing);
        QFETCH(QString, message);
        AttendanceRecord r = leave({"特休假", "1040315", "1", ""});
        r[column] = value;
        const auto refusal = CheckAttendance(leaveKind(), r, editing);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(leaveRows(), 0);
    }

    void sixDigitDateYear() {
        AttendanceRecord r = leave({"特休假", "990101", "1", ""});
        // The check accepts six digits and pads the date to seven in the record itself, so the
        // caller must save the record it passed in. LeaveYear pads by itself and gives 099 from
        // the unpadded text.
        QVERIFY(!CheckAttendance(leaveKind(), r, false));
        QCOMPARE(r.value("請假日期"), QStringLiteral("0990101"));
        QCOMPARE(LeaveYear(QStringLiteral("990101")), QStringLiteral("099"));
    }

    // An older database: annual-leave rows are taken as counted where their year row exists.
    void upgradeFillsRememberedYear() {
        const QStringList cols{"請假單號", "員工代號", "請假日期", "請假類別"};
        // Inserted directly, not through SaveAttendance, so no remembered year is written and the
        // upgrade has something to fill.
        testsupport::insertRow(QStringLiteral("請假資料"), cols, QStringList{"A1", "E001", "1040315", "特休假"});
        testsupport::insertRow(QStringLiteral("請假資料"), cols, QStringList{"A2", "E001", "1060315", "特休"});
        testsupport::insertRow(QStringLiteral("請假資料"), cols, QStringList{"A3", "E002", "1040315", "事假"});
        // A1 gets 104 because E001 has that year row. A2 is annual leave, but E001 has no 106 row.
        // A3 has a 104 row for E002 but is another kind, so both stay blank.
        AddLeaveYearColumn();
        QCOMPARE(rememberedYear("A1"), QStringLiteral("104"));
        QCOMPARE(rememberedYear("A2"), QString());
        QCOMPARE(rememberedYear("A3"), QString());
    }

    void queryList() {
        SaveAttendance(leaveKind(), leave({"病假", "1041201", "1", ""}));
        // Part of the name is enough to find 王大明, and the record's date equals the lower bound,
        // which shows that the range includes its first day.
        const db::ListRows rows = AttendanceList(leaveKind(), {2, QStringLiteral("大明"), "1041201", "1041231"});
        QCOMPARE(rows.columns, (QStringList{"請假單號", "員工", "請假日期", "發薪日期", "請假類別", "請假原因", "H請假單號"}));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0].value(4).toString(), QStringLiteral("病假"));
        // The widths are kept apart from the query, so a column added to one must be added to the
        // other.
        QCOMPARE(rows.columns.size(), leaveKind().listWidths.size());
    }
};

ZANTHE_TEST_CLASS(LeaveStoreTest)
#include "leave_store_test.moc"
