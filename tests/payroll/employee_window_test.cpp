// The employee window opened from the main screen and driven offscreen by its controls' names.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/state.h"
#include "db/db.h"
#include "payroll/employee_store.h"
#include "payroll/employee_subrecords.h"
#include "payroll/employee_window.h"
#include "payroll/subrecord_dialog.h"
#include "ui/sheet_grid.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"
#include "ui/fields.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QWindow>

using payroll::EmployeeWindow;

namespace {

// The name under which the window registry knows the employee window.
const QString kWindow = QStringLiteral("frm人事管理系統");

// Deferred deletions normally wait for the event loop. Sending them by hand destroys such windows
// at once, so a QPointer to one goes null before the test opens the next.
void dropClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends the event straight to the widget, since no real pointer moves in an offscreen run. The
// position only has to lie inside the widget.
void enterPointer(QWidget* w) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w, &enter);
}

void movePointer(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

} // namespace

// The helpers all work on w, the window opened last, and use it without a null check. A test must
// therefore call openFromMenu successfully before it types, presses keys or closes.
class EmployeeWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<EmployeeWindow> w;

    // Goes through the real menu action, so the rights check runs. The main screen is a local
    // object and is gone on return, while the employee window lives on and stays reachable through
    // w.
    EmployeeWindow* openFromMenu(const QString& rights) {
        app::MainScreen m;
        app::state().UserRights.DetailRightsPayroll = rights;
        m.findChild<QAction*>(QStringLiteral("m人事基本資料"))->trigger();
        // Null when the action opened nothing, which is what the rights test looks at.
        w = qobject_cast<EmployeeWindow*>(app::openInstance(kWindow));
        if (w) QTest::qWaitForWindowActive(w);
        return w;
    }
    // Stops the whole run on a name that does not exist, so callers can use the result without
    // checking it.
    QLineEdit* box(const char* name) {
        auto* e = w->findChild<QLineEdit*>(QString::fromUtf8(name));
        if (!e) qFatal("no box %s", name);
        return e;
    }
    // Sends keystrokes rather than setting the text, so key filters and handlers run for each
    // character. Selecting everything first makes the new text replace the old.
    void type(const char* name, const QString& text) {
        QLineEdit* e = box(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // The title bar's close box: the close event reaches the window's native window first,
    // as from the window system, so the window sees it as the user's.
    void closeBox() {
        QCloseEvent close;
        QCoreApplication::sendEvent(w->windowHandle(), &close);
    }
    // Keys go to the field that has the focus, as from a keyboard, and function keys reach the
    // window from there. With no focus the window gets them directly.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : static_cast<QWidget*>(w.data()), Qt::Key(k), mods);
    }

private Q_SLOTS:
    // Must run before any test, because the windows are opened by their registered names.
    void initTestCase() { app::registerWindowFactories(); }
    // The window goes first, while the database and the application state it may use still exist.
    // The state is then reset so that one test's rights do not carry over to the next.
    void cleanup() {
        delete w;
        dropClosed();
        app::state() = {};
        DbTestCase::cleanup();
    }

    void menuNeedsTheRight_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("fifth character 1") << "00001" << true;
        // The first four characters are all set, yet they do not help: only the fifth counts. A
        // string too short to have one is a refusal too.
        QTest::newRow("fifth character 0") << "11110" << false;
        QTest::newRow("empty") << "" << false;
    }
    void menuNeedsTheRight() {
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        ScriptedMessages msg;
        QCOMPARE(openFromMenu(rights) != nullptr, opens);
        if (!opens) QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
    }

    void addBrowseChangeDelete();
    void closingAsks();
    void customItemsAndInsurance();
};

