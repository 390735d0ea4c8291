// Output and capacity: the two views, the finish-state and press filters, per-press
// subtotals, an order's columns and extra charge once per press, the time text, and
// the dialog's range choice.

#include "core/rocdate.h"
#include "db/db.h"
#include "production/capacity_window.h"
#include "report/deliver.h"
#include "report/format.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/report_dialog.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace production;
using testsupport::insertRow;

namespace {
// Stores one order received on 1040805, that is year 104 (2015), month 08, day 05, with an output
// of 2. Press and finish date are QVariant so that a test can store NULL and an empty text as
// different cases. `orderCharge` is the order's own printing charge, which is separate from a
// charge row in 訂單印工.
void capacityOrder(const QString& no, const QVariant& press, const QVariant& done, double orderCharge,
                   double extra) {
    insertRow(QStringLiteral("訂單作業"),
              QStringList{"訂單單號", "接單日期", "完工日期", "車別", "客戶代號", "印件名稱1", "印工小計", "另收小計1",
                          "下車數量"},
              QVariantList{no, QStringLiteral("1040805"), done, press, QStringLiteral("A01"), QStringLiteral("月刊"),
                           orderCharge, extra, 2});
}
// The on and off times are the same for each run, an hour apart, while `minutes` goes into its own
// column. Expected times in the tests add up that column, not the clock times.
void run(const QString& no, int seq, const QString& press, double minutes) {
    insertRow(QStringLiteral("訂單耗時"), QStringList{"訂單單號", "序", "車別", "上機日期", "上機時間", "下機時間", "分", "台數"},
              QVariantList{no, seq, press, QStringLiteral("1040811"), QStringLiteral("08:00"), QStringLiteral("09:00"),
                           minutes, 1});
}
// Gives the order numbers in the order the query returns them and keeps repeats, so both the
// sorting and the one-row-per-run view can be compared.
QStringList capacityListed(const CapacityFilter& f) {
    const SqlQuery q = CapacityQuery(f);
    QSqlQuery rows = db::exec(q.sql, q.args);
    QStringList out;
    while (rows.next())
        out << rows.value(QStringLiteral("訂單單號")).toString();
    return out;
}
} // namespace

