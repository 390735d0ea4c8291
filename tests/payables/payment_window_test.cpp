// The payment window offscreen: opened from the main screen, a payment entered by the
// keyboard (vendor by short name, open months, batch write-off, F8), saved again
// unchanged, found on the query page and deleted; the sheet's key and entry rules,
// the labels, the moves and the record keys per mode.

#include "../ui/ui_testkit.h"
#include "accounting/posting.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "fixtures.h"
#include "payables/payment_print_page.h"
#include "payables/payment_store.h"
#include "payables/payment_window.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/list_grid.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace payables;
using namespace payables_fixtures;

namespace {

// Reads the ledger table itself, for vendor V1 only, so that a test compares what was stored and
// not what the window displays.
double paidOn(const QString& month) {
    return db::val(db::scalar(
        QStringLiteral(R"(SELECT "已付金額" FROM "付款銷帳單" WHERE "廠商代號" = 'V1' AND "請款年月" = ?)"),
        {month}));
}

} // namespace

// The tests share one fixture: vendor V1 owes 1050 for 11401 and 500 for 11402, 1550 in all, and
// the expected amounts below are worked out from these. init() prepares the database, the day, the
// message recorder and the rights; a test then calls open() and usually newPaymentWithMonths(),
// drives the window by keys and buttons, and checks labels, messages, ledger and voucher.
// cleanup() takes it all down again.
class PaymentWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;
    // A guarded pointer: it turns null if the window is deleted elsewhere, so cleanup() can delete
    // it whether or not a test opened or lost it.
    QPointer<PaymentWindow> w;

    // Goes the way of the clerk, group first and then icon, and fetches the window by its
    // registered name. The main screen is destroyed when this function returns, while the payment
    // window lives on.
    void open() {
        auto main = std::make_unique<app::MainScreen>();
        main->clickGroup(QStringLiteral("應付帳款"));
        main->clickIcon(3);
        w = qobject_cast<PaymentWindow*>(app::openInstance(QStringLiteral("frm付款銷帳作業")));
        QVERIFY(w);
        w->show();
        w->activateWindow();
        // Key presses are sent to the application's focus widget, and there is none until the
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(w.data()));
    }
    // Sends the key to whatever has the focus, as a real keyboard would, or to the window itself
    // if nothing has it. Function keys therefore also get tested from inside a box or a cell
    // editor.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : w.data(), k, mods);
    }
    QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QString label(const char* name) { return w->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    void click(const char* name) { w->findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
    // Return is what makes the field look the text up. A text that opens the lookup dialog blocks
    // inside this call until the dialog closes, so its handler must be set up with onNextModal()
    // beforehand.
    void enterVendor(const QString& text) {
        QLineEdit* b = w->vendorField()->box();
        b->setFocus();
        b->setText(text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    // A new payment of V1 listing both open months, cash typed.
    void newPaymentWithMonths(const QString& cash) {
        // The order matters: the vendor has to be known before the button can list the open
        // months. A null cash text leaves the box empty.
        key(Qt::Key_F1);
        enterVendor(QStringLiteral("甲廠"));
        box("txt現金")->setText(cash);
        click("scmd確定請款年月");
    }
    // Names the enabled record buttons in a fixed order, so tests can compare the whole list.
    // Seven entries mean that all are enabled, and an empty list that none is.
    QStringList recordKeys() {
        QStringList on;
        for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"})
            if (w->button(QString::fromLatin1(k))->isEnabled()) on << QString::fromLatin1(k);
        return on;
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    // Runs before every test and every data row. The base class comes first because the rows below
    // need its database, and the recorder must exist before a window opens, since opening can
    // already show a message.
    void init() {
        DbTestCase::init();
        // This day gives the date 1141217 and so the first payment number 1141217001, which is the
        // date followed by a three-digit sequence.
        core::setTodayForTests(QDate(2025, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        // The fourth digit governs this window: 00010 lets icon 3 open it, while 11101 in
        // rightsRefuse() does not.
        app::state().UserRights.DetailRightsPayables = QStringLiteral("00010");
        testsupport::loadTestChart();
        testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "發票稅率"},
                               QVariantList{"V1", "甲廠", 0.0});
        // 1000 plus 50 makes 1050 open for 11401. The outsourcing adds 500 for 11402.
        purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11401"), 1000, 50);
        outsourced(QStringLiteral("A1"), 1, QStringLiteral("V1"), QStringLiteral("11402"), 500);
    }
    void cleanup() {
        // The window goes first, while the recorder and the database it may still use are there.
        delete w.data();
        msg.reset();
        testsupport::pinTestDay();
        // The rights are process-wide and would otherwise carry over into the next test.
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    void rightsRefuse() {
        // Every digit is set except the fourth, so the refusal can only come from that one.
        app::state().UserRights.DetailRightsPayables = QStringLiteral("11101");
        auto main = std::make_unique<app::MainScreen>();
        main->clickGroup(QStringLiteral("應付帳款"));
        main->clickIcon(3);
        QVERIFY(!app::openInstance(QStringLiteral("frm付款銷帳作業")));
        QCOMPARE(msg->last(), QStringLiteral("你的權限無法使用該項功能!"));
    }

    // No payment stored: inputs locked, the message, and the ledger untouched.
    void openingOnNone() {
        // Puts 300 into the ledger with no payment record behind it. Opening the window on an
        // empty payment table must leave that amount alone.
        paid(QStringLiteral("V1"), QStringLiteral("11401"), 300);
        open();
        QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        QCOMPARE(recordKeys(), QStringList{});
        // Either way of locking the box counts, read-only or disabled.
        QVERIFY(box("txt日期")->isReadOnly() || !box("txt日期")->isEnabled());
        QCOMPARE(paidOn(QStringLiteral("11401")), 300.0);
    }

    // One payment through its whole life. Each stage builds on the one before, and after every
    // store the ledger and the voucher are read back from the database.
    void enteredSavedAgainDeleted() {
        open();
        key(Qt::Key_F1);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(box("txt付款單號")->text(), QStringLiteral("1141217001"));
        QCOMPARE(box("txt日期")->text(), QStringLiteral("1141217"));
        QCOMPARE(QApplication::focusWidget(), box("txt付款單號"));
        QCOMPARE(recordKeys(), QStringList{"save"});
        enterVendor(QStringLiteral("甲廠"));
        QCOMPARE(w->vendorField()->code(), QStringLiteral("V1"));
        QCOMPARE(label("lbl廠商簡稱"), QStringLiteral("甲廠"));
        box("txt現金")->setFocus();
        // Typed key by key so that the box can drop the point and the letter: 1.2a00 becomes 1200.
        QTest::keyClicks(box("txt現金"), QStringLiteral("1.2a00"));
        QCOMPARE(box("txt現金")->text(), QStringLiteral("1200")); // digits only
        QCOMPARE(label("lbl合計"), QStringLiteral("1200"));
        click("scmd確定請款年月");
        QCOMPARE(w->LineCount, 2);
        QCOMPARE(w->lines()->TextRC(1, 1), QStringLiteral("11401"));
        // Column 4 holds the open amount of the month and column 5, used below, the amount written
        // off by this payment.
        QCOMPARE(w->lines()->TextRC(2, 4), QStringLiteral("500"));
        QCOMPARE(label("lbl總未付款"), QStringLiteral("1550"));
        // The batch write-off fills the months from the top until the money is gone: of 1200, 1050
        // goes to 11401 and the remaining 150 to 11402. That leaves 0 unapplied and 1550 - 1200 =
        // 350 unpaid.
        click("scmd整批銷帳");
        QCOMPARE(w->lines()->TextRC(1, 5), QStringLiteral("1050"));
        QCOMPARE(w->lines()->TextRC(2, 5), QStringLiteral("150"));
        QCOMPARE(label("lbl付款未銷"), QStringLiteral("0"));
        QCOMPARE(label("lbl總未付款"), QStringLiteral("350"));
        key(Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->ShownCode, QStringLiteral("1141217001"));
        QCOMPARE(w->lines()->TextRC(2, 8), QStringLiteral("150")); // 原本次沖帳 as stored
        // Once stored, the number is locked and the months can no longer be listed anew.
        QVERIFY(box("txt付款單號")->isReadOnly());
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("scmd確定請款年月"))->isEnabled());
        QCOMPARE(paidOn(QStringLiteral("11401")), 1050.0);
        QCOMPARE(paidOn(QStringLiteral("11402")), 150.0);
        // The voucher is found under 付 followed by the payment number. A cash payment gives a
        // single line with both its debit and its credit side.
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("付1141217001"));
        QVERIFY(v);
        QCOMPARE(v->lines.size(), qsizetype(1));
        QCOMPARE(v->lines[0].debit.code, QStringLiteral("2201"));
        QCOMPARE(v->lines[0].credit.code, QStringLiteral("1101"));
        testsupport::screenshot(w, QStringLiteral("payment.png"));

        msg->clear();
        key(Qt::Key_F8); // unchanged: asked, stored again, the ledger as it was
        // No answer was queued, and the recorder then answers the question with yes, so the update
        // goes through.
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        // Saving again must not add the amounts a second time: 1050 stays 1050, and the voucher
        // keeps its id.
        QCOMPARE(paidOn(QStringLiteral("11401")), 1050.0);
        QCOMPARE(paidOn(QStringLiteral("11402")), 150.0);
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("付1141217001"))->id, v->id);

        key(Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QCOMPARE(recordKeys(), QStringList{});
        ui::ListGrid* list = w->listGrid();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->cellText(0, 1), QStringLiteral("甲廠"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        testsupport::screenshot(w, QStringLiteral("payment_query.png"));
        // The button opens the payment of the current row, so a row has to be selected first.
        list->setCurrentCell(0, 0);
        click("scmd看此資料");
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(recordKeys().size(), 7);

        msg->clear();
        key(Qt::Key_F3);
        // The third message appears because the deleted payment was the only one and the window is
        // back on an empty table.
        QCOMPARE(msg->texts(),
                 (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));
        QVERIFY(PaymentNumbers().isEmpty());
        // Deleting gives the written-off amounts back to the ledger and removes the voucher too.
        QCOMPARE(paidOn(QStringLiteral("11401")), 0.0);
        QVERIFY(!accounting::ReadPostedVoucher(QStringLiteral("付1141217001")));
    }

    // One definition of the labels after typing, a listing, a batch write-off and a deleted line.
    void labelsFollowEveryChange() {
        open();
        newPaymentWithMonths(QStringLiteral("2000"));
        // Cash and cheque add up: 2000 + 3000 = 5000.
        box("txt支票金額")->setText(QStringLiteral("3000"));
        QCOMPARE(label("lbl合計"), QStringLiteral("5000"));
        QCOMPARE(label("lbl總未付款"), QStringLiteral("1550"));
        typeSheetCell(w->lines(), 1, 5, QStringLiteral("1000"));
        typeSheetCell(w->lines(), 1, 6, QStringLiteral("50"));
        // An allowance lowers the debt but uses no money: 5000 - 1000 = 4000 is unapplied, while
        // 1550 - 1000 - 50 = 500 is unpaid.
        QCOMPARE(label("lbl付款未銷"), QStringLiteral("4000"));
        QCOMPARE(label("lbl總未付款"), QStringLiteral("500"));
        box("txt現金")->setText(QStringLiteral("1000"));
        QCOMPARE(label("lbl付款未銷"), QStringLiteral("3000")); // allowances are not payment
        // The batch write-off replaces what was typed in the lines, the allowance included. With
        // 1000 + 3000 = 4000 to spend it applies 1050 + 500 = 1550, which leaves 2450 and nothing
        // unpaid.
        click("scmd整批銷帳");
        QCOMPARE(label("lbl付款未銷"), QStringLiteral("2450"));
        QCOMPARE(label("lbl總未付款"), QStringLiteral("0"));
        // The active cell decides which line is deleted. The 11402 line then moves up to row 1.
        w->lines()->SetActiveCell(1, 5);
        click("scmd刪除");
        QCOMPARE(w->LineCount, 1);
        QCOMPARE(w->lines()->TextRC(1, 1), QStringLiteral("11402"));
        // Only the 500 of the remaining line still counts as applied: 4000 - 500 = 3500.
        QCOMPARE(label("lbl付款未銷"), QStringLiteral("3500"));
        QCOMPARE(label("lbl總未付款"), QStringLiteral("0"));
    }

    // Columns 5 and 6 take digits and a minus, the other columns tried here take nothing, and row
    // 3 lies below the two listed months. F2 is held back even in an amount cell.
    void sheetKeys_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a digit in 本次沖帳") << 1 << 5 << int(Qt::Key_7) << true;
        QTest::newRow("a sign in 折讓金額") << 2 << 6 << int(Qt::Key_Minus) << true;
        QTest::newRow("a point in 本次沖帳") << 1 << 5 << int(Qt::Key_Period) << false;
        QTest::newRow("a letter in 折讓金額") << 1 << 6 << int(Qt::Key_A) << false;
        QTest::newRow("a digit in 年月") << 1 << 1 << int(Qt::Key_1) << false;
        QTest::newRow("a digit in 未付金額") << 1 << 4 << int(Qt::Key_1) << false;
        QTest::newRow("a digit below the lines") << 3 << 5 << int(Qt::Key_1) << false;
        QTest::newRow("Delete in 年月") << 1 << 1 << int(Qt::Key_Delete) << false;
        QTest::newRow("Delete in 應付金額") << 1 << 2 << int(Qt::Key_Delete) << false;
        QTest::newRow("Delete in 本次沖帳") << 1 << 5 << int(Qt::Key_Delete) << true;
        QTest::newRow("F2 anywhere") << 1 << 5 << int(Qt::Key_F2) << false;
    }
    void sheetKeys() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(bool, accepted);
        open();
        newPaymentWithMonths(QStringLiteral("100"));
        // Two months are listed, so the grid is set to five rows to make sure that row 3 exists.
        w->lines()->setRowCount(5);
        bool handled = false;
        w->lines()->SetActiveCell(row, col);
        // The signal is emitted by hand to ask the window's key rule alone. The window sets
        // handled to true when it swallows the key, so an accepted key is one left unhandled.
        emit w->lines()->keyPressed(key, Qt::NoModifier, &handled);
        QCOMPARE(!handled, accepted);
    }

    // A paste into an amount takes only what its keys take; anything else is refused whole,
    // said on the status line, and the cell keeps its amount.
    void amountPastes_data() {
        // The cell holds 100 before each paste. The last column is the character that the status
        // line has to name, empty when the paste is taken. 12.6 must not end up as 12, nor 1,000
        // as 1.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("refused");
        QTest::newRow("digits") << "300"
                                << "300"
                                << "";
        QTest::newRow("a sign") << "-20"
                                << "-20"
                                << "";
        QTest::newRow("decimals") << "12.6"
                                  << "100"
                                  << ".";
        QTest::newRow("exponent") << "1e3"
                                  << "100"
                                  << "e";
        QTest::newRow("grouped") << "1,000"
                                 << "100"
                                 << ",";
    }
    void amountPastes() {
        QFETCH(QString, pasted);
        QFETCH(QString, cell);
        QFETCH(QString, refused);
        open();
        newPaymentWithMonths(QStringLiteral("100"));
        w->lines()->setTextRC(1, 5, QStringLiteral("100"));
        msg->clear();
        // One comparison covers both outcomes, with an empty refused text standing for a paste
        // that was taken.
        QCOMPARE(pasteSheetCellSaying(w, w->lines(), 1, 5, pasted), refusedPaste(refused));
        QCOMPARE(w->lines()->TextRC(1, 5), cell);
        QCOMPARE(msg->texts(), QStringList{});
    }

    void rowUnderABlankRow() {
        open();
        newPaymentWithMonths(QStringLiteral("100"));
        w->lines()->setRowCount(5);
        msg->clear();
        bool handled = false;
        // Rows 1 and 2 are filled and row 3 is blank, so typing in row 4 would leave a gap. The
        // key is swallowed and a warning box explains why.
        w->lines()->SetActiveCell(4, 5);
        emit w->lines()->keyPressed(Qt::Key_1, Qt::NoModifier, &handled);
        QVERIFY(handled);
        QCOMPARE(msg->texts(), QStringList{"前一列資料尚未輸入!"});
        QCOMPARE(msg->lastTitle(), QStringLiteral("警告"));
    }

    // What a typed amount leaves in its line. A refused entry keeps the clerk in the cell
    // with the text, the cell as it was; nothing is cut or read by its leading digits.
    void entryEnd_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused");
        const QString over = QStringLiteral("「本次沖帳」+「折讓金額」不可大於「未付金額」!");
        QTest::newRow("at the open amount") << 5 << "1050"
                                            << "1050"
                                            << "" << false;
        QTest::newRow("just under") << 5 << "1049"
                                    << "1049"
                                    << "" << false;
        QTest::newRow("a minus, taken") << 5 << "-20"
                                        << "-20"
                                        << "" << false;
        // The limit itself is allowed: 1050 passes and 1051 does not.
        QTest::newRow("just over, refused") << 5 << "1051"
                                            << "" << over << true;
        // Column 5 is preset to 1000 for these rows, so an allowance of 51 makes 1051 against 1050
        // open.
        QTest::newRow("an allowance over with 本次沖帳") << 6 << "51"
                                                         << "" << over << true;
        // The editor ignores the e, which leaves 1309, and that is over 1050.
        QTest::newRow("exponent keys dropped as typed, then over") << 5 << "1e309"
                                                                   << "" << over << true;
        QTest::newRow("a minus after the digits") << 5 << "12-"
                                                  << ""
                                                  << "「第 1 列的本次沖帳」不是正確的數字, 無法儲存!" << true;
        QTest::newRow("two minus signs") << 6 << "--5"
                                         << ""
                                         << "「第 1 列的折讓金額」不是正確的數字, 無法儲存!" << true;
        // This number is over the open amount as well, yet the message is about its length, so the
        // length rule comes first.
        QTest::newRow("eleven digits refused, not cut") << 5 << "12345678901"
                                                        << ""
                                                        << "最多只可輸入10個字元!" << true;
    }
    void entryEnd() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        open();
        newPaymentWithMonths(QStringLiteral("100"));
        ui::SheetGrid* s = w->lines();
        if (col == 6) s->setTextRC(1, 5, QStringLiteral("1000"));
        // For a refused entry the cell is compared with this earlier value, and the row's own cell
        // column is not used.
        const QString before = s->TextRC(1, col);
        msg->clear();
        typeSheetCell(s, 1, col, typed);
        QCOMPARE(msg->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(s->TextRC(1, col), refused ? before : cell);
        // An open editor is the sign of a refusal. After an accepted entry it has to be closed.
        QCOMPARE(bool(sheetEditor(s)), refused);
        if (refused) QCOMPARE(sheetEditor(s)->text(), typed.remove(u'e'));
    }

    // One box per key: the line's own refusal, when the save ends the edit, stops the save
    // before its own checks; nothing is stored and the clerk is in the cell with the text.
    void lineRefusalStopsTheSave_data() {
        // All three texts consist of keys the editor accepts, so they can be refused only when the
        // edit ends.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("over the open amount") << "1309"
                                              << "「本次沖帳」+「折讓金額」不可大於「未付金額」!";
        QTest::newRow("no number") << "1-3"
                                   << "「第 1 列的本次沖帳」不是正確的數字, 無法儲存!";
        QTest::newRow("too long") << "12345678901"
                                  << "最多只可輸入10個字元!";
    }
    void lineRefusalStopsTheSave() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        open();
        newPaymentWithMonths(QString());
        ui::SheetGrid* s = w->lines();
        // Shift ends the typing without committing it, where Return would have brought the refusal
        // before the save.
        typeSheetCell(s, 1, 5, typed, Qt::Key_Shift); // the editor left open
        QVERIFY(sheetEditor(s));
        msg->clear();
        key(Qt::Key_F8);
        // Exactly one message: the save must not add its own complaint to that of the line.
        QCOMPARE(msg->texts(), QStringList{message});
        QVERIFY(sheetEditor(s));
        QCOMPARE(sheetEditor(s)->text(), typed);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QVERIFY(PaymentNumbers().isEmpty());
        QCOMPARE(paidOn(QStringLiteral("11401")), 0.0);
    }

    // The cash and cheque boxes take digits and a minus anywhere: what is no number is
    // refused in its box, nothing stored; a number with its sign is stored as shown.
    void amountBoxes_data() {
        // The letter case ends in a stored payment: 1e5 loses its e and is saved as 15.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::newRow("cash with a trailing minus") << "txt現金" << "12-"
                                                   << "「現金」不是正確的數字, 無法儲存!";
        QTest::newRow("cheque minus inside") << "txt支票金額" << "1-2"
                                            << "「支票金額」不是正確的數字, 無法儲存!";
        QTest::newRow("cash a lone minus") << "txt現金" << "-"
                                          << "「現金」不是正確的數字, 無法儲存!";
        QTest::newRow("cash letters dropped as typed") << "txt現金" << "1e5"
                                                      << "";
        QTest::newRow("cheque plain") << "txt支票金額" << "1200"
                                     << "";
    }
    void amountBoxes() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        open();
        newPaymentWithMonths(QString());
        QLineEdit* b = box(name.toUtf8().constData());
        b->setFocus();
        QTest::keyClicks(b, typed);
        // Taken after the box has filtered the keys, so a stored amount is compared with what the
        // clerk saw and not with what was pressed.
        const QString shown = b->text();
        // Gives the payment a line to write off. 10 stays within the smaller of the two amounts
        // that get stored, 15 and 1200.
        w->lines()->setTextRC(1, 5, QStringLiteral("10"));
        msg->clear();
        key(Qt::Key_F8);
        if (!message.isEmpty()) {
            QCOMPARE(msg->texts(), QStringList{message});
            // A refusal puts the cursor into the faulty box and leaves its text for correction.
            QCOMPARE(QApplication::focusWidget(), b);
            QCOMPARE(b->text(), typed);
            QVERIFY(PaymentNumbers().isEmpty());
            return;
        }
        QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
        // The box is named after its column: without the leading txt, txt現金 gives 現金. There is a
        // single payment in the table, so the query needs no condition.
        const QString column = name.mid(3);
        QCOMPARE(db::val(db::scalar(QStringLiteral(R"(SELECT %1 FROM "付款銷帳資料")").arg(db::ident(column)))),
                 db::val(shown));
    }

    void rowRemainderFollowsTheCursor() {
        open();
        newPaymentWithMonths(QStringLiteral("100"));
        w->lines()->setTextRC(2, 5, QStringLiteral("300"));
        w->lines()->setTextRC(2, 6, QStringLiteral("50"));
        w->lines()->SetActiveCell(2, 5);
        // The label shows what is left of the line under the cursor: 500 - 300 - 50 = 150 in row
        // 2, and the full 1050 in row 1, where nothing has been entered.
        QCOMPARE(label("lbl未付金額"), QStringLiteral("150"));
        w->lines()->SetActiveCell(1, 5);
        QCOMPARE(label("lbl未付金額"), QStringLiteral("1050"));
    }

    void movesAndKeysPerMode() {
        // Stored before the window opens, because opening shows the last payment. All three carry
        // the same date, so only their numbers tell them apart.
        for (const char* n : {"1141215001", "1141216001", "1141217001"})
            testsupport::insertRow(QStringLiteral("付款銷帳資料"), {"付款單號", "廠商代號", "日期"},
                                   QVariantList{QString::fromLatin1(n), "V1", "1141217"});
        open();
        QCOMPARE(w->ShownCode, QStringLiteral("1141217001"));
        QCOMPARE(recordKeys().size(), 7);
        msg->clear();
        key(Qt::Key_PageDown);
        // At either end a move gives a message and stays on the record instead of wrapping round.
        QCOMPARE(msg->texts(), QStringList{"目前的資料錄位置在最後一筆!"});
        key(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(w->ShownCode, QStringLiteral("1141215001"));
        msg->clear();
        key(Qt::Key_PageUp);
        QCOMPARE(msg->texts(), QStringList{"目前的資料錄位置在第一筆!"});
        key(Qt::Key_PageDown);
        QCOMPARE(w->ShownCode, QStringLiteral("1141216001"));
        key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w->ShownCode, QStringLiteral("1141217001"));

        // F2 and F4 from the record page; the return buttons then alternate.
        w->clickButton(QStringLiteral("search"));
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        w->clickButton(QStringLiteral("print"));
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        QCOMPARE(recordKeys(), QStringList{});
        click("ssc回前畫面_列印");
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        // The query page was last left for the print page, so its return button leads there and
        // not to the record.
        click("scmd回前畫面_查詢");
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        w->clickButton(QStringLiteral("add"));
        QCOMPARE(recordKeys(), QStringList{"save"});
        // Leaving the new, unsaved payment brings back the record shown before it, with all seven
        // buttons enabled.
        w->clickButton(QStringLiteral("edit"));
        QCOMPARE(w->ShownCode, QStringLiteral("1141217001"));
        QCOMPARE(recordKeys().size(), 7);

        // Esc asks before the window goes.
        msg->clear();
        // Queues a no for the next question, so Esc must leave the window open.
        msg->answers << false;
        key(Qt::Key_Escape);
        QCOMPARE(msg->texts(), QStringList{"確定離開付款銷帳作業嗎？"});
        QVERIFY(w->isVisible());
    }

    // Renumbering after the question: lines, ledger and voucher pass to the new number.
    void renumberAfterTheQuestion() {
        open();
        newPaymentWithMonths(QStringLiteral("300"));
        click("scmd整批銷帳");
        key(Qt::Key_F8);
        QCOMPARE(w->ShownCode, QStringLiteral("1141217001"));
        // The flag is set directly in place of going through the question, and the box is unlocked
        // to match.
        w->CodeUnlocked = true; // the answer to 確定修改付款單號?
        ui::UnlockFieldWhite(box("txt付款單號"));
        box("txt付款單號")->setText(QStringLiteral("1141217050"));
        key(Qt::Key_F8);
        // The new number alone remains, so the payment was renamed and not copied.
        QCOMPARE(PaymentNumbers(), QStringList{"1141217050"});
        QCOMPARE(w->ShownCode, QStringLiteral("1141217050"));
        // Still 300: the write-off moved along with the payment and was not counted twice.
        QCOMPARE(paidOn(QStringLiteral("11401")), 300.0);
        QVERIFY(accounting::ReadPostedVoucher(QStringLiteral("付1141217050")));
    }

    // Enter in the remark goes into row 1, column 1; a change of the vendor empties
    // its name and the lines.
    void remarkEnterAndVendorChange() {
        open();
        newPaymentWithMonths(QStringLiteral("300"));
        QCOMPARE(w->LineCount, 2);
        box("txt備註")->setFocus();
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->lines()));
        QCOMPARE(w->lines()->Row(), 1);
        QCOMPARE(w->lines()->Col(), 1);
        w->vendorField()->box()->setFocus();
        // A real key press, since the field must react to typing and not just to a finished entry.
        QTest::keyClick(w->vendorField()->box(), Qt::Key_X);
        QCOMPARE(label("lbl廠商簡稱"), QString());
        QCOMPARE(w->LineCount, 0);
        QCOMPARE(w->lines()->TextRC(1, 1), QString());
        // The lines are emptied, but the grid keeps its 100 rows for the next listing.
        QCOMPARE(w->lines()->rowCount(), 100);
    }

    // F4: the single payment and the five range boxes from the payment on screen; the
    // report choice shows the paper or the cheque options only.
    void printPagePresets() {
        // Its date lies in the same month as the pinned day but differs from it, so the single
        // number can only come from this payment.
        testsupport::insertRow(QStringLiteral("付款銷帳資料"), {"付款單號", "廠商代號", "日期"},
                               QVariantList{"1141203002", "V1", "1141203"});
        open();
        key(Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        PaymentPrintPage* page = w->printPage();
        QVERIFY(page->isVisible());
        QStringList boxes;
        for (int i = 0; i < 5; ++i)
            boxes << page->rangeBox(i)->text();
        // The dates span the whole month of the payment, 1141201 to 1141231. Both number boxes
        // hold the payment itself and the fifth box stays empty.
        QCOMPARE(boxes, (QStringList{"1141201", "1141231", "1141203002", "1141203002", ""}));
        QCOMPARE(page->singleLabel()->text(), QStringLiteral("1141203002"));
        QCOMPARE(page->rangeKind(), 1);
        auto shown = [page](const char* name) {
            return page->findChild<QWidget*>(QString::fromUtf8(name))->isVisible();
        };
        QVERIFY(!shown("pic紙張") && !shown("pic支票1") && !shown("pic支票2"));
        page->findChild<QRadioButton*>(QStringLiteral("sopt選擇報表(1)"))->click();
        QVERIFY(shown("pic紙張") && !shown("pic支票1") && !shown("pic支票2"));
        page->findChild<QRadioButton*>(QStringLiteral("sopt選擇報表(2)"))->click();
        QVERIFY(!shown("pic紙張") && shown("pic支票1") && shown("pic支票2"));
        testsupport::screenshot(w, QStringLiteral("payment_print.png"));
        // On a new payment the number range is empty.
        key(Qt::Key_F1);
        key(Qt::Key_F4);
        // An unsaved payment has no stored number to offer, while the date range still starts on
        // the first of the month.
        QCOMPARE(page->rangeBox(2)->text(), QString());
        QCOMPARE(page->rangeBox(0)->text(), QStringLiteral("1141201"));
    }

    // A partial name opens the vendors with unpaid months; the pick fills code and name,
    // and the vendor button goes on to the cheque amount.
    void vendorThroughTheLookup() {
        // 乙廠 matches the typed 廠 as well but has no purchases, so only the unpaid-months condition
        // can keep it off the list.
        testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱"},
                               QVariantList{"V2", "乙廠"});
        open();
        key(Qt::Key_F1);
        QStringList listed;
        // Set up before the vendor is entered, because the dialog runs its own event loop inside
        // that call. The handler notes the listed codes and then takes the current row with
        // Return.
        testsupport::onNextModal([&listed](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frm廠商輔助視窗_帳款"));
            auto* grid = d->findChild<ui::ListGrid*>();
            for (int r = 0; r < grid->rowCount(); ++r)
                listed << grid->cellText(r, 0);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        enterVendor(QStringLiteral("廠"));
        // The dialog took the activation, and the window needs it back before the focus can be
        // checked.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.data()));
        QCOMPARE(listed, QStringList{"V1"}); // 乙廠 owes nothing
        QCOMPARE(w->vendorField()->code(), QStringLiteral("V1"));
        QCOMPARE(label("lbl廠商簡稱"), QStringLiteral("甲廠"));
        testsupport::onNextModal(
            [](QDialog* d) { QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Return); });
        w->vendorField()->button()->click();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.data()));
        // A pick through the button also moves the cursor on to the cheque amount.
        QCOMPARE(QApplication::focusWidget(), box("txt支票金額"));
    }

    // 還原 after its question shows the stored payment again.
    void reloadAfterTheQuestion() {
        open();
        newPaymentWithMonths(QStringLiteral("300"));
        click("scmd整批銷帳");
        key(Qt::Key_F8);
        box("txt備註")->setText(QStringLiteral("typed"));
        msg->clear();
        // One no is queued for the first question. The second finds the queue empty and is
        // answered with yes.
        msg->answers << false;
        w->clickButton(QStringLiteral("reload"));
        QCOMPARE(box("txt備註")->text(), QStringLiteral("typed"));
        w->clickButton(QStringLiteral("reload"));
        QCOMPARE(msg->texts(), (QStringList{"確定要還原此筆資料?", "確定要還原此筆資料?"}));
        // The remark was typed after the save, so the stored payment has none, while the
        // written-off 300 comes back.
        QCOMPARE(box("txt備註")->text(), QString());
        QCOMPARE(w->lines()->TextRC(1, 5), QStringLiteral("300"));
    }

    // Another station saves the payment this window shows: this window's save is
    // refused as stale under 更新錯誤 and its screen stays as typed.
    void staleSaveRefused() {
        open();
        newPaymentWithMonths(QStringLiteral("300"));
        click("scmd整批銷帳");
        key(Qt::Key_F8);
        const QString number = w->ShownCode;
        // Plays a second station that loads and saves the same payment. An empty result means that
        // its save went through.
        const QString failure = testsupport::onOtherStation([number] {
            PaymentSave s;
            s.payment = *LoadPayment(number);
            s.storedNumber = number;
            // The copy is made before the changes below, so it still matches the stored record and
            // this save is not itself taken for a stale one.
            s.asLoaded = s.payment;
            s.payment.cash = 200;
            // The applied amount follows the cash down to 200, so the payment remains balanced.
            s.payment.lines[0].applied = 200;
            payables::SavePayment(s);
        });
        QCOMPARE(failure, QString());
        box("txt備註")->setText(QStringLiteral("typed here"));
        msg->clear();
        key(Qt::Key_F8);
        QCOMPARE(msg->titles().last(), QStringLiteral("更新錯誤"));
        QVERIFY(msg->last().startsWith(db::StaleRecord::changedMessage()));
        QCOMPARE(box("txt備註")->text(), QStringLiteral("typed here"));
        QCOMPARE(box("txt現金")->text(), QStringLiteral("300"));
        // The ledger holds the other station's 200 while this screen still shows 300, so the
        // refused save wrote nothing over it.
        QCOMPARE(paidOn(QStringLiteral("11401")), 200.0);
    }
};

ZANTHE_TEST_CLASS(PaymentWindowTest)
#include "payment_window_test.moc"
