// The statement windows offscreen: customer boxes, table and options chosen,
// preview laid out by the chosen description; range and customer refusals;
// the settings and notes dialogs.

#include "billing/statement_dialogs.h"
#include "billing/statement_layouts.h"
#include "billing/statement_window.h"
#include "statement_fixtures.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/messages.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace billing;
using namespace statementfixtures;

// Works the statement windows and their dialogs through controls found by object name, then checks
// the document laid out, the messages shown and what was stored. A handler installed before each
// test gathers messages in shown, so a refusal can be compared as text instead of halting the run.
// scene() comes before open(), because the window's customer boxes are expected to hold the codes
// on file as soon as it is up. Dialogs that a test expects are answered by a callback registered
// before the call that opens them, since that call does not return until the dialog closes.
class StatementWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<StatementWindow> w;
    QStringList shown;
    ui::MessageHandler oldHandler;

    // QVERIFY cannot be used in a function that returns a value, so a control that is not found
    // ends the whole run through qFatal(), with its name, before a null pointer is used.
    template <class T> T* child(const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    void open(StatementWork work) {
        w = new StatementWindow(work);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void scene() {
        // Both customers have a printing order in month 11401, so a range narrowed to C1 has
        // something to leave out. The finishing job in the same month serves the other window.
        addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
        addCustomer({QStringLiteral("C2"), QStringLiteral("乙")});
        Order o = simpleOrder(QStringLiteral("1140105001"), QStringLiteral("C1"), QStringLiteral("11401"),
                              QStringLiteral("1140105"), 1000);
        o.customerNo = QStringLiteral("PO-77");
        addOrder(o);
        addOrder(simpleOrder(QStringLiteral("1140106001"), QStringLiteral("C2"), QStringLiteral("11401"),
                             QStringLiteral("1140106"), 500));
        addFinishingJob(QStringLiteral("1140107001"), QStringLiteral("C1"), QStringLiteral("11401"),
                        QStringLiteral("1140107"), 300);
    }

private Q_SLOTS:
    void init() {
        // Qt Test calls init() and cleanup() by name around each test and finds the ones of this
        // class, so those of the base class have to be called by hand.
        testsupport::DbTestCase::init();
        shown.clear();
        oldHandler = ui::setMessageHandler([this](const ui::Message& m) {
            shown << m.title + QLatin1Char(':') + m.text;
            return true;
        });
    }
    void cleanup() {
        ui::setMessageHandler(oldHandler);
        // The dialog tests open no window; w is then null and deleting it does nothing. The window
        // goes before the base class cleans up, the reverse of the order of setting up.
        delete w;
        testsupport::DbTestCase::cleanup();
    }
    void previewOfTheChosenTable();
    void refusals_data();
    void refusals();
    void finishingWindow();
    void settingsDialog();
    void notesDialog();
};

void StatementWindowTest::previewOfTheChosenTable() {
    scene();
    open(StatementWork::Printing);
    QCOMPARE(child<QLineEdit>(QStringLiteral("txt客戶代號0"))->text(), QStringLiteral("C1"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("txt客戶代號1"))->text(), QStringLiteral("C2"));
    testsupport::screenshot(w, QStringLiteral("statement_printing.png"));

    auto* to = child<QLineEdit>(QStringLiteral("txt客戶代號1"));
    to->setFocus();
    to->setText(QStringLiteral("甲")); // a short name typed (key clicks take ASCII only)
    // Return makes the box resolve its text: 甲 becomes C1 and the label follows. The range is now
    // C1 to C1.
    QTest::keyClick(to, Qt::Key_Return);
    QCOMPARE(to->text(), QStringLiteral("C1"));
    QCOMPARE(child<QLabel>(QStringLiteral("lbl客戶簡稱1"))->text(), QStringLiteral("甲"));

    child<QLineEdit>(QStringLiteral("txt年月_起"))->setText(QStringLiteral("11401"));
    child<QLineEdit>(QStringLiteral("txt年月_末"))->setText(QStringLiteral("11401"));
    // The options count from 0, so 2 is the third table. click() is used because setChecked() does
    // not emit clicked().
    child<QRadioButton>(QStringLiteral("sopt選擇報表2"))->click();
    child<QCheckBox>(QStringLiteral("chk選項"))->click();
    QVERIFY(child<QWidget>(QStringLiteral("pic選項"))->isVisible());
    QVERIFY(!child<QPushButton>(QStringLiteral("ssc轉Excel檔"))->isVisible()); // table 3 has no workbook
    child<QCheckBox>(QStringLiteral("schk列印備註"))->click();
    testsupport::screenshot(w, QStringLiteral("statement_printing_options.png"));

    // Has to be registered first, as the preview runs modally inside click(). Rejecting it still
    // leaves the pages in lastDocument().
    testsupport::onNextModal([](QDialog* preview) { preview->reject(); });
    child<QPushButton>(QStringLiteral("ssc預覽列印"))->click();
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));

    // From here the same statement is built by hand from the window's own request: it picks the
    // layout description, the texts are loaded into a copy, and rows and extras are read through
    // that copy. Equal dumps show that the window laid out just this.
    const StatementRequest r = w->request();
    QCOMPARE(r.customerFrom, QStringLiteral("C1"));
    QCOMPARE(r.customerTo, QStringLiteral("C1"));
    const StatementLayoutDesc& d = ChooseStatementLayout(r);
    QCOMPARE(QString::fromUtf8(d.name), QStringLiteral("rpt代工請款明細_特殊1_xp"));
    StatementRequest loaded = r;
    LoadStatementTexts(loaded);
    const db::ListRows rows = StatementRows(loaded);
    StatementLayout layout(d, loaded, rows, LoadStatementExtras(loaded, rows));
    QCOMPARE(w->lastDocument().dump(), layout.run().dump());
    QVERIFY(w->lastDocument().texts(1).contains(QStringLiteral("甲股份有限公司")));
    // C2 has an order in the same month, so its name would turn up here if the upper customer box
    // were ignored.
    QVERIFY(!w->lastDocument().texts(1).contains(QStringLiteral("乙股份有限公司")));
}

