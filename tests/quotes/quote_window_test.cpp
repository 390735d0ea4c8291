// The quotation window offscreen: a quotation added with its customer found by Enter and
// a line from the phrase lookup, saved with F8, copied, found in the query panel, previewed
// and exported; the save checks with their messages; the locked totals of 設定17.

#include "../ui/ui_testkit.h"
#include "admin/window_registry.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "quote_fixture.h"
#include "quotes/calculator.h"
#include "quotes/quote_export.h"
#include "quotes/quote_window.h"
#include "report/preview.h"
#include "testmain.h"
#include "ui/common_dialogs.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "window_helpers.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <memory>

using namespace quotetest;
using quotes::QuoteWindow;

namespace {
// The first row of a lookup window, picked by Enter.
void pickFirstRow(QDialog* d) {
    // A failed QVERIFY returns from this helper alone by default: the failure is recorded, but the
    // calling test runs on. The row count is checked first because cell (0, 0) does not exist in
    // an empty list.
    auto* grid = d->findChild<ui::ListGrid*>();
    QVERIFY(grid && grid->rowCount() > 0);
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Return);
}
// Gives the stored lines of one quotation as text, fields joined by | and lines by ;, ordered by 序
// so that two quotations can be compared as strings. A number with no lines gives an empty string.
QString storedLines(const QString& number) {
    QSqlQuery q = db::exec(R"(SELECT "序", "內容", "數量", "單位", "單價", "金額" FROM "報價明細"
                              WHERE "報價單號" = ? ORDER BY "序")",
                           {number});
    QStringList out;
    while (q.next()) {
        QStringList f;
        // Each field goes through AmountText, and the two text columns 內容 and 單位 have their raw
        // text appended. A text reads as amount 0, so 說明書 comes out as 0說明書 and an empty 單位 as a
        // bare 0. The expected strings carry these zeros.
        for (int i = 0; i < 6; ++i)
            f << core::AmountText(db::val(q.value(i))) +
                     (i == 1 || i == 3 ? q.value(i).toString() : QString());
        out << f.join(u'|');
    }
    return out.join(u';');
}
} // namespace

// Each test runs between init() and cleanup() on fresh data and builds its own window with open().
// The window, the message recorder and the list of opened windows are members so that cleanup()
// can take them down in a fixed order, also after a test that stopped at a failed check.
class QuoteWindowTest : public quotetest::QuoteTestCase {
    Q_OBJECT
    std::unique_ptr<QuoteWindow> w;
    // Installed in init(), before a window exists, and dropped after the window is gone, so a
    // message raised while the window is built or destroyed still lands here.
    std::unique_ptr<ScriptedMessages> msg;
    QStringList opened;

