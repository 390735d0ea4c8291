// The price-list window offscreen: lines typed into the sheet, a unit picked from the
// drop-down, a row deleted, saved and shown again; the copy refused onto a customer with a
// list; the standard list kept; the import dialog's outcome.

#include "../ui/ui_testkit.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/price_dialogs.h"
#include "masters/price_sheet.h"
#include "masters/price_store.h"
#include "masters/price_window.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

using masters::PriceListWindow;
using testsupport::onOtherStation;

namespace {
// The code box and the copy dialog look customers up, so the tests need these rows before any code
// is entered.
void customer(const char* code, const char* name) {
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                           QStringList{QString::fromUtf8(code), QString::fromUtf8(name)});
}
// Reads the table directly in 序 order, so the tests see what was stored rather than the display
// order of the sheet. The fields are joined by bars; an empty remark leaves a bar at the end, as
// in 2|4K|車|1|9|3|.
QStringList storedLines(const QString& code) {
    QSqlQuery q = db::exec(R"(SELECT "序", "印刷尺寸", "種類", "數量1", "數量2", "單價", "說明"
                              FROM "客戶單價明細" WHERE "客戶代號" = ? ORDER BY "序")",
                           {code});
    QStringList out;
    while (q.next()) {
        QStringList f;
        // Must match the number of columns selected above.
        for (int i = 0; i < 7; ++i)
            f << q.value(i).toString();
        out << f.join("|");
    }
    return out;
}
} // namespace

// Drives the real window with key presses and button clicks, then compares three things: the
// sheet, the message boxes shown and the stored rows. Tests that need existing lists save them
// before open(), because the window loads its record while opening.
class PriceWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<PriceListWindow> w;
    // Records the message boxes and answers them from a script. It has to exist before the window,
    // since opening on an empty table already shows a box.
    std::unique_ptr<ScriptedMessages> msg;

    void open() {
        w = std::make_unique<PriceListWindow>();
        w->show();
        w->activateWindow();
        // Focus and key events need an active window, so the typing must not start earlier.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void typeCell(int row, int col, const QString& text) { typeSheetCell(w->sheet(), row, col, text); }

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
        // This state is global and outlives a test. A code left by an earlier one would decide
        // which list the window opens on.
        app::state().Lookup.PickedCode.clear();
        customer("C1", "甲公司");
        customer("C2", "乙公司");
        customer("C3", "丙公司");
        const QStringList cols{"代號", "類別", "內容"};
        // These two phrases of class D-開數 are what the size drop-down offers.
        testsupport::insertRow("片語資料", cols, QStringList{"D-001", "D-開數", "8K"});
        testsupport::insertRow("片語資料", cols, QStringList{"D-002", "D-開數", "16K"});
    }
    void cleanup() {
        // The window goes first, while the message script and the database it may still use are
        // there.
        w.reset();
        msg.reset();
        testsupport::DbTestCase::cleanup();
    }
    void enterPickDeleteSaveReload();
    void rowRuleAndLimits();
    void refusedNumberStopsTheSave_data();
    void refusedNumberStopsTheSave();
    void pastesTakeTheColumnsKeys_data();
    void pastesTakeTheColumnsKeys();
    void otherStationsSaveIsKept_data();
    void otherStationsSaveIsKept();
    void copyRefusedOntoCustomerWithList();
    void copyDialogNeedsResolvedCustomer();
    void standardListIsNotDeleted();
    void importDialogReportsFailure();
};

