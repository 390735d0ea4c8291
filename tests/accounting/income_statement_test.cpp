// The income statement's page model in both spacings: the class totals and derived
// rows, the five sections one under the other with what stands below them moved,
// an empty section taking no room, signs and decimals, a statement longer than a page.

#include "accounting/income_statement.h"
#include "core/rocdate.h"
#include "report/page.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QTest>

using namespace accounting;

namespace {

int topOf(const report::Document& doc, const QString& text, int page = 1) {
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.text == text) return it.y;
    return -1;
}

const report::Item* itemOf(const report::Document& doc, const QString& text, int page = 1) {
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

// Two revenue rows (a return among them), two cost rows, one expense, no
// non-operating income rows, one non-operating expense.
IncomeStatementFigures sampleFigures() {
    IncomeStatementFigures f;
    f.period = {QStringLiteral("11501"), QStringLiteral("11503")};
    ProfitFigures& p = f.profit;
    p.revenue = 800, p.costOfSales = 350, p.grossProfit = 450;
    p.operatingExpenses = 200, p.operatingProfit = 250;
    p.nonOperatingIncome = 0, p.nonOperatingExpenses = 30, p.profit = 220;
    f.sections[0] = {{QStringLiteral("4101"), QStringLiteral("銷貨收入"), 1000},
                     {QStringLiteral("4102"), QStringLiteral("銷貨退回"), -200}};
    f.sections[1] = {{QStringLiteral("5201"), QStringLiteral("進貨"), 400},
                     {QStringLiteral("5202"), QStringLiteral("進貨退出"), -50}};
    f.sections[2] = {{QStringLiteral("6201"), QStringLiteral("薪資支出"), 200}};
    f.sections[4] = {{QStringLiteral("8101"), QStringLiteral("利息支出"), 30}};
    return f;
}

} // namespace

class IncomeStatementLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerAndFigures() {
        IncomeStatementReport r(sampleFigures(), QStringLiteral("甲印刷廠"), false);
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 1);
        const QStringList t = doc.texts(1);
        for (const char* text : {"甲印刷廠", "每月損益表", "115/01", "115/03", "1"})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        QVERIFY(t.contains(core::TodayRocSlashed()));
        QCOMPARE(itemOf(doc, QStringLiteral("甲印刷廠"))->rect(), QRect(490, 400, 10530, 540));
        // Each figure beside its caption, right-aligned in the totals column.
        const QList<std::pair<const char*, const char*>> rows = {
            {"營業收入", "800"}, {"銷貨成本", "350"},   {"銷貨毛利", "450"}, {"營業費用合計", "200"},
            {"營業利益", "250"}, {"營業外收益", "0"}, {"營業外費用", "30"},  {"本期損益", "220"}};
        for (const auto& [caption, amount] : rows) {
            const int y = topOf(doc, QString::fromUtf8(caption));
            const report::Item* figure = nullptr;
            for (const report::Item& it : doc.pages[0].items)
                if (it.type == report::Item::Text && it.y == y && it.x == 400 + 5400) figure = &it;
            QVERIFY2(figure, caption);
            QCOMPARE(figure->text, QString::fromUtf8(amount));
            QCOMPARE(figure->align, report::Align::Right);
        }
        QCOMPARE(itemOf(doc, QStringLiteral("本期損益"))->font.size, 14.0);
        QVERIFY(itemOf(doc, QStringLiteral("3213")));
        // Section rows indented by the frame: the amount ends at 10620 from the margin.
        const report::Item* returned = itemOf(doc, QStringLiteral("-200"));
        QVERIFY(returned);
        QCOMPARE(returned->x + returned->w, 400 + 10620);
        QCOMPARE(itemOf(doc, QStringLiteral("4102"))->x, 400 + 540 + 90);
    }

    // Sections one under the other: each frame takes its rows (407 or 332 each), an
    // empty one nothing, and what stands below moves by the difference.
    void sectionsMoveTheRowsBelow_data() {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<QList<int>>("tops"); // 營業收入, 4101, 4102, 銷貨成本, 銷貨毛利, 營業外收益, 營業外費用, 本期損益
        // body at 400 + 2370; frames of 390 become 814, 814, 407, 0, 407
        QTest::newRow("rpt損益表") << false
                                   << QList<int>{2950, 3310, 3717, 4454, 5778, 8135, 8825, 9832};
        // body at 400 + 2220; frames of 330 become 664, 664, 332, 0, 332
        QTest::newRow("rpt損益表1") << true << QList<int>{2710, 3040, 3372, 3854, 4998, 6890, 7370, 8182};
    }
    void sectionsMoveTheRowsBelow() {
        QFETCH(bool, reduced);
        QFETCH(QList<int>, tops);
        IncomeStatementReport r(sampleFigures(), QStringLiteral("甲印刷廠"), reduced);
        const report::Document doc = r.run();
        const char* anchors[] = {"營業收入", "4101", "4102", "銷貨成本", "銷貨毛利", "營業外收益", "營業外費用", "本期損益"};
        for (int i = 0; i < tops.size(); ++i)
            QCOMPARE(topOf(doc, QString::fromUtf8(anchors[i])), tops[i]);
        QCOMPARE(IncomeSectionReport::layoutName(AccountClass::Revenue, reduced),
                 reduced ? QStringLiteral("rpt營業收入明細1") : QStringLiteral("rpt營業收入明細"));
    }

    // The reduced spacing prints the same texts; only the rows stand closer.
    void reducedSpacingPrintsTheSameTexts() {
        const report::Document normal = IncomeStatementReport(sampleFigures(), QStringLiteral("甲"), false).run();
        const report::Document reduced = IncomeStatementReport(sampleFigures(), QStringLiteral("甲"), true).run();
        QCOMPARE(reduced.texts(1), normal.texts(1));
        QVERIFY(topOf(reduced, QStringLiteral("本期損益")) < topOf(normal, QStringLiteral("本期損益")));
    }

    void amountsKeepSignAndDecimals_data() {
        QTest::addColumn<double>("profit");
        QTest::addColumn<QString>("printed");
        QTest::newRow("loss") << -1234.0 << "-1,234";
        QTest::newRow("one decimal") << 1234.5 << "1,234.5";
        QTest::newRow("two decimals") << 1234.25 << "1,234.25";
        QTest::newRow("nothing") << 0.0 << "0";
        QTest::newRow("millions") << 12345678.0 << "12,345,678";
    }
    void amountsKeepSignAndDecimals() {
        QFETCH(double, profit);
        QFETCH(QString, printed);
        IncomeStatementFigures f = sampleFigures();
        f.profit.profit = profit;
        f.profit.nonOperatingIncome = 5;
        f.sections[4] = {{QStringLiteral("8101"), QStringLiteral("利息支出"), profit}};
        const report::Document doc = IncomeStatementReport(f, QString(), false).run();
        // The bottom line and the section row both.
        QCOMPARE(doc.texts(1).count(printed), 2);
    }

    // A section longer than a page goes on under the next page's header; every row once.
    void longStatementGoesOnTheNextPage() {
        IncomeStatementFigures f = sampleFigures();
        f.sections[2].clear();
        for (int i = 1; i <= 40; ++i)
            f.sections[2].append({QStringLiteral("62%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("費用"), 1});
        const report::Document doc = IncomeStatementReport(f, QStringLiteral("甲印刷廠"), false).run();
        QCOMPARE(doc.pages.size(), 2);
        int rows = 0;
        for (int p = 1; p <= 2; ++p) {
            QCOMPARE(doc.texts(p).value(0), QStringLiteral("甲印刷廠"));
            rows += doc.texts(p).filter(QRegularExpression(QStringLiteral("^62\\d\\d$"))).size();
        }
        QCOMPARE(rows, 40);
        QCOMPARE(topOf(doc, QStringLiteral("頁　　次："), 2), 400 + 1065);
        QVERIFY(doc.texts(2).contains(QStringLiteral("本期損益")));
    }
};

ZANTHE_TEST_CLASS(IncomeStatementLayoutTest)
#include "income_statement_test.moc"