// One session from an empty table to the last delete. Each part needs the records, the mode and
// the shown code left by the part before it, so steps cannot be moved or dropped singly.
void EmployeeWindowTest::addBrowseChangeDelete() {
    ScriptedMessages msg;
    QVERIFY(openFromMenu(QStringLiteral("00001")));
    // With no employee stored the window still opens in edit mode, but with its fields locked and
    // nothing to delete.
    QCOMPARE(msg.texts(), QStringList{"資料庫無任何資料, 請先新增資料!"});
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QVERIFY(ui::isLocked(box("txt員工姓名")));
    QVERIFY(!w->button(QStringLiteral("del"))->isEnabled());
    QVERIFY(!w->subRecordBar(0)->actions().first()->isEnabled());

    // F1: the first employee's code is typed; the unit lists hold their defaults.
    key(Qt::Key_F1);
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(box("txt員工代號")->text(), QString());
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cbo日月薪"))->currentText(), QStringLiteral("月薪"));
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cbo加班2"))->currentText(), QStringLiteral("時"));
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cbo遲到扣款2"))->count(), 2);
    // No custom items are defined in this test, so their fields stay hidden and are absent from
    // the walk below.
    QVERIFY(box("txt加項1")->isHidden());
    type("txt員工代號", QStringLiteral("e0001"));
    QCOMPARE(box("txt員工代號")->text(), QStringLiteral("E0001"));
    type("txt月薪", QStringLiteral("30a15"));
    QCOMPARE(box("txt月薪")->text(), QStringLiteral("3015"));
    // Daily pay follows the monthly pay at a thirtieth, rounded: 3015 / 30 = 100.5 gives 101, and
    // 3000 / 30 gives 100. An emptied monthly pay counts as 0.
    QCOMPARE(box("txt日薪")->text(), QStringLiteral("101"));
    type("txt月薪", QStringLiteral("3000"));
    QCOMPARE(box("txt日薪")->text(), QStringLiteral("100"));
    box("txt月薪")->clear();
    QCOMPARE(box("txt日薪")->text(), QStringLiteral("0"));
    type("txt到職日期", QStringLiteral("99x0101"));
    // The letter is dropped while typing, but the date keeps six digits until the field is left.
    QCOMPARE(box("txt到職日期")->text(), QStringLiteral("990101"));

    // Enter walks the visible fields in tab order; leaving the date completes it.
    box("txt員工代號")->setFocus();
    QStringList walked;
    // Notes the focused field before each Enter, so 27 rounds list 27 fields. The last Enter
    // leaves 通訊地址 while it is still empty.
    for (int i = 0; i < 27; ++i) {
        walked << QApplication::focusWidget()->objectName();
        key(Qt::Key_Return);
    }
    QCOMPARE(walked, (QStringList{"txt員工代號", "txt員工姓名", "txt到職日期", "txt身份證號", "txt聯絡電話",
                                  "txt離職日期", "txt轉帳帳號", "txt出生日期", "cbo日月薪", "txt行動電話",
                                  "txt月薪", "txt日薪", "txt全勤獎金", "txt職務加給", "txt加班費1", "cbo加班1",
                                  "txt加班費2", "cbo加班2", "txt扣勞保費", "txt扣健保費", "txt所得稅", "txt事假",
                                  "txt病假", "txt曠職", "txt遲到扣款", "cbo遲到扣款2", "txt通訊地址"}));
    QCOMPARE(box("txt到職日期")->text(), QStringLiteral("0990101"));
    type("txt通訊地址", QStringLiteral("Taipei"));
    key(Qt::Key_Return);
    // Enter in the mailing address copies it into the home address, which is still empty here, and
    // moves the focus there.
    QCOMPARE(box("txt戶籍地址")->text(), QStringLiteral("Taipei"));
    QCOMPARE(QApplication::focusWidget(), box("txt戶籍地址"));

    // Saved without a name: refused, fields kept; then with one.
    msg.clear();
    key(Qt::Key_F8);
    // One message names both required fields, although only the name is missing.
    QCOMPARE(msg.texts(), QStringList{"「員工代號」、「員工姓名」欄位不可為空白!"});
    QVERIFY(payroll::EmployeeCodes().isEmpty());
    type("txt員工姓名", QStringLiteral("Wang"));
    msg.clear();
    key(Qt::Key_F8);
    QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(payroll::ReadEmployee(QStringLiteral("E0001"))->value(QStringLiteral("到職日期")),
             QStringLiteral("0990101"));
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    // After a save the window stays in add mode and proposes the next code, E0001 giving E0002.
    // That is why the next two employees need only a name.
    QCOMPARE(box("txt員工代號")->text(), QStringLiteral("E0002")); // the next one at once
    type("txt員工姓名", QStringLiteral("Li"));
    key(Qt::Key_F8);
    type("txt員工姓名", QStringLiteral("Chen"));
    key(Qt::Key_F8);
    QCOMPARE(payroll::EmployeeCodes(), (QStringList{"E0001", "E0002", "E0003"}));
    // A typed code that is taken: refused under the add title, the typing kept.
    type("txt員工代號", QStringLiteral("E0001"));
    type("txt員工姓名", QStringLiteral("Lin"));
    msg.clear();
    key(Qt::Key_F8);
    QCOMPARE(msg.texts(), QStringList{"員工代號重複!"});
    QCOMPARE(msg.lastTitle(), QStringLiteral("儲存錯誤"));
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(box("txt員工姓名")->text(), QStringLiteral("Lin"));

    // Edit: the highest code; Page Up / Page Down to both ends.
    msg.clear();
    w->clickButton(QStringLiteral("edit"));
    // The refused Lin entry is still unsaved, so changing mode asks first. No answer was scripted,
    // and the question then counts as Yes.
    QCOMPARE(msg.texts(), QStringList{"資料尚未儲存, 確定放棄修改嗎?"});
    msg.clear();
    QCOMPARE(w->ShownCode, QStringLiteral("E0003"));
    QCOMPARE(box("txt員工姓名")->text(), QStringLiteral("Chen"));
    QCOMPARE(QApplication::focusWidget(), box("txt員工姓名"));
    QVERIFY(ui::isLocked(box("txt員工代號")));
    QVERIFY(w->subRecordBar(1)->actions().first()->isEnabled());
    key(Qt::Key_PageDown);
    QCOMPARE(msg.texts(), QStringList{"目前的資料錄位置在最後一筆!"});
    // Shift does not keep Page Up from working: the two presses go from E0003 over E0002 to E0001.
    // Ctrl+End below is stricter and does nothing with Shift held.
    key(Qt::Key_PageUp, Qt::ShiftModifier);
    key(Qt::Key_PageUp);
    QCOMPARE(w->ShownCode, QStringLiteral("E0001"));
    msg.clear();
    key(Qt::Key_PageUp);
    QCOMPARE(msg.texts(), QStringList{"目前的資料錄位置在第一筆!"});
    key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); // Ctrl alone only
    QCOMPARE(w->ShownCode, QStringLiteral("E0001"));
    key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(w->ShownCode, QStringLiteral("E0003"));
    // A pay that was left empty when the employee was added is stored, and shown, as 0.
    QCOMPARE(box("txt月薪")->text(), QStringLiteral("0"));

    // The stored daily pay stands beside the monthly pay it does not follow.
    db::exec(QStringLiteral(R"(UPDATE "員工資料" SET "月薪" = '30000', "日薪" = '999' WHERE "員工代號" = 'E0002')"));
    // The row was changed by SQL while E0003 was shown, so moving to E0002 must read it from the
    // store.
    key(Qt::Key_PageUp);
    QCOMPARE(box("txt月薪")->text(), QStringLiteral("30000"));
    // A thirtieth of 30000 would be 1000. Showing 999 proves that filling the fields does not set
    // off the calculation that typing does.
    QCOMPARE(box("txt日薪")->text(), QStringLiteral("999"));
    testsupport::screenshot(w, QStringLiteral("employee_window.png"));

    // The code question: as the pointer enters the locked code field, not as it moves.
    msg.clear();
    // Holds one answer only: the first question gets No, and the second entry of the pointer finds
    // the list used up and gets Yes.
    msg.answers = {false};
    enterPointer(box("txt員工代號"));
    movePointer(box("txt員工代號"));
    QCOMPARE(msg.texts(), QStringList{"確定修改員工代號?"});
    QVERIFY(!w->CodeUnlocked);
    enterPointer(box("txt員工代號"));
    QVERIFY(w->CodeUnlocked);
    QVERIFY(!ui::isLocked(box("txt員工代號")));
    // Changes the key of E0002. The leave record inserted next still carries the old code, so the
    // save has to take it along.
    type("txt員工代號", QStringLiteral("A0002"));
    db::exec(QStringLiteral(R"(INSERT INTO "請假資料" ("請假單號", "員工代號", "員工姓名") VALUES ('L1', 'E0002', 'Li'))"));
    msg.clear();
    msg.answers = {false}; // No to the update question: nothing written
    key(Qt::Key_F8);
    QCOMPARE(msg.texts(), QStringList{"確定更新此筆資料?"});
    QCOMPARE(payroll::EmployeeCodes(), (QStringList{"E0001", "E0002", "E0003"}));
    msg.clear();
    key(Qt::Key_F8);
    QCOMPARE(msg.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    // E0002 is gone rather than copied, and A0002 sorts to the front.
    QCOMPARE(payroll::EmployeeCodes(), (QStringList{"A0002", "E0001", "E0003"}));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "員工代號" FROM "請假資料")")).toString(), QStringLiteral("A0002"));
    QCOMPARE(w->ShownCode, QStringLiteral("A0002")); // the lowest code

    // F3 refused while a leave record holds the employee.
    msg.clear();
    key(Qt::Key_F3);
    // The question comes first and the refusal only after the Yes, when the leave record is found
    // to depend on the employee.
    QCOMPARE(msg.texts(), (QStringList{"確定要刪除此筆資料?", "因為此筆員工資料包含相關其它資料紀錄, 故無法刪除紀錄!"}));
    QCOMPARE(msg.lastTitle(), QStringLiteral("刪除錯誤"));
    QCOMPARE(w->ShownCode, QStringLiteral("A0002"));
    // Moves from A0002 to E0001, which has no leave record and can be deleted.
    key(Qt::Key_PageDown);
    msg.clear();
    key(Qt::Key_F3);
    QCOMPARE(msg.texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
    QCOMPARE(payroll::EmployeeCodes(), (QStringList{"A0002", "E0003"}));
    QCOMPARE(w->ShownCode, QStringLiteral("E0003"));
}

