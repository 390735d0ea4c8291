// The payment store: numbering, a vendor's open months, batch write-off, the
// entry checks, the save and the delete with the paid ledger and the voucher,
// the refusals the stored data calls for, the query page, and two stations at once.

#include "accounting/journal_runs.h"
#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "fixtures.h"
#include "payables/payables_store.h"
#include "payables/payment_store.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace payables;
using namespace payables_fixtures;

namespace {

// Must name the same day as the date pinned in init(): it is the payments' date and the prefix of
// the numbers given out.
const QString kToday = QStringLiteral("1141217");
const QString V1 = QStringLiteral("V1");

// The short name matters beyond the vendor table: it opens the description of each voucher line,
// as in "甲廠,1141217001".
void vendor(const QString& code, const QString& shortName) {
    db::exec(QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "發票稅率") VALUES (?, ?, 0))"),
             {code, shortName});
}

// A row with nothing but its number. That is enough for numbering, stepping and duplicate checks,
// which go by the key.
void storedPayment(const QString& number) {
    testsupport::insertRow(QStringLiteral("付款銷帳資料"), {QStringLiteral("付款單號")}, QVariantList{number});
}

// A new payment of V1 listing its open months, as the window hands it over.
PaymentSave newPayment(double cash, double cheque = 0, const QString& month = {},
                       const QString& who = QStringLiteral("V1")) {
    // payment.number starts equal to proposedNumber, which marks the number as proposed and not
    // typed; a test that stands for a typed number changes payment.number alone. Proposing
    // reserves nothing, so the save may return a different number. The caller fills in what each
    // line writes off.
    PaymentSave s;
    s.proposedNumber = NewPaymentNumber();
    s.payment.number = s.proposedNumber;
    s.payment.vendor = who;
    s.payment.date = kToday;
    s.payment.cash = cash;
    s.payment.cheque = cheque;
    s.payment.lines = OpenPaymentMonths(who, month);
    return s;
}

// The stored payment as the window loads it for an edit.
PaymentSave loaded(const QString& number) {
    // storedNumber says which record is being edited, even after payment.number is changed.
    // asLoaded keeps the payment as it was read, so that the save can tell whether another station
    // has changed it since. The payment must exist, because the optional is dereferenced
    // unchecked.
    PaymentSave s;
    s.payment = *LoadPayment(number);
    s.storedNumber = number;
    s.asLoaded = s.payment;
    return s;
}

// Reads the ledger's running amount, not the payment lines; ledgerMismatch() compares the two.
double paidOn(const QString& who, const QString& month) {
    return db::val(db::scalar(
        QStringLiteral(R"(SELECT "已付金額" FROM "付款銷帳單" WHERE "廠商代號" = ? AND "請款年月" = ?)"),
        {who, month}));
}

// Asks for the row itself, so a month with a row and nothing paid differs from a month without a
// row.
bool hasLedgerRow(const QString& who, const QString& month) {
    return db::scalar(QStringLiteral(R"(SELECT 1 FROM "付款銷帳單" WHERE "廠商代號" = ? AND "請款年月" = ?)"),
                      {who, month})
        .isValid();
}

// Every ledger row against the lines of its vendor's payments; empty when they agree.
QString ledgerMismatch() {
    // The inner query adds what was written off and allowed for the vendor and month over all
    // payments. COALESCE turns the NULL sum of a month without lines into 0, which is what the
    // ledger must show after a delete. Amounts are compared as their text, not as raw doubles. The
    // search starts from the ledger rows, so whether a row exists is left to hasLedgerRow().
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT g."廠商代號", g."請款年月", g."已付金額",
            (SELECT COALESCE(SUM(l."本次沖帳" + l."折讓金額"), 0) FROM "付款銷帳明細" l
             JOIN "付款銷帳資料" p ON p."付款單號" = l."付款單號"
             WHERE p."廠商代號" = g."廠商代號" AND l."請款年月" = g."請款年月")
        FROM "付款銷帳單" g)"));
    while (q.next())
        if (core::AmountText(db::val(q.value(2))) != core::AmountText(db::val(q.value(3))))
            return QStringLiteral("%1 %2: ledger %3, lines %4")
                .arg(db::text(q, 0), db::text(q, 1), core::AmountText(db::val(q.value(2))),
                     core::AmountText(db::val(q.value(3))));
    return {};
}

// A voucher line as "debit code amount / credit code amount".
QStringList voucherLines(const QString& number) {
    // A payment's voucher is found under 付 followed by the payment number. An account left empty
    // on one side gives a stray blank, which simplified() removes: a line with only a credit reads
    // "0 / 2203 500". Without a voucher the list is empty.
    QStringList out;
    const auto v = accounting::ReadPostedVoucher(QStringLiteral("付") + number);
    if (!v) return out;
    for (const auto& l : v->lines)
        out << QStringLiteral("%1 %2 / %3 %4")
                   .arg(l.debit.code, core::AmountText(l.debit.amount), l.credit.code,
                        core::AmountText(l.credit.amount))
                   .simplified();
    return out;
}

// An empty result means the work went through. Only db::Error is turned into text; another kind of
// exception passes on and fails the test.
QString refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

int rows(const char* table) {
    // A table name cannot be a bound value, so it is quoted as an identifier and put into the
    // statement.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(QString::fromUtf8(table)))).toInt();
}

} // namespace

// Qt Test runs a function once for each row of its _data table, with init() and cleanup() around
// every row. Each row therefore starts with the same chart of accounts, two vendors and two owed
// months, and no row sees what another stored. Tests with two stations need two real connections
// and are skipped on other databases, except the cheque cashing one.
class PaymentStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void numbering_data();
    void numbering();
    void openMonths_data();
    void openMonths();
    void batchWriteOff_data();
    void batchWriteOff();
    void entryChecks_data();
    void entryChecks();
    void voucherShapes_data();
    void voucherShapes();
    void ledger_data();
    void ledger();
    void refusals_data();
    void refusals();
    void failingPostingRollsAllBack();
    void stepping();
    void query_data();
    void query();
    void ledgerInvariantOverARun();
    void twoStationsNumberOneDay();
    void twoStationsWriteOffOneMonth();
    void twoStationsCreateOneLedgerRow();
    void twoStationsListOpenMonths();
    void chequeCashingUnderTwoStations_data();
    void chequeCashingUnderTwoStations();
};