// Each row spoils one box of an otherwise good request and gives the single message expected for
// it.
void StatementWindowTest::refusals_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("month 13") << "txt年月_起"
                              << "11413"
                              << "錯誤:「請款年月」日期輸入錯誤!";
    QTest::newRow("empty month") << "txt年月_末"
                                 << ""
                                 << "錯誤:「請款年月」日期輸入錯誤!";
    QTest::newRow("customer naming nobody") << "txt客戶代號1"
                                            << "NOBODY"
                                            << "訊息:查無此客戶: NOBODY";
    QTest::newRow("no rows") << "txt年月_起"
                             << "11312"
                             << "訊息:查無任何資料!";
}

void StatementWindowTest::refusals() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    scene();
    open(StatementWork::Printing);
    child<QLineEdit>(QStringLiteral("txt年月_起"))->setText(QStringLiteral("11401"));
    child<QLineEdit>(QStringLiteral("txt年月_末"))->setText(QStringLiteral("11401"));
    // The case without rows needs both months at 11312. With the start alone changed, the range
    // 11312 to 11401 would still find the January orders and go on to print.
    if (box == QStringLiteral("txt年月_起") && text == QLatin1String("11312"))
        child<QLineEdit>(QStringLiteral("txt年月_末"))->setText(text);
    // Comes last, so that the spoiled value replaces the good month set above.
    child<QLineEdit>(box)->setText(text);
    // A print dialog here would be a fault: turn it away rather than hang.
    QTimer guard;
    connect(&guard, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    // The timer repeats every 50 ms and also fires while click() is held inside a dialog's own
    // event loop.
    guard.start(50);
    child<QPushButton>(QStringLiteral("ssc列印"))->click();
    // Just one message and not a single page: a refused request has to stop before anything is
    // laid out.
    QCOMPARE(shown, QStringList{message});
    QVERIFY(w->lastDocument().pages.isEmpty());
}

