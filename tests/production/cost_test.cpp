// Cost analysis, cost exceptions and income statistics: the three views with their
// columns, the cost total the contract-job window computes, the profit limit and
// signed percentages, pages per order, the income order and heading, the dialogs.

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "orders/contract_job_store.h"
#include "production/cost_windows.h"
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
// One cost line of a test job. The texts are UTF-8 literals, and an empty vendor stands for a line
// without one, which is listed but not counted as cost.
struct CostLine {
    const char* item;
    const char* vendor;
    double amount;
};
// Writes a whole job over three tables: the order, its heading with the price, and its lines
// numbered from 1. The quantity is 1000 and the unit price a thousandth of `price`, so quantity
// times unit price agrees with the subtotal; each line has quantity 1, so its unit price equals
// its amount.
void contractJob(const QString& no, const QString& date, double price, const QList<CostLine>& lines) {
    insertRow(QStringLiteral("訂單作業"), QStringList{"訂單單號", "接單日期", "客戶代號"},
              QVariantList{no, date, QStringLiteral("A01")});
    insertRow(QStringLiteral("訂單頭手"), QStringList{"訂單單號", "業務員代號", "印件名稱", "數量", "單價", "小計", "完成尺寸"},
              QVariantList{no, QStringLiteral("E1"), QStringLiteral("型錄") + no, 1000, price / 1000, price,
                           QStringLiteral("A4")});
    int seq = 1;
    for (const CostLine& l : lines)
        insertRow(QStringLiteral("訂單明細"), QStringList{"訂單單號", "序", "項目", "內容", "數量", "單位", "單價", "金額", "廠商代號"},
                  QVariantList{no, seq++, QString::fromUtf8(l.item), QStringLiteral("說明"), 1, QStringLiteral("批"),
                               l.amount, l.amount, QString::fromUtf8(l.vendor)});
}
// The `n` texts after the first `label`.
QStringList following(const QStringList& texts, const QString& label, int n) {
    const int i = int(texts.indexOf(label));
    // Without this test a missing label would give index -1, and the slice would start at 0 and
    // return the first texts of the page as if they followed the label.
    return i < 0 ? QStringList() : texts.mid(i + 1, n);
}
} // namespace

