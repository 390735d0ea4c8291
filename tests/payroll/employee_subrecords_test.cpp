// The employee's sub-record lists: the store's written forms, order, blank rows, repeated
// years and stale saves; the dialog's grid rules driven offscreen.

#include "../ui/ui_testkit.h"
#include "db/db.h"
#include "payroll/employee_store.h"
#include "payroll/employee_subrecords.h"
#include "payroll/subrecord_dialog.h"
#include "scripted_messages.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/sheet_grid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using payroll::SubRecordKind;
using payroll::SubRows;

// The data tables below carry the kind as a column, and Qt Test keeps column values as meta types,
// so this has to stand ahead of the first of them.
Q_DECLARE_METATYPE(SubRecordKind)

namespace {

// Only the code and the name are given. Every test here calls this before it saves sub-records or
// opens the dialog for that employee.
void addEmployee(const QString& code) {
    payroll::SaveEmployee({{"員工代號", code}, {"員工姓名", "王小明"}}, {});
}

// Reads the serials of the whole table, whichever employee owns the row, so a caller has to count
// the rows of everyone saved so far. The table name goes through db::ident because an SQL
// parameter cannot stand for an identifier.
QStringList serials(const QString& table) {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序" FROM %1 ORDER BY "序")").arg(db::ident(table)));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

class EmployeeSubRecordsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void writtenAndReadBack_data();
    void writtenAndReadBack();
    void repeatedYearSavesNothing();
    void savedElsewhereIsStale_data();
    void savedElsewhereIsStale();
    void byteLimits_data();
    void byteLimits();
    void familyGridRules();
    void salaryAndLeaveGridRules();
    void refusedEntryStopsConfirm_data();
    void refusedEntryStopsConfirm();
};

// Each row gives the list handed to the save and the list that must come back. Columns follow the
// kind's own order, so the rows differ in width from kind to kind.
void EmployeeSubRecordsTest::writtenAndReadBack_data() {
    QTest::addColumn<SubRecordKind>("kind");
    QTest::addColumn<SubRows>("typed");
    QTest::addColumn<SubRows>("stored");
    // The third field is a number: "060" comes back as "60" and an empty one as "0". The names are
    // text and only lose the blanks around them.
    QTest::newRow("family: trimmed, numbers, mark")
        << SubRecordKind::Family
        << SubRows{{" 父 ", "王大", "", "台電", "", "V"}, {"母", "李", "060", "", "", ""}}
        << SubRows{{"父", "王大", "0", "台電", "", "V"}, {"母", "李", "60", "", "", ""}};
    // A row counts as blank when its fields hold nothing but spaces, so three rows typed give two
    // stored. One filled field is enough to keep 大學, and "0900630" keeps its leading zero because
    // it is not stored as a number.
    QTest::newRow("education: blank rows skipped")
        << SubRecordKind::Education << SubRows{{"高工", "印刷", "0900630"}, {" ", "", ""}, {"大學", "", ""}}
        << SubRows{{"高工", "印刷", "0900630"}, {"大學", "", ""}};
    QTest::newRow("experience: salary as a number")
        << SubRecordKind::Experience << SubRows{{"甲公司", "技師", "030000", "三年"}}
        << SubRows{{"甲公司", "技師", "30000", "三年"}};
    // The 1040101 row is typed second and comes back first. The two rows of 1050101 keep the order
    // of the grid; sorting them by their notes would put "a" ahead of "b".
    QTest::newRow("salary changes: by date, then grid order")
        << SubRecordKind::SalaryChanges
        << SubRows{{"1050101", "30000", "1000", "31000", "b"},
                   {"1040101", "29000", "1000", "30000", ""},
                   {"1050101", "31000", "-500", "30500", "a"}}
        << SubRows{{"1040101", "29000", "1000", "30000", ""},
                   {"1050101", "30000", "1000", "31000", "b"},
                   {"1050101", "31000", "-500", "30500", "a"}};
    // The years come back ascending although 105 was typed first. Days left empty are stored as 0,
    // and "2.500" loses its closing zeros.
    QTest::newRow("annual leave: days as numbers, no serial")
        << SubRecordKind::AnnualLeave << SubRows{{"105", "7", "2.500", "4.5"}, {"104", "7", "", ""}}
        << SubRows{{"104", "7", "0", "0"}, {"105", "7", "2.5", "4.5"}};
}