// Follows one list through its whole life on screen: add, edit, delete a row, save, restore and
// update.
void PriceWindowTest::enterPickDeleteSaveReload() {
    open();
    // With no list stored, opening the window tells the clerk to add one.
    QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    w->clickButton("add");
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QVERIFY(!w->subToolbar()->actions().at(0)->isEnabled()); // no copy while adding
    w->codeBox()->setFocus();
    // Typed in lower case on purpose: Return resolves it to the stored code C1 and fills in the
    // name.
    QTest::keyClicks(w->codeBox(), "c1");
    QTest::keyClick(w->codeBox(), Qt::Key_Return);
    QCOMPARE(w->codeBox()->text(), QStringLiteral("C1"));
    QCOMPARE(w->nameLabel()->text(), QStringLiteral("甲公司"));

    ui::SheetGrid* s = w->sheet();
    typeCell(1, 1, "8K");
    // The unit drop-down offers the three units under the (empty) current text.
    s->SetActiveCell(1, 2);
    QListWidget* list = s->dropDown();
    QVERIFY(list && list->isVisible());
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    // The first entry is the current, empty text of the cell, so the units start at index 1.
    QCOMPARE(items, (QStringList{"", "千車計", "令　數", "車"}));
    list->setCurrentRow(2);
    QCOMPARE(s->TextRC(1, 2), QStringLiteral("令　數"));
    typeCell(1, 3, "500");
    typeCell(1, 4, "999");
    typeCell(1, 5, "12.3456");
    QCOMPARE(s->TextRC(1, 5), QStringLiteral("12.346"));
    typeCell(2, 1, "4K");
    typeCell(2, 2, "車");
    typeCell(2, 3, "1");
    typeCell(2, 4, "9");
    typeCell(2, 5, "3");
    // A size alone is enough for the row to count as a line.
    typeCell(3, 1, "2K");
    QCOMPARE(w->lines()->PriceLineCount, 3);
    // The size drop-down lists the cut sizes, the current one once.
    s->SetActiveCell(3, 1);
    items.clear();
    for (int i = 0; i < s->dropDown()->count(); ++i)
        items << s->dropDown()->item(i)->text();
    // 2K is not among the phrases; it is listed first because it is the current text of the cell.
    QCOMPARE(items, (QStringList{"2K", "8K", "16K"}));

    s->SetActiveCell(3, 1);
    auto* del = w->findChild<QPushButton*>("cmd刪除");
    QVERIFY(del->isEnabled());
    del->click();
    QCOMPARE(w->lines()->PriceLineCount, 2);
    // The count drops to 2 and row 3 is blank again, so no trace of the deleted line can be saved.
    QCOMPARE(s->TextRC(3, 1), QString());
    // Selecting the cell again refreshes the button: row 3 now lies past the two remaining lines.
    s->SetActiveCell(3, 1);
    QVERIFY(!del->isEnabled()); // beyond the list

    msg->clear();
    w->clickButton("save");
    // Adding a list asks nothing; the update further down asks for confirmation first.
    QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
    // Stored in the order typed, 8K before 4K. The sheet then shows them the other way round,
    // since it is filled in display order.
    QCOMPARE(storedLines("C1"), (QStringList{"1|8K|令　數|500|999|12.346|", "2|4K|車|1|9|3|"}));
    // Shown again in 修改, lines in display order, copy available.
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->ShownCode, QStringLiteral("C1"));
    QCOMPARE(s->TextRC(1, 1), QStringLiteral("4K"));
    QCOMPARE(s->TextRC(2, 1), QStringLiteral("8K"));
    QCOMPARE(w->lines()->PriceLineCount, 2);
    QVERIFY(w->subToolbar()->actions().at(0)->isEnabled());

    // An edit not saved goes away on restore.
    typeCell(1, 5, "7");
    QCOMPARE(s->TextRC(1, 5), QStringLiteral("7"));
    // Restoring drops the edits, so the box it raises needs a yes.
    msg->answers = {true};
    w->clickButton("reload");
    QCOMPARE(s->TextRC(1, 5), QStringLiteral("3"));

    // Update: the whole list is rewritten in the typed order.
    typeCell(3, 1, "1K");
    // An emptied quantity is stored as 0, and so are the end quantity and price that were never
    // typed: 3|1K||0|0|0|.
    typeCell(3, 3, "");
    msg->clear();
    w->clickButton("save");
    QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    QCOMPARE(storedLines("C1"),
             (QStringList{"1|4K|車|1|9|3|", "2|8K|令　數|500|999|12.346|", "3|1K||0|0|0|"}));
}

// F8 ends the cell edit first: a number the cell refuses is the only box, nothing is stored and
// the clerk is in the cell with the text; one it takes is stored as the line shows it.
void PriceWindowTest::refusedNumberStopsTheSave_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: stored
    QTest::addColumn<QString>("line");
    QTest::newRow("price with two points") << 5 << "1.2.3" << "「第 1 列的客戶排價」不是正確的數字, 無法儲存!" << "";
    QTest::newRow("quantity a lone point") << 3 << "." << "「第 1 列的數量_起」不是正確的數字, 無法儲存!" << "";
    // The cell does not take the letter while typing, so 2e5 arrives as 25 and is a valid price.
    QTest::newRow("price, letters dropped as typed") << 5 << "2e5" << "" << "1|8K|車|1|9|25|";
}

