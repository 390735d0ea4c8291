// The monthly profit analysis sheet's page model: the figures in their columns,
// the two line blocks growing with their lines or shrinking to their captions with
// what stands below them moved, the month heading, amounts and percentages.

#include "accounting/profit_analysis_sheet.h"
#include "core/rocdate.h"
#include "report/page.h"
#include "testmain.h"

#include <QTest>

using namespace accounting;

namespace {

constexpr int kLeft = 300, kBody = 400 + 1920; // left margin; the detail band's top on page 1

const report::Item* itemOf(const report::Document& doc, const QString& text) {
    for (const report::Item& it : doc.pages.at(0).items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

int topOf(const report::Document& doc, const QString& text) {
    const report::Item* it = itemOf(doc, text);
    return it ? it->y : -1;
}

// The texts on the row of a caption, left to right, the caption first.
QStringList rowOf(const report::Document& doc, const QString& caption) {
    const int y = topOf(doc, caption);
    QList<const report::Item*> row;
    for (const report::Item& it : doc.pages.at(0).items)
        if (it.type == report::Item::Text && it.y == y) row << &it;
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x < b->x; });
    QStringList out;
    for (const report::Item* it : row)
        out << it->text;
    return out;
}

// Sales 200,000 (印工 150,000, 頭手 48,999, batch 1,000.4 + 0.3 rounded to 1,001), outsourcing 50,000,
// materials 20,000, other income 3,000, indirect expenses 30,000.
ProfitMonthSums sampleSums() {
    ProfitMonthSums s;
    s.sum = {150000, 48999, 50000, 1000.4, 0.3, 20000, 3000, 30000};
    s.hasRow.fill(true);
    return s;
}

MonthlyProfitAnalysis analysis(const QString& month, const ProfitMonthSums& sums, int incomeLines,
                               int expenseLines) {
    QVector<ProfitLine> income, expenses;
    for (int i = 0; i < incomeLines; ++i)
        income.push_back({QStringLiteral("收入科目%1").arg(i + 1), i == 0 ? 3000.0 : -500.0, 0});
    for (int i = 0; i < expenseLines; ++i)
        expenses.push_back({QStringLiteral("費用科目%1").arg(i + 1), 10000, 0});
    return AnalyseProfitMonth(month, sums, income, expenses);
}

report::Document sheet(const MonthlyProfitAnalysis& a) {
    ProfitAnalysisSheet r(a, QStringLiteral("甲印刷廠"));
    return r.run();
}

} // namespace

class ProfitAnalysisSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerAndFigures() {
        const report::Document doc = sheet(analysis(QStringLiteral("11501"), sampleSums(), 1, 1));
        QCOMPARE(doc.pages.size(), 1);
        const QStringList t = doc.texts(1);
        for (const char* text : {"甲印刷廠", "每月損益分析表", "年    月：", "115 年 1 月", "印表日期："})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        QVERIFY(t.contains(core::TodayRocSlashed()));
        QCOMPARE(itemOf(doc, QStringLiteral("甲印刷廠"))->rect(), QRect(kLeft + 180, 400, 11070, 540));
        QCOMPARE(rowOf(doc, QStringLiteral("印工收入：")), (QStringList{"印工收入：", "150,000"}));
        QCOMPARE(rowOf(doc, QStringLiteral("直接客戶：")), (QStringList{"直接客戶：", "48,999"}));
        QCOMPARE(rowOf(doc, QStringLiteral("批價收入：")), (QStringList{"批價收入：", "1,001"}));
        QCOMPARE(rowOf(doc, QStringLiteral("銷貨合計：")), (QStringList{"銷貨合計：", "200,000"}));
        QCOMPARE(rowOf(doc, QStringLiteral("委外成本：")), (QStringList{"委外成本：", "50,000", "25.00", "％"}));
        QCOMPARE(rowOf(doc, QStringLiteral("進貨成本：")), (QStringList{"進貨成本：", "20,000", "10.00", "％"}));
        QCOMPARE(rowOf(doc, QStringLiteral("收入合計：")), (QStringList{"收入合計：", "3,000", "1.50", "％"}));
        QCOMPARE(rowOf(doc, QStringLiteral("費用合計：")), (QStringList{"費用合計：", "30,000", "15.00", "％"}));
        QCOMPARE(rowOf(doc, QStringLiteral("銷貨毛利：")), (QStringList{"銷貨毛利：", "103,000", "51.50", "％"}));
        // Amounts end at 7110, percentages at 9090, both right-aligned; the caption's type size.
        const report::Item* profit = itemOf(doc, QStringLiteral("103,000"));
        QCOMPARE(profit->x + profit->w, kLeft + 7110);
        QCOMPARE(profit->align, report::Align::Right);
        QCOMPARE(profit->font.size, 16.0);
        const report::Item* share = itemOf(doc, QStringLiteral("25.00"));
        QCOMPARE(share->x + share->w, kLeft + 9090);
        QCOMPARE(share->align, report::Align::Right);
        // The batch sums are carried but not shown.
        QVERIFY(!t.contains(QStringLiteral("1,000")));
        // A line: account from 2070, amount ending at 7110, its percentage, "％" at 9180.
        QCOMPARE(rowOf(doc, QStringLiteral("收入科目1")), (QStringList{"收入科目1", "3,000", "1.50", "％"}));
        const report::Item* account = itemOf(doc, QStringLiteral("收入科目1"));
        QCOMPARE(account->x, kLeft + 2070);
        QCOMPARE(account->y, kBody + 4860 + 410);
        const report::Item* lineAmount = itemOf(doc, QStringLiteral("3,000"));
        QCOMPARE(lineAmount->x + lineAmount->w, kLeft + 7110);
    }

    // Everything under a block moves with its lines: a line block is its header (410)
    // and 407 a line in place of the frame's 390; an empty block keeps its caption's 90.
    void blocksMoveWhatStandsBelow_data() {
        QTest::addColumn<int>("incomeLines");
        QTest::addColumn<int>("expenseLines");
        QTest::newRow("both filled") << 2 << 1;
        QTest::newRow("both empty") << 0 << 0;
        QTest::newRow("income only, many lines") << 12 << 0;
    }
    void blocksMoveWhatStandsBelow() {
        QFETCH(int, incomeLines);
        QFETCH(int, expenseLines);
        const auto delta = [](int lines) { return lines ? 410 + 407 * lines - 390 : -90; };
        const int dIncome = delta(incomeLines), dExpense = delta(expenseLines);
        const report::Document doc = sheet(analysis(QStringLiteral("11501"), sampleSums(), incomeLines, expenseLines));
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(topOf(doc, QStringLiteral("其它收入：")), kBody + 4860);
        QCOMPARE(topOf(doc, QStringLiteral("收入合計：")), kBody + 5400 + dIncome);
        QCOMPARE(topOf(doc, QStringLiteral("間接費用：")), kBody + 6210 + dIncome);
        QCOMPARE(topOf(doc, QStringLiteral("費用合計：")), kBody + 6750 + dIncome + dExpense);
        QCOMPARE(topOf(doc, QStringLiteral("銷貨毛利：")), kBody + 7695 + dIncome + dExpense);
        // The rule above 收入合計 under the last line, or on the caption's bottom edge.
        int rule = -1;
        for (const report::Item& it : doc.pages[0].items)
            if (it.type == report::Item::Line && it.x == kLeft + 1980 && it.y > kBody + 4860 && it.y < kBody + 5400 + dIncome)
                rule = it.y;
        QCOMPARE(rule, kBody + 5310 + dIncome);
        QVERIFY(rule >= kBody + 4860 + 360);
        // Lines one under another, none when the block is empty.
        for (int i = 0; i < incomeLines; ++i)
            QCOMPARE(topOf(doc, QStringLiteral("收入科目%1").arg(i + 1)), kBody + 4860 + 410 + 407 * i);
        if (expenseLines) QCOMPARE(topOf(doc, QStringLiteral("費用科目1")), kBody + 6210 + dIncome + 410);
        QCOMPARE(doc.texts(1).filter(QStringLiteral("科目")).size(), incomeLines + expenseLines);
    }

    void monthHeading_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("heading");
        QTest::newRow("three-digit year") << "10408" << "104 年 8 月";
        QTest::newRow("two-digit year") << "09912" << "99 年 12 月";
        QTest::newRow("year 100") << "10001" << "100 年 1 月";
    }
    void monthHeading() {
        QFETCH(QString, month);
        QFETCH(QString, heading);
        QCOMPARE(ProfitMonthHeading(month), heading);
        QVERIFY(sheet(analysis(month, sampleSums(), 0, 0)).texts(1).contains(heading));
    }

    // Signs and decimals as printed: a loss, no sales, negative lines.
    void amountsAndPercentages_data() {
        QTest::addColumn<QList<double>>("sums");
        QTest::addColumn<QStringList>("profitRow");
        QTest::addColumn<QStringList>("lineRow");
        QTest::newRow("a loss") << QList<double>{10000, 0, 22345, 0, 0, 0, 0, 0}
                                << QStringList{"銷貨毛利：", "-12,345", "-123.45", "％"}
                                << QStringList{"收入科目2", "-500", "-5.00", "％"};
        QTest::newRow("no sales") << QList<double>{0, 0, 0, 0, 0, 0, 5000, 0}
                                  << QStringList{"銷貨毛利：", "5,000", "0.00", "％"}
                                  << QStringList{"收入科目2", "-500", "0.00", "％"};
        QTest::newRow("a third") << QList<double>{300, 0, 100, 0, 0, 0, 0, 0}
                                 << QStringList{"銷貨毛利：", "200", "66.67", "％"}
                                 << QStringList{"收入科目2", "-500", "-166.67", "％"};
    }
    void amountsAndPercentages() {
        QFETCH(QList<double>, sums);
        QFETCH(QStringList, profitRow);
        QFETCH(QStringList, lineRow);
        ProfitMonthSums s;
        for (int i = 0; i < kProfitSourceCount; ++i)
            s.sum[size_t(i)] = sums[i];
        const report::Document doc = sheet(analysis(QStringLiteral("11501"), s, 2, 0));
        QCOMPARE(rowOf(doc, QStringLiteral("銷貨毛利：")), profitRow);
        QCOMPARE(rowOf(doc, QStringLiteral("收入科目2")), lineRow);
    }
};

ZANTHE_TEST_CLASS(ProfitAnalysisSheetTest)
#include "profit_analysis_sheet_test.moc"
