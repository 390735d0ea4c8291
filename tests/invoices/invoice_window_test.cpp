// The invoice entry window offscreen: add with a customer and an F9 product,
// save with F8, print from the preview, find it, void it; the ranges editor.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "invoice_fixture.h"
#include "invoices/invoice_dialogs.h"
#include "invoices/invoice_list_windows.h"
#include "invoices/invoice_window.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace invoices;
using namespace invoicetest;

namespace {

QString stored(const QString& column, const QString& number) {
    return db::scalar(QStringLiteral("SELECT %1 FROM \"發票列印作業\" WHERE \"發票號碼\" = ?")
                          .arg(db::ident(column)),
                      {number})
        .toString()
        .trimmed();
}

template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// A new invoice of customer C001 with one line: 名片, 2 at 120, 240.
bool showWithALine(InvoiceWindow& w, ui::SheetGrid*& sheet) {
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return false;
    auto* customer = child<QLineEdit>(&w, "txt客戶代號");
    customer->setFocus();
    customer->setText(QStringLiteral("C001"));
    QTest::keyClick(customer, Qt::Key_Return);
    sheet = child<ui::SheetGrid>(&w, "fml明細");
    for (int c = 2; c <= 5; ++c)
        sheet->setTextRC(1, c, QStringList{"名片", "2", "120", "240"}[c - 2]);
    w.LineCount = 1;
    return true;
}

} // namespace

class InvoiceWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void addPrintFindVoid();
    void rangeEditorRefusesBadRows();
    void rangeEditorRefusesBadCells_data();
    void rangeEditorRefusesBadCells();
    void rangeEditorAsksBeforeLosingRows_data();
    void rangeEditorAsksBeforeLosingRows();
    void printWindowsHandOverTheirLayouts();
    void pastesTakeTheColumnsKeys_data();
    void pastesTakeTheColumnsKeys();
    void lineEntryReadWhole_data();
    void lineEntryReadWhole();
    void workedOutShownBeforeTheSave_data();
    void workedOutShownBeforeTheSave();
};

// A paste into a number cell takes only what typing there takes; anything else is refused
// whole, said on the status line, and the cell keeps what it held.
void InvoiceWindowTest::pastesTakeTheColumnsKeys_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell"); // 5 before
    QTest::addColumn<QString>("refused");
    // clang-format off
    QTest::newRow("quantity")               << 3 << "1.5"  << "1.5"   << "";
    QTest::newRow("negative quantity")      << 3 << "-2"   << "5"     << "-";
    QTest::newRow("amount with decimals")   << 5 << "2.5"  << "5"     << ".";
    QTest::newRow("price with an exponent") << 4 << "1e3"  << "5"     << "e";
    // clang-format on
}

void InvoiceWindowTest::pastesTakeTheColumnsKeys() {
    QFETCH(int, col);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(QString, refused);
    ScriptedMessages messages;
    addRange(core::CurrentInvoicePeriod(), QStringLiteral("AB00000001"), 1);
    InvoiceWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* sheet = child<ui::SheetGrid>(&w, "fml明細");
    sheet->setTextRC(1, 2, QStringLiteral("名片"));
    sheet->setTextRC(1, col, QStringLiteral("5"));
    w.LineCount = 1;
    messages.clear();
    QCOMPARE(pasteSheetCellSaying(&w, sheet, 1, col, pasted), refusedPaste(refused));
    QCOMPARE(sheet->TextRC(1, col), cell);
}

// F8 ends the cell edit first: an entry the cell refuses is the only box, nothing is stored and
// the clerk is in the cell with the text; one it takes is stored as the line then shows it.
void InvoiceWindowTest::lineEntryReadWhole_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: stored
    QTest::addColumn<QString>("quantity"); // 數量 stored
    // clang-format off
    QTest::newRow("quantity with two points") << 3 << "1.2.3"     << "「第 1 列的數量」不是正確的數字, 無法儲存!" << "";
    QTest::newRow("price a lone point")       << 4 << "."         << "「第 1 列的單價」不是正確的數字, 無法儲存!" << "";
    QTest::newRow("amount too long, not cut") << 5 << "123456789" << "最多只可輸入8個字!" << "";
    QTest::newRow("code too long, not cut")   << 1 << QString(21, u'P') << "最多只可輸入20個字!" << "";
    QTest::newRow("quantity, letters dropped as typed") << 3 << "1e5" << "" << "15";
    QTest::newRow("quantity with decimals")   << 3 << "2.5"       << "" << "2.5";
    // clang-format on
}