void PaymentStoreTest::init() {
    testsupport::DbTestCase::init();
    core::setTodayForTests(QDate(2025, 12, 17));
    // Saving a payment posts a voucher, and the posting needs its accounts in the chart.
    testsupport::loadTestChart();
    vendor(V1, QStringLiteral("甲廠"));
    vendor(QStringLiteral("V2"), QStringLiteral("乙廠"));
    // V1 is owed 1050 for 11401 (a purchase) and 500 for 11402 (outsourcing).
    purchase(QStringLiteral("P1"), V1, QStringLiteral("11401"), 1000, 50);
    outsourced(QStringLiteral("A1"), 1, V1, QStringLiteral("11402"), 500);
}

void PaymentStoreTest::cleanup() {
    // The pinned day is shared by the whole process, so it goes back to the common test day.
    testsupport::pinTestDay();
    testsupport::DbTestCase::cleanup();
}

// The next number is today's prefix with the highest numeric serial plus one. Other days' numbers
// must not count, whether earlier or later.
void PaymentStoreTest::numbering_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next"); // empty: no number can be had
    QTest::newRow("first of a day") << QStringList{"1141216007"} << "1141217001";
    // 001 and 005 give 006, not the free 002; 1141218001 belongs to the next day.
    QTest::newRow("after the highest, gaps not reused")
        << QStringList{"1141217001", "1141217005", "1141218001"} << "1141217006";
    QTest::newRow("a typed number with today's prefix counts")
        << QStringList{"1141217002", "1141217050"} << "1141217051";
    // 114121799 is one digit short and 1141217A12 has a letter, so 009 stays the highest serial.
    QTest::newRow("numeric serials only") << QStringList{"1141217009", "114121799", "1141217A12"}
                                          << "1141217010";
    QTest::newRow("no serial past 999") << QStringList{"1141217999"} << "";
}

void PaymentStoreTest::numbering() {
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    for (const QString& n : stored)
        storedPayment(n);
    if (next.isEmpty()) {
        // The serial has three digits, so after 999 the day is full and an exception has to
        // replace a number that would not fit.
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, NewPaymentNumber());
        PaymentSave s;
        // The payment carries a proposed number that is taken by now. The save would look for the
        // next one and must fail in the same way, leaving no lines behind.
        s.proposedNumber = s.payment.number = kToday + QStringLiteral("999");
        s.payment.vendor = V1;
        s.payment.date = kToday;
        s.payment.cash = 100;
        s.payment.lines = OpenPaymentMonths(V1);
        s.payment.lines[0].applied = 100;
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, SavePayment(s));
        QCOMPARE(rows("付款銷帳明細"), 0);
        return;
    }
    QCOMPARE(NewPaymentNumber(), next);
}

void PaymentStoreTest::openMonths_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("lines"); // month payable paid open
    QTest::newRow("all months, oldest first")
        << "V1" << "" << QStringList{"11401 1050 0 1050", "11402 500 0 500"};
    // The blanks around vendor and month are typed ones and must not keep the rows from being
    // found.
    QTest::newRow("one month") << " V1 " << " 11402 " << QStringList{"11402 500 0 500"};
    QTest::newRow("settled months left out, part paid shown")
        << "V1" << "" << QStringList{"11402 500 200 300"};
    // With what the test pays beforehand, 11401 has 1050 of 1050 paid and drops out, while 11402
    // has 200 of 500 paid and stays with 300 open.
    QTest::newRow("purchases and outsourcing of one month together")
        << "V2" << "" << QStringList{"11403 330 0 330"};
    QTest::newRow("a vendor with nothing") << "V9" << "" << QStringList{};
}

void PaymentStoreTest::openMonths() {
    QFETCH(QString, who);
    QFETCH(QString, month);
    QFETCH(QStringList, lines);
    // Only this row needs earlier payments, so it is picked out by its tag.
    if (QTest::currentDataTag() == QLatin1String("settled months left out, part paid shown")) {
        paid(V1, QStringLiteral("11401"), 1050);
        paid(V1, QStringLiteral("11402"), 200);
    }
    // Stored for every row, so the V1 rows also show that another vendor's month stays out. For V2
    // the month adds up to 100 + 10 + 220 = 330.
    purchase(QStringLiteral("P2"), QStringLiteral("V2"), QStringLiteral("11403"), 100, 10);
    outsourced(QStringLiteral("A2"), 1, QStringLiteral("V2"), QStringLiteral("11403"), 220);
    QStringList got;
    for (const PaymentLine& l : OpenPaymentMonths(who, month))
        got << QStringLiteral("%1 %2 %3 %4")
                   .arg(l.month, core::AmountText(l.payable), core::AmountText(l.paid), core::AmountText(l.open));
    QCOMPARE(got, lines);
}

