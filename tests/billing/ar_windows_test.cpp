// The report selection windows driven offscreen: the monthly summary opened from
// the 加工 menu, its layouts and export, and the checks of the other windows.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "ar_fixtures.h"
#include "billing/ar_report_windows.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "report/deliver.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace arfixtures;
using namespace receiptfixtures;

namespace {

// Catches documents that would otherwise go to delivery. The two lists grow together, so index i
// in both belongs to the same call. The hook captures this, so the object must stay where it was
// built for as long as windows may print.
struct Sent {
    QList<report::Document> docs;
    QList<bool> previews;
    Sent() {
        report::setDeliveryForTests([this](const report::Document& d, bool preview, QWidget*) {
            docs << d;
            previews << preview;
        });
    }
    // Clears the hook, which would otherwise keep pointing at the destroyed lists and be called by
    // the next test that prints.
    ~Sent() { report::setDeliveryForTests({}); }
};

// Returns null for an unknown name. Callers use the result directly, so the warning is what tells
// which control was missing.
template <class T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}

void click(QWidget* w, const QString& name) {
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

} // namespace

class ArWindowsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        app::registerWindowFactories();
        // Fixes the clock so that dates the windows take from today agree with the fixtures'
        // billing month: 2025 - 1911 = 114, month 01, written 11401.
        core::setTodayForTests(QDate(2025, 1, 20)); // ROC 114/01
    }
    void summaryFromTheProcessingMenu();
    void summaryChecks_data();
    void summaryChecks();
    void summaryExport();
    void otherWindowsOpenAndCheck_data();
    void otherWindowsOpenAndCheck();
};

// Goes through the menu action and the window registry instead of building the window directly, so
// the mode set by the menu, the caption and the printed text are checked as one chain.
void ArWindowsTest::summaryFromTheProcessingMenu() {
    ScriptedMessages boxes;
    Sent sent;
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    contractJob(QStringLiteral("J1"), QStringLiteral("C1"), QStringLiteral("11401"), 800);
    contractJob(QStringLiteral("J2"), QStringLiteral("C2"), QStringLiteral("11401"), 200);
    app::MainScreen m;
    app::state().UserRights.DetailRightsProcessing = QStringLiteral("111111111");
    m.findChild<QAction*>(QStringLiteral("m每月請款總表"))->trigger();
    QCOMPARE(app::state().OpenMode.OpenMode, QStringLiteral("加工"));
    QWidget* w = app::openInstance(QStringLiteral("frm每月請款總表"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("每月請款總表-加工"));
    // Retries while the event loop runs, because the defaults may be filled in after the window
    // opens. The plain comparisons below depend on this wait coming first.
    QTRY_COMPARE(child<QLineEdit>(w, QStringLiteral("txt請款年月_起"))->text(), QStringLiteral("11401"));
    // Box 0 defaults to the first customer and box 1 to the last, so the untouched range covers C1
    // to C2. The label with 乙 shows that the second code was also looked up.
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt客戶代號(0)"))->text(), QStringLiteral("C1"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl客戶簡稱(1)"))->text(), QStringLiteral("乙"));
    testsupport::screenshot(w, QStringLiteral("monthly_summary.png"));
    click(w, QStringLiteral("ssc預覽列印"));
    QCOMPARE(sent.docs.size(), 1);
    QVERIFY(sent.previews.first());
    QVERIFY(sent.docs.first().texts(1).contains(QStringLiteral("加工")));
    QVERIFY(sent.docs.first().texts(1).contains(QStringLiteral("每月請款總表")));
    // 排行榜: no sort options, no export.
    child<QRadioButton>(w, QStringLiteral("sopt選擇報表(3)"))->click();
    // isVisible() is true only if the parents are shown as well, so this check and its counterpart
    // below need the window to be open.
    QVERIFY(!child<QWidget>(w, QStringLiteral("pic排序"))->isVisible());
    QVERIFY(!child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isEnabled());
    click(w, QStringLiteral("ssc預覽列印"));
    // The list keeps the first preview, hence 2 documents and last() for the new one.
    QCOMPARE(sent.docs.size(), 2);
    QVERIFY(sent.docs.last().texts(1).contains(QStringLiteral("營業額排行榜")));
    // Going back to layout 0 must bring back both the sort options and the export button.
    child<QRadioButton>(w, QStringLiteral("sopt選擇報表(0)"))->click();
    QVERIFY(child<QWidget>(w, QStringLiteral("pic排序"))->isVisible());
    QVERIFY(child<QPushButton>(w, QStringLiteral("ssc轉Excel檔"))->isEnabled());
    // Checked at the end, so it covers opening, both previews and the layout changes.
    QVERIFY(boxes.shown.isEmpty());
    w->close();
}

