// Statement balances: class sums and signs over a period, the profit rule, the
// balance sheet's two profits, the income statement's probe and section rows,
// and the month sums agreeing with the posting lines.

#include "accounting/statement_store.h"
#include "books_fixture.h"
#include "core/money.h"
#include "db/db.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QMap>
#include <QSqlQuery>
#include <QTest>

using namespace accounting;
using namespace booksfixture;

// Test columns and QFETCH pass the enum through QVariant. The declaration has to stand outside any
// namespace and before its first use.
Q_DECLARE_METATYPE(accounting::AccountClass)

namespace {

// The class code decides which sum an account enters; 科目分類 is left empty.
void addAccount(const QString& code, const QString& name, const QString& classCode, const QString& side) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "會計科目資料" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
                               VALUES (?, ?, ?, ?, ?))"),
        {code, name, classCode, QString(), side});
}

// Three months of transfer and cash vouchers. 11501: revenue 1000 less a
// return of 200, cost 400 less a purchase return of 50, wages 200, interest
// earned 80 and paid 30, and a line on an account missing from the chart
// against one of class 42. 11502: an empty and a non-numeric amount, a sale of
// 1234.6 and 500 of interest paid that 11503 takes back.
void loadJournal() {
    // The chart comes first, then four accounts the tests add to it. 4201 has class 42, which
    // belongs to none of the classes summed, while 6203 joins the operating expenses.
    testsupport::loadTestChart();
    addAccount("4201", "其他收入", "42", "貸方");
    addAccount("6203", "雜費", "61", "借方");
    addAccount("7101", "利息收入", "71", "貸方");
    addAccount("8101", "利息支出", "81", "借方");

    // With true the voucher is a receipt that credits the listed accounts against cash, with false
    // a payment that debits them. 11412 therefore holds revenue of 1000 and expenses of 300, a
    // profit of 700 that the ranges over earlier months build on.
    cashVoucher(true, "11412200001", "1141220", {{"4101", "1000", "舊收"}});
    cashVoucher(false, "11412210001", "1141221", {{"6201", "300", "舊支"}});

    transferVoucher("11501100001", "1150110");
    // A transfer line gives the debit account, amount and note, then the same for the credit side.
    // Here 1201 is debited and 4101 credited with 500.
    transferLine("11501100001", 1, "1201", "500", "賒銷", "4101", "500", "收入");
    transferLine("11501100001", 2, "4102", "200", "退回", "1201", "200", "沖帳");
    // This brings 4101 to 500 + 500 = 1000 for the month and puts 580 into cash.
    cashVoucher(true, "11501150001", "1150115", {{"4101", "500", "現銷"}, {"7101", "80", "利息"}});
    transferVoucher("11501200001", "1150120");
    transferLine("11501200001", 1, "5201", "400", "進貨", "2201", "400", "應付");
    // The return is posted to its own account 5202, not taken off 5201, so the section tests can
    // see both: 400 and 50, together a cost of 350.
    transferLine("11501200001", 2, "2201", "50", "退出", "5202", "50", "退出");
    cashVoucher(false, "11501250001", "1150125", {{"6201", "200", "薪資"}, {"8101", "30", "利息"}});
    // 9999 is the account missing from the chart. Neither side of this voucher may show up in a
    // class.
    transfer("11501260001", "1150126", "9999", "4201", "70");

    // An empty text and abc are stored as amounts here and have to count as 0, not stop the sum.
    // The second line has no credit side at all.
    transferVoucher("11502050001", "1150205");
    transferLine("11502050001", 1, "6201", "", "空白", "4101", "abc", "非數");
    transferLine("11502050001", 2, "6203", "abc", "非數", "", "", "");
    cashVoucher(true, "11502060001", "1150206", {{"4101", "1234.6", "現銷"}});
    transfer("11502100001", "1150210", "8101", "1101", "500");
    // The reverse of the entry a month earlier, so 8101 stands at 500 in 11502 alone but at 0 over
    // both months.
    transfer("11503100001", "1150310", "1101", "8101", "500");
    // 11504 is left without postings and 11505 has only unclassified ones, which gives the probe
    // two different reasons to find nothing.
    transfer("11505100001", "1150510", "9999", "4201", "70");
}

} // namespace

class StatementBalancesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The base class prepares the database before the vouchers go in. The journal is loaded anew
    // for each data row, so a test may add vouchers of its own or drop a view.
    void init() {
        DbTestCase::init();
        loadJournal();
    }

    // Each class's sum and sign; both sources give the same figure.
    void classSums_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<AccountClass>("cls");
        QTest::addColumn<double>("expected");
        // The row helper turns the literals into QString, the type the columns were declared with;
        // a row of another type would be rejected.
        const auto row = [](const char* name, const char* from, const char* to, AccountClass cls,
                            double expected) {
            QTest::newRow(name) << QString::fromUtf8(from) << QString::fromUtf8(to) << cls << expected;
        };
        row("revenue less a return", "11501", "11501", AccountClass::Revenue, 800);
        row("revenue: empty and non-numeric count 0", "11502", "11502", AccountClass::Revenue, 1234.6);
        row("cost less a purchase return", "11501", "11501", AccountClass::CostOfSales, 350);
        row("operating expenses", "11501", "11501", AccountClass::OperatingExpenses, 200);
        row("non-operating income", "11501", "11501", AccountClass::NonOperatingIncome, 80);
        // 500 paid in 11502 less 500 taken back in 11503 leaves 0.
        row("non-operating expenses netting over a range", "11502", "11503",
            AccountClass::NonOperatingExpenses, 0);
        // Receivables are 500 - 200 = 300 and cash is 580 - 230 = 350, together 650.
        row("assets debit positive", "11501", "11501", AccountClass::Assets, 650);
        // 400 owed less the return of 50, counted positive on the credit side.
        row("liabilities credit positive", "11501", "11501", AccountClass::Liabilities, 350);
        row("equity with no lines", "11501", "11501", AccountClass::Equity, 0);
        // The three months give 1000 + 800 + 1234.6 = 3034.6.
        row("empty first month takes every earlier month", "", "11502", AccountClass::Revenue, 3034.6);
        // The two ends differ: an empty first month leaves the range open, an empty last month
        // closes it completely.
        row("empty last month takes none", "11412", "", AccountClass::Revenue, 0);
        row("inverted range takes none", "11502", "11501", AccountClass::Revenue, 0);
    }
    void classSums() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(AccountClass, cls);
        QFETCH(double, expected);
        const StatementPeriod period = MakeStatementPeriod(from, to);
        // The first call uses the default source, the second the monthly balances, and both must
        // meet the same expected figure.
        QCOMPARE(ClassSum(period, cls), expected);
        QCOMPARE(ClassSum(period, cls, StatementSource::MonthlyBalances), expected);
    }

    // Class 42 and an account missing from the chart fall out of every class.
    void unclassifiedLinesCountNowhere() {
        // May holds just the voucher between 9999 and 4201, so any amount here would be its 70
        // leaking into a class.
        const StatementPeriod may{"11505", "11505"};
        for (AccountClass cls : {AccountClass::Assets, AccountClass::Liabilities, AccountClass::Equity})
            QCOMPARE(ClassSum(may, cls), 0.0);
        for (AccountClass cls : kProfitClasses)
            QCOMPARE(ClassSum(may, cls), 0.0);
        // The probe has to follow the same classes as the sums, or a statement of nothing but
        // zeros would be printed.
        QVERIFY(!HasIncomeStatementLines(may));
    }

    void profit_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<double>>("expected"); // gross, operating, profit
        // Gross is 800 - 350 = 450, less 200 of expenses 250, plus 80 and less 30 of interest 300.
        QTest::newRow("one month") << "11501"
                                   << "11501" << QList<double>{450, 250, 300};
        QTest::newRow("decimal month") << "11502"
                                       << "11502" << QList<double>{1234.6, 1234.6, 734.6};
        // Revenue 3034.6 less cost 350 gives 2684.6; less expenses of 300 + 200 that is 2184.6;
        // plus 80 and less 530 of interest it is 1734.6.
        QTest::newRow("range across a year") << "11412"
                                             << "11502" << QList<double>{2684.6, 2184.6, 1734.6};
        // 11412 is the first month with postings, so leaving the start open gives the same three
        // figures.
        QTest::newRow("empty first month") << ""
                                           << "11502" << QList<double>{2684.6, 2184.6, 1734.6};
        // Including 11503 cancels the 500 of interest, so 1484.6 + 80 - 30 = 1534.6.
        QTest::newRow("expense taken back later") << "11501"
                                                  << "11503" << QList<double>{1684.6, 1484.6, 1534.6};
        QTest::newRow("earlier year") << "11412"
                                      << "11412" << QList<double>{1000, 700, 700};
        QTest::newRow("no months") << "11501"
                                   << "" << QList<double>{0, 0, 0};
    }
    void profit() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<double>, expected);
        const ProfitFigures p = ProfitOf({from, to});
        QCOMPARE(p.grossProfit, expected[0]);
        QCOMPARE(p.operatingProfit, expected[1]);
        QCOMPARE(p.profit, expected[2]);
        QCOMPARE(p.grossProfit, p.revenue - p.costOfSales);
        // The statement reads its totals in the pass that reads its sections: the same figures.
        const ProfitFigures s = IncomeStatementOf({from, to}, false).profit;
        // The eight figures of each path go into lists in the same order, so one comparison covers
        // them all. A figure added to the struct has to be added to both lists.
        const QList<double> both[] = {
            {p.revenue, p.costOfSales, p.grossProfit, p.operatingExpenses, p.operatingProfit, p.nonOperatingIncome,
             p.nonOperatingExpenses, p.profit},
            {s.revenue, s.costOfSales, s.grossProfit, s.operatingExpenses, s.operatingProfit, s.nonOperatingIncome,
             s.nonOperatingExpenses, s.profit}};
        QCOMPARE(both[1], both[0]);
    }

    // Sums that drift in binary come back on their 15 significant digits.
    void profitRoundsEachStep() {
        // In binary 0.1 + 0.2 is slightly more than 0.3, so without rounding the gross profit
        // would be about 5.6e-17 instead of 0. That remainder would then pass into the profit.
        cashVoucher(true, "11506010001", "1150601", {{"4101", "0.1", "a"}, {"4101", "0.2", "b"}});
        cashVoucher(false, "11506020001", "1150602", {{"5201", "0.3", "c"}});
        // The profit rule and the income statement are both checked, since each could miss the
        // rounding on its own.
        for (const ProfitFigures& p : {ProfitOf({"11506", "11506"}), IncomeStatementOf({"11506", "11506"}, true).profit}) {
            QCOMPARE(core::AmountText(p.revenue), QStringLiteral("0.3"));
            // The comparison is exact, because a tiny remainder is just what must not be left.
            QVERIFY(p.grossProfit == 0.0);
            QVERIFY(p.profit == 0.0);
        }
    }

    void monthBefore_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same year") << "10408"
                                   << "10407";
        // The month keeps two digits, 10409 and not 1049.
        QTest::newRow("October") << "10410"
                                 << "10409";
        QTest::newRow("year boundary") << "10501"
                                       << "10412";
        // The year keeps three digits when it drops below 100. The ranges compare months as text,
        // so 9912 would sort after 10001.
        QTest::newRow("century of the ROC year") << "10001"
                                                 << "09912";
        QTest::newRow("padded") << " 11503 "
                                << "11502";
        // Empty, too short and non-numeric input all give an empty month. Used as the last month
        // of a range, that selects nothing.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("four digits") << "1050"
                                     << "";
        QTest::newRow("not digits") << "105ab"
                                    << "";
    }
    void monthBefore() {
        QFETCH(QString, month);
        QFETCH(QString, expected);
        QCOMPARE(MonthBefore(month), expected);
    }

    // The last month's profit and the earlier months' add up to the range's.
    void balanceSheetProfits_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("accumulated");
        QTest::addColumn<double>("current");
        // The last month stands alone as the current profit, 734.6; what comes before it in the
        // range, here 11501 with 300, is accumulated.
        QTest::newRow("two months") << "11501"
                                    << "11502" << 300.0 << 734.6;
        // The months before a range of one month would end before it starts, and such a range
        // takes nothing.
        QTest::newRow("one month: nothing accumulated") << "11502"
                                                        << "11502" << 0.0 << 734.6;
        // The month before 11501 is 11412, so the split has to cross the year.
        QTest::newRow("ending in January") << "11412"
                                           << "11501" << 700.0 << 300.0;
        QTest::newRow("empty first month") << ""
                                           << "11501" << 700.0 << 300.0;
    }
    void balanceSheetProfits() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, accumulated);
        QFETCH(double, current);
        const BalanceSheetProfits p = BalanceSheetProfitsOf({from, to});
        QCOMPARE(p.accumulated, accumulated);
        QCOMPARE(p.current, current);
        // The total is checked against the profit of the whole range read in one go, for instance
        // 300 + 734.6 = 1034.6.
        QCOMPARE(p.total, ProfitOf({from, to}).profit);
    }

    void probe_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("found");
        QTest::newRow("month with postings") << "11501"
                                             << "11501" << true;
        QTest::newRow("month without postings") << "11504"
                                                << "11504" << false;
        // There are postings in this month, but none in a class of the income statement, so the
        // probe must look at the class and not just at the date.
        QTest::newRow("only class 42 and an unknown account") << "11505"
                                                              << "11505" << false;
        QTest::newRow("empty last month") << "11501"
                                          << "" << false;
        // The two vouchers of 11412 are enough when the start is open.
        QTest::newRow("empty first month") << ""
                                           << "11412" << true;
    }
    void probe() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, found);
        QCOMPARE(HasIncomeStatementLines({from, to}), found);
    }

    void sectionRows_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<AccountClass>("cls");
        QTest::addColumn<bool>("contraNegative");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* from, const char* to, AccountClass cls, bool contra,
                            QStringList expected) {
            QTest::newRow(name) << QString::fromUtf8(from) << QString::fromUtf8(to) << cls << contra
                                << expected;
        };
        // The return is a debit of 200 in a class that counts credits. Without the option it is
        // listed as a plain 200, so the rows do not add up to the 800 of the class.
        row("revenue, return on its own side", "11501", "11501", AccountClass::Revenue, false,
            {"4101|銷貨收入|1000", "4102|銷貨退回折讓|200"});
        // With the option the return is listed as -200, and 1000 - 200 = 800 matches the class
        // sum.
        row("revenue, return negative", "11501", "11501", AccountClass::Revenue, true,
            {"4101|銷貨收入|1000", "4102|銷貨退回折讓|-200"});
        row("cost, purchase return on its own side", "11501", "11501", AccountClass::CostOfSales, false,
            {"5201|進貨|400", "5202|進貨退出折讓|50"});
        row("cost, purchase return negative", "11501", "11501", AccountClass::CostOfSales, true,
            {"5201|進貨|400", "5202|進貨退出折讓|-50"});
        row("expenses, option off", "11501", "11501", AccountClass::OperatingExpenses, false,
            {"6201|薪資|200"});
        // The option touches contra accounts only; 6201 lies on the normal side of its class and
        // stays 200.
        row("expenses, option on", "11501", "11501", AccountClass::OperatingExpenses, true,
            {"6201|薪資|200"});
        row("non-operating income", "11501", "11501", AccountClass::NonOperatingIncome, true,
            {"7101|利息收入|80"});
        // 6201 and 6203 do have lines in this month, but both come to 0 and so give no row.
        row("empty and non-numeric lines list nothing", "11502", "11502", AccountClass::OperatingExpenses,
            false, {});
        row("account netting to zero left out", "11502", "11503", AccountClass::NonOperatingExpenses, false,
            {});
        // 8101 comes to 30 + 500 - 500 = 30 over the three months.
        row("account listed with what is left", "11501", "11503", AccountClass::NonOperatingExpenses, true,
            {"8101|利息支出|30"});
        row("class without lines", "11504", "11504", AccountClass::Revenue, false, {});
    }
    void sectionRows() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(AccountClass, cls);
        QFETCH(bool, contraNegative);
        QFETCH(QStringList, expected);
        QStringList got;
        // Code, name and amount go into one text, so the order of the rows and the names from the
        // chart are checked together with the figures.
        for (const SectionRow& r : SectionRows({from, to}, cls, contraNegative))
            got << r.code + u'|' + r.name + u'|' + core::AmountText(r.amount);
        QCOMPARE(got, expected);
    }

    // With the option every section's rows add up to its class total.
    void sectionRowsAddUpWithOption() {
        // The option has to be on here: without it the revenue rows would add up to 3234.6 + 200 =
        // 3434.6 against a class total of 3034.6.
        const IncomeStatementFigures f = IncomeStatementOf({"11412", "11503"}, true);
        // These totals must stand in the order of kProfitClasses, since the same index picks the
        // total and the section.
        const double totals[] = {f.profit.revenue, f.profit.costOfSales, f.profit.operatingExpenses,
                                 f.profit.nonOperatingIncome, f.profit.nonOperatingExpenses};
        for (size_t i = 0; i < std::size(kProfitClasses); ++i) {
            double sum = 0;
            for (const SectionRow& r : f.sections[i])
                sum += r.amount;
            // Adding the rows as doubles can drift in the last digits, so the amounts are compared
            // as they would be printed.
            QCOMPARE(core::AmountText(sum), core::AmountText(totals[i]));
        }
        // 700 of 11412 and 1534.6 of the three months after it.
        QCOMPARE(f.profit.profit, 2234.6);
    }

    // A sum that cannot be read is an error, never a figure of 0.
    void failedSumThrows() {
        // The view is dropped to make the read fail. Only the monthly source is asked, as that is
        // the one that needs it.
        db::execRaw(QStringLiteral(R"(DROP VIEW "各月餘額表")"));
        const StatementPeriod january{"11501", "11501"};
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 ClassSum(january, AccountClass::Assets, StatementSource::MonthlyBalances));
    }

    // 各月餘額表 holds, for every account and month, the sums of the lines of that month.
    void monthlyBalancesMatchLines() {
        // Both queries must deliver account, month, debit and credit in this order. Their grouping
        // gives each account and month one row, so no entry of the map overwrites another.
        const auto sums = [](const QString& sql) {
            QMap<QString, QString> out;
            QSqlQuery q = db::exec(sql);
            while (q.next())
                out.insert(db::text(q, 0) + u'|' + db::text(q, 1),
                           core::AmountText(q.value(2).toDouble()) + u'|' +
                               core::AmountText(q.value(3).toDouble()));
            return out;
        };
        // The month is cut from the date of each line, and val turns empty and non-numeric amounts
        // into 0.
        const auto lines = sums(QStringLiteral(R"sql(
            SELECT "會計科目", SUBSTR("日期", 1, 5), SUM(val("借方金額")), SUM(val("貸方金額"))
            FROM "科目餘額表" GROUP BY "會計科目", SUBSTR("日期", 1, 5))sql"));
        const auto months = sums(QStringLiteral(R"sql(
            SELECT "會計科目", "年月", SUM(val("借方金額")), SUM(val("貸方金額"))
            FROM "各月餘額表" GROUP BY "會計科目", "年月")sql"));
        // Whole maps are compared, so an account or month present on one side alone fails too, not
        // just a different sum.
        QCOMPARE(months, lines);
        // Two empty maps would also be equal; this makes sure that something was read.
        QVERIFY(lines.contains(QStringLiteral("1101|11502")));
        // In 11502 account 4101 has one credit of abc, which counts 0, and one of 1234.6, with
        // nothing on the debit side.
        QCOMPARE(months.value(QStringLiteral("4101|11502")), QStringLiteral("0|1234.6"));
    }
};

ZANTHE_TEST_CLASS(StatementBalancesTest)
#include "statement_store_test.moc"