// Saves one list for two employees, reads it back, checks the serials and then empties E1's list,
// so that a save or delete reaching beyond its own employee shows up in E2's rows.
void EmployeeSubRecordsTest::writtenAndReadBack() {
    QFETCH(SubRecordKind, kind);
    QFETCH(SubRows, typed);
    QFETCH(SubRows, stored);
    addEmployee(QStringLiteral("E1"));
    addEmployee(QStringLiteral("E2"));
    payroll::SaveSubRecords(kind, QStringLiteral("E2"), {}, typed); // another employee's rows stay apart
    payroll::SaveSubRecords(kind, QStringLiteral("E1"), {}, typed);
    // The code is asked for with blanks around it, so the load must match the trimmed code.
    QCOMPARE(payroll::LoadSubRecords(kind, QStringLiteral(" E1 ")), stored);
    const payroll::SubRecordTable& t = payroll::subRecordTable(kind);
    // Serials start at 1 for each employee and leave no gap for a skipped blank row. With two
    // stored rows each, E1 and E2 together give 1, 1, 2, 2.
    if (t.numbered) {
        QStringList expected;
        for (int i = 1; i <= stored.size(); ++i)
            expected << QString::number(i) << QString::number(i);
        // Both lists are sorted as text before comparing, so the order in which the database
        // returns the serials does not matter.
        expected.sort();
        QStringList got = serials(t.table);
        got.sort();
        QCOMPARE(got, expected);
    }
    // Saved again with no rows: the employee's list is empty, the other's stays.
    payroll::SaveSubRecords(kind, QStringLiteral("E1"), stored, {});
    QVERIFY(payroll::LoadSubRecords(kind, QStringLiteral("E1")).isEmpty());
    QCOMPARE(payroll::LoadSubRecords(kind, QStringLiteral("E2")), stored);
    // Holds for every kind in the table: E1 either had no family rows or has just lost them.
    QCOMPARE(payroll::ReadEmployeeMarks(QStringLiteral("E1")).family, false);
}

// The save replaces 103 by two rows for 104, and the second breaks the key on the year. The old
// list must come back whole, so neither the removal of 103 nor the first 104 row may outlast the
// failure.
void EmployeeSubRecordsTest::repeatedYearSavesNothing() {
    addEmployee(QStringLiteral("E1"));
    const SubRows before{{"103", "7", "0", "7"}};
    payroll::SaveSubRecords(SubRecordKind::AnnualLeave, QStringLiteral("E1"), {}, before);
    try {
        payroll::SaveSubRecords(SubRecordKind::AnnualLeave, QStringLiteral("E1"), before,
                                {{"104", "7", "0", "7"}, {"104", "8", "0", "8"}});
        // Reached only when the save did not throw.
        QFAIL("a year saved twice");
    } catch (const db::Error& e) {
        // Tells the repeated key from other database errors, which would arrive as the same
        // exception type.
        QVERIFY(db::isDuplicateKey(e));
    }
    QCOMPARE(payroll::LoadSubRecords(SubRecordKind::AnnualLeave, QStringLiteral("E1")), before);
}

void EmployeeSubRecordsTest::savedElsewhereIsStale_data() {
    QTest::addColumn<SubRecordKind>("kind");
    QTest::addColumn<SubRows>("rows");
    QTest::addColumn<QString>("elsewhere"); // SQL another station runs; empty: it saves `rows` again
    QTest::newRow("family saved on both")
        << SubRecordKind::Family << SubRows{{"父", "王大", "60", "", "", ""}} << "";
    // The statement has no WHERE because the test's single leave row is the only one in the table.
    QTest::newRow("leave taken meanwhile") << SubRecordKind::AnnualLeave << SubRows{{"104", "7", "0", "7"}}
                                           << R"(UPDATE "員工特休" SET "已休天數" = '1', "剩餘天數" = '6')";
}

