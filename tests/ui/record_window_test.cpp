/*
 * Drives a bank record window, filled from a map of rows, through its keys, toolbar buttons and
 * pages, and checks mode, texts, locks, focus and messages after each step. A fresh
 * ScriptedMessages is in place before a window is built, because loading the first record can
 * already say something. A typical test calls open(), queues answers in msg, acts through press()
 * or a button's trigger(), then reads what was said from msg and what was stored from w->table.
 * Functions ending in _data supply the rows that the function of the same name fetches. The
 * single-record frame is tested in a plain dialog instead, with the same scripted messages.
 */
#include "core/state.h"
#include "test_window.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "ui_testkit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {
// The map sorts by key, so 0010 is the last record and the one shown on opening. The gap after
// 0001 matters: a new record is offered 0011, the highest key plus one, where a count of the rows
// would give 0004.
const QMap<QString, BankTestWindow::Row> kThree{
    {"0001", {"台灣銀行", "111"}}, {"0009", {"土地銀行", "999"}}, {"0010", {"合作金庫", "100"}}};

// Null when no widget of the application has the focus, so callers need a fallback.
QWidget* focused() {
    return QApplication::focusWidget();
}
// Sends the key to whatever has the focus at the moment of the call, so it passes through a field
// or an open cell editor before the window sees it, as real typing does. `w` gets the key only
// when nothing has the focus.
void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(focused() ? focused() : w, key, mods);
}
// The result follows the order of this list, and comparing string lists depends on order, so
// expected lists must name the buttons in the same sequence.
QStringList enabledRecordButtons(ui::RecordWindow& w) {
    QStringList on;
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"})
        if (w.button(k)->isEnabled()) on << k;
    return on;
}
// An empty string means that none of the four mode buttons is down.
QString pressedButton(ui::RecordWindow& w) {
    for (const char* k : {"add", "edit", "search", "print"})
        if (w.button(k)->isChecked()) return k;
    return {};
}
} // namespace

