// The monthly profit analysis store on the backend under test: the eight sums of
// one month from their own sources, the probe, the lines by account joined to their
// headers, and the derived figures with their order of rounding.

#include "../billing/receipt_fixtures.h"
#include "../payables/fixtures.h"
#include "accounting/profit_analysis.h"
#include "core/money.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace accounting;

namespace {

// A document of `header` dated `date` with the given total, and its lines.
void document(const QString& header, const QString& lines, const QString& no, const QString& date, double total,
              const QList<std::pair<QString, double>>& accountAmounts) {
    // The total is stored in the header as given and is not added up from the lines, so a caller
    // has to keep the two in step. The month sums are checked against this header total, the
    // account lines against the rows inserted below.
    testsupport::insertRow(header, {QStringLiteral("單號"), QStringLiteral("日期"), QStringLiteral("合計")},
                           QVariantList{no, date, total});
    // A line carries the document number but no date, so its month can come only from the header
    // with the same number.
    for (const auto& [account, amount] : accountAmounts)
        testsupport::insertRow(lines,
                               {QStringLiteral("單號"), QStringLiteral("科目"), QStringLiteral("金額"),
                                QStringLiteral("業務員代號"), QStringLiteral("經辦")},
                               QVariantList{no, account, amount, QStringLiteral("S1"), QStringLiteral("甲")});
}
void income(const QString& no, const QString& date, double total, const QList<std::pair<QString, double>>& l) {
    document(QStringLiteral("其它收入資料"), QStringLiteral("其它收入明細"), no, date, total, l);
}
void expense(const QString& no, const QString& date, double total, const QList<std::pair<QString, double>>& l) {
    document(QStringLiteral("間接費用資料"), QStringLiteral("間接費用明細"), no, date, total, l);
}

// Two months of every source that can hold rows; 11403 only has an indirect expense.
void twoMonths() {
    using namespace receiptfixtures;
    using namespace payables_fixtures;
    // The third argument acts as a tax rate in percent: C1 adds 5, C2 adds nothing. O1 is 1490
    // before tax, 1564.5 with it and 1565 once rounded; with O2's 300 that makes 1865 for 11401.
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 5);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {1000, 490}); // 1565 with tax
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C2"), QStringLiteral("11401"), {300});
    pricedOrder(QStringLiteral("O3"), QStringLiteral("C1"), QStringLiteral("11402"), {100}); // 105
    contractJob(QStringLiteral("J1"), QStringLiteral("C1"), QStringLiteral("11401"), 200);  // 210
    // The outsourcing sums depend on this rate of 5: 1000 becomes 1050 and 40 becomes 42.
    db::exec(QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "發票稅率") VALUES ('V1', '裝訂', 5))"));
    outsourced(QStringLiteral("O1"), 1, QStringLiteral("V1"), QStringLiteral("11401"), 1000); // 1050
    outsourced(QStringLiteral("O3"), 1, QStringLiteral("V1"), QStringLiteral("11402"), 40);   // 42
    // The last two arguments both enter the month's sum: 100 + 5 + 200.5 + 10 = 315.5 for 11401,
    // and 50 + 3 = 53 for 11402.
    purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11401"), 100, 5);
    purchase(QStringLiteral("P2"), QStringLiteral("V1"), QStringLiteral("11401"), 200.5, 10);
    purchase(QStringLiteral("P3"), QStringLiteral("V1"), QStringLiteral("11402"), 50, 3);
    // I1 and I2 both post to 7101, so the line test can see two documents meet on one account: 300
    // + 100 = 400. Their header totals give 300 + 150.5 = 450.5.
    income(QStringLiteral("I1"), QStringLiteral("1140105"), 300, {{QStringLiteral("7101"), 300}});
    income(QStringLiteral("I2"), QStringLiteral("1140120"), 150.5, {{QStringLiteral("7101"), 100}, {QStringLiteral("7102"), 50.5}});
    income(QStringLiteral("I3"), QStringLiteral("1140201"), 70, {{QStringLiteral("7101"), 70}});
    // These dates are the last day of two months and the first day of a third, so a month boundary
    // that is off by a day moves an amount into the wrong sum. E1 lists 6201 before 6105, which
    // the ordering test relies on.
    expense(QStringLiteral("E1"), QStringLiteral("1140131"), 800, {{QStringLiteral("6201"), 500}, {QStringLiteral("6105"), 300}});
    expense(QStringLiteral("E2"), QStringLiteral("1140228"), 90, {{QStringLiteral("6201"), 90}});
    expense(QStringLiteral("E3"), QStringLiteral("1140301"), 25, {{QStringLiteral("6201"), 25}});
}

// A dash stands for no row and 0 for rows that add up to nothing, two cases the sum alone cannot
// tell apart.
QString sumsText(const ProfitMonthSums& s) {
    QStringList out;
    for (int i = 0; i < kProfitSourceCount; ++i)
        out << (s.hasRow[size_t(i)] ? core::AmountText(s.sum[size_t(i)]) : QStringLiteral("-"));
    return out.join(u' ');
}

