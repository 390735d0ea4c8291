// frm每月付款總表 driven offscreen from the main screen: its two modes, the options
// and what they enable, the month and vendor checks, and the workbook export.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "fixtures.h"
#include "payables/payment_totals_window.h"
#include "report_window_helpers.h"
#include "scripted_messages.h"
#include "testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace payables_fixtures;
using testsupport::child;
using testsupport::click;

namespace {

// A purchase from V1 and outsourcing by V2, both in 114/01.
void twoVendors() {
    // Both vendors have a row in the same month, so a report that leaves one of them out does so
    // because of its mode and not because of its month range.
    namedVendor(QStringLiteral("V1"), QStringLiteral("紙行"));
    namedVendor(QStringLiteral("V2"), QStringLiteral("裝訂"));
    purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11401"), 100, 5);
    outsourced(QStringLiteral("A1"), 1, QStringLiteral("V2"), QStringLiteral("11401"), 200);
}

} // namespace

// Each test arranges its own rows, message recorder and document recorder, opens the window
// through the main screen or the factory function, waits for the default month to appear, and then
// judges the window by what it sent to print and which messages it showed.
class PaymentTotalsWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        app::registerWindowFactories();
        // The pinned day also decides the workbook name proposed in the export test: 2025 - 1911 =
        // 114, then 01 and 20, giving 1140120.
        core::setTodayForTests(QDate(2025, 1, 20)); // ROC 114/01
    }

    void fromTheProcessingMenu() {
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        app::MainScreen m;
        // The rights live in process-wide state and must be set before the action is triggered,
        // since the window has to be open by the next lookup.
        app::state().UserRights.DetailRightsProcessing = QStringLiteral("111111111");
        m.findChild<QAction*>(QStringLiteral("m每月付款總表"))->trigger();
        QWidget* w = app::openInstance(QStringLiteral("frm每月付款總表"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("每月付款總表-加工"));
        // The defaults are polled for because they may arrive only once the event loop runs. The
        // plain comparisons after this line rely on that wait having succeeded.
        QTRY_COMPARE(child<QLineEdit>(w, QStringLiteral("txt請款年月_起"))->text(), QStringLiteral("11401"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt廠商代號(0)"))->text(), QStringLiteral("V1"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lbl廠商簡稱(1)"))->text(), QStringLiteral("裝訂"));
        QVERIFY(!child<QCheckBox>(w, QStringLiteral("chk含加工"))->isVisible());
        QVERIFY(child<QRadioButton>(w, QStringLiteral("sopt排序方式(1)"))->isChecked());
        // Another window changing the process-wide mode changes nothing here.
        app::state().OpenMode.OpenMode = QStringLiteral("採購");
        // The window was opened as 加工 and has to print as 加工, although the shared mode now says
        // 採購.
        click(w, QStringLiteral("ssc預覽列印"));
        QCOMPARE(sent.docs.size(), 1);
        const QStringList t = sent.docs.first().texts(1);
        QVERIFY(t.contains(QStringLiteral("加工")));
        // The vendor boxes run from V1 to V2, so the range alone would let V1 in. Its absence
        // shows that the mode picks the rows.
        QVERIFY(t.contains(QStringLiteral("V2")) && !t.contains(QStringLiteral("V1")));
        QVERIFY(boxes.shown.isEmpty());
        w->close();
    }

    // The same window reached through the icon opens in 採購 mode, where 含加工 is offered and widens
    // the report from purchases to both kinds.
    void fromTheIconWithProcessing() {
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        app::MainScreen m;
        app::state().UserRights.DetailRightsPayables = QStringLiteral("11111");
        m.clickGroup(QStringLiteral("應付帳款"));
        m.clickIcon(1);
        QWidget* w = app::openInstance(QStringLiteral("frm每月付款總表"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("每月付款總表-採購"));
        QTRY_COMPARE(child<QLineEdit>(w, QStringLiteral("txt請款年月_末"))->text(), QStringLiteral("11401"));
        testsupport::screenshot(w, QStringLiteral("monthly_payment_totals.png"));
        click(w, QStringLiteral("ssc列印"));
        QCOMPARE(sent.docs.size(), 1);
        // V2 has only outsourcing, so it stays off the report until 含加工 is ticked.
        QVERIFY(!sent.docs.last().texts(1).contains(QStringLiteral("V2")));
        auto* with = child<QCheckBox>(w, QStringLiteral("chk含加工"));
        QVERIFY(with->isVisible());
        with->setChecked(true);
        click(w, QStringLiteral("ssc列印"));
        QCOMPARE(sent.docs.size(), 2);
        const QStringList t = sent.docs.last().texts(1);
        // With the box ticked the heading changes to 全部 and both vendors appear on the first page.
        QVERIFY(t.contains(QStringLiteral("全部")) && t.contains(QStringLiteral("V1")) &&
                t.contains(QStringLiteral("V2")));
        // 排行榜 hides the sort and refuses the workbook; 表2 refuses it too.
        child<QRadioButton>(w, QStringLiteral("sopt選擇報表(2)"))->click();
        QVERIFY(!child<QWidget>(w, QStringLiteral("pic排序"))->isVisible());
        QVERIFY(!child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isEnabled());
        click(w, QStringLiteral("ssc預覽列印"));
        // The recorder keeps all documents of the test, so the count grows with each print: two
        // from 列印 and now one from the preview.
        QCOMPARE(sent.docs.size(), 3);
        QVERIFY(sent.docs.last().texts(1).contains(QStringLiteral("成本排行榜")));
        // Going from report 2 to 1 to 0 separates the two rules: report 1 brings the sort options
        // back while the workbook stays disabled, and only report 0 enables it again.
        child<QRadioButton>(w, QStringLiteral("sopt選擇報表(1)"))->click();
        QVERIFY(child<QWidget>(w, QStringLiteral("pic排序"))->isVisible());
        QVERIFY(!child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isEnabled());
        child<QRadioButton>(w, QStringLiteral("sopt選擇報表(0)"))->click();
        QVERIFY(child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isEnabled());
        QVERIFY(boxes.shown.isEmpty());
        w->close();
    }

    // Each row changes one box of an otherwise valid form. An empty focus column means that the
    // row makes no claim about where the cursor goes.
    void checks_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("month 13") << "txt請款年月_起"
                                  << "11413"
                                  << "「付款年月」日期輸入錯誤!"
                                  << "txt請款年月_起";
        QTest::newRow("empty to-month") << "txt請款年月_末"
                                        << ""
                                        << "「付款年月」日期輸入錯誤!"
                                        << "txt請款年月_末";
        QTest::newRow("month 00") << "txt請款年月_末"
                                  << "11400"
                                  << "「付款年月」日期輸入錯誤!"
                                  << "txt請款年月_末";
        // The to-month keeps its default 11401, so a from-month of 11402 is a valid month that
        // leaves an empty range. This gives the no-data message instead of the date message.
        QTest::newRow("nothing in the range") << "txt請款年月_起"
                                              << "11402"
                                              << "查無任何資料!"
                                              << "";
        QTest::newRow("a box naming nobody stops") << "txt廠商代號(1)"
                                                   << "ZZ"
                                                   << "查無此廠商: ZZ"
                                                   << "txt廠商代號(1)";
    }
    void checks() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        // The factory hands over a bare pointer that the test owns. Being declared last, the
        // window is destroyed before the two recorders.
        std::unique_ptr<QWidget> w(payables::createMonthlyTotalsWindow(QStringLiteral("採購")));
        w->show();
        // Wait for the defaults before typing, otherwise a late default could overwrite the text
        // under test.
        QTRY_COMPARE(child<QLineEdit>(w.get(), QStringLiteral("txt請款年月_起"))->text(),
                     QStringLiteral("11401"));
        // The text is set without Enter or a change of focus, so it is the print button that has
        // to find the mistake.
        child<QLineEdit>(w.get(), box)->setText(text);
        click(w.get(), QStringLiteral("ssc列印"));
        QCOMPARE(boxes.last(), message);
        QVERIFY(sent.docs.isEmpty());
        // The window's own focusWidget() is asked, which works even when the window is not the
        // active one.
        if (!focus.isEmpty()) QCOMPARE(w->focusWidget(), child<QWidget>(w.get(), focus));
    }

    // Covers the two conversions the window makes on typed input: a short name becomes its vendor
    // code on Enter, and a four-digit month gets its leading zero when printing.
    void shortNameResolvesAndFourDigitMonthIsPadded() {
        ScriptedMessages boxes;
        testsupport::SentDocuments sent;
        twoVendors();
        std::unique_ptr<QWidget> w(payables::createMonthlyTotalsWindow(QStringLiteral("加工")));
        w->show();
        auto* from = child<QLineEdit>(w.get(), QStringLiteral("txt廠商代號(0)"));
        QTRY_COMPARE(from->text(), QStringLiteral("V1"));
        from->setFocus();
        from->selectAll();
        QTest::keyClick(from, Qt::Key_Delete); // typing empties the label
        QVERIFY(child<QLabel>(w.get(), QStringLiteral("lbl廠商簡稱(0)"))->text().isEmpty());
        // The name is inserted as text because its characters have no Qt::Key. Return then
        // replaces it with the code V2.
        from->insert(QStringLiteral("裝訂"));
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(from->text(), QStringLiteral("V2"));
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("lbl廠商簡稱(0)"))->text(), QStringLiteral("裝訂"));
        // ROC 99/12 typed without its zero. As text 9912 sorts after 11401, while the padded 09912
        // sorts before it and the range still reaches the month that has data.
        child<QLineEdit>(w.get(), QStringLiteral("txt請款年月_起"))->setText(QStringLiteral("9912"));
        click(w.get(), QStringLiteral("ssc列印"));
        QCOMPARE(child<QLineEdit>(w.get(), QStringLiteral("txt請款年月_起"))->text(),
                 QStringLiteral("09912"));
        // The range is now V2 to V2, and its outsourcing in 11401 is enough for a document.
        QCOMPARE(sent.docs.size(), 1);
        QVERIFY(boxes.shown.isEmpty());
    }

    void exportThroughTheDialog() {
        ScriptedMessages boxes;
        namedVendor(QStringLiteral("0012"), QStringLiteral("甲"));
        purchase(QStringLiteral("P1"), QStringLiteral("0012"), QStringLiteral("11401"), 100, 5);
        std::unique_ptr<QWidget> w(payables::createMonthlyTotalsWindow(QStringLiteral("採購")));
        w->show();
        QTRY_COMPARE(child<QLineEdit>(w.get(), QStringLiteral("txt請款年月_起"))->text(),
                     QStringLiteral("11401"));
        // The directory and its contents are deleted when this object goes out of scope, so it has
        // to live until the file has been looked for.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("總表.xlsx"));
        testsupport::exportThroughDialog(w.get(), QStringLiteral("ssc轉Excel檔"),
                                         {QStringLiteral("frm每月付款總表轉Excel"),
                                          QStringLiteral("每月付款總表轉Excel"),
                                          QStringLiteral("每月付款總表-1140120.xlsx"),
                                          QStringLiteral("monthly_payment_totals_export.png")},
                                         path);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("轉Excel成功"));
        // The success message has to end in the very path chosen in the dialog.
        QCOMPARE(boxes.last(), QStringLiteral("檔案存放在：") + path);
        QVERIFY(QFile::exists(path));
    }
};

ZANTHE_TEST_CLASS(PaymentTotalsWindowTest)
#include "payment_totals_window_test.moc"
