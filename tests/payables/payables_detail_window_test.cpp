// frm廠商應付明細 driven offscreen from the main screen: its two modes, the controls
// each shows, the month check, a failed refill, and the workbook through its dialog.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "detail_fixtures.h"
#include "payables/payment_detail_window.h"
#include "report_window_helpers.h"
#include "scripted_messages.h"
#include "testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace payables_fixtures;
using testsupport::child;
using testsupport::click;

namespace {

// V1 sells material and V2 outsources, both in 114/01.
void twoVendors() {
    // The item code M01 and the job text 騎馬釘 are what the tests later search the printed pages
    // for: the first can only come from V1's purchase, the second only from V2's outsourced job.
    // Line amounts agree with their quantity and price, as in 2 × 50 = 100.
    namedVendor(QStringLiteral("V1"), QStringLiteral("紙行"));
    namedVendor(QStringLiteral("V2"), QStringLiteral("裝訂"));
    receipt(QStringLiteral("R1"), QStringLiteral("1140105"), QStringLiteral("V1"), QStringLiteral("11401"));
    materialLine(QStringLiteral("R1"), 1, QStringLiteral("M01"), QStringLiteral("道林紙"),
                 QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("100"));
    order(QStringLiteral("O1"), QStringLiteral("1140110"), QStringLiteral("月曆"));
    jobLine(QStringLiteral("O1"), 1, QStringLiteral("V2"), QStringLiteral("11401"), QStringLiteral("裝訂"),
            QStringLiteral("騎馬釘"), 100, 2, 200);
}

} // namespace