    // Not part of init(), because some tests must prepare state before the window is built:
    // lockedTotals() sets Setting17 and saveChecks() stores a quotation first.
    void open() {
        // The customer window the sub-toolbar opens, known by its name.
        admin::registerWindow(QStringLiteral("frm客戶管理系統"), [this] {
            // Records the call, so a test can tell a refused opening (list empty) from a granted
            // one. The widget has no parent; cleanup() deletes it through the registry.
            opened << QStringLiteral("frm客戶管理系統");
            return new QWidget;
        });
        w = std::make_unique<QuoteWindow>();
        w->resize(1100, 700);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    QLineEdit* f(const char* name) { return w->field(QString::fromUtf8(name)); }
    // Replaces the content of a box the way a user would, with focus in it and the old text
    // selected. An empty text sends no key and so erases nothing; tests that need an empty box
    // call clear() or setText() instead.
    void type(const char* name, const QString& text) {
        f(name)->setFocus();
        f(name)->selectAll();
        // The two encodings give the same bytes just for ASCII text, so this sorts out what QTest
        // can send as keys.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(f(name), text);
        else
            f(name)->insert(text); // QTest types ASCII only
    }
    // Triggers the sub-toolbar action whose object name is the key. A key that matches no action
    // does nothing here, so the caller's next check has to show that the action ran.
    void toolbar2(const char* key) {
        for (QAction* a : w->subToolbar()->actions())
            if (a->objectName() == QString::fromUtf8(key)) a->trigger();
    }

private Q_SLOTS:
    void init() {
        // This slot hides the one of the base class, so the base set-up is called by hand, and
        // first, since the inserts below need its database.
        testsupport::DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
        // The settings and rights are global and tests change them, so they are put back to known
        // values before each test.
        app::state().SystemSettings.Setting17 = QStringLiteral("0");
        app::state().UserRights.DetailRightsMasterData = QStringLiteral("1111");
        opened.clear();
        // The 5 is the customer's tax rate: it comes back as taxRate() 5.0 once the customer is
        // picked.
        customer("C1", "甲", 5);
        company();
        const QStringList cols{"代號", "類別", "內容"};
        testsupport::insertRow("片語資料", cols, QStringList{"A-001", "A-印名", "彩色海報"});
        testsupport::insertRow("片語資料", cols, QStringList{"G-001", "G-單位", "張"});
        testsupport::insertRow("備註預設值", QStringList{"備註"}, QStringList{"報價有效一個月"});
    }
    void cleanup() {
        // The window goes first, while the database and the message recorder it may still use
        // exist. In calculatorFromSetting() no window was built, and resetting an empty pointer
        // does nothing.
        w.reset();
        delete admin::openInstance(QStringLiteral("frm客戶管理系統"));
        admin::unregisterWindow(QStringLiteral("frm客戶管理系統"));
        msg.reset();
        testsupport::DbTestCase::cleanup();
    }
    void addSaveCopyFindPreviewExport();
    void saveChecks_data();
    void saveChecks();
    void typedFiguresReadWhole_data();
    void typedFiguresReadWhole();
    void lockedTotals();
    void dealTotalFollowsItsInputs();
    void customerMasterNeedsRights();
    void calculatorFromSetting();
};

// One long walk in which each stage builds on the one before: the copy needs the saved quotation,
// the query needs both, and preview and export work on the copy opened from the list. Reordering
// the stages changes the expected numbers.
void QuoteWindowTest::addSaveCopyFindPreviewExport() {
    open();
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    // The proposed number is the ROC year and month of today, 11512, followed by a four-digit
    // serial, here 0001 as nothing is stored yet. These constants hold just while the test's today
    // is 1151217.
    QCOMPARE(f("txt報價單號")->text(), QStringLiteral("115120001"));
    QCOMPARE(f("txt報價日期")->text(), QStringLiteral("1151217"));
    QCOMPARE(f("txt成交")->text(), QStringLiteral("N"));
    QCOMPARE(w->remarkBox()->toPlainText(), QStringLiteral("報價有效一個月"));
    // Without a customer the rate is 0; it changes to 5 when C1 is found below.
    QCOMPARE(w->taxRate(), 0.0);

    // The customer by Enter: found by its code, typed in lower case.
    type("txt客戶代號", QStringLiteral("c1"));
    QTest::keyClick(f("txt客戶代號"), Qt::Key_Return);
    QCOMPARE(f("txt客戶代號")->text(), QStringLiteral("C1"));
    QCOMPARE(w->nameLabel()->text(), QStringLiteral("甲"));
    QCOMPARE(f("txt聯絡人")->text(), QStringLiteral("王先生"));
    QCOMPARE(w->taxRate(), 5.0);
    type("txt印件名稱", QStringLiteral("型錄"));
    // Enter in the contact box goes to the first cell of the sheet.
    f("txt聯絡人")->setFocus();
    QTest::keyClick(f("txt聯絡人"), Qt::Key_Return);
    ui::SheetGrid* s = w->linesSheet();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s));
    QCOMPARE(s->Row(), 1);

    // Sheet columns used here: 1 內容, 3 數量, 5 單價, 6 金額. The amount is worked out as soon as both
    // factors are in: 10 × 1.5 = 15.
    typeSheetCell(s, 1, 1, QStringLiteral("說明書"));
    typeSheetCell(s, 1, 3, QStringLiteral("10"));
    typeSheetCell(s, 1, 5, QStringLiteral("1.5"));
    QCOMPARE(s->TextRC(1, 6), QStringLiteral("15"));
    // Row 2 from the phrase lookup (F9 in 內容); the cursor then stands in 規格.
    s->SetActiveCell(2, 1);
    // The handler must be set before the key is sent, because the lookup is modal and keyClick
    // does not return until it has closed.
    testsupport::onNextModal(pickFirstRow);
    QTest::keyClick(s, Qt::Key_F9);
    QCOMPARE(s->TextRC(2, 1), QStringLiteral("彩色海報"));
    QCOMPARE(s->Col(), 2);
    // The lookup took the activation away; the window must be active again before focus and
    // further keys reach the sheet.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    typeSheetCell(s, 2, 3, QStringLiteral("2"));
    typeSheetCell(s, 2, 5, QStringLiteral("100"));
    // The totals follow the lines through the event loop, so it has to run for a moment before
    // they are read.
    QTest::qWait(20);
    QCOMPARE(w->LineCount, 2);
    // 15 + 2 × 100 = 215; 5 % of that is 10.75, rounded to 11; 215 + 11 = 226.
    QCOMPARE(f("txt合計")->text(), QStringLiteral("215"));
    QCOMPARE(f("txt稅額")->text(), QStringLiteral("11"));
    QCOMPARE(f("txt總計")->text(), QStringLiteral("226"));
    // Typing below an empty row is refused.
    s->SetActiveCell(4, 1);
    QTest::keyClicks(s, QStringLiteral("x"));
    QCOMPARE(msg->last(), QStringLiteral("前一列資料尚未輸入!"));
    testsupport::screenshot(w.get(), QStringLiteral("quotes.png"));

    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
    // After the first save the window stays on the record and edits it, so another save would
    // update it instead of adding a second one.
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->ShownCode, QStringLiteral("115120001"));
    QCOMPARE(storedLines(QStringLiteral("115120001")),
             QStringLiteral("1|0說明書|10|0|1.5|15;2|0彩色海報|2|0|100|200"));

    // Copy under the proposed number and today.
    testsupport::onNextModal([](QDialog* d) {
        // The serial moves on from the 0001 just saved. confirm() accepts the proposals unchanged,
        // which closes the dialog and lets the trigger below return.
        QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("txt單號"))->text(), QStringLiteral("115120002"));
        static_cast<ui::CopyRecordDialog*>(d)->confirm();
    });
    toolbar2("複製報價單");
    QCOMPARE(msg->last(), QStringLiteral("資料複製完畢!"));
    QCOMPARE(w->ShownCode, QStringLiteral("115120002"));
    QCOMPARE(storedLines(QStringLiteral("115120002")), storedLines(QStringLiteral("115120001")));

    // The query panel lists both, newest first; a number part finds the copy.
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->Mode, QStringLiteral("查詢"));
    QCOMPARE(w->listGrid()->rowCount(), 2);
    QCOMPARE(w->listGrid()->cellText(0, 0), QStringLiteral("115120002"));
    // 0002 occurs in 115120002 but not in 115120001, so one row must remain.
    w->queryPanel()->conditionBox()->setText(QStringLiteral("0002"));
    w->StartQuery();
    QCOMPARE(w->listGrid()->rowCount(), 1);
    w->listGrid()->setCurrentCell(0, 0);
    QTest::keyClick(w->listGrid(), Qt::Key_Return);
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(f("txt報價單號")->text(), QStringLiteral("115120002"));

    // Preview of the shown quotation: one page.
    int pages = 0;
    // pages starts at 0, so the check below also fails if no preview came up. reject() ends the
    // modal preview; without it the click would not return.
    testsupport::onNextModal([&pages](QDialog* d) {
        pages = static_cast<report::PreviewWindow*>(d)->pageCount();
        d->reject();
    });
    w->clickButton(QStringLiteral("preview"));
    QCOMPARE(pages, 1);
    QVERIFY(!w->hasUnsavedChanges()); // the preview's layout choice is no typing to lose

    // Export from the print panel; 回前畫面 does not cover the Excel key.
    QTest::keyClick(w.get(), Qt::Key_F4);
    // The buttons are looked up after F4, since the visibility check needs the print panel to be
    // showing.
    auto* excel = w->printPanel()->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔"));
    auto* back = w->printPanel()->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印"));
    QVERIFY(excel && back && excel->isVisible());
    QVERIFY(!excel->geometry().intersects(back->geometry()));
    // The directory and its file are removed when dir goes out of scope, so it has to live until
    // the existence check at the end.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.xlsx"));
    testsupport::onNextModal([&path](QDialog* d) {
        auto* e = qobject_cast<ui::ExportDialog*>(d);
        QVERIFY(e);
        // The proposed file name is 報價單 plus today's ROC date. The path is then replaced, so that
        // the export writes into the temporary directory.
        QVERIFY(e->pathBox()->text().endsWith(QStringLiteral("報價單1151217.xlsx")));
        e->pathBox()->setText(path);
        e->start();
        d->accept();
    });
    excel->click();
    QCOMPARE(msg->last(), QStringLiteral("檔案存放在：") + path);
    QCOMPARE(msg->lastTitle(), QStringLiteral("轉Excel成功"));
    QVERIFY(QFile::exists(path));
}

