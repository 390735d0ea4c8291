// frm請款單轉Excel driven offscreen: the empty path refused, the export the request chooses
// (table 2-1, nothing for 表3, the finishing statement for finishing work), the messages,
// and the buttons held while an export runs.

#include "billing/statement_export_window.h"
#include "scripted_messages.h"
#include "statement_fixtures.h"
#include "statement_workbook_reader.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace statementfixtures;
using billing::StatementExportWindow;
using billing::StatementRequest;
using billing::StatementWork;

namespace {

// The kind of work is left alone here, because the window takes it as a separate constructor
// argument. The second letterhead stays unset; the customer these tests add belongs to company 1.
StatementRequest windowRequest(int table, bool withoutCustomerOrderNo) {
    StatementRequest r;
    r.table = table;
    r.withoutCustomerOrderNo = withoutCustomerOrderNo;
    r.dateFrom = QStringLiteral("11401");
    r.dateTo = QStringLiteral("11401");
    r.first = {QStringLiteral("甲印刷廠"), QStringLiteral("台北市"), QStringLiteral("02-1"),
               QStringLiteral("02-2")};
    return r;
}

} // namespace

// The tests work the window through its named widgets or by calling start(), then read the
// recorded messages and the written workbook.
class StatementExportWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // This slot hides the base class's init, so that one is called explicitly, and before the
    // inserts. One printing order and one finishing job fall in the same month, so a request for
    // 11401 finds a line whichever work is asked for.
    void init() {
        testsupport::DbTestCase::init();
        addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
        Order o = simpleOrder(QStringLiteral("1140105001"), QStringLiteral("C1"), QStringLiteral("11401"),
                              QStringLiteral("1140105"), 100);
        o.customerNo = QStringLiteral("PO-1");
        addOrder(o);
        addFinishingJob(QStringLiteral("1140107002"), QStringLiteral("C1"), QStringLiteral("11401"),
                        QStringLiteral("1140107"), 700);
    }
    void emptyPathRefused();
    void table2WithoutCustomerOrderNoWritesTable2_1();
    void table3WritesNothing();
    void finishingWorkWhateverTheTable();
    void noMatchingLineAndFailureMessages();
    void openedModallyThroughTheHook();
};

void StatementExportWindowTest::emptyPathRefused() {
    ScriptedMessages msg;
    StatementExportWindow w(windowRequest(1, false), StatementWork::Printing);
    QCOMPARE(w.windowTitle(), QStringLiteral("請款單轉Excel"));
    QVERIFY(w.pathBox()->text().endsWith(QStringLiteral(".xlsx")));
    // The box opens with a suggested .xlsx name, so it has to be overwritten to reach the refusal.
    // Blanks rather than an empty text show that the path is trimmed before it is tested.
    w.pathBox()->setText(QStringLiteral("   "));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("scmd開始")), Qt::LeftButton);
    QCOMPARE(msg.texts(), QStringList{QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!")});
    QCOMPARE(msg.lastTitle(), QStringLiteral("訊息"));
    QCOMPARE(msg.shown.last().icon, ui::Icon::Error);
    QVERIFY(w.findChild<QPushButton*>(QStringLiteral("scmd開始"))->isEnabled());
}

void StatementExportWindowTest::table2WithoutCustomerOrderNoWritesTable2_1() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("請款明細表.xlsx"));
    StatementExportWindow w(windowRequest(2, true), StatementWork::Printing);
    w.resize(w.sizeHint());
    // The visibility check after the export depends on this: a window that was not shown would
    // fail it whether or not the export closed it.
    w.show();
    auto* start = w.findChild<QPushButton*>(QStringLiteral("scmd開始"));
    auto* leave = w.findChild<QPushButton*>(QStringLiteral("scmd離開"));
    auto* status = w.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    QCOMPARE(status->currentMessage(), QStringLiteral("請輸入Excel檔存放路徑及檔名!!"));
    testsupport::screenshot(&w, QStringLiteral("statement_export.png"));
    // While the closing message shows, the export is still running: both buttons held.
    bool heldWhileRunning = false;
    QString statusWhileRunning;
    ScriptedMessages msg;
    // Puts a second handler in front of the recording one. setMessageHandler returns the handler
    // it replaces, and the lambda passes each message on to it, so msg still records everything.
    // The variable is captured by reference and filled when the call returns, well before the
    // click below brings up a message.
    const ui::MessageHandler scripted = ui::setMessageHandler([&](const ui::Message& m) {
        heldWhileRunning = !start->isEnabled() && !leave->isEnabled();
        statusWhileRunning = status->currentMessage();
        return scripted(m);
    });
    // The blanks around the path must be dropped: both the message and the workbook opened below
    // use the bare path.
    w.pathBox()->setText(QStringLiteral("  ") + path + QStringLiteral(" "));
    QTest::mouseClick(start, Qt::LeftButton);
    // The lambda refers to locals of this test, so it is taken out before any check can leave the
    // function early.
    ui::setMessageHandler(scripted);
    QCOMPARE(msg.texts(), QStringList{QStringLiteral("檔案存放在：") + path});
    QCOMPARE(msg.lastTitle(), QStringLiteral("轉Excel成功"));
    QVERIFY(heldWhileRunning);
    QCOMPARE(statusWhileRunning, QStringLiteral("轉檔中請稍候!!"));
    QVERIFY(start->isEnabled() && leave->isEnabled());
    QCOMPARE(status->currentMessage(), QStringLiteral("請輸入Excel檔存放路徑及檔名!!"));
    QVERIFY(w.isVisible()); // open for the next export

    const stmttest::StatementBook b(path);
    QCOMPARE(b.text("A7"), QStringLiteral("單  號"));
    // Column L is the twelfth, the one that holds 客戶單號 in table 2. The order from init() does have
    // the number PO-1, so the missing heading, cell and width come from the chosen export and not
    // from missing data.
    QVERIFY(!b.has("L7") && !b.has("L8"));
    QVERIFY(!b.widths.contains(12));
    QCOMPARE(b.text("B8"), QStringLiteral("品1140105001"));
}