// The amount is used up from the first line on, each line taking its open amount until nothing is
// left. The allowance column is what must be there afterwards, not what was typed.
void PaymentStoreTest::batchWriteOff_data() {
    QTest::addColumn<QList<double>>("open");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QList<double>>("applied");
    QTest::addColumn<QList<double>>("allowance");
    QTest::addColumn<double>("unapplied");
    QTest::addColumn<double>("openAfter");
    // 3000 covers 1000 and 1500, and the last month takes the remaining 500 of its 2000, leaving
    // 1500 open.
    QTest::newRow("short") << QList<double>{1000, 1500, 2000} << 3000.0 << QList<double>{1000, 1500, 500}
                           << QList<double>{0, 0, 0} << 0.0 << 1500.0;
    QTest::newRow("exact") << QList<double>{1000, 500} << 1500.0 << QList<double>{1000, 500}
                           << QList<double>{0, 0} << 0.0 << 0.0;
    // The months need 4500 in all, so 500 of the 5000 stays unapplied.
    QTest::newRow("surplus") << QList<double>{1000, 1500, 2000} << 5000.0 << QList<double>{1000, 1500, 2000}
                             << QList<double>{0, 0, 0} << 500.0 << 0.0;
    // The first month takes all 1000 of its 1500. The month of -300 is then written off in full
    // and frees 300, which go to the last month. Open afterwards: 500 + 0 + 500 = 1000.
    QTest::newRow("a negative month raises what is left")
        << QList<double>{1500, -300, 800} << 1000.0 << QList<double>{1000, -300, 300}
        << QList<double>{0, 0, 0} << 0.0 << 1000.0;
    // The 7 and the two allowances of 30 stay. Unapplied is 0 - 7 = -7, as allowances are not paid
    // money, but they do lower what is open: 1500 - 7 - 60 = 1433.
    QTest::newRow("a zero total changes nothing")
        << QList<double>{1000, 500} << 0.0 << QList<double>{7, 0} << QList<double>{30, 30} << -7.0 << 1433.0;
}

void PaymentStoreTest::batchWriteOff() {
    QFETCH(QList<double>, open);
    QFETCH(double, amount);
    QFETCH(QList<double>, applied);
    QFETCH(QList<double>, allowance);
    QFETCH(double, unapplied);
    QFETCH(double, openAfter);
    QVector<PaymentLine> lines;
    for (double o : open) {
        PaymentLine l;
        l.open = o;
        l.allowance = 30; // typed allowances go
        lines << l;
    }
    // An amount already on the line: a real run has to replace it, a zero total has to leave it.
    lines[0].applied = 7;
    BatchWriteOff(lines, amount);
    QList<double> gotApplied, gotAllowance;
    for (const PaymentLine& l : lines)
        gotApplied << l.applied, gotAllowance << l.allowance;
    QCOMPARE(gotApplied, applied);
    QCOMPARE(gotAllowance, allowance);
    QCOMPARE(UnappliedOf(amount, lines), unapplied);
    QCOMPARE(TotalOpenAfter(lines), openAfter);
}

// Each row changes one entry of a payment that would pass. An empty message means the check lets
// it through, and focus names the field the window should go to.
void PaymentStoreTest::entryChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("number first") << "number" << "" << "「付款單號」欄位不可為空白!" << "錯誤" << "txt付款單號";
    // The vendor counts as missing when its name is empty, even if a code was typed. An unknown
    // vendor and an empty date share one message and one focus field.
    QTest::newRow("vendor unknown") << "name" << "" << "「廠商」、「日期」欄位不可為空白!" << "錯誤"
                                    << "txt廠商代號";
    QTest::newRow("date empty") << "date" << "" << "「廠商」、「日期」欄位不可為空白!" << "錯誤"
                                << "txt廠商代號";
    // 1141332 has the right length but names month 13 and day 32; 1140230 below is 30 February.
    QTest::newRow("date invalid") << "date" << "1141332" << "「日期」日期輸入錯誤!" << "錯誤" << "txt日期";
    QTest::newRow("due date invalid") << "due" << "1140230" << "「到期日」日期輸入錯誤!" << "錯誤"
                                      << "txt到期日";
    QTest::newRow("nothing written off") << "applied" << "0" << "至少要有一筆付款資料才可儲存!" << "警告" << "";
    QTest::newRow("an allowance alone counts") << "allowance" << "30" << "" << "" << "";
    QTest::newRow("an empty due date passes") << "due" << "" << "" << "" << "";
}

void PaymentStoreTest::entryChecks() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    Payment p;
    p.number = QStringLiteral("1141217001");
    p.date = kToday;
    p.dueDate = QStringLiteral("1141231");
    // The first line is empty and the second holds the amount, so the check has to look at all
    // lines, not just the first.
    p.lines = {PaymentLine{}, PaymentLine{}};
    p.lines[1].applied = 100;
    QString name = QStringLiteral("甲廠");
    if (field == u"number") p.number = value;
    if (field == u"name") name = value;
    if (field == u"date") p.date = value;
    if (field == u"due") p.dueDate = value;
    // Both cases take the written-off amount away. The allowance case then puts 30 on the other
    // line, which has to be enough by itself.
    if (field == u"applied" || field == u"allowance") p.lines[1].applied = 0;
    if (field == u"allowance") p.lines[0].allowance = value.toDouble();
    const auto check = CheckPaymentEntries(p, name);
    QCOMPARE(check ? check->message : QString(), message);
    QCOMPARE(check ? check->title : QString(), title);
    QCOMPARE(check ? check->focus : QString(), focus);
}

// The debit to 2201 is the sum of all parts, and the credits follow in the order 1101 cash, 2203
// cheque, 5202 allowance, leaving out parts that are zero. The first credit shares the line of the
// debit: 300 + 500 + 20 gives "2201 820 / 1101 300".
void PaymentStoreTest::voucherShapes_data() {
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("cheque");
    QTest::addColumn<double>("allowance");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("cash, cheque, allowance")
        << 300.0 << 500.0 << 20.0 << QStringList{"2201 820 / 1101 300", "0 / 2203 500", "0 / 5202 20"};
    QTest::newRow("cheque, allowance") << 0.0 << 800.0 << 20.0 << QStringList{"2201 820 / 2203 800", "0 / 5202 20"};
    QTest::newRow("cash, allowance") << 300.0 << 0.0 << 20.0 << QStringList{"2201 320 / 1101 300", "0 / 5202 20"};
    QTest::newRow("cash, cheque") << 300.0 << 500.0 << 0.0 << QStringList{"2201 800 / 1101 300", "0 / 2203 500"};
    QTest::newRow("cash") << 500.0 << 0.0 << 0.0 << QStringList{"2201 500 / 1101 500"};
    QTest::newRow("cheque") << 0.0 << 500.0 << 0.0 << QStringList{"2201 500 / 2203 500"};
    QTest::newRow("allowance") << 0.0 << 0.0 << 20.0 << QStringList{"2201 20 / 5202 20"};
    QTest::newRow("cash and cheque cancelling out, no allowance") << 300.0 << -300.0 << 0.0 << QStringList{};
}

