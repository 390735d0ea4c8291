// The pay run's arithmetic, without a database: covered month and days, pay dates,
// pay kinds, base pay, rated amounts, attendance quantities and totals.

#include "payroll/employee_lists_store.h"
#include "payroll/pay_rules.h"
#include "testmain.h"

#include <QTest>

using namespace payroll;

// Each test method runs once for each row its _data companion adds, reading the row's columns by
// name with QFETCH, so a column renamed in one has to be renamed in the other. Results that are
// numbers are mostly compared through NumberText, which pins the printed digits rather than a
// binary double; the rates and parsed numbers at the end are compared as doubles.
class PayRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows agree with one rule: go back 30 days from the pay date and take the month that
    // lands in. 1040805 goes back to 6 July, 1040330 to 28 February, but 1040331 only to 1 March,
    // so it pays March itself. A five-digit month counts from its 1st, which is why 10003 (1
    // March) lands on 30 January and skips February. The voucher date is the last day of the
    // covered month.
    void coveredMonth_data() {
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("voucherDate");
        QTest::newRow("5th of August pays July") << "1040805" << 31 << "1040731";
        QTest::newRow("month 104/08 as its 1st") << "10408" << 31 << "1040731";
        QTest::newRow("30 March pays February") << "1040330" << 28 << "1040228";
        QTest::newRow("30 March of a leap year") << "1050330" << 29 << "1050229";
        QTest::newRow("31 March pays March") << "1040331" << 31 << "1040331";
        QTest::newRow("January pays December") << "1050105" << 31 << "1041231";
        QTest::newRow("month 105/01 pays December") << "10501" << 31 << "1041231";
        QTest::newRow("year below 100") << "0991231" << 31 << "0991231";
        QTest::newRow("year below 100, early month") << "0990115" << 31 << "0981231";
        QTest::newRow("year 100 January") << "1000110" << 31 << "0991231";
        QTest::newRow("month 100/03 pays January") << "10003" << 31 << "1000131";
        QTest::newRow("leap year 2000 (ROC 089) March") << "0890330" << 29 << "0890229";
        QTest::newRow("century 2100 (ROC 189) not leap") << "1890330" << 28 << "1890228";
    }
    // The optional is verified before it is dereferenced, so a pay date refused by mistake fails
    // here and does not read an empty value.
    void coveredMonth() {
        QFETCH(QString, payDate);
        QFETCH(int, days);
        QFETCH(QString, voucherDate);
        const std::optional<CoveredMonthInfo> m = CoveredMonth(payDate);
        QVERIFY(m);
        QCOMPARE(m->days, days);
        QCOMPARE(m->voucherDate, voucherDate);
    }

    // An accepted pay date has seven digits, or five for a bare month, and must exist in the
    // calendar. A year below 100 needs its leading zero: 0991231 is taken, 991231 is not.
    void refusedPayDates_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("30 February") << "1040230";
        QTest::newRow("29 February of a common year") << "1040229";
        QTest::newRow("month 13") << "10413";
        QTest::newRow("month 00") << "10400";
        QTest::newRow("four digits") << "9912";
        QTest::newRow("six digits unpadded") << "991231";
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "104A805";
        QTest::newRow("eight digits") << "10408051";
        QTest::newRow("point inside") << "104.805";
    }
    // Both functions have to agree, so that a date the check lets through also has a covered
    // month.
    void refusedPayDates() {
        QFETCH(QString, text);
        QVERIFY(!PayDateAccepted(text));
        QVERIFY(!CoveredMonth(text));
    }

    // The two readers differ only on an empty or blank kind: the employee's falls to 日薪, the
    // record's to 月薪. Text that is neither kind, such as 時薪, counts as 月薪 in both.
    void payKinds_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("record");
        QTest::newRow("empty") << "" << "日薪" << "月薪";
        QTest::newRow("blank") << "  " << "日薪" << "月薪";
        QTest::newRow("day") << "日薪" << "日薪" << "日薪";
        QTest::newRow("month") << "月薪" << "月薪" << "月薪";
        QTest::newRow("other") << "時薪" << "月薪" << "月薪";
    }
    void payKinds() {
        QFETCH(QString, stored);
        QFETCH(QString, employee);
        QFETCH(QString, record);
        QCOMPARE(PayKindOfEmployee(stored), employee);
        QCOMPARE(PayKindOfRecord(stored), record);
    }

    // Days go into the product with all their decimals: 29.245 days at 1000 make 29245, where days
    // cut to two places first would give 29250 or 29240. Only 日薪 multiplies; an empty kind gets
    // the monthly 30000 just as 月薪 does.
    void basePay_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("pay");
        QTest::newRow("day-paid 27.5 days") << "日薪" << 27.5 << "27500";
        QTest::newRow("day-paid 29.245 days, unrounded") << "日薪" << 29.245 << "29245";
        QTest::newRow("day-paid 0.125 days") << "日薪" << 0.125 << "125";
        QTest::newRow("month-paid whatever the days") << "月薪" << 3.0 << "30000";
        QTest::newRow("other kind as monthly") << "" << 27.5 << "30000";
    }
    // Both rates are set in every row, so a kind that picks the wrong one shows up in the amount.
    void basePay() {
        QFETCH(QString, kind);
        QFETCH(double, days);
        QFETCH(QString, pay);
        PayRates r;
        r.daily = 1000;
        r.monthly = 30000;
        QCOMPARE(NumberText(BasePay(kind, days, r)), pay);
    }

    // The product is rounded to a whole amount, halves away from zero: 0.5 × 1001 = 500.5 gives
    // 501, 0.125 × 4 = 0.5 gives 1, and 1.2 × 2 = 2.4 gives 2.
    void ratedAmounts_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("half a day at 1001") << 0.5 << 1001.0 << "501";
        QTest::newRow("1.5 hours at 150") << 1.5 << 150.0 << "225";
        QTest::newRow("0.63 days at 1000") << 0.63 << 1000.0 << "630";
        QTest::newRow("35 minutes at 5") << 35.0 << 5.0 << "175";
        QTest::newRow("1.67 hours at 133 rounds up") << 1.67 << 133.0 << "222";
        QTest::newRow("0.125 at 4 is half, away from zero") << 0.125 << 4.0 << "1";
        QTest::newRow("2.4 rounds down") << 1.2 << 2.0 << "2";
        QTest::newRow("no rate") << 3.0 << 0.0 << "0";
    }
    void ratedAmounts() {
        QFETCH(double, quantity);
        QFETCH(double, rate);
        QFETCH(QString, amount);
        QCOMPARE(NumberText(RatedAmount(quantity, rate)), amount);
    }

    // The kind column does two jobs: leave2 and leave3 choose LeaveQuantity with that many
    // decimals, and other text is handed on as the overtime unit. Days and hours are rounded
    // separately before they are added: 0.335 days become 0.34 and 1 hour, 0.125 of a day, becomes
    // 0.13, together 0.47; rounding the sum 0.46 would leave 0.46.
    void attendanceQuantities_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("value");
        QTest::newRow("90 minutes in hours") << "時" << 90.0 << 0.0 << "1.5";
        QTest::newRow("90 minutes in minutes") << "分" << 90.0 << 0.0 << "90";
        QTest::newRow("100 minutes in hours") << "時" << 100.0 << 0.0 << "1.67";
        QTest::newRow("empty unit counts hours") << "" << 100.0 << 0.0 << "1.67";
        QTest::newRow("1 day 4 hours") << "leave2" << 1.0 << 4.0 << "1.5";
        QTest::newRow("5 hours sick: 0.625 to 0.63") << "leave2" << 0.0 << 5.0 << "0.63";
        QTest::newRow("1 hour annual: three decimals") << "leave3" << 0.0 << 1.0 << "0.125";
        QTest::newRow("days rounded apart from hours") << "leave2" << 0.335 << 1.0 << "0.47";
    }
    void attendanceQuantities() {
        QFETCH(QString, kind);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QString, value);
        core::Exact v;
        // For leave, a is days and b is hours at 8 to the day; for overtime, a is minutes and b is
        // not used.
        if (kind == u"leave2")
            v = LeaveQuantity(core::Exact(a), core::Exact(b), 2);
        else if (kind == u"leave3")
            v = LeaveQuantity(core::Exact(a), core::Exact(b), 3);
        else
            v = OvertimeQuantity(core::Exact(a), kind);
        QCOMPARE(NumberText(v), value);
    }

    // Leave is subtracted without further rounding, 30 − 0.63 − 0.125 = 29.245, and the result is
    // not held at zero: 30 days of leave out of 28 give −2.
    void daysPresent_data() {
        QTest::addColumn<double>("due");
        QTest::addColumn<QList<double>>("leave"); // personal, sick, annual
        QTest::addColumn<QString>("present");
        QTest::newRow("sick 0.63 and annual 0.125 of 30") << 30.0 << QList<double>{0, 0.63, 0.125} << "29.245";
        QTest::newRow("2 + 1 + 0.5 of 31") << 31.0 << QList<double>{2, 1, 0.5} << "27.5";
        QTest::newRow("no leave") << 28.0 << QList<double>{0, 0, 0} << "28";
        QTest::newRow("more leave than days") << 28.0 << QList<double>{20, 10, 0} << "-2";
    }
    void daysPresent() {
        QFETCH(double, due);
        QFETCH(QList<double>, leave);
        QFETCH(QString, present);
        // The list must hold three entries, since it is indexed without a check.
        QCOMPARE(NumberText(DaysPresent(core::Exact(due), core::Exact(leave[0]), core::Exact(leave[1]),
                                        core::Exact(leave[2]))),
                 present);
    }

    // Each side is summed first and then rounded once: 100.4 + 0.4 = 100.8 gives 101, where
    // rounding each item would give 100. The net is the difference of the two rounded sides, 101 −
    // 51 = 50, so the three printed figures always agree with each other. Empty lists give zeros.
    void totals_data() {
        QTest::addColumn<QList<double>>("additions");
        QTest::addColumn<QList<double>>("deductions");
        QTest::addColumn<QStringList>("totals"); // additions, deductions, net
        QTest::newRow("half rounds up") << QList<double>{30000, 1000.5} << QList<double>{800}
                                        << QStringList{"31001", "800", "30201"};
        QTest::newRow("each side rounded before the net")
            << QList<double>{100.4, 0.4} << QList<double>{50.5} << QStringList{"101", "51", "50"};
        QTest::newRow("negative net") << QList<double>{1000} << QList<double>{576, 372, 500}
                                      << QStringList{"1000", "1448", "-448"};
        QTest::newRow("nothing") << QList<double>{} << QList<double>{} << QStringList{"0", "0", "0"};
    }
    void totals() {
        QFETCH(QList<double>, additions);
        QFETCH(QList<double>, deductions);
        QFETCH(QStringList, totals);
        const PayTotalsResult t = PayTotals(additions, deductions);
        QCOMPARE((QStringList{NumberText(t.additions), NumberText(t.deductions), NumberText(t.net)}), totals);
    }

    // NumberOf takes the number at the front of the text, skipping blanks before it and ignoring
    // what follows, so " 1.5天" is 1.5 and text without a number is 0.
    void numbersAndRates() {
        QCOMPARE(NumberOf(QStringLiteral("abc")), 0.0);
        QCOMPARE(NumberOf(QStringLiteral(" 1.5天")), 1.5);
        QCOMPARE(NumberOf(QString()), 0.0);
        EmployeeRow e;
        // RatesOf picks the rates by position, so the order of these cells matters. The cells
        // between them hold units or values no rate expects (7, 8, 9, x), and a reading shifted by
        // one column would pick one of them up.
        e.cells = QStringList{"E1", "王", "月薪", "30000", "1000", "1200", "150", "時", "200", "分", "500",
                              "7", "8", "576", "372", "100", "1001", "500", "5", "分", "1000", "9", "x"};
        const PayRates r = RatesOf(e);
        QCOMPARE(r.monthly, 30000.0);
        QCOMPARE(r.daily, 1000.0);
        QCOMPARE(r.fullAttendance, 1200.0);
        QCOMPARE(r.overtime1, 150.0);
        QCOMPARE(r.overtime2, 200.0);
        QCOMPARE(r.duty, 500.0);
        QCOMPARE(r.labourInsurance, 576.0);
        QCOMPARE(r.healthInsurance, 372.0);
        QCOMPARE(r.incomeTax, 100.0);
        QCOMPARE(r.personalLeave, 1001.0);
        QCOMPARE(r.sickLeave, 500.0);
        QCOMPARE(r.lateness, 5.0);
        QCOMPARE(r.absence, 1000.0);
    }
};

ZANTHE_TEST_CLASS(PayRulesTest)
#include "pay_rules_test.moc"
