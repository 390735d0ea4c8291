// The receipt store: numbering, the entry checks, batch write-off, the save and
// the delete with the ledger, order marks, banks, allowance details and the
// voucher, the refusals the stored data calls for, and two stations at once.

#include "accounting/posting.h"
#include "billing/receipt_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "receipt_fixtures.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QRandomGenerator>
#include <QTest>

using namespace billing;
using namespace receiptfixtures;

namespace {

// The ROC form of the day set in init: 2025 - 1911 = 114, then month 12 and day 17.
const QString kToday = QStringLiteral("1141217");
const QString C1 = QStringLiteral("C1");

// Fills in the number alone, which is enough for the numbering tests; such a receipt has no
// customer, date or lines.
void storedReceipt(const QString& number) {
    testsupport::insertRow(QStringLiteral("收款銷帳資料"), {QStringLiteral("銷帳單號")},
                           QVariantList{number});
}

// A new receipt of C1 listing its open months, as the window would hand it over.
ReceiptSave newReceipt(double cash, double cheque = 0, const QString& month = {}) {
    // The number equals the proposal, which marks it as not typed by the user: the save may then
    // replace it if another receipt has taken it. The lines come back with nothing applied, so a
    // caller sets applied or allowance itself before saving. Giving a month limits the list to
    // that month; without one the open months of C1 are listed.
    ReceiptSave s;
    s.proposedNumber = ProposeReceiptNumber(kToday);
    s.receipt.number = s.proposedNumber;
    s.receipt.customer = C1;
    s.receipt.date = kToday;
    s.receipt.cash = cash;
    s.receipt.cheque = cheque;
    s.receipt.lines = OpenMonths(C1, month);
    return s;
}

// The stored receipt as the window loads it for an edit.
ReceiptSave loaded(const QString& number) {
    // The number must be stored, as the result of LoadReceipt is dereferenced unchecked. Setting
    // storedNumber is what makes the save an edit, and keeping it apart from receipt.number lets a
    // test renumber the receipt.
    ReceiptSave s;
    s.receipt = *LoadReceipt(number);
    s.storedNumber = number;
    return s;
}

QString orderMark(const QString& order) {
    return db::scalar(QStringLiteral(R"(SELECT "請款" FROM "訂單作業" WHERE "訂單單號" = ?)"), {order})
        .toString();
}

// Every ledger row against the lines of its customer's receipts; empty when they agree.
QString ledgerMismatch() {
    // The subquery adds applied and allowance amounts over the lines of the same customer and
    // month. COALESCE turns a month whose receipts were all deleted into 0, so a ledger row of 0
    // still agrees. The query starts from the ledger, so a month with no ledger row is not
    // compared.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT g."客戶代號", g."請款年月", g."已收金額",
            (SELECT COALESCE(SUM(l."本次沖帳" + l."折讓金額"), 0) FROM "收款銷帳明細" l
             JOIN "收款銷帳資料" r ON r."銷帳單號" = l."銷帳單號"
             WHERE r."客戶代號" = g."客戶代號" AND l."請款年月" = g."請款年月")
        FROM "請款銷帳單" g)"));
    // The two figures are compared as amount texts and not as doubles, because sums reached by
    // different orders of adding may differ in the last bits.
    while (q.next())
        if (core::AmountText(q.value(2).toDouble()) != core::AmountText(q.value(3).toDouble()))
            return QStringLiteral("%1 %2: ledger %3, lines %4")
                .arg(db::text(q, 0), db::text(q, 1), core::AmountText(q.value(2).toDouble()),
                     core::AmountText(q.value(3).toDouble()));
    return {};
}

// A voucher line as "debit code amount / credit code amount".
QStringList voucherLines(const QString& number) {
    // The voucher is found under 收 followed by the receipt number. No voucher gives an empty list.
    // A line without a credit side has an empty code, which leaves a double space that
    // simplified() removes: "1202 500 /  0" becomes "1202 500 / 0".
    QStringList out;
    const auto v = accounting::ReadPostedVoucher(QStringLiteral("收") + number);
    if (!v) return out;
    for (const auto& l : v->lines)
        out << QStringLiteral("%1 %2 / %3 %4")
                   .arg(l.debit.code, core::AmountText(l.debit.amount), l.credit.code,
                        core::AmountText(l.credit.amount))
                   .simplified();
    return out;
}

// Runs the work and returns the message of a db::Error, or an empty string when it went through.
// Other exception types are not caught here and so still fail the test.
QString refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Each name_data function supplies the rows for the test of the same name, and Qt Test runs init
// and cleanup around every row. A row therefore starts from the orders of init with no receipts
// stored, and what one row saves is not seen by the next. The expected numbers, such as 1141217001
// or voucher 11412170001, depend on that.
class ReceiptStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void numbering_data();
    void numbering();
    void entryChecks_data();
    void entryChecks();
    void batchWriteOff_data();
    void batchWriteOff();
    void voucherShapes_data();
    void voucherShapes();
    void ledgerAndMarks_data();
    void ledgerAndMarks();
    void refusals_data();
    void refusals();
    void nonFiniteAmountsRefused_data();
    void nonFiniteAmountsRefused();
    void emptyNumberRefused();
    void customerBank_data();
    void customerBank();
    void allowanceDetails();
    void failingStatementRollsAllBack();
    void ledgerInvariantOverARun();
    void twoStationsNumberOneDay();
    void twoStationsWriteOffOneMonth();
};

