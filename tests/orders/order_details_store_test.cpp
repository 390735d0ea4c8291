// The stores of the order's production dialogs: press minutes and cells, the
// whole replacement of runs, a run's staff member (its code changed or deleted, by
// this station or another), locks from the stored row, weekdays, incoming paper and
// the default remarks.

#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/staff_store.h"
#include "master_changes.h"
#include "orders/incoming_paper_store.h"
#include "orders/order_details_store.h"
#include "orders/order_hours_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace orders;
using testsupport::insertRow;

// Needed so that paperInValues can carry this struct in a data column. The macro specialises a
// template and has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(orders::IncomingPaper)

namespace {

// The three refusal texts are compared word for word in locks().
const QString kDetailPriced = QStringLiteral("此筆資料已有印工批價資料, 故無法「修改」或「刪除」!");
const QString kDetailAudited = QStringLiteral("此筆資料已審單, 故無法「修改」!");
const QString kDetailRight = QStringLiteral("您的權限無法修改已審單後的資料！");

// A printing subtotal other than 0 makes the order priced, and "V" in audit makes it audited. The
// defaults give an order that no lock holds.
void storeDetailOrder(const QString& no, double printing = 0, const QString& audit = {}) {
    insertRow(QStringLiteral("訂單作業"), {"訂單單號", "印工小計", "審單", "來紙單位"},
              QVariantList{no, printing, audit, "車"});
}

// Returns the first column of each row. The trim takes off blanks at both ends, so a test about
// kept blanks has to read the value with db::scalar instead.
QStringList detailColumn(const QString& sql, const QVariantList& args = {}) {
    QSqlQuery q = db::exec(sql, args);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// Times are fixed at one hour while the minutes are the caller's. They may disagree on purpose:
// the totals tested below come from the minutes cell and not from the times.
PressRow pressRun(const QString& press, const QString& minutes, const QString& remark = {}) {
    return {press, "1040819", "08:00", "09:00", minutes, "", "10", "", "", remark};
}

PressRow staffRun(const QString& code, const QString& name = QStringLiteral("王小明")) {
    PressRow r = pressRun("A", "60");
    // The kPressCol constants count the grid's columns from 1, and a PressRow is indexed from 0.
    r[kPressCol經辦代號 - 1] = code;
    r[kPressCol經辦 - 1] = name;
    return r;
}

void staff(const QString& code, const QString& name) {
    insertRow(QStringLiteral("業務資料"), QStringList{"業務員代號", "業務員名稱"}, QStringList{code, name});
}

// The staff member's code changed as the staff window changes it, or with an empty new
// code the member deleted (masters::MasterInUse when refused).
void changeStaff(const QString& code, const QString& newCode) {
    // The new name is the same for each change, so a run that shows 改名 has followed the staff
    // window's change.
    testsupport::changeMasterCode(masters::staffMaster(), code, newCode, QStringLiteral("改名"));
}

// Gives one "code/name" text per run in 序 order, such as "H52/王小明", so code and name are checked
// together.
QStringList runStaff(const QString& orderNo) {
    return detailColumn(
        R"(SELECT "經辦代號" || '/' || "經辦" FROM "訂單耗時" WHERE "訂單單號" = ? ORDER BY "序")",
        {orderNo});
}

} // namespace

// Most tests call a store function and then read the tables directly, so a refusal is checked
// twice: by its message, and by rows left as they were. The tests with two stations also rely on
// which side's transaction is open first.
class OrderDetailsStoreTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        // locks() and incomingPaperLockedOrder() put lock settings into the application state;
        // left there, they would make saves in later tests refuse.
        app::state() = {};
        DbTestCase::cleanup();
    }

    void pressMinutes_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("minutes"); // -1: no time
        QTest::addColumn<QString>("text");
        // Equal times are a run of no length, not one of a full day.
        QTest::newRow("equal times") << "08:15"
                                     << "08:15" << 0 << "0時0分";
        QTest::newRow("a morning run") << "08:15"
                                       << "10:20" << 125 << "2時5分";
        // An end earlier than the start is taken as the next day: 30 minutes up to midnight and 75
        // after it make 105.
        QTest::newRow("across midnight") << "23:30"
                                         << "01:15" << 105 << "1時45分";
        QTest::newRow("short hours") << "9:05"
                                     << "10:00" << 55 << "0時55分";
        // A single-digit hour is accepted in the row above, but minutes need both digits.
        QTest::newRow("short minutes are no time") << "9:5"
                                                   << "10:00" << -1 << "";
        QTest::newRow("text that is no time") << "早上"
                                              << "10:00" << -1 << "";
        // The clock ends at 23:59; 24:00 is not read as midnight.
        QTest::newRow("hour 24 is no time") << "24:00"
                                            << "10:00" << -1 << "";
        QTest::newRow("empty end") << "08:00"
                                   << "" << -1 << "";
        QTest::newRow("four digits are HHMM") << "0800"
                                              << "1030" << 150 << "2時30分";
        // Start and end are read separately, so a start without a colon can go with an end that
        // has one.
        QTest::newRow("three digits are HMM") << "800"
                                              << "08:45" << 45 << "0時45分";
        QTest::newRow("minute 60 is no time") << "0860"
                                              << "1000" << -1 << "";
        QTest::newRow("five digits are no time") << "08000"
                                                 << "1000" << -1 << "";
    }
    void pressMinutes() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const auto m = PressMinutes(start, end);
        // The result is empty for no time, which is different from 0 minutes. The text column is
        // compared just when there is a value.
        QCOMPARE(m.has_value(), minutes >= 0);
        if (m) {
            QCOMPARE(*m, minutes);
            QCOMPARE(MinutesText(*m), text);
        }
    }

    void pressTotal() {
        // Blank and non-numeric minute cells count 0; the sum is taken whole.
        QCOMPARE(PressTotalText(
                     {pressRun("A", "125"), pressRun("B", ""), pressRun("C", "x"), pressRun("D", "60.5")}),
                 QStringLiteral("3時6分"));
        // No runs at all give a text of zero hours and minutes, not an empty one.
        QCOMPARE(PressTotalText({}), QStringLiteral("0時0分"));
    }

    // For each entry the data gives the text the cell ends up with and the message shown. An empty
    // message means the entry passed.
    void pressCells_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // The limit is counted in bytes although the message speaks of characters: at two bytes
        // each, three Chinese characters make 6, and the first two fill the 4 allowed.
        QTest::newRow("press of three Chinese characters") << int(kPressCol車別) << "海德堡"
                                                           << "海德"
                                                           << "最多只可輸入4個字!";
        QTest::newRow("press within the limit") << int(kPressCol車別) << "A1"
                                                << "A1"
                                                << "";
        // Six digits are a two-digit year, which gets a leading zero to make the seven-digit form.
        QTest::newRow("six-digit date padded") << int(kPressCol上機日期) << "940815"
                                               << "0940815"
                                               << "";
        // A wrong date is told but not refused: the typed text stays in the cell and the clerk can
        // move on.
        QTest::newRow("month 13 kept with its message") << int(kPressCol上機日期) << "1041315"
                                                        << "1041315"
                                                        << "上機日期輸入錯誤!";
        QTest::newRow("empty date accepted") << int(kPressCol上機日期) << ""
                                             << ""
                                             << "";
        // A date or a number past its cell is refused, never taken cut: cut, it is another one.
        QTest::newRow("eight-digit date refused") << int(kPressCol上機日期) << "10408190"
                                                  << "10408190"
                                              << "最多只可輸入7個字元!";
        // Minutes are whole, so the half is rounded up. The output column in the next row keeps
        // its half and just loses the trailing zero.
        QTest::newRow("minutes rounded whole") << int(kPressCol分) << "12.5"
                                               << "13"
                                               << "";
        QTest::newRow("output to its shortest text") << int(kPressCol台數) << "12.50"
                                                     << "12.5"
                                                     << "";
        // Read whole: what is no number is refused, the entry kept for the clerk to correct.
        QTest::newRow("output that is no number") << int(kPressCol台數) << "abc"
                                                  << "abc"
                                                  << "「第 1 列的下車數量」不是正確的數字, 無法儲存!";
        QTest::newRow("minutes 12abc") << int(kPressCol分) << "12abc"
                                       << "12abc"
                                       << "「第 1 列的耗時(分)」不是正確的數字, 無法儲存!";
        QTest::newRow("minutes 1e309") << int(kPressCol分) << "1e309"
                                       << "1e309"
                                       << "「第 1 列的耗時(分)」不是正確的數字, 無法儲存!";
        // Exponent notation is refused even where the value, as here 100000, would fit the cell.
        QTest::newRow("minutes 1e5") << int(kPressCol分) << "1e5"
                                     << "1e5"
                                     << "「第 1 列的耗時(分)」不是正確的數字, 無法儲存!";
        QTest::newRow("output below zero") << int(kPressCol台數) << "-2"
                                           << "-2"
                                           << "「第 1 列的下車數量」不可為負數, 無法儲存!";
        // The grouping comma is dropped. Minutes may be below zero, whereas the output column
        // refuses a negative number in the row above.
        QTest::newRow("minutes grouped, below zero") << int(kPressCol分) << "-1,200"
                                                     << "-1200"
                                                     << "";
        // The entry is past the ten bytes of the cell and is left uncut, since its first ten
        // digits would be a different number.
        QTest::newRow("minutes past 10 bytes") << int(kPressCol分) << "12345678901.5"
                                               << "12345678901.5"
                                               << "最多只可輸入10個字!";
        // Six characters make twelve bytes, so the entry is both too long and no number. The
        // length is checked first and gives the message.
        QTest::newRow("output past 10 bytes, no number")
            << int(kPressCol台數) << QString(6, u'長') << QString(6, u'長') << "最多只可輸入10個字!";
        // The 24 characters take 48 bytes, which leaves room for "ab" and cuts the "c". Unlike a
        // number or a date, a remark is cut and accepted.
        QTest::newRow("remark cut at 50 bytes, not inside a character")
            << int(kPressCol備註) << QString(24, u'字') + "abc" << QString(24, u'字') + "ab"
            << "最多只可輸入50個字!";
        // 0800, 8:00, 08:00 and 800 are all stored in the one form 08:00.
        QTest::newRow("start 0800") << int(kPressCol上機時間) << "0800"
                                    << "08:00"
                                    << "";
        QTest::newRow("start 8:00") << int(kPressCol上機時間) << "8:00"
                                    << "08:00"
                                    << "";
        QTest::newRow("start 08:00") << int(kPressCol上機時間) << "08:00"
                                     << "08:00"
                                     << "";
        QTest::newRow("start 800") << int(kPressCol上機時間) << "800"
                                   << "08:00"
                                   << "";
        QTest::newRow("start empty") << int(kPressCol上機時間) << ""
                                     << ""
                                     << "";
        // Like a wrong date, a wrong time keeps its text and is not refused. It is not turned into
        // 00:00.
        QTest::newRow("start 2400 kept with its message") << int(kPressCol上機時間) << "2400"
                                                          << "2400"
                                                          << "上機時間輸入錯誤!";
        QTest::newRow("end 0860 kept with its message") << int(kPressCol下機時間) << "0860"
                                                        << "0860"
                                                        << "下機時間輸入錯誤!";
        QTest::newRow("end 9:5 kept with its message") << int(kPressCol下機時間) << "9:5"
                                                       << "9:5"
                                                       << "下機時間輸入錯誤!";
        // The last of 21 bytes is cut off; as with the remark, the shortened name is taken.
        QTest::newRow("staff name of 21 bytes")
            << int(kPressCol經辦) << QString(21, u'x') << QString(20, u'x') << "最多只可輸入20個字!";
    }
    void pressCells() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        // The last argument is the row number that the messages name, here 第 1 列.
        const PressCellCheck c = CheckPressCell(column, typed, 1);
        QCOMPARE(c.text, kept);
        QCOMPARE(c.message, message);
        // A number cell left without a number takes nothing, nor a number or a date past its cell:
        // the dialog keeps the cell.
        const bool number = column == kPressCol分 || column == kPressCol台數;
        const bool past = message.startsWith(u"最多只可輸入") && (number || column == kPressCol上機日期);
        // Three ways lead to a refusal: too long in a number or date cell, no number, or a number
        // the column does not allow. "-2" needs the third, as it is a proper number and is refused
        // by its message alone. "-1200" in minutes meets none and passes.
        QCOMPARE(c.refused, past || (number && (!core::IsStrictNumber(kept) || message.endsWith(u"無法儲存!"))));
    }

    // A remark is held to its cell by its own beginning, a byte-order mark kept where it stands
    // (within the cell, the text as typed, no cut said): the save refuses it naming the field,
    // and nothing is stored.
    void pressRemarkKeepsAByteOrderMark_data() {
        // The cell column holds what CheckPressCell must hand back, mark included. The cut message
        // is expected just where the text passes 50 bytes.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        const QString cut = QStringLiteral("最多只可輸入50個字!");
        QTest::newRow("U+FEFF between characters")
            << QStringLiteral("前\uFEFF後") << QStringLiteral("前\uFEFF後") << "";
        QTest::newRow("U+FEFF last") << QStringLiteral("前後\uFEFF") << QStringLiteral("前後\uFEFF") << "";
        QTest::newRow("U+FFFE between characters")
            << QStringLiteral("前\uFFFE後") << QStringLiteral("前\uFFFE後") << "";
        // The 24 characters take 48 bytes, "a" is the 49th and the mark counts as the 50th, so
        // "bc" is cut and the mark is now the last character.
        QTest::newRow("U+FEFF last of what the cut keeps")
            << QString(24, u'字') + QStringLiteral("a\uFEFFbc")
            << QString(24, u'字') + QStringLiteral("a\uFEFF") << cut;
    }
    void pressRemarkKeepsAByteOrderMark() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        const PressCellCheck c = CheckPressCell(kPressCol備註, typed, 2);
        QCOMPARE(c.text, cell);
        QCOMPARE(c.message, message);
        // The check lets the mark through without a refusal; it is the save below that stops it.
        QVERIFY(!c.refused);
        storeDetailOrder("104080001");
        try {
            // The mark is in the second run and the first is in order, so the count of 0 below
            // shows that one bad run keeps the whole list out.
            SavePressTimes("104080001", {"", "", ""},
                           {pressRun("A", "60", "一"), pressRun("B", "65", c.text)});
            QFAIL("stored");
        } catch (const db::Error& e) {
            QCOMPARE(e.text(), QStringLiteral("「備註」含有控制字元, 無法儲存!"));
        }
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單耗時")").toInt(), 0);
        // The order's own row is untouched as well: no total was written for the refused runs.
        QCOMPARE(db::scalar(R"(SELECT "總耗時" FROM "訂單作業")").toString().trimmed(), QString());
    }

    void pressRunsReplacedAndRenumbered() {
        storeDetailOrder("104080001");
        // The blanks around the first note are trimmed on saving. The minutes 60 + 65 + 5 make
        // 130, stored as 2 hours 10 minutes.
        SavePressTimes("104080001", {" 說明一 ", "", ""},
                       {pressRun("A", "60", "一"), pressRun("B", "65", "二"), pressRun("C", "5", "三")});
        QCOMPARE(
            detailColumn(R"(SELECT "序" FROM "訂單耗時" WHERE "訂單單號" = ? ORDER BY "序")", {"104080001"}),
            (QStringList{"1", "2", "3"}));
        QCOMPARE(db::scalar(R"(SELECT "總耗時" FROM "訂單作業")").toString(), QStringLiteral("2時10分"));
        QCOMPARE(db::scalar(R"(SELECT "下車量說明1" FROM "訂單作業")").toString(), QStringLiteral("說明一"));

        // The middle run deleted in the grid: the rest move up and are numbered again.
        PressTimes t = LoadPressTimes("104080001");
        QCOMPARE(t.rows.size(), 3);
        // Index 1 is the middle run, the one removed next, so this also makes sure the rows come
        // back in their stored order.
        QCOMPARE(t.rows[1][kPressCol分 - 1], QStringLiteral("65"));
        t.rows.removeAt(1);
        SavePressTimes("104080001", t.notes, t.rows);
        // The remark goes with its run while the number changes: 三 moves from 3 to 2.
        QCOMPARE(detailColumn(R"(SELECT "備註" || '/' || "序" FROM "訂單耗時" ORDER BY "序")"),
                 (QStringList{"一/1", "三/2"}));
        // The total is worked out again from the runs left: 60 + 5 is 65 minutes.
        QCOMPARE(db::scalar(R"(SELECT "總耗時" FROM "訂單作業")").toString(), QStringLiteral("1時5分"));

        // An empty grid removes every run and still writes the texts.
        SavePressTimes("104080001", {"", "", "x"}, {});
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單耗時")").toInt(), 0);
        QCOMPARE(db::scalar(R"(SELECT "下車量說明3" FROM "訂單作業")").toString(), QStringLiteral("x"));
    }

    // A run names its staff member by code: one nobody has is refused naming the code,
    // and the order's runs stay as they were.
    void pressRunStaffMustBeThere_data() {
        // An empty refused column means that the save goes through.
        QTest::addColumn<QStringList>("codes"); // of the runs saved
        QTest::addColumn<QString>("refused");
        QTest::newRow("a code nobody has") << QStringList{"NOPE"} << "NOPE";
        QTest::newRow("the second run's") << QStringList{"H52", "NOPE"} << "NOPE";
        // An empty code means a run without a staff member, which is allowed and not looked up.
        QTest::newRow("staff members and a run without one") << QStringList{"H52", "", "H53"} << "";
    }
    void pressRunStaffMustBeThere() {
        QFETCH(QStringList, codes);
        QFETCH(QString, refused);
        storeDetailOrder("104080001");
        staff(QStringLiteral("H52"), QStringLiteral("王小明"));
        staff(QStringLiteral("H53"), QStringLiteral("李大同"));
        // One run is stored beforehand so that a refused save can be told from one that first
        // removed the old runs.
        SavePressTimes("104080001", {"", "", ""}, {staffRun("H53")});
        QVector<PressRow> rows;
        // The name 某人 matches neither staff member, and the save does not refuse it for that: the
        // code alone decides.
        for (const QString& c : codes)
            rows << staffRun(c, c.isEmpty() ? QString() : QStringLiteral("某人"));
        // This stays empty when nothing is thrown, so the single comparison below covers both the
        // accepted and the refused saves.
        QString missing;
        try {
            SavePressTimes("104080001", {"新說明", "", ""}, rows);
        } catch (const masters::CodeMissing& e) {
            missing = e.code();
            QVERIFY2(e.text().contains(QStringLiteral("業務員「%1」").arg(refused)), qPrintable(e.text()));
        }
        QCOMPARE(missing, refused);
        // A refusal leaves the one earlier run. An accepted save replaces it, with three runs for
        // the last data row.
        QCOMPARE(runStaff("104080001").size(), refused.isEmpty() ? codes.size() : 1);
        // The note belongs to the same save, so it too must be missing after a refusal.
        QCOMPARE(db::scalar(R"(SELECT "下車量說明1" FROM "訂單作業")").toString(),
                 refused.isEmpty() ? QStringLiteral("新說明") : QString());
    }

    // The staff window's code change carries into the runs of the code (and the name with
    // it); a delete is refused while a run names the code.
    void staffCodeFollowsIntoPressRuns_data() {
        QTest::addColumn<QString>("newCode"); // empty: deleted
        QTest::newRow("renamed") << "H52X";
        QTest::newRow("deleted") << "";
    }
    void staffCodeFollowsIntoPressRuns() {
        QFETCH(QString, newCode);
        staff(QStringLiteral("H52"), QStringLiteral("王小明"));
        staff(QStringLiteral("H53"), QStringLiteral("李大同"));
        // The order has no row in 訂單作業 here; its runs are stored all the same. H52 stands in two
        // of them, around a run of another member who must stay unchanged.
        SavePressTimes("104080001", {"", "", ""},
                       {staffRun("H52"), staffRun("H53", "李大同"), staffRun("H52")});
        QString refusal;
        try {
            changeStaff(QStringLiteral("H52"), newCode);
        } catch (const masters::MasterInUse& e) {
            refusal = e.text();
        }
        // A rename must go through and a delete must be refused, so exactly one of the two texts
        // is empty.
        QCOMPARE(refusal.isEmpty(), !newCode.isEmpty());
        const QString now =
            newCode.isEmpty() ? QStringLiteral("H52/王小明") : newCode + QStringLiteral("/改名");
        // Both runs of H52 carry the new code and name after the rename, or their old ones after
        // the refused delete; the order of the runs stays.
        QCOMPARE(runStaff("104080001"), (QStringList{now, "H53/李大同", now}));
        // Looks beyond this order for codes left without their master row; an empty message means
        // there are none.
        const QString codes = testsupport::codesNamingNoMasterMessage();
        QVERIFY2(codes.isEmpty(), qPrintable(codes));
    }

    // One station changes or deletes a staff member while another saves an order's runs
    // under the old code: the second waits for the first, then the save is refused naming
    // the code, or the change carries into the runs stored, or the delete is refused.
    void staffChangedByAnotherStation_data() {
        QTest::addColumn<QString>("newCode");  // empty: deleted
        QTest::addColumn<bool>("changeFirst"); // the other station's change holds, else the save
        QTest::newRow("renamed meanwhile") << "H52X" << true;
        QTest::newRow("deleted meanwhile") << "" << true;
        QTest::newRow("renamed while the save holds") << "H52X" << false;
        QTest::newRow("deleted while the save holds") << "" << false;
    }
    void staffChangedByAnotherStation() {
        QFETCH(QString, newCode);
        QFETCH(bool, changeFirst);
        storeDetailOrder("104080001");
        staff(QStringLiteral("H52"), QStringLiteral("王小明"));
        // Loaded before either side acts. The save is given a pointer into this object, so it has
        // to outlive both actions.
        const PressTimes loaded = LoadPressTimes("104080001");
        QString saveRefused, changeRefused;
        // Each action catches just the refusal expected of its side and keeps it in its own
        // string, so the checks below can tell which side gave way.
        const auto save = [&] {
            try {
                SavePressTimes("104080001", {"", "", ""}, {staffRun("H52")}, &loaded.asLoaded);
            } catch (const masters::CodeMissing& e) {
                saveRefused = e.code();
            }
        };
        const auto change = [&] {
            try {
                changeStaff(QStringLiteral("H52"), newCode);
            } catch (const masters::MasterInUse& e) {
                changeRefused = e.text();
            }
        };
        // The first argument is the action whose transaction is held open, and the second is the
        // one that meets it.
        const testsupport::HeldOpen held = changeFirst ? testsupport::actWhileOtherHolds(change, save)
                                                       : testsupport::actWhileOtherHolds(save, change);
        // The side that holds has to succeed, or the outcome of the other would prove nothing.
        QCOMPARE(held.heldFailure, QString());
        // Actual waiting is required on PostgreSQL alone; on the other backend just the outcome is
        // checked.
        if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(held.waited);
        if (changeFirst) {
            // Renamed or deleted, H52 is gone when the save gets its turn, so both cases end in
            // the same refusal and no runs.
            QCOMPARE(saveRefused, QStringLiteral("H52"));
            QCOMPARE(runStaff("104080001"), QStringList());
        } else {
            // Here the run is stored first. A rename then has to carry into it, and a delete has
            // to be refused because the code is now in use.
            QCOMPARE(saveRefused, QString());
            QCOMPARE(changeRefused.isEmpty(), !newCode.isEmpty());
            QCOMPARE(runStaff("104080001"),
                     QStringList{newCode.isEmpty() ? QStringLiteral("H52/王小明")
                                                   : newCode + QStringLiteral("/改名")});
        }
        const QString codes = testsupport::codesNamingNoMasterMessage();
        QVERIFY2(codes.isEmpty(), qPrintable(codes));
    }

    // setting1 switches on the lock for priced orders and setting14 the one for audited orders.
    // The same stored row is tried with two saves, whose rules differ.
    void locks_data() {
        QTest::addColumn<double>("printing");
        QTest::addColumn<QString>("audit");
        QTest::addColumn<QString>("setting1");
        QTest::addColumn<QString>("setting14");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("detail"); // refusal of the press-time save, "" none
        QTest::addColumn<QString>("marks");  // refusal of the marks save
        // Both locks apply here, and the priced one gives the message for either save.
        QTest::newRow("priced before audited") << 100.0 << "V"
                                               << "1"
                                               << "1"
                                               << "" << kDetailPriced << kDetailPriced;
        // An audited order stops the press times, but not the marks as long as the user's rights
        // string is empty.
        QTest::newRow("audited: the marks dialog still writes") << 0.0 << "V"
                                                                << "0"
                                                                << "1"
                                                                << "" << kDetailAudited << "";
        // The rights string has "1" as its ninth character, and that stops the marks save too. The
        // press times still give the general audited message, not the one about rights.
        QTest::newRow("audited right binds both") << 0.0 << "V"
                                                  << "0"
                                                  << "1"
                                                  << "000000001" << kDetailAudited << kDetailRight;
        // The order is priced and audited, yet with both settings at "0" neither state locks it.
        // The rights string ends before the ninth character.
        QTest::newRow("nothing set") << 100.0 << "V"
                                     << "0"
                                     << "0"
                                     << "00000000"
                                     << ""
                                     << "";
    }
    void locks() {
        QFETCH(double, printing);
        QFETCH(QString, audit);
        QFETCH(QString, setting1);
        QFETCH(QString, setting14);
        QFETCH(QString, rights);
        QFETCH(QString, detail);
        QFETCH(QString, marks);
        // The dialog opened on a plain order; another station then priced or audited it.
        storeDetailOrder("104080001");
        auto& st = app::state();
        st.SystemSettings.Setting1 = setting1;
        st.SystemSettings.Setting14 = setting14;
        st.UserRights.DetailRightsOrders = rights;
        // The state changes after the order was stored and nothing is loaded again, so a refusal
        // can come just from the row as it stands at saving.
        db::exec(R"(UPDATE "訂單作業" SET "印工小計" = ?, "審單" = ?)", {printing, audit});
        // Gives the refusal's message, or an empty text when the save went through. Any other
        // exception is not caught and fails the test.
        const auto refusal = [](const std::function<void()>& save) {
            try {
                save();
            } catch (const OrderLocked& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(refusal([] { SavePressTimes("104080001", {"x", "", ""}, {pressRun("A", "5")}); }), detail);
        // The run count confirms that the save either stored its one run or stored nothing.
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單耗時")").toInt(), detail.isEmpty() ? 1 : 0);
        QCOMPARE(refusal([] { WriteOrderColumns("104080001", {"請款"}, {"V"}, MarksLockRules()); }), marks);
        // COALESCE makes a mark never written read as an empty text, which is what a refused save
        // has to leave.
        QCOMPARE(db::scalar(R"(SELECT COALESCE("請款", '') FROM "訂單作業")").toString(),
                 marks.isEmpty() ? QStringLiteral("V") : QString());
    }

    void orderColumns() {
        storeDetailOrder("104080001");
        // The result is true when the order has a row to write to. The value is trimmed on the way
        // in.
        QVERIFY(WriteOrderColumns("104080001", {"樣本", "版號"}, {" 打樣 ", ""}, DetailLockRules()));
        // The values come back in the order of the columns asked for, and the result is an
        // optional because the order may not be stored.
        QCOMPARE(*ReadOrderColumns("104080001", {"樣本", "版號"}), (QStringList{"打樣", ""}));
        // An order not stored writes nothing.
        QVERIFY(!WriteOrderColumns("104089999", {"樣本"}, {"x"}, DetailLockRules()));
        QVERIFY(!ReadOrderColumns("104089999", {"樣本"}));
    }

    void weekdays_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("weekday");
        const QStringList names{"一", "二", "三", "四", "五", "六", "日"};
        // Year 104 of the ROC calendar is 2015. For d = 2 the date is 1040302, a Monday, and
        // names[0] is 一.
        for (int d = 2; d <= 8; ++d) // 2 to 8 March 2015, Monday to Sunday
            QTest::addRow("1040%d", 300 + d)
                << QStringLiteral("10403%1").arg(d, 2, 10, QLatin1Char('0')) << names[d - 2];
        // The text has the right length, but a day that does not exist has no weekday and gives an
        // empty text.
        QTest::newRow("30 February") << "1040230"
                                     << "";
        QTest::newRow("too short") << "10403"
                                   << "";
    }
    void weekdays() {
        QFETCH(QString, date);
        QFETCH(QString, weekday);
        QCOMPARE(RocWeekday(date), weekday);
    }

    void paperInValues_data() {
        QTest::addColumn<IncomingPaper>("paper");
        QTest::addColumn<double>("sheets");
        QTest::addColumn<double>("spare");
        // Builds paper counted in reams; the fields of the other mode keep their defaults.
        const auto reams = [](double r, double s) {
            IncomingPaper p;
            p.byReams = true;
            p.reams = r;
            p.spareReams = s;
            return p;
        };
        // Builds paper worked out from the finished product.
        const auto product = [](double finished, double pieces, double forms) {
            IncomingPaper p;
            p.byProduct = true;
            p.finished = finished;
            p.pieces = pieces;
            p.forms = forms;
            p.spareReams = 3; // not counted in this mode
            return p;
        };
        // A ream is 500 sheets: 12.5 * 500 is 6250, and the spare 0.3 * 500 is 150.
        QTest::newRow("reams") << reams(12.5, 0.3) << 6250.0 << 150.0;
        // 10000 finished at 8 pieces to the sheet need 1250 sheets, and two forms double that to
        // 2500.
        QTest::newRow("finished with forms") << product(10000, 8, 2) << 2500.0 << 0.0;
        // Forms below one count as one, so the 1250 sheets are not halved.
        QTest::newRow("forms below one") << product(10000, 8, 0.5) << 1250.0 << 0.0;
        // Zero pieces and zero forms are both taken as one, which also avoids a division by zero.
        QTest::newRow("no pieces divides by one") << product(10000, 0, 0) << 10000.0 << 0.0;
        // 1001 / 2 is 500.5, rounded up to 501 whole sheets.
        QTest::newRow("half a sheet rounds up") << product(1001, 2, 0) << 501.0 << 0.0;
        // With neither mode chosen there is nothing to work out, and both values are 0.
        QTest::newRow("no mode") << IncomingPaper{} << 0.0 << 0.0;
    }
    void paperInValues() {
        QFETCH(IncomingPaper, paper);
        QFETCH(double, sheets);
        QFETCH(double, spare);
        const PaperInValues v = ComputePaperInValues(paper);
        QCOMPARE(v.sheets, sheets);
        QCOMPARE(v.spare, spare);
    }

    void incomingPaperRows() {
        storeDetailOrder("104080001");
        IncomingPaper p;
        p.byReams = true;
        p.reams = 2;
        p.unit = QStringLiteral("本");
        SaveIncomingPaper("104080001", p);
        // A key starting with TMP can be saved before any order exists under it.
        SaveIncomingPaper("TMP123456", p);
        p.reams = 3;
        SaveIncomingPaper("104080001", p); // replaces its row
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單來紙" WHERE "訂單單號" = '104080001')").toInt(), 1);
        QCOMPARE(LoadIncomingPaper("104080001")->reams, 3.0);
        // The temporary key's row stands by itself and is not touched by the second save under the
        // order's number.
        QVERIFY(LoadIncomingPaper("TMP123456")->byReams);
        // The unit reaches a stored order only; a temporary key has no order row.
        QCOMPARE(detailColumn(R"(SELECT "來紙單位" FROM "訂單作業")"), QStringList{"本"});
        // Saving under the temporary key must not create an order row.
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單作業")").toInt(), 1);
        // No stored paper gives an empty result rather than a paper of zeros.
        QVERIFY(!LoadIncomingPaper("TMP999999"));
    }

    void incomingPaperLockedOrder() {
        storeDetailOrder("104080001", 0, "V");
        // The order is stored as audited, but the lock takes hold just with this setting on.
        app::state().SystemSettings.Setting14 = QStringLiteral("1");
        QVERIFY_THROWS_EXCEPTION(OrderLocked, SaveIncomingPaper("104080001", IncomingPaper{}));
        // The refused save leaves no paper row behind.
        QVERIFY(!LoadIncomingPaper("104080001"));
        SaveIncomingPaper("TMP100000", IncomingPaper{}); // no row, no lock
    }

    void defaultRemarks() {
        SaveDefaultRemarks({"  印前確認  ", "", "b", "", ""});
        // The second save replaces all five remarks, so the "b" of the first must be gone.
        SaveDefaultRemarks({"  印前確認  ", "a ", "", "", "e"});
        // The defaults are a single row shared by all orders, not one added by each save.
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單備註預設")").toInt(), 1);
        // Blanks at the end are trimmed and those at the beginning kept, since they indent the
        // text.
        QCOMPARE(db::scalar(R"(SELECT "備註1" FROM "訂單備註預設")").toString(),
                 QStringLiteral("  印前確認"));
        // In SQL a null would make the whole joined text null, so "a||e" also shows that the empty
        // third remark is stored as an empty text.
        QCOMPARE(db::scalar(R"(SELECT "備註2" || '|' || "備註3" || '|' || "備註5" FROM "訂單備註預設")")
                     .toString(),
                 QStringLiteral("a||e"));
    }
};

ZANTHE_TEST_CLASS(OrderDetailsStoreTest)
#include "order_details_store_test.moc"
