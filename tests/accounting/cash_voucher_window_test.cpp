// The cash voucher windows driven offscreen: opened from the main screen, a voucher
// entered through the lookups, saved, found, opened and copied; the grid's keys,
// limits and lines; the save's refusals; the number change and navigation.

#include "../ui/ui_testkit.h"
#include "accounting/cash_voucher_store.h"
#include "accounting/cash_voucher_window.h"
#include "accounting/journal_runs.h"
#include "accounting/ledger_store.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "books_scan.h"
#include "code_scan.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "stations.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace accounting;

namespace {

bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Picks the current row of the lookup that opens next, after a search for `search`.
void pickInNextLookup(QString* opened, QString* search = nullptr) {
    testsupport::onNextModal([opened, search](QDialog* d) {
        *opened = d->objectName();
        if (search) *search = app::state().Lookup.LookupSearchText;
        QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter);
    });
}

// Types `text` into a cell as a clerk does: the first character starts the edit,
// the rest goes to the cell's editor; Enter ends it.
void typeInCell(ui::SheetGrid* g, int row, int col, const QString& text, bool enter = true) {
    if (!g->window()->isActiveWindow()) {
        g->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g->window()));
    }
    g->setFocus();
    g->SetActiveCell(row, col);
    for (QChar c : text) {
        QVERIFY(QApplication::focusWidget());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    }
    QVERIFY(QApplication::focusWidget());
    if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The edit ends by a posted event, and the moves after it by another.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void loadLookups() {
    testsupport::loadTestChart();
    db::exec(QStringLiteral(R"(INSERT INTO "摘要資料" VALUES ('00001', '文具用品', ''))"));
    db::exec(
        QStringLiteral(R"(INSERT INTO "會計科目資料" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
        VALUES ('AB1', '測試', '61', '營業費用', '借方'))"));
}

CashVoucher saved(CashKind kind, const QString& date, const QStringList& amounts) {
    CashVoucherSave s;
    s.date = date;
    for (const QString& a : amounts)
        s.lines << CashLineCells{QStringLiteral("6201"), QStringLiteral("薪資"),     a,
                                 QStringLiteral("61"),   QStringLiteral("營業費用"), QString()};
    return SaveCashVoucher(kind, s);
}

} // namespace

class CashVoucherWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init();
    void cleanup();
    void enteredFoundOpenedCopied_data();
    void enteredFoundOpenedCopied();
    void withoutTheRightNothingOpens();
    void cellEntry_data();
    void cellEntry();
    void linesRuleDeleteAndTotal();
    void deletedVoucherLeavesNoTotal();
    void touchedEmptyRowIsNoLine();
    void amountPastes_data();
    void amountPastes();
    void dateBox();
    void saveRefusals();
    void lineWithoutAnAccount_data();
    void lineWithoutAnAccount();
    void accountGoneBeforeTheSave_data();
    void accountGoneBeforeTheSave();
    void overLongCodeRefusedOnce_data();
    void overLongCodeRefusedOnce();
    void auditedVoucher();
    void staleSaveWritesNothing();
    void renumberAndNavigate();
    void queryConditionsBelongToTheWindow();
    void printPageFromTheMainScreen();
};

void CashVoucherWindowTest::init() {
    DbTestCase::init();
    loadLookups();
    core::setTodayForTests(QDate(2026, 12, 17)); // ROC 1151217
}

void CashVoucherWindowTest::cleanup() {
    testsupport::pinTestDay();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CashVoucherWindow*>(w) || qobject_cast<app::MainScreen*>(w)) delete w;
    DbTestCase::cleanup();
}

void CashVoucherWindowTest::enteredFoundOpenedCopied_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shot");
    QTest::newRow("expense") << CashKind::Expense << "m現金支出傳票"
                             << "frm現金支出傳票"
                             << "現金支出傳票"
                             << "cash_expense";
    QTest::newRow("receipt") << CashKind::Receipt << "m現金收入傳票"
                             << "frm現金收入傳票"
                             << "現金收入傳票"
                             << "cash_receipt";
}

