// The order window's print panel printing work tickets and labels offscreen.

#include "core/state.h"
#include "orders/order_window.h"
#include "orders/work_ticket_window.h"
#include "report/output.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "window_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::insertRow;

// Drives the order window's print panel through its child widgets and checks what reaches the
// print and preview hooks. init() seeds three orders, keeps the hooks in place and installs
// lambdas that append to previewed, titles and printedPdfs. A test then calls open(), picks a
// panel, a condition and a report, and clicks preview or print, after which it reads those lists.
// The lambdas capture this, so cleanup() must put the kept hooks back before the test object goes
// away.
class WorkTicketWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<orders::OrderWindow> w;
    orders::TicketPrinter keptPrinter;
    orders::TicketPreviewer keptPreviewer;
    QVector<report::Document> previewed;
    QStringList titles; // what each preview or print is called as a file
    QStringList printedPdfs;

    // Needs the rows and user rights from init(). T002 is the middle order of the three and the
    // one with a detail line, so a sheet for the order on screen can be told from a sheet for its
    // neighbours.
    void open() {
        w = new orders::OrderWindow();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->ShowOrder(QStringLiteral("T002"));
    }
    // Finds a widget by its exact object name and type. findChild gives null when either differs,
    // and the callers use the result unchecked, so a widget renamed in the window must be renamed
    // here too.
    template <class T = QWidget> T* f(const QString& name) const { return w->findChild<T*>(name); }
    // The report number is the index in the radio button array, so choose(8) clicks the button
    // with index 8. A click is used so that the window's own handlers run.
    void choose(int report) {
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt選擇報表"), report))->click();
    }

