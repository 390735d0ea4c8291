// The pricing window's print page: a delivery note previewed to a page model,
// with its delivery fields stored first; the date checks of the daily list.

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/delivery_note_print_page.h"
#include "report/page.h"
#include "report/report.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::insertRow;

namespace {

// Keys the fixture's rows and the page under test, and comes back in the output title as
// 送貨單_D1040801.
const QString kPageOrder = QStringLiteral("D1040801");

// Stores a company, customer C01 with a phone number, the order and its 訂單印工 row. The customer has
// to be there for the tests that type C01 as the delivery code. Without a billing line the print
// button ends in 查無任何資料! instead of a note.
void pageFixture(bool withLines) {
    insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱")},
              QStringList{QStringLiteral("正大印刷")});
    insertRow(QStringLiteral("客戶資料"), {QStringLiteral("客戶代號"), QStringLiteral("電話1")},
              QStringList{QStringLiteral("C01"), QStringLiteral("02-2345")});
    insertRow(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號"), QStringLiteral("客戶代號")},
              QStringList{kPageOrder, QStringLiteral("C01")});
    // Only the order number goes in, so delivery fields found here later were written by the page.
    // The tests read this table without a WHERE, which relies on it holding this single row.
    insertRow(QStringLiteral("訂單印工"), {QStringLiteral("訂單單號")}, QStringList{kPageOrder});
    if (withLines)
        insertRow(QStringLiteral("請款明細表"),
                  {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                   QStringLiteral("序"), QStringLiteral("品名"), QStringLiteral("小計")},
                  QVariantList{kPageOrder, QStringLiteral("訂單"), QStringLiteral("1"), 0,
                               QStringLiteral("型錄"), QStringLiteral("1000")});
}

} // namespace

// Drives the page through its widget names and reads the outcome in three places: the recorded
// output calls, the scripted messages and the database. Settings, rights and the test day are
// process-wide, so init() and cleanup() reset them around each data row.
class DeliveryNotePrintPageTest : public testsupport::DbTestCase {
    Q_OBJECT

    QVector<report::Document> outputs;
    // Grows in step with outputs and titles: the same index in the three lists belongs to the same
    // output call.
    QVector<bool> previews;
    QStringList titles;

    // Opens the page with its output hook replaced, so a finished document lands in the lists. The
    // mode picks the panel: 送貨單 for the delivery note, an empty string for the daily list. The
    // hook captures this, so the page must not outlive the test object.
    std::unique_ptr<orders::DeliveryNotePrintPage> openPage(const QString& mode) {
        orders::PrintPageHooks hooks;
        hooks.output = [this](report::Document& doc, bool preview, QWidget*, const QString& title) {
            // The document arrives by reference; the copy keeps its pages readable after the hook
            // has returned.
            outputs << doc;
            previews << preview;
            titles << title;
        };
        auto page = std::make_unique<orders::DeliveryNotePrintPage>(kPageOrder, hooks);
        // Without show(), isVisible() would be false for both panels, whichever one the mode
        // selects.
        page->show();
        page->ShowPrintPanel(mode);
        return page;
    }
    // Looks for a line edit first and falls back to a combo box, so one of the two must carry the
    // name. setText() does not emit textEdited; the quantity test sends key events instead, to go
    // the way of real typing.
    static void setBox(QWidget* page, const char* name, const QString& text) {
        if (auto* e = page->findChild<QLineEdit*>(QString::fromUtf8(name)))
            e->setText(text);
        else
            page->findChild<QComboBox*>(QString::fromUtf8(name))->setCurrentText(text);
    }
    static void click(QWidget* page, const char* name) {
        page->findChild<QPushButton*>(QString::fromUtf8(name))->click();
    }

private Q_SLOTS:
    // Hides the base class's init(), so it must call it for the base set-up to happen. QtTest runs
    // this before each data row, so outputs.size() counts that row's calls alone.
    void init() {
        testsupport::DbTestCase::init();
        outputs.clear();
        previews.clear();
        titles.clear();
        // Settings outlive a test: a half-sheet paper of 11 left over would turn the page height
        // of 7920 expected by the preview test into 8391.
        app::state().SystemSettings = {};
    }
    // Undoes what dailyListDates() changes for the whole process, the rights and today's date, so
    // that later tests start from the pinned day again.
    void cleanup() {
        app::state().UserRights = {};
        testsupport::pinTestDay();
        db::closeConnection();
    }

