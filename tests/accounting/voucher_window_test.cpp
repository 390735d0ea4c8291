// The voucher entry window driven offscreen, the two run windows and the
// default posting accounts dialog with a test caller.

#include "../ui/ui_testkit.h"
#include "accounting/default_accounts_dialog.h"
#include "accounting/journal_run_windows.h"
#include "accounting/voucher_store.h"
#include "accounting/voucher_window.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "scripted_messages.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/common_dialogs.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace accounting;

namespace {

// Picks the current row of the lookup that opens next, and remembers its name.
void pickInNextLookup(QString* opened) {
    testsupport::onNextModal([opened](QDialog* d) {
        *opened = d->objectName();
        QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter);
    });
}

// Shown and active: the frame loads at its first activation.
bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Cash 500 against sales 500, on 1151217.
QString saveOneLineVoucher() {
    VoucherSave s;
    s.date = QStringLiteral("1151217");
    s.lines << VoucherLineCells{"1101", "現金", "500", "", "", "4101", "銷貨收入", "500", "", ""};
    return SaveHandVoucher(s);
}

// The same voucher as an automatic posting of the document `key` leaves it.
QString saveOneLineVoucherOf(const QString& key) {
    const QString id = saveOneLineVoucher();
    db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "單號" = ? WHERE "ID" = ?)"), {key, id});
    return id;
}

int voucherCount() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toInt();
}

} // namespace

class VoucherWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void twoLineVoucherEnteredSavedQueriedPreviewed();
    void gapGuardAndDeleteKey();
    void pastesTakeTheColumnsKeys_data();
    void pastesTakeTheColumnsKeys();
    void overLongEntryStopsTheSave_data();
    void overLongEntryStopsTheSave();
    void totalsAreTheLinesSum_data();
    void totalsAreTheLinesSum();
    void leavingAsksOnlyWhatIsNotStored_data();
    void leavingAsksOnlyWhatIsNotStored();
    void postingKeyIsShownNotTyped_data();
    void postingKeyIsShownNotTyped();
    void emptiedWindowShowsNoPostingKey_data();
    void emptiedWindowShowsNoPostingKey();
    void auditedVoucherIsNotDeleted();
    void copyMakesAHandVoucher();
    void batchAuditWindow();
    void chequeCashingWindow();
    void defaultAccountsDialog();
};

void VoucherWindowTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
    core::setTodayForTests(QDate(2026, 12, 17));
    db::exec(QStringLiteral(R"(INSERT INTO "摘要資料" VALUES ('00001', '收回貨款', ''))"));
    db::exec(QStringLiteral(R"(INSERT INTO "公司基本資料" ("公司名稱") VALUES ('甲印刷廠'))"));
}

void VoucherWindowTest::cleanup() {
    testsupport::pinTestDay();
    DbTestCase::cleanup();
}