void CashVoucherWindowTest::enteredFoundOpenedCopied() {
    QFETCH(CashKind, kind);
    QFETCH(QString, menu);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, shot);
    ScriptedMessages messages;
    auto* main = new app::MainScreen;
    app::state().UserRights.DetailRightsAccounting = QStringLiteral("100");
    main->findChild<QAction*>(menu)->trigger();
    auto* w = qobject_cast<CashVoucherWindow*>(app::openInstance(window));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(showActive(w));
    QTRY_VERIFY(messages.texts().contains(QStringLiteral("資料庫無任何資料, 請先新增資料!")));
    w->clickButton(QStringLiteral("add"));
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(w->numberField()->text(), QString());
    QCOMPARE(w->dateField()->text(), QStringLiteral("1151217"));
    ui::SheetGrid* g = w->grid();

    // Line 1: the account by F9, searching for the cell's text; then the amount.
    g->setFocus();
    g->SetActiveCell(1, 1);
    g->setTextRC(1, 1, QStringLiteral("62"));
    QString opened, search;
    pickInNextLookup(&opened, &search);
    QTest::keyClick(g, Qt::Key_F9);
    QCOMPARE(opened, QStringLiteral("frm會計科目輔助視窗"));
    QCOMPARE(search, QStringLiteral("62"));
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("6201"));
    QCOMPARE(g->TextRC(1, 2), QStringLiteral("薪資"));
    QCOMPARE(g->TextRC(1, 4), QStringLiteral("61"));
    QCOMPARE(g->TextRC(1, 5), QStringLiteral("營業費用"));
    QCOMPARE(g->Col(), 3);
    QCOMPARE(w->LineCount, 1);
    typeInCell(g, 1, 3, QStringLiteral("150"));
    // Line 2: the account through the lookup button, a summary by F9.
    g->SetActiveCell(2, 1);
    pickInNextLookup(&opened);
    QTest::mouseClick(w->lookupButton(), Qt::LeftButton);
    QCOMPARE(g->TextRC(2, 1), QStringLiteral("1101"));
    typeInCell(g, 2, 3, QStringLiteral("250"));
    g->SetActiveCell(2, 6);
    pickInNextLookup(&opened);
    QTest::keyClick(g, Qt::Key_F9);
    QCOMPARE(opened, QStringLiteral("frm摘要輔助視窗"));
    QCOMPARE(g->TextRC(2, 6), QStringLiteral("文具用品"));
    QCOMPARE(w->LineCount, 2);
    QTRY_COMPARE(w->totalField()->text(), QStringLiteral("400"));
    testsupport::screenshot(w, shot + QStringLiteral(".png"));

    messages.clear();
    QTest::keyClick(w, Qt::Key_F8);
    QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(w->Mode, QStringLiteral("新增")); // ready for the next voucher
    QVERIFY(w->numberField()->text().isEmpty());
    const std::optional<CashVoucher> v = ReadCashVoucher(kind, QStringLiteral("11512170001"));
    QVERIFY(v);
    QCOMPARE(v->total, QStringLiteral("400"));
    QCOMPARE(v->lines.size(), 2);
    QCOMPARE(v->lines[1][CashText], QStringLiteral("文具用品"));
    // Only its own table holds it.
    const CashKind other = kind == CashKind::Expense ? CashKind::Receipt : CashKind::Expense;
    QVERIFY(!ReadCashVoucher(other, QStringLiteral("11512170001")));

    // The query page lists its two lines; the second row opens it.
    QTest::keyClick(w, Qt::Key_F2);
    QCOMPARE(w->Mode, QStringLiteral("查詢"));
    QCOMPARE(w->listGrid()->rowCount(), 2);
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
    testsupport::screenshot(w, shot + QStringLiteral("_query.png"));
    w->listGrid()->setCurrentCell(1, 0);
    QTest::mouseClick(w->queryPanel()->viewButton(), Qt::LeftButton);
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->numberField()->text(), QStringLiteral("11512170001"));
    QCOMPARE(w->totalField()->text(), QStringLiteral("400"));
    QCOMPARE(w->LineCount, 2);

    // Copy under the proposed number of today.
    messages.clear();
    QString proposed;
    testsupport::onNextModal([&proposed](QDialog* d) {
        proposed = app::state().CopyDialog.CopySourceKey;
        static_cast<ui::CopyRecordDialog*>(d)->confirm();
    });
    w->copyButton()->trigger();
    QCOMPARE(proposed, QStringLiteral("11512170002"));
    QCOMPARE(messages.texts(), QStringList{"資料複製完畢!"});
    QCOMPARE(w->numberField()->text(), QStringLiteral("11512170002"));
    QCOMPARE(ReadCashVoucher(kind, QStringLiteral("11512170002"))->lines, v->lines);
    delete main;
}

void CashVoucherWindowTest::withoutTheRightNothingOpens() {
    ScriptedMessages messages;
    app::MainScreen main;
    for (const QString& rights : {QString(), QStringLiteral("011")}) {
        app::state().UserRights.DetailRightsAccounting = rights;
        messages.clear();
        main.findChild<QAction*>(QStringLiteral("m現金收入傳票"))->trigger();
        main.findChild<QAction*>(QStringLiteral("m現金支出傳票"))->trigger();
        QCOMPARE(messages.texts(), QStringList(2, QStringLiteral("你的權限無法使用該項功能!")));
        QVERIFY(!app::openInstance(QStringLiteral("frm現金收入傳票")));
        QVERIFY(!app::openInstance(QStringLiteral("frm現金支出傳票")));
    }
}