void PaymentStoreTest::voucherShapes() {
    QFETCH(double, cash);
    QFETCH(double, cheque);
    QFETCH(double, allowance);
    QFETCH(QStringList, lines);
    PaymentSave s = newPayment(cash, cheque, QStringLiteral("11401"));
    // Exactly what was paid is written off, because a save refuses to write off more than the
    // payment's total.
    s.payment.lines[0].applied = cash + cheque;
    s.payment.lines[0].allowance = allowance;
    if (lines.isEmpty()) {
        // Something written off, nothing paid: the line is kept but no voucher.
        s.payment.lines << s.payment.lines[0];
        // The two lines carry 100 and -100. Their sum fits the payment total of 0, yet there is
        // something written off, so the save is accepted.
        s.payment.lines[0].applied = 100;
        s.payment.lines[1].month = QStringLiteral("11402");
        s.payment.lines[1].applied = -100;
    }
    const QString n = SavePayment(s);
    QCOMPARE(voucherLines(n), lines);
    const auto v = accounting::ReadPostedVoucher(QStringLiteral("付") + n);
    if (lines.isEmpty()) {
        QVERIFY(!v);
        return;
    }
    QCOMPARE(v->date, kToday);
    // The voucher ID is the date followed by a four-digit serial, and this is the day's first
    // voucher.
    QCOMPARE(v->id, kToday + QStringLiteral("0001"));
    QCOMPARE(v->lines[0].debit.description, QStringLiteral("甲廠,") + n);
    for (const auto& l : v->lines)
        QCOMPARE(l.credit.description, QStringLiteral("甲廠,") + n);
    // Debits and credits must balance over the whole voucher; single lines need not, as with 820
    // against 300.
    double debit = 0, credit = 0;
    for (const auto& l : v->lines)
        debit += l.debit.amount, credit += l.credit.amount;
    QCOMPARE(debit, credit);
}

// Each step is a word with its arguments: "new 300 200" writes off 300 on 11401 and 200 on 11402
// and pays the sum in cash. All rows start with "new", which sets the number and the voucher ID
// the later steps are compared with. The last column is false where no voucher may be left.
void PaymentStoreTest::ledger_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("ledger01"); // V1 11401
    QTest::addColumn<double>("ledger02"); // V1 11402
    QTest::addColumn<bool>("voucherKeepsId");
    QTest::newRow("new: cash 500 as 300 and 200")
        << QStringList{"new 300 200"} << 300.0 << 200.0 << true;
    QTest::newRow("saved again unchanged") << QStringList{"new 300 200", "same"} << 300.0 << 200.0 << true;
    // The save books the difference to the old lines: -200 on 11401 and +200 on 11402.
    QTest::newRow("edited: the difference")
        << QStringList{"new 300 200", "edit 100 400"} << 100.0 << 400.0 << true;
    QTest::newRow("a line deleted on screen comes off")
        << QStringList{"new 300 200", "drop"} << 300.0 << 0.0 << true;
    QTest::newRow("renumbered: lines, ledger and voucher follow")
        << QStringList{"new 300 200", "renumber 1141217050"} << 300.0 << 200.0 << true;
    QTest::newRow("redated: the voucher keeps its ID")
        << QStringList{"new 300 200", "redate 1141220"} << 300.0 << 200.0 << true;
    QTest::newRow("deleted: taken off") << QStringList{"new 300 200", "delete"} << 0.0 << 0.0 << false;
    // The ledger goes 300, 800, back to 300 and then 600. An edit that added its full amount, or
    // that remembered the deleted payment, would end elsewhere.
    QTest::newRow("an edit after another payment's delete")
        << QStringList{"new 300 0", "other 500 0", "delete other", "edit 600 0"} << 600.0 << 0.0 << true;
}

void PaymentStoreTest::ledger() {
    QFETCH(QStringList, steps);
    QFETCH(double, ledger01);
    QFETCH(double, ledger02);
    QFETCH(bool, voucherKeepsId);
    QString number, other, firstId;
    for (const QString& step : steps) {
        const QStringList w = step.split(u' ');
        if (w[0] == u"new" || w[0] == u"other") {
            PaymentSave s = newPayment(w[1].toDouble() + w[2].toDouble());
            s.payment.lines[0].applied = w[1].toDouble();
            s.payment.lines[1].applied = w[2].toDouble();
            (w[0] == u"new" ? number : other) = SavePayment(s);
            // Taken once, from the first "new", and compared with the voucher after all steps.
            if (firstId.isEmpty()) firstId = accounting::ReadPostedVoucher(QStringLiteral("付") + number)->id;
        } else if (w[0] == u"same") {
            QCOMPARE(SavePayment(loaded(number)), number);
        } else if (w[0] == u"edit") {
            PaymentSave s = loaded(number);
            // The cash follows the lines, since writing off more than was paid is refused.
            s.payment.cash = w[1].toDouble() + w[2].toDouble();
            s.payment.lines[0].applied = w[1].toDouble();
            s.payment.lines[1].applied = w[2].toDouble();
            QCOMPARE(SavePayment(s), number);
        } else if (w[0] == u"drop") {
            PaymentSave s = loaded(number);
            // Removes the line of 11402. The save must take its 200 off the ledger although the
            // line is no longer handed over.
            s.payment.lines.removeLast();
            s.payment.cash = 300;
            QCOMPARE(SavePayment(s), number);
            QCOMPARE(LoadPayment(number)->lines.size(), 1);
        } else if (w[0] == u"renumber") {
            PaymentSave s = loaded(number);
            s.payment.number = w[1];
            if (w[1].isEmpty()) s.proposedNumber.clear();
            number = SavePayment(s);
            QCOMPARE(number, w[1]);
            // A single number is left, so the payment was renamed and not copied.
            QCOMPARE(PaymentNumbers(), QStringList{number});
            QCOMPARE(LoadPayment(number)->lines.size(), 2);
        } else if (w[0] == u"redate") {
            PaymentSave s = loaded(number);
            // Only the date changes. The voucher moves to 1141220 but keeps the ID 11412170001,
            // whose prefix is still the first day.
            s.payment.date = w[1];
            SavePayment(s);
            QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("付") + number)->date, w[1]);
        } else if (w[0] == u"delete") {
            // "delete other" removes the second payment; "delete" alone removes the one under
            // test.
            DeletePayment(w.size() > 1 ? other : number);
        }
    }
    QCOMPARE(paidOn(V1, QStringLiteral("11401")), ledger01);
    QCOMPARE(paidOn(V1, QStringLiteral("11402")), ledger02);
    // Every listed month got its ledger row, although no purchase save made one.
    QVERIFY(hasLedgerRow(V1, QStringLiteral("11401")));
    const auto v = accounting::ReadPostedVoucher(QStringLiteral("付") + number);
    QCOMPARE(bool(v), voucherKeepsId);
    if (v) QCOMPARE(v->id, firstId);
    if (auto p = LoadPayment(number)) {
        for (const PaymentLine& l : p->lines) {
            // After a reload the stored amounts equal the current ones. They are the base for the
            // next edit's difference.
            QCOMPARE(l.storedApplied, l.applied);
            QCOMPARE(l.storedAllowance, l.allowance);
        }
        // Unapplied, open and total amounts are kept with the payment, so they must agree with a
        // fresh calculation from its lines.
        QCOMPARE(p->unapplied, UnappliedOf(p->total(), p->lines));
        QCOMPARE(p->totalOpen, TotalOpenAfter(p->lines));
        QCOMPARE(p->storedTotal, p->total());
    }
    QCOMPARE(ledgerMismatch(), QString());
}