// Codes for the number column: empty keeps the proposed number, a dash clears the box, anything
// else is put in as it stands. An empty customer skips the lookup.
void QuoteWindowTest::saveChecks_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("no customer") << ""
                                 << ""
                                 << "1151217"
                                 << "「報價單號」、「客戶」欄位不可為空白!"
                                 << "錯誤";
    QTest::newRow("no number") << "-"
                               << "C1"
                               << "1151217"
                               << "「報價單號」、「客戶」欄位不可為空白!"
                               << "錯誤";
    // 1151332 would be month 13, day 32, so it has the right length but is no date.
    QTest::newRow("bad date") << ""
                              << "C1"
                              << "1151332"
                              << "「報價日期」日期輸入錯誤!"
                              << "錯誤";
    // This number is stored by the test beforehand. Its title differs from that of the field
    // checks, which tells a duplicate from a faulty entry.
    QTest::newRow("taken number") << "115110001"
                                  << "C1"
                                  << "1151217"
                                  << "報價單號重複!"
                                  << "儲存錯誤";
    QTest::newRow("empty date is fine") << ""
                                        << "C1"
                                        << ""
                                        << "資料儲存完畢!"
                                        << "資料儲存";
}

void QuoteWindowTest::saveChecks() {
    QFETCH(QString, number);
    QFETCH(QString, customer);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(QString, title);
    storeQuote(QStringLiteral("115110001"), QStringLiteral("C1"));
    open();
    if (number == u"-")
        f("txt報價單號")->clear();
    else if (!number.isEmpty())
        f("txt報價單號")->setText(number);
    if (!customer.isEmpty()) {
        type("txt客戶代號", customer);
        QTest::keyClick(f("txt客戶代號"), Qt::Key_Return);
    }
    f("txt報價日期")->setText(date);
    // Forgets what the steps above may have reported, so that last() can come from the save alone.
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->last(), message);
    QCOMPARE(msg->lastTitle(), title);
    // One quotation was stored beforehand, so 2 means the save added one and 1 that the refusal
    // left the table as it was.
    QCOMPARE(quotes::quoteNumbers().size(), message == u"資料儲存完畢!" ? 2 : 1);
}