void InvoiceWindowTest::lineEntryReadWhole() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, quantity);
    ScriptedMessages messages;
    messages.defaultAnswer = false; // no print after the save
    messages.answers = {true};      // the amount the quantity worked out, stored
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addRange(core::CurrentInvoicePeriod(), QStringLiteral("AB00000001"), 1);
    InvoiceWindow w;
    ui::SheetGrid* sheet = nullptr;
    QVERIFY(showWithALine(w, sheet));
    typeSheetCell(sheet, 1, col, typed, Qt::Key_Shift); // the editor left open
    QVERIFY(sheetEditor(sheet));
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    const QString lines = QStringLiteral(R"(SELECT COUNT(*) FROM "發票明細")");
    if (!message.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{message});
        QVERIFY(sheetEditor(sheet));
        QCOMPARE(sheetEditor(sheet)->text(), typed);
        QCOMPARE(db::scalar(lines).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發票列印作業")")).toInt(), 0);
        return;
    }
    QVERIFY(messages.texts().contains(QStringLiteral("資料儲存完畢!")));
    QCOMPARE(db::val(db::scalar(QStringLiteral(R"(SELECT "數量" FROM "發票明細")"))), db::val(quantity));
}

// A line's 金額 follows its 數量 and 單價 (or a product's price) when the cell's edit ends, and
// the totals follow the amounts. F8 in the cell ends the edit first: the figures follow on the
// screen and the save stores them as shown, asking nothing of its own.
void InvoiceWindowTest::workedOutShownBeforeTheSave_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("f8InTheCell");
    QTest::addColumn<QString>("amount"); // 金額 shown and stored
    QTest::addColumn<QString>("total");  // 總計 shown and stored
    // clang-format off
    QTest::newRow("quantity 12abc, F8 in the cell") << 3 << "12abc" << true  << "1440" << "1512";
    QTest::newRow("price, F8 in the cell")          << 4 << "50"    << true  << "100"  << "105";
    QTest::newRow("amount typed, F8 in the cell")   << 5 << "300"   << true  << "300"  << "315";
    QTest::newRow("product code with a quantity")   << 1 << "P02"   << true  << "100"  << "105";
    QTest::newRow("the same quantity again")        << 3 << "2"     << true  << "240"  << "252";
    QTest::newRow("quantity, the cell left first")  << 3 << "12abc" << false << "1440" << "1512";
    // clang-format on
}

void InvoiceWindowTest::workedOutShownBeforeTheSave() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(bool, f8InTheCell);
    QFETCH(QString, amount);
    QFETCH(QString, total);
    ScriptedMessages messages;
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addProduct(QStringLiteral("P02"), QStringLiteral("海報"), 50);
    addRange(core::CurrentInvoicePeriod(), QStringLiteral("AB00000001"), 1);
    InvoiceWindow w;
    ui::SheetGrid* sheet = nullptr;
    QVERIFY(showWithALine(w, sheet));
    typeSheetCell(sheet, 1, col, typed, f8InTheCell ? Qt::Key_Shift : Qt::Key_Tab);
    QCOMPARE(bool(sheetEditor(sheet)), f8InTheCell);
    messages.defaultAnswer = false; // No to the print after the save
    messages.clear();
    QStringList shownAtMessage; // 金額 and 總計 as the save first speaks
    messages.onShown = [&](const ui::Message&) {
        if (shownAtMessage.isEmpty())
            shownAtMessage = {sheet->TextRC(1, 5), child<QLabel>(&w, "lbl總計")->text()};
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    messages.onShown = nullptr;
    QCOMPARE(messages.texts().value(0), QStringLiteral("資料儲存完畢!"));
    QCOMPARE(shownAtMessage, (QStringList{amount, total}));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "金額" FROM "發票明細")")).toString(), amount);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "總計" FROM "發票列印作業")")).toString(), total);
}

