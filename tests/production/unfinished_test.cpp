// The unfinished-work lists: which orders the filters keep, the press runs, the short
// order numbers, per-press pages and page numbers, and the dialog handing a layout on.

#include "core/rocdate.h"
#include "db/db.h"
#include "production/unfinished_window.h"
#include "report/deliver.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/report_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace production;
using testsupport::insertRow;

namespace {
// Stores one order whose paper and colour figures are fixed, so that tests can name the results in
// advance: 1000 sheets cut 8 up over 2 forms give 4,000 impressions, or 32,000 when multiplied by
// the 4+4 colours. Press and finish date are QVariant because a null and an empty text are
// different cases here, and a QString parameter would blur them.
void unfinishedOrder(const QString& no, const QString& customer, const QVariant& press, const QVariant& done,
           const QString& date = QStringLiteral("1040805"), const QString& size = QStringLiteral("菊8")) {
    insertRow(QStringLiteral("訂單作業"),
              QStringList{"訂單單號", "接單日期", "客戶代號", "車別", "完工日期", "印件名稱1", "開數1", "開數2",
                          "用紙數量1", "用紙數量2", "台數", "色數正", "色數反"},
              QVariantList{no, date, customer, press, done, QStringLiteral("月刊"), size, "8", "1000", "50", "2", "4",
                           "4"});
}

// The numbers come back in the order the query delivers them, so a comparison with a list checks
// the sorting as well as the selection. The filter's values travel beside the SQL in args.
QStringList unfinishedListed(const UnfinishedFilter& f) {
    const SqlQuery q = UnfinishedQuery(f);
    QSqlQuery rows = db::exec(q.sql, q.args);
    QStringList out;
    while (rows.next())
        out << rows.value(QStringLiteral("訂單單號")).toString();
    return out;
}

// Returns the page counted from 1, or 0 when the text is nowhere. The match is against whole
// printed texts, not parts of them: searching for 小森 does not find a longer text that contains it.
int unfinishedPageOf(const report::Document& d, const QString& text, int from = 1) {
    for (int p = from; p <= d.pages.size(); ++p)
        if (d.texts(p).contains(text)) return p;
    return 0;
}
} // namespace