// Every row starts from a stored payment 1141217001 that writes off 1000 of the 1050 owed for
// 11401. The state is what happens to it in the meantime, the operation is what the user then
// tries.
void PaymentStoreTest::refusals_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message"); // empty: goes through
    QTest::newRow("a line beyond its open amount")
        << "" << "new 1100 1100" << "「11401」月的「本次沖帳」+「折讓金額」大於未付金額 1050, 不可儲存!";
    // 600 would fit into the open 1050, so it is the payment's own total of 500 that stops it.
    QTest::newRow("written off beyond what was paid")
        << "" << "new 500 600" << "「本次沖帳」合計 600 大於付款「合計」500, 不可儲存!";
    // The list still shows 1050 open, but 1000 of it has gone to the stored payment. The save must
    // count again and allow only the remaining 50.
    QTest::newRow("another payment took the month meanwhile")
        << ""
        << "stale-list 100 100"
        << "「11401」月的「本次沖帳」+「折讓金額」大於未付金額 50, 不可儲存!";
    // The ledger has only 50 open, but the payment's own 1000 count as open again while it is
    // edited, so 1050 is just allowed.
    QTest::newRow("an edit within what the line had") << ""
                                                      << "edit 1050"
                                                      << "";
    // A typed number is refused when taken, where a proposed one would give way to the next free
    // number.
    QTest::newRow("a typed number already taken") << ""
                                                  << "typed 1141217001"
                                                  << "付款單號重複!";
    // The two blanks matter: splitting "typed  " at each blank gives an empty second word, which
    // stands for the empty number.
    QTest::newRow("no number typed, none proposed") << ""
                                                    << "typed  "
                                                    << "「付款單號」欄位不可為空白!";
    QTest::newRow("renumbered onto a taken number") << ""
                                                    << "renumber-taken"
                                                    << "付款單號重複!";
    QTest::newRow("an audited voucher: no save")
        << "audited" << "edit 900" << "此筆付款的傳票「11412170001」已審單, 無法「修改」或「刪除」!";
    QTest::newRow("an audited voucher: no delete")
        << "audited" << "delete" << "此筆付款的傳票「11412170001」已審單, 無法「修改」或「刪除」!";
    QTest::newRow("a cashed cheque: no delete") << "cashed" << "delete" << "此筆付款的支票已兌現, 無法刪除!";
    QTest::newRow("a cashed cheque: no renumbering")
        << "cashed" << "renumber" << "此筆付款的支票已兌現, 無法修改付款單號!";
    QTest::newRow("a cashed cheque: an edit goes through, the mark stays") << "cashed" << "edit 900" << "";
    QTest::newRow("changed at another station meanwhile")
        << "changed" << "edit 900" << db::StaleRecord::changedMessage();
    QTest::newRow("deleted at another station meanwhile")
        << "deleted" << "edit 900" << db::StaleRecord::changedMessage();
    QTest::newRow("a NULL paid amount counts 0") << "null" << "edit 900" << "";
}