// What a cell keeps of a typed entry, by column.
void CashVoucherWindowTest::cellEntry_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("row"); // columns 1 … 6 afterwards
    QTest::addColumn<int>("nextCol");     // where Enter leaves the clerk (on as Tab, unless the entry moves)
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lines");         // LineCount afterwards
    QTest::addColumn<QString>("lookedFor"); // the account lookup's search text, when it opens
    const QString tooLong10 = QStringLiteral("最多只可輸入10個字元!"),
                  tooLong50 = QStringLiteral("最多只可輸入50個字元!"),
                  codeTooLong = QStringLiteral("「代號」最多只可輸入10個字!");
    const QStringList none(6);
    QTest::newRow("code found, upper-cased")
        << 1 << "ab1" << QStringList{"AB1", "測試", "", "61", "營業費用", ""} << 3 << "" << 1 << "";
    // A code or an amount cut would be another one: refused, the clerk stays in the cell.
    QTest::newRow("code of 11 bytes refused, not looked up")
        << 1 << "62011111111" << none << 1 << codeTooLong << 0 << "";
    // A code the chart lacks opens the lookup on it; not picked there, it is refused in its cell.
    QTest::newRow("unknown code with a quote opens the lookup")
        << 1 << "6'01" << none << 1 << "第1列會計科目「6'01」不存在, 請重新輸入「代號」!" << 1 << "6'01";
    QTest::newRow("exact code only: 620 is no account")
        << 1 << "620" << none << 1 << "第1列會計科目「620」不存在, 請重新輸入「代號」!" << 1 << "620";
    QTest::newRow("amount, leading zeros dropped")
        << 3 << "00150" << QStringList{"", "", "150", "", "", ""} << 5 << "" << 1 << "";
    QTest::newRow("amount takes digits only")
        << 3 << "1-2.5x" << QStringList{"", "", "125", "", "", ""} << 5 << "" << 1 << "";
    QTest::newRow("amount of 11 digits refused") << 3 << "12345678901" << none << 3 << tooLong10 << 0 << "";
    QTest::newRow("name takes nothing") << 2 << "abc" << none << 3 << "" << 0 << "";
    QTest::newRow("class takes nothing") << 5 << "abc" << none << 6 << "" << 0 << "";
    QTest::newRow("text of 50 bytes kept")
        << 6 << QString(50, u'x') << QStringList{"", "", "", "", "", QString(50, u'x')} << 1 << "" << 1 << "";
    QTest::newRow("26 Chinese characters keep 25")
        << 6 << QString(26, QChar(0x6587)) << QStringList{"", "", "", "", "", QString(25, QChar(0x6587))} << 1
        << tooLong50 << 1 << "";
    QTest::newRow("49 bytes and a Chinese character keep 49")
        << 6 << QString(49, u'y') + QChar(0x6587) << QStringList{"", "", "", "", "", QString(49, u'y')} << 1
        << tooLong50 << 1 << "";
}

void CashVoucherWindowTest::cellEntry() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QStringList, row);
    QFETCH(int, nextCol);
    QFETCH(QString, message);
    QFETCH(int, lines);
    QFETCH(QString, lookedFor);
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    messages.clear();
    // A code the chart lacks opens the lookup with the typed text; closed, nothing is taken.
    QString search;
    if (!lookedFor.isEmpty())
        testsupport::onNextModal([&search](QDialog* d) {
            search = app::state().Lookup.LookupSearchText;
            d->reject();
        });
    typeInCell(w.grid(), 1, col, typed);
    QTRY_COMPARE(search, lookedFor);
    QStringList got;
    for (int c = 1; c <= CashLineColumns; ++c)
        got << w.grid()->TextRC(1, c);
    QCOMPARE(got, row);
    QTRY_COMPARE(w.grid()->Col(), nextCol);
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) QCOMPARE(messages.lastTitle(), QStringLiteral("訊息"));
    QCOMPARE(w.LineCount, lines); // an ended edit joins the lines whatever it kept
}