void VoucherWindowTest::twoLineVoucherEnteredSavedQueriedPreviewed() {
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    QTRY_VERIFY(messages.texts().contains(QStringLiteral("資料庫無任何資料, 請先新增資料!")));
    w.clickButton(QStringLiteral("add"));
    QCOMPARE(w.Mode, QStringLiteral("新增"));
    QCOMPARE(w.dateField()->text(), QStringLiteral("1151217"));
    ui::SheetGrid* g = w.grid();

    // Line 1: the debit account by F9 over the whole chart (1101 first), then the amount.
    g->setFocus();
    g->SetActiveCell(1, 1);
    QString opened;
    pickInNextLookup(&opened);
    QTest::keyClick(g, Qt::Key_F9);
    QCOMPARE(opened, QStringLiteral("frm會計科目輔助視窗"));
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("1101"));
    QCOMPARE(g->TextRC(1, 2), QStringLiteral("現金"));
    QCOMPARE(g->Col(), 3); // on to the amount
    QCOMPARE(w.LineCount, 1);
    g->setTextRC(1, 3, QStringLiteral("500"));

    // Line 2: F9 from the credit name cell searches codes with its text; a summary by F9.
    g->SetActiveCell(2, 7);
    g->setTextRC(2, 7, QStringLiteral("4101"));
    pickInNextLookup(&opened);
    QTest::keyClick(g, Qt::Key_F9);
    QCOMPARE(g->TextRC(2, 6), QStringLiteral("4101"));
    QCOMPARE(g->TextRC(2, 7), QStringLiteral("銷貨收入"));
    QCOMPARE(g->Col(), 8);
    g->setTextRC(2, 8, QStringLiteral("500"));
    g->SetActiveCell(2, 10);
    g->setTextRC(2, 10, QStringLiteral("收"));
    pickInNextLookup(&opened);
    QTest::keyClick(g, Qt::Key_F9);
    QCOMPARE(opened, QStringLiteral("frm摘要輔助視窗"));
    QCOMPARE(g->TextRC(2, 10), QStringLiteral("收回貨款"));
    QCOMPARE(w.LineCount, 2);
    QCOMPARE(w.debitTotal()->text(), QStringLiteral("500"));
    QCOMPARE(w.creditTotal()->text(), QStringLiteral("500"));
    testsupport::screenshot(&w, QStringLiteral("voucher_entry.png"));

    messages.clear();
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(messages.last(), QStringLiteral("資料儲存完畢!"));
    QCOMPARE(w.Mode, QStringLiteral("修改"));
    const std::optional<HandVoucher> v = ReadVoucher(QStringLiteral("11512170001"));
    QVERIFY(v);
    QCOMPARE(v->lines.size(), 2);
    QCOMPARE(v->lines[1][CreditText], QStringLiteral("收回貨款"));
    QCOMPARE(w.numberField()->text(), QStringLiteral("11512170001"));

    // The query lists the voucher's two lines.
    w.clickButton(QStringLiteral("search"));
    QCOMPARE(w.Mode, QStringLiteral("查詢"));
    QCOMPARE(w.listGrid()->rowCount(), 2);
    testsupport::screenshot(&w, QStringLiteral("voucher_query.png"));

    // Preview of the voucher on screen.
    w.ShowRecord(QStringLiteral("11512170001"));
    w.clickButton(QStringLiteral("print"));
    QCOMPARE(w.printPanel()->singleLabel()->text(), QStringLiteral("11512170001"));
    QString preview;
    testsupport::onNextModal([&preview](QDialog* d) {
        preview = d->windowTitle();
        d->reject();
    });
    w.PrintRecords(QStringLiteral("預覽列印"));
    QCOMPARE(preview.isEmpty(), false);
}

void VoucherWindowTest::gapGuardAndDeleteKey() {
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    g->setFocus();
    g->SetActiveCell(3, 5);
    messages.clear();
    QTest::keyClick(g, Qt::Key_A);
    QCOMPARE(messages.last(), QStringLiteral("前一列資料尚未輸入!"));
    QCOMPARE(messages.lastTitle(), QStringLiteral("警告"));
    QVERIFY(g->TextRC(3, 5).isEmpty());
    // Delete in a code cell empties the code and its name, in an amount only the amount.
    g->setTextRC(1, 6, QStringLiteral("4101"));
    g->setTextRC(1, 7, QStringLiteral("銷貨收入"));
    g->setTextRC(1, 8, QStringLiteral("10"));
    g->SetActiveCell(1, 6);
    QTest::keyClick(g, Qt::Key_Delete);
    QVERIFY(g->TextRC(1, 6).isEmpty() && g->TextRC(1, 7).isEmpty());
    QCOMPARE(g->TextRC(1, 8), QStringLiteral("10"));
    // The lookup button is off in an amount cell.
    g->SetActiveCell(1, 3);
    QVERIFY(!w.lookupButton()->isEnabled());
}