void PaymentStoreTest::refusals() {
    QFETCH(QString, state);
    QFETCH(QString, operation);
    QFETCH(QString, message);
    // The payment on screen: 1000 of 11401's 1050.
    PaymentSave first = newPayment(1000, 0, QStringLiteral("11401"));
    first.payment.lines[0].applied = 1000;
    // Built before the first payment is saved, so it carries both an outdated open amount and a
    // proposed number that is taken by the time it is saved.
    const PaymentSave listedEarly = newPayment(100, 0, QStringLiteral("11401")); // lists 1050 open
    const QString number = SavePayment(first);
    // Loaded before the state is applied, as a window that was already open would have it. The
    // "changed" and "deleted" rows depend on this order.
    PaymentSave shown = loaded(number);
    if (state == u"audited") db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
    if (state == u"cashed") db::exec(QStringLiteral(R"(UPDATE "付款銷帳資料" SET "已兌現" = 'Y')"));
    if (state == u"null") db::exec(QStringLiteral(R"(UPDATE "付款銷帳單" SET "已付金額" = NULL)"));
    if (state == u"changed") {
        PaymentSave elsewhere = loaded(number);
        elsewhere.payment.lines[0].applied = 800;
        SavePayment(elsewhere);
    }
    if (state == u"deleted") DeletePayment(number);
    // Read after the state is set, so that the comparison further down measures only what the
    // refused operation did.
    const double before = paidOn(V1, QStringLiteral("11401"));
    const QStringList w = operation.split(u' ');
    const QString got = refusal([&] {
        if (w[0] == u"new") {
            PaymentSave s = newPayment(w[1].toDouble(), 0, QStringLiteral("11401"));
            s.payment.lines[0].applied = w[2].toDouble();
            // The stored payment goes only after the new one has listed 50 as open. The message
            // names 1050, so the save goes by the ledger of the moment and not by the list.
            DeletePayment(number);
            SavePayment(s);
        } else if (w[0] == u"stale-list") {
            PaymentSave s = listedEarly;
            s.payment.lines[0].applied = w[2].toDouble();
            SavePayment(s);
        } else if (w[0] == u"edit") {
            shown.payment.cash = w[1].toDouble();
            shown.payment.lines[0].applied = w[1].toDouble();
            SavePayment(shown);
        } else if (w[0] == u"typed") {
            PaymentSave s = newPayment(10, 0, QStringLiteral("11401"));
            s.payment.number = w[1];
            if (w[1].isEmpty()) s.proposedNumber.clear();
            s.payment.lines[0].applied = 10;
            SavePayment(s);
        } else if (w[0] == u"renumber-taken") {
            // Puts the target number into the table first, so that the renumbering meets it.
            storedPayment(QStringLiteral("1141217077"));
            shown.payment.number = QStringLiteral("1141217077");
            SavePayment(shown);
        } else if (w[0] == u"renumber") {
            shown.payment.number = QStringLiteral("1141217077");
            SavePayment(shown);
        } else if (w[0] == u"delete") {
            DeletePayment(number);
        }
    });
    QCOMPARE(got, message);
    if (!message.isEmpty()) {
        // A refusal must leave the ledger as it was. In the "new" rows the stored payment was
        // deleted on purpose beforehand, so the amount there is 0.
        QCOMPARE(paidOn(V1, QStringLiteral("11401")), w[0] == u"new" ? 0.0 : before);
        QVERIFY(LoadPayment(number) || w[0] == u"new" || state == u"deleted");
        QVERIFY(!LoadPayment(QString()));
    } else if (state == u"cashed") {
        QCOMPARE(LoadPayment(number)->cashed, QStringLiteral("Y"));
    }
    // A NULL paid amount counts 0: the edit takes 1000 off and puts 900 on.
    if (state == u"null") QCOMPARE(paidOn(V1, QStringLiteral("11401")), -100.0);
    // The NULL row is left out because the ledger, at 0 - 1000 + 900 = -100, was put out of step
    // with the lines on purpose.
    if (state != u"null") QCOMPARE(ledgerMismatch(), QString());
}

// The voucher is the save's last statement: its refusal leaves nothing behind.
void PaymentStoreTest::failingPostingRollsAllBack() {
    // 1101 is the account credited for cash, so a cash payment can no longer be posted.
    db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '1101')"));
    PaymentSave s = newPayment(1050, 0, QStringLiteral("11401"));
    s.payment.lines[0].applied = 1050;
    QVERIFY(refusal([&] { SavePayment(s); }).contains(QStringLiteral("1101")));
    QVERIFY(PaymentNumbers().isEmpty());
    QCOMPARE(rows("付款銷帳明細"), 0);
    // The ledger row is made during the save, so even its existence has to be undone, not just its
    // amount.
    QVERIFY(!hasLedgerRow(V1, QStringLiteral("11401")));
}

void PaymentStoreTest::stepping() {
    // An empty table gives an empty key, not an error.
    QVERIFY(db::lastKey(PaymentRecordOrder()).isEmpty());
    // Stored out of order, so the steps must follow the number and not the order of insertion.
    for (const char* n : {"1141217003", "1141217001", "1141215009"})
        storedPayment(QString::fromLatin1(n));
    QCOMPARE(db::lastKey(PaymentRecordOrder()), QStringLiteral("1141217003"));
    QCOMPARE(db::firstKey(PaymentRecordOrder()), QStringLiteral("1141215009"));
    QCOMPARE(db::keyBefore(PaymentRecordOrder(), QStringLiteral("1141217003")), QStringLiteral("1141217001"));
    QCOMPARE(db::keyAfter(PaymentRecordOrder(), QStringLiteral("1141215009")), QStringLiteral("1141217001"));
    // A number deleted meanwhile still has neighbours.
    QCOMPARE(db::keyBefore(PaymentRecordOrder(), QStringLiteral("1141217002")), QStringLiteral("1141217001"));
    QCOMPARE(db::keyAfter(PaymentRecordOrder(), QStringLiteral("1141217002")), QStringLiteral("1141217003"));
    // Past either end the answer is an empty key; stepping does not wrap around.
    QCOMPARE(db::keyAfter(PaymentRecordOrder(), QStringLiteral("1141217003")), QString());
    QCOMPARE(db::keyBefore(PaymentRecordOrder(), QStringLiteral("1141215009")), QString());
}