// The last voucher deleted, the window shows no total of it; a new one starts at 0. The voucher
// saved is left by 修改 without a question; a change on a new one not saved is asked about.
void CashVoucherWindowTest::deletedVoucherLeavesNoTotal() {
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Receipt);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    typeInCell(w.grid(), 1, 1, QStringLiteral("6201"));
    typeInCell(w.grid(), 1, 3, QStringLiteral("150"));
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.last(), QStringLiteral("資料儲存完畢!"));
    messages.clear();
    w.clickButton(QStringLiteral("edit"));
    QCOMPARE(messages.texts(), QStringList{});
    QCOMPARE(w.totalField()->text(), QStringLiteral("150"));
    messages.clear();
    w.clickButton(QStringLiteral("del"));
    QCOMPARE(messages.texts(),
             (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));
    QCOMPARE(w.totalField()->text(), QString());
    w.clickButton(QStringLiteral("add"));
    QCOMPARE(w.totalField()->text(), QStringLiteral("0"));
    QVERIFY(w.totalField()->isReadOnly());
    typeInCell(w.grid(), 1, 1, QStringLiteral("6201"));
    messages.clear();
    messages.answers = {false};
    w.clickButton(QStringLiteral("edit"));
    QCOMPARE(messages.texts(), QStringList{"資料尚未儲存, 確定放棄修改嗎?"});
    QCOMPARE(w.grid()->TextRC(1, 1), QStringLiteral("6201"));
}

void CashVoucherWindowTest::linesRuleDeleteAndTotal() {
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Receipt);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    // Row 3 under a blank row 2 takes no character, and no arrow key.
    g->setFocus();
    g->SetActiveCell(3, 3);
    messages.clear();
    QTest::keyClick(g, Qt::Key_5);
    QCOMPARE(messages.texts(), QStringList{"前一列資料尚未輸入!"});
    QCOMPARE(messages.lastTitle(), QStringLiteral("警告"));
    QVERIFY(g->TextRC(3, 3).isEmpty());
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->Row(), 3);

    typeInCell(g, 1, 1, QStringLiteral("6201"));
    typeInCell(g, 1, 3, QStringLiteral("150"));
    typeInCell(g, 2, 1, QStringLiteral("1102"));
    typeInCell(g, 2, 3, QStringLiteral("250"));
    QCOMPARE(w.LineCount, 2);
    QTRY_COMPARE(w.totalField()->text(), QStringLiteral("400"));
    // Delete empties an amount, never a code, a name or a class.
    g->SetActiveCell(2, 1);
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(g->TextRC(2, 1), QStringLiteral("1102"));
    g->SetActiveCell(2, 3);
    QVERIFY(!w.lookupButton()->isEnabled()); // no lookup in an amount
    QTest::keyClick(g, Qt::Key_Delete);
    QVERIFY(g->TextRC(2, 3).isEmpty());
    QTRY_COMPARE(w.totalField()->text(), QStringLiteral("150"));
    typeInCell(g, 2, 3, QStringLiteral("250"));
    QTRY_COMPARE(w.totalField()->text(), QStringLiteral("400"));
    // 明細刪除 only on a line; the rows below move up.
    g->SetActiveCell(4, 1);
    QVERIFY(!w.deleteLineButton()->isEnabled());
    g->SetActiveCell(1, 2);
    QVERIFY(w.deleteLineButton()->isEnabled());
    QTest::mouseClick(w.deleteLineButton(), Qt::LeftButton);
    QCOMPARE(w.LineCount, 1);
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("1102"));
    QTRY_COMPARE(w.totalField()->text(), QStringLiteral("250"));
    QTest::mouseClick(w.deleteLineButton(), Qt::LeftButton);
    QCOMPARE(w.LineCount, 0);
    QTRY_COMPARE(w.totalField()->text(), QStringLiteral("0"));
    QVERIFY(!w.deleteLineButton()->isEnabled());
}

// Enter in an empty row's code cell opens the account lookup; closed, the row holds nothing
// and is no line of the voucher. A row with an account and no amount is still refused, by its row.
void CashVoucherWindowTest::touchedEmptyRowIsNoLine() {
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    typeInCell(g, 1, 1, QStringLiteral("6201"));
    QString opened;
    testsupport::onNextModal([&opened](QDialog* d) {
        opened = d->objectName();
        d->reject();
    });
    // The empty code cell of row 2 opened, as a double click opens it, and left by Enter.
    g->setFocus();
    g->SetActiveCell(2, 1);
    static_cast<QAbstractItemView*>(g)->edit(g->currentIndex());
    QVERIFY(QApplication::focusWidget() != g);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(opened, QStringLiteral("frm會計科目輔助視窗"));
    typeInCell(g, 1, 3, QStringLiteral("3200"));
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
    const CashVoucher stored = *ReadCashVoucher(CashKind::Expense, db::lastKey(CashVoucherRecordOrder(CashKind::Expense)));
    QCOMPARE(stored.lines.size(), 1);
    QCOMPARE(stored.lines[0].value(CashCode), QStringLiteral("6201"));
    QCOMPARE(stored.lines[0].value(CashAmount), QStringLiteral("3200"));
    QCOMPARE(stored.total, QStringLiteral("3200"));

    typeInCell(g, 1, 1, QStringLiteral("6201"));
    typeInCell(g, 1, 3, QStringLiteral("100"));
    typeInCell(g, 2, 1, QStringLiteral("5201"));
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts(), QStringList{"第2列金額不可為零!"});
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "現金支出資料")")).toInt(), 1);
}

