// The overtime, leave and lateness windows from the main screen, driven offscreen.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "payroll/attendance_window.h"
#include "payroll/subrecord_dialog.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using namespace payroll;

namespace {

// The key goes to whatever widget has the focus at that moment, as a real key press would, and to
// w when nothing has it. F8, F2 and Esc are thus pressed from the field last typed in, and have to
// take effect from there.
void pressKey(QWidget* w, Qt::Key key) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : w, key);
}

// Replaces the content: with everything selected, the first character typed overwrites the old
// text. The two encodings agree for plain ASCII alone, which then goes in key by key, so whatever
// the box does on each key happens too. An empty text sends no key and leaves the old content
// standing, which is why a box to be emptied gets clear() instead.
void typeInto(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    // Chinese text arrives as one input, as from an input method.
    if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(b, text);
    else
        b->insert(text);
}

} // namespace

// Each test opens its window through the menu action, types into the boxes by their Chinese names,
// presses the function keys, and then compares three things: the message texts, the window's Mode
// and the stored rows. The steps inside a test build on each other, since a record saved early is
// later found, changed and deleted, so they can't be reordered freely.
class AttendanceWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    AttendanceWindow* openFromMenu(const char* item, const char* window, const QString& rights) {
        // The main screen lives for this call alone. The window it opened goes on without it and
        // stays until cleanup() deletes it.
        app::MainScreen m;
        // Set after the main screen is built and before the trigger, so the result depends on the
        // rights in force when the item is chosen.
        app::state().UserRights.DetailRightsPayroll = rights;
        m.findChild<QAction*>(QString::fromUtf8(item))->trigger();
        // The cast gives null for a null pointer as well as for a window of another class.
        // rights() reads null as "not opened"; the other tests stop on it with QVERIFY.
        auto* w = qobject_cast<AttendanceWindow*>(app::openInstance(QString::fromUtf8(window)));
        // QApplication::focusWidget() is null while no window of the program is active, so typing
        // and pressKey() need the window active first.
        if (w) QTest::qWaitForWindowActive(w);
        return w;
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        DbTestCase::init();
        // In the calendar used here the year is the Gregorian one less 1911, so this day is
        // 1041220. The default dates, the pay dates and the made-up record number expected below
        // all follow from it.
        core::setTodayForTests(QDate(2015, 12, 20));
        testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名"}, QStringList{"E001", "王大明"});
        testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名"}, QStringList{"E002", "李小華"});
    }
    // The windows go before the base class cleans up, so none of them is still open at that point.
    void cleanup() {
        testsupport::pinTestDay();
        // Deleting one window may take others with it: hold them by guarded pointers.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"frm")) windows << w;
        // A window that went down with an earlier one has a null pointer by now, and deleting null
        // does nothing.
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        DbTestCase::cleanup();
    }

    // One character of the rights text decides per window: the second for overtime, the third for
    // leave, the fourth for lateness. The "cleared" rows for overtime and leave set the other
    // four, so a check on a wrong position would open the window. A text too short to reach the
    // position, such as the empty one, counts as cleared, while "001" is long enough for leave.
    void rights_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("overtime set") << "m加班作業系統" << "frm加班作業系統" << "01000" << true;
        QTest::newRow("overtime cleared") << "m加班作業系統" << "frm加班作業系統" << "10111" << false;
        QTest::newRow("leave set") << "m請假作業系統" << "frm請假作業系統" << "001" << true;
        QTest::newRow("leave cleared") << "m請假作業系統" << "frm請假作業系統" << "11011" << false;
        QTest::newRow("lateness set") << "m遲到扣款作業" << "frm遲到扣款作業" << "00010" << true;
        QTest::newRow("lateness cleared") << "m遲到扣款作業" << "frm遲到扣款作業" << "" << false;
    }
    void rights() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        ScriptedMessages msg;
        AttendanceWindow* w = openFromMenu(item.toUtf8().constData(), window.toUtf8().constData(), rights);
        // The null test comes first, so isVisible() is asked of a real window. A window that
        // exists but isn't shown counts as not opened.
        QCOMPARE(w != nullptr && w->isVisible(), opens);
        if (!opens) QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
    }

    void overtimeAddFindChange() {
        ScriptedMessages msg;
        AttendanceWindow* w = openFromMenu("m加班作業系統", "frm加班作業系統", "01000");
        QVERIFY(w);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(w->box("加班日期")->text(), QStringLiteral("1041220"));
        // The pay date is the 5th of the month after the overtime date. From December 104 it
        // carries into the next year, giving 1050105.
        QCOMPARE(w->box("發薪月份")->text(), QStringLiteral("1050105"));
        QVERIFY(w->keyField()->text().isEmpty());
        testsupport::screenshot(w, QStringLiteral("overtime_window.png"));
        // The employee through the pick list: nothing matches "X", Enter picks the first.
        testsupport::onNextModal([](QDialog* l) {
            // This has to be set up before the Return below: a modal dialog keeps that key click
            // from returning until it is closed, so no later line could answer it.
            QCOMPARE(l->objectName(), QStringLiteral("frm人事輔助視窗"));
            QTest::keyClick(l->findChild<ui::ListGrid*>(), Qt::Key_Return);
        });
        typeInto(w->employeeField()->box(), QStringLiteral("x"));
        // The box turns letters to capitals while they are typed, before Enter is pressed.
        QCOMPARE(w->employeeField()->box()->text(), QStringLiteral("X"));
        QTest::keyClick(w->employeeField()->box(), Qt::Key_Return);
        QCOMPARE(w->employeeField()->box()->text(), QStringLiteral("E001"));
        QCOMPARE(w->employeeField()->nameLabel()->text(), QStringLiteral("王大明"));
        // Enter in the date sets the pay date.
        typeInto(w->box("加班日期"), QStringLiteral("1040815"));
        QTest::keyClick(w->box("加班日期"), Qt::Key_Return);
        // August is followed by September, hence 1040905. The earlier 1050105 is overwritten, so
        // the pay date follows the overtime date at each Enter.
        QCOMPARE(w->box("發薪月份")->text(), QStringLiteral("1040905"));
        typeInto(w->box("開始時"), QStringLiteral("18"));
        typeInto(w->box("開始分"), QStringLiteral("0"));
        typeInto(w->box("結束時"), QStringLiteral("20"));
        typeInto(w->box("結束分"), QStringLiteral("30"));
        // 18:00 to 20:30 is 150 minutes, and 150 / 60 gives 2.5 hours. Both boxes are filled as
        // the clock boxes are typed in, without Enter.
        QCOMPARE(w->box("加班時間")->text(), QStringLiteral("150"));
        QCOMPARE(w->box("加班工時")->text(), QStringLiteral("2.5"));
        // Minutes typed over the clock's: the save shows the clock's again and stores them, unasked.
        typeInto(w->box("加班時間"), QStringLiteral("90"));
        msg.clear();
        pressKey(w, Qt::Key_F8);
        // Comparing the whole list, not just the last text, proves that no question came before
        // the save.
        QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        // The key box was left empty, so the save made the number itself: today's 1041220 followed
        // by 001. The overtime date 1040815 has no part in it.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "加班工時" FROM "加班資料" WHERE "加班單號" = '1041220001')")).toString(),
                 QStringLiteral("2.5"));
        // No WHERE is needed while the table holds this single row. The stored 150 shows that the
        // 90 typed over it was dropped.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "加班時間" FROM "加班資料")")).toString(),
                 QStringLiteral("150"));
        // The single 0 typed for the minutes is stored padded to two digits.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "開始分" FROM "加班資料")")).toString(), QStringLiteral("00"));

        // F2: the list of the last two months holds it; open it by Enter.
        pressKey(w, Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QCOMPARE(w->listGrid()->rowCount(), 0); // dated in August, before October
        // The range runs from the first day of the month two months back to the last day of this
        // month.
        QCOMPARE(w->queryPanel()->dateBox(0)->text(), QStringLiteral("1041001"));
        QCOMPARE(w->queryPanel()->dateBox(1)->text(), QStringLiteral("1041231"));
        // The pay-date condition: next month's 5th, no dates.
        w->queryPanel()->SetQueryCondition(3);
        QCOMPARE(w->queryPanel()->conditionText(), QStringLiteral("1050105"));
        // isHidden() asks about the box itself; isVisible() would also be false if just a parent
        // were hidden.
        QVERIFY(w->queryPanel()->dateBox(0)->isHidden());
        // Part of a pay date is enough: 10409 finds the record with 1040905.
        w->queryPanel()->conditionBox()->setText(QStringLiteral("10409"));
        w->StartQuery();
        QCOMPARE(w->listGrid()->rowCount(), 1);
        // Condition 1 goes by the date range again. With the start moved back to 1040801 it takes
        // in the record of 1040815.
        w->queryPanel()->SetQueryCondition(1);
        w->queryPanel()->dateBox(0)->setText(QStringLiteral("1040801"));
        w->StartQuery();
        QCOMPARE(w->listGrid()->rowCount(), 1);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        w->listGrid()->setFocus();
        QTest::keyClick(w->listGrid(), Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->keyField()->text(), QStringLiteral("1041220001"));
        QCOMPARE(w->employeeField()->nameLabel()->text(), QStringLiteral("王大明"));
        typeInto(w->box("備註"), QStringLiteral("趕工"));
        msg.clear();
        pressKey(w, Qt::Key_F8);
        // No answer was scripted and the update still went through, so an unscripted question
        // counts as Yes.
        QCOMPARE(msg.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "備註" FROM "加班資料")")).toString(), QStringLiteral("趕工"));
        // F3 deletes it.
        msg.clear();
        pressKey(w, Qt::Key_F3);
        // The third message follows because the deleted record was the last one in the table.
        QCOMPARE(msg.texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "加班資料")")).toInt(), 0);
    }

    // An annual leave moves the employee's year row through add, change and delete.
    void leaveAddChangeDelete() {
        // Seven days granted, none taken. After each step below, days taken and days left must
        // still add up to 7: 1.5 + 5.5, then 2 + 5, then 0 + 7.
        testsupport::insertRow(QStringLiteral("員工特休"), QStringList{"員工代號", "年度", "特休天數", "已休天數", "剩餘天數"},
                               QStringList{"E001", "104", "7", "0", "7"});
        auto balance = [] {
            // Reads the table directly and joins both figures into one text, so a single
            // comparison catches a change to one of them without the other.
            return db::scalar(QStringLiteral(R"(SELECT "已休天數" || '/' || "剩餘天數" FROM "員工特休")")).toString();
        };
        // The employee's 特休 dialog shows the year row as the leave window left it.
        auto shownBalance = [] {
            // A new dialog is built and loaded on each call, so it shows the row as stored now and
            // not what an earlier dialog had read.
            SubRecordDialog d(SubRecordKind::AnnualLeave, QStringLiteral("E001"));
            d.load();
            return d.grid()->TextRC(1, 3) + QStringLiteral("/") + d.grid()->TextRC(1, 4);
        };
        ScriptedMessages msg;
        AttendanceWindow* w = openFromMenu("m請假作業系統", "frm請假作業系統", "001");
        QVERIFY(w);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        auto* kinds = w->findChild<QComboBox*>(QStringLiteral("cbo請假類別"));
        QVERIFY(kinds);
        QCOMPARE(kinds->count(), 8);
        QCOMPARE(kinds->itemText(6), QStringLiteral("特休假"));
        QVERIFY(kinds->currentText().isEmpty());
        QCOMPARE(w->box("請假工時1")->alignment(), Qt::AlignCenter);
        typeInto(w->employeeField()->box(), QStringLiteral("E001"));
        QTest::keyClick(w->employeeField()->box(), Qt::Key_Return);
        typeInto(w->box("請假日期"), QStringLiteral("1040315"));
        QTest::keyClick(w->box("請假日期"), Qt::Key_Return);
        QCOMPARE(w->box("發薪月份")->text(), QStringLiteral("1040405"));
        kinds->setCurrentIndex(6);
        typeInto(w->box("請假工時1"), QStringLiteral("1"));
        typeInto(w->box("請假工時2"), QStringLiteral("4"));
        typeInto(w->box("請假原因"), QStringLiteral("返鄉"));
        testsupport::screenshot(w, QStringLiteral("leave_window.png"));
        pressKey(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        // The first box counts days and the second hours, with eight hours to the day: 1 + 4 / 8 =
        // 1.5 taken, and 7 - 1.5 = 5.5 left.
        QCOMPARE(balance(), QStringLiteral("1.5/5.5"));
        QCOMPARE(shownBalance(), QStringLiteral("1.5/5.5"));
        QVERIFY(kinds->currentText().isEmpty()); // the next new record has no kind

        // A year without a row: the question, and No saves nothing.
        typeInto(w->employeeField()->box(), QStringLiteral("E001"));
        QTest::keyClick(w->employeeField()->box(), Qt::Key_Return);
        typeInto(w->box("請假日期"), QStringLiteral("1060315"));
        // Typed by hand because Enter isn't pressed in the leave date this time.
        typeInto(w->box("發薪月份"), QStringLiteral("1060405"));
        // The short form is typed instead of picking 特休假 from the list, and the save still treats
        // the record as annual leave, as the question below shows.
        kinds->setEditText(QStringLiteral("特休"));
        msg.clear();
        // Has to be scripted before F8, since the question is asked and answered while that key is
        // being handled.
        msg.answers = {false};
        pressKey(w, Qt::Key_F8);
        QCOMPARE(msg.texts(), QStringList{"「王大明」在「106」年度尚未建立特休天數,是否儲存?"});
        QCOMPARE(msg.lastTitle(), QStringLiteral("詢問"));
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        // The one record is the March leave saved above; the refused one added nothing.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請假資料")")).toInt(), 1);

        // Found from this month on; the March record needs an earlier start.
        pressKey(w, Qt::Key_F2);
        QCOMPARE(w->queryPanel()->dateBox(0)->text(), QStringLiteral("1041201"));
        w->queryPanel()->dateBox(0)->setText(QStringLiteral("1040301"));
        w->StartQuery();
        QCOMPARE(w->listGrid()->rowCount(), 1);
        w->listGrid()->setFocus();
        QTest::keyClick(w->listGrid(), Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(kinds->currentText(), QStringLiteral("特休假"));
        typeInto(w->box("請假工時1"), QStringLiteral("2"));
        // With the hours box empty the leave is two whole days; an empty box counts as zero.
        w->box("請假工時2")->clear();
        msg.clear();
        pressKey(w, Qt::Key_F8);
        QCOMPARE(msg.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        // The change gives back the old 1.5 days before taking the new 2, so 2 are taken and 5
        // left. Taking 2 on top of the old figure would show 3.5/3.5.
        QCOMPARE(balance(), QStringLiteral("2/5"));
        QCOMPARE(shownBalance(), QStringLiteral("2/5"));
        msg.clear();
        pressKey(w, Qt::Key_F3);
        QCOMPARE(msg.texts().value(1), QStringLiteral("資料刪除完畢!"));
        // Deleting gives back the 2 days of the changed record, not the 1.5 it was first saved
        // with.
        QCOMPARE(balance(), QStringLiteral("0/7"));
        QCOMPARE(shownBalance(), QStringLiteral("0/7"));
    }

    // A paste that holds a character a box refuses to be typed is refused whole and said so:
    // "-3" days never becomes 3.
    void leavePastesTakenOrRefusedWhole() {
        ScriptedMessages msg;
        AttendanceWindow* w = openFromMenu("m請假作業系統", "frm請假作業系統", "001");
        QVERIFY(w);
        // The characters are judged, not the number they form: "0.5" is taken a second time and
        // leaves "0.50.5". In "1e309" the digits are fine and the e alone refuses the text. An
        // empty `refused` marks the paste that must be accepted.
        const struct {
            const char* box;
            QString before, pasted;
            QStringList after; // by Ctrl+V, then by insert
            QString refused;
        } pastes[] = {
            {"請假工時1", "1", "-3", {"1", "1"}, "-"},
            {"請假工時1", "", "1e309", {"", ""}, "e"},
            {"請假工時2", "", QStringLiteral("三"), {"", ""}, QStringLiteral("三")},
            {"請假日期", "", "104/03/15", {"", ""}, "/"},
            {"請假工時2", "", "0.5", {"0.5", "0.50.5"}, ""},
        };
        for (const auto& p : pastes) {
            QLineEdit* b = w->box(p.box);
            b->setText(p.before);
            // Cleared for each case, after the box is prepared. Otherwise the refusal of the slash
            // would still stand in the status bar when the accepted "0.5" expects no message.
            w->statusBar()->clearMessage();
            QCOMPARE(testsupport::pasteAtEnd(b, p.pasted), p.after);
            if (p.refused.isEmpty())
                QCOMPARE(w->statusBar()->currentMessage(), QString());
            else
                QCOMPARE(w->statusBar()->currentMessage(),
                         QStringLiteral("此欄不能輸入「%1」，整段文字未放入。").arg(p.refused));
        }
        // Refusals are told in the status bar; a paste never brings up a message box.
        QVERIFY(msg.shown.isEmpty());
    }

    void latenessRefusalsAndClosing() {
        ScriptedMessages msg;
        AttendanceWindow* w = openFromMenu("m遲到扣款作業", "frm遲到扣款作業", "00010");
        QVERIFY(w);
        // A code no employee has is refused in its box, as typed.
        typeInto(w->employeeField()->box(), QStringLiteral("E999"));
        // F8 is pressed without Enter in the employee box first, so the save itself has to look
        // the code up.
        pressKey(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("員工「E999」不存在, 請重新輸入「員工姓名」!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("訊息"));
        QCOMPARE(w->employeeField()->box()->text(), QStringLiteral("E999"));
        typeInto(w->employeeField()->box(), QStringLiteral("李小華"));
        QTest::keyClick(w->employeeField()->box(), Qt::Key_Return);
        // The box takes a name as well as a code; Enter replaces the name by the employee's code.
        QCOMPARE(w->employeeField()->box()->text(), QStringLiteral("E002"));
        // Enter on an impossible date.
        typeInto(w->box("遲到日期"), QStringLiteral("1040230"));
        QTest::keyClick(w->box("遲到日期"), Qt::Key_Return);
        // February has no 30th, and the message names the box that holds the wrong date.
        QCOMPARE(msg.last(), QStringLiteral("「遲到日期」日期輸入錯誤!"));
        typeInto(w->box("遲到日期"), QStringLiteral("1041201"));
        // Year and month without a day are enough: the save completes 10501 to 1050105, the 5th of
        // that month.
        typeInto(w->box("發薪月份"), QStringLiteral("10501"));
        typeInto(w->box("遲到時間"), QStringLiteral("12"));
        // A number typed by hand is used instead of a made-up one, and is stored in capitals as
        // L1.
        typeInto(w->keyField(), QStringLiteral("l1"));
        pressKey(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "發薪月份" FROM "遲到資料" WHERE "遲到單號" = 'L1')")).toString(),
                 QStringLiteral("1050105"));
        // The same typed number again: refused under the add title, typing kept.
        typeInto(w->employeeField()->box(), QStringLiteral("E001"));
        QTest::keyClick(w->employeeField()->box(), Qt::Key_Return);
        typeInto(w->keyField(), QStringLiteral("L1"));
        pressKey(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("遲到單號重複!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("儲存錯誤"));
        QCOMPARE(w->keyField()->text(), QStringLiteral("L1"));
        // Esc asks with the window's text; No keeps it.
        msg.answers = {false};
        // The window closes on Yes alone; the scripted No has to leave it visible.
        pressKey(w, Qt::Key_Escape);
        QCOMPARE(msg.last(), QStringLiteral("確定離開遲到扣款作業嗎？"));
        QVERIFY(w->isVisible());
        // "exit" closes without a question (on a fresh record: typing on screen is asked about first).
        w->clickButton(QStringLiteral("add"));
        // Messages from the steps above are dropped here, so the empty list checked below speaks
        // for the exit alone.
        msg.clear();
        QPointer<AttendanceWindow> alive(w);
        w->clickButton(QStringLiteral("exit"));
        // A widget released with deleteLater() waits for this event. Sending it here lets the
        // deletion take place before the checks, without returning to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(msg.shown.isEmpty());
        // Closing may delete the window or just hide it, and both are accepted. The guarded
        // pointer is null in the first case, so isVisible() isn't called on a deleted window.
        QVERIFY(!alive || !alive->isVisible());
    }
};

// Q_OBJECT on a class declared in a .cpp needs the generated moc code included in the same file,
// after the class.
ZANTHE_TEST_CLASS(AttendanceWindowTest)
#include "attendance_window_test.moc"