void InvoiceWindowTest::addPrintFindVoid() {
    ScriptedMessages messages;
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addProduct(QStringLiteral("P01"), QStringLiteral("名片"), 120);
    const QString period = core::CurrentInvoicePeriod();
    addRange(period, QStringLiteral("AB00000001"), 1);

    InvoiceWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* number = child<QLineEdit>(&w, "txt發票號碼");
    QCOMPARE(number->text(), QStringLiteral("AB00000001"));
    QCOMPARE(child<QLineEdit>(&w, "txt發票月份")->text(), period);

    auto* customer = child<QLineEdit>(&w, "txt客戶代號");
    customer->setFocus();
    customer->setText(QStringLiteral("甲公司"));
    QTest::keyClick(customer, Qt::Key_Return);
    QCOMPARE(customer->text(), QStringLiteral("C001"));
    QCOMPARE(child<QLabel>(&w, "lbl客戶簡稱")->text(), QStringLiteral("甲公司"));

    auto* sheet = child<ui::SheetGrid>(&w, "fml明細");
    sheet->setFocus();
    sheet->SetActiveCell(1, 1);
    testsupport::onNextModal([](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm品名輔助視窗"));
        QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter);
    });
    QTest::keyClick(sheet, Qt::Key_F9);
    QCOMPARE(sheet->TextRC(1, 2), QStringLiteral("名片"));
    QCOMPARE(sheet->Col(), 3);
    QCOMPARE(w.LineCount, 1);
    sheet->setTextRC(1, 3, QStringLiteral("2"));
    sheet->setTextRC(1, 5, QStringLiteral("240"));
    QCOMPARE(child<QLabel>(&w, "lbl總計")->text(), QStringLiteral("252"));
    testsupport::screenshot(&w, QStringLiteral("invoice_entry.png"));

    // F8 saves; "確定要列印嗎?" Yes opens the preview, printed from there.
    bool previewed = false;
    testsupport::onNextModal([&](QDialog* d) {
        auto* preview = qobject_cast<report::PreviewWindow*>(d);
        QVERIFY(preview);
        previewed = true;
        emit preview->printed();
        d->accept();
    });
    QTest::keyClick(&w, Qt::Key_F8);
    QVERIFY(previewed);
    QVERIFY(messages.texts().contains(QStringLiteral("資料儲存完畢!")));
    QCOMPARE(stored(QStringLiteral("總計"), QStringLiteral("AB00000001")), QStringLiteral("252"));
    QCOMPARE(stored(QStringLiteral("列印"), QStringLiteral("AB00000001")), QStringLiteral("Y"));
    QCOMPARE(number->text(), QStringLiteral("AB00000002")); // ready for the next one

    // Find it on the query page and open it: printed, so only 作廢 stays open.
    w.clickButton(QStringLiteral("search"));
    QCOMPARE(w.listGrid()->rowCount(), 1);
    child<QCheckBox>(&w, "chk作廢")->click(); // only void ones: none yet
    QCOMPARE(w.listGrid()->rowCount(), 0);
    child<QCheckBox>(&w, "chk作廢")->click();
    QCOMPARE(w.listGrid()->rowCount(), 1);
    w.queryPanel()->viewButton()->click();
    QCOMPARE(number->text(), QStringLiteral("AB00000001"));
    QVERIFY(ui::isLocked(child<QComboBox>(&w, "cbo課稅別")));
    QVERIFY(!w.InvoiceEditable);

    messages.clear();
    w.clickButton(QStringLiteral("del"));
    QVERIFY(messages.last().contains(QStringLiteral("作廢")));
    QCOMPARE(stored(QStringLiteral("發票號碼"), QStringLiteral("AB00000001")), QStringLiteral("AB00000001"));

    w.clickButton(QStringLiteral("search"));
    w.queryPanel()->viewButton()->click();
    child<QComboBox>(&w, "cbo作廢")->setCurrentText(QStringLiteral("Y"));
    messages.clear();
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(messages.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    QCOMPARE(stored(QStringLiteral("作廢"), QStringLiteral("AB00000001")), QStringLiteral("Y"));
    QCOMPARE(stored(QStringLiteral("總計"), QStringLiteral("AB00000001")), QStringLiteral("252"));
}