// An amount pasted into its cell takes the keys the column takes: anything else refuses the
// whole paste, said on the status line, and the cell keeps its amount.
void CashVoucherWindowTest::amountPastes_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("refused");
    QTest::newRow("digits") << "500"
                            << "500"
                            << "";
    QTest::newRow("negative") << "-500"
                              << "150"
                              << "-";
    QTest::newRow("decimals") << "12.5"
                              << "150"
                              << ".";
    QTest::newRow("grouped") << "1,000"
                             << "150"
                             << ",";
    QTest::newRow("exponent") << "1e3"
                              << "150"
                              << "e";
}

void CashVoucherWindowTest::amountPastes() {
    QFETCH(QString, pasted);
    QFETCH(QString, amount);
    QFETCH(QString, refused);
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    typeInCell(g, 1, 1, QStringLiteral("6201"));
    typeInCell(g, 1, 3, QStringLiteral("150"));
    messages.clear();
    QCOMPARE(pasteSheetCellSaying(&w, g, 1, 3, pasted), refusedPaste(refused));
    QCOMPARE(g->TextRC(1, 3), amount);
    QCOMPARE(messages.texts(), QStringList{});
}

void CashVoucherWindowTest::dateBox() {
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    w.dateField()->setFocus();
    w.dateField()->clear();
    QTest::keyClicks(w.dateField(), QStringLiteral("99a0101"));
    QCOMPARE(w.dateField()->text(), QStringLiteral("990101"));
    w.grid()->setFocus();
    QCOMPARE(w.dateField()->text(), QStringLiteral("0990101"));
}

void CashVoucherWindowTest::saveRefusals() {
    saved(CashKind::Expense, QStringLiteral("1151217"), {QStringLiteral("10")});
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    typeInCell(g, 1, 1, QStringLiteral("6201"));
    // The amount still being typed counts at the save: 0 is refused.
    typeInCell(g, 1, 3, QStringLiteral("0"), false);
    messages.clear();
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(messages.texts(), QStringList{"第1列金額不可為零!"});
    QCOMPARE(messages.lastTitle(), QStringLiteral("警告"));
    g->setTextRC(1, 3, QStringLiteral("30"));
    // A bad date, then a typed number another voucher holds.
    w.dateField()->setText(QStringLiteral("1151399"));
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts(), QStringList{"「日期」輸入錯誤!"});
    QCOMPARE(QApplication::focusWidget(), w.dateField());
    w.dateField()->setText(QStringLiteral("1151217"));
    w.numberField()->setText(QStringLiteral("11512170001"));
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts(), QStringList{"傳票單號重複!"});
    QCOMPARE(messages.lastTitle(), QStringLiteral("儲存錯誤"));
    QCOMPARE(w.Mode, QStringLiteral("新增"));
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("6201")); // everything entered stays
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "現金支出資料")")).toInt(), 1);
}

void CashVoucherWindowTest::lineWithoutAnAccount_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<QStringList>("amounts"); // rows 1, 2…; a row after the first holds 6201 too
    QTest::addColumn<QString>("message");
    for (const CashKind kind : {CashKind::Expense, CashKind::Receipt}) {
        const char* k = kind == CashKind::Expense ? "expense" : "receipt";
        QTest::addRow("%s, an amount in row 1 after a save", k)
            << kind << QStringList{"100"} << "第1列會計科目不可為空白!";
        QTest::addRow("%s, an amount in row 2 under a line", k)
            << kind << QStringList{"15", "5"} << "第2列會計科目不可為空白!";
        QTest::addRow("%s, no line", k) << kind << QStringList{} << "至少要有一筆明細資料才可儲存!";
    }
}