// This station loads, another one writes, and then this station saves against what it loaded. That
// older list is passed as the third argument, and the save must notice that the table no longer
// matches it.
void EmployeeSubRecordsTest::savedElsewhereIsStale() {
    QFETCH(SubRecordKind, kind);
    QFETCH(SubRows, rows);
    QFETCH(QString, elsewhere);
    addEmployee(QStringLiteral("E1"));
    payroll::SaveSubRecords(kind, QStringLiteral("E1"), {}, rows);
    const SubRows loaded = payroll::LoadSubRecords(kind, QStringLiteral("E1"));
    QCOMPARE(testsupport::onOtherStation([&] {
                 // Doubling the list changes it while still being a legal save for family rows.
                 // Leave rows could not be doubled, since the year would repeat, so their case
                 // runs SQL instead.
                 if (elsewhere.isEmpty())
                     payroll::SaveSubRecords(kind, QStringLiteral("E1"), loaded, rows + rows);
                 else
                     db::exec(elsewhere);
             }),
             QString());
    // Read after the other station's write, to prove below that the refused save left that write
    // alone.
    const SubRows theirs = payroll::LoadSubRecords(kind, QStringLiteral("E1"));
    // The stale save asks for an empty list, so a missed check would wipe out the other station's
    // rows.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             payroll::SaveSubRecords(kind, QStringLiteral("E1"), loaded, {}));
    QCOMPARE(payroll::LoadSubRecords(kind, QStringLiteral("E1")), theirs);
}

namespace {

// Types as a clerk would, ending with Return. If the first character opens no editor, the focus
// stays on the grid and the rest of the text is not sent, so the helper also serves for cells that
// refuse typing.
void typeCell(ui::SheetGrid* grid, int row, int col, const QString& text) {
    grid->setFocus();
    grid->SetActiveCell(row, col);
    // The first character opens the cell's editor, which takes the rest.
    QTest::keyClicks(grid, text.left(1));
    // Read only after the first key, because that key is what moves the focus into the editor.
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != grid) QTest::keyClicks(editor, text.mid(1));
    if (editor && editor != grid) QTest::keyClick(editor, Qt::Key_Return);
}

// A refused entry keeps the clerk in its cell with the text; Esc gives the entry up.
void abandonRefusedEntry(ui::SheetGrid* grid, const QString& text) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A failing check returns from this helper only. The failure is recorded, but the calling test
    // runs on.
    QVERIFY(editor && grid->isAncestorOf(editor));
    QCOMPARE(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!grid->isEditing());
}

} // namespace

// Limits are counted in bytes, two for a Chinese character and one for a plain letter, although
// the message speaks of characters. Ten Chinese characters therefore fill a limit of 20.
void EmployeeSubRecordsTest::byteLimits_data() {
    QTest::addColumn<SubRecordKind>("kind");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("message");
    const QString ten = QStringLiteral("一二三四五六七八九十");
    QTest::newRow("20 bytes fit") << SubRecordKind::Family << 1 << ten << ten << "";
    QTest::newRow("22 bytes cut to 20")
        << SubRecordKind::Family << 1 << ten + QStringLiteral("甲") << ten << "最多只可輸入20個字!";
    // The text is 1 + 20 = 21 bytes. A cut at byte 20 would split the last character, so it goes
    // as a whole and 1 + 18 = 19 bytes stay.
    QTest::newRow("a limit inside a character keeps a byte less")
        << SubRecordKind::Family << 2 << QStringLiteral("a") + ten << QStringLiteral("a一二三四五六七八九")
        << "最多只可輸入20個字!";
    // 26 characters make 52 bytes; 25 of them fill the limit of 50 exactly.
    QTest::newRow("50 bytes") << SubRecordKind::Education << 1 << QString(26, QChar(0x5B78))
                              << QString(25, QChar(0x5B78)) << "最多只可輸入50個字!";
    // A number cut would be another number: refused, the cell keeps what it held.
    QTest::newRow("number of 11 digits refused") << SubRecordKind::Experience << 3 << "12345678901"
                                                 << ""
                                                 << "最多只可輸入10個字!";
}

