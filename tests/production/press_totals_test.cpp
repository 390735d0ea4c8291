// Press totals: amounts per press from the billing lines, order counts from one grouped
// count checked against a count per press, the totals line and the range heading.

#include "core/rocdate.h"
#include "db/db.h"
#include "production/press_totals_store.h"
#include "production/press_totals_window.h"
#include "report/deliver.h"
#include "report/format.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/report_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace production;
using testsupport::insertRow;

namespace {
// Writes one order with its month row and one billing line per amount, numbered from 1. The
// amounts stay texts, so "1,000" reaches the table with its comma, and a null press is passed on
// as a null QVariant.
void billedOrder(const QString& no, const QVariant& press, const QString& date, const QString& month,
           const QStringList& amounts) {
    insertRow(QStringLiteral("訂單作業"), QStringList{"訂單單號", "接單日期", "客戶代號", "車別"},
              QVariantList{no, date, QStringLiteral("A01"), press});
    // The billing month is held here and not in the order, so a filter by month has to join this
    // table while a filter by dates does not.
    insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "請款年月"}, QStringList{no, month});
    int seq = 1;
    for (const QString& a : amounts)
        insertRow(QStringLiteral("請款明細表"), QStringList{"訂單單號", "類別", "序", "品名", "小計"},
                  QVariantList{no, QStringLiteral("1"), seq++, QStringLiteral("印工"), a});
}
} // namespace

class PressTotalsTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so a test may
    // add or change orders freely. The slot hides the base class's init, which therefore has to be
    // called by name, and before the first insert.
    void init() {
        testsupport::DbTestCase::init();
        // 2015 − 1911 = 104, so today prints as 104/08/15. The dialog's first values, 10408 and
        // 1040831, follow from this day.
        core::setTodayForTests(QDate(2015, 8, 15));
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"A01", "甲印刷"});
        billedOrder("O1", "海德堡", "1040805", "10408", {"1,000", "500"});
        billedOrder("O2", "海德堡", "1040806", "10408", {"250"});
        // The one order outside August: "months" and "open dates" take it in, "month" and "dates"
        // leave it out.
        billedOrder("O3", "小森", "1040901", "10409", {"700"});
        // The press is null here, which gives the report a line of its own with 100 and one order.
        billedOrder("O4", QVariant(), "1040807", "10408", {"100"});
        // An order of the press without billing lines is still counted.
        insertRow(QStringLiteral("訂單作業"), QStringList{"訂單單號", "接單日期", "車別"},
                  QStringList{"O5", "1040808", "海德堡"});
    }
    // The day set in init belongs to the whole program and not to this object, so it is replaced
    // here before the base class cleans up.
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    // Also feeds amountsAgreeWithTheBillingView. The bounds are five-digit months when byMonth is
    // set and seven-digit dates otherwise.
    void countsAgreeWithADirectCount_data() {
        QTest::addColumn<bool>("byMonth");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // O5 has no row in 訂單印工, so 海德堡 counts 2 orders by month (O1, O2) but 3 by dates (with
        // O5).
        QTest::newRow("month") << true << "10408" << "10408";
        QTest::newRow("months") << true << "10401" << "10412";
        QTest::newRow("dates") << false << "1040801" << "1040831";
        // Compared as texts, an empty lower bound lies below every date and 9999999 above, so this
        // range holds all five orders.
        QTest::newRow("open dates") << false << "" << "9999999";
    }
    void countsAgreeWithADirectCount() {
        QFETCH(bool, byMonth);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const PressTotalsFilter f{byMonth, from, to};
        // One grouped query yields all presses at once; the loop below asks again press by press
        // and holds the two answers together.
        const QHash<QString, int> counts = PressOrderCounts(f);
        for (const char* press : {"海德堡", "小森"}) {
            // The month form counts rows of the join, so an order with two 訂單印工 rows would count
            // twice in it; the date form reads the orders alone.
            const QString sql =
                byMonth ? QStringLiteral(R"(SELECT COUNT(o."訂單單號") FROM "訂單作業" o JOIN "訂單印工" p
                                            ON p."訂單單號" = o."訂單單號" WHERE o."車別" = ? AND p."請款年月" BETWEEN ? AND ?)")
                        : QStringLiteral(
                              R"(SELECT COUNT(*) FROM "訂單作業" WHERE "車別" = ? AND "接單日期" BETWEEN ? AND ?)");
            // value() gives 0 for a press that is not in the hash, which is right for 小森 in
            // "month", where the direct count is 0 too.
            QCOMPARE(counts.value(QString::fromUtf8(press)),
                     db::scalar(sql, {QString::fromUtf8(press), from, to}).toInt());
        }
    }

    // The totals read the tables directly; they must add up what 代工請款明細 lists.
    void amountsAgreeWithTheBillingView_data() { countsAgreeWithADirectCount_data(); }
    void amountsAgreeWithTheBillingView() {
        QFETCH(bool, byMonth);
        QFETCH(QString, from);
        QFETCH(QString, to);
        billedOrder("O6", "小森", "1040809", "10408", {"40"});
        // Whatever the view makes of this mark, the totals must make of it too: the test compares
        // the two sides and fixes no amount for O6.
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "印工批價" = 'Y' WHERE "訂單單號" = 'O6')"));
        billedOrder("O7", "小森", "1040810", "10408", {"30"});
        // A second month row for O7. A plain join would meet its billing line twice and turn 30
        // into 60, so this is where two differently written queries would part.
        insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "請款年月"}, QStringList{"O7", "10408"});
        const SqlQuery q = PressTotalsQuery({byMonth, from, to});
        QHash<QString, double> amounts;
        // A null press reads as an empty text here, the same key that COALESCE gives it in the
        // query on the view.
        for (QSqlQuery rows = db::exec(q.sql, q.args); rows.next();)
            amounts[rows.value(0).toString()] = rows.value(1).toDouble();
        // A column name cannot be bound to a placeholder, so it is put into the text; it is one of
        // these two literals.
        const QString column = byMonth ? QStringLiteral("請款年月") : QStringLiteral("接單日期");
        QSqlQuery view = db::exec(QStringLiteral(R"(SELECT COALESCE(o."車別", ''), SUM(val(v."小計"))
                                  FROM "代工請款明細" v JOIN "訂單作業" o ON o."訂單單號" = v."訂單單號"
                                  WHERE v."%1" BETWEEN ? AND ? GROUP BY COALESCE(o."車別", ''))")
                                      .arg(column),
                                  {from, to});
        int presses = 0;
        while (view.next()) {
            ++presses;
            // The default of -1 makes a press missing from the totals fail even where the view
            // adds up to 0.
            QCOMPARE(amounts.value(view.value(0).toString(), -1), view.value(1).toDouble());
        }
        // The loop finds presses the totals lack; this finds those they have beyond the view.
        QCOMPARE(amounts.size(), presses);
    }

    // August by month takes in O1, O2 and O4. O3 is billed in September and O5 has no month row,
    // so neither adds to the lines or the totals.
    void layoutLinesAndTotals() {
        PressTotalsReport r({true, QStringLiteral("10408"), QStringLiteral("10408")}, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        QCOMPARE(d.rows, 2); // the press-less line and 海德堡
        const QStringList t = d.texts(1);
        QVERIFY(t.contains(QStringLiteral("大華印刷廠")));
        QVERIFY(t.contains(QStringLiteral("請款年月：")));
        QVERIFY(t.contains(QStringLiteral("104/08")));
        QVERIFY(t.contains(QStringLiteral("104/08/15")));
        // indexOf gives -1 for a text that is not on the page, and the next check would then read
        // from the wrong place.
        const int heidelberg = t.indexOf(QStringLiteral("海德堡"));
        QVERIFY(heidelberg > 0);
        // 1,000 + 500 + 250 = 1,750 from the two orders O1 and O2.
        QCOMPARE(t.mid(heidelberg, 3), (QStringList{"海德堡", "1,750", "2"}));
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // The first 2 counts the printed lines, the 3 at the end the orders: 1,750 + 100 = 1,850
        // and 2 + 1 = 3.
        QCOMPARE(t.mid(total, 5), (QStringList{"合　　計：", "2", "件", "1,850", "3"}));
    }

    // Two presses' billing lines of a and b, as the billing text stores them, on a half unit or
    // adding past 15 digits: the amount total is a + b to units.
    void totalOnTheDigits_data() { testsupport::addPairRows(testsupport::printedTotalPairs(0)); }
    // October holds none of init's orders, so the total consists of these two lines alone.
    void totalOnTheDigits() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        billedOrder("Q1", "三菱", "1041005", "10410", {a});
        billedOrder("Q2", "光華", "1041006", "10410", {b});
        const QStringList t =
            PressTotalsReport({true, QStringLiteral("10410"), QStringLiteral("10410")}, QString())
                .run()
                .texts(1);
        // The expected figure is added first and rounded once. Rounding each line before adding
        // would differ: 0.4 + 0.4 is 0.8 and prints as 1, while two rounded zeros stay 0.
        QCOMPARE(
            t.mid(t.indexOf(QStringLiteral("合　　計：")), 5),
            (QStringList{"合　　計：", "2", "件",
                         report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0")), "2"}));
    }

    // The bounds are printed as given: 0990801 loses its leading zero, and 9999999 is split like a
    // date although no such day exists.
    void dateHeadingShowsTheFiller() {
        PressTotalsReport r({false, QStringLiteral("0990801"), QStringLiteral("9999999")}, QString());
        const QStringList t = r.run().texts(1);
        QVERIFY(t.contains(QStringLiteral("接單日期：")));
        QVERIFY(t.contains(QStringLiteral("99/08/01")));
        QVERIFY(t.contains(QStringLiteral("999/99/99")));
        const int small = t.indexOf(QStringLiteral("小森"));
        QCOMPARE(t.mid(small, 3), (QStringList{"小森", "700", "1"}));
    }

    void dialogChecksTheChosenRange() {
        ScriptedMessages msg;
        QList<report::Document> shown;
        // The hook keeps a reference to the local list, so it has to be emptied before the test
        // ends.
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        std::unique_ptr<ui::ReportDialog> d(createPressTotalsDialog());
        d->show();
        // The focus checked below is settled only once the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(d->box(QStringLiteral("txt年月_起"))->text(), QStringLiteral("10408"));
        QCOMPARE(d->box(QStringLiteral("txt接單日期_末"))->text(), QStringLiteral("1040831"));
        QCOMPARE(QApplication::focusWidget(), d->box(QStringLiteral("txt年月_起")));
        d->box(QStringLiteral("txt年月_末"))->clear();
        // The month range is the one chosen at first, so its empty end refuses the output and the
        // message names that range.
        QVERIFY(!d->press(ui::ReportOutput::Preview));
        QCOMPARE(msg.last(), QStringLiteral("「請款年月」日期輸入錯誤!"));
        // The other range is used, and only it is tested.
        d->option(QStringLiteral("sopt條件設定"), 1)->setChecked(true);
        d->box(QStringLiteral("txt接單日期_末"))->clear();
        // The end month is still empty at this point and no longer matters. The empty end date is
        // accepted, unlike the empty end month, and prints as 999/99/99.
        QVERIFY(d->press(ui::ReportOutput::Preview));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("999/99/99")));
        // A range without billing lines.
        d->box(QStringLiteral("txt接單日期_起"))->setText(QStringLiteral("1050101"));
        // The latest order is of 1040901, so nothing is found from 1050101 on. press() still
        // returns true: the input was valid, and the message alone tells that no document was
        // delivered.
        QVERIFY(d->press(ui::ReportOutput::Print));
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        QCOMPARE(shown.size(), 1);
        report::setDeliveryForTests({});
    }
};

ZANTHE_TEST_CLASS(PressTotalsTest)
#include "press_totals_test.moc"