    void previewStoresTheDeliveryFieldsAndLaysOutTheNote_data() {
        QTest::addColumn<bool>("amounts");
        QTest::newRow("without amounts") << false;
        QTest::newRow("with amounts") << true;
    }
    void previewStoresTheDeliveryFieldsAndLaysOutTheNote() {
        QFETCH(bool, amounts);
        pageFixture(true);
        ScriptedMessages messages;
        auto page = openPage(QStringLiteral("送貨單"));
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("span送貨單"))->isVisible());
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("span列印"))->isVisible());
        setBox(page.get(), "txt送貨日期", QStringLiteral("1040815"));
        setBox(page.get(), "txt送貨代號", QStringLiteral("C01"));
        setBox(page.get(), "txt送貨名稱", QStringLiteral("大華"));
        setBox(page.get(), "cbo送貨地址", QStringLiteral("台北市"));
        setBox(page.get(), "txt送貨數量", QStringLiteral("1200"));
        setBox(page.get(), "cbo送貨單位", QStringLiteral("令"));
        page->findChild<QCheckBox*>(QStringLiteral("chk金額"))->setChecked(amounts);
        click(page.get(), "ssc預覽列印");
        // The list holds the messages shown so far, so an empty one proves that neither storing
        // nor previewing complained.
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(outputs.size(), 1);
        QVERIFY(previews[0]);
        QCOMPARE(titles, QStringList{QStringLiteral("送貨單_") + kPageOrder});
        // texts() counts pages from 1, while the pages list is indexed from 0.
        const QStringList texts = outputs[0].texts(1);
        QVERIFY(texts.contains(QStringLiteral("104/08/15")));
        QVERIFY(texts.contains(QStringLiteral("1,200")));
        // The phone was not typed on the page; it comes from the stored record of customer C01.
        QVERIFY(texts.contains(QStringLiteral("02-2345")));
        // The amount caption must be there exactly when the box is ticked, so this one line covers
        // both data rows.
        QCOMPARE(texts.contains(QStringLiteral("金  額")), amounts);
        QCOMPARE(outputs[0].pages[0].height, 7920); // 點陣 is chosen when the page opens
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT "送貨日期", "送貨名稱", "送貨數量", "送貨單位" FROM "訂單印工")"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("1040815"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("大華"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("1200"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("令"));
    }

    // The half-sheet paper setting reaches the note on 點陣: its pages print on that paper, laid
    // out as on the half-letter sheet (A5 turned, which alone holds the note); on 噴墨、雷射 the
    // note keeps the printer's paper.
    void halfSheetPaperReachesTheNote_data() {
        QTest::addColumn<int>("printer"); // sopt印表機
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("height");
        QTest::newRow("點陣") << 0 << 11 << 8391;
        QTest::newRow("噴墨、雷射") << 1 << 0 << 16838;
    }
    void halfSheetPaperReachesTheNote() {
        QFETCH(int, printer);
        pageFixture(true);
        // Fixes what the printer's own paper is: the 噴墨、雷射 row reports paper 0 but gets its height
        // of 16838 from this A4 default.
        report::setDefaultPaper(report::A4);
        ScriptedMessages messages;
        app::state().SystemSettings.HalfSheetPaper = QStringLiteral("11");
        auto page = openPage(QStringLiteral("送貨單"));
        setBox(page.get(), "txt送貨代號", QStringLiteral("C01"));
        page->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt印表機"), printer))->click();
        click(page.get(), "ssc預覽列印");
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(outputs.size(), 1);
        QCOMPARE(outputs[0].pages.size(), 1);
        // QTEST compares with the column of the same name in the current data row, which is why
        // paper and height are not fetched above.
        QTEST(outputs[0].pages[0].paper, "paper");
        QTEST(outputs[0].pages[0].height, "height");
    }

    // The delivery quantity takes any key and is read whole when the note is printed: what is
    // no number is refused in its box, that refusal the only word, nothing stored or printed;
    // a plain figure is stored as shown.
    void deliveryQuantityReadWhole_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("12abc") << "12abc"
                               << "";
        // Beyond the range of a double, whose largest value is about 1.8e308. The next row, 1e5,
        // would fit easily but is refused as well, because exponent notation is no plain figure.
        QTest::newRow("1e309") << "1e309"
                               << "";
        QTest::newRow("1e5") << "1e5"
                             << "";
        QTest::newRow("grouped") << "1,200"
                                 << "1200";
    }
    void deliveryQuantityReadWhole() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        pageFixture(true);
        ScriptedMessages messages;
        auto page = openPage(QStringLiteral("送貨單"));
        auto* quantity = page->findChild<QLineEdit*>(QStringLiteral("txt送貨數量"));
        quantity->setFocus();
        QTest::keyClicks(quantity, typed);
        // Leaving the box could raise a message of its own. It would be recorded too, so the
        // comparison with a one-entry list below also proves that the refusal is not given twice.
        page->findChild<QLineEdit*>(QStringLiteral("txt送貨名稱"))->setFocus(); // the clerk moved on
        click(page.get(), "ssc預覽列印");
        const QVariant kept = db::scalar(QStringLiteral(R"(SELECT "送貨數量" FROM "訂單印工")"));
        if (!stored.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList());
            QCOMPARE(outputs.size(), 1);
            QCOMPARE(kept.toString(), stored);
            return;
        }
        QCOMPARE(messages.texts(), QStringList{"「送貨數量」不是正確的數字, 無法儲存!"});
        // click() does not move the focus, so only the refusal can have brought it back from the
        // name box. The window's focusWidget() is asked because it answers even when the window is
        // not active.
        QCOMPARE(page->window()->focusWidget(), static_cast<QWidget*>(quantity));
        QCOMPARE(quantity->text(), typed);
        QVERIFY(outputs.isEmpty());
        // Both forms count as not stored, since the fixture never gave this column a value.
        QVERIFY(kept.isNull() || kept.toString().isEmpty());
    }

    // Shows the order of the steps: the delivery fields are written before the lines are looked
    // up, so the name survives although the print run ends with a message and no document.
    void noLinesStillStoresTheFields() {
        pageFixture(false);
        ScriptedMessages messages;
        auto page = openPage(QStringLiteral("送貨單"));
        setBox(page.get(), "txt送貨名稱", QStringLiteral("大華"));
        click(page.get(), "ssc列印");
        QCOMPARE(messages.last(), QStringLiteral("查無任何資料!"));
        QVERIFY(outputs.isEmpty());
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "送貨名稱" FROM "訂單印工")")).toString(),
                 QStringLiteral("大華"));
    }

    void dailyListDates_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedFrom");
        const QString later = QStringLiteral("「每日銷貨明細」功能尚未包含在這個版本中。");
        // The same wrong date is reported in different words by the two buttons, so printing and
        // previewing need a row each.
        QTest::newRow("month 13 when printing") << "1041301"
                                                << "" << false << "「完工日期」日期輸入錯誤!"
                                                << "";
        QTest::newRow("month 13 when previewing") << "1041301"
                                                  << "" << true << "「日期」輸入錯誤!"
                                                  << "";
        // The first date is good, so the refusal comes from the second box: 104/02/31 has a valid
        // month but no such day.
        QTest::newRow("a day that does not exist") << "1040801"
                                                   << "1040231" << false << "「完工日期」日期輸入錯誤!"
                                                   << "";
        // Stored dates have seven digits, and the zero keeps them in order as text: 0990701 sorts
        // before 1040801, while 990701 would sort after it.
        QTest::newRow("six digits get their zero") << "990701"
                                                   << "" << false << later << "0990701";
        QTest::newRow("empty dates pass") << ""
                                          << "" << false << later << "";
        // The daily sales list is the 每日銷貨明細 function's report (character 9 of 加工).
        QTest::newRow("without its right") << "1040801"
                                           << "" << false << "你的權限無法使用該項功能!"
                                           << "";
    }
    void dailyListDates() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, preview);
        QFETCH(QString, message);
        QFETCH(QString, storedFrom);
        // Must come before the page is opened, which fills the boxes with the first and last day
        // of the current month. ROC years are Gregorian years less 1911, so August 2015 gives
        // 1040801 and 1040831.
        core::setTodayForTests(QDate(2015, 8, 15));
        ScriptedMessages messages;
        auto page = openPage(QString());
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("txt列印日期(0)"))->text(),
                 QStringLiteral("1040801"));
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("txt列印日期(1)"))->text(),
                 QStringLiteral("1040831"));
        // Cleared after opening, so the values checked at the end can only come from the click.
        app::state().PrintParameters = {};
        app::state().UserRights.DetailRightsProcessing =
            QTest::currentDataTag() == QByteArray("without its right") ? "111111110" : "111111111";
        setBox(page.get(), "txt列印日期(0)", from);
        setBox(page.get(), "txt列印日期(1)", to);
        click(page.get(), preview ? "ssc預覽列印" : "ssc列印");
        QCOMPARE(messages.last(), message);
        // Lets through only the message that the function is not included yet, which comes after
        // the dates and the right have passed. 「日期」輸入錯誤! also starts with 「 but lacks 每日, so
        // refused rows stop at the message.
        if (message.startsWith(u'「') && message.contains(QStringLiteral("每日"))) {
            QCOMPARE(app::state().PrintParameters.PrintDateFrom, storedFrom);
            // Rows that get here leave the second date empty; it becomes an upper bound that sorts
            // behind the seven-digit dates.
            QCOMPARE(app::state().PrintParameters.PrintDateTo, QStringLiteral("9999999"));
            QCOMPARE(app::state().PrintParameters.PrintOption1, QStringLiteral("已批價"));
        }
    }
};

ZANTHE_TEST_CLASS(DeliveryNotePrintPageTest)
#include "delivery_note_print_page_test.moc"