// After a save the window is on a new voucher: an amount typed into a row with no account, or
// no line at all, is refused at F8 naming the row, nothing is stored and the books balance.
void CashVoucherWindowTest::lineWithoutAnAccount() {
    QFETCH(CashKind, kind);
    QFETCH(QStringList, amounts);
    QFETCH(QString, message);
    ScriptedMessages messages;
    CashVoucherWindow w(kind);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    typeInCell(g, 1, 1, QStringLiteral("6201"));
    typeInCell(g, 1, 3, QStringLiteral("40"));
    messages.clear();
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(w.Mode, QStringLiteral("新增"));
    const QString header = db::ident(CashVoucherTables(kind).header);
    const int before = db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(header)).toInt();
    for (int r = 1; r <= amounts.size(); ++r) {
        if (r < amounts.size()) typeInCell(g, r, 1, QStringLiteral("6201"));
        typeInCell(g, r, 3, amounts[r - 1]);
    }
    messages.clear();
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.lastTitle(), QStringLiteral("警告"));
    QCOMPARE(w.Mode, QStringLiteral("新增"));
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(header)).toInt(), before);
    const QString books = testsupport::booksOutOfBalanceMessage();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

void CashVoucherWindowTest::accountGoneBeforeTheSave_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::newRow("expense") << CashKind::Expense;
    QTest::newRow("receipt") << CashKind::Receipt;
}

// An account typed into a line, then deleted by another station before the save: the
// save is refused naming the row, nothing stands under the code, the line stays on screen.
void CashVoucherWindowTest::accountGoneBeforeTheSave() {
    QFETCH(CashKind, kind);
    ScriptedMessages messages;
    CashVoucherWindow w(kind);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    typeInCell(g, 1, 1, QStringLiteral("AB1"));
    QCOMPARE(g->TextRC(1, 2), QStringLiteral("測試"));
    typeInCell(g, 1, 3, QStringLiteral("100"));
    QCOMPARE(testsupport::onOtherStation([] { RemoveAccount(QStringLiteral("AB1")); }), QString());
    messages.clear();
    QTest::keyClick(&w, Qt::Key_F8);
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
    QCOMPARE(
        messages.texts(),
        QStringList{
            QStringLiteral("第1列會計科目「AB1」已不存在, 可能已被其他使用者更改會計科目代號或刪除, ") +
            (kind == CashKind::Expense ? QStringLiteral("現金支出傳票") : QStringLiteral("現金收入傳票")) +
            QStringLiteral("沒有儲存, 請重新讀取會計科目!")});
    QCOMPARE(messages.lastTitle(), QStringLiteral("警告"));
    QCOMPARE(w.Mode, QStringLiteral("新增"));
    QCOMPARE(g->TextRC(1, 1), QStringLiteral("AB1"));
    QCOMPARE(db::lastKey(CashVoucherRecordOrder(kind)), QString());
}

// F8 with an over-long code or amount in edit: its refusal is the only box, the clerk stays in
// the cell with all of it, nothing is stored; Enter on the box changes none of that.
void CashVoucherWindowTest::overLongCodeRefusedOnce_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    const QString code = QStringLiteral("「代號」最多只可輸入10個字!");
    QTest::newRow("expense code") << CashKind::Expense << 1 << "6201ABCDEFGHIJKL" << code;
    QTest::newRow("receipt code") << CashKind::Receipt << 1 << "6201ABCDEFGHIJKL" << code;
    QTest::newRow("expense amount") << CashKind::Expense << 3 << "12345678901" << "最多只可輸入10個字元!";
}

void CashVoucherWindowTest::overLongCodeRefusedOnce() {
    QFETCH(CashKind, kind);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    ScriptedMessages messages;
    CashVoucherWindow w(kind);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.Mode, QStringLiteral("修改"));
    w.clickButton(QStringLiteral("add"));
    ui::SheetGrid* g = w.grid();
    if (col == 3) typeInCell(g, 1, 1, QStringLiteral("6201"));
    typeInCell(g, 1, col, typed, false);
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QCOMPARE(messages.texts(), QStringList{said});
    QVERIFY(sheetEditor(g));
    QCOMPARE(sheetEditor(g)->text(), typed);
    QCOMPARE(g->TextRC(1, col), QString());
    QCOMPARE(w.Mode, QStringLiteral("新增"));
    const CashTables t = CashVoucherTables(kind);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(t.header))).toInt(), 0);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(t.lines))).toInt(), 0);
    // Enter on the cell ends no edit it refused: the same one box, no other.
    messages.clear();
    QTest::keyClick(sheetEditor(g), Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{said});
    QVERIFY(sheetEditor(g));
}

void CashVoucherWindowTest::auditedVoucher() {
    const CashVoucher v = saved(CashKind::Expense, QStringLiteral("1151217"), {QStringLiteral("10")});
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.numberField()->text(), v.number);
    // The batch audit runs after the window showed the voucher; the clerk ticks the box.
    AuditMonths(QStringLiteral("11512"), QStringLiteral("11512"));
    w.auditBox()->setChecked(true);
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    w.clickButton(QStringLiteral("del"));
    QCOMPARE(messages.texts(), QStringList(2, AuditedVoucherMessage()));
    QVERIFY(ReadCashVoucher(CashKind::Expense, v.number)->audited);
    // Unticked, the save stores it with the mark cleared.
    w.auditBox()->setChecked(false);
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    QVERIFY(!ReadCashVoucher(CashKind::Expense, v.number)->audited);
}

