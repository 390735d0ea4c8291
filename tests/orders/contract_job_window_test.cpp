// The contract job window offscreen: a stored order's job typed, saved with F8 and
// found in the tables and the journal; its grid's rules; its prints.

#include "../ui/ui_testkit.h"
#include "accounting/posting.h"
#include "admin/window_registry.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/contract_job_window.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using testsupport::insertRow;

namespace {

// The saved vouchers' keys and the titles of the prints end in this number.
const QString kWindowOrder = QStringLiteral("C1040801");

// The two dates of the order lie on either side of closing day 25. The header's month follows the
// completion date, the 20th, and gives 10408; a line's payable month follows the order date, the
// 26th, and gives 10409. A window that mixed up the dates would show it.
void windowFixture() {
    testsupport::loadTestChart();
    insertRow(QStringLiteral("客戶資料"),
              {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"),
               QStringLiteral("結帳日"), QStringLiteral("發票稅率")},
              QVariantList{QStringLiteral("C01"), QStringLiteral("大華"), QStringLiteral("大華印刷有限公司"),
                           QStringLiteral("25"), 5.0});
    insertRow(QStringLiteral("訂單作業"),
              {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("接單日期"),
               QStringLiteral("完工日期"), QStringLiteral("印件名稱1")},
              QStringList{kWindowOrder, QStringLiteral("C01"), QStringLiteral("1040826"),
                          QStringLiteral("1040820"), QStringLiteral("型錄")});
    // V02 has no tax rate, so only V01's lines add tax. The last value is the vendor's nature, the
    // column whose kind of text a line's item supplies when the vendor lookup opens.
    const QVariantList vendors[] = {{"V01", "裝訂行", 5.0, "裝訂"}, {"V02", "燙金坊", 0.0, "燙金"}};
    for (const QVariantList& v : vendors)
        insertRow(QStringLiteral("廠商資料"),
                  {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("發票稅率"),
                   QStringLiteral("性質")},
                  v);
    insertRow(QStringLiteral("業務資料"), {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")},
              QStringList{QStringLiteral("S1"), QStringLiteral("王")});
    // The two names differ so that a print shows which of them it uses.
    insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱"), QStringLiteral("請款名稱")},
              QStringList{QStringLiteral("正大印刷"), QStringLiteral("正大印刷請款部")});
}

// Finds a toolbar action by the key in its data, not by its caption, and triggers it. The action
// runs inside this call, so a test whose action opens a modal dialog must set up the dialog's
// handler first.
void clickTool(QWidget* w, const QString& key) {
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->data().toString() == key) {
                a->trigger();
                return;
            }
    QFAIL("no such toolbar key");
}

} // namespace

// Drives the real window with keys and clicks. The hooks take the place of the vendor list, the
// staff list and the print output: they record what was asked for and return at once, so no dialog
// of theirs waits for a user. In each test the message recorder is created before the window, so
// that it also outlives it.
class ContractJobWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    orders::ContractJobHooks hooks;
    QStringList vendorPicks; // "text|nature" of every vendor lookup opened
    // Copies of the documents handed to the output hook, in the order they were printed.
    QVector<report::Document> outputs;
    QStringList titles; // what each was called, as its preview and file name it

    // Opens the window on the fixture's order with the recording hooks. It reads the order as it
    // opens, so a test puts its rows in place before calling this.
    std::unique_ptr<orders::ContractJobWindow> openWindow() {
        hooks.pickVendor = [this](const QString& text, const QString& nature, QWidget*) {
            vendorPicks << text + u'|' + nature;
            // An empty list means that nothing was picked, so a code that no vendor has stays
            // unknown.
            return QStringList();
        };
        hooks.pickStaff = [](const QString&, QWidget*) { return QStringList(); };
        hooks.output = [this](report::Document& doc, bool, QWidget*, const QString& title) {
            outputs << doc;
            titles << title;
        };
        auto w = std::make_unique<orders::ContractJobWindow>(kWindowOrder, hooks);
        w->show();
        // Lets the event loop run so that the window is shown and has settled before a test sends
        // keys to it.
        QTest::qWait(50);
        return w;
    }