// A figure typed or pasted into a number cell or box is read whole at F8: what is no number is
// refused where it was typed, that refusal the only word, nothing stored, the clerk left there
// with the text; a plain figure (grouping commas too) is stored as it shows, its line amount
// computed from it.
void QuoteWindowTest::typedFiguresReadWhole_data() {
    QTest::addColumn<QString>("field"); // a line's column number, or a box's name
    QTest::addColumn<QString>("entry"); // "paste:" for a paste, else typed keys
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored"); // 數量|單價|金額 of the line, or the box's column
    const QString line = QStringLiteral("「第 1 列的%1」不是正確的數字, 無法儲存!");
    const QString box = QStringLiteral("「%1」不是正確的數字, 無法儲存!");
    QTest::newRow("quantity 12abc pasted") << "3"
                                           << "paste:12abc" << line.arg("數量") << "";
    // Too large for a double, so a plain conversion would overflow to infinity. The next row, 1e5,
    // would fit, yet exponent notation is refused as well.
    QTest::newRow("price 1e309 pasted") << "5"
                                        << "paste:1e309" << line.arg("單價") << "";
    QTest::newRow("amount 1e5 pasted") << "6"
                                       << "paste:1e5" << line.arg("金額") << "";
    QTest::newRow("quantity of two points typed") << "3"
                                                  << "1.2.3" << line.arg("數量") << "";
    QTest::newRow("quantity below zero pasted")
        << "3"
        << "paste:-3" << QStringLiteral("「第 1 列的數量」不可為負數, 無法儲存!") << "";
    QTest::newRow("quantity 12abc typed") << "3"
                                          << "12abc" << line.arg("數量") << "";
    // The line starts as 1 × 2 = 2, and just the tested column changes: 1,200 becomes 1200, and
    // 1200 × 2 = 2400.
    QTest::newRow("quantity grouped, pasted") << "3"
                                              << "paste:1,200"
                                              << ""
                                              << "1200|2|2400";
    // The price keeps three places, 1.235, while the amount is rounded to a whole number: 1 ×
    // 1.235 gives 1.
    QTest::newRow("price rounded to three places") << "5"
                                                   << "1.23456"
                                                   << ""
                                                   << "1|1.235|1";
    QTest::newRow("deal total 12abc") << "txt成交總價"
                                      << "12abc" << box.arg("成交總價") << "";
    QTest::newRow("deal total 1e5") << "txt成交總價"
                                    << "1e5" << box.arg("成交總價") << "";
    QTest::newRow("subtotal of two points") << "txt合計"
                                            << "1.2.3" << box.arg("合計") << "";
    QTest::newRow("deal price a point alone") << "txt成交單價"
                                              << "." << box.arg("成交單價") << "";
    // A box may go below zero, unlike the 數量 of a line, which the row with -3 shows refused.
    QTest::newRow("deal total grouped, signed") << "txt成交總價"
                                                << "-1,234"
                                                << ""
                                                << "-1234";
    QTest::newRow("subtotal with decimals, as typed") << "txt合計"
                                                      << "12.5"
                                                      << ""
                                                      << "12.5";
}