// A paste into an amount or a name cell takes only what typing there takes: anything else
// refuses the whole paste, said on the status line, and the cell keeps what it held.
void VoucherWindowTest::pastesTakeTheColumnsKeys_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("refused");
    QTest::newRow("amount") << 3 << "500"
                            << "500"
                            << "";
    QTest::newRow("negative amount") << 3 << "-500"
                                     << "10"
                                     << "-";
    QTest::newRow("amount with decimals") << 8 << "12.5"
                                          << "10"
                                          << ".";
    QTest::newRow("name") << 2 << "現金"
                          << "銷貨收入"
                          << "現";
}

void VoucherWindowTest::pastesTakeTheColumnsKeys() {
    QFETCH(int, col);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(QString, refused);
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    const QStringList row{"4101", "銷貨收入", "10", "", "", "4101", "銷貨收入", "10"};
    for (int c = 1; c <= row.size(); ++c)
        g->setTextRC(1, c, row[c - 1]);
    QCOMPARE(pasteSheetCellSaying(&w, g, 1, col, pasted), refusedPaste(refused));
    QCOMPARE(g->TextRC(1, col), cell);
}

// An over-long code or amount is never taken cut, nor a code no account has (its lookup
// closed without a pick): F8 with it in edit says only its refusal, the clerk stays in the
// cell with all of it, and nothing is stored.
void VoucherWindowTest::overLongEntryStopsTheSave_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("lookup"); // the account lookup opens first
    QTest::newRow("debit code") << 1 << "4101ABCDEFGHIJKL"
                                << "「借方代號」最多只可輸入10個字!" << false;
    QTest::newRow("credit amount") << 8 << "12345678901"
                                   << "最多只可輸入10個字元!" << false;
    QTest::newRow("credit code no account has")
        << 6 << "12ABC"
        << "第1列會計科目「12ABC」不存在, 請重新輸入「貸方代號」!" << true;
}

void VoucherWindowTest::overLongEntryStopsTheSave() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, lookup);
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    const QStringList row{"4101", "銷貨收入", "10", "", "", "4101", "銷貨收入", "10"};
    for (int c = 1; c <= row.size(); ++c)
        g->setTextRC(1, c, row[c - 1]);
    w.LineCount = 1;
    g->setTextRC(1, col, QString());
    typeSheetCell(g, 1, col, typed, Qt::Key_Shift); // the editor left open
    messages.clear();
    QString searched;
    if (lookup)
        testsupport::onNextModal([&searched](QDialog* d) {
            searched = app::state().Lookup.LookupSearchText;
            d->reject();
        });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(searched, lookup ? typed : QString());
    QVERIFY(sheetEditor(g));
    QCOMPARE(sheetEditor(g)->text(), typed);
    QCOMPARE(g->TextRC(1, col), QString());
    QCOMPARE(voucherCount(), 0);
}

// The totals are the sum of the lines' figures to their last digit, as plain decimal text: a
// voucher posted with decimals or past 2^53 shows what its lines add up to.
void VoucherWindowTest::totalsAreTheLinesSum_data() {
    QTest::addColumn<QStringList>("amounts"); // each line's debit and credit alike
    QTest::addColumn<QString>("total");
    QTest::newRow("whole") << QStringList{"500", "250"} << "750";
    QTest::newRow("decimals") << QStringList{"0.5", "0.25"} << "0.75";
    QTest::newRow("a half") << QStringList{"1500.5"} << "1500.5";
    QStringList big(9, QStringLiteral("999999999999999"));
    big << QStringLiteral("999999999999998");
    QTest::newRow("past 2^53") << big << "9999999999999989";
}

void VoucherWindowTest::totalsAreTheLinesSum() {
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    VoucherSave s;
    s.date = QStringLiteral("1151217");
    for (const QString& a : amounts)
        s.lines << VoucherLineCells{"1101", "現金", a, "", "", "4101", "銷貨收入", a, "", ""};
    SaveHandVoucher(s);
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    QCOMPARE(w.LineCount, amounts.size());
    QCOMPARE(w.debitTotal()->text(), total);
    QCOMPARE(w.creditTotal()->text(), total);
}