void InvoiceWindowTest::rangeEditorRefusesBadRows() {
    ScriptedMessages messages;
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    InvoiceRangeWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.LoadRanges();
    QCOMPARE(w.RangeRowCount, 1);
    w.grid()->setTextRC(2, 1, QStringLiteral("1150809"));
    w.grid()->setTextRC(2, 2, QStringLiteral("CD00000001"));
    w.RangeRowCount = 2;
    QVERIFY(!w.SaveRanges());
    QVERIFY(messages.last().startsWith(QStringLiteral("第2列「發票月份」")));
    QCOMPARE(LoadRanges().size(), 1);
    w.grid()->setTextRC(2, 1, QStringLiteral("1150910"));
    QVERIFY(w.SaveRanges());
    QCOMPARE(LoadRanges().size(), 2);
    testsupport::screenshot(&w, QStringLiteral("invoice_ranges.png"));
    // A month pasted with its slashes is refused whole, as its keys are.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(pasteSheetCellSaying(&w, w.grid(), 2, 1, QStringLiteral("115/09/10")), refusedPaste("/"));
    QCOMPARE(w.grid()->TextRC(2, 1), QStringLiteral("1150910"));
}

// A period or a first number the save would refuse, or longer than its cell takes, is refused
// in the cell, never kept cut: F8 says that alone and stores nothing; the clerk is in the cell
// with it as it showed.
void InvoiceWindowTest::rangeEditorRefusesBadCells_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // in the cell's editor
    QTest::addColumn<QString>("message");
    QTest::newRow("period of eight digits") << 1 << "11509101"
                                            << "11509101"
                                            << "最多只可輸入7個字!";
    QTest::newRow("number of eleven") << 2 << "CD000000011"
                                      << "CD000000011"
                                      << "最多只可輸入10個字!";
    QTest::newRow("period, letters dropped as typed")
        << 1 << "12abc"
        << "12"
        << "第2列「發票月份」0000012 不是正確的發票月份 (民國年三碼、單月、次月, 例: 1150102)!";
    QTest::newRow("number, upper-cased as typed") << 2 << "12abc"
                                                  << "12ABC"
                                                  << "第2列「發票號碼」12ABC 不是正確的發票號碼 (兩個英文字母及八位數字)!";
}

void InvoiceWindowTest::rangeEditorRefusesBadCells() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    ScriptedMessages messages;
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    InvoiceRangeWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(w.RangeRowCount, 1);
    w.grid()->setTextRC(2, 1, QStringLiteral("1150910"));
    w.grid()->setTextRC(2, 2, QStringLiteral("CD00000001"));
    w.RangeRowCount = 2;
    w.grid()->setTextRC(2, col, QString());
    typeSheetCell(w.grid(), 2, col, typed, Qt::Key_Shift); // the editor left open
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QCOMPARE(messages.texts(), QStringList{message});
    QVERIFY(sheetEditor(w.grid()));
    QCOMPARE(sheetEditor(w.grid())->text(), shown);
    QCOMPARE(LoadRanges().size(), 1);
}