// The voucher tests need the chart of accounts, so it is loaded before any receipt can be saved.
// Both customers have a tax rate of 0, which keeps the debts at the plain sums used throughout
// these tests.
void ReceiptStoreTest::init() {
    testsupport::DbTestCase::init();
    core::setTodayForTests(QDate(2025, 12, 17));
    testsupport::loadTestChart();
    customer(C1, QStringLiteral("甲"), 0);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    // C1 owes 1050 for 11401 (two orders, one batch-priced) and 500 for 11402.
    pricedOrder(QStringLiteral("O1"), C1, QStringLiteral("11401"), {1000});
    // Finishing work counts toward the same month as the print order: 1000 + 50 = 1050.
    contractJob(QStringLiteral("J1"), C1, QStringLiteral("11401"), 50);
    // The 700 of the batch-priced order is not part of the 1050, and this order must stay unmarked
    // when the month is settled.
    pricedOrder(QStringLiteral("O9"), C1, QStringLiteral("11401"), {700}, QStringLiteral("Y"));
    pricedOrder(QStringLiteral("O2"), C1, QStringLiteral("11402"), {500});
}

void ReceiptStoreTest::cleanup() {
    testsupport::pinTestDay();
    testsupport::DbTestCase::cleanup();
}

void ReceiptStoreTest::numbering_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next"); // empty: no number can be had
    // The serial starts again at 001 each day, so 007 of the day before has no influence.
    QTest::newRow("first of a day") << kToday << QStringList{"1141216007"} << "1141217001";
    // Receipts of the following day are left out as well: 002 is the highest of this day, and 003
    // comes next.
    QTest::newRow("after the day's highest")
        << kToday << QStringList{"1141217001", "1141217002", "1141218001"} << "1141217003";
    // The second and third numbers sort after 1141217009 as text, but one has a two-digit serial
    // and the other a letter in it. Neither counts, so 009 is followed by 010.
    QTest::newRow("numeric serials only, not text order")
        << kToday << QStringList{"1141217009", "114121799", "1141217A12"} << "1141217010";
    // The year is padded to three digits, so that the day keeps seven characters and the number
    // ten.
    QTest::newRow("ROC year below 100") << "0991231" << QStringList{} << "0991231001";
    QTest::newRow("no serial past 999") << kToday << QStringList{"1141217999"} << "";
}

void ReceiptStoreTest::numbering() {
    QFETCH(QString, day);
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    for (const QString& n : stored)
        storedReceipt(n);
    // An empty expectation stands for the overflow case, in which both the proposal and the save
    // must throw.
    if (next.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, ProposeReceiptNumber(day));
        // The save stops too: never an 11-character number.
        ReceiptSave s;
        // The number is set equal to the proposal on purpose. The save then looks for the next
        // free number and overflows, where a typed number would be refused as a duplicate.
        s.proposedNumber = s.receipt.number = day + QStringLiteral("999");
        s.receipt.customer = C1;
        s.receipt.date = kToday;
        s.receipt.cash = 100;
        s.receipt.lines = OpenMonths(C1);
        // One line with an amount makes the receipt otherwise acceptable, so the serial is what
        // stops the save.
        s.receipt.lines[0].applied = 100;
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, SaveReceipt(s));
        return;
    }
    QCOMPARE(ProposeReceiptNumber(day), next);
}

// Each row names one field to change, the value to put in and the expected answer. Empty message,
// title and focus mean that the entries pass.
void ReceiptStoreTest::entryChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("number first") << "number"
                                  << ""
                                  << "「銷帳單號」欄位不可為空白!"
                                  << "錯誤"
                                  << "txt銷帳單號";
    // An empty customer name stands for a code that was not found. It shares its message with the
    // empty date, and in both cases the focus goes to the customer box.
    QTest::newRow("customer unknown") << "name"
                                      << ""
                                      << "「客戶」、「日期」欄位不可為空白!"
                                      << "錯誤"
                                      << "txt客戶代號";
    QTest::newRow("date empty") << "date"
                                << ""
                                << "「客戶」、「日期」欄位不可為空白!"
                                << "錯誤"
                                << "txt客戶代號";
    QTest::newRow("date invalid") << "date"
                                  << "1141332"
                                  << "「日期」日期輸入錯誤!"
                                  << "錯誤"
                                  << "txt日期";
    // The digits are well formed but 30 February does not exist, so the check has to test the
    // calendar and not just the length.
    QTest::newRow("due date invalid") << "due"
                                      << "1140230"
                                      << "「到期日」日期輸入錯誤!"
                                      << "錯誤"
                                      << "txt到期日";
    // Setting the applied amount to 0 leaves both lines without any amount. This is the one
    // refusal here titled as a warning, and it names no box to focus.
    QTest::newRow("nothing written off") << "applied"
                                         << "0"
                                         << "至少要有一筆銷帳資料才可儲存!"
                                         << "警告"
                                         << "";
    QTest::newRow("an allowance alone counts") << "allowance"
                                               << "30"
                                               << ""
                                               << ""
                                               << "";
    QTest::newRow("an empty due date passes") << "due"
                                              << ""
                                              << ""
                                              << ""
                                              << "";
}