// Leaving a voucher the save stored asks only 確定離開傳票輸入作業嗎？; a change the save did not
// store (refused, declined, or typed after it) still asks whether to give it up.
void VoucherWindowTest::leavingAsksOnlyWhatIsNotStored_data() {
    QTest::addColumn<QString>("debit"); // typed into line 1's amounts, debit and credit
    QTest::addColumn<QString>("credit");
    QTest::addColumn<bool>("update");     // the answer to 確定更新此筆資料?
    QTest::addColumn<bool>("typedAfter"); // line 1's summary typed into after the save
    QTest::addColumn<QStringList>("saveSaid");
    QTest::addColumn<bool>("asks");
    const QString six = QStringLiteral("600"), none;
    const QStringList updated{QStringLiteral("確定更新此筆資料?"), QStringLiteral("資料更新完畢!")};
    QTest::newRow("both sides updated") << six << six << true << false << updated << false;
    QTest::newRow("typed into after the update") << six << six << true << true << updated << true;
    QTest::newRow("update declined") << six << six << false << false << updated.mid(0, 1) << true;
    QTest::newRow("one side: refused")
        << six << none << true << false << QStringList{QStringLiteral("借貸不合不能儲存!")} << true;
}

void VoucherWindowTest::leavingAsksOnlyWhatIsNotStored() {
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(bool, update);
    QFETCH(bool, typedAfter);
    QFETCH(QStringList, saveSaid);
    QFETCH(bool, asks);
    const QString id = saveOneLineVoucher();
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    ui::SheetGrid* g = w.grid();
    typeSheetCell(g, 1, DebitAmount + 1, debit);
    if (!credit.isEmpty()) typeSheetCell(g, 1, CreditAmount + 1, credit);
    messages.answers = {update};
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QCOMPARE(messages.texts(), saveSaid);
    const bool stored = ReadVoucher(id)->lines.value(0).value(DebitAmount) == debit;
    QCOMPARE(stored, saveSaid.contains(QStringLiteral("資料更新完畢!")));
    if (typedAfter) typeSheetCell(g, 1, DebitText + 1, QStringLiteral("改"));

    // Esc, and 是 to the window's question; 否 to giving up the change, where it is asked.
    messages.clear();
    messages.answers = {true, false};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QStringList asked{QStringLiteral("確定離開傳票輸入作業嗎？")};
    if (asks) asked << QStringLiteral("資料尚未儲存, 確定放棄修改嗎?");
    QCOMPARE(messages.texts(), asked);
    QCOMPARE(w.isVisible(), asks);
}

// The posting key of an automatic posting is shown; no save reads it, so no way onto a voucher
// opens it to typing (else the screen would hold a key the books do not).
void VoucherWindowTest::postingKeyIsShownNotTyped_data() {
    QTest::addColumn<QString>("button"); // pressed after the window opens on the voucher
    QTest::addColumn<bool>("update");    // line 1 changed on both sides and F8 after it
    QTest::addColumn<QString>("shown");
    const QString key = QStringLiteral("收R1");
    QTest::newRow("opened on it") << QString() << false << key;
    QTest::newRow("edit") << QStringLiteral("edit") << false << key;
    QTest::newRow("first") << QStringLiteral("first") << false << key;
    QTest::newRow("updated") << QString() << true << key;
    QTest::newRow("add") << QStringLiteral("add") << false << QString();
}