void CashVoucherWindowTest::staleSaveWritesNothing() {
    const CashVoucher v = saved(CashKind::Expense, QStringLiteral("1151217"), {QStringLiteral("10")});
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.numberField()->text(), v.number);
    QCOMPARE(testsupport::onOtherStation(
                 [] { db::exec(QStringLiteral(R"(UPDATE "現金支出明細" SET "說明" = '別處改的')")); }),
             QString());
    w.grid()->setTextRC(1, 3, QStringLiteral("20"));
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts(), QStringList{db::StaleRecord::changedMessage()});
    QCOMPARE(messages.lastTitle(), QStringLiteral("更新錯誤"));
    QCOMPARE(ReadCashVoucher(CashKind::Expense, v.number)->lines[0][CashAmount], QStringLiteral("10"));
    // Deleted elsewhere: the save and the delete both say so.
    testsupport::onOtherStation([&] { DeleteCashVoucher(CashKind::Expense, v.number, false); });
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    w.clickButton(QStringLiteral("del"));
    QCOMPARE(messages.texts(),
             (QStringList{DeletedVoucherMessage(), "確定要刪除此筆資料?", DeletedVoucherMessage()}));
    QCOMPARE(messages.titles().last(), QStringLiteral("刪除錯誤"));
}

void CashVoucherWindowTest::renumberAndNavigate() {
    for (const char* date : {"1151215", "1151216", "1151217"})
        saved(CashKind::Expense, date, {QStringLiteral("10")});
    ScriptedMessages messages;
    CashVoucherWindow w(CashKind::Expense);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.numberField()->text(), QStringLiteral("11512170001"));
    messages.clear();
    QTest::keyClick(&w, Qt::Key_PageDown);
    QCOMPARE(messages.texts(), QStringList{"目前的資料錄位置在最後一筆!"});
    QTest::keyClick(&w, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w.numberField()->text(), QStringLiteral("11512150001"));
    messages.clear();
    QTest::keyClick(&w, Qt::Key_PageUp);
    QCOMPARE(messages.texts(), QStringList{"目前的資料錄位置在第一筆!"});
    QTest::keyClick(&w, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); // Ctrl alone only
    QCOMPARE(w.numberField()->text(), QStringLiteral("11512150001"));
    QTest::keyClick(&w, Qt::Key_PageDown);
    QCOMPARE(w.numberField()->text(), QStringLiteral("11512160001"));

    // The shown voucher deleted elsewhere: next and previous go to its neighbours.
    testsupport::onOtherStation(
        [] { DeleteCashVoucher(CashKind::Expense, QStringLiteral("11512160001"), false); });
    QTest::keyClick(&w, Qt::Key_PageDown);
    QCOMPARE(w.numberField()->text(), QStringLiteral("11512170001"));
    testsupport::onOtherStation(
        [] { DeleteCashVoucher(CashKind::Expense, QStringLiteral("11512170001"), false); });
    messages.clear();
    QTest::keyClick(&w, Qt::Key_PageUp);
    QCOMPARE(messages.texts(), QStringList{});
    QCOMPARE(w.numberField()->text(), QStringLiteral("11512150001"));

    // The number box asks before it can be changed; the renumbered voucher is saved whole.
    messages.clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), w.numberField()->mapToGlobal(QPointF(4, 4)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.numberField(), &move);
    QTRY_COMPARE(messages.texts(), QStringList{"確定修改傳票單號?"});
    QVERIFY(!w.numberField()->isReadOnly());
    w.numberField()->setText(QStringLiteral("11512140009"));
    messages.clear();
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(messages.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    QVERIFY(!ReadCashVoucher(CashKind::Expense, QStringLiteral("11512150001")));
    QCOMPARE(ReadCashVoucher(CashKind::Expense, QStringLiteral("11512140009"))->lines.size(), 1);
    QCOMPARE(w.numberField()->text(), QStringLiteral("11512140009")); // the first voucher, number locked
    QVERIFY(w.numberField()->isReadOnly());
}