// The condition picks the column searched: 0 payment number, 1 vendor code, 2 vendor short name, 3
// month, 4 cheque number. The dates limit the first three only, and the rows for 3 and 4 give a
// range that would shut out every payment.
void PaymentStoreTest::query_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("number, newest first") << 0 << "11412" << "0000000" << "9999999"
                                          << QStringList{"1141217002", "1141217001", "1141201001"};
    QTest::newRow("number within dates") << 0 << "" << "1141210" << "1141231"
                                         << QStringList{"1141217002", "1141217001"};
    // Typed in lower case, it still finds V2.
    QTest::newRow("vendor code") << 1 << "v2" << "0000000" << "9999999" << QStringList{"1141217002"};
    QTest::newRow("vendor short name") << 2 << "甲" << "1141201" << "1141201" << QStringList{"1141201001"};
    QTest::newRow("month ignores dates") << 3 << "11411" << "1141231" << "1141231" << QStringList{"1141201001"};
    // As a wildcard, % would match every cheque number; as plain text it is found only in 10%OFF.
    QTest::newRow("cheque number ignores dates") << 4 << "%" << "1141231" << "1141231" << QStringList{"1141217001"};
    // Read as a wildcard, A_ would match the A1 in O'BA1, so the empty list shows that it is taken
    // literally.
    QTest::newRow("a typed _ matches itself") << 4 << "A_" << "" << "" << QStringList{};
    QTest::newRow("a quote is plain text") << 4 << "O'B" << "" << "" << QStringList{"1141217002"};
    QTest::newRow("an empty box lists all, NULL too") << 4 << "" << "" << ""
                                                       << QStringList{"1141217002", "1141217001", "1141201001"};
}

void PaymentStoreTest::query() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);
    const QStringList cols{QStringLiteral("付款單號"), QStringLiteral("廠商代號"), QStringLiteral("日期"),
                           QStringLiteral("請款年月"), QStringLiteral("支票號碼")};
    testsupport::insertRow(QStringLiteral("付款銷帳資料"), cols,
                           QVariantList{"1141201001", "V1", "1141201", "11411", QVariant()});
    testsupport::insertRow(QStringLiteral("付款銷帳資料"), cols,
                           QVariantList{"1141217001", "V1", "1141217", "11412", "10%OFF"});
    testsupport::insertRow(QStringLiteral("付款銷帳資料"), cols,
                           QVariantList{"1141217002", "V2", "1141217", "11412", "O'BA1"});
    // A payment whose vendor row is gone is not listed.
    testsupport::insertRow(QStringLiteral("付款銷帳資料"), cols,
                           QVariantList{"1141217003", "V8", "1141217", "11412", "X"});
    // The three stored numbers with a known vendor are enough to tell all the conditions apart.
    const db::ListRows r = QueryPayments(condition, text, from, to);
    QCOMPARE(r.columns, (QStringList{"付款單號", "廠商", "付款年月", "日期", "支票號碼", "支票金額", "現金",
                                     "合計", "H付款單號"}));
    QStringList got;
    for (const QVariantList& row : r.rows)
        got << row[0].toString().trimmed();
    QCOMPARE(got, numbers);
}

// Saves, edits, renumberings and deletes in a generated order; the ledger stays
// the sum of the lines after each one.
void PaymentStoreTest::ledgerInvariantOverARun() {
    // Four more months for V1, 11403 to 11406, owing 1200, 1600, 2000 and 2400, so that one
    // payment can spread over several lines.
    for (int m = 3; m <= 6; ++m)
        purchase(QStringLiteral("P%1").arg(m), V1, QStringLiteral("1140%1").arg(m), 400.0 * m, 0);
    purchase(QStringLiteral("Q1"), QStringLiteral("V2"), QStringLiteral("11401"), 900, 0);
    // A fixed seed gives the same sequence in each run, so a failing step can be repeated by its
    // number.
    QRandomGenerator random(4711);
    int renumbered = 0;
    for (int step = 0; step < 60; ++step) {
        const QStringList numbers = PaymentNumbers();
        // With no payment stored there is nothing to edit or delete, so the step has to create
        // one.
        const int action = numbers.isEmpty() ? 0 : int(random.bounded(4));
        // The refusal text is dropped on purpose. Some generated steps may be refused, and the
        // ledger has to agree with the lines after those as well.
        refusal([&] {
            if (action == 0) {
                const QString who = random.bounded(4) == 0 ? QStringLiteral("V2") : V1;
                PaymentSave s = newPayment(random.bounded(3000) + 1, 0, {}, who);
                BatchWriteOff(s.payment.lines, s.payment.cash);
                // The allowance on the last line is at most 10 and never more than the batch left
                // open there. A vendor with nothing open has no last line to take it.
                if (!s.payment.lines.isEmpty())
                    s.payment.lines.last().allowance =
                        qMin(10.0, s.payment.lines.last().open - s.payment.lines.last().applied);
                SavePayment(s);
            } else {
                const QString n = numbers[random.bounded(int(numbers.size()))];
                PaymentSave s = loaded(n);
                if (action == 1) {
                    // Takes up to 199 off each line without going below 0.
                    for (PaymentLine& l : s.payment.lines)
                        l.applied = qMax(0.0, l.applied - random.bounded(200));
                    if (s.payment.lines.size() > 1 && random.bounded(2)) s.payment.lines.removeFirst();
                } else if (action == 2) {
                    // These numbers start with 1141218, a day NewPaymentNumber() does not use
                    // here, and each serial is used once, so they cannot collide with new
                    // payments.
                    s.payment.number = QStringLiteral("1141218%1").arg(++renumbered, 3, 10, QLatin1Char('0'));
                }
                if (action == 3)
                    DeletePayment(n);
                else
                    SavePayment(s);
            }
        });
        const QString mismatch = ledgerMismatch();
        if (!mismatch.isEmpty()) QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(mismatch)));
    }
    // Guards the run itself: if nearly all steps had been refused, the ledger would agree without
    // having been tested.
    QVERIFY(PaymentNumbers().size() > 3);
}

void PaymentStoreTest::twoStationsNumberOneDay() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    // Both stations propose numbers while the other is saving, so the same one can be proposed
    // twice. The returned numbers are the ones really stored, and all ten must differ.
    const QStringList numbers = testsupport::runTwoStations([](int) {
        QStringList out;
        for (int i = 0; i < 5; ++i) {
            PaymentSave s = newPayment(1);
            s.payment.lines[0].applied = 1;
            out << SavePayment(s);
        }
        return out;
    });
    QCOMPARE(numbers.size(), 10);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 10);
    QCOMPARE(PaymentNumbers().size(), 10);
    // Each of the ten payments writes off 1 on 11401, so a lost ledger update would show as less
    // than 10.
    QCOMPARE(paidOn(V1, QStringLiteral("11401")), 10.0);
}