private Q_SLOTS:
    void init() {
        DbTestCase::init();
        app::state().UserRights.DetailRightsOrders = QStringLiteral("11111111");
        // The two names differ on purpose: the ticket's heading is expected to start with 大印刷, so
        // a layout that took 正式名 would fail the preview test.
        insertRow("公司基本資料", {"公司名稱", "請款名稱", "電話", "傳真"},
                  QStringList{"正式名", "大印刷", "02-5", "02-6"});
        insertRow("客戶資料", {"客戶代號", "客戶簡稱"}, QStringList{"C01", "大客戶"});
        for (const char* no : {"T001", "T002", "T003"})
            insertRow("訂單作業", {"訂單單號", "接單日期", "客戶代號", "印件名稱1", "台數"},
                      QStringList{no, "1040815", "C01", QStringLiteral("月曆%1").arg(no), "2"});
        insertRow("訂單明細", {"訂單單號", "序", "項目"}, QVariantList{"T002", 1, "上光"});
        // Both accessors return references, and assigning to them replaces the hook itself. The
        // old hooks must be copied first, or cleanup() would put back the lambdas made here.
        keptPrinter = orders::ticketPrinter();
        keptPreviewer = orders::ticketPreviewer();
        orders::ticketPreviewer() = [this](const report::Document& doc, const QString& title, QWidget*) {
            previewed << doc;
            titles << title;
        };
        // A PDF stands in for the printer.
        orders::ticketPrinter() = [this](report::Report& layout, const QString& title, QWidget*) {
            titles << title;
            // The file number is the count of prints so far, taken before the path is appended.
            // Two prints in one test become printed0.pdf and printed1.pdf, and the second does not
            // overwrite the first.
            const QString path =
                testsupport::scratchDir() + QStringLiteral("/printed%1.pdf").arg(printedPdfs.size());
            report::writePdf(layout, path);
            printedPdfs << path;
            return true;
        };
    }
    void cleanup() {
        // The window goes first, while the hooks and the database are still in place. The QPointer
        // is null if the test never opened a window, and deleting null does nothing; after the
        // delete it becomes null by itself.
        delete w;
        orders::ticketPrinter() = keptPrinter;
        orders::ticketPreviewer() = keptPreviewer;
        previewed.clear();
        titles.clear();
        printedPdfs.clear();
        // Puts the state back to its defaults, so the rights set in init() do not reach the next
        // test.
        app::state() = {};
        DbTestCase::cleanup();
    }

    void previewFullSheetOfTheOrderOnScreen() {
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("print"));
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt條件設定"), 0))->click();
        choose(0);
        f<QPushButton>(QStringLiteral("ssc預覽列印"))->click();
        QCOMPARE(msg.texts(), QStringList());
        QCOMPARE(previewed.size(), 1);
        const report::Document& doc = previewed.first();
        QCOMPARE(doc.pages.size(), 1);
        const QStringList texts = doc.texts(1);
        QVERIFY(texts.contains(QStringLiteral("大印刷－工作傳票"))); // the billing name
        QVERIFY(texts.contains(QStringLiteral("T002")));
        QVERIFY(texts.contains(QStringLiteral("上光")));
        QVERIFY(!texts.contains(QStringLiteral("T001")));
        // A preview must not call the printer hook as well.
        QVERIFY(printedPdfs.isEmpty());
        testsupport::screenshot(w, QStringLiteral("order_print_panel.png"));
    }

    // A preview or a print is called, where it is saved as a file, by its document's title and
    // the order number, or the range's first and last numbers.
    void printsAreCalledByTitleAndNumber_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("condition"); // sopt條件設定: 0 the order shown, 2 a range
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("title");
        QTest::newRow("work ticket previewed") << 0 << 0 << true << "工作傳票_T002";
        QTest::newRow("half-sheet ticket printed") << 1 << 0 << false << "工作傳票_T002";
        // A range of three orders is still one preview, named by its two ends.
        QTest::newRow("work tickets of a range") << 9 << 2 << true << "工作傳票_T001-T003";
        QTest::newRow("paper label") << 3 << 0 << true << "紙品標示單_T002";
        QTest::newRow("plate label") << 7 << 0 << true << "留版標示單_T002";
    }
    void printsAreCalledByTitleAndNumber() {
        QFETCH(int, report);
        QFETCH(int, condition);
        QFETCH(bool, preview);
        QFETCH(QString, title);
        ScriptedMessages msg;
        open();
        // The reports are split over two panels. Of the numbers in the data, 3 and 7 are reached
        // through print2, while 0, 1 and 9 are reached through print.
        w->clickButton(report >= 3 && report != 6 && report != 9 ? QStringLiteral("print2")
                                                                 : QStringLiteral("print"));
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt條件設定"), condition))->click();
        if (condition == 2) {
            f<QLineEdit>(ui::arrayName(QStringLiteral("txt列印範圍"), 0))->setText(QStringLiteral("T001"));
            f<QLineEdit>(ui::arrayName(QStringLiteral("txt列印範圍"), 1))->setText(QStringLiteral("T003"));
        }
        choose(report);
        f<QPushButton>(preview ? QStringLiteral("ssc預覽列印") : QStringLiteral("ssc列印"))->click();
        QCOMPARE(msg.texts(), QStringList());
        // Both hooks append to titles, so this also fails when one click calls a hook twice or
        // calls both.
        QCOMPARE(titles, QStringList{title});
        QCOMPARE(previewed.size(), preview ? 1 : 0);
    }

    // Report 8 can be printed but not previewed, and a single click on print calls the printer
    // hook twice.
    void combinedLabelsPrintTwoDocuments() {
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("print2"));
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt條件設定"), 0))->click();
        choose(8);
        // isHidden() looks at the button's own state, so a button that is merely inside a parent
        // not yet shown does not pass.
        QVERIFY(f(QStringLiteral("ssc預覽列印"))->isHidden());
        f<QPushButton>(QStringLiteral("ssc列印"))->click();
        QCOMPARE(printedPdfs.size(), 2);
        // QFile::size() is 0 for a missing file too, so this covers both a file never written and
        // an empty one.
        for (const QString& p : printedPdfs)
            QVERIFY(QFile(p).size() > 0);
        QVERIFY(previewed.isEmpty());
    }

    void nothingInTheRange() {
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("print"));
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt條件設定"), 2))->click();
        // The ends are reversed: T003 to T001 matches no order although all three exist. The range
        // is not swapped into order; the user gets a message and no preview.
        f<QLineEdit>(ui::arrayName(QStringLiteral("txt列印範圍"), 0))->setText(QStringLiteral("T003"));
        f<QLineEdit>(ui::arrayName(QStringLiteral("txt列印範圍"), 1))->setText(QStringLiteral("T001"));
        choose(1);
        f<QPushButton>(QStringLiteral("ssc預覽列印"))->click();
        QVERIFY(previewed.isEmpty());
        QVERIFY(msg.last().contains(QStringLiteral("資料庫中沒有符合條件的資料!")));
    }
};

ZANTHE_TEST_CLASS(WorkTicketWindowTest)
#include "work_ticket_window_test.moc"