void VoucherWindowTest::postingKeyIsShownNotTyped() {
    QFETCH(QString, button);
    QFETCH(bool, update);
    QFETCH(QString, shown);
    const QString id = saveOneLineVoucherOf(QStringLiteral("收R1"));
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    if (!button.isEmpty()) w.clickButton(button);
    if (update) {
        typeSheetCell(w.grid(), 1, DebitAmount + 1, QStringLiteral("600"));
        typeSheetCell(w.grid(), 1, CreditAmount + 1, QStringLiteral("600"));
        messages.answers = {true};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(messages.last(), QStringLiteral("資料更新完畢!"));
    }
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("txt單號1"));
    QVERIFY(box);
    QCOMPARE(box->text(), shown);
    QVERIFY(box->isReadOnly());
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("X9"));
    QCOMPARE(box->text(), shown);
    QCOMPARE(ReadVoucher(id)->key, QStringLiteral("收R1"));
}

// A window emptied of its voucher (the last one deleted; another station's delete found at 還原)
// shows no posting key, and its box still takes no typing.
void VoucherWindowTest::emptiedWindowShowsNoPostingKey_data() {
    QTest::addColumn<bool>("here"); // deleted by this window, else by another station
    QTest::newRow("deleted here") << true;
    QTest::newRow("deleted elsewhere, 還原") << false;
}

void VoucherWindowTest::emptiedWindowShowsNoPostingKey() {
    QFETCH(bool, here);
    const QString id = saveOneLineVoucherOf(QStringLiteral("S104080002"));
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("txt單號1"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("S104080002"));
    if (!here) {
        db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業明細" WHERE "ID" = ?)"), {id});
        db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業" WHERE "ID" = ?)"), {id});
    }
    messages.clear();
    w.clickButton(here ? QStringLiteral("del") : QStringLiteral("reload"));
    QCOMPARE(voucherCount(), 0);
    QCOMPARE(w.numberField()->text(), QString());
    QCOMPARE(box->text(), QString());
    QVERIFY(box->isReadOnly());
}

void VoucherWindowTest::auditedVoucherIsNotDeleted() {
    VoucherSave s;
    s.date = QStringLiteral("1151217");
    s.audited = true;
    SaveHandVoucher(s);
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.auditBox()->setChecked(false); // what the screen shows does not count
    messages.clear();
    w.clickButton(QStringLiteral("del"));
    QCOMPARE(messages.texts(), QStringList{AuditedVoucherMessage()});
    QCOMPARE(voucherCount(), 1);
}

void VoucherWindowTest::copyMakesAHandVoucher() {
    db::exec(QStringLiteral(R"(INSERT INTO "轉帳傳票作業" VALUES ('11512010001', '1151201', '收R1', 'V'))"));
    ScriptedMessages messages;
    VoucherWindow w;
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.numberField()->text(), QStringLiteral("11512010001"));
    testsupport::onNextModal([](QDialog* d) { static_cast<ui::CopyRecordDialog*>(d)->confirm(); });
    w.findChild<QAction*>(QStringLiteral("複製"))->trigger();
    QCOMPARE(messages.last(), QStringLiteral("資料複製完畢!"));
    const std::optional<HandVoucher> copy = ReadVoucher(QStringLiteral("11512170001"));
    QVERIFY(copy);
    QVERIFY(copy->key.isEmpty() && !copy->audited);
    QCOMPARE(copy->date, QStringLiteral("1151217"));
}

