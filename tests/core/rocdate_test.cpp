// ROC dates, invoice periods and billing months.

#include "core/rocdate.h"
#include "testmain.h"

#include <QTest>

using namespace core;

// Tests the ROC calendar routines, where the year is the Gregorian year minus 1911. Each test slot
// fetches its rows from the _data slot of the same name. Routines that depend on the current day
// read one set through setTodayForTests, so results don't vary with the real clock.
class RocDateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test row, so a day set by one row doesn't carry over into the
    // next test.
    void cleanup() { testsupport::pinTestDay(); }
    void clockRoutines_data();
    void clockRoutines();
    void checkRocDate_data();
    void checkRocDate();
    void padding_data();
    void padding();
    void monthEndOf_data();
    void monthEndOf();
    void invoicePeriodOf_data();
    void invoicePeriodOf();
    void billingMonthOf_data();
    void billingMonthOf();
};

void RocDateTest::clockRoutines_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("expected");
    // 2010 - 1911 = 99, padded to three digits as 099; the next day is the first with a year of
    // 100. The slashed form below leaves 99 unpadded.
    QTest::newRow("TodayRoc 2010-12-31") << QDate(2010, 12, 31) << "TodayRoc" << "0991231";
    QTest::newRow("TodayRoc 2011-01-01") << QDate(2011, 1, 1) << "TodayRoc" << "1000101";
    QTest::newRow("slashed 2010-03-05") << QDate(2010, 3, 5) << "TodayRocSlashed" << "99/03/05";
    QTest::newRow("month end April") << QDate(2015, 4, 9) << "MonthEndRoc" << "1040430";
    // A month counts as 30 days here: 60 days before 15 August is 16 June, not 15 June.
    QTest::newRow("minus 2 months") << QDate(2015, 8, 15) << "TodayMinusMonthsRoc 2" << "1040616";
    QTest::newRow("minus 0 months") << QDate(2015, 8, 15) << "TodayMinusMonthsRoc 0" << "1040815";
    // 0.01 month is 0.3 day, and any part of a day back lands on the previous date, so the result
    // is the 14th.
    QTest::newRow("fraction moves a day back") << QDate(2015, 8, 15) << "TodayMinusMonthsRoc 0.01" << "1040814";
    QTest::newRow("minus negative") << QDate(2015, 8, 15) << "TodayMinusMonthsRoc -1" << "1040914";
    QTest::newRow("minus 30") << QDate(2015, 8, 15) << "TodayMinus30Roc" << "1040716";
    QTest::newRow("minus 60") << QDate(2015, 8, 15) << "TodayMinus60Roc" << "1040616";
    QTest::newRow("plus 30") << QDate(2015, 8, 15) << "TodayPlus30Roc" << "1040914";
    // A period is the ROC year followed by an odd month and the even month after it, so July and
    // August both give 104 07 08.
    QTest::newRow("period Jul") << QDate(2015, 7, 1) << "CurrentInvoicePeriod" << "1040708";
    QTest::newRow("period Aug") << QDate(2015, 8, 31) << "CurrentInvoicePeriod" << "1040708";
    QTest::newRow("period Jan") << QDate(2016, 1, 5) << "CurrentInvoicePeriod" << "1050102";
    QTest::newRow("period Dec") << QDate(2015, 12, 5) << "CurrentInvoicePeriod" << "1041112";
}

void RocDateTest::clockRoutines() {
    QFETCH(QDate, today);
    QFETCH(QString, routine);
    QFETCH(QString, expected);
    setTodayForTests(today);
    QString got;
    // The row names the routine to call. A name that matches no branch leaves got empty, which
    // fails the comparison because each row expects text.
    if (routine == QLatin1String("TodayRoc")) got = TodayRoc();
    else if (routine == QLatin1String("TodayRocSlashed")) got = TodayRocSlashed();
    else if (routine == QLatin1String("MonthEndRoc")) got = MonthEndRoc();
    else if (routine == QLatin1String("TodayMinus30Roc")) got = TodayMinus30Roc();
    else if (routine == QLatin1String("TodayMinus60Roc")) got = TodayMinus60Roc();
    else if (routine == QLatin1String("TodayPlus30Roc")) got = TodayPlus30Roc();
    else if (routine == QLatin1String("CurrentInvoicePeriod")) got = CurrentInvoicePeriod();
    else if (routine.startsWith(QLatin1String("TodayMinusMonthsRoc ")))
        got = TodayMinusMonthsRoc(routine.section(u' ', 1).toDouble());
    QCOMPARE(got, expected);
}