void QuoteWindowTest::typedFiguresReadWhole() {
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    open();
    type("txt客戶代號", QStringLiteral("C1"));
    QTest::keyClick(f("txt客戶代號"), Qt::Key_Return);
    ui::SheetGrid* s = w->linesSheet();
    typeSheetCell(s, 1, 1, QStringLiteral("說明書"));
    typeSheetCell(s, 1, 3, QStringLiteral("1"));
    typeSheetCell(s, 1, 5, QStringLiteral("2"));
    // An update still pending could otherwise put the computed 2 over a 合計 typed below.
    QTest::qWait(20); // the totals follow the lines first
    const bool paste = entry.startsWith(u"paste:");
    const QString text = paste ? entry.mid(6) : entry;
    bool isLine = false;
    // A column number such as 3 converts and marks a sheet cell; a box name does not convert,
    // which leaves isLine false.
    const int col = field.toInt(&isLine);
    if (isLine && paste) {
        pasteSheetCell(s, 1, col, text);
    } else if (isLine) {
        typeSheetCell(s, 1, col, text, Qt::Key_Tab);
    } else {
        type(qPrintable(field), text);
        f("txt印件名稱")->setFocus(); // the clerk moved on
    }
    msg->clear();
    // Sent to whatever holds the focus, as a real key would be: that may be a cell editor still
    // open on a refused entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    if (refusal.isEmpty()) {
        // The whole list is compared, not just the last text, so an extra message fails the test
        // too.
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        const std::optional<quotes::Quote> q = quotes::readQuote(QStringLiteral("115120001"));
        QVERIFY(q && q->lines.size() == 1);
        const quotes::QuoteLine& l = q->lines[0];
        const QString line =
            QStringList{core::AmountText(l.數量), core::AmountText(l.單價), core::AmountText(l.金額)}.join(
                u'|');
        // The accepted box rows are for 合計 and 成交總價, the two read here; an accepted row for
        // another box needs its column added.
        const double box = field == u"txt合計" ? q->合計 : q->成交總價;
        QCOMPARE(isLine ? line : core::AmountText(box), stored);
        return;
    }
    QCOMPARE(msg->texts(), QStringList{refusal});
    if (isLine) {
        // The cell must still be in edit with the text as entered, so the clerk can correct it in
        // place.
        QVERIFY(sheetEditor(s));
        QCOMPARE(sheetEditor(s)->text(), text);
    } else {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f(qPrintable(field))));
        QCOMPARE(f(qPrintable(field))->text(), text);
    }
    QCOMPARE(quotes::quoteNumbers().size(), 0);
}