void VoucherWindowTest::batchAuditWindow() {
    db::exec(QStringLiteral(R"(INSERT INTO "轉帳傳票作業" ("ID", "DATE") VALUES ('T1', '1150301'))"));
    ScriptedMessages messages;
    BatchAuditWindow w;
    QVERIFY(showActive(&w));
    QCOMPARE(w.firstMonth()->text(), QStringLiteral("11501"));
    QCOMPARE(w.lastMonth()->text(), QStringLiteral("11512"));
    testsupport::screenshot(&w, QStringLiteral("batch_audit.png"));
    w.lastMonth()->setText(QStringLiteral("11513"));
    w.run();
    QCOMPARE(messages.texts(), QStringList{"「年月」日期輸入錯誤！"});
    // A month refused stays as typed in its box, the clerk there: not completed to 01234.
    w.lastMonth()->setText(QStringLiteral("1234"));
    messages.clear();
    w.run();
    QCOMPARE(messages.texts(), QStringList{"「年月」日期輸入錯誤！"});
    QCOMPARE(w.lastMonth()->text(), QStringLiteral("1234"));
    QCOMPARE(w.focusWidget(), w.lastMonth());
    emit w.lastMonth()->editingFinished(); // leaving completes a month only, never another text
    QCOMPARE(w.lastMonth()->text(), QStringLiteral("1234"));
    w.lastMonth()->setText(QStringLiteral("9912"));
    emit w.lastMonth()->editingFinished();
    QCOMPARE(w.lastMonth()->text(), QStringLiteral("09912"));
    w.lastMonth()->setText(QStringLiteral("11503"));
    messages.clear();
    w.run();
    QCOMPARE(messages.texts(), (QStringList{"確定要進行整批審單作業嗎?", "整批審單成功!!"}));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "審單" FROM "轉帳傳票作業")")).toString(),
             QStringLiteral("V"));
}

void VoucherWindowTest::chequeCashingWindow() {
    testsupport::insertRow(QStringLiteral("付款銷帳資料"), QStringList{"付款單號", "支票金額", "到期日"},
                           QVariantList{"P1", 10, "1151201"});
    ScriptedMessages messages;
    auto* w = new ChequeCashingWindow;
    QPointer<ChequeCashingWindow> alive(w);
    QVERIFY(showActive(w));
    QCOMPARE(w->limit()->text(), QStringLiteral("1151217"));
    testsupport::screenshot(w, QStringLiteral("cheque_cashing.png"));
    w->limit()->setText(QString());
    w->run();
    QCOMPARE(messages.last(), QStringLiteral("請輸入「到期日」！"));
    w->limit()->setText(QStringLiteral("1151217"));
    w->run();
    QCOMPARE(messages.last(), QStringLiteral("處理完畢，共 1 張支票兌現，剩餘 0 張支票未兌現!!"));
    QTRY_VERIFY(!alive);
}

// A test caller hands its two accounts in and takes the confirmed two back.
void VoucherWindowTest::defaultAccountsDialog() {
    ScriptedMessages messages;
    const AccountPair purchase{"5201", "進貨", "2201", "應付帳款"};
    testsupport::onNextModal([](QDialog* d) { static_cast<DefaultAccountsDialog*>(d)->confirm(); });
    QCOMPARE(EditDefaultAccounts(purchase, nullptr), std::optional<AccountPair>(purchase));

    DefaultAccountsDialog d(purchase);
    d.codeBox(1)->setText(QStringLiteral("2209")); // typed, naming no account: refused in its box
    QVERIFY(d.nameLabel(1)->text().isEmpty());
    d.confirm();
    QCOMPARE(messages.last(), QStringLiteral("會計科目「2209」不存在, 請重新輸入「貸方科目」!"));
    QCOMPARE(d.codeBox(1)->text(), QStringLiteral("2209"));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    d.codeBox(1)->clear();
    d.confirm();
    QCOMPARE(messages.last(), QStringLiteral("「會計科目」欄位不可為空白!"));
    d.codeBox(1)->setText(QStringLiteral("2203"));
    d.confirmCode(1); // an existing code: its name, no lookup
    QCOMPARE(d.nameLabel(1)->text(), QStringLiteral("應付票據"));
    d.codeBox(0)->setText(QStringLiteral("99"));
    testsupport::onNextModal(
        [](QDialog* l) { l->reject(); }); // no account 99: the lookup, left without a pick
    d.confirmCode(0);
    QVERIFY(d.codeBox(0)->text().isEmpty() && d.nameLabel(0)->text().isEmpty());
    d.codeBox(0)->setText(QStringLiteral("5201"));
    d.confirmCode(0);
    d.confirm();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.accounts(), (AccountPair{"5201", "進貨", "2203", "應付票據"}));
}

ZANTHE_TEST_CLASS(VoucherWindowTest)
#include "voucher_window_test.moc"