// Fills a complete, valid line first, so the one tested cell is the sole reason for a refusal.
void PriceWindowTest::refusedNumberStopsTheSave() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, line);
    open();
    w->clickButton("add");
    w->codeBox()->setFocus();
    QTest::keyClicks(w->codeBox(), "c1");
    QTest::keyClick(w->codeBox(), Qt::Key_Return);
    ui::SheetGrid* s = w->sheet();
    typeCell(1, 1, "8K");
    typeCell(1, 2, "車");
    typeCell(1, 3, "1");
    typeCell(1, 4, "9");
    typeCell(1, 5, "3");
    // Emptied first, so that the editor holds the typed text and nothing of the earlier value.
    s->setTextRC(1, col, QString());
    // Shift as the closing key does not end the edit, whereas the usual key would commit the cell
    // before the save is pressed.
    typeSheetCell(s, 1, col, typed, Qt::Key_Shift); // the editor left open
    msg->clear();
    w->clickButton("save");
    // An empty message in the data row means the number is accepted and the list is stored.
    if (message.isEmpty()) {
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(storedLines("C1"), QStringList{line});
        return;
    }
    QCOMPARE(msg->texts(), QStringList{message});
    // The editor must still be open with the text as typed, so the clerk can correct it.
    QVERIFY(sheetEditor(s));
    QCOMPARE(sheetEditor(s)->text(), typed);
    QCOMPARE(storedLines("C1"), QStringList{});
}

// Covers the rule that rows are filled from the top without gaps, and the length limits as met
// while typing.
void PriceWindowTest::rowRuleAndLimits() {
    open();
    w->clickButton("add");
    ui::SheetGrid* s = w->sheet();
    s->setFocus();
    s->SetActiveCell(2, 1);
    msg->clear();
    // Row 1 is still empty, so the first key in row 2 raises the warning and does not reach the
    // cell.
    QTest::keyClick(s, Qt::Key_X);
    QCOMPARE(msg->texts(), QStringList{"前一列資料尚未輸入!"});
    QCOMPARE(msg->lastTitle(), QStringLiteral("警告"));
    QCOMPARE(s->TextRC(2, 1), QString());
    QCOMPARE(w->lines()->PriceLineCount, 0);

    msg->clear();
    // Fourteen keys: the letter is dropped and 13 digits remain, over the limit of ten.
    typeCell(1, 3, "12a34567890123");
    QCOMPARE(msg->texts(), QStringList{"最多只可輸入10個字!"});
    // Never cut: the clerk stays in the cell with what got in (the letter never did).
    QCOMPARE(s->TextRC(1, 3), QString());
    QVERIFY(sheetEditor(s));
    QCOMPARE(sheetEditor(s)->text(), QStringLiteral("1234567890123"));
    // Leaves the refused edit, so that the next typing starts from the cell instead of the 13
    // digits. Ten digits, exactly the limit, are then accepted.
    QTest::keyClick(sheetEditor(s), Qt::Key_Escape);
    typeCell(1, 3, "1234567890");
    QCOMPARE(s->TextRC(1, 3), QStringLiteral("1234567890"));
    msg->clear();
    // Text is treated differently from numbers: 22 letters are cut to the first 20, ending at T,
    // and the cell accepts them.
    typeCell(1, 1, "ABCDEFGHIJKLMNOPQRSTUV");
    QCOMPARE(msg->texts(), QStringList{"最多只可輸入20個字元!"});
    QCOMPARE(s->TextRC(1, 1), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    QCOMPARE(w->lines()->PriceLineCount, 1);
}

// A paste into a number cell takes only what typing there takes; anything else is refused
// whole, said on the status line, and the cell keeps what it held.
void PriceWindowTest::pastesTakeTheColumnsKeys_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell"); // 5 before
    QTest::addColumn<QString>("refused");
    QTest::newRow("quantity") << 3 << "2.5"
                              << "2.5"
                              << "";
    // The refused column names the first character the cell does not take, here the minus sign.
    // The digit after it is not pasted on its own.
    QTest::newRow("negative quantity") << 3 << "-5"
                                       << "5"
                                       << "-";
    QTest::newRow("price with an exponent") << 5 << "1e3"
                                            << "5"
                                            << "e";
    // Full-width digits are not accepted as digits, so the first of them is the one reported.
    QTest::newRow("price in full width") << 5 << QStringLiteral("３００") << "5" << QStringLiteral("３");
}