// Holds the window and its message script for one test at a time; init() and cleanup() renew them
// for each data row too, so no row sees the mode, table or answers of another.
class RecordWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    std::unique_ptr<BankTestWindow> w;
    // Records each message shown and answers questions, from `answers` when a test queues some and
    // otherwise by `defaultAnswer`.
    std::unique_ptr<ScriptedMessages> msg;

    // Waits until the window is active, since the first record is loaded on activation and the
    // focus checks need an active window. Passing {} opens over an empty table.
    void open(const QMap<QString, BankTestWindow::Row>& rows = kThree) {
        w = std::make_unique<BankTestWindow>(rows);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private slots:
    // Hides the base class's init(), so that one has to be called by hand, and first. cleanup()
    // undoes the steps in the opposite order.
    void init() {
        DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
    }
    void cleanup() {
        // The window goes before the messages, so anything it says while being destroyed still
        // finds the script. Tests that never called open() reset a null pointer here, which does
        // nothing.
        w.reset();
        msg.reset();
        DbTestCase::cleanup();
    }

    // A window destroyed with the focus in a field: the field's end-of-edit signal does
    // not reach handlers of the part of the window already destroyed.
    void destroyedWindowGetsNoFieldSignals() {
        // The derived destructor's body runs before ~BankTestWindow, so the flag turns true just
        // before the base parts start to go. It lives outside the object because it is read after
        // the deletion.
        struct DyingBank : BankTestWindow {
            bool* gone;
            explicit DyingBank(bool* g) : BankTestWindow(kThree), gone(g) {}
            ~DyingBank() override { *gone = true; }
        };
        bool gone = false;
        int late = 0;
        auto* d = new DyingBank(&gone);
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        // The flag separates ordinary signals from late ones: an end of edit while the window is
        // whole is not counted, one sent during the base destructors is.
        connect(d->name, &QLineEdit::editingFinished, d, [&] {
            if (gone) ++late;
        });
        d->name->setFocus();
        // Leaves the field focused with an edit under way, the state in which losing the focus
        // would end the edit.
        QTest::keyClicks(d->name, "x");
        delete d;
        QVERIFY(gone);
        QCOMPARE(late, 0);
    }

    void firstActivationLoadsNewestOnce() {
        open();
        QCOMPARE(w->activations, 1);
        // Opening lands in 修改 on the last key, with the name focused and wholly selected, so the
        // next typed character replaces it.
        QCOMPARE(w->Mode, QString("修改"));
        QCOMPARE(w->code->text(), QString("0010"));
        QCOMPARE(focused(), w->name);
        QCOMPARE(w->name->selectedText(), QString("合作金庫"));
        // Taken after the first load. Another window then takes the activation and gives it back;
        // an unchanged count shows that coming back reads nothing again.
        const int reads = w->reads;
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->activations, 1);
        QCOMPARE(w->reads, reads);
    }

    // Every mode: the seven record buttons, the pressed mode button, the page, the key field.
    void modes_data() {
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("keyLocked");
        QTest::addColumn<QColor>("keyColor");
        const QStringList all{"reload", "del", "save", "first", "previous", "next", "last"};
        // Yellow marks a locked key field and white an open one; of the four modes only 新增 leaves
        // the key open.
        const QColor yellow(255, 255, 192), white = ui::windowWhite();
        QTest::newRow("edit") << "edit"
                              << "修改" << all << "edit"
                              << "pic基本資料" << true << yellow;
        // A record not yet stored has nothing to reload or delete and no place to move from, so
        // save alone stays enabled.
        QTest::newRow("add") << "add"
                             << "新增" << QStringList{"save"} << "add"
                             << "pic基本資料" << false << white;
        QTest::newRow("query") << "search"
                               << "查詢" << QStringList{} << "search"
                               << "pic查詢明細表" << true << yellow;
        QTest::newRow("print") << "print"
                               << "列印" << QStringList{} << "print"
                               << "pic列印" << true << yellow;
    }
    void modes() {
        QFETCH(QString, enter);
        QFETCH(QString, mode);
        QFETCH(QStringList, enabled);
        QFETCH(QString, pressed);
        QFETCH(QString, page);
        QFETCH(bool, keyLocked);
        QFETCH(QColor, keyColor);
        open();
        // For the "edit" row the window is already in 修改 after opening, so that row checks that
        // pressing the button again leaves the mode intact.
        w->button(enter)->trigger();
        QCOMPARE(w->Mode, mode);
        QCOMPARE(enabledRecordButtons(*w), enabled);
        QCOMPARE(pressedButton(*w), pressed);
        QVERIFY(w->findChild<QWidget*>(page)->isVisible());
        QCOMPARE(w->code->isReadOnly(), keyLocked);
        QCOMPARE(ui::backColor(w->code), keyColor);
        // Only the key field is locked by mode; the name stays editable in all four, even while
        // another page is shown.
        QVERIFY(!w->name->isReadOnly());
        for (const char* k : {"add", "edit", "search", "print", "exit"})
            QVERIFY(w->button(k)->isEnabled());
        // The caption of this panel belongs to 查詢 and is blank in the other modes.
        QCOMPARE(w->statusPanel(1)->text(), mode == "查詢" ? QString("查詢筆數") : QString());
    }

    void emptyTableLocksEverything() {
        // The message comes from the load on first activation, before any key is pressed.
        open({});
        QCOMPARE(msg->last(), QString("資料庫無任何資料, 請先新增資料!"));
        QCOMPARE(msg->lastTitle(), QString("訊息"));
        QCOMPARE(enabledRecordButtons(*w), QStringList());
        QVERIFY(w->code->isReadOnly());
        QVERIFY(w->name->isReadOnly());
        // Adding is the way out of the locked state: with no keys to count from, the first code
        // offered is 0001, and the fields open again.
        press(w.get(), Qt::Key_F1);
        QCOMPARE(w->code->text(), QString("0001"));
        QVERIFY(!w->name->isReadOnly());
    }

    void hotKeys_data() {
        // An empty `code` means the key field is not checked, while an empty `message` means that
        // nothing at all may be said.
        QTest::addColumn<QString>("from"); // the button pressed first
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const int ctrl = Qt::ControlModifier, none = 0;
        QTest::newRow("F1 add") << "edit" << int(Qt::Key_F1) << none << "新增"
                                << "0011"
                                << "";
        QTest::newRow("F1 from print") << "print" << int(Qt::Key_F1) << none << "新增"
                                       << "0011"
                                       << "";
        QTest::newRow("F2 query") << "edit" << int(Qt::Key_F2) << none << "查詢"
                                  << ""
                                  << "";
        QTest::newRow("F4 print") << "edit" << int(Qt::Key_F4) << none << "列印"
                                  << ""
                                  << "";
        // The question is answered No, so the mode and the record stay as they were.
        QTest::newRow("F3 delete asks") << "edit" << int(Qt::Key_F3) << none << "修改"
                                        << "0010"
                                        << "確定要刪除此筆資料?";
        // Keys whose button is disabled in a mode must do nothing, not even ask.
        QTest::newRow("F3 off in query") << "search" << int(Qt::Key_F3) << none << "查詢"
                                         << ""
                                         << "";
        QTest::newRow("F8 off in print") << "print" << int(Qt::Key_F8) << none << "列印"
                                         << ""
                                         << "";
        QTest::newRow("F8 saves") << "edit" << int(Qt::Key_F8) << none << "修改"
                                  << "0010"
                                  << "確定更新此筆資料?";
        QTest::newRow("Ctrl+Home") << "edit" << int(Qt::Key_Home) << ctrl << "修改"
                                   << "0001"
                                   << "";
        // Starts from the first record, because opening already stands on the last and the jump
        // would not show.
        QTest::newRow("Ctrl+End") << "first" << int(Qt::Key_End) << ctrl << "修改"
                                  << "0010"
                                  << "";
        // Ctrl+Home works only with exactly that modifier, whereas Shift+PageUp still moves like
        // plain PageUp.
        QTest::newRow("Ctrl+Shift+Home nothing")
            << "edit" << int(Qt::Key_Home) << int(Qt::ControlModifier | Qt::ShiftModifier) << "修改"
            << "0010"
            << "";
        QTest::newRow("PageUp") << "edit" << int(Qt::Key_PageUp) << none << "修改"
                                << "0009"
                                << "";
        QTest::newRow("Shift+PageUp") << "edit" << int(Qt::Key_PageUp) << int(Qt::ShiftModifier) << "修改"
                                      << "0009"
                                      << "";
        QTest::newRow("PageDown") << "first" << int(Qt::Key_PageDown) << none << "修改"
                                  << "0009"
                                  << "";
        // At either end the move is refused with a message and the record stays: 0010 here, 0001
        // in the row below.
        QTest::newRow("PageDown at last") << "edit" << int(Qt::Key_PageDown) << none << "修改"
                                          << "0010"
                                          << "目前的資料錄位置在最後一筆!";
        QTest::newRow("PageUp at first") << "first" << int(Qt::Key_PageUp) << none << "修改"
                                         << "0001"
                                         << "目前的資料錄位置在第一筆!";
    }
    void hotKeys() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, mode);
        QFETCH(QString, code);
        QFETCH(QString, message);
        open();
        w->button(from)->trigger();
        // Drops whatever opening and the first button said, so the first message left is the key's
        // own.
        msg->clear();
        msg->defaultAnswer = false; // questions answered No
        press(w.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(w->Mode, mode);
        if (!code.isEmpty()) QCOMPARE(w->code->text(), code);
        // Looks at the first message only; what may follow it is left unchecked.
        QCOMPARE(msg->shown.isEmpty() ? QString() : msg->shown.first().text, message);
        QCOMPARE(w->table.size(), 3); // nothing deleted or written after No
    }

    void boundaryLocksKeyAgain() {
        open();
        w->button("first")->trigger();
        // Puts the window by hand into the state that a Yes to the unlock question leaves: both
        // the flag and the field have to be set, as the test checks both afterwards.
        w->CodeUnlocked = true;
        ui::UnlockFieldWhite(w->code);
        // There is no record before the first, so nothing moves, yet the refused move must still
        // lock the key field again and clear the flag.
        press(w.get(), Qt::Key_PageUp);
        QVERIFY(w->code->isReadOnly());
        QCOMPARE(ui::backColor(w->code), QColor(255, 255, 192));
        QVERIFY(!w->CodeUnlocked);
        QCOMPARE(msg->lastTitle(), QString("訊息"));
    }

    void enterMovesToNextField() {
        open();
        w->name->setFocus();
        press(w.get(), Qt::Key_Return);
        QCOMPARE(focused(), w->account);
        QCOMPARE(w->account->selectedText(), QString("100")); // selected on focus
    }

    void escAsksBeforeClosing_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes closes") << true;
        QTest::newRow("no stays") << false;
    }
    void escAsksBeforeClosing() {
        QFETCH(bool, yes);
        open();
        // One queued answer for the one question expected. Esc asks even with nothing typed,
        // unlike the exit button in the next test.
        msg->answers = {yes};
        press(w.get(), Qt::Key_Escape);
        QCOMPARE(msg->texts(), QStringList{"確定離開銀行基本資料嗎？"});
        QCOMPARE(w->isVisible(), !yes);
    }

    // Holds for the default setting and an unchanged record; setExitAsks(true) or unsaved typing
    // makes the same button ask.
    void exitButtonClosesAtOnce() {
        open();
        w->button("exit")->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(msg->shown.isEmpty());
    }

    void unsavedTypingAsksBeforeLeaving_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes drops the typing") << true;
        QTest::newRow("no keeps it") << false;
    }
    void unsavedTypingAsksBeforeLeaving() {
        QFETCH(bool, yes);
        open();
        w->name->setFocus();
        // The name is selected when the window opens, so X replaces 合作金庫 instead of being added to
        // it. That is why answering No leaves just "X" in the field.
        QTest::keyClicks(w->name, "X");
        msg->answers = {yes};
        press(w.get(), Qt::Key_PageUp);
        QCOMPARE(msg->texts(), QStringList{"資料尚未儲存, 確定放棄修改嗎?"});
        // Yes moves from 0010 to the record before it, 0009; No keeps both the position and the
        // typed text.
        QCOMPARE(w->code->text(), yes ? QString("0009") : QString("0010"));
        QCOMPARE(w->name->text(), yes ? QString("土地銀行") : QString("X"));
    }

    void unchangedRecordMovesWithoutQuestion() {
        open();
        // Walks through two actions that would ask if anything were unsaved: a move, then a change
        // to 新增. The code that F1 fills in must not count as typing.
        press(w.get(), Qt::Key_PageUp);
        press(w.get(), Qt::Key_F1);
        QVERIFY(msg->shown.isEmpty());
        QVERIFY(w->isVisible());
        w->close(); // a fresh add with nothing typed closes without asking
        QVERIFY(msg->shown.isEmpty());
    }

    void closingWithTypingAsks() {
        open();
        w->name->setFocus();
        QTest::keyClicks(w->name, "Y");
        msg->answers = {false};
        w->button("exit")->trigger();
        QVERIFY(w->isVisible());
        // The question is the one about unsaved data, not the one about leaving, and No keeps the
        // window open.
        QCOMPARE(msg->last(), QString("資料尚未儲存, 確定放棄修改嗎?"));
    }

    void saveInAddAndEdit() {
        open();
        press(w.get(), Qt::Key_F1);
        QCOMPARE(w->code->text(), QString("0011"));
        QCOMPARE(focused(), w->code);
        w->name->setText("第一銀行");
        press(w.get(), Qt::Key_F8);
        // Saving a new record reports at once, without a question; updating an existing one asks
        // first, as the second half shows.
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(msg->lastTitle(), QString("資料儲存"));
        QCOMPARE(w->table.value("0011").name, QString("第一銀行"));
        QCOMPARE(w->Mode, QString("新增"));
        // The mode stays 新增 after the save and the next free code is offered, here 0012 after
        // 0011, so records can be entered in a row.
        QCOMPARE(w->code->text(), QString("0012")); // ready for the next one

        msg->clear();
        // 修改 shows the newest record, which is now the 0011 just saved.
        w->button("edit")->trigger();
        w->name->setText("改名");
        press(w.get(), Qt::Key_F8);
        // No answer is queued here; the update goes through on the default answer, which is Yes
        // until a test changes it.
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(w->table.value("0011").name, QString("改名"));
        QVERIFY(!w->hasUnsavedChanges());
    }

    // A cell refusing what was typed stops whatever ends the edit first, key or button: the
    // refusal is all that is said (no question, no "saved"), the clerk stays in the cell with
    // the text, nothing is stored and the window stays where it was. Taken, the action runs.
    void refusedCellStopsTheAction_data() {
        QTest::addColumn<QString>("button"); // the toolbar key clicked; empty: `key` pressed
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("taken"); // what the action says once the cell took the entry
        const int none = 0;
        QTest::newRow("F8 save") << "" << int(Qt::Key_F8) << none << "確定更新此筆資料?";
        QTest::newRow("save button") << "save" << 0 << none << "確定更新此筆資料?";
        QTest::newRow("F1 add") << "" << int(Qt::Key_F1) << none << "資料尚未儲存, 確定放棄修改嗎?";
        QTest::newRow("PageDown next")
            << "" << int(Qt::Key_PageDown) << none << "資料尚未儲存, 確定放棄修改嗎?";
        QTest::newRow("Ctrl+Home first")
            << "" << int(Qt::Key_Home) << int(Qt::ControlModifier) << "資料尚未儲存, 確定放棄修改嗎?";
        // Going to 列印 asks nothing, so the empty text cannot prove that the action ran; the test
        // checks the mode for this row instead.
        QTest::newRow("F4 print") << "" << int(Qt::Key_F4) << none << "";
        QTest::newRow("exit that asks") << "exit" << 0 << none << "確定離開銀行基本資料嗎？";
    }
    void refusedCellStopsTheAction() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, taken);
        open();
        w->setExitAsks(true);
        // The grid sits on the record page, inside the window, so an open cell editor there is
        // what the window's keys and buttons must first bring to an end.
        auto* grid = new ui::SheetGrid(3, 2, w->recordPage());
        static_cast<QFormLayout*>(w->recordPage()->layout())->addRow(grid);
        grid->show();
        // Stands in for a form's own check: "ok" is taken, anything else is refused with a message
        // and keepEditing(), which holds the editor open with its text.
        connect(grid, &ui::SheetGrid::endEdit, [&](int, int, QString* text, bool*) {
            if (*text == "ok") return;
            ui::warn(QStringLiteral("格式錯誤!"), QStringLiteral("訊息"), w.get());
            grid->keepEditing();
        });
        w->button("next")->trigger(); // a record that is not the last
        // Leaves the window on 0001, so that PageDown has a record to go to. Anything said on the
        // way is cleared before the action.
        w->button("first")->trigger();
        // The same action runs twice: against "x", which must stop it, and against "ok", which
        // must let it through.
        for (const QString& typed : {QString("x"), QString("ok")}) {
            // Shift does not end a cell edit, so the text is still uncommitted when the action
            // starts. The check below makes sure of that, since a closed editor would make the
            // test meaningless.
            typeSheetCell(grid, 1, 1, typed, Qt::Key_Shift); // the editor left open
            QVERIFY(sheetEditor(grid));
            msg->clear();
            msg->defaultAnswer = false; // a question the action asks is answered No
            if (button.isEmpty())
                press(w.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
            else
                w->button(button)->trigger();
            // The action has run, so the checks for a refusal no longer apply; the results are
            // compared after the loop.
            if (typed == "ok") break;
            QCOMPARE(msg->texts(), QStringList{"格式錯誤!"});
            QVERIFY(sheetEditor(grid));
            QCOMPARE(sheetEditor(grid)->text(), QString("x"));
            // The refused text lives only in the editor; the cell itself is still empty.
            QCOMPARE(grid->TextRC(1, 1), QString());
            QCOMPARE(w->Mode, QString("修改"));
            QCOMPARE(w->code->text(), QString("0001"));
            QVERIFY(w->isVisible());
            // Sent to the editor, not the window: it drops the "x" so that the second round can
            // begin a new edit.
            QTest::keyClick(sheetEditor(grid), Qt::Key_Escape);
        }
        // The cell keeps the accepted text even though the action's question was answered No.
        QCOMPARE(grid->TextRC(1, 1), QString("ok"));
        QCOMPARE(msg->shown.isEmpty() ? QString() : msg->shown.first().text, taken);
        if (taken.isEmpty()) QCOMPARE(w->Mode, QString("列印"));
        // The questions answered No: nothing stored.
        QCOMPARE(w->table.keys(), kThree.keys());
        // Equal keys alone would miss an update of an existing record, so the names are compared
        // as well.
        for (auto it = kThree.cbegin(); it != kThree.cend(); ++it)
            QCOMPARE(w->table[it.key()].name, it->name);
    }

    // The single-record frame the same, for its save and its exit.
    void singleRecordFrameStopsAtARefusedCell_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("F8") << "F8";
        QTest::newRow("save button") << "save";
        QTest::newRow("exit button") << "exit";
    }
    void singleRecordFrameStopsAtARefusedCell() {
        QFETCH(QString, how);
        QDialog d;
        auto* layout = new QVBoxLayout(&d);
        auto* frame = new ui::SingleRecordFrame(&d);
        layout->addWidget(frame->addToolbar());
        auto* grid = new ui::SheetGrid(3, 2, &d);
        layout->addWidget(grid);
        QStringList ran;
        // The callbacks only note that they were called, so exit does not close the dialog and the
        // order and number of calls can be compared.
        frame->onSave([&] { ran << "save"; });
        frame->onExit([&] { ran << "exit"; });
        connect(grid, &ui::SheetGrid::endEdit, [&](int, int, QString* text, bool*) {
            if (*text == "ok") return;
            ui::warn(QStringLiteral("格式錯誤!"), QStringLiteral("訊息"), &d);
            grid->keepEditing();
        });
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        for (const QString& typed : {QString("x"), QString("ok")}) {
            typeSheetCell(grid, 1, 1, typed, Qt::Key_Shift); // the editor left open
            QVERIFY(sheetEditor(grid));
            msg->clear();
            // The key goes straight to the cell editor, which has to pass it on to the frame.
            if (how == "F8")
                QTest::keyClick(sheetEditor(grid), Qt::Key_F8);
            else
                frame->button(how)->trigger();
            if (typed == "ok") break;
            QCOMPARE(msg->texts(), QStringList{"格式錯誤!"});
            // Neither callback may run while the cell refuses its text.
            QVERIFY(ran.isEmpty());
            QVERIFY(sheetEditor(grid));
            QTest::keyClick(sheetEditor(grid), Qt::Key_Escape);
        }
        // F8 and the save button both end in the save callback, and exactly one call is expected
        // over both rounds, the one after "ok".
        QCOMPARE(ran, QStringList{how == "exit" ? "exit" : "save"});
        QCOMPARE(grid->TextRC(1, 1), QString("ok"));
    }

    void saveFailures_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // The two rows cover two causes and two titles: a key already in the table while adding,
        // and a store that refuses the write while editing.
        QTest::newRow("duplicate in add") << "add" << true << "銀行代號重複!"
                                          << "儲存錯誤";
        QTest::newRow("other in edit") << "edit" << false << "磁碟已滿"
                                       << "更新錯誤";
    }
    void saveFailures() {
        QFETCH(QString, mode);
        QFETCH(bool, duplicate);
        QFETCH(QString, text);
        QFETCH(QString, title);
        open();
        w->button(mode)->trigger();
        // In the 新增 row the offered 0011 is replaced by 0009, which exists. In the 修改 row the key
        // is left alone and the write itself is made to fail.
        if (duplicate)
            w->code->setText("0009");
        else
            w->failWrites = true;
        w->name->setText("新名");
        msg->clear();
        press(w.get(), Qt::Key_F8);
        // Compares the first line only, so further lines of detail in the message do not matter.
        QCOMPARE(msg->last().section('\n', 0, 0), text);
        QCOMPARE(msg->lastTitle(), title);
        QCOMPARE(w->name->text(), QString("新名")); // typing stays
        // In the duplicate case this shows that the stored 土地銀行 was not overwritten by the new
        // record with its key.
        QCOMPARE(w->table.value("0009").name, QString("土地銀行"));
    }

    void requiredFieldsStopSave() {
        open();
        press(w.get(), Qt::Key_F1);
        press(w.get(), Qt::Key_F8);
        // The message names both required fields although F1 has already filled in 0011 and only
        // the name is empty: it lists what is required, not what is missing.
        QCOMPARE(msg->texts(), QStringList{"「銀行代號」、「銀行名稱」欄位不可為空白!"});
        QCOMPARE(w->table.size(), 3);
    }

    void deleteShowsNewest() {
        open();
        msg->answers = {true};
        press(w.get(), Qt::Key_F3);
        // The report follows the question only after Yes. With 0010 gone, 0009 is the highest key
        // left and is the one shown.
        QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
        QVERIFY(!w->table.contains("0010"));
        QCOMPARE(w->code->text(), QString("0009"));
    }

    void keyUnlockQuestion() {
        open();
        // The first question gets No and the next Yes, so the field must ask again after a
        // refusal.
        msg->answers = {false, true};
        QTest::mouseMove(w->code);
        // The second move needs another position, otherwise the pointer would not have moved and
        // nothing would ask again.
        QTest::mouseMove(w->code, QPoint(3, 3));
        // At least two, since the number of move events delivered may vary; the outcome is checked
        // through the flag, the lock and the colour.
        QVERIFY(msg->texts().size() >= 2);
        QCOMPARE(msg->shown.first().text, QString("確定修改銀行代號?"));
        QVERIFY(w->CodeUnlocked);
        QVERIFY(!w->code->isReadOnly());
        QCOMPARE(ui::backColor(w->code), ui::windowWhite());
    }

    void returnGoesBackToPreviousMode_data() {
        QTest::addColumn<bool>("byHotKey");
        QTest::newRow("toolbar") << false;
        QTest::newRow("hot key") << true;
    }
    void returnGoesBackToPreviousMode() {
        QFETCH(bool, byHotKey);
        open();
        press(w.get(), Qt::Key_F1);
        // Opening 新增 puts the focus in the code, so moving it to the name lets the test tell a
        // restored focus from a default one.
        w->name->setFocus();
        if (byHotKey)
            press(w.get(), Qt::Key_F2);
        else
            w->button("search")->trigger();
        // Both the mode and the focused field have to be noted when the page is left, because the
        // field loses the focus once its page is hidden.
        QCOMPARE(w->PreviousMode, QString("新增"));
        QCOMPARE(w->PreviousControl.data(), static_cast<QWidget*>(w->name));
        w->findChild<QPushButton*>("scmd回前畫面_查詢")->click();
        QCOMPARE(w->Mode, QString("新增"));
        QVERIFY(w->recordPage()->isVisible());
        QCOMPARE(focused(), w->name);
        // The buttons follow the restored mode too: 新增 allows save and no other record button.
        QCOMPARE(enabledRecordButtons(*w), QStringList{"save"});
    }

    void queryAndPrintSwapPages() {
        open();
        w->button("search")->trigger();
        // Only one previous mode is remembered, not a history: 查詢 to 列印 and back makes 列印 the
        // previous mode, so the second return goes there and not to 修改.
        w->button("print")->trigger();
        auto* back = w->findChild<QPushButton*>("ssc回前畫面_列印");
        back->click();
        QCOMPARE(w->Mode, QString("查詢"));
        QVERIFY(w->queryPanel()->isVisible());
        w->findChild<QPushButton*>("scmd回前畫面_查詢")->click();
        QCOMPARE(w->Mode, QString("列印"));
    }

    void queryListOpensRecord() {
        open();
        press(w.get(), Qt::Key_F2);
        ui::ListGrid* grid = w->listGrid();
        QCOMPARE(grid->rowCount(), 3);
        QVERIFY(grid->isColumnHidden(3));
        // This panel shows the number of rows listed.
        QCOMPARE(w->statusPanel(2)->text(), QString("3"));
        // Rows count from 0 in key order, so row 1 is 0009. Enter on it opens that record in 修改
        // with all seven record buttons enabled.
        grid->setCurrentCell(1, 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(w->Mode, QString("修改"));
        QCOMPARE(w->code->text(), QString("0009"));
        QCOMPARE(enabledRecordButtons(*w).size(), 7);

        // The same condition and row come back at the next query.
        press(w.get(), Qt::Key_F2);
        QCOMPARE(grid->currentRow(), 1);
    }

    // Keys another program stored with a blank at their edge beside their twins. The page cannot show
    // one as stored (the key box and the save trim it): every way to it says the load error once and
    // shows no record, and the moves go on from where it is stored, to the ends.
    void aKeyWithABlankAtItsEdgeIsSaidAndPassed_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("presses"); // a hot key, 修改, or "pick <key>" from 查詢's list
        QTest::addColumn<QStringList>("shown");   // after each: the key shown or (none), and what was said
        const QString error = QStringLiteral("(none) / 依銀行代號顯示資料發生錯誤!");
        const QString first = QStringLiteral(" / 目前的資料錄位置在第一筆!");
        const QString last = QStringLiteral(" / 目前的資料錄位置在最後一筆!");
        // Sorted as written: "Z1" is a prefix of the other two, and a blank comes before "0", so
        // "Z1 " falls between "Z1" and "Z10".
        const QStringList z1{"Z1", "Z1 ", "Z10"};
        // The second PageDown must start from the stored "Z1 " although no record is shown: a
        // start from the trimmed "Z1" would land on "Z1 " again and never reach Z10.
        QTest::newRow("下一筆 over a trailing blank")
            << z1 << QStringList{"Ctrl+Home", "PageDown", "PageDown", "PageDown"}
            << QStringList{"Z1", error, "Z10", "Z10" + last};
        QTest::newRow("上一筆 over a trailing blank")
            << z1 << QStringList{"Ctrl+End", "PageUp", "PageUp", "PageUp"}
            << QStringList{"Z10", error, "Z1", "Z1" + first};
        // " Z1" sorts first, so PageUp finds nothing before it and says so while the page stays
        // empty; PageDown then goes on to "Z1".
        QTest::newRow("第一筆 on a leading blank")
            << QStringList{" Z1", "Z1", "Z2"} << QStringList{"Ctrl+Home", "PageUp", "PageDown", "PageDown"}
            << QStringList{error, "(none)" + first, "Z1", "Z2"};
        QTest::newRow("最末筆 on a trailing blank")
            << QStringList{"Z0", "Z1", "Z1 "} << QStringList{"Ctrl+End", "PageDown", "PageUp"}
            << QStringList{error, "(none)" + last, "Z1"};
        // Of "Z0" and "Z0 " the second is the newest, so 修改 itself meets the error; the moves then
        // step off it and back on.
        QTest::newRow("修改 on the newest")
            << QStringList{"Z0", "Z0 "} << QStringList{"修改", "PageUp", "PageDown"}
            << QStringList{error, "Z0", error};
        QTest::newRow("a pick from the list")
            << z1 << QStringList{"pick Z1 ", "PageDown", "pick Z1 ", "PageUp"}
            << QStringList{error, "Z10", error, "Z1"};
        // U+3000 has a higher code than "0", so this key comes after "Z10", where one ending in an
        // ordinary blank comes before it. Trimming removes both kinds of blank.
        QTest::newRow("an ideographic space, the last by its code")
            << QStringList{"Z1", QStringLiteral("Z1\u3000"), "Z10"}
            << QStringList{"Ctrl+Home", "PageDown", "PageDown", "PageDown", "PageUp"}
            << QStringList{"Z1", "Z10", error, "(none)" + last, "Z10"};
        // A key of one blank trims to nothing, so an empty key box cannot stand for "no record"
        // here; the position has to be kept apart from the text.
        QTest::newRow("blanks alone")
            << QStringList{" ", "A"} << QStringList{"Ctrl+Home", "PageDown", "PageUp"}
            << QStringList{error, "A", error};
    }
    void aKeyWithABlankAtItsEdgeIsSaidAndPassed() {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, shown);
        QMap<QString, BankTestWindow::Row> rows;
        // Twins get the same name, since it is built from the trimmed key; only an empty name box
        // shows that nothing of the twin was loaded.
        for (const QString& c : codes)
            rows.insert(c, {QStringLiteral("銀行") + c.trimmed(), QString()});
        open(rows);
        QStringList after;
        for (const QString& p : presses) {
            // Opening may already have landed on a key with a blank and reported it, so each step
            // starts with no messages.
            msg->clear();
            if (p == u"修改") {
                w->button("edit")->trigger();
            } else if (p.startsWith(QStringLiteral("pick "))) {
                // Picking goes through 查詢: the rows are walked until the current key equals the
                // wanted one. mid(5) cuts off "pick " and keeps a trailing blank, so "pick Z1 "
                // looks for "Z1 " and not "Z1".
                press(w.get(), Qt::Key_F2);
                ui::ListGrid* grid = w->listGrid();
                for (int r = 0; r < grid->rowCount() && grid->currentKey() != p.mid(5); ++r)
                    grid->setCurrentCell(r, 0);
                QCOMPARE(grid->currentKey(), p.mid(5));
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                const bool ctrl = p.startsWith(QStringLiteral("Ctrl+"));
                // Anything that is not one of the three names tested falls through to PageDown.
                const Qt::Key key = p == u"Ctrl+Home"  ? Qt::Key_Home
                                    : p == u"Ctrl+End" ? Qt::Key_End
                                    : p == u"PageUp"   ? Qt::Key_PageUp
                                                       : Qt::Key_PageDown;
                press(w.get(), key, ctrl ? Qt::ControlModifier : Qt::NoModifier);
            }
            QString now = w->showsNoRecord() ? QStringLiteral("(none)") : w->code->text();
            // All messages are joined, so a second or repeated one would show up in the comparison
            // as a difference.
            if (!msg->shown.isEmpty()) now += QStringLiteral(" / ") + msg->texts().join(u'|');
            after << now;
            // What a page with no record shows is no record's: nothing of its twin.
            if (w->showsNoRecord())
                QVERIFY2(w->code->text().isEmpty() && w->name->text().isEmpty(), qPrintable(p));
        }
        QCOMPARE(after, shown);
    }

    void queryConditionFiltersRows() {
        open();
        press(w.get(), Qt::Key_F2);
        w->findChild<QPushButton*>("scmd查詢條件")->click();
        // Switches the condition to the bank's name, which the label beside the text box then has
        // to say.
        w->findChild<QRadioButton*>("sopt查詢條件(1)")->click();
        QCOMPARE(w->findChild<QLabel*>("lbl查詢名稱(0)")->text(), QString("銀行名稱:"));
        // Part of a name is enough: 土地 finds 土地銀行 and leaves one row.
        w->findChild<QLineEdit*>("txt查詢內容(0)")->setText("土地");
        w->findChild<QPushButton*>("scmd確定")->click();
        QCOMPARE(w->listGrid()->rowCount(), 1);
        QCOMPARE(w->statusPanel(2)->text(), QString("1"));
        w->findChild<QLineEdit*>("txt查詢內容(0)")->setText("無此銀行");
        w->findChild<QPushButton*>("scmd確定")->click();
        QCOMPARE(w->listGrid()->rowCount(), 0);
        // With no row listed there is no record to view, so the button must be off.
        QVERIFY(!w->queryPanel()->viewButton()->isEnabled());
    }

    void printPanelRanges() {
        open();
        press(w.get(), Qt::Key_F4);
        auto* from = w->findChild<QLineEdit*>("txt列印範圍(0)");
        auto* to = w->findChild<QLineEdit*>("txt列印範圍(1)");
        // The range starts at the record that was being shown, 0010, and ends at "zzzz", which
        // sorts after the digit-only keys used here.
        QCOMPARE(from->text(), QString("0010"));
        QCOMPARE(to->text(), QString("zzzz"));
        w->findChild<QRadioButton*>("sopt條件設定(0)")->click();
        QVERIFY(from->isReadOnly());
        // The choices reach the shared app::state() through this call, so it is made again after
        // the options change, before the values are read.
        w->printPanel()->setPrintParameters();
        QCOMPARE(app::state().PrintParameters.PrintRangeFrom, QString("-8"));
        QCOMPARE(app::state().PrintParameters.PrintRangeTo, QString("0010"));
        // This option opens the boxes again, and the range is then taken from their text instead
        // of the current record.
        w->findChild<QRadioButton*>("sopt條件設定(2)")->click();
        QVERIFY(!from->isReadOnly());
        // The blanks around the code must not reach the print parameters: " 0002 " is stored as
        // "0002".
        from->setText(" 0002 ");
        w->printPanel()->setPrintParameters();
        QCOMPARE(app::state().PrintParameters.PrintRangeFrom, QString("0002"));
        QCOMPARE(app::state().PrintParameters.PrintRangeTo, QString("zzzz"));
    }
};

// The class uses Q_OBJECT and is defined in a .cpp, so its meta-object code is included below,
// after the complete class.
ZANTHE_TEST_CLASS(RecordWindowTest)
#include "record_window_test.moc"