// The vector's own order is kept, so comparing the text checks the sorting as well as the amounts.
// The percentage is left out, and no lines give an empty text.
QString linesText(const QVector<ProfitLine>& lines) {
    QStringList out;
    for (const ProfitLine& l : lines)
        out << l.account + u'=' + core::AmountText(l.amount);
    return out.join(u' ');
}

} // namespace

class ProfitAnalysisStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Each sum for its month only; "-" marks a source without a row of the month, in
    // the order 印工 頭手 明細 總價批價 明細批價 材料入庫 收入 費用.
    void monthSums_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("sums");
        QTest::addColumn<bool>("anyRow");
        // The two batch pricing places hold a dash in all these rows, because twoMonths inserts
        // nothing for them.
        QTest::newRow("every source of the month") << "11401" << "1865 210 1050 - - 315.5 450.5 800" << true;
        QTest::newRow("the other month") << "11402" << "105 - 42 - - 53 70 90" << true;
        // Only E3 falls in 11403, so a single source with a row is enough for anyRow.
        QTest::newRow("a month in one source only") << "11403" << "- - - - - - - 25" << true;
        QTest::newRow("a month in none") << "11404" << "- - - - - - - -" << false;
        // An empty month must not turn into a prefix that matches every date.
        QTest::newRow("an empty month selects nothing") << "" << "- - - - - - - -" << false;
        // This is the exact date of I1, so a comparison with the full date instead of its month
        // would find a row here.
        QTest::newRow("a whole date is no month") << "1140105" << "- - - - - - - -" << false;
    }
    void monthSums() {
        QFETCH(QString, month);
        QFETCH(QString, sums);
        QFETCH(bool, anyRow);
        // The same documents are inserted again for each data row, so the expected sums hold only
        // when the tables start empty each time.
        twoMonths();
        const ProfitMonthSums s = ReadProfitMonthSums(month);
        QCOMPARE(sumsText(s), sums);
        QCOMPARE(s.anyRow(), anyRow);
    }

    // A document total left empty still gives its month a row, summing to 0.
    void emptyTotalCountsZero() {
        // The insert leaves out 合計 altogether. The row must still count as found, so the probe
        // cannot be based on the sum being other than 0.
        testsupport::insertRow(QStringLiteral("其它收入資料"), {QStringLiteral("單號"), QStringLiteral("日期")},
                               QVariantList{QStringLiteral("I1"), QStringLiteral("1140105")});
        const ProfitMonthSums s = ReadProfitMonthSums(QStringLiteral("11401"));
        QVERIFY(s.anyRow());
        QCOMPARE(s[ProfitSource::OtherIncome], 0.0);
    }

    // The kind travels as an int and is cast back at the call, so the column does not need the
    // enum as a metatype.
    void lines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("lines");
        QTest::newRow("income: two documents on one account summed, by account")
            << int(ProfitLineKind::OtherIncome) << "11401" << "7101=400 7102=50.5";
        QTest::newRow("income of the other month") << int(ProfitLineKind::OtherIncome) << "11402" << "7101=70";
        // E1 was inserted with 6201 first, so this order has to come from the read and not from
        // the insertion.
        QTest::newRow("expenses ordered by account") << int(ProfitLineKind::IndirectExpenses) << "11401"
                                                     << "6105=300 6201=500";
        // 11403 does have an expense document, so a read that mixed up the two kinds would return
        // 6201=25 here.
        QTest::newRow("no lines in the month") << int(ProfitLineKind::OtherIncome) << "11403" << "";
    }
    void lines() {
        QFETCH(int, kind);
        QFETCH(QString, month);
        QFETCH(QString, lines);
        twoMonths();
        // A line without a header counts nowhere.
        testsupport::insertRow(QStringLiteral("其它收入明細"),
                               {QStringLiteral("單號"), QStringLiteral("科目"), QStringLiteral("金額")},
                               QVariantList{QStringLiteral("NONE"), QStringLiteral("7101"), 9999});
        // If the join let lines without a header through, 6000 would stand first among the
        // expenses, and the stray income line would raise 7101 by 9999.
        testsupport::insertRow(QStringLiteral("間接費用明細"),
                               {QStringLiteral("單號"), QStringLiteral("科目"), QStringLiteral("金額")},
                               QVariantList{QStringLiteral("NONE"), QStringLiteral("6000"), 9999});
        QCOMPARE(linesText(ReadProfitLines(ProfitLineKind(kind), month)), lines);
    }

    // Rounding order: the batch sums rounded together, then sales from the rounded
    // batch, then the profit from the rounded sales; percentages of the rounded sales.
    void derivedFigures_data() {
        QTest::addColumn<QList<double>>("sums"); // 印工 頭手 明細 總價批價 明細批價 材料入庫 收入 費用
        QTest::addColumn<QList<double>>("figures"); // 批價 銷貨 毛利
        QTest::addColumn<QList<double>>("percents"); // 明細 材料入庫 收入 費用 銷貨
        // 1000.4 + 2000.3 = 3000.7 gives 3001; rounding the two sums separately would give 1000 +
        // 2000 = 3000.
        QTest::newRow("fractional batch sums rounded as one")
            << QList<double>{0, 0, 0, 1000.4, 2000.3, 0, 0, 0} << QList<double>{3001, 3001, 3001}
            << QList<double>{0, 0, 0, 0, 100};
        // 0.25 + 0.25 = 0.5 becomes 1, then 100.25 + 1 = 101.25 becomes 101. Rounding halves to
        // even would give a batch of 0 and sales of 100.
        QTest::newRow("a half rounds away from zero, and the rounded batch enters the sales")
            << QList<double>{100.25, 0, 0, 0.25, 0.25, 0, 0, 0} << QList<double>{1, 101, 101}
            << QList<double>{0, 0, 0, 0, 100};
        QTest::newRow("sales halves") << QList<double>{0.5, 1, 0, 0, 0, 0, 0, 0} << QList<double>{0, 2, 2}
                                      << QList<double>{0, 0, 0, 0, 100};
        // Sales are 150000 + 50000 = 200000. The profit adds the income and takes off the three
        // costs: 200000 + 3000 - 50000 - 20000 - 30000 = 103000, which is 51.5 percent of the
        // sales.
        QTest::newRow("outsourcing a quarter of the sales")
            << QList<double>{150000, 50000, 50000, 0, 0, 20000, 3000, 30000} << QList<double>{0, 200000, 103000}
            << QList<double>{25, 10, 1.5, 15, 51.5};
        // 1000 - 0.4 - 0.4 = 999.2 gives 999, while costs rounded first would leave 1000. The cost
        // percentages use the unrounded 0.4, but the profit percentage uses the rounded 999.
        QTest::newRow("profit from unrounded costs, rounded once")
            << QList<double>{1000, 0, 0.4, 0, 0, 0.4, 0, 0} << QList<double>{0, 1000, 999}
            << QList<double>{0.04, 0.04, 0, 0, 99.9};
        // Income alone still makes a profit of 5000, but with sales of 0 there is nothing to
        // divide by.
        QTest::newRow("no sales: every percentage 0")
            << QList<double>{0, 0, 0, 0, 0, 0, 5000, 0} << QList<double>{0, 0, 5000} << QList<double>{0, 0, 0, 0, 0};
        QTest::newRow("a loss") << QList<double>{10000, 0, 22345, 0, 0, 0, 0, 0} << QList<double>{0, 10000, -12345}
                                << QList<double>{223.45, 0, 0, 0, -123.45};
        // The batch of -0.5 becomes -1 and runs through to sales and profit; -1 of -1 is 100
        // percent, so only a divisor of 0 is a special case.
        QTest::newRow("a negative half rounds away from zero")
            << QList<double>{0, 0, 0, -0.5, 0, 0, 0, 0} << QList<double>{-1, -1, -1} << QList<double>{0, 0, 0, 0, 100};
    }
    void derivedFigures() {
        QFETCH(QList<double>, sums);
        QFETCH(QList<double>, figures);
        QFETCH(QList<double>, percents);
        // Only the sums are filled in and hasRow stays as constructed, so the figures have to
        // follow from the sums alone.
        ProfitMonthSums s;
        for (int i = 0; i < kProfitSourceCount; ++i)
            s.sum[size_t(i)] = sums[i];
        // The line amounts are unrelated to the sums, and the percentages start at 0 for the
        // analysis to fill in. One negative amount checks that the sign is kept.
        const QVector<ProfitLine> lines{{QStringLiteral("7101"), 3000, 0}, {QStringLiteral("7102"), -500, 0}};
        const MonthlyProfitAnalysis a = AnalyseProfitMonth(QStringLiteral("11401"), s, lines, lines);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QList<double>{a.batchPriced, a.sales, a.profit}), figures);
        const QList<double> got{a.outsourcingPercent, a.materialsPercent, a.incomePercent, a.expensePercent,
                                a.profitPercent};
        // A fixed tolerance is used because values such as 0.04 are not exact in binary and Qt's
        // relative comparison does not work against 0. The message gives the index and the value
        // found.
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(qAbs(got[i] - percents[i]) < 1e-9, qPrintable(QStringLiteral("%1: %2").arg(i).arg(got[i])));
        // Lines take their share of the same sales.
        for (const QVector<ProfitLine>* l : {&a.incomeLines, &a.expenseLines}) {
            // The expected value is amount * 100 / sales, not a share of the block's own total:
            // with sales of 200000, 3000 gives 1.5 and -500 gives -0.25.
            QCOMPARE(l->size(), 2);
            QCOMPARE((*l)[0].percent, a.sales == 0 ? 0.0 : 300000.0 / a.sales);
            QCOMPARE((*l)[1].percent, a.sales == 0 ? 0.0 : -50000.0 / a.sales);
        }
    }
};

ZANTHE_TEST_CLASS(ProfitAnalysisStoreTest)
#include "profit_analysis_test.moc"