void StatementWindowTest::finishingWindow() {
    scene();
    open(StatementWork::Finishing);
    testsupport::screenshot(w, QStringLiteral("statement_finishing.png"));
    // The month boxes have other names here than in the printing window: txt請款年月_起, not txt年月_起.
    child<QLineEdit>(QStringLiteral("txt請款年月_起"))->setText(QStringLiteral("11401"));
    child<QLineEdit>(QStringLiteral("txt請款年月_末"))->setText(QStringLiteral("11401"));
    child<QLineEdit>(QStringLiteral("txt客戶代號1"))->clear(); // an open upper end
    testsupport::onNextModal([](QDialog* preview) { preview->reject(); });
    child<QPushButton>(QStringLiteral("ssc預覽列印"))->click();
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
    QVERIFY(w->lastDocument().texts(1).contains(QStringLiteral("裝訂1140107001")));
}

void StatementWindowTest::settingsDialog() {
    StatementSettingsDialog d;
    d.findChild<QRadioButton*>(QStringLiteral("sopt設定1"))->setChecked(true);
    // 5000 lies beyond the upper limit of 3960 while 800 is allowed; one bad margin refuses the
    // whole form.
    d.findChild<QLineEdit*>(QStringLiteral("txt上邊界"))->setText(QStringLiteral("5000"));
    d.findChild<QLineEdit*>(QStringLiteral("txt下邊界"))->setText(QStringLiteral("800"));
    QVERIFY(!d.save());
    QCOMPARE(shown, QStringList{QStringLiteral("訊息:邊界須在 0 到 3960 之間!")});
    // The refused save stored nothing, not even the good margin.
    QVERIFY(!ReadStatementSettings());
    d.findChild<QLineEdit*>(QStringLiteral("txt上邊界"))->setText(QStringLiteral("300"));
    QVERIFY(d.save());
    const auto row = ReadStatementSettings();
    // Choosing sopt設定1 is read back as arrangement1 being false, which the names alone would not
    // tell.
    QVERIFY(row && !row->arrangement1);
    QCOMPARE(row->marginBottom, QStringLiteral("800"));
}

void StatementWindowTest::notesDialog() {
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    {
        CustomerNotesDialog d(QStringLiteral("C1"));
        d.show();
        testsupport::screenshot(&d, QStringLiteral("customer_notes.png"));
        // Rows and columns count from 1 in these calls: column 1 takes the month, column 2 the
        // note.
        d.grid()->setTextRC(1, 1, QStringLiteral("11401"));
        d.grid()->setTextRC(1, 2, QStringLiteral("一月另計運費"));
        d.grid()->setTextRC(2, 1, QStringLiteral("11401"));
        QVERIFY(!d.save());
        QCOMPARE(shown, QStringList{QStringLiteral("儲存錯誤:請款年月重複!")});
        d.grid()->setTextRC(2, 1, QStringLiteral("11402"));
        QVERIFY(d.save());
        QVERIFY(d.hasNotes());
    }
    // Read once the dialog is gone, so the count comes from the store. The row for 11402 counts
    // although it has a month and no note text.
    QCOMPARE(ReadStatementNotes(QStringLiteral("C1")).size(), 2);

    // The customer window's marker follows what a confirmed dialog leaves.
    testsupport::onNextModal([](QDialog* d) {
        // The cast relies on the notes dialog being the next modal dialog to open.
        auto* notes = static_cast<CustomerNotesDialog*>(d);
        notes->grid()->setTextRC(1, 1, QString());
        notes->grid()->setTextRC(1, 2, QString());
        notes->grid()->setTextRC(2, 1, QString());
        notes->grid()->setTextRC(2, 2, QString());
        d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
    });
    // The caller says true, that there are notes; the answer is false because the confirmed dialog
    // left none.
    QVERIFY(!EditCustomerNotes(QStringLiteral("C1"), true, nullptr));
    QVERIFY(ReadStatementNotes(QStringLiteral("C1")).isEmpty());
    testsupport::onNextModal(
        [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("scmd取消"))->click(); });
    // The store is empty by now, so this true can only be the flag passed in, handed back.
    QVERIFY(EditCustomerNotes(QStringLiteral("C1"), true, nullptr)); // cancelled: unchanged
}

ZANTHE_TEST_CLASS(StatementWindowTest)
#include "statement_window_test.moc"