// Leaving the ranges (離開 or Esc) asks before rows typed since the load or the save are lost,
// a cell still in edit counted; No keeps the window and its rows.
void InvoiceWindowTest::rangeEditorAsksBeforeLosingRows_data() {
    QTest::addColumn<int>("typing"); // 0 none, 1 a row, 2 a row and saved, 3 a cell still in edit
    QTest::addColumn<bool>("byEsc");
    QTest::addColumn<bool>("asked");
    QTest::newRow("as loaded") << 0 << false << false;
    QTest::newRow("a row typed") << 1 << false << true;
    QTest::newRow("a row typed, Esc") << 1 << true << true;
    QTest::newRow("typed and saved") << 2 << false << false;
    QTest::newRow("a cell in edit") << 3 << false << true;
}
void InvoiceWindowTest::rangeEditorAsksBeforeLosingRows() {
    QFETCH(int, typing);
    QFETCH(bool, byEsc);
    QFETCH(bool, asked);
    ScriptedMessages messages;
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    InvoiceRangeWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.RangeRowCount, 1);
    ui::SheetGrid* g = w.grid();
    g->setFocus();
    g->SetActiveCell(2, 1);
    const auto type = [](const char* text) {
        for (const char c : QByteArray(text)) // to the cell's editor once it is open
            QTest::keyClick(QApplication::focusWidget(), c);
    };
    if (typing) type("1150910");
    if (typing == 1 || typing == 2) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (typing == 2) {
        type("CD00000001");
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(messages.last(), QStringLiteral("資料儲存完畢!"));
    }
    messages.clear();
    messages.answers = {false};
    if (byEsc)
        QTest::keyClick(g, Qt::Key_Escape);
    else
        w.findChild<QAction*>(QStringLiteral("exit"))->trigger();
    QCOMPARE(messages.texts().contains(QStringLiteral("資料尚未儲存, 確定放棄修改嗎?")), asked);
    QCOMPARE(w.isVisible(), asked);
    if (asked) QCOMPARE(g->TextRC(2, 1), QStringLiteral("1150910"));
}

void InvoiceWindowTest::printWindowsHandOverTheirLayouts() {
    ScriptedMessages messages;
    QList<int> pages;
    setDocumentSinkForTests([&](const report::Document& doc, bool preview, QWidget*) {
        QVERIFY(preview);
        pages << int(doc.pages.size());
    });
    const QString period = core::CurrentInvoicePeriod();
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addRange(period, QStringLiteral("AB00000001"), 1);
    Row r;
    r.number = QStringLiteral("AB00000003");
    r.period = period;
    r.date = core::TodayRoc().left(3) + u'-' + core::TodayRoc().mid(3, 2) + u'-' + core::TodayRoc().mid(5, 2);
    addInvoice(r);

    InvoiceNumberListWindow numbers;
    numbers.show();
    child<QPushButton>(&numbers, "ssc預覽列印")->click();
    testsupport::screenshot(&numbers, QStringLiteral("invoice_number_list.png"));
    child<QLineEdit>(&numbers, "txt發票號碼")->setText(QStringLiteral("AB00000002"));
    child<QPushButton>(&numbers, "ssc預覽列印")->click();
    QCOMPARE(messages.last(), QStringLiteral("查無任何符合資料!"));

    addCustomer(QStringLiteral("C007"), QStringLiteral("丁公司"));
    InvoiceListWindow daily(false);
    daily.show();
    QCOMPARE(child<QLineEdit>(&daily, "txt客戶代號(0)")->text(),
             QStringLiteral("0000")); // the price list too
    QCOMPARE(child<QLabel>(&daily, "lbl客戶簡稱(1)")->text(), QStringLiteral("丁公司"));
    child<QPushButton>(&daily, "ssc預覽列印")->click();
    testsupport::screenshot(&daily, QStringLiteral("invoice_daily_list.png"));
    InvoiceListWindow monthly(true);
    child<QLineEdit>(&monthly, "txt發票月份_起")->setText(QStringLiteral("0010102"));
    child<QLineEdit>(&monthly, "txt發票月份_末")->setText(QStringLiteral("0010102"));
    child<QPushButton>(&monthly, "ssc預覽列印")->click();
    QCOMPARE(messages.last(), QStringLiteral("查無任何資料!"));

    InvoiceTurnoverWindow turnover;
    turnover.show();
    child<QPushButton>(&turnover, "ssc預覽列印")->click();
    testsupport::screenshot(&turnover, QStringLiteral("invoice_turnover.png"));
    setDocumentSinkForTests({});
    QCOMPARE(pages, (QList<int>{10, 1, 1}));
}

ZANTHE_TEST_CLASS(InvoiceWindowTest)
#include "invoice_window_test.moc"