void ReceiptStoreTest::entryChecks() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    // Starts from a receipt that passes, so the one field changed below is the sole cause of the
    // result.
    Receipt r;
    r.number = QStringLiteral("1141217001");
    r.date = kToday;
    r.dueDate = QStringLiteral("1141231");
    // The amount sits on the second line, so a check that looked at the first line alone would
    // refuse the valid rows.
    r.lines = {ReceiptLine{}, ReceiptLine{}};
    r.lines[1].applied = 100;
    QString name = QStringLiteral("甲");
    if (field == QLatin1String("number")) r.number = value;
    if (field == QLatin1String("name")) name = value;
    if (field == QLatin1String("date")) r.date = value;
    if (field == QLatin1String("due")) r.dueDate = value;
    // The allowance row clears the applied amount too; otherwise the 100 would satisfy the check
    // and the allowance would prove nothing.
    if (field == QLatin1String("applied") || field == QLatin1String("allowance")) r.lines[1].applied = 0;
    if (field == QLatin1String("allowance")) r.lines[0].allowance = value.toDouble();
    const auto check = CheckReceiptEntries(r, name);
    QCOMPARE(check ? check->message : QString(), message);
    QCOMPARE(check ? check->title : QString(), title);
    QCOMPARE(check ? check->focus : QString(), focus);
}

// The amounts are applied from the first line down, and unapplied is the received amount less what
// was applied. openAfter also takes off the allowances that are still on the lines.
void ReceiptStoreTest::batchWriteOff_data() {
    QTest::addColumn<QList<double>>("open");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QList<double>>("applied");
    QTest::addColumn<double>("unapplied");
    QTest::addColumn<double>("openAfter");
    // The first month uses up the 1000. Applying -200 puts 200 back, and the third month takes
    // that. Applied is 1000 in total, and of the 1300 open 300 remain.
    QTest::newRow("a negative month raises what remains")
        << QList<double>{1000, -200, 500} << 1000.0 << QList<double>{1000, -200, 200} << 0.0 << 300.0;
    // The first month gets the whole 300, leaving 700 + 500 = 1200 open.
    QTest::newRow("a short payment leaves later months 0")
        << QList<double>{1000, 500} << 300.0 << QList<double>{300, 0} << 0.0 << 1200.0;
    // No line takes more than its open amount, so 1500 is applied and 500 stays over.
    QTest::newRow("a surplus stays unapplied")
        << QList<double>{1000, 500} << 2000.0 << QList<double>{1000, 500} << 500.0 << 0.0;
    // With 0 received the lines keep what was typed: 7 applied on the first and 30 allowance on
    // each. Unapplied is 0 - 7 = -7, and open is 1500 - 7 - 60 = 1433.
    QTest::newRow("nothing received changes nothing")
        << QList<double>{1000, 500} << 0.0 << QList<double>{7, 0} << -7.0 << 1433.0;
}

void ReceiptStoreTest::batchWriteOff() {
    QFETCH(QList<double>, open);
    QFETCH(double, amount);
    QFETCH(QList<double>, applied);
    QFETCH(double, unapplied);
    QFETCH(double, openAfter);
    QVector<ReceiptLine> lines;
    for (double o : open) {
        ReceiptLine l;
        l.open = o;
        // In the rows with money received these must be cleared, or openAfter would come out 30
        // lower for each line.
        l.allowance = 30; // typed allowances go
        lines << l;
    }
    lines[0].applied = 7; // a typed amount, kept only when nothing is received
    BatchWriteOff(lines, amount);
    QList<double> got;
    for (const ReceiptLine& l : lines)
        got << l.applied;
    QCOMPARE(got, applied);
    // AppliedTotal leaves allowances out: in the row with nothing received it is 7, not 67.
    QCOMPARE(amount - AppliedTotal(lines), unapplied);
    QCOMPARE(TotalOpenAfter(lines), openAfter);
}

// Each part of the receipt that is not 0 gets its own debit line, in the order cash, cheque,
// allowance. The credit stands once, on the first line, for the sum: 300 + 500 + 20 = 820. Parts
// that are 0 leave no line, so the first line can be any of the three.
void ReceiptStoreTest::voucherShapes_data() {
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("cheque");
    QTest::addColumn<double>("allowance");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("cash, cheque, allowance")
        << 300.0 << 500.0 << 20.0 << QStringList{"1101 300 / 1201 820", "1202 500 / 0", "4102 20 / 0"};
    QTest::newRow("cash, cheque") << 300.0 << 500.0 << 0.0
                                  << QStringList{"1101 300 / 1201 800", "1202 500 / 0"};
    QTest::newRow("cash, allowance") << 300.0 << 0.0 << 20.0
                                     << QStringList{"1101 300 / 1201 320", "4102 20 / 0"};
    QTest::newRow("cheque, allowance")
        << 0.0 << 500.0 << 20.0 << QStringList{"1202 500 / 1201 520", "4102 20 / 0"};
    QTest::newRow("cash") << 300.0 << 0.0 << 0.0 << QStringList{"1101 300 / 1201 300"};
    QTest::newRow("cheque") << 0.0 << 500.0 << 0.0 << QStringList{"1202 500 / 1201 500"};
    QTest::newRow("allowance") << 0.0 << 0.0 << 20.0 << QStringList{"4102 20 / 1201 20"};
}