void PaymentStoreTest::twoStationsWriteOffOneMonth() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    // Listed once and handed to both stations, so each believes that the whole 1050 is open.
    PaymentSave s = newPayment(1050, 0, QStringLiteral("11401"));
    QCOMPARE(s.payment.lines.size(), qsizetype(1));
    s.payment.lines[0].applied = 1050;
    const QStringList results = testsupport::runTwoStations([s](int) { return QStringList{SavePayment(s)}; });
    QCOMPARE(results.size(), 2);
    QCOMPARE(PaymentNumbers().size(), 1);
    QVERIFY(results.contains(PaymentNumbers().first()));
    // A station that is refused returns its message as its result. One payment takes the month and
    // the other finds nothing left.
    QCOMPARE(results.filter(QStringLiteral("大於未付金額")).size(), 1);
    QCOMPARE(paidOn(V1, QStringLiteral("11401")), 1050.0);
    QCOMPARE(ledgerMismatch(), QString());
}

void PaymentStoreTest::twoStationsCreateOneLedgerRow() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    PaymentSave s = newPayment(100, 0, QStringLiteral("11401"));
    s.payment.lines[0].applied = 100;
    // No ledger row exists for 11401 yet, so both stations may try to insert it at the same
    // moment.
    const QStringList results = testsupport::runTwoStations([s](int which) {
        if (which == 0) return QStringList{SavePayment(s)};
        db::retryOnCollision([] { // a purchase save making sure of the same row
            // The transaction is inside the retried function, so a collision starts again with a
            // new one.
            db::Transaction tx;
            payables::EnsurePayableRow(V1, QStringLiteral("11401"));
            tx.commit();
        });
        return QStringList{QStringLiteral("ensured")};
    });
    QCOMPARE(results.size(), 2);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳單" WHERE "廠商代號" = 'V1' AND "請款年月" = '11401')")).toInt(), 1);
    // The station that only makes sure of the row must not reset the amount the payment has put on
    // it.
    QCOMPARE(paidOn(V1, QStringLiteral("11401")), 100.0);
}

void PaymentStoreTest::twoStationsListOpenMonths() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    purchase(QStringLiteral("P2"), QStringLiteral("V2"), QStringLiteral("11403"), 100, 10);
    const QStringList results = testsupport::runTwoStations([](int which) {
        QStringList out;
        // Twenty rounds make the two stations' queries overlap; only the last round is reported. A
        // vendor's month under the wrong station would mean that the connections share something.
        for (int i = 0; i < 20; ++i)
            for (const PaymentLine& l : OpenPaymentMonths(which == 0 ? QStringLiteral("V1") : QStringLiteral("V2")))
                if (i == 19) out << QStringLiteral("%1:%2").arg(which).arg(l.month);
        return out;
    });
    QCOMPARE(results, (QStringList{"0:11401", "0:11402", "1:11403"}));
}

// A cashing run meets a station holding open the edit of the cheque's payment, or
// another run: it waits for it, and the cheque ends with one voucher of the amount
// stored on it.
void PaymentStoreTest::chequeCashingUnderTwoStations_data() {
    // cashedHere is the number of cheques this station's own run cashes: one when the other side
    // was only editing, none when the other run has already cashed the cheque.
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("cashedHere");
    QTest::newRow("payment edited while its cheque is cashed") << "edit" << 1;
    QTest::newRow("two cashing runs at once") << "cash" << 0;
}

void PaymentStoreTest::chequeCashingUnderTwoStations() {
    QFETCH(QString, held);
    QFETCH(int, cashedHere);
    PaymentSave s = newPayment(0, 500, QStringLiteral("11401"));
    s.payment.chequeNumber = QStringLiteral("AB123");
    // Due on 1141210, before the run's limit 1141215, so the cheque is ready to be cashed.
    s.payment.dueDate = QStringLiteral("1141210");
    s.payment.lines[0].applied = 500;
    const QString number = SavePayment(s);
    // Loaded before the two stations start, so the held save has a current record and is not
    // refused as changed elsewhere.
    PaymentSave edit = loaded(number);
    edit.payment.cheque = 800;
    edit.payment.lines[0].applied = 800;
    const QString limit = QStringLiteral("1141215");
    // -1 is no possible count, so it shows if the run never came to an end.
    int cashed = -1;
    // The first function's work is held open while the second one acts, which forces the meeting
    // that chance would rarely give.
    const testsupport::HeldOpen run = testsupport::actWhileOtherHolds(
        [&] {
            if (held == u"edit")
                SavePayment(edit);
            else
                accounting::CashCheques(limit);
        },
        [&] { cashed = accounting::CashCheques(limit).cashed; });
    QCOMPARE(run.heldFailure, QString());
    // The cashing voucher has its own key, 付兌 and the number, apart from the 付 voucher of the
    // payment itself.
    const QString key = QStringLiteral("付兌") + number;
    QCOMPARE(
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業" WHERE "單號" = ?)"), {key}).toInt(),
        1);
    // Read back from the table, because it depends on the row: 800 after the edit, 500 with two
    // cashing runs. A run that took the amount before waiting would post 500 against a stored 800.
    const double cheque = db::val(db::scalar(
        QStringLiteral(R"(SELECT "支票金額" FROM "付款銷帳資料" WHERE "付款單號" = ?)"), {number}));
    const auto voucher = accounting::ReadPostedVoucher(key);
    QVERIFY(voucher && voucher->lines.size() == 1);
    QCOMPARE(voucher->lines[0].debit.amount, cheque);
    QCOMPARE(voucher->lines[0].credit.amount, cheque);
    QCOMPARE(LoadPayment(number)->cashed, QStringLiteral("Y"));
    QCOMPARE(cashed, cashedHere);
    // Waiting is checked only where two connections really work at once.
    if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(run.waited);
}

ZANTHE_TEST_CLASS(PaymentStoreTest)
#include "payment_store_test.moc"
