// The memo window driven offscreen from the main screen: record, query and print pages.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "mailing/memo_store.h"
#include "mailing/memo_window.h"
#include "memo_fixtures.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "window_helpers.h"
#include "window_kit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace mailing;

using mailingtest::child;
using mailingtest::click;

namespace {
// Control names contain Chinese characters, so the literal is read as UTF-8.
QLineEdit* box(QWidget* w, const char* name) {
    return child<QLineEdit>(w, QString::fromUtf8(name));
}
// Sends the key where a user's keystroke would land: to the focused widget if it belongs to w,
// otherwise to w itself. This is why Return acts differently in a line box and in the text area,
// and why tests set the focus before some keys.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == w ? target : w, Qt::Key(key), mods);
}
// Catches the documents the window would print or preview, for as long as the object lives. Entry
// n of docs belongs to entry n of previews. The sink holds this object's address, so the
// destructor has to take it out again, or a later print would write to a dead object.
struct Sent {
    QList<report::Document> docs;
    QList<bool> previews;
    Sent() {
        setMemoDocumentSinkForTests([this](const report::Document& d, bool preview) {
            docs << d;
            previews << preview;
        });
    }
    ~Sent() { setMemoDocumentSinkForTests({}); }
};
} // namespace

// Drives the real window by keys and clicks, checking both the form and the table behind it. The
// window under test is held in a QPointer, which turns null if the window is destroyed by itself,
// so the delete in cleanup() cannot hit it twice.
class MemoWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    QPointer<QWidget> w;

    // Shows a window on the memos already in the table, so rows must be inserted before the call.
    // Gives null if the window does not become active, since keys and focus checks would mean
    // nothing then; callers test for that.
    MemoWindow* open() {
        w = new MemoWindow;
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
        return static_cast<MemoWindow*>(w.data());
    }

private Q_SLOTS:
    void initTestCase() {
        // Must come before a window is opened by its name, as the first test does with frm備忘錄.
        app::registerWindowFactories();
        core::setTodayForTests(QDate(2015, 8, 20)); // 1040820
    }
    void cleanupTestCase() { testsupport::pinTestDay(); }
    void cleanup() {
        // The window goes first, so that it is no longer there when the base class cleans up.
        delete w.data();
        DbTestCase::cleanup();
    }
    void fromTheMainScreen();
    void editRenameAndDelete();
    void keysFollowTheButtons();
    void staleEditIsRefused();
};