void ReceiptStoreTest::voucherShapes() {
    QFETCH(double, cash);
    QFETCH(double, cheque);
    QFETCH(double, allowance);
    QFETCH(QStringList, lines);
    // The month of 11401 has 1050 open, so even the largest case of 820 stays within it.
    ReceiptSave s = newReceipt(cash, cheque, QStringLiteral("11401"));
    // Money received is applied in full, and the allowance comes on top of it, so the line takes
    // off cash + cheque + allowance.
    s.receipt.lines[0].applied = cash + cheque;
    s.receipt.lines[0].allowance = allowance;
    const QString n = SaveReceipt(s);
    QCOMPARE(voucherLines(n), lines);
    const auto v = accounting::ReadPostedVoucher(QStringLiteral("收") + n);
    QCOMPARE(v->date, kToday);
    // The id is the date followed by a four-digit serial, and this is the first voucher of the
    // day.
    QCOMPARE(v->id, kToday + QStringLiteral("0001"));
    QCOMPARE(v->lines[0].debit.description, QStringLiteral("甲,") + n);
    QCOMPARE(v->lines[0].credit.description, QStringLiteral("甲,") + n);
    // A voucher must balance whatever its shape, so this is summed over the lines and does not
    // rely on the expected texts.
    double debit = 0, credit = 0;
    for (const auto& l : v->lines)
        debit += l.debit.amount, credit += l.credit.amount;
    QCOMPARE(debit, credit);
}

// The steps are small commands run in order: "new" and "other" save two separate receipts of the
// given amount, "edit" sets cash and applied to a new amount, "renumber" changes the number, and
// "delete" or "delete other" removes the first or the second receipt.
void ReceiptStoreTest::ledgerAndMarks_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("ledger"); // C1 11401
    QTest::addColumn<QString>("mark");  // of O1
    QTest::addColumn<bool>("voucherKeepsId");
    // 1000 of 1050 leaves 50 open, so the month is not settled and O1 gets no mark.
    QTest::newRow("new, part paid: no mark") << QStringList{"new 1000"} << 1000.0 << "" << true;
    QTest::newRow("new, settled: marked") << QStringList{"new 1050"} << 1050.0 << "V" << true;
    // The edit books the difference of -450, so the ledger goes from 1050 to 600. The mark set by
    // the first save is not taken back.
    QTest::newRow("edited down: the difference, the mark stays")
        << QStringList{"new 1050", "edit 600"} << 600.0 << "V" << true;
    QTest::newRow("renumbered: lines and voucher follow")
        << QStringList{"new 1050", "renumber 1141217050"} << 1050.0 << "V" << true;
    QTest::newRow("deleted: taken off, the mark stays")
        << QStringList{"new 1050", "delete"} << 0.0 << "V" << false;
    // 500 + 300 - 300 + 50 = 550. The month never reaches 1050 on the way, so there is no mark.
    QTest::newRow("an edit after another receipt's delete")
        << QStringList{"new 500", "other 300", "delete other", "edit 550"} << 550.0 << "" << true;
}

void ReceiptStoreTest::ledgerAndMarks() {
    QFETCH(QStringList, steps);
    QFETCH(double, ledger);
    QFETCH(QString, mark);
    QFETCH(bool, voucherKeepsId);
    QString number, other, firstId;
    for (const QString& step : steps) {
        const QStringList w = step.split(u' ');
        if (w[0] == QLatin1String("new") || w[0] == QLatin1String("other")) {
            ReceiptSave s = newReceipt(w[1].toDouble(), 0, QStringLiteral("11401"));
            s.receipt.lines[0].applied = w[1].toDouble();
            (w[0] == QLatin1String("new") ? number : other) = SaveReceipt(s);
            // Remembers the voucher id of the first save, so that the end of the test can tell
            // whether later saves kept that voucher or made a new one.
            if (firstId.isEmpty()) firstId = accounting::ReadPostedVoucher(QStringLiteral("收") + number)->id;
        } else if (w[0] == QLatin1String("edit")) {
            // Loaded afresh for each edit, because a copy from before another save would be
            // refused as changed meanwhile.
            ReceiptSave s = loaded(number);
            s.receipt.cash = w[1].toDouble();
            s.receipt.lines[0].applied = w[1].toDouble();
            QCOMPARE(SaveReceipt(s), number);
        } else if (w[0] == QLatin1String("renumber")) {
            ReceiptSave s = loaded(number);
            s.receipt.number = w[1];
            number = SaveReceipt(s);
            QCOMPARE(number, w[1]);
            // The old number must be gone. A renumbering moves the receipt and its line and does
            // not leave a copy.
            QCOMPARE(ReceiptNumbers(), QStringList{number});
            QCOMPARE(LoadReceipt(number)->lines.size(), 1);
        } else if (w[0] == QLatin1String("delete")) {
            // A second word after "delete" selects the other receipt.
            DeleteReceipt(w.size() > 1 ? other : number);
        }
    }
    QCOMPARE(received(C1, QStringLiteral("11401")), ledger);
    QCOMPARE(received(C1, QStringLiteral("11402")), 0.0); // listed, nothing applied
    QCOMPARE(orderMark(QStringLiteral("O1")), mark);
    QCOMPARE(orderMark(QStringLiteral("O9")), QString()); // batch-priced: never marked
    QCOMPARE(orderMark(QStringLiteral("O2")), QString());
    // After a delete, number still holds the old number, so the lookup shows that the voucher went
    // with the receipt.
    const auto v = accounting::ReadPostedVoucher(QStringLiteral("收") + number);
    QCOMPARE(bool(v), voucherKeepsId);
    // The id must survive edits and renumbering, although the voucher is found under the receipt's
    // new number.
    if (v) QCOMPARE(v->id, firstId);
    QCOMPARE(ledgerMismatch(), QString());
}