private Q_SLOTS:
    void init() {
        // This init hides the one of the base class, which therefore has to be called here.
        testsupport::DbTestCase::init();
        // One object serves all the tests, so what the hooks recorded in one would still be there
        // in the next.
        hooks = {};
        vendorPicks.clear();
        outputs.clear();
        titles.clear();
        // Rights and settings belong to the whole program and some tests change them. Each test
        // starts as the admin with the settings at their defaults; what a test needs beyond that
        // it sets itself.
        app::state().UserRights = {};
        app::state().UserRights.AdminUserName = QStringLiteral("admin");
        app::state().SystemSettings = {};
    }

    // A vendor code no vendor has, not picked from the list it opens, is refused in its cell
    // as typed; the save ends that edit the same way and stops there, writing nothing.
    void unknownVendorRefusedInItsCell() {
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        ui::SheetGrid* g = w->grid();
        // The item comes first because the lookup for an unknown vendor is given it as the nature,
        // the second half of the recorded V99|裝訂.
        typeSheetCell(g, 1, 1, QStringLiteral("裝訂"));
        typeSheetCell(g, 1, 6, QStringLiteral("500"));
        messages.clear();
        // Typed in lower case; lookup, message and cell all have it as V99.
        typeSheetCell(g, 1, 7, QStringLiteral("v99"));
        QCOMPARE(vendorPicks, QStringList{"V99|裝訂"});
        QCOMPARE(messages.texts(), QStringList{"第1列廠商「V99」不存在, 請重新輸入「廠商代號」!"});
        QVERIFY(g->isEditing());
        messages.clear();
        // The edit is still open, so the key goes to the cell's editor, where a clerk's F8 would
        // land.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        // The whole list is compared: the refusal comes once, and no word about a finished save
        // follows it.
        QCOMPARE(messages.texts(), QStringList{"第1列廠商「V99」不存在, 請重新輸入「廠商代號」!"});
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單明細")")).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單頭手")")).toInt(), 0);
        // The cursor is still on the vendor code, with the editor open and the refused text in it,
        // ready to be corrected.
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 7);
        QVERIFY(g->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("V99"));
    }

    // A vendor taken in a line and then deleted by another station: the save finds it gone,
    // says so of the code as read, writes nothing, and leaves the clerk in that cell with it.
    void vendorGoneMeanwhileRefusedBackInItsCell() {
        windowFixture();
        // V99 has to exist while it is typed, so that the line takes it as a valid vendor.
        insertRow(QStringLiteral("廠商資料"), {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱")},
                  QStringList{QStringLiteral("V99"), QStringLiteral("將刪")});
        ScriptedMessages messages;
        auto w = openWindow();
        ui::SheetGrid* g = w->grid();
        typeSheetCell(g, 1, 1, QStringLiteral("裝訂"));
        typeSheetCell(g, 1, 6, QStringLiteral("500"));
        typeSheetCell(g, 1, 7, QStringLiteral("v99"));
        // The vendor was found: the code is in capitals and the short name has been filled in
        // beside it.
        QCOMPARE(g->TextRC(1, 7), QStringLiteral("V99"));
        QCOMPARE(g->TextRC(1, 8), QStringLiteral("將刪"));
        // Moves the cursor off the vendor cell, so that finding it there again after the save
        // proves that the save brought it back.
        typeSheetCell(g, 2, 1, QStringLiteral("燙金"));
        // Deleted directly in the table: the grid still holds the vendor as it was read, and only
        // the save can notice that it is gone.
        db::exec(QStringLiteral(R"(DELETE FROM "廠商資料" WHERE "廠商代號" = 'V99')"));
        messages.clear();
        // No cell is being edited now, so the key goes to the window itself.
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(messages.texts(), QStringList{"廠商「V99」已不存在, 可能已被其他使用者更改廠商代號或刪除, "
                                               "加工資料沒有儲存, 請重新讀取廠商!"});
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單明細")")).toInt(), 0);
        // The refusal stops the ledger rows too, not only the job's lines.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳單")")).toInt(), 0);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 7);
        QVERIFY(g->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("V99"));
    }

    // The salesperson's code typed and saved without Enter: a real one (left or not) is
    // looked up and stored; one no staff member has, or one longer than the box, is refused
    // in the box as typed, nothing written.
    void salespersonTypedWithoutEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leftByClick");
        QTest::addColumn<QString>("said"); // empty: saved
        // The lower-case s1 is found as S1.
        QTest::newRow("real code, F8 in the box") << "s1" << false << "";
        QTest::newRow("real code, left by a click") << "S1" << true << "";
        // A name is accepted in place of the code; what is stored is still S1.
        QTest::newRow("name, left by a click") << "王" << true << "";
        QTest::newRow("no such staff member")
            << "S99" << false << "業務員「S99」不存在, 請重新輸入「業務代號」!";
        QTest::newRow("no such staff member, left")
            << "S99" << true << "業務員「S99」不存在, 請重新輸入「業務代號」!";
        // Sixteen characters where ten are allowed. The box lets them in, and the save refuses the
        // length instead of cutting the code or reporting an unknown member.
        QTest::newRow("longer than the box")
            << "S01ABCDEFGHIJKLM" << false << "「業務代號」最多只可輸入10個字!";
    }
    void salespersonTypedWithoutEnter() {
        QFETCH(QString, typed);
        QFETCH(bool, leftByClick);
        QFETCH(QString, said);
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("txt業務代號"));
        box->setFocus();
        // Each character is sent as the text of a key press without a key code, so 王 gets in the
        // same way as the letters do.
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        const QString shown = box->text();
        // The box turns letters into capitals as they are typed; 王 is not affected.
        QCOMPARE(shown, typed.toUpper());
        // The click on the grid takes the focus out of the box without Enter, the other way a
        // clerk may leave it.
        if (leftByClick) {
            ui::SheetGrid* g = w->grid();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(0, 0)).center());
        }
        // Leaving the box may already have said something; from here on only the words of the save
        // count.
        messages.clear();
        // Sent to whichever widget has the focus, the box or the grid, since both must lead to the
        // same check.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        if (said.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
            QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "業務員代號" FROM "訂單頭手")")).toString(),
                     QStringLiteral("S1"));
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl業務名稱"))->text(), QStringLiteral("王"));
            return;
        }
        QCOMPARE(messages.texts(), QStringList{said});
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單頭手")")).toInt(), 0);
        // The focus is back in the box even when the clerk had left it, and the text is as typed.
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), shown);
    }

    void jobOnAStoredOrderTypedAndSaved() {
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        auto box = [&](const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); };
        // A job not yet saved takes its name from the order and its month from the completion
        // date: the 20th is not past closing day 25, hence 10408.
        QCOMPARE(box("txt印件名稱")->text(), QStringLiteral("型錄"));
        QCOMPARE(box("txt請款年月")->text(), QStringLiteral("10408"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl訂單單號"))->text(), kWindowOrder);

        box("txt業務代號")->setFocus();
        box("txt業務代號")->setText(QStringLiteral("王"));
        // Enter looks the name up, puts the code in its place and shows the name in the label
        // beside it.
        QTest::keyClick(box("txt業務代號"), Qt::Key_Return);
        QCOMPARE(box("txt業務代號")->text(), QStringLiteral("S1"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl業務名稱"))->text(), QStringLiteral("王"));
        box("txt數量")->setText(QStringLiteral("10"));
        box("txt單價")->setText(QStringLiteral("123.4"));
        // 10 × 123.4. The subtotal follows changes of quantity and price without the box being
        // left.
        QCOMPARE(box("txt小計")->text(), QStringLiteral("1234"));

        ui::SheetGrid* g = w->grid();
        typeSheetCell(g, 1, 1, QStringLiteral("裝訂"));
        typeSheetCell(g, 1, 3, QStringLiteral("1000"));
        typeSheetCell(g, 1, 5, QStringLiteral("1.23"));
        // 1000 × 1.23, worked out when the edit of the price ends.
        QCOMPARE(g->TextRC(1, 6), QStringLiteral("1230"));
        typeSheetCell(g, 1, 8, QStringLiteral("裝訂行")); // the short name finds the vendor
        QCOMPARE(g->TextRC(1, 7), QStringLiteral("V01"));
        // The order date under the customer's closing day: 26 is after 25.
        QCOMPARE(g->TextRC(1, 9), QStringLiteral("10409"));
        typeSheetCell(g, 2, 1, QStringLiteral("燙金"));
        typeSheetCell(g, 2, 6, QStringLiteral("500"));
        typeSheetCell(g, 2, 7, QStringLiteral("v02"));
        QCOMPARE(g->TextRC(2, 7), QStringLiteral("V02"));
        QCOMPARE(w->ItemLineCount, 2);
        // The totals may follow the last edit with a short delay, so the event loop gets a moment
        // before they are read.
        QTest::qWait(20);
        // 1230 + 500 = 1730. Only V01 is taxed: 1230 at 5 % is 61.5, shown as 62, and the total is
        // 1792.
        QCOMPARE(box("txt合計")->text(), QStringLiteral("1730"));
        QCOMPARE(box("txt稅額")->text(), QStringLiteral("62"));
        QCOMPARE(box("txt總計")->text(), QStringLiteral("1792"));
        testsupport::screenshot(w.get(), QStringLiteral("contract_job_window.png"));

        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(messages.last(), QStringLiteral("資料儲存完畢!"));
        // Both vendors were found from what was typed, one by short name and one by code, so the
        // lookup never opened.
        QCOMPARE(vendorPicks, QStringList());
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "業務員代號" FROM "訂單頭手")")).toString(),
                 QStringLiteral("S1"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單明細")")).toInt(), 2);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "明細總計" FROM "訂單作業")")).toDouble(), 1792.0);
        // One row for each vendor, under the month of the lines and not the header's 10408.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳單" WHERE "請款年月" = '10409')"))
                     .toInt(),
                 2);
        QVERIFY(accounting::ReadPostedVoucher(QStringLiteral("頭手") + kWindowOrder));
        // The payable on the purchase voucher includes the tax and agrees with the total on the
        // screen.
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("加工") + kWindowOrder)->lines[0].credit.amount,
                 1792.0);
        // After a save the window holds the result, by which its opener can tell that the order
        // has contract work.
        QVERIFY(w->saved() && w->saved()->contractWork);

        // Opened again, the window shows what was saved.
        w.reset();
        auto again = openWindow();
        // The count comes from the stored lines this time, not from typing.
        QCOMPARE(again->ItemLineCount, 2);
        QCOMPARE(again->grid()->TextRC(1, 8), QStringLiteral("裝訂行"));
        QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("txt總計"))->text(), QStringLiteral("1792"));
    }

    void gridRules() {
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        ui::SheetGrid* g = w->grid();
        // The limit of 6 counts a Chinese character as two, so three of the four fit and the last
        // is cut off.
        typeSheetCell(g, 1, 1, QStringLiteral("上光加工"));
        QCOMPARE(g->TextRC(1, 1), QStringLiteral("上光加"));
        QCOMPARE(messages.last(), QStringLiteral("最多只可輸入6個字!"));
        // An unknown vendor opens the lookup with the line's item as the nature; not picked
        // there, it is refused in its cell, which keeps what it held.
        typeSheetCell(g, 1, 7, QStringLiteral("ZZ"));
        QCOMPARE(vendorPicks, QStringList{QStringLiteral("ZZ|上光加")});
        QVERIFY(g->isEditing());
        // Escape gives up the refused edit, and the cell is empty again as it was before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(g->TextRC(1, 7), QString());
        // A month that does not exist brings a message but stays in the cell, unlike an unknown
        // vendor, whose edit is kept open.
        typeSheetCell(g, 1, 9, QStringLiteral("10413"));
        QCOMPARE(messages.last(), QStringLiteral("付款年月輸入錯誤!"));
        QCOMPARE(g->TextRC(1, 9), QStringLiteral("10413"));
        // Four digits are read as a two-digit year and a month, and a zero is put in front to make
        // five.
        typeSheetCell(g, 1, 9, QStringLiteral("9912"));
        QCOMPARE(g->TextRC(1, 9), QStringLiteral("09912"));
        // Delete on a vendor cell empties the vendor and its month.
        g->SetActiveCell(1, 8);
        // The key is pressed on the short name in column 8, and it clears the code in 7 and the
        // month in 9 along with it.
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(g->TextRC(1, 7), QString());
        QCOMPARE(g->TextRC(1, 9), QString());
        // Row 3 waits for row 2.
        messages.clear();
        // Lines are filled without gaps: row 2 is still empty, so typing in row 3 is refused and
        // leaves nothing there.
        typeSheetCell(g, 3, 1, QStringLiteral("x"));
        QCOMPARE(messages.last(), QStringLiteral("前一列資料尚未輸入!"));
        QCOMPARE(g->TextRC(3, 1), QString());
        // Deleting the only line leaves none and the button off.
        g->SetActiveCell(1, 1);
        auto* del = w->findChild<QPushButton*>(QStringLiteral("cmd刪除"));
        QVERIFY(del->isEnabled());
        del->click();
        QCOMPARE(w->ItemLineCount, 0);
        QVERIFY(!del->isEnabled());
    }

    // A paste into a number cell takes only what typing there takes (anything else refused
    // whole with a word) and goes through the end of the edit as typing does.
    void pastesTakeTheColumnsKeys_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("line"); // 數量, 單價, 金額 after; 5, 10, 50 before
        QTest::addColumn<QString>("message");
        const QStringList kept{"5", "10", "50"};
        // The quantity is rounded to two places first and the amount follows from that: 3.46 × 10
        // = 34.6, shown as 35.
        QTest::newRow("quantity rounded") << 3 << "3.456" << QStringList{"3.46", "10", "35"} << "";
        // A refused paste changes nothing: the line keeps 5, 10 and 50, and the message names the
        // character that was not taken.
        QTest::newRow("negative quantity") << 3 << "-2" << kept << refusedPaste("-");
        QTest::newRow("price with an exponent") << 5 << "1e3" << kept << refusedPaste("e");
        // The amount column takes whole numbers only, so even a plain decimal point is refused
        // there.
        QTest::newRow("amount with decimals") << 6 << "2.5" << kept << refusedPaste(".");
        // Eleven points: the column takes a point as a character, so it is the length that stops
        // this paste.
        QTest::newRow("quantity past 10 bytes, no number")
            << 3 << QString(11, u'.') << kept << "最多只可輸入10個字!";
    }
    void pastesTakeTheColumnsKeys() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QStringList, line);
        QFETCH(QString, message);
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        ui::SheetGrid* g = w->grid();
        const QStringList before{"上光", "", "5", "", "10", "50"};
        // Fills columns 1 to 6 directly, without typing.
        for (int c = 1; c <= before.size(); ++c)
            g->setTextRC(1, c, before[c - 1]);
        // Values set this way do not pass through the end of an edit, so the number of lines has
        // to be set by hand.
        w->ItemLineCount = 1;
        messages.clear();
        pasteSheetCell(g, 1, col, pasted);
        QCoreApplication::processEvents();
        QCOMPARE((QStringList{g->TextRC(1, 3), g->TextRC(1, 5), g->TextRC(1, 6)}), line);
        // The message may come a little after the paste, so this waits for it. In the case that is
        // accepted, the list must be empty.
        QTRY_COMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // A figure typed into a number cell or box is read whole at F8: what is no number is
    // refused where it was typed, that refusal the only word, nothing stored, the clerk left
    // there with the text; a plain figure is stored as it shows. A key the field does not
    // take is dropped as typed (12abc shows 12).
    void typedFiguresReadWhole_data() {
        QTest::addColumn<QString>("field"); // a line's column number, or a box's name
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // what the field holds when F8 is pressed
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<QString>("stored");  // the column read back
        // The line's number is part of the refusal because the grid can hold many lines; a box is
        // named by its caption alone.
        const QString line = QStringLiteral("「第 1 列的%1」不是正確的數字, 無法儲存!");
        const QString box = QStringLiteral("「%1」不是正確的數字, 無法儲存!");
        // A text made of allowed keys, such as 1.2.3 or a lone point, can still be no number. Only
        // the reading at F8 finds that out.
        QTest::newRow("line quantity of two points") << "3"
                                                     << "1.2.3"
                                                     << "1.2.3" << line.arg("數量") << "";
        QTest::newRow("line price a point alone") << "5"
                                                  << "."
                                                  << "." << line.arg("單價") << "";
        QTest::newRow("line quantity, letters dropped") << "3"
                                                        << "12abc"
                                                        << "12"
                                                        << ""
                                                        << "12";
        QTest::newRow("line price with decimals") << "5"
                                                  << "2.5"
                                                  << "2.5"
                                                  << ""
                                                  << "2.5";
        QTest::newRow("quantity box of two points") << "txt數量"
                                                    << "1.2.3"
                                                    << "1.2.3" << box.arg("數量") << "";
        QTest::newRow("price box a point alone") << "txt單價"
                                                 << "."
                                                 << "." << box.arg("單價") << "";
        QTest::newRow("quantity box, letters dropped") << "txt數量"
                                                       << "12abc"
                                                       << "12"
                                                       << ""
                                                       << "12";
        QTest::newRow("price box with decimals") << "txt單價"
                                                 << "12.5"
                                                 << "12.5"
                                                 << ""
                                                 << "12.5";
    }
    void typedFiguresReadWhole() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        ui::SheetGrid* g = w->grid();
        typeSheetCell(g, 1, 1, QStringLiteral("裝訂"));
        // Stays null when the figure is typed into the grid.
        QLineEdit* edited = nullptr;
        bool ok = false;
        // A field that reads as a number is a grid column, anything else the name of a box; ok
        // chooses between the two all the way down.
        const int col = field.toInt(&ok);
        if (ok) {
            // Shift does not end the edit, so the figure is still in the editor when F8 comes.
            typeSheetCell(g, 1, col, typed, Qt::Key_Shift); // the editor stays open
            QVERIFY(sheetEditor(g));
            QCOMPARE(sheetEditor(g)->text(), shown);
        } else {
            edited = w->findChild<QLineEdit*>(field);
            edited->setFocus();
            QTest::keyClicks(edited, typed);
            QCOMPARE(edited->text(), shown);
            // The box has already been left at F8, so the save must check it again and take the
            // focus back to it.
            w->findChild<QLineEdit*>(QStringLiteral("txt備註"))->setFocus(); // the clerk moved on
        }
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        if (refusal.isEmpty()) {
            // A line's figure typed and saved at once: the amount it works out follows, unasked.
            QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
            const QString sql = ok ? QStringLiteral(R"(SELECT %1 FROM "訂單明細")")
                                   : QStringLiteral(R"(SELECT %1 FROM "訂單頭手")");
            // A grid column is headed with the name of its table column. A box is named txt plus
            // the column, so dropping three characters leaves it: txt數量 becomes 數量.
            const QString column = ok ? g->ColText(col) : field.mid(3);
            // Compared as numbers, so the way the database writes 12 or 2.5 does not matter.
            QCOMPARE(db::val(db::scalar(sql.arg(db::ident(column)))), stored.toDouble());
            return;
        }
        QCOMPARE(messages.texts(), QStringList{refusal});
        // The refusal leaves the clerk where the figure was typed: in the open editor of the cell,
        // or back in the box.
        if (ok) {
            QVERIFY(sheetEditor(g));
            QCOMPARE(sheetEditor(g)->text(), typed);
        } else {
            QCOMPARE(QApplication::focusWidget(), edited);
            QCOMPARE(edited->text(), typed);
        }
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單頭手")")).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單明細")")).toInt(), 0);
    }

    void refusedSaveKeepsTheEntries() {
        windowFixture();
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "審單" = 'V')"));
        // Set to 1, this turns on the lock for audited orders. Together with the V on the order it
        // stops the save even for the admin that init sets up.
        app::state().SystemSettings.Setting14 = QStringLiteral("1");
        ScriptedMessages messages;
        auto w = openWindow();
        w->findChild<QLineEdit*>(QStringLiteral("txt小計"))->setText(QStringLiteral("99"));
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(messages.last(), QStringLiteral("此筆資料已審單, 故無法「修改」!"));
        QCOMPARE(messages.lastTitle(), QStringLiteral("警告"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單頭手")")).toInt(), 0);
        // The 99 was not stored, but it is still in the box, so nothing has to be typed again.
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt小計"))->text(), QStringLiteral("99"));
    }

    void printsTheOrderDeliveryNote() {
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        w->findChild<QLineEdit*>(QStringLiteral("txt小計"))->setText(QStringLiteral("1234"));
        QTest::keyClick(w.get(), Qt::Key_F8);
        // Set up before the tool is clicked, because the dialog runs modally inside that click.
        // The handler presses preview and then the button that closes the dialog, without which
        // the click would not return.
        testsupport::onNextModal([](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
            d->findChild<QPushButton*>(QStringLiteral("ssc回前畫面"))->click();
        });
        clickTool(w.get(), QStringLiteral("送貨單"));
        QCOMPARE(outputs.size(), 1);
        const QStringList texts = outputs[0].texts(1);
        QVERIFY(texts.contains(QStringLiteral("送貨明細表")));
        // The note shows the amount with tax: 1234 + 62.
        QVERIFY(texts.contains(QStringLiteral("1,296")));
        QCOMPARE(outputs[0].pages[0].height, 7920);
        // The title is the print's name and the order number, joined by an underscore.
        QCOMPARE(titles, QStringList{QStringLiteral("送貨明細表_") + kWindowOrder});
    }

    void printsTheOutsourcingOrderFromThisStationsFill() {
        windowFixture();
        ScriptedMessages messages;
        auto w = openWindow();
        // An order without item lines prints five empty ruled lines.
        testsupport::onNextModal([](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
            d->findChild<QPushButton*>(QStringLiteral("ssc回前畫面"))->click();
        });
        // Calls the print by its key, the same one the toolbar button carries in the second half
        // of the test.
        w->PrintContractJobReport(QStringLiteral("外發單"));
        QCOMPARE(outputs.size(), 1);
        QCOMPARE(outputs[0].pages.size(), 1);
        QCOMPARE(outputs[0].texts(1).count(QStringLiteral("裝訂")), 0);
        QCOMPARE(titles, QStringList{QStringLiteral("外發單_") + kWindowOrder});
        // Only the second print is to be counted below.
        outputs.clear();
        // The job's two lines, filled by the work table's fill routine.
        w.reset();
        // Only the item is filled in, without vendor or amount, which is enough for a line to be
        // stored and printed. The empty header passes too, as an empty month is not checked.
        orders::ContractJobLine line;
        line.item = QStringLiteral("裝訂");
        orders::SaveContractJob(kWindowOrder, {}, {line, line},
                                orders::OrderLockInputs{"0", "0", "admin", ""});
        // A new window reads the two lines just saved.
        auto again = openWindow();
        testsupport::onNextModal([](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
            d->findChild<QPushButton*>(QStringLiteral("ssc回前畫面"))->click();
        });
        clickTool(again.get(), QStringLiteral("外發單"));
        QCOMPARE(outputs.size(), 1);
        // The heading is the company's billing name 請款名稱, not its plain name 正大印刷.
        QVERIFY(outputs[0].texts(1).contains(QStringLiteral("正大印刷請款部")));
        // The two lines are identical, and both must be printed; they are not merged into one.
        QCOMPARE(outputs[0].texts(1).count(QStringLiteral("裝訂")), 2);
    }

    void invoiceButtonNeedsTheRight_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        // Empty rights refuse even though init signs in as the admin: for this button the admin's
        // name does not help.
        QTest::newRow("empty rights") << "" << false;
        // Only the first character counts; the 1 in second place opens nothing.
        QTest::newRow("first character 0") << "01" << false;
        QTest::newRow("first character 1") << "1" << true;
    }
    void invoiceButtonNeedsTheRight() {
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        windowFixture();
        app::state().UserRights.DetailRightsInvoice = rights;
        // The invoice window, known by its name; it makes nothing, so nothing runs modally.
        int opened = 0;
        // The maker refers to the local counter, so it must not stay registered after this
        // function has returned.
        admin::registerWindow(QStringLiteral("frm發票列印作業"), [&]() -> QWidget* {
            ++opened;
            return nullptr;
        });
        ScriptedMessages messages;
        auto w = openWindow();
        clickTool(w.get(), QStringLiteral("發票列印作業"));
        // Taken off before the comparisons, since a failing QCOMPARE leaves the function at once
        // and would skip it.
        admin::unregisterWindow(QStringLiteral("frm發票列印作業"));
        QCOMPARE(opened, opens ? 1 : 0);
        // When the window opens no message may have appeared, and the last one is then an empty
        // string.
        QCOMPARE(messages.last(), opens ? QString() : QStringLiteral("你的權限無法使用該項功能!"));
    }
};

ZANTHE_TEST_CLASS(ContractJobWindowTest)
#include "contract_job_window_test.moc"