// One long session through the record, query and print pages. Each step starts from the mode, memo
// and focus the previous one left, so steps cannot be reordered or dropped without changing the
// expectations after them.
void MemoWindowTest::fromTheMainScreen() {
    ScriptedMessages boxes;
    Sent sent;
    app::MainScreen m;
    app::state().UserRights.DetailRightsOther = QStringLiteral("11");
    m.clickGroup(QStringLiteral("其它作業"));
    m.clickIcon(1);
    w = app::openInstance(QStringLiteral("frm備忘錄"));
    QVERIFY(w);
    auto* memo = qobject_cast<MemoWindow*>(w.data());
    QVERIFY(memo);
    QCOMPARE(w->windowTitle(), QStringLiteral("備忘錄及公告"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Empty table: the notice, every field locked, only the mode buttons and exit.
    QTRY_COMPARE(boxes.texts(), QStringList{"資料庫無任何資料, 請先新增資料!"});
    // With nothing to show, the window still stands in 修改; locked fields and disabled buttons are
    // what keep the user from editing.
    QCOMPARE(memo->Mode, QStringLiteral("修改"));
    for (const char* f : {"txt代號", "txt日期", "txt對象"})
        QVERIFY2(ui::isLocked(box(w, f)), f);
    QVERIFY(ui::isLocked(child<QPlainTextEdit>(w, QStringLiteral("txt摘要"))));
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"})
        QVERIFY2(!memo->button(QString::fromLatin1(k))->isEnabled(), k);

    // F1, type, F8: the code of today is shown and the window is ready for the next memo.
    press(w, Qt::Key_F1);
    QCOMPARE(memo->Mode, QStringLiteral("新增"));
    // The code stays locked in 新增 because it is drawn only when the memo is saved.
    QVERIFY(ui::isLocked(box(w, "txt代號")));
    QCOMPARE(ui::backColor(box(w, "txt代號")), ui::lightYellow());
    QCOMPARE(box(w, "txt日期")->text(), QStringLiteral("1040820"));
    QCOMPARE(QApplication::focusWidget(), box(w, "txt日期"));
    QTest::keyClicks(box(w, "txt日期"), QStringLiteral("10408a1"));
    QCOMPARE(box(w, "txt日期")->text(), QStringLiteral("104081")); // selected text replaced, letter dropped
    // A date of six digits gets its leading zero on Return. Dates are compared as text, and 990101
    // without the zero would sort after 1040820.
    box(w, "txt日期")->setText(QStringLiteral("990101"));
    press(w, Qt::Key_Return);
    QCOMPARE(box(w, "txt日期")->text(), QStringLiteral("0990101"));
    QCOMPARE(QApplication::focusWidget(), box(w, "txt對象"));
    box(w, "txt對象")->insert(QStringLiteral("業務部"));
    press(w, Qt::Key_Return);
    auto* text = child<QPlainTextEdit>(w, QStringLiteral("txt摘要"));
    QCOMPARE(QApplication::focusWidget(), text);
    text->insertPlainText(QStringLiteral("第一行"));
    press(w, Qt::Key_Return); // a line break here, not the next field
    text->insertPlainText(QStringLiteral("第二行"));
    QCOMPARE(text->toPlainText(), QStringLiteral("第一行\n第二行"));
    boxes.clear();
    press(w, Qt::Key_F8);
    QCOMPARE(boxes.texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(ReadMemo(QStringLiteral("104082001"))->摘要, QStringLiteral("第一行\n第二行"));
    // The code took its prefix from today, 1040820, while the memo keeps the date typed in the
    // form.
    QCOMPARE(ReadMemo(QStringLiteral("104082001"))->日期, QStringLiteral("0990101"));
    QCOMPARE(memo->Mode, QStringLiteral("新增"));
    QCOMPARE(box(w, "txt代號")->text(), QString());
    // Goes into the table behind the window's back. Its code is below 104082001, so it becomes the
    // first record and gives the paging somewhere to go.
    memofixtures::memo(QStringLiteral("104081501"), QStringLiteral("1040815"), QStringLiteral("全體"));

    // 修改 on the newest memo; PageUp to the first, then once more: the notice.
    memo->clickButton(QStringLiteral("edit"));
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104082001"));
    press(w, Qt::Key_PageUp);
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081501"));
    boxes.clear();
    press(w, Qt::Key_PageUp);
    QCOMPARE(boxes.texts(), QStringList{"目前的資料錄位置在第一筆!"});
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081501"));

    // F2: the query of this month and two months back, newest first; open a row.
    box(w, "txt對象")->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(memo->Mode, QStringLiteral("查詢"));
    // From 1040820, two months back is June; the range runs from the first day of that month to
    // the last day of the current one.
    QCOMPARE(box(w, "txt查詢內容(1)")->text(), QStringLiteral("1040601"));
    QCOMPARE(box(w, "txt查詢內容(2)")->text(), QStringLiteral("1040831"));
    QCOMPARE(memo->statusPanel(1)->text(), QStringLiteral("查詢筆數"));
    QCOMPARE(memo->statusPanel(2)->text(), QStringLiteral("1")); // the memo dated 99 is outside
    child<QRadioButton>(w, QStringLiteral("sopt查詢條件(1)"))->click();
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl查詢名稱(0)"))->text(), QStringLiteral("對　　象:"));
    // Without a start date, the memo dated 0990101 comes in and the count goes from 1 to 2. The
    // search text is still empty, so switching to the addressee leaves nothing out.
    box(w, "txt查詢內容(1)")->setText(QString());
    click(w, "scmd確定");
    QCOMPARE(memo->statusPanel(2)->text(), QStringLiteral("2"));
    auto* grid = child<ui::ListGrid>(w, QStringLiteral("MSHFlexGrid1"));
    // The order follows the code and not the date: 104082001 stands first although its date,
    // 0990101, is the older one.
    QCOMPARE(grid->cellText(0, 0), QStringLiteral("104082001"));
    // Row 1 is the second row, 104081501; the button opens the memo of the current row.
    grid->setCurrentCell(1, 0);
    click(w, "scmd看此資料");
    QCOMPARE(memo->Mode, QStringLiteral("修改"));
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081501"));
    // Back to the query: the conditions of the last run, not afresh.
    press(w, Qt::Key_F2);
    QCOMPARE(box(w, "txt查詢內容(1)")->text(), QString());
    // Still 2: a fresh query with the default dates would find only 1.
    QCOMPARE(memo->statusPanel(2)->text(), QStringLiteral("2"));
    click(w, "scmd回前畫面_查詢");
    QCOMPARE(memo->Mode, QStringLiteral("修改"));

    // F4: the range from the shown memo up; preview; back to 修改 with the focus where it was.
    box(w, "txt對象")->setFocus();
    press(w, Qt::Key_F4);
    QCOMPARE(memo->Mode, QStringLiteral("列印"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl列印單筆"))->text(), QStringLiteral("104081501"));
    QCOMPARE(box(w, "txt列印範圍(0)")->text(), QStringLiteral("104081501"));
    QCOMPARE(box(w, "txt列印範圍(1)")->text(), QStringLiteral("zzzzzzzzz"));
    QVERIFY(child<QRadioButton>(w, QStringLiteral("sopt條件設定(0)"))->isChecked());
    QVERIFY(child<QRadioButton>(w, QStringLiteral("sopt選擇報表(0)"))->isChecked());
    testsupport::screenshot(w, QStringLiteral("memo_print.png"));
    child<QRadioButton>(w, QStringLiteral("sopt條件設定(2)"))->click();
    // The range boxes can be typed in only once the third choice is taken.
    QVERIFY(!ui::isLocked(box(w, "txt列印範圍(0)")));
    click(w, "ssc預覽列印");
    QCOMPARE(sent.docs.size(), 1);
    QVERIFY(sent.previews.first());
    // Both memos lie from 104081501 upward, and a memo fills a page.
    QCOMPARE(sent.docs.first().pages.size(), 2);
    child<QRadioButton>(w, QStringLiteral("sopt選擇報表(1)"))->click();
    // Both codes start with 1 and sort below 2, so the range is empty.
    box(w, "txt列印範圍(0)")->setText(QStringLiteral("2"));
    boxes.clear();
    click(w, "ssc列印");
    QCOMPARE(boxes.texts(), QStringList{"查無任何資料!"});
    // An empty range gives the notice alone; no further document reaches the sink.
    QCOMPARE(sent.docs.size(), 1);
    click(w, "ssc回前畫面_列印");
    QCOMPARE(memo->Mode, QStringLiteral("修改"));
    QCOMPARE(QApplication::focusWidget(), box(w, "txt對象"));
    QVERIFY(memo->button(QStringLiteral("del"))->isEnabled());
    testsupport::screenshot(w, QStringLiteral("memo.png"));

    // Esc asks the window's own question.
    boxes.answers = {false};
    boxes.clear();
    press(w, Qt::Key_Escape);
    QCOMPARE(boxes.texts(), QStringList{"確定離開備忘錄嗎？"});
    // The scripted answer is No, so the window has to stay open.
    QVERIFY(w->isVisible());
}

void MemoWindowTest::editRenameAndDelete() {
    memofixtures::memo(QStringLiteral("104081501"), QStringLiteral("1040815"), QStringLiteral("甲"));
    memofixtures::memo(QStringLiteral("104081502"), QStringLiteral("1040815"), QStringLiteral("乙"));
    // No answers are scripted in this test, and the window's questions are then taken as agreed
    // to: the save and the delete below go through.
    ScriptedMessages boxes;
    MemoWindow* memo = open();
    QVERIFY(memo);
    // The window opens on the memo with the highest code.
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081502"));
    // The locked code asks before it opens; Yes unlocks it white.
    QTest::mouseMove(box(w, "txt代號"));
    // The question comes from the mouse event and may not be there yet when mouseMove returns, so
    // the check waits for it.
    QTRY_COMPARE(boxes.texts(), QStringList{"確定修改代號?"});
    QVERIFY(!ui::isLocked(box(w, "txt代號")));
    // A code that exists: refused, the memo keeps its code.
    box(w, "txt代號")->setText(QStringLiteral("104081501"));
    boxes.clear();
    press(w, Qt::Key_F8);
    // The user confirms first; the clash with the existing code comes to light only in the save
    // itself.
    QCOMPARE(boxes.texts(), (QStringList{"確定更新此筆資料?", "代號重複!"}));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("更新錯誤"));
    QVERIFY(ReadMemo(QStringLiteral("104081502")));
    // A new code renames it; the window then shows the first memo.
    box(w, "txt代號")->selectAll();
    QTest::keyClicks(box(w, "txt代號"), QStringLiteral("a9")); // typed letters become capitals
    boxes.clear();
    press(w, Qt::Key_F8);
    QCOMPARE(boxes.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    QVERIFY(!ReadMemo(QStringLiteral("104081502")));
    // If the rename had failed, ReadMemo would be empty. Falling back to a blank Memo makes the
    // comparison fail instead of reading from an empty optional.
    QCOMPARE(ReadMemo(QStringLiteral("A9")).value_or(Memo{}).對象, QStringLiteral("乙"));
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081501"));
    // An empty code in 修改 is refused.
    box(w, "txt代號")->setReadOnly(false);
    box(w, "txt代號")->clear();
    boxes.clear();
    press(w, Qt::Key_F8);
    // There is no confirmation before this message, so the empty code is caught before the user is
    // asked anything.
    QCOMPARE(boxes.texts(), QStringList{"「代號」欄位不可為空白!"});
    // Delete: the newest remaining memo follows.
    memo->clickButton(QStringLiteral("reload"));
    boxes.clear();
    // The reload has put 104081501 back into the form, and that is the memo deleted, which leaves
    // A9 alone in the table.
    press(w, Qt::Key_F3);
    QCOMPARE(boxes.texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
    QCOMPARE(boxes.titles().first(), QStringLiteral("刪除詢問"));
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("A9"));
}

// Shortcuts obey the same limits as the buttons: a key does nothing where its action is not
// allowed, and extra modifiers do not count as the shortcut.
void MemoWindowTest::keysFollowTheButtons() {
    memofixtures::memo(QStringLiteral("104081501"));
    memofixtures::memo(QStringLiteral("104081502"));
    ScriptedMessages boxes;
    MemoWindow* memo = open();
    QVERIFY(memo);
    // Ctrl+Shift+Home does not page; Ctrl+Home does.
    press(w, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081502"));
    press(w, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081501"));
    press(w, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box(w, "txt代號")->text(), QStringLiteral("104081502"));
    // In 新增, F3 and paging do nothing.
    press(w, Qt::Key_F1);
    boxes.clear();
    press(w, Qt::Key_F3);
    press(w, Qt::Key_PageUp);
    // Not even the delete question or the first-record notice came up, so both keys were ignored,
    // not merely declined.
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(memo->Mode, QStringLiteral("新增"));
}

void MemoWindowTest::staleEditIsRefused() {
    memofixtures::memo(QStringLiteral("104081501"), QStringLiteral("1040815"), QStringLiteral("甲"));
    ScriptedMessages boxes;
    MemoWindow* memo = open();
    QVERIFY(memo);
    // The window already holds the memo with 甲, so this change makes its copy out of date without
    // its knowing.
    db::exec(QStringLiteral("UPDATE \"備忘錄\" SET \"對象\" = '別站' WHERE \"代號\" = '104081501'"));
    box(w, "txt對象")->setText(QStringLiteral("我的"));
    boxes.clear();
    press(w, Qt::Key_F8);
    QCOMPARE(boxes.texts(), (QStringList{"確定更新此筆資料?", db::StaleRecord::changedMessage()}));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("更新錯誤"));
    // The refused save must not overwrite the other station's addressee.
    QCOMPARE(ReadMemo(QStringLiteral("104081501"))->對象, QStringLiteral("別站"));
}

ZANTHE_TEST_CLASS(MemoWindowTest)
#include "memo_window_test.moc"