void ReceiptStoreTest::nonFiniteAmountsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("cash inf") << "cash" << qInf() << "「現金」不是正確的金額, 無法儲存!";
    QTest::newRow("cheque -inf") << "cheque" << -qInf() << "「支票金額」不是正確的金額, 無法儲存!";
    QTest::newRow("cash nan") << "cash" << qQNaN() << "「現金」不是正確的金額, 無法儲存!";
    QTest::newRow("applied inf") << "applied" << qInf() << "「本次沖帳」不是正確的金額, 無法儲存!";
    QTest::newRow("allowance nan") << "allowance" << qQNaN() << "「折讓金額」不是正確的金額, 無法儲存!";
    // The cheque and cash boxes take digits only.
    QTest::newRow("cash below zero") << "cash" << -500.0 << "「現金」不可為負數, 無法儲存!";
    // The limit is 0 itself: half a unit below it is refused as well.
    QTest::newRow("cheque below zero") << "cheque" << -0.5 << "「支票金額」不可為負數, 無法儲存!";
}

void ReceiptStoreTest::nonFiniteAmountsRefused() {
    QFETCH(QString, field);
    QFETCH(double, amount);
    QFETCH(QString, message);
    // A valid receipt of 1000 that would be saved as it stands; one amount is then spoiled, so the
    // refusal comes from that field.
    ReceiptSave s = newReceipt(1000, 0, QStringLiteral("11401"));
    s.receipt.lines[0].applied = 1000;
    if (field == u"cash") s.receipt.cash = amount;
    if (field == u"cheque") s.receipt.cheque = amount;
    if (field == u"applied") s.receipt.lines[0].applied = amount;
    if (field == u"allowance") s.receipt.lines[0].allowance = amount;
    QCOMPARE(refusal([&] { SaveReceipt(s); }), message);
    // Receipt, receipt lines, voucher and voucher lines must all be empty after the refusal. A
    // table name cannot be bound as a parameter, so db::ident quotes it into the statement.
    for (const char* table : {"收款銷帳資料", "收款銷帳明細", "轉帳傳票作業", "轉帳傳票作業明細"})
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(QString::fromUtf8(table)))).toInt(), 0);
    QCOMPARE(received(C1, QStringLiteral("11401")), 0.0);
}

// A receipt is never stored under an empty number, new or edited.
void ReceiptStoreTest::emptyNumberRefused() {
    // This stored receipt serves the edit case below, and shows that a refused save neither
    // changes nor renames what is there.
    ReceiptSave first = newReceipt(1000, 0, QStringLiteral("11401"));
    first.receipt.lines[0].applied = 1000;
    const QString number = SaveReceipt(first);
    const double before = received(C1, QStringLiteral("11401"));
    ReceiptSave added = newReceipt(50, 0, QStringLiteral("11401"));
    added.receipt.lines[0].applied = 50;
    // A single space counts as empty. The proposal gets the same value, so the number is not
    // treated as one typed by the user.
    added.receipt.number = added.proposedNumber = QStringLiteral(" ");
    ReceiptSave edited = loaded(number);
    edited.receipt.number.clear();
    for (const ReceiptSave& s : {added, edited})
        QCOMPARE(refusal([&] { SaveReceipt(s); }), QStringLiteral("「銷帳單號」欄位不可為空白!"));
    QCOMPARE(ReceiptNumbers(), QStringList{number});
    QCOMPARE(received(C1, QStringLiteral("11401")), before);
}

// The state is set up after the receipt on screen has been loaded, then the operation runs. "new"
// and "stale-list" are followed by the cash and the applied amount, "edit" by one amount for both,
// and "typed" by the number.
void ReceiptStoreTest::refusals_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message"); // empty: goes through
    // The receipt on screen is deleted first, so all of the 1050 is open again and 1100 is too
    // much by 50.
    QTest::newRow("a line beyond its open amount")
        << ""
        << "new 1100 1100"
        << "「11401」月的「本次沖帳」+「折讓金額」大於未收金額 1050, 不可儲存!";
    QTest::newRow("written off beyond what was received")
        << ""
        << "new 500 600"
        << "「本次沖帳」合計 600 大於收款「合計」500, 不可儲存!";
    // The list still shows 1050 open, but the first receipt has taken 1000 since. The save must go
    // by the stored figures, where 50 is left, and not by the list it was handed.
    QTest::newRow("another receipt took the month meanwhile")
        << "other 1000"
        << "stale-list 100 100"
        << "「11401」月的「本次沖帳」+「折讓金額」大於未收金額 50, 不可儲存!";
    // The 1000 already on this line counts as available to its own edit: 50 still open + 1000 =
    // 1050.
    QTest::newRow("an edit within what the line had") << ""
                                                      << "edit 1050"
                                                      << "";
    // The proposal would be 1141217002, so 1141217001 counts as typed. A typed number is refused
    // when taken and is not replaced by the next free one.
    QTest::newRow("a typed number already taken") << ""
                                                  << "typed 1141217001"
                                                  << "銷帳單號重複!";
    QTest::newRow("an audited voucher: no save")
        << "audited"
        << "edit 900"
        << "此筆收款的傳票「11412170001」已審單, 無法「修改」或「刪除」!";
    QTest::newRow("an audited voucher: no delete")
        << "audited"
        << "delete"
        << "此筆收款的傳票「11412170001」已審單, 無法「修改」或「刪除」!";
    QTest::newRow("a cashed cheque: no delete") << "cashed"
                                                << "delete"
                                                << "此筆收款的支票已兌現, 無法刪除!";
    QTest::newRow("a cashed cheque: no renumbering") << "cashed"
                                                     << "renumber"
                                                     << "此筆收款的支票已兌現, 無法修改銷帳單號!";
    // Cashing a cheque blocks deleting and renumbering but not a change of amounts. The flag is
    // set after the receipt was loaded, so it must not count as a change made at another station.
    QTest::newRow("a cashed cheque: an edit goes through") << "cashed"
                                                           << "edit 900"
                                                           << "";
    QTest::newRow("changed at another station meanwhile") << "changed"
                                                          << "edit 900" << db::StaleRecord::changedMessage();
}