void ArWindowsTest::summaryChecks_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("message");
    QTest::newRow("month 13") << "11413"
                              << "C1"
                              << "「請款年月」日期輸入錯誤!";
    QTest::newRow("empty month") << ""
                                 << "C1"
                                 << "「請款年月」日期輸入錯誤!";
    // A valid month, so the date check passes. The closing month keeps its default, which leaves
    // an empty range and the message that nothing was found, not a date error.
    QTest::newRow("first month after the last") << "11402"
                                                << "C1"
                                                << "查無任何資料!";
    QTest::newRow("a box naming nobody stops") << "11401"
                                               << "ZZ"
                                               << "查無此客戶: ZZ";
}

// Each row spoils one box of an otherwise printable window: C1 has an order in 11401, so a refusal
// comes from the typed value and not from missing data.
void ArWindowsTest::summaryChecks() {
    QFETCH(QString, from);
    QFETCH(QString, customer);
    QFETCH(QString, message);
    ScriptedMessages boxes;
    Sent sent;
    // Qualified because the fetched string customer hides the fixture function of the same name.
    receiptfixtures::customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {100});
    std::unique_ptr<QWidget> w(billing::createMonthlySummaryWindow(QStringLiteral("印工")));
    w->show();
    child<QLineEdit>(w.get(), QStringLiteral("txt請款年月_起"))->setText(from);
    child<QLineEdit>(w.get(), QStringLiteral("txt客戶代號(0)"))->setText(customer);
    click(w.get(), QStringLiteral("ssc列印"));
    QCOMPARE(boxes.last(), message);
    // A refused entry must stop before delivery, not merely show its message.
    QVERIFY(sent.docs.isEmpty());
}

void ArWindowsTest::summaryExport() {
    ScriptedMessages boxes;
    receiptfixtures::customer(QStringLiteral("0012"), QStringLiteral("甲"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("0012"), QStringLiteral("11401"), {100});
    std::unique_ptr<QWidget> w(billing::createMonthlySummaryWindow(QStringLiteral("印工")));
    w->show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("總表.xls"));
    // Registered before the click, since the modal dialog holds up click() until it closes; a
    // handler set afterwards would come too late.
    testsupport::onNextModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm每月請款總表轉Excel"));
        QCOMPARE(d->findChild<QStatusBar*>()->currentMessage(),
                 QStringLiteral("請輸入Excel檔存放路徑及檔名!!"));
        d->findChild<QLineEdit*>(QStringLiteral("txt存放Excel檔路徑"))->setText(path);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("scmd開始")), Qt::LeftButton);
        // Closes the dialog after the export so that the click that opened it can return.
        d->reject();
    });
    click(w.get(), QStringLiteral("ssc轉Excel檔"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("表一轉Excel成功"));
    // The typed name ends in .xls and the export adds an x: 總表.xls is written as 總表.xlsx, and the
    // message must show the name actually used.
    QCOMPARE(boxes.last(), QStringLiteral("檔案存放在：") + path + u'x');
    QVERIFY(QFile::exists(path + u'x'));
}