// Every test starts from the same six orders and the same fixed clock. The tests go from the
// query, through the calculation and number helpers, to the finished report pages, and end with
// the dialog that starts a report from its boxes.
class UnfinishedTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so what one row adds is not meant for
    // the next. The base class goes first because the inserts below need its database. The clock
    // stands at 15 August 2015, year 104 in ROC dates, which is where the 1040801 to 1040831 of
    // the dialog and the 104/08/15 14:05 of the pages come from.
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 15));
        core::setTimeForTests(QTime(14, 5));
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"A01", "甲印刷"});
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"B02", "乙出版"});
        insertRow("公司基本資料", QStringList{"公司名稱"}, QStringList{"大華印刷廠"});
        // The expected lists and row counts below depend on exactly these orders. A seventh would
        // have to be added to the lists in filters_data, and one on 海德堡 would also change the 62
        // rows in pagesPerPress.
        unfinishedOrder("104080001", "A01", "海德堡", QVariant());         // null finish date
        unfinishedOrder("104080002", "B02", "海德堡", "");                 // empty finish date
        unfinishedOrder("104080003", "A01", "小森", "1040810");            // finished
        unfinishedOrder("104080004", "B02", QVariant(), QVariant());      // no press
        unfinishedOrder("104080005", "Z99", "小森", "", "1040901");       // customer missing, next month
        unfinishedOrder("104080006", "A01", "", QVariant(), "1040802", "菊4");
    }
    // Date and time are set through free functions and would outlast this object, so they are put
    // back here before the base class finishes.
    void cleanup() {
        testsupport::pinTestDay();
        core::setTimeForTests({});
        testsupport::DbTestCase::cleanup();
    }

    void filters_data() {
        QTest::addColumn<QString>("dateTo");
        QTest::addColumn<QString>("orderFrom");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("bySize");
        QTest::addColumn<QStringList>("orders");
        // Empty texts set no condition: a NULL press or an unknown customer is listed.
        QTest::newRow("everything unfinished, by size")
            << "9999999" << "" << "" << "" << "" << true
            << QStringList{"104080006", "104080004", "104080005", "104080001", "104080002"};
        // Compared with the row above, 104080004 and 104080006 change places and the rest stays.
        // Both have no press, one as null and one as empty text, and count as one group at the
        // top. Within a press, size decides first (菊4 before 菊8) when bySize is set, otherwise the
        // number does.
        QTest::newRow("by number") << "9999999" << "" << "" << "" << "" << false
                                   << QStringList{"104080004", "104080006", "104080005", "104080001", "104080002"};
        // Drops 104080005, which is dated 1040901, one day past the limit.
        QTest::newRow("date range") << "1040831" << "" << "" << "" << "" << true
                                    << QStringList{"104080006", "104080004", "104080001", "104080002"};
        QTest::newRow("order range") << "9999999" << "104080002" << "" << "" << "" << true
                                     << QStringList{"104080006", "104080004", "104080005", "104080002"};
        // One character from the middle of 海德堡 is enough. Orders with a null or empty press drop
        // out as soon as this condition is set.
        QTest::newRow("press contained") << "9999999" << "" << "" << "" << "德" << true
                                         << QStringList{"104080001", "104080002"};
        // With no code, the typed text is looked for inside the short name: 乙 finds the orders of
        // 乙出版.
        QTest::newRow("part of a short name") << "9999999" << "" << "乙" << "" << "" << true
                                              << QStringList{"104080004", "104080002"};
        // With a code given, the customer is matched by that code. The text A01 occurs in no short
        // name, so a name search would list nothing here.
        QTest::newRow("exact customer") << "9999999" << "" << "A01" << "A01" << "" << true
                                        << QStringList{"104080006", "104080001"};
        // The quote is looked for like any other character. No customer matches it, so the list is
        // empty; had it become part of the SQL, the statement would fail instead.
        QTest::newRow("a quote is a character") << "9999999" << "" << "'" << "" << "" << true << QStringList{};
    }
    void filters() {
        QFETCH(QString, dateTo);
        QFETCH(QString, orderFrom);
        QFETCH(QString, customer);
        QFETCH(QString, code);
        QFETCH(QString, press);
        QFETCH(bool, bySize);
        QFETCH(QStringList, orders);
        UnfinishedFilter f;
        f.dateTo = dateTo;
        f.orderFrom = orderFrom;
        // The pair is the text in the box followed by the code that belongs to it. Fields not set
        // in this test, such as the last order number, keep the defaults of UnfinishedFilter.
        f.customer = {customer, code};
        f.press = press;
        f.bySize = bySize;
        QCOMPARE(unfinishedListed(f), orders);
        // The yes-or-no query has to agree with the list under the same filter, including the row
        // that expects no orders.
        QCOMPARE(HasUnfinished(f), !orders.isEmpty());
    }

    void runs_data() {
        QTest::addColumn<QString>("forms");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("timesColours");
        QTest::addColumn<double>("ordered");
        QTest::addColumn<double>("spoilage");
        // 開數2 8, 用紙數量1 1000, 用紙數量2 50
        QTest::newRow("2 forms, choice 1") << "2" << "4" << "4" << false << 4000.0 << 200.0;
        // The base is 1000 × 8 / 2 = 4000 and 50 × 8 / 2 = 200. Front and back colours are added,
        // 4 + 4 = 8, and multiply both figures: 32000 and 1600.
        QTest::newRow("2 forms, times colours") << "2" << "4" << "4" << true << 32000.0 << 1600.0;
        // Dividing by 0.5 would double the figure to 16000; it stays at 1000 × 8 = 8000.
        QTest::newRow("0.5 forms: not divided") << "0.5" << "4" << "1" << false << 8000.0 << 400.0;
        // Zero forms must not lead to a division, and colours that add up to nothing must not turn
        // the result into 0 although timesColours is set. Both steps are left out and 8000
        // remains. The next row shows the same for an empty form count and zeros as colours.
        QTest::newRow("0 forms") << "0" << "" << "" << true << 8000.0 << 400.0;
        QTest::newRow("empty forms") << "" << "0" << "0" << true << 8000.0 << 400.0;
        // 8000 / 3 is 2666.67 and becomes 2667, while 400 / 3 is 133.33 and becomes 133, so each
        // figure is rounded to a whole number by itself.
        QTest::newRow("3 forms, halves away") << "3" << "1" << "0" << false << 2667.0 << 133.0;
        // The figures come as text and may carry a unit: 2台 counts as 2 and 4色 as 4. That gives
        // 8000 / 2 × 4 = 16000, and 400 / 2 × 4 = 800 for the spoilage.
        QTest::newRow("leading number of a text") << "2台" << "4色" << "" << true << 16000.0 << 800.0;
    }
    void runs() {
        QFETCH(QString, forms);
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(bool, timesColours);
        QFETCH(double, ordered);
        QFETCH(double, spoilage);
        const PressRuns r = UnfinishedRuns("8", "1000", "50", forms, front, back, timesColours);
        QCOMPARE(r.ordered, ordered);
        QCOMPARE(r.spoilage, spoilage);
    }

    // Numbers of nine or ten characters lose their first three, which hold the ROC year: 104080001
    // becomes 080001. The lengths on either side, eight and eleven, are shown whole.
    void shortNumbers_data() {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("shown");
        QTest::newRow("9") << "104080001" << "080001";
        QTest::newRow("10") << "1040800012" << "0800012";
        QTest::newRow("8") << "10408001" << "10408001";
        QTest::newRow("11") << "10408000123" << "10408000123";
    }
    void shortNumbers() {
        QFETCH(QString, no);
        QFETCH(QString, shown);
        QCOMPARE(ShortOrderNumber(no), shown);
    }

    // Each press on its own pages numbered from 1; the heading on every page.
    void pagesPerPress_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("portrait") << int(UnfinishedLayout::Portrait);
        QTest::newRow("plate work") << int(UnfinishedLayout::PlateWork);
        QTest::newRow("landscape") << int(UnfinishedLayout::Landscape);
    }
    void pagesPerPress() {
        QFETCH(int, layout);
        // Adds sixty orders, 104081010 to 104081069. Starting at 10 keeps the numbers at nine
        // characters. With 104080001 and 104080002 from init the press has 62, enough to run past
        // one page in all three layouts.
        for (int i = 10; i < 70; ++i)
            unfinishedOrder(QStringLiteral("1040810%1").arg(i), "A01", "海德堡", QVariant());
        UnfinishedFilter f;
        f.press = QStringLiteral("海德堡");
        UnfinishedReport r(UnfinishedLayout(layout), f, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        QCOMPARE(d.rows, 62);
        QVERIFY(d.pages.size() >= 2);
        // With a single press chosen, its page numbers and those of the document are the same, so
        // p can be looked for directly.
        for (int p = 1; p <= d.pages.size(); ++p) {
            const QStringList t = d.texts(p);
            QVERIFY2(t.contains(QString::number(p)), qPrintable(t.join(u'|')));
            QVERIFY(t.contains(QStringLiteral("海德堡")));
            QVERIFY(t.contains(QStringLiteral("104/08/15 14:05")));
        }
        // The 機長 line closes a press and is looked for on its last page.
        QVERIFY(d.texts(d.pages.size()).contains(QStringLiteral("機長")));
        // The landscape heading prints company and title as one text, while the other two layouts
        // print the company by itself. Since contains compares whole texts, the expected string
        // has to differ.
        const QString company = layout == int(UnfinishedLayout::Landscape) ? QStringLiteral("大華印刷廠 － 未完工明細表")
                                                                           : QStringLiteral("大華印刷廠");
        QVERIFY(d.texts(1).contains(company));

        // Two presses: the second starts a new page at 1.
        UnfinishedReport all(UnfinishedLayout(layout), UnfinishedFilter{}, QString());
        const report::Document both = all.run();
        const int small = unfinishedPageOf(both, QStringLiteral("小森"));
        // Orders without a press come first in the list and take the first page, so 小森 starts
        // later. The condition also rejects 0, the answer for a text not found, and makes small -
        // 1 a real page for the last check.
        QVERIFY(small > 1);
        QVERIFY(!both.texts(small).contains(QStringLiteral("海德堡")));
        // The document is already past its first page here, so a printed 1 shows that the count
        // started again with this press.
        QVERIFY(both.texts(small).contains(QStringLiteral("1")));
        QVERIFY(both.texts(small - 1).contains(QStringLiteral("機長")));
    }

    // An upper limit of 104080001 leaves one order, so the figures found on the page can come from
    // that order alone. They are the 4+4 case of runs_data, printed with thousands separators.
    void detailFigures() {
        UnfinishedFilter f;
        f.orderTo = QStringLiteral("104080001");
        f.timesColours = true;
        UnfinishedReport r(UnfinishedLayout::PlateWork, f, QString());
        const report::Document d = r.run();
        const QStringList t = d.texts(1);
        QVERIFY(t.contains(QStringLiteral("080001")));
        QVERIFY(t.contains(QStringLiteral("4+4")));
        QVERIFY(t.contains(QStringLiteral("32,000")));
        QVERIFY(t.contains(QStringLiteral("1,600")));
    }

    void dialogPreviews() {
        ScriptedMessages msg;
        QList<report::Document> shown;
        QList<bool> previews;
        // Takes the place of the real delivery, so that no preview window opens and the finished
        // documents can be examined. The handler refers to the two local lists, and the last line
        // of the test takes it out again.
        report::setDeliveryForTests([&](const report::Document& d, bool preview, QWidget*) {
            shown << d;
            previews << preview;
        });
        std::unique_ptr<ui::ReportDialog> d(createUnfinishedWorkDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // The date boxes open with the first and last day of the current month, taken from the day
        // set in init. The last number is filled with z, which sorts after any order number made
        // of digits and so leaves the range open.
        QCOMPARE(d->box(QStringLiteral("txt日期_起"))->text(), QStringLiteral("1040801"));
        QCOMPARE(d->box(QStringLiteral("txt日期_末"))->text(), QStringLiteral("1040831"));
        QCOMPARE(d->box(QStringLiteral("txt單號_末"))->text(), QStringLiteral("zzzzzzzzzz"));
        // 列印版務 only beside the portrait choices.
        d->option(QStringLiteral("sopt選擇報表"), 3)->setChecked(true);
        // isHidden asks whether the box itself was hidden; isVisible would also depend on the
        // windows around it.
        QVERIFY(d->check(QStringLiteral("schk版務"))->isHidden());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QVERIFY(previews[0]);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("大華印刷廠 － 未完工明細表")));
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("32,000"))); // 橫印2: times 8 colours
        // Nothing in range: told so, nothing shown.
        d->box(QStringLiteral("txt日期_起"))->setText(QStringLiteral("1050101"));
        d->box(QStringLiteral("txt日期_末"))->clear();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        // Still one document, the one from the first click: the second click ended in the message
        // and delivered nothing.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        report::setDeliveryForTests({});
    }
};

ZANTHE_TEST_CLASS(UnfinishedTest)
#include "unfinished_test.moc"