void ReceiptStoreTest::refusals() {
    QFETCH(QString, state);
    QFETCH(QString, operation);
    QFETCH(QString, message);
    // The receipt on screen: 1000 of 11401's 1050.
    ReceiptSave first = newReceipt(1000, 0, QStringLiteral("11401"));
    first.receipt.lines[0].applied = 1000;
    // Must be built before the first receipt is saved, as its list would otherwise show 50 open
    // and the stale case would not arise.
    const ReceiptSave listedEarly = newReceipt(100, 0, QStringLiteral("11401")); // lists 1050 open
    const QString number = SaveReceipt(first);
    // Loaded before the states below are applied, so in the "changed" case this copy is the
    // outdated one.
    ReceiptSave shown = loaded(number);
    if (state == QLatin1String("audited"))
        db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
    if (state == QLatin1String("cashed"))
        db::exec(QStringLiteral(R"(UPDATE "收款銷帳資料" SET "已兌現" = 'Y')"));
    if (state == QLatin1String("changed")) {
        ReceiptSave elsewhere = loaded(number);
        elsewhere.receipt.lines[0].applied = 800;
        SaveReceipt(elsewhere);
    }
    // Read after the state is set up: 1000 normally, 800 when the other station has changed the
    // receipt.
    const double before = received(C1, QStringLiteral("11401"));
    const QStringList w = operation.split(u' ');
    const QString got = refusal([&] {
        if (w[0] == QLatin1String("new")) {
            ReceiptSave s = newReceipt(w[1].toDouble(), 0, QStringLiteral("11401"));
            s.receipt.lines[0].applied = w[2].toDouble();
            // The new receipt was listed while the month had 50 open. Deleting the first one now
            // raises that to 1050, the figure the refusal message has to name.
            DeleteReceipt(number);
            SaveReceipt(s);
        } else if (w[0] == QLatin1String("stale-list")) {
            ReceiptSave s = listedEarly;
            s.receipt.lines[0].applied = w[2].toDouble();
            SaveReceipt(s);
        } else if (w[0] == QLatin1String("edit")) {
            shown.receipt.cash = w[1].toDouble();
            shown.receipt.lines[0].applied = w[1].toDouble();
            SaveReceipt(shown);
        } else if (w[0] == QLatin1String("typed")) {
            ReceiptSave s = newReceipt(10, 0, QStringLiteral("11401"));
            s.receipt.number = w[1];
            s.receipt.lines[0].applied = 10;
            SaveReceipt(s);
        } else if (w[0] == QLatin1String("renumber")) {
            shown.receipt.number = QStringLiteral("1141217077");
            SaveReceipt(shown);
        } else if (w[0] == QLatin1String("delete")) {
            DeleteReceipt(number);
        }
    });
    QCOMPARE(got, message);
    if (!message.isEmpty()) {
        // In the "new" operation the delete succeeds before the save is refused, so the ledger is
        // 0. The other refusals leave the figure as it was.
        QCOMPARE(received(C1, QStringLiteral("11401")), w[0] == QLatin1String("new") ? 0.0 : before);
        // A refused edit, renumbering or delete must leave the receipt in place under its old
        // number.
        QVERIFY(LoadReceipt(number) || w[0] == QLatin1String("new"));
    }
    QCOMPARE(ledgerMismatch(), QString());
}

void ReceiptStoreTest::customerBank_data() {
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QStringList>("banks"); // 序:銀行名稱 afterwards
    // The next 序 is the customer's highest plus one, 4 + 1 = 5; the gap at 2 and 3 is not filled.
    QTest::newRow("a new bank with the next 序")
        << "臺灣銀行" << QStringList{"1:土地銀行", "4:華南銀行", "5:臺灣銀行"};
    QTest::newRow("a bank on file adds nothing") << "華南銀行" << QStringList{"1:土地銀行", "4:華南銀行"};
    QTest::newRow("no bank adds nothing") << "" << QStringList{"1:土地銀行", "4:華南銀行"};
}

void ReceiptStoreTest::customerBank() {
    QFETCH(QString, bank);
    QFETCH(QStringList, banks);
    const QStringList columns{QStringLiteral("客戶代號"), QStringLiteral("銀行名稱"), QStringLiteral("序")};
    testsupport::insertRow(QStringLiteral("客戶銀行資料"), columns,
                           QVariantList{C1, QStringLiteral("土地銀行"), 1});
    testsupport::insertRow(QStringLiteral("客戶銀行資料"), columns,
                           QVariantList{C1, QStringLiteral("華南銀行"), 4});
    // C2 already has the new bank, under 序 9. Neither fact may affect C1, so both the search for
    // the bank and the numbering go by customer.
    testsupport::insertRow(QStringLiteral("客戶銀行資料"), columns,
                           QVariantList{QStringLiteral("C2"), QStringLiteral("臺灣銀行"), 9});
    // A receipt paid by cheque, with the bank under test as the cheque's bank.
    ReceiptSave s = newReceipt(0, 500);
    s.receipt.chequeBank = bank;
    s.receipt.lines[0].applied = 500;
    SaveReceipt(s);
    SaveReceipt(loaded(ReceiptNumbers().first())); // a second save adds nothing more
    QStringList got;
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "序", "銀行名稱" FROM "客戶銀行資料" WHERE "客戶代號" = ? ORDER BY "序")"),
        {C1});
    while (q.next())
        got << db::text(q, 0) + u':' + db::text(q, 1);
    QCOMPARE(got, banks);
}