void PriceWindowTest::pastesTakeTheColumnsKeys() {
    QFETCH(int, col);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(QString, refused);
    open();
    w->clickButton("add");
    ui::SheetGrid* s = w->sheet();
    // Put in directly, without an editor, so there is a known value for the paste to replace or
    // leave.
    s->setTextRC(1, col, QStringLiteral("5"));
    msg->clear();
    QCOMPARE(pasteSheetCellSaying(w.get(), s, 1, col, pasted), refusedPaste(refused));
    QCOMPARE(s->TextRC(1, col), cell);
    // The refusal appears on the status line; no box interrupts the clerk.
    QCOMPARE(msg->texts(), QStringList{});
}

// The other station changes the name in one row and the price in the other, so the window has to
// notice both kinds of change.
void PriceWindowTest::otherStationsSaveIsKept_data() {
    QTest::addColumn<QString>("name");  // the header as the other station stored it
    QTest::addColumn<QString>("price"); // its line's price
    QTest::newRow("header") << "甲公司二"
                            << "3";
    QTest::newRow("lines") << "甲公司"
                           << "8";
}

void PriceWindowTest::otherStationsSaveIsKept() {
    QFETCH(QString, name);
    QFETCH(QString, price);
    masters::savePriceList({"C1", "甲公司", {{"8K", "車", "1", "9", "3", ""}}});
    // Makes the window open on C1. This must be set before open().
    app::state().Lookup.PickedCode = "C1";
    open();
    // Another station saves the list shown here, from a screen of its own.
    QCOMPARE(onOtherStation([&] {
                 // The other station passes the list it has just read as its base, so its own save
                 // is not stale.
                 const masters::PriceList loaded = *masters::readPriceList("C1");
                 masters::PriceList changed = loaded;
                 changed.客戶簡稱 = name;
                 changed.lines[0].單價 = price;
                 masters::savePriceList(changed, "C1", &loaded);
             }),
             QString());
    const QStringList theirs{"1|8K|車|1|9|" + price + "|"};
    // The clerk changes a different cell from the other station. The save is refused all the same,
    // because the list is compared as a whole and not merged.
    typeCell(1, 3, "2");
    msg->clear();
    w->clickButton("save");
    // The confirmation comes first; the stored list is compared when the save itself runs.
    QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", db::StaleRecord::changedMessage()}));
    QCOMPARE(msg->lastTitle(), QStringLiteral("更新錯誤"));
    QCOMPARE(storedLines("C1"), theirs);
    QCOMPARE(masters::readPriceList("C1")->客戶簡稱, name);
    QCOMPARE(w->sheet()->TextRC(1, 3), QStringLiteral("2")); // the typing stays for the user

    // Read again, the edit goes through, and a second save from that screen too.
    msg->answers = {true};
    // Reading again gives the window a new base for the comparison, and drops the typed quantity,
    // which is why it is typed once more below.
    w->clickButton("reload");
    QCOMPARE(w->nameLabel()->text(), name);
    typeCell(1, 3, "2");
    msg->clear();
    w->clickButton("save");
    QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
    // Saved without reading again in between, so this passes only if the window took the result of
    // its last save as its new base.
    typeCell(1, 4, "99");
    msg->clear();
    w->clickButton("save");
    QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
    // Both edits of the clerk stand beside the price the other station stored.
    QCOMPARE(storedLines("C1"), QStringList{"1|8K|車|2|99|" + price + "|"});
}

