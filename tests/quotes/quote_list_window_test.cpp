// The quotation list window offscreen: its defaults, the customer range checked against the
// customer list, an empty list, and the preview of the won and the not-won list.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "quote_fixture.h"
#include "quotes/quote_list_window.h"
#include "report/preview.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

using namespace quotetest;

namespace {
// The next modal dialog: its page count when it is a preview; then it is closed.
void countPreviewPages(int* pages) {
    testsupport::onNextModal([pages](QDialog* d) {
        if (auto* p = qobject_cast<report::PreviewWindow*>(d)) *pages = p->pageCount();
        d->reject();
    });
}
} // namespace

class QuoteListWindowTest : public quotetest::QuoteTestCase {
    Q_OBJECT
    std::unique_ptr<quotes::QuoteListWindow> w;
    std::unique_ptr<ScriptedMessages> msg;

    void open(const QString& mode) {
        w = std::make_unique<quotes::QuoteListWindow>(mode);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
        company();
    }
    void cleanup() {
        w.reset();
        msg.reset();
        testsupport::DbTestCase::cleanup();
    }
    void noCustomers();
    void defaultsAndPreview_data();
    void defaultsAndPreview();
    void unknownCodeWidensTheRange();
    void codePastTheBoxStopsThePrint();
};

void QuoteListWindowTest::noCustomers() {
    open(QStringLiteral("已成交明細表"));
    QCOMPARE(msg->last(), QStringLiteral("請先新增「客戶資料」!"));
    QVERIFY(w->dateBox(0)->text().isEmpty());
}

void QuoteListWindowTest::defaultsAndPreview_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("won") << "已成交明細表";
    QTest::newRow("not won") << "未成交明細表";
}

void QuoteListWindowTest::defaultsAndPreview() {
    QFETCH(QString, mode);
    customer("C1", "甲");
    customer("C2", "乙");
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 1, QStringLiteral("1151201"),
               QStringLiteral("Y"));
    storeQuote(QStringLiteral("115120002"), QStringLiteral("C2"), 1, QStringLiteral("1151231"),
               QStringLiteral("N"));
    storeQuote(QStringLiteral("115120003"), QStringLiteral("C2"), 1, QStringLiteral("1151215"),
               QStringLiteral("N"));
    storeQuote(QStringLiteral("115110001"), QStringLiteral("C2"), 1, QStringLiteral("1151130"),
               QStringLiteral("N"));
    open(mode);
    QCOMPARE(w->windowTitle(), mode);
    QCOMPARE(w->dateBox(0)->text(), QStringLiteral("1151201"));
    QCOMPARE(w->dateBox(1)->text(), QStringLiteral("1151231"));
    QCOMPARE(w->codeBox(0)->text(), QStringLiteral("C1")); // "0000" is not offered
    QCOMPARE(w->codeBox(1)->text(), QStringLiteral("C2"));
    QCOMPARE(w->nameLabel(1)->text(), QStringLiteral("乙"));
    int pages = 0;
    countPreviewPages(&pages);
    w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    QCOMPARE(pages, 1);
    // A bad date stops the print with its message.
    w->dateBox(1)->setText(QStringLiteral("1151232"));
    w->PrintQuoteList(true);
    QCOMPARE(msg->last(), QStringLiteral("「報價日期」日期輸入錯誤!"));
    // A range that holds nothing.
    w->dateBox(1)->setText(QStringLiteral("1151201"));
    w->codeBox(0)->setText(QStringLiteral("C2"));
    w->PrintQuoteList(true);
    QCOMPARE(msg->last(), QStringLiteral("查無任何資料!"));
}

void QuoteListWindowTest::unknownCodeWidensTheRange() {
    customer("C1", "甲");
    customer("C2", "乙");
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C2"), 1, QStringLiteral("1151201"),
               QStringLiteral("Y"));
    open(QStringLiteral("已成交明細表"));
    w->codeBox(0)->setText(QStringLiteral("乙"));
    w->codeBox(1)->setText(QStringLiteral("NOPE"));
    int pages = 0;
    countPreviewPages(&pages);
    w->PrintQuoteList(true);
    QCOMPARE(w->codeBox(0)->text(), QStringLiteral("C2")); // a short name becomes its code
    QCOMPARE(w->codeBox(1)->text(), QString());            // not listed: emptied, to the end
    QCOMPARE(pages, 1);
}

// A code pasted past its box is held whole and meets the one answer of every code box, at Enter
// (no customer list opens on it) and at the print, which shows nothing.
void QuoteListWindowTest::codePastTheBoxStopsThePrint() {
    customer("C1", "甲");
    open(QStringLiteral("已成交明細表"));
    QLineEdit* box = w->codeBox(1);
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("NOPE1234567"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("NOPE1234567"));
    QStringList opened;
    testsupport::onNextModal([&opened](QDialog* d) {
        opened << d->objectName();
        d->reject();
    });
    const QStringList refusal{QStringLiteral("「客戶代號」最多只可輸入10個字!")};
    msg->clear();
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(msg->texts(), refusal);
    msg->clear();
    w->PrintQuoteList(true);
    QCOMPARE(msg->texts(), refusal);
    QTest::qWait(60); // any list or preview would show by now
    QCOMPARE(opened, QStringList{});
    testsupport::dropPendingModalHandlers();
    QCOMPARE(box->text(), QStringLiteral("NOPE1234567"));
    QCOMPARE(QApplication::focusWidget(), box);
}

ZANTHE_TEST_CLASS(QuoteListWindowTest)
#include "quote_list_window_test.moc"