// Four jobs made in init feed all three reports: O1 with a small profit, O2 with a cost and no
// price, O3 with neither, and O4 with a loss. The tests go from the database views through the
// query and the printed texts to the dialogs, so a wrong figure can be traced to the layer where
// it first appears. Tests needing other amounts add jobs in later months, which keeps them apart
// from these four.
class CostTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 15));
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"A01", "甲印刷"});
        insertRow("業務資料", QStringList{"業務員代號", "業務員名稱"}, QStringList{"E1", "王小明"});
        // The vendors differ in tax rate, 5 and 0, so both cases reach the cost total. The rate
        // adds nothing to it: O1 costs 600 + 375 = 975.
        insertRow("廠商資料", QStringList{"廠商代號", "廠商簡稱", "發票稅率"}, QStringList{"V1", "永豐紙業", "5"});
        insertRow("廠商資料", QStringList{"廠商代號", "廠商簡稱", "發票稅率"}, QStringList{"V2", "大明裝訂", "0"});
        insertRow("公司基本資料", QStringList{"公司名稱"}, QStringList{"大華印刷廠"});
        // O1: 1000 less 975 (the line without a vendor is no cost) = 2.5 %.
        contractJob("O1", "1040805", 1000, {{"紙張", "V1", 600}, {"裝訂", "V2", 375}, {"備註", "", 100}});
        contractJob("O2", "1040806", 0, {{"紙張", "V1", 50}}); // a cost without a price
        contractJob("O3", "1040807", 0, {});                  // neither
        // Dated in September, so reports over August leave this job out.
        contractJob("O4", "1040901", 1000, {{"紙張", "V1", 1025}}); // -2.5 %
    }
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    void viewsHaveTheirColumns_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<int>("rows");
        // Six rows: three lines of O1, one each of O2 and O4, and one for O3, which has no lines
        // but must still appear.
        QTest::newRow("成本分析表") << "成本分析表"
                                << "訂單單號,接單日期,客戶代號,客戶簡稱,印件名稱,完成尺寸,業務員名稱,數量,單價,小計,合計,"
                                   "項目,內容,明細數量,明細單位,明細單價,金額"
                                << 6;
        // One row per job, whatever the number of its lines.
        QTest::newRow("成本異常明細") << "成本異常明細" << "訂單單號,接單日期,利潤,印件名稱,數量,總價,成本,毛利,業務員名稱" << 4;
        // No income items exist yet, so this row checks the column names alone.
        QTest::newRow("印工收項統計表") << "印工收項統計表" << "請款年月,品名,數量,合計" << 0;
    }
    void viewsHaveTheirColumns() {
        QFETCH(QString, view);
        QFETCH(QString, columns);
        QFETCH(int, rows);
        QStringList quoted;
        for (const QString& c : columns.split(u','))
            quoted << db::ident(c);
        QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(u','), db::ident(view)));
        int n = 0;
        // Rows are counted by stepping through them, since QSqlQuery::size() gives -1 with drivers
        // that cannot report a size.
        while (q.next())
            ++n;
        QCOMPARE(n, rows);
    }

    // The view's cost is the contract-job window's own total for the order.
    void costAgreesWithTheContractJobWindow() {
        // O1 is the telling case, with two tax rates and a line without a vendor; O3 has no lines
        // to compare.
        for (const char* no : {"O1", "O2", "O4"}) {
            const orders::ContractJob job = orders::LoadContractJob(QString::fromUtf8(no));
            const double window =
                orders::ComputeCostTotals(job.lines, orders::VendorTaxPercent).total.toDouble();
            // QCOMPARE on two doubles accepts a tiny relative difference, so the view and the
            // window may add in a different order.
            QCOMPARE(db::val(db::scalar(QStringLiteral(R"(SELECT "成本" FROM "成本異常明細" WHERE "訂單單號" = ?)"),
                                        {QString::fromUtf8(no)})),
                     window);
            // This view has a row per line, three for O1, and MAX brings them down to one value to
            // set against the window's total.
            QCOMPARE(db::val(db::scalar(QStringLiteral(R"(SELECT MAX("合計") FROM "成本分析表" WHERE "訂單單號" = ?)"),
                                        {QString::fromUtf8(no)})),
                     window);
        }
    }

    void exceptionLimit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("percents");
        // Profit percentages are 2.5 for O1, -100 for O2, 0 for O3 and -2.5 for O4, so all four
        // lie within 5. Printed whole, the halves move away from zero, to 3 and -3.
        QTest::newRow("5") << "5" << QStringList{"O1", "O2", "O3", "O4"} << QStringList{"3", "-100", "0", "-3"};
        // The limit includes its own value: at 0 the job with exactly 0 percent stays, and at 2.5
        // below O1 stays too.
        QTest::newRow("empty is 0") << "" << QStringList{"O2", "O3", "O4"} << QStringList{"-100", "0", "-3"};
        QTest::newRow("decimal 2.5 keeps 2.5") << "2.50" << QStringList{"O1", "O2", "O3", "O4"} << QStringList{};
        // An empty list of percentages means that only the query is checked and no report is
        // printed.
        QTest::newRow("2.4 drops it") << "2.4" << QStringList{"O2", "O3", "O4"} << QStringList{};
    }
    void exceptionLimit() {
        QFETCH(QString, typed);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, percents);
        // With the first field true, the two texts are order numbers; exceptionTotals passes false
        // and gives dates. The row of z's sorts after the numbers used here, so the upper end is
        // open.
        CostExceptionFilter f{true, QString(), QStringLiteral("zzzzzzzzz"), ProfitLimitOf(typed)};
        const SqlQuery q = CostExceptionQuery(f);
        QSqlQuery rows = db::exec(q.sql, q.args);
        QStringList listed;
        while (rows.next())
            listed << rows.value(QStringLiteral("訂單單號")).toString();
        QCOMPARE(listed, orders);
        if (percents.isEmpty()) return;
        CostExceptionReport r(f, QStringLiteral("大華印刷廠"));
        const QStringList t = r.run().texts(1);
        for (int i = 0; i < orders.size(); ++i) {
            const int at = t.indexOf(orders[i]);
            QVERIFY(at >= 0);
            // The percentage is the seventh text counted from the order number, so adding or
            // moving a report column shifts this index. value() yields an empty text past the end,
            // which fails the comparison without a crash.
            QCOMPARE(t.mid(at, 8).value(6), percents[i]);
        }
        QVERIFY(t.contains(QStringLiteral("成本異常明細表")));
        QVERIFY(t.contains(ProfitLimitText(f.limit)));
    }

    void limitTexts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The text is made from the number, not from what was typed, so needless zeros at either
        // end vanish.
        QTest::newRow("7.50") << "7.50" << "7.5";
        QTest::newRow("05") << "05" << "5";
        QTest::newRow("empty") << "" << "0";
    }
    void limitTexts() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(ProfitLimitText(ProfitLimitOf(typed)), shown);
    }

    // A limit is read whole: what is no number is refused, never taken by its leading digits.
    void limitRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("a quote") << "'1 OR 1=1";
        QTest::newRow("12abc") << "12abc";
        // A limit below zero is refused, although a job's own percentage may be negative.
        QTest::newRow("below zero") << "-5";
    }
    void limitRefused() {
        QFETCH(QString, typed);
        // Only this exception type passes; a different one, or none, fails the row.
        QVERIFY_THROWS_EXCEPTION(core::AmountRefused, ProfitLimitOf(typed));
    }

    void signedPercents_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.5") << 2.5 << "3";
        QTest::newRow("-2.5") << -2.5 << "-3";
        // The minus sign goes with the rounding: -0.4 prints as 0, not -0.
        QTest::newRow("-0.4") << -0.4 << "0";
        QTest::newRow("-100") << -100.0 << "-100";
    }
    void signedPercents() {
        QFETCH(double, percent);
        QFETCH(QString, shown);
        QCOMPARE(WholePercent(percent), shown);
    }

    void exceptionTotals() {
        // The August range leaves out O4, and the limit of 5 admits the other three: price 1000 +
        // 0 + 0, cost 975 + 50 + 0.
        CostExceptionReport r({false, QStringLiteral("1040801"), QStringLiteral("1040831"), 5}, QString());
        const QStringList t = r.run().texts(1);
        QVERIFY(t.contains(QStringLiteral("日　　期：")));
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // O1, O2, O3: price 1000, cost 1025, gross -25.
        QCOMPARE(t.mid(total, 4), (QStringList{"合　　計：", "1,000", "1,025", "-25"}));
    }

    void analysisPagePerOrder() {
        CostAnalysisFilter f;
        f.dateFrom = QStringLiteral("1040801");
        f.dateTo = QStringLiteral("1040831");
        // O3 also lies in August; this upper end keeps it out, leaving one page each for O1 and
        // O2.
        f.orderTo = QStringLiteral("O2");
        CostAnalysisReport r(f, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        QCOMPARE(d.pages.size(), 2);
        const QStringList first = d.texts(1);
        QVERIFY(first.contains(QStringLiteral("大華印刷廠")));
        QVERIFY(first.contains(QStringLiteral("甲印刷")));
        QVERIFY(first.contains(QStringLiteral("104/08/05")));
        QVERIFY(first.contains(QStringLiteral("王小明")));
        QVERIFY(first.contains(QStringLiteral("25")));    // 1000 less 975
        // The two figures use different sums: the total takes in the line without a vendor, 600 +
        // 375 + 100, while the profit above leaves it out.
        QVERIFY(first.contains(QStringLiteral("1,075"))); // every line printed and summed
        const QStringList second = d.texts(2);
        QVERIFY(second.contains(QStringLiteral("O2")));
        QVERIFY(second.contains(QStringLiteral("-50")));
        // Nothing of the first job may be carried over to the next page.
        QVERIFY(!second.contains(QStringLiteral("O1")));
    }

    // Figures a and b on a half unit or adding past 15 digits, to units: a job's two lines of a
    // and b total a + b, and a job priced a with a cost of −b shows an estimated profit of a + b;
    // the exceptions' price and cost totals over jobs of a and b, and the income total over
    // items of a and b, are a + b.
    void totalsOnTheDigits_data() { testsupport::addPairRows(testsupport::printedTotalPairs(0)); }
    void totalsOnTheDigits() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const double x = a.toDouble(), y = b.toDouble();
        const QString sum = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
        // Lines without a vendor still enter the printed total, so Q1 shows a + b there.
        contractJob("Q1", "1041005", 0, {{"紙張", "", x}, {"裝訂", "", y}});
        // A negative cost turns the subtraction into a sum: x - (-y) is x + y.
        contractJob("Q2", "1041005", x, {{"紙張", "V1", -y}});
        CostAnalysisFilter f;
        f.dateFrom = f.dateTo = QStringLiteral("1041005");
        const report::Document d = CostAnalysisReport(f, QString()).run();
        QCOMPARE(d.pages.size(), 2);
        QCOMPARE(following(d.texts(1), QStringLiteral("合　　計："), 1), QStringList{sum});
        QCOMPARE(following(d.texts(2), QStringLiteral("預估損益："), 1), QStringList{sum});

        // Price and cost are equal, so the profit is 0 percent, within the limit of 5, and the
        // gross total prints as 0 beside the two sums.
        contractJob("R1", "1041105", x, {{"紙張", "V1", x}});
        contractJob("R2", "1041105", y, {{"紙張", "V1", y}});
        const QStringList t =
            CostExceptionReport({false, QStringLiteral("1041101"), QStringLiteral("1041130"), 5}, QString())
                .run()
                .texts(1);
        QCOMPARE(following(t, QStringLiteral("合　　計："), 3), (QStringList{sum, sum, "0"}));

        // Income is gathered by the billing month in this row. Only R1 has one, so both items
        // below hang on it and no other job adds to the total.
        insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "請款年月"},
                  QStringList{"R1", "10411"});
        int seq = 1;
        for (const auto& [name, amount] : {std::pair{"打樣", x}, std::pair{"運費", y}})
            insertRow(QStringLiteral("訂單收項"), QStringList{"訂單單號", "序", "品名", "數量", "小計"},
                      QVariantList{QStringLiteral("R1"), seq++, QString::fromUtf8(name), 1, amount});
        QCOMPARE(IncomeReport(QStringLiteral("10411"), QString()).run().texts(1).last(), sum);
    }

    void oneOrderForTheContractJobWindow() {
        QList<report::Document> shown;
        report::setDeliveryForTests([&](const report::Document& d, bool preview, QWidget*) {
            // QVERIFY inside the lambda leaves only the lambda. The document is then not added, so
            // the size check after the call fails as well.
            QVERIFY(preview);
            shown << d;
        });
        QVERIFY(previewCostAnalysis(QStringLiteral("O4"), nullptr));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].pages.size(), 1);
        // O4 alone: a price of 1000 less a cost of 1025.
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("-25")));
        report::setDeliveryForTests({});
    }

    void incomeLargestFirst() {
        for (const auto& [no, month] : {std::pair{"O1", "10408"}, std::pair{"O2", "10408"}, std::pair{"O4", "10409"}})
            insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "請款年月"}, QStringList{no, month});
        // For 10408, 打樣 adds up over two orders, 300 + 250 = 550, and 運費 gives 200, for a total of
        // 750. O4's 900 belongs to the next month and would come first if the month were ignored.
        const QList<std::tuple<const char*, const char*, double, double>> items{
            {"O1", "打樣", 1, 300}, {"O1", "運費", 2, 200}, {"O2", "打樣", 1, 250}, {"O4", "刀模", 1, 900}};
        int seq = 1;
        for (const auto& [no, name, qty, amount] : items)
            insertRow(QStringLiteral("訂單收項"), QStringList{"訂單單號", "序", "品名", "數量", "小計"},
                      QVariantList{QString::fromUtf8(no), seq++, QString::fromUtf8(name), qty, amount});
        IncomeReport r(QStringLiteral("10408"), QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        // Two rows for three items, since items of the same name are merged across orders.
        QCOMPARE(d.rows, 2);
        const QStringList t = d.texts(1);
        QVERIFY(t.contains(QStringLiteral("印工另收統計表")));
        QVERIFY(t.contains(QStringLiteral("104 年 8 月")));
        // The printing date is the day set in init, so the heading does not depend on the clock.
        QVERIFY(t.contains(QStringLiteral("104/08/15")));
        QVERIFY(t.indexOf(QStringLiteral("打樣")) < t.indexOf(QStringLiteral("運費")));
        QVERIFY(t.contains(QStringLiteral("550")));
        QCOMPARE(t.last(), QStringLiteral("750"));
    }

    void dialogs() {
        ScriptedMessages msg;
        QList<report::Document> shown;
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        std::unique_ptr<ui::ReportDialog> e(createCostExceptionDialog());
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        QCOMPARE(e->box(QStringLiteral("txt百分比"))->text(), QStringLiteral("5"));
        QCOMPARE(e->box(QStringLiteral("txt訂單單號_末"))->text(), QStringLiteral("zzzzzzzzz"));
        // A click on the real button checks that it is wired up; the later steps call press()
        // directly.
        QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        // A limit of digits and points that is no number is refused in its box, nothing printed.
        QLineEdit* limit = e->box(QStringLiteral("txt百分比"));
        limit->setText(QStringLiteral("1.2.3"));
        msg.clear();
        e->press(ui::ReportOutput::Preview);
        QCOMPARE(msg.texts(), QStringList{"「利潤百分比」不是正確的數字, 無法儲存!"});
        // Asking the dialog for its focus widget works even when the window is not the active one,
        // unlike QApplication::focusWidget().
        QCOMPARE(e->focusWidget(), static_cast<QWidget*>(limit));
        QCOMPARE(shown.size(), 1);

        std::unique_ptr<ui::ReportDialog> a(createCostAnalysisDialog());
        a->show();
        QVERIFY(QTest::qWaitForWindowExposed(a.get()));
        QCOMPARE(a->box(QStringLiteral("txt客戶代號(0)"))->text(), QStringLiteral("A01"));
        QCOMPARE(a->box(QStringLiteral("txt訂單單號_末"))->text(), QStringLiteral("zzzzzzzzz"));
        // An unknown customer stops the report before anything is delivered. Cleared again, the
        // box sets no bound and the same report goes through.
        a->box(QStringLiteral("txt客戶代號(1)"))->setText(QStringLiteral("Q9"));
        QVERIFY(!a->press(ui::ReportOutput::Preview));
        QCOMPARE(msg.last(), QStringLiteral("查無此客戶: Q9"));
        a->box(QStringLiteral("txt客戶代號(1)"))->clear();
        QVERIFY(a->press(ui::ReportOutput::Preview));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].pages.size(), 3); // O1, O2, O3 in August

        std::unique_ptr<ui::ReportDialog> i(createIncomeDialog());
        i->show();
        QVERIFY(QTest::qWaitForWindowExposed(i.get()));
        QCOMPARE(i->box(QStringLiteral("txt請款年月"))->text(), QStringLiteral("10408"));
        i->box(QStringLiteral("txt請款年月"))->setText(QStringLiteral("9912"));
        QVERIFY(i->press(ui::ReportOutput::Preview));
        // Four digits are read as a two-digit year and a month, then written back padded to five,
        // so 9912 becomes year 099, month 12.
        QCOMPARE(i->box(QStringLiteral("txt請款年月"))->text(), QStringLiteral("09912"));
        // A month without data is a valid request: press() returns true and a message tells the
        // user. An empty month below is refused and returns false.
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        i->box(QStringLiteral("txt請款年月"))->clear();
        QVERIFY(!i->press(ui::ReportOutput::Preview));
        QCOMPARE(msg.last(), QStringLiteral("「請款年月」日期輸入錯誤!"));
        report::setDeliveryForTests({});
    }
};

ZANTHE_TEST_CLASS(CostTest)
#include "cost_test.moc"