// Every test that opens the window seeds the same two vendors itself, and one test drops a view,
// so a test must not see what another left in the database.
class PayablesDetailWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The factories have to be registered before any window is opened
    // by its name.
    void initTestCase() {
        app::registerWindowFactories();
        // 2025 − 1911 gives ROC year 114. The fixed day decides the default months (11401) and the
        // date in the suggested workbook name (1140120), so changing it means changing those
        // expectations too.
        core::setTodayForTests(QDate(2025, 1, 20)); // ROC 114/01
    }

    // Opens the purchase mode through the icon, prints without and then with the processing part,
    // and last calls the menu entry while the window is still open.
    void fromTheIcon() {
        // The two recorders are declared before the main screen, so they outlive it and still
        // catch whatever is shown or sent while it is torn down.
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        app::MainScreen m;
        // Rights are read from the shared application state, not handed to the window, so they are
        // set before the click that opens it.
        app::state().UserRights.DetailRightsPayables = QStringLiteral("11111");
        m.clickGroup(QStringLiteral("應付帳款"));
        m.clickIcon(0);
        QWidget* w = app::openInstance(QStringLiteral("frm廠商應付明細"));
        QVERIFY(w);
        // QTRY_COMPARE keeps the event loop running until the month appears. The plain compares
        // after it rely on that wait, because the boxes may be filled only after the window is
        // shown.
        QTRY_COMPARE(child<QLineEdit>(w, QStringLiteral("txt年月_起"))->text(), QStringLiteral("11401"));
        QCOMPARE(w->windowTitle(), QStringLiteral("廠商應付明細-採購"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt年月_末"))->text(), QStringLiteral("11401"));
        // The vendor range starts out as wide as the table: box 0 holds the first code, V1, and
        // the second label shows the short name of the last vendor, V2.
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt廠商代號(0)"))->text(), QStringLiteral("V1"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lbl廠商簡稱(1)"))->text(), QStringLiteral("裝訂"));
        QVERIFY(!child<QCheckBox>(w, QStringLiteral("chk金額"))->isChecked());
        auto* with = child<QCheckBox>(w, QStringLiteral("chk含加工"));
        QVERIFY(with->isVisible() && !with->isChecked());
        testsupport::screenshot(w, QStringLiteral("vendor_payables_detail.png"));
        click(w, QStringLiteral("ssc預覽列印"));
        QCOMPARE(sent.docs.size(), 1);
        // Page numbers for texts() start at 1, as the two-page document further down shows with
        // texts(1) and texts(2).
        QStringList t = sent.docs.last().texts(1);
        QVERIFY(t.contains(QStringLiteral("採購單號")) && t.contains(QStringLiteral("M01")));
        QVERIFY(!t.contains(QStringLiteral("騎馬釘")));
        with->setChecked(true);
        // The workbook export is offered only while processing is left out. The button goes dead
        // when the box is ticked and must come back when it is cleared.
        QVERIFY(!child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isEnabled());
        click(w, QStringLiteral("ssc預覽列印"));
        // The recorder adds up over the whole test, so the second print makes the count 2 and
        // last() is the newest document.
        QCOMPARE(sent.docs.size(), 2);
        // With processing included the document has one page for V1's purchases and one for V2's
        // jobs.
        QCOMPARE(sent.docs.last().pages.size(), 2);
        QVERIFY(sent.docs.last().texts(1).contains(QStringLiteral("採購")));
        // contains() on a string list matches a whole text, so the two spaces between the job's
        // names are part of what is checked.
        QVERIFY(sent.docs.last().texts(2).contains(QStringLiteral("裝訂  騎馬釘")));
        with->setChecked(false);
        QVERIFY(child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isEnabled());
        QVERIFY(boxes.shown.isEmpty());
        // The menu entry brings the open window forward in its own mode.
        app::state().UserRights.DetailRightsProcessing = QStringLiteral("111111111");
        m.findChild<QAction*>(QStringLiteral("m廠商應付明細"))->trigger();
        // With no window open this same menu entry gives the 加工 title, as the next test shows.
        // Here the equal pointer proves that no second window was made, and the title that the
        // open one was not switched over.
        QCOMPARE(app::openInstance(QStringLiteral("frm廠商應付明細")), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("廠商應付明細-採購"));
        w->close();
    }

    // The same window name opened from the menu gives the processing mode: another title, other
    // buttons, and a report of jobs instead of materials.
    void fromTheProcessingMenu() {
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        app::MainScreen m;
        app::state().UserRights.DetailRightsProcessing = QStringLiteral("111111111");
        m.findChild<QAction*>(QStringLiteral("m廠商應付明細"))->trigger();
        QWidget* w = app::openInstance(QStringLiteral("frm廠商應付明細"));
        QVERIFY(w);
        QTRY_COMPARE(child<QLineEdit>(w, QStringLiteral("txt年月_起"))->text(), QStringLiteral("11401"));
        QCOMPARE(w->windowTitle(), QStringLiteral("廠商應付明細-加工"));
        QVERIFY(!child<QCheckBox>(w, QStringLiteral("chk含加工"))->isVisible());
        QVERIFY(!child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isVisible());
        // isVisible() is also false for every child of a hidden window, so this positive check
        // gives the two negative ones above their meaning.
        QVERIFY(child<QPushButton>(w, QStringLiteral("ssc回前畫面_列印"))->isVisible());
        click(w, QStringLiteral("ssc列印"));
        QCOMPARE(sent.docs.size(), 1);
        const QStringList t = sent.docs.last().texts(1);
        QVERIFY(t.contains(QStringLiteral("訂單單號")) && t.contains(QStringLiteral("騎馬釘")));
        // V1 lies inside the default vendor range, so its purchase is absent because of the mode
        // and not because of the range.
        QVERIFY(!t.contains(QStringLiteral("M01")));
        QVERIFY(boxes.shown.isEmpty());
        w->close();
    }

    // Each row overwrites one box, named by its object name, and leaves the others at their
    // defaults. The title column also tells checks() whether the focus has to return to that box.
    void checks_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // The last two digits are the month, and 13 is past 12.
        QTest::newRow("month 13") << "txt年月_起"
                                  << "10413"
                                  << "「付款年月」日期輸入錯誤!"
                                  << "錯誤";
        // Three digits hold a year but no month, so the end box is refused with the same message
        // as the start box.
        QTest::newRow("short month") << "txt年月_末"
                                     << "114"
                                     << "「付款年月」日期輸入錯誤!"
                                     << "錯誤";
        // Both months are valid on their own. From 11402 to the default end 11401 nothing can
        // match, so the answer is that no data was found, not an input error.
        QTest::newRow("months reversed") << "txt年月_起"
                                         << "11402"
                                         << "查無任何資料!"
                                         << "訊息";
        QTest::newRow("a box naming nobody") << "txt廠商代號(1)"
                                             << "ZZ"
                                             << "查無此廠商: ZZ"
                                             << "訊息";
    }
    void checks() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, title);
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        // The window is made directly, without a main screen, so the test owns it. The pointer
        // comes after the recorders and is therefore destroyed before them.
        std::unique_ptr<QWidget> w(payables::createPayablesDetailWindow(QStringLiteral("採購")));
        w->show();
        QTRY_COMPARE(child<QLineEdit>(w.get(), QStringLiteral("txt年月_起"))->text(),
                     QStringLiteral("11401"));
        // The text is set only after the wait above, or the late filling of the defaults could
        // overwrite it.
        child<QLineEdit>(w.get(), box)->setText(text);
        click(w.get(), QStringLiteral("ssc預覽列印"));
        QCOMPARE(boxes.last(), message);
        QCOMPARE(boxes.lastTitle(), title);
        QVERIFY(sent.docs.isEmpty());
        // Only the 錯誤 rows promise the focus. focusWidget() gives the child last focused inside
        // this window even when the window is not the active one, which suits an offscreen run.
        if (title == QStringLiteral("錯誤")) QCOMPARE(w->focusWidget(), child<QWidget>(w.get(), box));
    }

    // A refill that fails stops the run: nothing prints from the table's former lines.
    void failedRefillStops() {
        // The first print is the control: it shows that the same settings do deliver a document
        // and leaves lines in the work table that a careless second run could print again.
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        std::unique_ptr<QWidget> w(payables::createPayablesDetailWindow(QStringLiteral("採購")));
        w->show();
        QTRY_COMPARE(child<QLineEdit>(w.get(), QStringLiteral("txt年月_起"))->text(),
                     QStringLiteral("11401"));
        child<QCheckBox>(w.get(), QStringLiteral("chk含加工"))->setChecked(true);
        click(w.get(), QStringLiteral("ssc預覽列印"));
        QCOMPARE(sent.docs.size(), 1);
        // With the view gone the next refill meets a database error, while the window and its
        // settings stay as they were.
        db::execRaw(QStringLiteral(R"(DROP VIEW "廠商應付明細頭手")"));
        click(w.get(), QStringLiteral("ssc預覽列印"));
        // The count is still 1, so the failed run delivered nothing, and the title shows that the
        // user was told.
        QCOMPARE(sent.docs.size(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("處理資料錯誤"));
    }

    void exportThroughTheDialog() {
        ScriptedMessages boxes;
        twoVendors();
        std::unique_ptr<QWidget> w(payables::createPayablesDetailWindow(QStringLiteral("採購")));
        w->show();
        QTRY_COMPARE(child<QLineEdit>(w.get(), QStringLiteral("txt年月_起"))->text(),
                     QStringLiteral("11401"));
        // The folder is deleted with its contents when dir goes out of scope, so the file has to
        // be looked for inside this test.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("明細.xlsx"));
        // The third text is the suggested file name, which ends in the fixed today, 1140120. The
        // file itself goes to the path given last.
        testsupport::exportThroughDialog(w.get(), QStringLiteral("ssc轉Excel檔"),
                                         {QStringLiteral("frm廠商應付明細轉Excel"),
                                          QStringLiteral("廠商應付明細轉Excel"),
                                          QStringLiteral("廠商應付明細-1140120.xlsx"),
                                          QStringLiteral("vendor_payables_detail_export.png")},
                                         path);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("表一轉Excel成功"));
        QCOMPARE(boxes.last(), QStringLiteral("檔案存放在：") + path);
        QVERIFY(QFile::exists(path));
    }
};

ZANTHE_TEST_CLASS(PayablesDetailWindowTest)
#include "payables_detail_window_test.moc"