void CashVoucherWindowTest::queryConditionsBelongToTheWindow() {
    saved(CashKind::Expense, QStringLiteral("1151217"), {QStringLiteral("10")});
    saved(CashKind::Receipt, QStringLiteral("1151217"), {QStringLiteral("10")});
    ScriptedMessages messages;
    CashVoucherWindow expense(CashKind::Expense), receipt(CashKind::Receipt);
    QVERIFY(showActive(&expense));
    QVERIFY(showActive(&receipt));
    QTRY_COMPARE(receipt.Mode, QStringLiteral("修改"));
    expense.clickButton(QStringLiteral("search"));
    receipt.clickButton(QStringLiteral("search"));
    // Choosing a kind in one window leaves the other's kind alone.
    expense.queryPanel()->SetQueryCondition(1);
    expense.queryPanel()->conditionBox()->setText(QStringLiteral("62"));
    receipt.queryPanel()->SetQueryCondition(0);
    expense.StartQuery();
    receipt.StartQuery();
    QCOMPARE(expense.listGrid()->rowCount(), 1);
    QCOMPARE(receipt.listGrid()->rowCount(), 1);
    QCOMPARE(receipt.queryPanel()->condition(), 0);
    // The condition box upper-cases; a kind puts the dates back to their defaults.
    QLineEdit* from = expense.queryPanel()->dateBox(0);
    from->setText(QStringLiteral("1000101"));
    expense.queryPanel()->SetQueryCondition(3);
    QCOMPARE(from->text(), DefaultQueryFrom());
    QTest::keyClicks(expense.queryPanel()->conditionBox(), QStringLiteral("abc"));
    QCOMPARE(expense.queryPanel()->conditionBox()->text(), QStringLiteral("ABC"));
}

// F4 on the receipt window: the shown voucher previewed on the voucher form, then the
// list by date of its month; back to where the page was entered from.
void CashVoucherWindowTest::printPageFromTheMainScreen() {
    db::exec(QStringLiteral(
        R"(INSERT INTO "公司基本資料" ("公司名稱", "請款名稱") VALUES ('甲印刷廠', '甲請款'))"));
    saved(CashKind::Receipt, QStringLiteral("1151201"), {QStringLiteral("10")});
    saved(CashKind::Receipt, QStringLiteral("1151217"), {QStringLiteral("300"), QStringLiteral("200")});
    ScriptedMessages messages;
    app::MainScreen main;
    app::state().UserRights.DetailRightsAccounting = QStringLiteral("1");
    main.findChild<QAction*>(QStringLiteral("m現金收入傳票"))->trigger();
    auto* w = qobject_cast<CashVoucherWindow*>(app::openInstance(QStringLiteral("frm現金收入傳票")));
    QVERIFY(w && showActive(w));
    QTRY_COMPARE(w->numberField()->text(), QStringLiteral("11512170001"));
    QTest::keyClick(w, Qt::Key_F4);
    QCOMPARE(w->Mode, QStringLiteral("列印"));
    QCOMPARE(w->report(), 2);
    ui::PrintPanel* page = w->printPanel();
    QCOMPARE(page->singleLabel()->text(), QStringLiteral("11512170001"));
    QCOMPARE(page->rangeBox(1)->text(), QStringLiteral("zzzzzzzzzzz"));
    QVERIFY(w->printerOption(1)->isChecked());
    QVERIFY(!page->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(1)"))->isVisible());
    testsupport::screenshot(w, QStringLiteral("cash_receipt_print.png"));

    QStringList previewed;
    const auto preview = [&previewed] {
        testsupport::onNextModal([&previewed](QDialog* d) {
            auto* p = qobject_cast<report::PreviewWindow*>(d);
            previewed << QStringLiteral("%1 pages").arg(p ? p->pageCount() : -1);
            d->reject();
        });
    };
    preview();
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
    QCOMPARE(previewed, QStringList{"1 pages"});

    // The list by date of the shown voucher's month, a range.
    page->findChild<QRadioButton*>(QStringLiteral("sopt選擇報表(1)"))->click();
    QVERIFY(!w->printerOption(0)->isVisible());
    QCOMPARE(page->rangeBox(0)->text(), QStringLiteral("1151201"));
    QCOMPARE(page->rangeBox(1)->text(), QStringLiteral("1151217"));
    page->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(2)"))->click();
    preview();
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
    QCOMPARE(previewed.size(), 2);
    // A range with nothing in it says so and prints nothing.
    page->rangeBox(0)->setText(QStringLiteral("1160101"));
    page->rangeBox(1)->setText(QStringLiteral("1160131"));
    messages.clear();
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{"查無任何資料!"});

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), Qt::LeftButton);
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->numberField()->text(), QStringLiteral("11512170001"));
    // Entering again starts on the voucher report with the number defaults.
    QTest::keyClick(w, Qt::Key_F4);
    QCOMPARE(w->report(), 2);
    QCOMPARE(page->rangeBox(0)->text(), QStringLiteral("11512170001"));
    w->close();
}

ZANTHE_TEST_CLASS(CashVoucherWindowTest)
#include "cash_voucher_window_test.moc"