// Tries the three ways out: Esc and the title bar ask first, the exit button does not.
void EmployeeWindowTest::closingAsks() {
    payroll::SaveEmployee({{"員工代號", "E1"}, {"員工姓名", "Wang"}}, {});
    ScriptedMessages msg;
    QVERIFY(openFromMenu(QStringLiteral("00001")));
    QCOMPARE(w->ShownCode, QStringLiteral("E1"));
    msg.answers = {false};
    key(Qt::Key_Escape);
    QCOMPARE(msg.texts(), QStringList{"確定離開人事管理系統嗎？"});
    QVERIFY(w->isVisible());

    // The title bar's close asks as well; No keeps the window.
    msg.clear();
    msg.answers = {false};
    closeBox();
    QCOMPARE(msg.texts(), QStringList{"確定離開人事管理系統嗎？"});
    QVERIFY(w->isVisible());
    msg.clear();
    closeBox();
    // A closed window may already be destroyed, which turns w null, so both outcomes count as
    // closed.
    QVERIFY(!w || !w->isVisible());

    // The exit button closes without a word.
    dropClosed();
    // The closed window was destroyed just before, so this opens a new one instead of finding the
    // old.
    QVERIFY(openFromMenu(QStringLiteral("00001")));
    msg.clear();
    w->clickButton(QStringLiteral("exit"));
    QVERIFY(msg.texts().isEmpty());
    QVERIFY(!w || !w->isVisible());
}