void ReceiptStoreTest::allowanceDetails() {
    // Milliseconds are given because the temporary key contains them.
    const QDateTime now(QDate(2025, 12, 17), QTime(9, 30, 5, 120));
    const QString key = NewTemporaryAllowanceKey(now, QStringLiteral("PC1\\amy"));
    // The key is 暫, the ROC date 1141217, the time 09:30:05.120 written as 093005120, then @ and
    // the station with its user.
    QCOMPARE(key, QStringLiteral("暫1141217093005120@PC1\\amy"));
    // Two stations opening a receipt in the same millisecond still get different keys, because the
    // station is part of the key.
    QVERIFY(key != NewTemporaryAllowanceKey(now, QStringLiteral("PC2\\amy")));
    // Rows of line 2 of a new receipt, and rows another new receipt left two days ago.
    QCOMPARE(SaveAllowanceRows(
                 key, 2, {{QStringLiteral("D1"), QStringLiteral("退貨"), 30}, {QStringLiteral("D2"), {}, 0}}),
             QStringLiteral("V"));
    // One key is two days old and the other one hour, on either side of the age at which rows are
    // purged.
    const QString stale = NewTemporaryAllowanceKey(now.addDays(-2), QStringLiteral("PC1\\amy"));
    const QString recent = NewTemporaryAllowanceKey(now.addSecs(-3600), QStringLiteral("PC3\\bob"));
    SaveAllowanceRows(stale, 1, {{QStringLiteral("X"), {}, 1}});
    SaveAllowanceRows(recent, 1, {{QStringLiteral("Y"), {}, 1}});
    // The result is the number of rows removed. Rows an hour old may belong to a receipt still
    // being entered and must stay.
    QCOMPARE(PurgeStaleAllowanceRows(now), 1);
    QVERIFY(LoadAllowanceRows(stale, 1).isEmpty());
    QCOMPARE(LoadAllowanceRows(recent, 1).size(), 1);

    // The first save moves them to the receipt number, by line.
    ReceiptSave s = newReceipt(1550);
    // 1550 is the 1050 of 11401 plus the 500 of 11402, so both lines get an amount.
    BatchWriteOff(s.receipt.lines, 1550);
    s.receipt.lines[1].temporaryKey = key;
    s.receipt.lines[1].allowanceMark = QStringLiteral("V");
    const QString n = SaveReceipt(s);
    // The rows are moved and not copied: none is left under the temporary key.
    QVERIFY(LoadAllowanceRows(key, 2).isEmpty());
    const auto rows = LoadAllowanceRows(n, 2);
    // Both rows arrive, including D2 with its amount of 0.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].document, QStringLiteral("D1"));
    QCOMPARE(rows[0].amount, 30.0);
    QCOMPARE(LoadReceipt(n)->lines[1].allowanceMark, QStringLiteral("V"));
    // On a stored receipt the dialog's save marks the line at once; no row left, no mark.
    QCOMPARE(SaveAllowanceRows(n, 2, {}), QString());
    // Saving an empty list removes the rows of that line and clears its mark in the stored
    // receipt, with no further save of the receipt.
    QCOMPARE(LoadReceipt(n)->lines[1].allowanceMark, QString());
    QCOMPARE(SaveAllowanceRows(n, 1, {{QStringLiteral("D3"), {}, 5}}), QStringLiteral("V"));
    QCOMPARE(LoadReceipt(n)->lines[0].allowanceMark, QStringLiteral("V"));
    // The delete takes them along.
    DeleteReceipt(n);
    QVERIFY(LoadAllowanceRows(n, 1).isEmpty());
}

// The voucher is the save's last statement: its refusal leaves nothing behind.
void ReceiptStoreTest::failingStatementRollsAllBack() {
    const QString key =
        NewTemporaryAllowanceKey(QDateTime(QDate(2025, 12, 17), QTime(9, 0)), QStringLiteral("PC"));
    SaveAllowanceRows(key, 1, {{QStringLiteral("D1"), {}, 30}});
    // The voucher of a cash receipt debits 1101, so without this account its posting must fail.
    db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '1101')"));
    // The receipt settles the month and carries temporary allowance rows and a bank name, so there
    // is something to be undone in each of the tables checked below.
    ReceiptSave s = newReceipt(1050, 0, QStringLiteral("11401"));
    s.receipt.lines[0].applied = 1050;
    s.receipt.lines[0].temporaryKey = key;
    s.receipt.chequeBank = QStringLiteral("臺灣銀行");
    QVERIFY(refusal([&] { SaveReceipt(s); }).contains(QStringLiteral("1101")));
    QVERIFY(ReceiptNumbers().isEmpty());
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "收款銷帳明細")")).toInt(), 0);
    // The ledger row itself must be absent, not just hold 0, because no row existed before the
    // save.
    QVERIFY(!db::scalar(QStringLiteral(R"(SELECT 1 FROM "請款銷帳單" WHERE "客戶代號" = 'C1')")).isValid());
    QCOMPARE(orderMark(QStringLiteral("O1")), QString());
    // The allowance rows must be back under the temporary key, so that the user can correct the
    // receipt and save it again.
    QCOMPARE(LoadAllowanceRows(key, 1).size(), 1);
    QVERIFY(!db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶銀行資料")")).isValid());
}