// A table without an export ends quietly: no message, no file, and the start button ready again.
void StatementExportWindowTest::table3WritesNothing() {
    ScriptedMessages msg;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t3.xlsx"));
    StatementExportWindow w(windowRequest(3, false), StatementWork::Printing);
    w.pathBox()->setText(path);
    w.start();
    QVERIFY(msg.shown.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(w.findChild<QPushButton*>(QStringLiteral("scmd開始"))->isEnabled());
}

void StatementExportWindowTest::finishingWorkWhateverTheTable() {
    ScriptedMessages msg;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.xlsx"));
    // Printing table 3 would write nothing, so a finished workbook shows that the window's second
    // argument decides, whatever the table and the flag in the request.
    StatementExportWindow w(windowRequest(3, true), StatementWork::Finishing);
    w.pathBox()->setText(path);
    w.start();
    QCOMPARE(msg.lastTitle(), QStringLiteral("轉Excel成功"));
    const stmttest::StatementBook b(path);
    QCOMPARE(b.text("A7"), QStringLiteral("訂單單號"));
    QCOMPARE(b.text("A8"), QStringLiteral("1140107002"));
}

void StatementExportWindowTest::noMatchingLineAndFailureMessages() {
    ScriptedMessages msg;
    QTemporaryDir dir;
    StatementRequest none = windowRequest(1, false);
    // Nothing is billed in 11405, so the run ends with the information message and makes no file.
    none.dateFrom = none.dateTo = QStringLiteral("11405");
    StatementExportWindow w(none, StatementWork::Printing);
    const QString path = dir.filePath(QStringLiteral("none.xlsx"));
    w.pathBox()->setText(path);
    w.start();
    QCOMPARE(msg.texts(), QStringList{QStringLiteral("資料庫中沒有符合條件的資料!")});
    QCOMPARE(msg.lastTitle(), QStringLiteral("訊息"));
    QCOMPARE(msg.shown.last().icon, ui::Icon::Information);
    QVERIFY(!QFile::exists(path));

    // A file that cannot be made, under each export's own title.
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/x.xlsx"));
    const QList<std::tuple<int, bool, StatementWork, QString>> cases = {
        {1, false, StatementWork::Printing, QStringLiteral("表一轉Excel錯誤")},
        {2, false, StatementWork::Printing, QStringLiteral("表二轉Excel錯誤")},
        {2, true, StatementWork::Printing, QStringLiteral("表二之一轉Excel錯誤")},
        {1, false, StatementWork::Finishing, QStringLiteral("頭手轉Excel錯誤")}};
    // Each case gets a new window and an emptied message list, so the last title belongs to that
    // case. The rows from init() matter here: without a matching line the run would stop at the
    // no-data message and not get as far as the missing folder.
    for (const auto& [table, without, work, title] : cases) {
        msg.clear();
        StatementExportWindow f(windowRequest(table, without), work);
        f.pathBox()->setText(missing);
        f.start();
        QCOMPARE(msg.lastTitle(), title);
        QCOMPARE(msg.shown.last().icon, ui::Icon::Error);
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("scmd離開"))->isEnabled());
    }
}

// The hook is registered before the call, since a modal dialog holds its caller until it is
// closed. Inside it the start button runs the whole export, and the leave button then closes the
// dialog so that OpenStatementExport can return.
void StatementExportWindowTest::openedModallyThroughTheHook() {
    ScriptedMessages msg;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hook.xlsx"));
    StatementRequest r = windowRequest(1, false);
    // No separate work argument is passed on this route; the window has to take it from the
    // request, and the finishing heading in A7 shows that it did.
    r.work = StatementWork::Finishing;
    QString opened;
    testsupport::onNextModal([&](QDialog* d) {
        opened = d->objectName();
        d->findChild<QLineEdit*>(QStringLiteral("txt存放Excel檔路徑"))->setText(path);
        d->findChild<QPushButton*>(QStringLiteral("scmd開始"))->click();
        d->findChild<QPushButton*>(QStringLiteral("scmd離開"))->click();
    });
    billing::OpenStatementExport(r, nullptr);
    QCOMPARE(opened, QStringLiteral("frm請款單轉Excel"));
    QCOMPARE(msg.texts(), QStringList{QStringLiteral("檔案存放在：") + path});
    QCOMPARE(stmttest::StatementBook(path).text("A7"), QStringLiteral("訂單單號")); // the request's work
}

ZANTHE_TEST_CLASS(StatementExportWindowTest)
#include "statement_export_window_test.moc"
