// The receipt window offscreen: a new receipt through the keyboard (customer by
// short name, open months, batch write-off, F8), found on the query page, deleted.

#include "../ui/ui_testkit.h"
#include "billing/receipt_allowance_dialog.h"
#include "billing/receipt_store.h"
#include "billing/receipt_window.h"
#include "core/rocdate.h"
#include "receipt_fixtures.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace billing;
using namespace receiptfixtures;

// Drives the receipt window and its allowance dialog with real key, paste and click events, then
// checks both what the widgets show and what was stored. init gives every test the same customer
// C1 with two open months, 1050 and 500, on a fixed day; the expected numbers and balances rest on
// that. A test opens the window itself, after any receipt it wants shown on opening, and cleanup
// deletes it. Message boxes are recorded by a ScriptedMessages object created before the window,
// because opening on an empty table already brings one up.
class ReceiptWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<ReceiptWindow> w;

    void open() {
        w = new ReceiptWindow;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Keys go to the widget with the focus, as a clerk's would, so a test has to put the focus
    // where it wants Return to act. Without a focus widget the window itself gets the key.
    void key(Qt::Key k) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : w.data(), k);
    }
    QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QString label(const char* name) { return w->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    // The key of that name the window shows (the frame's own query page, hidden, has one too).
    void click(const char* name) {
        for (QPushButton* b : w->findChildren<QPushButton*>(QString::fromUtf8(name)))
            if (b->isVisible()) return b->click();
        QFAIL(qPrintable(QStringLiteral("no key shown named ") + QString::fromUtf8(name)));
    }
    void screenshot(const QString& name) { testsupport::screenshot(w, name); }
    // Today's receipt of C1: 100 in cash, all of it on its first open month.
    QString saveCashReceipt() {
        ReceiptSave s;
        // The proposed number and the receipt's own number are set to the same value, as for a
        // receipt whose number the clerk left as proposed.
        s.proposedNumber = s.receipt.number = ProposeReceiptNumber(core::TodayRoc());
        s.receipt.customer = QStringLiteral("C1");
        s.receipt.date = core::TodayRoc();
        s.receipt.cash = 100;
        s.receipt.lines = OpenMonths(QStringLiteral("C1"), {});
        s.receipt.lines[0].applied = 100;
        return SaveReceipt(s);
    }

private Q_SLOTS:
    // Runs before every test and every data row. It hides the base class's init, so that one is
    // called by name, and first, since the customer and orders below need its database.
    void init() {
        DbTestCase::init();
        // 2025-12-17 is year 114 of the ROC calendar (2025 - 1911), so today reads 1141217 and the
        // first receipt number of the day is 1141217001.
        core::setTodayForTests(QDate(2025, 12, 17));
        testsupport::loadTestChart();
        // The rate of 0 keeps tax out of the figures: the open amounts equal the order prices,
        // 1050 and 500.
        customer(QStringLiteral("C1"), QStringLiteral("大成"), 0);
        pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {1050});
        pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11402"), {500});
    }
    void cleanup() {
        // The window goes before the base class cleans up, so it does not outlive the set-up it
        // was opened on. In a test that opened no window the pointer is null, and deleting null
        // does nothing.
        delete w;
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // Follows one receipt through its whole life. The steps build on each other: the query page
    // finds what F8 stored, and the delete acts on the receipt opened from that page.
    void addFindDelete() {
        ScriptedMessages msg;
        open();
        // With no receipt stored the window says so on opening and keeps the save key off until F1
        // starts a new one.
        QCOMPARE(msg.last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        QVERIFY(!w->button(QStringLiteral("save"))->isEnabled());

        key(Qt::Key_F1);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(box("txt銷帳單號")->text(), QStringLiteral("1141217001"));
        QCOMPARE(box("txt日期")->text(), QStringLiteral("1141217"));
        // The short name is entered in the code box, and Return replaces it with the code C1 and
        // fills the name label.
        box("txt客戶代號")->setFocus();
        box("txt客戶代號")->insert(QStringLiteral("大成"));
        key(Qt::Key_Return);
        QCOMPARE(box("txt客戶代號")->text(), QStringLiteral("C1"));
        QCOMPARE(label("lbl客戶簡稱"), QStringLiteral("大成"));
        box("txt現金")->setFocus();
        QTest::keyClicks(box("txt現金"), QStringLiteral("12a00"));
        QCOMPARE(box("txt現金")->text(), QStringLiteral("1200")); // digits only
        QCOMPARE(label("lbl合計"), QStringLiteral("1200"));
        // The next check compares the whole list of boxes, so earlier ones are cleared to prove
        // that exactly one comes up.
        msg.clear();
        click("scmd整批銷帳"); // no month fetched yet
        QCOMPARE(msg.texts(), QStringList{"請先輸入「請款年月」!"});
        QCOMPARE(QApplication::focusWidget(), box("txt請款年月"));
        click("scmd確定請款年月");
        QCOMPARE(w->LineCount, 2);
        click("scmd整批銷帳");
        // The batch write-off spends the 1200 from the oldest month on: 1050 closes the first, the
        // 150 left goes to the second, and 500 - 150 = 350 stays open.
        QCOMPARE(w->lines()->TextRC(1, 5), QStringLiteral("1050"));
        QCOMPARE(w->lines()->TextRC(2, 5), QStringLiteral("150"));
        QCOMPARE(label("lbl收款未銷"), QStringLiteral("0"));
        QCOMPARE(label("lbl總未收款"), QStringLiteral("350"));
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        // After the save the window is in edit mode on the stored receipt, so the cells checked
        // below show what was saved rather than what was typed.
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->ShownReceiptNumber, QStringLiteral("1141217001"));
        QCOMPARE(box("txt客戶代號")->text(), QStringLiteral("C1"));
        QCOMPARE(w->lines()->TextRC(2, 9), QStringLiteral("150")); // 原本次沖帳 as stored
        QCOMPARE(received(QStringLiteral("C1"), QStringLiteral("11401")), 1050.0);
        QCOMPARE(received(QStringLiteral("C1"), QStringLiteral("11402")), 150.0);
        screenshot(QStringLiteral("receipt.png"));

        key(Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        ui::ListGrid* list = w->queryList();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->cellText(0, 1), QStringLiteral("大成"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        screenshot(QStringLiteral("receipt_query.png"));
        list->setCurrentCell(0, 0);
        click("scmd看此資料");
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->ShownReceiptNumber, QStringLiteral("1141217001"));

        msg.clear();
        key(Qt::Key_F3);
        // The order matters: the question, the report of the delete, then the notice that no
        // receipt is left to show.
        QCOMPARE(msg.texts(),
                 (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));
        QVERIFY(ReceiptNumbers().isEmpty());
        // Deleting must also take the receipt's 1050 back out of the received amount, or the month
        // would still count as paid.
        QCOMPARE(received(QStringLiteral("C1"), QStringLiteral("11401")), 0.0);
    }

    // Once the last receipt is deleted the page shows none of its figures.
    void deletedReceiptLeavesNoFigures() {
        ScriptedMessages msg;
        // Saved before the window opens, so that the window comes up showing this receipt.
        saveCashReceipt();
        open();
        QCOMPARE(label("lbl未收金額"), QStringLiteral("950"));
        QCOMPARE(label("lbl合計"), QStringLiteral("100"));
        QCOMPARE(label("lbl客戶簡稱"), QStringLiteral("大成"));
        key(Qt::Key_F3);
        QCOMPARE(msg.last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        for (const char* empty : {"lbl未收金額", "lbl總未收款", "lbl客戶簡稱", "lbl合計", "lbl收款未銷"})
            QVERIFY2(label(empty).isEmpty(), empty);
    }

    // The print page's receipt range is the receipt the window shows: once the last one is
    // deleted it shows none, and every range box takes what the clerk types, though the record
    // page was locked with nothing to show.
    void printRangeIsTheReceiptShown() {
        ScriptedMessages msg;
        const QString number = saveCashReceipt();
        open();
        QCOMPARE(w->ShownReceiptNumber, number);
        key(Qt::Key_F4);
        // The range boxes are numbered children, 0 to 4; 2 and 3 hold the first and last receipt
        // number.
        const auto range = [this](int i) {
            return w->findChild<QLineEdit*>(ui::arrayName(QStringLiteral("txt列印範圍"), i));
        };
        QCOMPARE(range(2)->text(), number);
        QCOMPARE(range(3)->text(), number);
        click("ssc回前畫面_列印");

        key(Qt::Key_F3);
        QCOMPARE(msg.last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        key(Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        QCOMPARE(range(2)->text(), QString());
        QCOMPARE(range(3)->text(), QString());
        const QStringList typed{"1141201", "1141231", "1141217001a", "z1", "大成"};
        // The receipt boxes drop the eleventh character of 1141217001a and turn z1 into Z1, while
        // the last box takes Chinese text as it is.
        const QStringList shown{"1141201", "1141231", "1141217001", "Z1", "大成"};
        for (int i = 0; i < 5; ++i) {
            range(i)->setFocus();
            // Selecting what the box holds lets the first character typed replace it.
            range(i)->selectAll();
            // Each character is sent as the text of a key event, because QTest::keyClicks works
            // with Latin-1 keys and could not type 大成.
            for (QChar c : typed[i])
                QTest::sendKeyEvent(QTest::Click, range(i), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QCOMPARE(range(i)->text(), shown[i]);
        }
    }

    // The checks before the save, with the focus on the field named.
    // Pasted amounts: a character the box refuses to be typed refuses the whole paste, said
    // on the status line; digits are taken.
    void pastedAmountsTakenOrRefusedWhole() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        // The two results of a row are cumulative when the paste is taken: 1000 with its line
        // break dropped gives 1000 by Ctrl+V, and the insert then adds it at the end, 10001000. A
        // refused paste leaves the box blank both times.
        const struct {
            const char* box;
            QString pasted;
            QStringList after; // by Ctrl+V, then by insert
        } pastes[] = {
            {"txt現金", "-500", {"", ""}},
            {"txt現金", "1,000", {"", ""}},
            {"txt支票金額", "1e309", {"", ""}},
            {"txt支票金額", QStringLiteral("一千"), {"", ""}},
            {"txt現金", "1000\n", {"1000", "10001000"}},
        };
        for (const auto& p : pastes) {
            QLineEdit* b = box(p.box);
            b->clear();
            // Cleared for each paste, so that a message found afterwards belongs to this one.
            w->statusBar()->clearMessage();
            QCOMPARE(testsupport::pasteAtEnd(b, p.pasted), p.after);
            // Both sides must agree: a taken paste leaves the status line empty, and a refused one
            // must say something there.
            QCOMPARE(w->statusBar()->currentMessage().isEmpty(), p.after.first() != "");
        }
        msg.clear();
    }

    // The same in the lines: 本次沖帳 and 折讓金額 take digits and a sign, pasted or typed.
    void pastedLineAmountsTakenOrRefusedWhole() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        box("txt客戶代號")->setFocus();
        box("txt客戶代號")->insert(QStringLiteral("大成"));
        key(Qt::Key_Return);
        click("scmd確定請款年月");
        QCOMPARE(w->LineCount, 2);
        // The rows run on the same line without a reset, so a refused paste shows the value of the
        // row before: 12.5 leaves the 300 and 1e3 leaves the -20. The last field is the character
        // the message names, blank when the paste is taken.
        const struct {
            int col;
            const char* pasted;
            const char* cell;
            const char* refused;
        } pastes[] = {
            {5, "300", "300", ""}, {5, "12.5", "300", "."}, {6, "-20", "-20", ""}, {6, "1e3", "-20", "e"}};
        for (const auto& p : pastes) {
            QCOMPARE(pasteSheetCellSaying(w, w->lines(), 1, p.col, QString::fromUtf8(p.pasted)),
                     refusedPaste(QString::fromUtf8(p.refused)));
            QCOMPARE(w->lines()->TextRC(1, p.col), QString::fromUtf8(p.cell));
        }
    }

    // F8 ends a line's edit first. An entry the line refuses (no number as a whole, over its
    // open amount, longer than the cell takes) is the only box: nothing is stored and the clerk
    // is in the cell with the text. One it takes is stored as it shows.
    void lineEntryStopsOrIsStored_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: stored
        const QString over = QStringLiteral("「本次沖帳」+「折讓金額」不可大於「未收金額」!");
        // The first month has 1050 open. 1309 exceeds it in 本次沖帳, and 1051 exceeds it as an
        // allowance, with or without the 10 set beside it.
        QTest::newRow("over the open amount") << 5 << "1309" << over;
        QTest::newRow("an allowance over") << 6 << "1051" << over;
        QTest::newRow("a minus after the digits") << 5 << "12-"
                                                  << "「第 1 列的本次沖帳」不是正確的數字, 無法儲存!";
        QTest::newRow("a lone minus") << 6 << "-"
                                      << "「第 1 列的折讓金額」不是正確的數字, 無法儲存!";
        QTest::newRow("eleven digits, not cut") << 5 << "10000000000"
                                                << "最多只可輸入10個字元!";
        // The e is not accepted while typing, so the cell holds 13 and that is what must be
        // stored, not 1000.
        QTest::newRow("exponent keys dropped as typed") << 5 << "1e3"
                                                        << "";
        QTest::newRow("a negative allowance") << 6 << "-20"
                                              << "";
    }
    void lineEntryStopsOrIsStored() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        box("txt客戶代號")->setFocus();
        box("txt客戶代號")->insert(QStringLiteral("大成"));
        key(Qt::Key_Return);
        box("txt現金")->setText(QStringLiteral("1050"));
        click("scmd確定請款年月");
        QCOMPARE(w->LineCount, 2);
        ui::SheetGrid* s = w->lines();
        // The allowance rows start with 10 in 本次沖帳, so both columns count: 10 + 1051 is over 1050,
        // while 10 - 20 is not.
        if (col == 6) s->setTextRC(1, 5, QStringLiteral("10"));
        typeSheetCell(s, 1, col, typed, Qt::Key_Shift); // the editor left open
        // Read from the open editor rather than taken from typed, because keys the cell drops
        // never reach it. Both outcomes below compare with this text.
        const QString shown = sheetEditor(s) ? sheetEditor(s)->text() : QString();
        msg.clear();
        key(Qt::Key_F8);
        // A refused entry must bring one box, keep the editor open with its text, and leave both
        // the receipts and the received amount untouched.
        if (!message.isEmpty()) {
            QCOMPARE(msg.texts(), QStringList{message});
            QVERIFY(sheetEditor(s));
            QCOMPARE(sheetEditor(s)->text(), shown);
            QVERIFY(ReceiptNumbers().isEmpty());
            QCOMPARE(received(QStringLiteral("C1"), QStringLiteral("11401")), 0.0);
            return;
        }
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        const char* column = col == 5 ? "本次沖帳" : "折讓金額";
        // Both sides go through db::val, so the stored amount and the text of the cell are
        // compared as numbers.
        QCOMPARE(db::val(db::scalar(QStringLiteral(R"(SELECT %1 FROM "收款銷帳明細" WHERE "請款年月" = '11401')")
                                        .arg(db::ident(QString::fromUtf8(column))))),
                 db::val(shown));
    }

    // The allowance details' 金額 takes digits only, pasted as typed.
    void allowanceAmountPastes() {
        ScriptedMessages msg;
        ReceiptAllowanceDialog d(QStringLiteral("1141217001"), 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.grid()->setTextRC(1, 1, QStringLiteral("D1"));
        d.grid()->setTextRC(1, 3, QStringLiteral("30"));
        // The cells are filled from code, so the count of rows in use is set by hand as well.
        d.AllowanceRowCount = 1;
        msg.clear();
        pasteSheetCell(d.grid(), 1, 3, QStringLiteral("-30"));
        QCOMPARE(d.grid()->TextRC(1, 3), QStringLiteral("30"));
        // The message may come after the paste call has returned, so the check waits for it while
        // events are processed.
        QTRY_COMPARE(msg.texts(), QStringList{refusedPaste("-")});
        pasteSheetCell(d.grid(), 1, 3, QStringLiteral("45"));
        QCOMPARE(d.grid()->TextRC(1, 3), QStringLiteral("45"));
    }

    // A number or an amount too long for its cell is refused there, never kept cut: 確定
    // says that alone, stores nothing and leaves the clerk in the cell with all of it.
    void allowanceOverLongEntryStopsConfirm_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        // Both entries have eleven characters, one more than the ten the message allows.
        QTest::newRow("amount of eleven digits") << 3 << "12345678901";
        QTest::newRow("number of eleven") << 1 << "D1234567890";
    }
    void allowanceOverLongEntryStopsConfirm() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        ScriptedMessages msg;
        ReceiptAllowanceDialog d(QStringLiteral("1141217001"), 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.grid()->setTextRC(1, 1, QStringLiteral("D1"));
        d.grid()->setTextRC(1, 2, QStringLiteral("破損"));
        d.grid()->setTextRC(1, 3, QStringLiteral("30"));
        d.AllowanceRowCount = 1;
        // The cell under test is emptied first, so the text typed is all it holds. The other cells
        // stay filled in, which leaves the length as the one thing 確定 can refuse.
        d.grid()->setTextRC(1, col, QString());
        typeSheetCell(d.grid(), 1, col, typed, Qt::Key_Shift); // the editor left open
        msg.clear();
        d.findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        QCOMPARE(msg.texts(), QStringList{"最多只可輸入10個字!"});
        QVERIFY(sheetEditor(d.grid()));
        // The full eleven characters must still be in the editor, so that the clerk can shorten
        // them.
        QCOMPARE(sheetEditor(d.grid())->text(), typed);
        QVERIFY(d.isVisible());
        QVERIFY(billing::LoadAllowanceRows(QStringLiteral("1141217001"), 1).isEmpty());
    }

    // Walks through the checks in the order F8 makes them: first a customer and a date, then at
    // least one line with something written off. Fetching the months is not enough, as their lines
    // start with no amount applied.
    void checksBeforeSaving() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("「客戶」、「日期」欄位不可為空白!"));
        QCOMPARE(QApplication::focusWidget(), box("txt客戶代號"));
        box("txt客戶代號")->setText(QStringLiteral("C1"));
        // Return reaches the customer box without setting the focus again, because the refused
        // save has just left it there.
        key(Qt::Key_Return);
        click("scmd確定請款年月");
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("至少要有一筆銷帳資料才可儲存!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("警告"));
        QVERIFY(ReceiptNumbers().isEmpty());
    }

    // A new receipt's allowance details wait under a temporary key and follow it on save.
    void allowanceDetailsOfANewLine() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        box("txt客戶代號")->setFocus();
        box("txt客戶代號")->setText(QStringLiteral("C1"));
        key(Qt::Key_Return);
        click("scmd確定請款年月");
        // The timer is set before the click because the dialog is modal: the click does not return
        // until it closes. The timer fires inside the dialog's own event loop, fills in one row
        // and confirms.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<ReceiptAllowanceDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->grid()->setTextRC(1, 1, QStringLiteral("D1"));
            d->grid()->setTextRC(1, 3, QStringLiteral("30"));
            d->AllowanceRowCount = 1;
            d->confirm();
        });
        // Column 13 of a line opens its allowance details. It then shows V when details exist, and
        // column 14 holds the key they are stored under.
        emit w->lines()->clicked(2, 13);
        QCOMPARE(w->lines()->TextRC(2, 13), QStringLiteral("V"));
        const QString temporary = w->lines()->TextRC(2, 14);
        QVERIFY(IsTemporaryAllowanceKey(temporary));
        QCOMPARE(LoadAllowanceRows(temporary, 2).size(), 1);
        // Closing the dialog may leave the window inactive, and typing into a cell needs the
        // focus, so the window is made active again first.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        typeSheetCell(w->lines(), 2, 6, QStringLiteral("30"));
        // 1050 + 500 open, less the 30 allowed, makes 1520.
        QCOMPARE(label("lbl總未收款"), QStringLiteral("1520"));
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(LoadAllowanceRows(QStringLiteral("1141217001"), 2).first().document, QStringLiteral("D1"));
        QCOMPARE(w->lines()->TextRC(2, 13), QStringLiteral("V"));
    }
};

ZANTHE_TEST_CLASS(ReceiptWindowTest)
#include "receipt_window_test.moc"
