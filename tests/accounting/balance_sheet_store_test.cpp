// The balance sheet's figures on a balanced journal of transfer and cash vouchers over
// a year end: the schedules per class digit with their class lines, accounts netting to
// zero and zero lines left out, the class-list fallback, the computed equity lines, the
// sheet balancing, and a schedule that cannot be read.

#include "accounting/balance_sheet_store.h"
#include "books_fixture.h"
#include "core/money.h"
#include "db/db.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace accounting;
using namespace booksfixture;

namespace {

void addClass(const QString& code, const QString& name) {
    db::exec(QStringLiteral(R"(INSERT INTO "科目分類資料" ("分類代號", "分類說明") VALUES (?, ?))"),
             {code, name});
}

void addAccount(const QString& code, const QString& name, const QString& classCode, const QString& className,
                const QString& side) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "會計科目資料" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
                               VALUES (?, ?, ?, ?, ?))"),
        {code, name, classCode, className, side});
}

// Classes 11, 12, 21, 31 (股本) and 32 (3211, 3213) beside the profit classes.
// 11412: capital 10000 paid in, sales 1000, wages 300 (profit 700).
// 11501: credit sale 500, purchase 400 on account, a machine of 2000 on a note,
//        interest earned 80 and paid 30 (profit 150).
// 11502: the purchase paid, 700 to the bank and back (1102 nets to zero), a line of
//        zero amounts, a credit sale of 1234.5, wages 2000 (a loss of 765.5).
// 11503: 100 to the bank (no profit).
void loadSheetJournal() {
    testsupport::loadTestChart();
    addClass("12", "固定資產");
    addClass("31", "股本");
    addAccount("1401", "機器設備", "12", "固定資產", "借方");
    addAccount("3101", "股本", "31", "股本", "貸方");
    addAccount("7101", "利息收入", "71", "", "貸方");
    addAccount("8101", "利息支出", "81", "", "借方");

    cashVoucher(true, "11412010001", "1141201", {{"3101", "10000", "增資"}});
    cashVoucher(true, "11412150001", "1141215", {{"4101", "1000", "現銷"}});
    cashVoucher(false, "11412200001", "1141220", {{"6201", "300", "薪資"}});

    transfer("11501100001", "1150110", "1201", "4101", "500");
    transfer("11501200001", "1150120", "5201", "2201", "400");
    transfer("11501250001", "1150125", "1401", "2203", "2000");
    cashVoucher(false, "11501280001", "1150128", {{"8101", "30", "利息"}});
    cashVoucher(true, "11501290001", "1150129", {{"7101", "80", "利息"}});

    transfer("11502030001", "1150203", "2201", "1101", "400");
    transfer("11502050001", "1150205", "1102", "1101", "700");
    transfer("11502060001", "1150206", "1101", "1102", "700");
    transfer("11502070001", "1150207", "1202", "2301", "0");
    transfer("11502100001", "1150210", "1201", "4101", "1234.5");
    cashVoucher(false, "11502200001", "1150220", {{"6201", "2000", "薪資"}});

    transfer("11503100001", "1150310", "1102", "1101", "100");
}

// A schedule as text: each class line "code|name|=subtotal", each row "code|name|amount"
// (a computed line marked with *), a class list's lines alone.
QStringList printed(const BalanceSchedule& s) {
    QStringList out;
    QString cls;
    for (const ScheduleRow& r : s.rows) {
        if (out.isEmpty() || r.classCode != cls)
            out << r.classCode + u'|' + r.className + QStringLiteral("|=") +
                       core::AmountText(s.subtotal(r.classCode));
        cls = r.classCode;
        if (!s.classList)
            out << r.code + u'|' + r.name + u'|' + core::AmountText(r.amount) +
                       (r.computed ? QStringLiteral("*") : QString());
    }
    return out;
}

} // namespace

class BalanceSheetStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        DbTestCase::init();
        loadSheetJournal();
    }

    void schedules_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("assets");
        QTest::addColumn<QStringList>("liabilities");
        QTest::addColumn<QStringList>("equity");
        QTest::newRow("over the year end: nets and zero lines left out, a loss this month")
            << "11412"
            << "11502"
            << QStringList{"11|流動資產|=10084.5", "1101|現金|8350", "1201|應收帳款|1734.5",
                           "12|固定資產|=2000", "1401|機器設備|2000"}
            << QStringList{"21|流動負債|=2000", "2203|應付票據|2000"}
            << QStringList{"31|股本|=10084.5", "3101|股本|10000", "3211|累積盈虧|850*",
                           "3213|本期損益|-765.5*"};
        QTest::newRow("one month: no accumulated line, liabilities as a class list")
            << "11412"
            << "11412" << QStringList{"11|流動資產|=10700", "1101|現金|10700"}
            << QStringList{"21|流動負債|=0"}
            << QStringList{"31|股本|=10700", "3101|股本|10000", "3213|本期損益|700*"};
        QTest::newRow("range ending in January")
            << "11412"
            << "11501"
            << QStringList{"11|流動資產|=11250", "1101|現金|10750", "1201|應收帳款|500", "12|固定資產|=2000",
                           "1401|機器設備|2000"}
            << QStringList{"21|流動負債|=2400", "2201|應付帳款|400", "2203|應付票據|2000"}
            << QStringList{"31|股本|=10850", "3101|股本|10000", "3211|累積盈虧|700*", "3213|本期損益|150*"};
        QTest::newRow("empty first month takes every earlier month")
            << ""
            << "11501"
            << QStringList{"11|流動資產|=11250", "1101|現金|10750", "1201|應收帳款|500", "12|固定資產|=2000",
                           "1401|機器設備|2000"}
            << QStringList{"21|流動負債|=2400", "2201|應付帳款|400", "2203|應付票據|2000"}
            << QStringList{"31|股本|=10850", "3101|股本|10000", "3211|累積盈虧|700*", "3213|本期損益|150*"};
        QTest::newRow("no profit in the last month: only the accumulated line, its own class line")
            << "11501"
            << "11503" << QStringList{"11|流動資產|=-615.5",  "1101|現金|-2450",   "1102|銀行存款|100",
                                      "1201|應收帳款|1734.5", "12|固定資產|=2000", "1401|機器設備|2000"}
            << QStringList{"21|流動負債|=2000", "2203|應付票據|2000"}
            << QStringList{"31|股東權益|=-615.5", "3211|累積盈虧|-615.5*"};
        QTest::newRow("cancelling accounts both listed; no equity and no profit: the chart's classes")
            << "11503"
            << "11503" << QStringList{"11|流動資產|=0", "1101|現金|-100", "1102|銀行存款|100"}
            << QStringList{"21|流動負債|=0"} << QStringList{"31|股本|=0", "32|保留盈餘|=0"};
    }
    void schedules() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, assets);
        QFETCH(QStringList, liabilities);
        QFETCH(QStringList, equity);
        const BalanceSheetFigures f = BalanceSheetOf(MakeStatementPeriod(from, to));
        QCOMPARE(printed(f.assets), assets);
        QCOMPARE(printed(f.liabilities), liabilities);
        QCOMPARE(printed(f.equity), equity);
    }

    // Total assets equal liabilities and equity, the totals agree with the class sums, and
    // the two profits add up to the income statement's profit of the same months.
    void sheetBalances_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("assets");
        for (auto [from, to, assets] :
             {std::tuple{"11412", "11502", 12084.5}, std::tuple{"11412", "11412", 10700.0},
              std::tuple{"", "11503", 12084.5}, std::tuple{"11501", "11503", 1384.5},
              std::tuple{"11502", "11502", -1165.5}})
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(from, to))) << from << to << assets;
    }
    void sheetBalances() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, assets);
        const StatementPeriod period = MakeStatementPeriod(from, to);
        const BalanceSheetFigures f = BalanceSheetOf(period);
        QCOMPARE(f.totalAssets, assets);
        QCOMPARE(f.totalLiabilitiesAndEquity, f.totalAssets);
        QCOMPARE(f.totalAssets, ClassSum(period, AccountClass::Assets, StatementSource::MonthlyBalances));
        QCOMPARE(f.totalLiabilities,
                 ClassSum(period, AccountClass::Liabilities, StatementSource::MonthlyBalances));
        QCOMPARE(f.equityBalance, ClassSum(period, AccountClass::Equity, StatementSource::MonthlyBalances));
        QCOMPARE(f.totalEquity, f.equityBalance + f.profits.total);
        QCOMPARE(f.profits.accumulated + f.profits.current, IncomeStatementOf(period, true).profit.profit);
        // Read from the month sums in the sheet's one pass, the same as the profit rule on the lines.
        const BalanceSheetProfits byLines = BalanceSheetProfitsOf(period);
        QCOMPARE(f.profits.accumulated, byLines.accumulated);
        QCOMPARE(f.profits.current, byLines.current);
        QCOMPARE(f.profits.accumulated == 0, period.from == period.to);
    }

    // Every class line's subtotal is the sum of the lines printed under it; the profit
    // goes to class 31 alone, however the chart places 3211 and 3213.
    void classSubtotalsAddUp_data() {
        QTest::addColumn<QString>("ownAccount"); // an equity account posted to directly
        QTest::addColumn<QString>("moveToClass31");
        QTest::addColumn<double>("class32");
        QTest::newRow("no own balance under 3211 or 3213") << ""
                                                           << "" << 0.0;
        QTest::newRow("3211 with a balance of its own, in class 32") << "3211"
                                                                     << "" << 300.0;
        QTest::newRow("3213 with a balance of its own, in class 32") << "3213"
                                                                     << "" << 300.0;
        QTest::newRow("3211 of its own in class 31 beside its computed line") << "3211"
                                                                              << "3211" << 0.0;
    }
    void classSubtotalsAddUp() {
        QFETCH(QString, ownAccount);
        QFETCH(QString, moveToClass31);
        QFETCH(double, class32);
        if (!ownAccount.isEmpty()) transfer("11502250001", "1150225", "1101", ownAccount, "300");
        if (!moveToClass31.isEmpty())
            db::exec(QStringLiteral(R"(UPDATE "會計科目資料" SET "分類代號" = '31' WHERE "會計科目" = ?)"),
                     {moveToClass31});
        const BalanceSheetFigures f = BalanceSheetOf({QStringLiteral("11412"), QStringLiteral("11502")});
        for (const BalanceSchedule* s : {&f.assets, &f.liabilities, &f.equity}) {
            QHash<QString, double> sums;
            for (const ScheduleRow& r : s->rows)
                sums[r.classCode] += r.amount;
            for (auto it = sums.cbegin(); it != sums.cend(); ++it)
                QCOMPARE(core::AmountText(s->subtotal(it.key())), core::AmountText(it.value()));
        }
        QCOMPARE(f.equity.subtotal(QStringLiteral("31")), 10000 + 84.5 + (moveToClass31.isEmpty() ? 0 : 300));
        QCOMPARE(f.equity.subtotal(QStringLiteral("32")), class32);
        // Two lines with code 3211 when it has a balance of its own: the account's and the computed one.
        int lines3211 = 0;
        for (const ScheduleRow& r : f.equity.rows)
            lines3211 += r.code == u"3211";
        QCOMPARE(lines3211, ownAccount == u"3211" ? 2 : 1);
        QCOMPARE(f.totalLiabilitiesAndEquity, f.totalAssets);
    }

    // The computed lines come from the chart: without its account a profit line is not printed.
    void computedLineNeedsItsAccount() {
        db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '3213')"));
        const BalanceSheetFigures f = BalanceSheetOf({QStringLiteral("11412"), QStringLiteral("11502")});
        QCOMPARE(printed(f.equity), (QStringList{"31|股本|=10850", "3101|股本|10000", "3211|累積盈虧|850*"}));
        QCOMPARE(f.totalEquity, 10084.5); // the total still holds the period's whole profit
    }

    void probe_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("found");
        QTest::newRow("months with postings") << "11412"
                                              << "11502" << true;
        QTest::newRow("month without postings") << "11504"
                                                << "11504" << false;
        QTest::newRow("empty last month") << "11501"
                                          << "" << false;
        QTest::newRow("first later than last") << "11503"
                                               << "11501" << false;
    }
    void probe() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, found);
        QCOMPARE(HasBalanceSheetLines({from, to}), found);
    }

    // Only income and expense lines in the period: nothing for the balance sheet.
    void probeIgnoresProfitLines() {
        transferVoucher("11506010001", "1150601");
        transferLine("11506010001", 1, "6201", "50", "費用", "4101", "50", "收入");
        QVERIFY(!HasBalanceSheetLines({QStringLiteral("11506"), QStringLiteral("11506")}));
        QVERIFY(HasIncomeStatementLines({QStringLiteral("11506"), QStringLiteral("11506")}));
    }

    // A schedule that cannot be read is an error, never an empty schedule.
    void unreadableScheduleThrows() {
        db::execRaw(QStringLiteral(R"(ALTER TABLE "會計科目資料" RENAME COLUMN "科目分類" TO "科目分類_")"));
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 BalanceSheetOf({QStringLiteral("11412"), QStringLiteral("11502")}));
    }
};

ZANTHE_TEST_CLASS(BalanceSheetStoreTest)
#include "balance_sheet_store_test.moc"