// The bad dates fail in different ways: 11413 and 1141301 have month 13, 1140230 is 30 February,
// and 114 is a year alone. The message need not repeat the box name: 日期 in daily sales is reported
// as 完工日期.
void ArWindowsTest::otherWindowsOpenAndCheck_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("dateBox");
    QTest::addColumn<QString>("badDate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::newRow("receivables") << "frm應收帳齡分析"
                                 << "txt請款年月_起"
                                 << "11413"
                                 << "「請款年月」日期輸入錯誤!"
                                 << "應收帳齡分析表";
    QTest::newRow("notes receivable") << "frm應收票據明細"
                                      << "txt日期_末"
                                      << "1140230"
                                      << "「日期」輸入錯誤!"
                                      << "收款票據明細表";
    QTest::newRow("salesperson performance") << "frm業績統計表"
                                             << "txt接單日期_起"
                                             << "1141301"
                                             << "「接單日期」日期輸入錯誤!"
                                             << "業績統計表";
    QTest::newRow("daily sales") << "frm每日銷貨明細"
                                 << "txt日期_起"
                                 << "114"
                                 << "「完工日期」日期輸入錯誤!"
                                 << "每日銷貨明細表";
}

// Seeds data for all four windows whatever the row, so that each has something to print once its
// date is valid. The same window is then tried with a bad date and again with its own default.
void ArWindowsTest::otherWindowsOpenAndCheck() {
    QFETCH(QString, window);
    QFETCH(QString, dateBox);
    QFETCH(QString, badDate);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    ScriptedMessages boxes;
    Sent sent;
    receiptfixtures::customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    staff(QStringLiteral("S1"), QStringLiteral("王"));
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {100});
    job(QStringLiteral("O2"), QStringLiteral("S1"), QStringLiteral("1140105"), 1000, 400, QString(""));
    FinishedOrder done{QStringLiteral("O3"), QStringLiteral("C1")};
    done.work = 500;
    finishedOrder(done);
    receipt(QStringLiteral("1140110001"), QStringLiteral("C1"), QStringLiteral("1140110"), 100,
            QStringLiteral("AB1"), QStringLiteral("1140210"), QStringLiteral("臺灣銀行"),
            {{QStringLiteral("11401"), 100, 0, {}}});
    std::unique_ptr<QWidget> w(app::createWindow(window));
    QVERIFY(w);
    w->show();
    // Opening alone must not raise a message; this has to run before the bad date adds one.
    QVERIFY(boxes.shown.isEmpty());
    // Keyed by the window names of the data rows. A new row needs an entry here, because value()
    // gives an empty file name for an unknown key.
    const QHash<QString, QString> shots{
        {QStringLiteral("frm應收帳齡分析"), QStringLiteral("receivables.png")},
        {QStringLiteral("frm應收票據明細"), QStringLiteral("notes_receivable.png")},
        {QStringLiteral("frm業績統計表"), QStringLiteral("sales_performance.png")},
        {QStringLiteral("frm每日銷貨明細"), QStringLiteral("daily_sales.png")}};
    testsupport::screenshot(w.get(), shots.value(window));
    QLineEdit* box = child<QLineEdit>(w.get(), dateBox);
    // Keeps the default before it is overwritten. Putting it back later also proves that the
    // window's own default passes its check.
    const QString good = box->text();
    QVERIFY(!good.isEmpty());
    box->setText(badDate);
    click(w.get(), QStringLiteral("ssc預覽列印"));
    QCOMPARE(boxes.last(), message);
    // The focus should return to the rejected box. This is only demanded when the window is
    // active, since an offscreen run may never activate it and then has no reliable focus widget.
    QCOMPARE(QApplication::focusWidget() == box || !w->isActiveWindow(), true);
    box->setText(good);
    click(w.get(), QStringLiteral("ssc預覽列印"));
    // Exactly one document shows both that the bad date delivered nothing and that the restored
    // one did.
    QCOMPARE(sent.docs.size(), 1);
    QVERIFY(sent.docs.first().texts(1).contains(caption));
}

ZANTHE_TEST_CLASS(ArWindowsTest)
#include "ar_windows_test.moc"