void PriceWindowTest::copyRefusedOntoCustomerWithList() {
    masters::savePriceList({"C1", "甲公司", {{"8K", "車", "1", "9", "3", ""}}});
    masters::savePriceList({"C2", "乙公司", {{"4K", "車", "1", "9", "5", ""}}});
    app::state().Lookup.PickedCode = "C1";
    open();
    QCOMPARE(w->ShownCode, QStringLiteral("C1"));
    // C2 has a list of its own and C1 is the list being shown; copying onto either is refused as a
    // duplicate, and the window stays on the source.
    for (const char* target : {"C2", "C1"}) {
        msg->clear();
        w->CopyPriceList(QString::fromUtf8(target), "乙公司");
        QCOMPARE(msg->texts(), QStringList{"客戶代號重複!"});
        QCOMPARE(msg->lastTitle(), QStringLiteral("更新錯誤"));
        QCOMPARE(w->ShownCode, QStringLiteral("C1"));
    }
    QCOMPARE(storedLines("C2"), QStringList{"1|4K|車|1|9|5|"});
    QCOMPARE(storedLines("C1"), QStringList{"1|8K|車|1|9|3|"});

    // Lines edited on screen are copied as shown; the source stays as stored.
    typeCell(1, 5, "4");
    msg->clear();
    w->CopyPriceList("C3", "丙公司");
    QCOMPARE(msg->texts(), QStringList{"資料複製完畢!"});
    QCOMPARE(storedLines("C3"), QStringList{"1|8K|車|1|9|4|"});
    QCOMPARE(storedLines("C1"), QStringList{"1|8K|車|1|9|3|"});
    QCOMPARE(w->ShownCode, QStringLiteral("C3"));
    QCOMPARE(w->nameLabel()->text(), QStringLiteral("丙公司"));
}

void PriceWindowTest::copyDialogNeedsResolvedCustomer() {
    masters::CopyPriceDialog d;
    d.show();
    d.confirm();
    QCOMPARE(msg->last(), QStringLiteral("「客戶」欄位不可為空白!"));
    d.codeBox()->setText("C9");
    d.confirm();
    QCOMPARE(msg->last(), QStringLiteral("客戶「C9」不存在, 請重新輸入「客戶代號」!"));
    QCOMPARE(d.codeBox()->text(), QStringLiteral("C9"));
    QVERIFY(!d.chosen());
    d.codeBox()->setFocus();
    d.codeBox()->clear();
    d.codeBox()->setText("乙公司");
    QTest::keyClick(d.codeBox(), Qt::Key_Return);
    QCOMPARE(d.codeBox()->text(), QStringLiteral("C2"));
    d.confirm();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(d.chosen());
    QCOMPARE(d.chosen()->code, QStringLiteral("C2"));
    QCOMPARE(d.chosen()->name, QStringLiteral("乙公司"));
}

void PriceWindowTest::standardListIsNotDeleted() {
    masters::savePriceList({"0000", "標準", {{"8K", "車", "1", "9", "3", ""}}});
    masters::savePriceList({"C1", "甲公司", {}});
    app::state().Lookup.PickedCode = "0000";
    open();
    msg->clear();
    w->clickButton("del");
    QCOMPARE(msg->texts(), QStringList{"標準牌價不可刪除!"});
    QCOMPARE(msg->lastTitle(), QStringLiteral("警告"));
    QCOMPARE(masters::priceListCodes(), (QStringList{"0000", "C1"}));
    // Another list goes with its lines; the window then shows the highest code left.
    w->ShowRecord("C1");
    msg->clear();
    w->clickButton("del");
    QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
    QCOMPARE(masters::priceListCodes(), QStringList{"0000"});
    QCOMPARE(w->ShownCode, QStringLiteral("0000"));
}

void PriceWindowTest::importDialogReportsFailure() {
    masters::savePriceList({"C1", "甲公司", {{"8K", "車", "1", "9", "3", ""}}});
    QTemporaryDir dir;
    masters::PriceImportDialog d;
    d.start();
    QCOMPARE(msg->last(), QStringLiteral("請選擇來源檔路徑!"));
    QVERIFY(d.result() != QDialog::Accepted);
    d.pathBox()->setText(dir.filePath("none.db"));
    msg->clear();
    d.start();
    QCOMPARE(msg->shown.size(), 2);
    QCOMPARE(msg->lastTitle(), QStringLiteral("單價資料轉檔錯誤"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(storedLines("C1"), QStringList{"1|8K|車|1|9|3|"});
}

ZANTHE_TEST_CLASS(PriceWindowTest)
#include "price_window_test.moc"