// Covers what surrounds the main fields: custom item labels, the two kinds of sub-record dialog
// and the markers that show which sub-records exist.
void EmployeeWindowTest::customItemsAndInsurance() {
    // Inserted before the window opens, which reads the names then. The first is shown trimmed
    // with a colon added; the second is only blanks, so its field stays hidden like the items with
    // no name at all.
    db::exec(QStringLiteral(R"(INSERT INTO "自訂減項" ("減項1", "減項2") VALUES (' 伙食費 ', '  '))"));
    payroll::SaveEmployee({{"員工代號", "E1"}, {"員工姓名", "Wang"}}, {});
    ScriptedMessages msg;
    QVERIFY(openFromMenu(QStringLiteral("00001")));
    auto* label = w->findChild<QLabel*>(QStringLiteral("lbl減項1"));
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("伙食費:"));
    QVERIFY(!box("txt減項1")->isHidden());
    QVERIFY(box("txt減項2")->isHidden());
    QVERIFY(box("txt加項1")->isHidden());
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("lbl加項2"))->isHidden());

    // The insurance dialog on the employee shown: saved, and the marker follows.
    QVERIFY(w->marker(QStringLiteral("勞健保"))->isHidden());
    QString title;
    // Has to be set up before the button is triggered, because the trigger does not return until
    // the modal dialog closes. The lambda fills the dialog in and confirms it.
    testsupport::onNextModal([&title](QDialog* d) {
        title = d->windowTitle();
        d->findChild<QLineEdit*>(QStringLiteral("txt加保日期1"))->setText(QStringLiteral("990101"));
        d->findChild<QLineEdit*>(QStringLiteral("txt加保金額3"))->setText(QStringLiteral("005000"));
        testsupport::screenshot(d, QStringLiteral("employee_insurance.png"));
        d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
    });
    w->subRecordBar(1)->actions().at(1)->trigger();
    QCOMPARE(title, QStringLiteral("勞健保"));
    QVERIFY(!w->marker(QStringLiteral("勞健保"))->isHidden());
    // The values are normalised on saving, although the fields were set without typing: 990101
    // becomes 0990101 and 005000 becomes 5000. Of the first nine values, the first is the first
    // start date and the ninth the third amount.
    QCOMPARE(payroll::ReadInsurance(QStringLiteral("E1"))->mid(0, 9),
             (QStringList{"0990101", "", "", "", "", "", "", "", "5000"}));
    QVERIFY(w->subRecordBar(1)->isEnabled());

    // A list dialog: rows saved show its marker, no rows hide it.
    for (const bool withRow : {true, false}) {
        testsupport::onNextModal([withRow](QDialog* d) {
            auto* g = d->findChild<ui::SheetGrid*>(QStringLiteral("fml明細"));
            if (withRow) {
                // Writing to the cell directly skips the edit handling that counts a new row, so
                // RowCount is set by hand on the next line; confirming would otherwise not see the
                // row.
                g->setTextRC(1, 1, QStringLiteral("高工"));
                qobject_cast<payroll::SubRecordDialog*>(d)->RowCount = 1;
                testsupport::screenshot(d, QStringLiteral("employee_education.png"));
            } else {
                // The second pass deletes the row saved by the first, so the order true, false
                // matters. The active cell must be on that row for the delete button to work.
                g->SetActiveCell(1, 1);
                d->findChild<QPushButton*>(QStringLiteral("scmd刪除"))->click();
            }
            d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        });
        w->subRecordBar(0)->actions().at(0)->trigger();
        // The marker is checked beside the stored row count, so it has to follow what was saved
        // and not merely that the dialog was used.
        QCOMPARE(w->marker(QStringLiteral("學歷"))->isHidden(), !withRow);
        QCOMPARE(payroll::LoadSubRecords(payroll::SubRecordKind::Education, QStringLiteral("E1")).size(),
                 withRow ? 1 : 0);
    }

    // A new employee: every sub-record button off, every marker hidden.
    key(Qt::Key_F1);
    // In add mode there is no stored employee yet to which sub-records could belong, so the
    // buttons of both bars go off and E1's insurance marker disappears.
    for (int b = 0; b < 2; ++b)
        for (QAction* a : w->subRecordBar(b)->actions())
            QVERIFY(!a->isEnabled());
    QVERIFY(w->marker(QStringLiteral("勞健保"))->isHidden());
}

ZANTHE_TEST_CLASS(EmployeeWindowTest)
#include "employee_window_test.moc"