// Raises the grid's end-of-edit signal directly, so the dialog's handler gets the text without any
// filtering of keys in between.
void EmployeeSubRecordsTest::byteLimits() {
    QFETCH(SubRecordKind, kind);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    addEmployee(QStringLiteral("E1"));
    ScriptedMessages msg;
    payroll::SubRecordDialog d(kind, QStringLiteral("E1"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QString text = typed;
    bool cancel = false;
    d.grid()->SetActiveCell(1, col);
    emit d.grid()->endEdit(1, col, &text, &cancel);
    // The cell is compared and not the local text: with no editor involved, what the cell now
    // shows was put there by the dialog's handler.
    QCOMPARE(d.grid()->TextRC(1, col), kept);
    QCOMPARE(msg.last(), message);
}

// One long session on a list with a single stored row: add a second row, toggle its mark, delete
// the first, confirm. The later steps rely on the row count left by the earlier ones.
void EmployeeSubRecordsTest::familyGridRules() {
    addEmployee(QStringLiteral("E1"));
    payroll::SaveSubRecords(SubRecordKind::Family, QStringLiteral("E1"), {},
                            {{"父", "王大", "60", "", "", ""}});
    ScriptedMessages msg;
    payroll::SubRecordDialog d(SubRecordKind::Family, QStringLiteral("E1"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    ui::SheetGrid* g = d.grid();
    auto* del = d.findChild<QPushButton*>(QStringLiteral("scmd刪除"));
    // RowCount is the number of rows that hold data, not the rows the grid displays. It decides
    // which row may be typed in next and which may be deleted.
    QCOMPARE(d.RowCount, 1);
    QCOMPARE(g->TextRC(1, 2), QStringLiteral("王大"));

    // Typing two rows below the last is refused; the row right below takes it.
    typeCell(g, 3, 1, QStringLiteral("x"));
    // The whole list is compared, so the refusal must show exactly one box.
    QCOMPARE(msg.texts(), QStringList{"前一列資料尚未輸入!"});
    QCOMPARE(g->TextRC(3, 1), QString());
    // The active cell is still in row 3, beyond the one counted row, so there is nothing to
    // delete.
    QVERIFY(!del->isEnabled());
    typeCell(g, 2, 1, QStringLiteral("mother-in-law-of-mine")); // 21 bytes
    QCOMPARE(msg.last(), QStringLiteral("最多只可輸入20個字!"));
    QCOMPARE(g->TextRC(2, 1), QStringLiteral("mother-in-law-of-min"));
    // An entry in the row right below the last raises the count, even when its text was cut.
    QCOMPARE(d.RowCount, 2);
    // This column takes digits only: the letter and the point are dropped while typing, which
    // leaves 36.
    typeCell(g, 2, 3, QStringLiteral("3a.6"));
    QCOMPARE(g->TextRC(2, 3), QStringLiteral("36"));

    // 扶養 toggles by a click on a counted row only.
    emit g->clicked(2, 6);
    QCOMPARE(g->TextRC(2, 6), QStringLiteral("V"));
    emit g->clicked(2, 6);
    QCOMPARE(g->TextRC(2, 6), QString());
    // The third click leaves the mark set, so that the save at the end has a V to store. The click
    // on row 4 lies beyond the two counted rows and changes nothing.
    emit g->clicked(2, 6);
    emit g->clicked(4, 6);
    QCOMPARE(g->TextRC(4, 6), QString());

    // 明細刪除 only on a counted row.
    g->SetActiveCell(5, 1);
    QVERIFY(!del->isEnabled());
    g->SetActiveCell(1, 1);
    QVERIFY(del->isEnabled());
    // Removes the stored 父 row; the typed row moves up and the count falls to 1.
    del->click();
    QCOMPARE(d.RowCount, 1);
    d.confirm();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(d.hasRows());
    QCOMPARE(payroll::LoadSubRecords(SubRecordKind::Family, QStringLiteral("E1")),
             (SubRows{{"mother-in-law-of-min", "", "36", "", "", "V"}}));
}

// Covers two kinds with computed columns and stricter cells. The first dialog lives in its own
// block, so it is gone before the leave dialog opens.
void EmployeeSubRecordsTest::salaryAndLeaveGridRules() {
    addEmployee(QStringLiteral("E1"));
    ScriptedMessages msg;
    {
        payroll::SubRecordDialog d(SubRecordKind::SalaryChanges, QStringLiteral("E1"));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        ui::SheetGrid* g = d.grid();
        // Month 13 is no month: the digits are 104, 13 and 01 for year, month and day.
        typeCell(g, 1, 1, QStringLiteral("1041301"));
        QCOMPARE(msg.last(), QStringLiteral("日期輸入錯誤!"));
        QCOMPARE(g->TextRC(1, 1), QString());
        abandonRefusedEntry(g, QStringLiteral("1041301"));
        // A date of six digits is taken and filled up to seven with a leading zero, which also
        // keeps dates sortable as text.
        typeCell(g, 1, 1, QStringLiteral("990101"));
        QCOMPARE(g->TextRC(1, 1), QStringLiteral("0990101"));
        typeCell(g, 1, 2, QStringLiteral("300"));
        typeCell(g, 1, 3, QStringLiteral("-15"));
        // The fourth column is worked out as the sum of the two before it: 300 + (-15) = 285.
        // Typing 9 into it afterwards changes nothing.
        QCOMPARE(g->TextRC(1, 4), QStringLiteral("285"));
        typeCell(g, 1, 4, QStringLiteral("9"));
        QCOMPARE(g->TextRC(1, 4), QStringLiteral("285"));
        g->SetActiveCell(1, 2);
        QTest::keyClick(g, Qt::Key_Delete); // no clearing by Delete here
        QCOMPARE(g->TextRC(1, 2), QStringLiteral("300"));
        d.confirm();
        QCOMPARE(payroll::LoadSubRecords(SubRecordKind::SalaryChanges, QStringLiteral("E1")),
                 (SubRows{{"0990101", "300", "-15", "285", ""}}));
    }
    msg.clear();
    // One day is already taken in 103, which is what locks this year against change and deletion
    // below.
    payroll::SaveSubRecords(SubRecordKind::AnnualLeave, QStringLiteral("E1"), {}, {{"103", "7", "1", "6"}});
    payroll::SubRecordDialog d(SubRecordKind::AnnualLeave, QStringLiteral("E1"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    ui::SheetGrid* g = d.grid();
    QCOMPARE(g->Row(), 2);                  // after the last year's row
    typeCell(g, 1, 1, QStringLiteral("9")); // leave taken: the year stays
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("103"));
    // A year of one digit is refused, while 99 further down is accepted and filled up to 099.
    typeCell(g, 2, 1, QStringLiteral("5"));
    QCOMPARE(msg.last(), QStringLiteral("年度輸入錯誤!"));
    QCOMPARE(g->TextRC(2, 1), QString());
    abandonRefusedEntry(g, QStringLiteral("5"));
    typeCell(g, 2, 1, QStringLiteral("99"));
    QCOMPARE(g->TextRC(2, 1), QStringLiteral("099"));
    // Days are rounded to three decimals, 1.23456 to 1.235. The remainder then comes from the
    // rounded value: 1.235 - 0.5 = 0.735.
    typeCell(g, 2, 2, QStringLiteral("1.23456"));
    QCOMPARE(g->TextRC(2, 2), QStringLiteral("1.235"));
    typeCell(g, 2, 3, QStringLiteral("0.5"));
    QCOMPARE(g->TextRC(2, 4), QStringLiteral("0.735"));
    // Pasted as typed: the year with leave taken stays, days take no sign.
    pasteSheetCell(g, 1, 1, QStringLiteral("104"));
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("103"));
    msg.clear();
    pasteSheetCell(g, 2, 3, QStringLiteral("-1"));
    QCOMPARE(g->TextRC(2, 3), QStringLiteral("0.5"));
    // Waits for the box, since it may come only once the event loop has run after the paste.
    QTRY_COMPARE(msg.texts(), QStringList{refusedPaste("-")});
    // The year with leave taken cannot be deleted.
    g->SetActiveCell(1, 2);
    d.findChild<QPushButton*>(QStringLiteral("scmd刪除"))->click();
    QCOMPARE(msg.last(), QStringLiteral("『請假作業系統』已有此年度的特休紀錄, 故無法刪除!"));
    QCOMPARE(d.RowCount, 2);
    // The grid accepts a year that is already in the list; the repeat is refused only on confirm,
    // where the dialog stays open and the store keeps its one row.
    typeCell(g, 3, 1, QStringLiteral("103"));
    msg.clear();
    d.confirm();
    QCOMPARE(msg.texts(), QStringList{"年度重複!"});
    QCOMPARE(msg.lastTitle(), QStringLiteral("更新錯誤"));
    QVERIFY(d.isVisible());
    QCOMPARE(payroll::LoadSubRecords(SubRecordKind::AnnualLeave, QStringLiteral("E1")),
             (SubRows{{"103", "7", "1", "6"}}));

    // A leave counted meanwhile at another station: refused as stale, and shown anew.
    db::exec(QStringLiteral(R"(UPDATE "員工特休" SET "已休天數" = '2', "剩餘天數" = '5')"));
    // The repeated year has to go first, or confirm would stop at it again and not reach the stale
    // check.
    g->SetActiveCell(3, 1);
    d.deleteRow();
    msg.clear();
    d.confirm();
    QCOMPARE(msg.texts(), QStringList{db::StaleRecord::changedMessage()});
    // The grid has been loaded afresh: 2 days taken from the other station, and the unsaved 099
    // row is gone, so one row counts.
    QCOMPARE(g->TextRC(1, 3), QStringLiteral("2"));
    QCOMPARE(d.RowCount, 1);
}

ZANTHE_TEST_CLASS(EmployeeSubRecordsTest)
// 確定 ends the cell edit first: an entry the cell refuses is the only box, nothing is saved
// and the clerk is in the cell with the text. An entry it takes is saved as it shows.
void EmployeeSubRecordsTest::refusedEntryStopsConfirm_data() {
    QTest::addColumn<SubRecordKind>("kind");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<SubRows>("stored");
    // Points can be typed one by one, so a malformed number is found only when the finished entry
    // is judged. The message names the row and the column.
    QTest::newRow("days with two points")
        << SubRecordKind::AnnualLeave << 2 << "1.2.3" << "「第 1 列的特休天數」不是正確的數字, 無法儲存!" << SubRows{};
    QTest::newRow("days a lone point")
        << SubRecordKind::AnnualLeave << 2 << "." << "「第 1 列的特休天數」不是正確的數字, 無法儲存!" << SubRows{};
    QTest::newRow("pay of 11 digits, not cut")
        << SubRecordKind::Experience << 3 << "12345678901" << "最多只可輸入10個字!" << SubRows{};
    QTest::newRow("a date that is none")
        << SubRecordKind::SalaryChanges << 1 << "1041301" << "日期輸入錯誤!" << SubRows{};
    // The e is dropped and 75 remains; it is not read as an exponent. Days taken were left empty
    // and are stored as 0, so the remainder is 75.
    QTest::newRow("days, letters dropped as typed")
        << SubRecordKind::AnnualLeave << 2 << "7e5" << "" << SubRows{{"115", "75", "0", "75"}};
}

// Leaves the editor open on the entry under test and clicks 確定, so the click itself has to end the
// edit. Each case then ends either saved and closed, or refused with the editor still there.
void EmployeeSubRecordsTest::refusedEntryStopsConfirm() {
    QFETCH(SubRecordKind, kind);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(SubRows, stored);
    addEmployee(QStringLiteral("E1"));
    ScriptedMessages msg;
    payroll::SubRecordDialog d(kind, QStringLiteral("E1"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    ui::SheetGrid* g = d.grid();
    // Leave and experience rows get their first cell filled, since the entry under test is in a
    // later column. The date case tests the first column itself and needs nothing before it.
    if (kind == SubRecordKind::AnnualLeave) typeSheetCell(g, 1, 1, QStringLiteral("115"));
    if (kind == SubRecordKind::Experience) typeSheetCell(g, 1, 1, QStringLiteral("甲公司"));
    typeSheetCell(g, 1, col, typed, Qt::Key_Shift); // the editor left open
    // Boxes raised while typing are dropped, so the comparison below counts only what confirming
    // shows.
    msg.clear();
    d.findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
    // Checked for both outcomes; an empty expected list means that nothing reached the table.
    QCOMPARE(payroll::LoadSubRecords(kind, QStringLiteral("E1")), stored);
    if (message.isEmpty()) {
        QCOMPARE(d.result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(msg.texts(), QStringList{message});
    QVERIFY(d.isVisible());
    QVERIFY(sheetEditor(g));
    QCOMPARE(sheetEditor(g)->text(), typed);
}

#include "employee_subrecords_test.moc"