// Each test starts from the same four orders and five runs, made in init. The filters are checked
// on the bare query, the sums and page breaks on the texts of the finished report, and the range
// choice through the real dialog. Expected figures are worked out by hand from the rows in init,
// so a change there moves numbers in several tests.
class CapacityTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. It hides the
    // base class's init, so the base version has to be called explicitly, before the first insert.
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 15));
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"A01", "甲印刷"});
        // P1's own charge is 0 and its 1000 comes from the 訂單印工 row below, so a report that reads
        // the wrong source shows up in the subtotal.
        capacityOrder("P1", "海德堡", "1040810", 0, 100);
        insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "印工小計"}, QVariantList{"P1", 1000});
        capacityOrder("P2", "海德堡", QVariant(), 500, 0); // unpriced: its own 印工小計 is used
        capacityOrder("P3", "小森", "1040812", 0, 0);
        // P2 has NULL as its finish date and P4 an empty text; both count as unfinished. P4 also
        // has no press, which a filter on presses must not lose by accident.
        capacityOrder("P4", QVariant(), "", 0, 0);
        run("P1", 1, "海德堡", 30);
        // The half minute makes P1's time on 海德堡 30 + 30.5 + 30 = 90.5, a tie that shows how the
        // report rounds.
        run("P1", 2, "海德堡", 30.5);
        run("P1", 3, "海德堡", 30);
        run("P1", 4, "小森", 15);
        run("P3", 1, "小森", 59);
    }
    // The day set in init outlasts a single test, so it is pinned again here before the base class
    // cleans up.
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    void timeText_data() {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("text");
        // Ties go to the even minute: 90.5 becomes 90, or 1:30, and 91.5 becomes 92, or 1:32.
        // Rounding halves up would give 1:31 for the first.
        QTest::newRow("90.5 to even") << 90.5 << "1時30分";
        QTest::newRow("91.5 to even") << 91.5 << "1時32分";
        QTest::newRow("135") << 135.0 << "2時15分";
        QTest::newRow("59") << 59.0 << "0時59分";
    }
    void timeText() {
        QFETCH(double, minutes);
        QFETCH(QString, text);
        QCOMPARE(HoursAndMinutes(minutes), text);
    }

    void filters_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("times");
        QTest::addColumn<QStringList>("orders");
        QTest::newRow("finished") << 1 << "已完工" << "" << false << QStringList{"P3", "P1"};
        // P4, without a press, sorts before P2 on 海德堡.
        QTest::newRow("unfinished, a NULL press too") << 1 << "未完工" << "" << false << QStringList{"P4", "P2"};
        QTest::newRow("all") << 1 << "全部" << "" << false << QStringList{"P4", "P3", "P1", "P2"};
        QTest::newRow("press contained") << 1 << "全部" << "德" << false << QStringList{"P1", "P2"};
        // No dates are given, yet P2 is missing: its finish date is NULL, while P4's empty text
        // still passes.
        QTest::newRow("finish dates: no state") << 2 << "" << "" << false << QStringList{"P4", "P3", "P1"};
        // One row per run, grouped by press: P1 and P3 on 小森, then P1 three times on 海德堡. P2 and
        // P4 have no runs and drop out.
        QTest::newRow("runs by machine-on date") << 0 << "全部" << "" << true
                                                 << QStringList{"P1", "P3", "P1", "P1", "P1"};
        // P1 is listed although its order names 海德堡, because in this view the filter looks at the
        // press of the run.
        QTest::newRow("runs of a press") << 0 << "全部" << "小森" << true << QStringList{"P1", "P3"};
    }
    void filters() {
        QFETCH(int, range);
        QFETCH(QString, state);
        QFETCH(QString, press);
        QFETCH(bool, times);
        QFETCH(QStringList, orders);
        CapacityFilter f;
        // The rows give the range as a number that is cast to the enum, so reordering its
        // enumerators would change what each row tests.
        f.range = CapacityFilter::Range(range);
        f.finishState = state;
        f.press = press;
        f.withTimes = times;
        QCOMPARE(capacityListed(f), orders);
    }

    void orderLinesAndSubtotals() {
        CapacityFilter f;
        f.finishState = QStringLiteral("全部");
        f.press = QStringLiteral("海德堡");
        CapacityReport r(f, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        QCOMPARE(d.pages.size(), 1);
        const QStringList t = d.texts(1);
        QVERIFY(t.contains(QStringLiteral("全部")));
        QVERIFY(t.contains(QStringLiteral("1,000")));
        QVERIFY(t.contains(QStringLiteral("500")));
        const int sub = t.indexOf(QStringLiteral("車別小計："));
        // The texts after the label are the printing charge, 1000 + 500, the extra charge, 100 +
        // 0, and the output, 2 + 2. If the label is missing the slice cannot hold it and the
        // comparison fails.
        QCOMPARE(t.mid(sub, 4), (QStringList{"車別小計：", "1,500", "100", "4"}));
    }

    void runsPerPress() {
        CapacityFilter f;
        f.range = CapacityFilter::MachineOn;
        f.finishState = QStringLiteral("全部");
        f.withTimes = true;
        CapacityReport r(f, QString());
        const report::Document d = r.run();
        QCOMPARE(d.pages.size(), 2); // 小森, then 海德堡, each from page 1
        const QStringList small = d.texts(1), big = d.texts(2);
        QVERIFY(small.contains(QStringLiteral("小森")));
        QCOMPARE(small.count(QStringLiteral("P1")), 1); // again in its second press
        QCOMPARE(big.count(QStringLiteral("P1")), 1);   // once over three runs
        QCOMPARE(big.count(QStringLiteral("104/08/11")), 3);
        const int sub = big.indexOf(QStringLiteral("車別小計："));
        // 印工 with the first run only, 另收 once, 3 runs, 90.5 minutes.
        QCOMPARE(big.mid(sub, 5), (QStringList{"車別小計：", "1,000", "100", "3", "車"}));
        QVERIFY(big.contains(QStringLiteral("1時30分")));
        const int smallSub = small.indexOf(QStringLiteral("車別小計："));
        // P1's charge went with its first run, on the other press, so it adds 0 here, but its
        // extra charge of 100 counts once on each press. P3 adds nothing to either.
        QCOMPARE(small.mid(smallSub, 3), (QStringList{"車別小計：", "0", "100"}));
        // 15 minutes of P1 and 59 of P3 make 74.
        QVERIFY(small.contains(QStringLiteral("1時14分")));
    }

    // Two orders of a press whose printing charge, extras and output are a and b, on a half
    // unit (of the order list's units, of the run list's runs to two places) or adding past 15
    // digits: the press subtotals are a + b in each column's format.
    void subtotalsOnTheDigits_data() {
        QTest::addColumn<bool>("times");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        for (bool times : {false, true})
            for (const auto& p : testsupport::printedTotalPairs(times ? 2 : 0))
                QTest::addRow("%s %s", times ? "runs" : "orders", qPrintable(testsupport::pairName(p)))
                    << times << p.first << p.second;
    }
    // The figures travel as text: they are stored as doubles, but the expected sum is formed from
    // the two texts, so it does not inherit a binary rounding error from adding doubles.
    void subtotalsOnTheDigits() {
        QFETCH(bool, times);
        QFETCH(QString, a);
        QFETCH(QString, b);
        int n = 0;
        for (const QString& figure : {a, b}) {
            const QString no = QStringLiteral("Q%1").arg(++n);
            const double f = figure.toDouble();
            insertRow(QStringLiteral("訂單作業"),
                      QStringList{"訂單單號", "接單日期", "完工日期", "車別", "客戶代號", "印件名稱1",
                                  "印工小計", "另收小計1", "下車數量"},
                      QVariantList{no, QStringLiteral("1040805"), QStringLiteral("1040810"),
                                   QStringLiteral("三菱"), QStringLiteral("A01"), QStringLiteral("月刊"),
                                   times ? 0.0 : f, f, f});
            // The order list is complete with the order row. The run list also needs a charge row
            // and a run, and there the order's own charge was set to 0 so that `f` can come only
            // from 訂單印工.
            if (!times) continue;
            insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "印工小計"}, QVariantList{no, f});
            insertRow(QStringLiteral("訂單耗時"),
                      QStringList{"訂單單號", "序", "車別", "上機日期", "分", "台數"},
                      QVariantList{no, 1, QStringLiteral("三菱"), QStringLiteral("1040811"), 60, f});
        }
        CapacityFilter f;
        f.range = times ? CapacityFilter::MachineOn : CapacityFilter::OrderDate;
        f.finishState = QStringLiteral("全部");
        // None of the orders from init is on this press, so the subtotal holds just the two
        // inserted here.
        f.press = QStringLiteral("三菱");
        f.withTimes = times;
        const QStringList t = CapacityReport(f, QString()).run().texts(1);
        const QString sum = testsupport::figureSum(a, b);
        const QString units = report::formatValue(sum, QStringLiteral("#,##0"));
        // Both charges print in whole units. The third figure is the order's output in one view
        // and the number of runs in the other, where up to two decimals are kept.
        QCOMPARE(t.mid(t.indexOf(QStringLiteral("車別小計：")), 4),
                 (QStringList{"車別小計：", units, units,
                              report::formatValue(sum, times ? QStringLiteral("#,##0.##")
                                                             : QStringLiteral("#,##0"))}));
    }

    void dialogChoosesTheRange() {
        ScriptedMessages msg;
        QList<report::Document> shown;
        // The hook collects each delivered document through a reference to the local list, so it
        // is usable only while this function runs.
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        std::unique_ptr<ui::ReportDialog> d(createCapacityDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QVERIFY(d->option(QStringLiteral("sopt條件設定"), 1)->isChecked());
        QVERIFY(d->box(QStringLiteral("txt上機日期_起"))->isHidden());
        QCOMPARE(QApplication::focusWidget(), d->box(QStringLiteral("txt接單日期_起")));
        // Switching to the run report brings up the machine-on box and moves the range choice to
        // option 0 by itself.
        d->option(QStringLiteral("sopt選擇報表"), 1)->setChecked(true);
        QVERIFY(!d->box(QStringLiteral("txt上機日期_起"))->isHidden());
        QVERIFY(d->option(QStringLiteral("sopt條件設定"), 0)->isChecked());
        d->box(QStringLiteral("txt接單日期_起"))->setText(QStringLiteral("1041399")); // not the chosen range
        d->option(QStringLiteral("sopt完工狀態"), 2)->setChecked(true);
        QVERIFY(d->press(ui::ReportOutput::Preview));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("1時14分")));
        // Back on the order list the range is the order date again, so the impossible date typed
        // earlier, month 13 and day 99, is now checked and stops the report.
        d->option(QStringLiteral("sopt選擇報表"), 0)->setChecked(true);
        QVERIFY(d->box(QStringLiteral("txt上機日期_起"))->isHidden());
        QVERIFY(!d->press(ui::ReportOutput::Preview));
        QCOMPARE(msg.last(), QStringLiteral("「接單日期」日期輸入錯誤!"));
        d->option(QStringLiteral("sopt條件設定"), 2)->setChecked(true);
        // With finish dates as the range the state choice disappears, as in the filter row that
        // has no state. isVisibleTo also notices a hidden parent, which isHidden on the button
        // would miss.
        QVERIFY(!d->option(QStringLiteral("sopt完工狀態"), 0)->isVisibleTo(d.get()));
        report::setDeliveryForTests({});
    }
};

ZANTHE_TEST_CLASS(CapacityTest)
#include "capacity_test.moc"