void QuoteWindowTest::lockedTotals() {
    // Set before open(), over the 0 from init().
    app::state().SystemSettings.Setting17 = QStringLiteral("1");
    open();
    for (const char* n : {"txt合計", "txt稅額", "txt總計"})
        QVERIFY(ui::isLocked(f(n)));
    type("txt客戶代號", QStringLiteral("C1"));
    QTest::keyClick(f("txt客戶代號"), Qt::Key_Return);
    typeSheetCell(w->linesSheet(), 1, 1, QStringLiteral("a"));
    // The amount is typed directly, with no quantity or price. 5 % of 1010 is 50.5, which rounds
    // up to 51, and 1010 + 51 = 1061.
    typeSheetCell(w->linesSheet(), 1, 6, QStringLiteral("1010"));
    QTest::qWait(20);
    QCOMPARE(f("txt稅額")->text(), QStringLiteral("51"));
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(quotes::readQuote(QStringLiteral("115120001"))->總計, 1061.0);
}

// 成交總價 is 數量 × 成交單價 whichever of the two is typed last, as the boxes show it.
void QuoteWindowTest::dealTotalFollowsItsInputs() {
    open();
    type("txt成交單價", QStringLiteral("2.5"));
    type("txt數量", QStringLiteral("100"));
    QCOMPARE(f("txt成交總價")->text(), QStringLiteral("250"));
    // 1001 × 2.5 = 2502.5, rounded to 2503. The total is read while the focus is still in the box
    // just typed, so it must follow the typing and not wait for the box to be left.
    type("txt數量", QStringLiteral("1001"));
    QCOMPARE(f("txt成交總價")->text(), QStringLiteral("2503"));
    type("txt成交單價", QStringLiteral("3"));
    QCOMPARE(f("txt成交總價")->text(), QStringLiteral("3003"));
}

void QuoteWindowTest::customerMasterNeedsRights() {
    open();
    // Here the customer is found by name instead of code; the check at the end shows that its code
    // C1 is what gets handed on.
    type("txt客戶代號", QStringLiteral("甲"));
    QTest::keyClick(f("txt客戶代號"), Qt::Key_Return);
    // The first character decides: 0111 is refused although the rest are 1, and a lone 1 is
    // enough. The rights change after the window was built, so they must be read when the action
    // runs.
    app::state().UserRights.DetailRightsMasterData = QStringLiteral("0111");
    toolbar2("客戶資料");
    QCOMPARE(msg->last(), QStringLiteral("你的權限無法使用該項功能!"));
    QVERIFY(opened.isEmpty());
    app::state().UserRights.DetailRightsMasterData = QStringLiteral("1");
    toolbar2("客戶資料");
    QCOMPARE(opened, QStringList{"frm客戶管理系統"});
    QCOMPARE(app::state().Lookup.PickedCode, QStringLiteral("C1"));
}

void QuoteWindowTest::calculatorFromSetting() {
    QTemporaryDir dir;
    // Needs no window. The local f hides the method of the same name that finds boxes.
    const QString ini = dir.filePath(QStringLiteral("zanthe.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[programs]\ncalculator=/opt/calc/bin/qcalc\n");
    // Writes are buffered, so the file is closed before it is read back by its path.
    f.close();
    QCOMPARE(quotes::calculatorProgram(ini), QStringLiteral("/opt/calc/bin/qcalc"));
}

ZANTHE_TEST_CLASS(QuoteWindowTest)
#include "quote_window_test.moc"