void RocDateTest::checkRocDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // 0 means accepted and 9 rejected; empty text is accepted. Leap days follow the Gregorian
    // year: 104 is 2015, so 29 February fails, while 105 (2016) and 089 (2000) pass. Six digits
    // can pass with a two-digit year, as 990815 does, but 104081 would then have month 40.
    const std::pair<const char*, int> rows[] = {
        {"", 0},        {"1040815", 0}, {"990815", 0},  {"1040229", 9}, {"1050229", 0},   {"0890229", 0},
        {"1001301", 9}, {"1040800", 9}, {"104081", 9},  {"10408", 9},   {"10408150", 9},  {"1a40815", 9},
        {"0000101", 0}, {"9991231", 0}, {"-040815", 9}, {"1040431", 9}, {" 040815", 9},
    };
    for (const auto& [text, expected] : rows) QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text) << expected;
}

void RocDateTest::checkRocDate() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(CheckRocDate(text), expected);
}

void RocDateTest::padding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    // Length 0 acts as the full seven digits. One zero is added only when the text is exactly one
    // digit short, so 90815, two short, stays as it is.
    QTest::newRow("short date") << "990815" << 0 << "0990815";
    QTest::newRow("full date") << "1040815" << 0 << "1040815";
    QTest::newRow("two short") << "90815" << 0 << "90815";
    QTest::newRow("month") << "9908" << 5 << "09908";
    QTest::newRow("year") << "99" << 3 << "099";
    QTest::newRow("month-day") << "815" << 4 << "0815";
    QTest::newRow("not digits") << "9908a" << 7 << "9908a";
}

void RocDateTest::padding() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, expected);
    // PadRocDate changes its argument in place, so it gets a copy.
    QString t = text;
    PadRocDate(t, length);
    QCOMPARE(t, expected);
}

void RocDateTest::monthEndOf_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected"); // empty: fails
    QTest::newRow("leap Feb") << "1050210" << "1050229";
    QTest::newRow("Feb") << "1040210" << "1040228";
    QTest::newRow("Dec") << "1041215" << "1041231";
    // Only the first seven characters count: 1040915 is read and the trailing 01 ignored.
    QTest::newRow("extra characters") << "104091501" << "1040930";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("month 13") << "1041301" << "";
    QTest::newRow("day 00") << "1040800" << "";
    // The day must exist even though the result depends only on year and month.
    QTest::newRow("31 Feb") << "1040231" << "";
}

void RocDateTest::monthEndOf() {
    QFETCH(QString, date);
    QFETCH(QString, expected);
    // Empty expected text marks a row where the call must throw DateError, not return an empty
    // string.
    if (expected.isEmpty())
        QVERIFY_THROWS_EXCEPTION(DateError, MonthEndOfRoc(date));
    else
        QCOMPARE(MonthEndOfRoc(date), expected);
}

void RocDateTest::invoicePeriodOf_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");
    // Input here has slashes, while the result is the same seven-digit period that
    // CurrentInvoicePeriod gives.
    QTest::newRow("Aug") << "104/08/15" << "1040708";
    QTest::newRow("Jan") << "104/01/31" << "1040102";
    QTest::newRow("Dec") << "104/12/01" << "1041112";
    QTest::newRow("Feb 30") << "104/02/30" << "";
    QTest::newRow("garbage") << "abc" << "";
}

void RocDateTest::invoicePeriodOf() {
    QFETCH(QString, date);
    QFETCH(QString, expected);
    if (expected.isEmpty())
        QVERIFY_THROWS_EXCEPTION(DateError, InvoicePeriodOf(date));
    else
        QCOMPARE(InvoicePeriodOf(date), expected);
}

void RocDateTest::billingMonthOf_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");
    // Stands in for today in rows that pass their own date, where the current day has no effect on
    // the result.
    const QDate any(2015, 1, 1);
    // The closing day itself still belongs to its month; the day after it moves to the next. With
    // closing day 25, 26 December 104 therefore bills to 10501.
    QTest::newRow("on closing day") << any << "25" << "1040825" << "10408";
    QTest::newRow("after closing day") << any << "25" << "1040826" << "10409";
    QTest::newRow("year turns") << any << "25" << "1041226" << "10501";
    // With an empty or 0 closing day nothing rolls over, so even the 31st stays in its own month.
    QTest::newRow("no closing day") << any << "" << "1040831" << "10408";
    QTest::newRow("closing 0") << any << "0" << "1040831" << "10408";
    QTest::newRow("closing 31") << any << "31" << "1040131" << "10401";
    // An empty date means today: 21 May is past closing day 20 and bills to June, while 20 May
    // stays in May.
    QTest::newRow("today after") << QDate(2015, 5, 21) << "20" << "" << "10406";
    QTest::newRow("today on") << QDate(2015, 5, 20) << "20" << "" << "10405";
}

void RocDateTest::billingMonthOf() {
    QFETCH(QDate, today);
    QFETCH(QString, closing);
    QFETCH(QString, date);
    QFETCH(QString, expected);
    // Must come before the call, since rows with an empty date depend on it.
    setTodayForTests(today);
    QCOMPARE(BillingMonthOf(closing, date), expected);
}

ZANTHE_TEST_CLASS(RocDateTest)
#include "rocdate_test.moc"