// Saves, edits, renumberings and deletes in a generated order; the ledger stays
// the sum of the lines after each one.
void ReceiptStoreTest::ledgerInvariantOverARun() {
    // Adds the months 11403 to 11406 with 1200, 1600, 2000 and 2400, so that receipts spread over
    // several lines.
    for (int m = 3; m <= 6; ++m)
        pricedOrder(QStringLiteral("O%1").arg(m), C1, QStringLiteral("1140%1").arg(m), {400.0 * m});
    pricedOrder(QStringLiteral("P1"), QStringLiteral("C2"), QStringLiteral("11401"), {900});
    // A fixed seed repeats the same run each time, so the step named in a failure can be
    // reproduced.
    QRandomGenerator random(4711);
    // New numbers are taken under 1141218, a day later than the proposals for 1141217, so a
    // renumbering never meets a proposed number.
    int renumbered = 0;
    for (int step = 0; step < 60; ++step) {
        const QStringList numbers = ReceiptNumbers();
        // 0 adds a receipt, 1 lowers its amounts, 2 renumbers it and 3 deletes it. With no receipt
        // stored, adding is the one action possible.
        const int action = numbers.isEmpty() ? 0 : int(random.bounded(4));
        const QString failure = refusal([&] {
            if (action == 0) {
                ReceiptSave s = newReceipt(0);
                s.receipt.customer = random.bounded(4) == 0 ? QStringLiteral("C2") : C1;
                // newReceipt listed the months of C1, so the list is read again for the customer
                // just drawn.
                s.receipt.lines = OpenMonths(s.receipt.customer);
                s.receipt.cash = random.bounded(3000) + 1;
                BatchWriteOff(s.receipt.lines, s.receipt.cash);
                if (!s.receipt.lines.isEmpty())
                    s.receipt.lines.last().allowance =
                        qMin(10.0, s.receipt.lines.last().open - s.receipt.lines.last().applied);
                SaveReceipt(s);
            } else {
                const QString n = numbers[random.bounded(int(numbers.size()))];
                ReceiptSave s = loaded(n);
                if (action == 1) {
                    // Lowers each amount by 0 to 199 but not below 0. Cash stays as it was, so the
                    // applied total cannot exceed what was received.
                    for (ReceiptLine& l : s.receipt.lines)
                        l.applied = qMax(0.0, l.applied - random.bounded(200));
                } else if (action == 2) {
                    s.receipt.number = QStringLiteral("1141218%1").arg(++renumbered, 3, 10, QLatin1Char('0'));
                }
                if (action == 3)
                    DeleteReceipt(n);
                else
                    SaveReceipt(s);
            }
        });
        // Refusals (nothing open, nothing applied) are fine; a wrong ledger is not.
        Q_UNUSED(failure);
        // Checked after each step, refused ones included, so the failure names the step that first
        // put the ledger wrong.
        const QString mismatch = ledgerMismatch();
        if (!mismatch.isEmpty()) QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(mismatch)));
    }
    // Guards against a run in which nearly everything was refused, which would leave the ledger
    // check with little to compare.
    QVERIFY(ReceiptNumbers().size() > 3);
}

void ReceiptStoreTest::twoStationsNumberOneDay() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    // The function runs once at each station, and the results of both are joined: 2 × 5 = 10
    // numbers.
    const QStringList numbers = testsupport::runTwoStations([](int) {
        QStringList out;
        for (int i = 0; i < 5; ++i) {
            // Both stations may be proposed the same number here. The save has to settle that and
            // return the number really used.
            ReceiptSave s = newReceipt(1);
            s.receipt.lines[0].applied = 1;
            out << SaveReceipt(s);
        }
        return out;
    });
    QCOMPARE(numbers.size(), 10);
    // Ten different values in the set mean that no number was given out twice.
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 10);
    QCOMPARE(ReceiptNumbers().size(), 10);
    // Ten receipts of 1 each must add up; a lower figure would mean that one station overwrote the
    // other's ledger update.
    QCOMPARE(received(C1, QStringLiteral("11401")), 10.0);
}

void ReceiptStoreTest::twoStationsWriteOffOneMonth() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    // Both stations hold the month as open before either saves: read once here, as
    // a station starting after the other committed would find nothing left to apply.
    ReceiptSave s = newReceipt(1050, 0, QStringLiteral("11401"));
    QCOMPARE(s.receipt.lines.size(), qsizetype(1));
    s.receipt.lines[0].applied = 1050;
    // The receipt is captured by value, so both stations save the same proposal and the same list
    // with 1050 open.
    const QStringList results = testsupport::runTwoStations([s](int) { return QStringList{SaveReceipt(s)}; });
    QCOMPARE(results.size(), 2);
    QCOMPARE(ReceiptNumbers().size(), 1);
    QVERIFY(results.contains(ReceiptNumbers().first()));
    // One result is the stored number and the other is the refusal text, as the second save finds
    // the month already written off.
    QVERIFY(results.filter(QStringLiteral("大於未收金額")).size() == 1);
    // The month is written off once; had both saves passed, this would be 2100.
    QCOMPARE(received(C1, QStringLiteral("11401")), 1050.0);
    QCOMPARE(ledgerMismatch(), QString());
}

ZANTHE_TEST_CLASS(ReceiptStoreTest)
#include "receipt_store_test.moc"
