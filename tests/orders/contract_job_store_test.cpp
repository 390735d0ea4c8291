// The contract job's load and save: job, lines, the order's amounts, ledger rows
// and the two vouchers, all or nothing.

#include "accounting/posting.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "orders/contract_job_store.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using orders::ContractJobHeader;
using orders::ContractJobLine;
using testsupport::insertRow;

namespace {

// The voucher keys are built on this number as well: 頭手 in front of it names the sale voucher, 加工
// the purchase voucher.
const QString kJobOrder = QStringLiteral("A1040801");

// Lays down the rows a save and a load read: the chart of accounts, customer C01, the order, three
// vendors and one staff member. The completion date becomes the vouchers' date, and an empty one
// means that none is posted. The customer's rate is a percentage and taxes the sale: 1234 at 5
// gives 61.7, booked as 62.
void jobFixture(const QString& finishDate = QStringLiteral("1040820"), double customerRate = 5) {
    testsupport::loadTestChart();
    insertRow(
        QStringLiteral("客戶資料"),
        {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("結帳日"),
         QStringLiteral("發票稅率")},
        QVariantList{QStringLiteral("C01"), QStringLiteral("大華"), QStringLiteral("25"), customerRate});
    insertRow(QStringLiteral("訂單作業"),
              {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("接單日期"),
               QStringLiteral("完工日期"), QStringLiteral("印件名稱1")},
              QStringList{kJobOrder, QStringLiteral("C01"), QStringLiteral("1040810"), finishDate,
                          QStringLiteral("型錄")});
    // V02 has rate 0, so its lines add to the cost but not to the tax. V01 and V03 both carry 5 %.
    const QVariantList vendors[] = {{"V01", "裝訂行", 5.0}, {"V02", "燙金坊", 0.0}, {"V03", "上光社", 5.0}};
    for (const QVariantList& v : vendors)
        insertRow(QStringLiteral("廠商資料"),
                  {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("發票稅率")}, v);
    insertRow(QStringLiteral("業務資料"), {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")},
              QStringList{QStringLiteral("S1"), QStringLiteral("王")});
}

// By default the subtotal agrees with the quantity and price, 1000 × 1.234 = 1234. Tests that pass
// another subtotal leave those two alone, as the save stores the subtotal it is given and does not
// work it out again.
ContractJobHeader jobHeader(const QString& subtotal = QStringLiteral("1234"),
                            const QString& month = QStringLiteral("10408")) {
    ContractJobHeader h;
    h.salesCode = QStringLiteral("S1");
    h.salesName = QStringLiteral("王");
    h.pieceName = QStringLiteral("型錄");
    h.quantity = QStringLiteral("1000");
    h.unit = QStringLiteral("本");
    h.unitPrice = QStringLiteral("1.234");
    h.subtotal = subtotal;
    h.billingMonth = month;
    return h;
}

// The short name is made from the code plus x, unlike any name in the vendor table, so a stored
// name shows whether it came from the line or from a lookup. Without a vendor the name is empty
// too. The values are given by position and must follow the order of the fields in
// ContractJobLine.
ContractJobLine jobLine(const QString& vendor, const QString& amount,
                        const QString& month = QStringLiteral("10408")) {
    return {QStringLiteral("裝訂"),
            QStringLiteral("騎馬釘"),
            QStringLiteral("1000"),
            QStringLiteral("本"),
            QStringLiteral("1"),
            amount,
            vendor,
            vendor.isEmpty() ? QString() : vendor + u'x',
            month};
}

// Saves under the fixture's order number. The default inputs have both locks at 0 and an admin's
// name, so a test that is not about refusals is not stopped by them.
orders::ContractJobResult jobSave(const QVector<ContractJobLine>& lines,
                                  const ContractJobHeader& h = jobHeader(),
                                  const orders::OrderLockInputs& in = {"0", "0", "admin", ""}) {
    return orders::SaveContractJob(kJobOrder, h, lines, in);
}

int jobCount(const QString& sql, const QVariantList& args = {}) {
    return db::scalar(sql, args).toInt();
}

// Turns a posted voucher into one string, the date and then each line as debit / credit, so a
// single comparison covers date, accounts, amounts and the order of the lines. An unused side has
// an empty code and amount 0: a tax line with only a credit reads " 0 / 2301 62". A dash means
// that no voucher is posted under the key.
QString jobVoucher(const QString& key) {
    const auto v = accounting::ReadPostedVoucher(key);
    if (!v) return QStringLiteral("-");
    QStringList out{v->date};
    for (const auto& l : v->lines)
        out << QStringLiteral("%1 %2 / %3 %4")
                   .arg(l.debit.code, QString::number(l.debit.amount), l.credit.code,
                        QString::number(l.credit.amount));
    return out.join(QStringLiteral(" | "));
}

// Row counts of the six tables a save writes, followed by the order's stored total. Counts do not
// show an amount changed within an existing row, so tests that care about such amounts compare
// them separately.
QString jobJournalState() {
    QStringList out;
    for (const char* table :
         {"訂單頭手", "訂單明細", "請款銷帳單", "付款銷帳單", "轉帳傳票作業", "轉帳傳票作業明細"})
        out << QString::number(
            jobCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(QString::fromUtf8(table)))));
    // An order without a stored total reads as 0 here instead of null, so the snapshot also works
    // before a first save.
    out << db::scalar(
               QStringLiteral(R"(SELECT COALESCE("明細總計", 0) FROM "訂單作業" WHERE "訂單單號" = ?)"),
               {kJobOrder})
               .toString();
    return out.join(u',');
}

} // namespace

// The tests go through SaveContractJob and LoadContractJob and mostly read the tables back with
// their own SQL, so the stored rows are checked as well as the returned values. A slot ending in
// _data supplies the rows for the slot of the same name, which Qt Test runs once per row; each run
// lays down its own fixture.
class ContractJobStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row, also after a failed one. The test day is pinned
    // again because loadOfAJobNeverSaved moves today, which would otherwise carry over into the
    // tests after it.
    void cleanup() {
        testsupport::pinTestDay();
        db::closeConnection();
    }

    // One save with three kinds of line: a taxed vendor, a vendor without a rate, and no vendor at
    // all. The last is stored as a line but takes no part in the cost, the payables or the
    // purchase voucher.
    void saveWritesJobLinesOrderLedgersAndVouchers() {
        jobFixture();
        const auto r = jobSave({jobLine(QStringLiteral("V01"), QStringLiteral("1230")),
                                jobLine(QStringLiteral("V02"), QStringLiteral("500")),
                                jobLine({}, QStringLiteral("99"))});
        // 1230 + 500; the 99 of the line without a vendor stays out.
        QCOMPARE(r.costs.total.toDouble(), 1730.0);
        QCOMPARE(r.costs.tax.toDouble(),
                 62.0); // 61.5 rounds away from zero; V02 has no rate; no vendor: nothing
        QCOMPARE(r.costs.grand.toDouble(), 1792.0);
        QVERIFY(r.contractWork);

        QSqlQuery h = db::exec(QStringLiteral(R"(SELECT "業務員代號", "小計", "請款年月" FROM "訂單頭手")"));
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QStringLiteral("S1"));
        QCOMPARE(h.value(1).toDouble(), 1234.0);
        // One order has one header row.
        QVERIFY(!h.next());
        QCOMPARE(
            jobCount(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單明細" WHERE "訂單單號" = ?)"), {kJobOrder}),
            3);
        // The lines are numbered from 1 in the order given. V02x is the line's own text, so the
        // save keeps the name it was handed and does not put 燙金坊 from the vendor table in its
        // place.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "廠商簡稱" FROM "訂單明細" WHERE "序" = 2)")).toString(),
                 QStringLiteral("V02x"));
        // The order row repeats the header's subtotal, quantity and unit and the three cost
        // figures, so it has to be written in the same save as the job.
        QSqlQuery o = db::exec(QStringLiteral(
            R"(SELECT "頭手小計", "頭手數量", "頭手單位", "明細合計", "明細稅額", "明細總計" FROM "訂單作業")"));
        QVERIFY(o.next());
        QCOMPARE(o.value(0).toDouble(), 1234.0);
        QCOMPARE(o.value(1).toDouble(), 1000.0);
        QCOMPARE(o.value(2).toString(), QStringLiteral("本"));
        QCOMPARE(o.value(3).toDouble(), 1730.0);
        QCOMPARE(o.value(4).toDouble(), 62.0);
        QCOMPARE(o.value(5).toDouble(), 1792.0);
        QCOMPARE(
            jobCount(QStringLiteral(
                R"(SELECT COUNT(*) FROM "請款銷帳單" WHERE "客戶代號" = 'C01' AND "請款年月" = '10408')")),
            1);
        // One row each for V01 and V02 in 10408, none for the line without a vendor.
        QCOMPARE(jobCount(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳單")")), 2);

        // 1234 at 5 %: tax 61.7 -> 62, receivable 1296.
        QCOMPARE(jobVoucher(QStringLiteral("頭手") + kJobOrder),
                 QStringLiteral("1040820 | 1201 1296 / 4101 1234 |  0 / 2301 62"));
        // Both sides balance: debits 1730 + 62 against the payable of 1792. The tax is a debit
        // here, while on the sale voucher it is a credit.
        QCOMPARE(jobVoucher(QStringLiteral("加工") + kJobOrder),
                 QStringLiteral("1040820 | 5201 1730 / 2201 1792 | 1301 62 /  0"));
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("頭手") + kJobOrder);
        // The number is the voucher date 1040820 followed by 0001, so the sale takes the first
        // number of that day, ahead of the purchase.
        QCOMPARE(v->id, QStringLiteral("10408200001"));
        QCOMPARE(v->lines[0].debit.description, kJobOrder + QStringLiteral(",大華,頭手"));
        QCOMPARE(
            accounting::ReadPostedVoucher(QStringLiteral("加工") + kJobOrder)->lines[0].credit.description,
            kJobOrder + QStringLiteral(",加工"));
    }

    // The second save differs from the first in subtotal, month, number of lines and vendors, so
    // nearly anything written before the refusal and not rolled back would show: a second line
    // row, a payable for V03, a receivable for 10409.
    void failureAtThePurchaseVoucherLeavesEverythingAsBefore() {
        jobFixture();
        jobSave({jobLine(QStringLiteral("V01"), QStringLiteral("100"))});
        const QString before = jobJournalState();
        // The chart loses the payable account: the purchase voucher is refused.
        db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '2201')"));
        ContractJobHeader h = jobHeader(QStringLiteral("5000"), QStringLiteral("10409"));
        QVERIFY_THROWS_EXCEPTION(
            accounting::PostingRefused,
            jobSave({jobLine(QStringLiteral("V01"), QStringLiteral("300")),
                     jobLine(QStringLiteral("V03"), QStringLiteral("40"), QStringLiteral("10409"))},
                    h));
        QCOMPARE(jobJournalState(), before);
        // A header row changed from 1234 to 5000 would leave the counts alike, so the amount is
        // read by itself, and so is the sale voucher.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "小計" FROM "訂單頭手")")).toDouble(), 1234.0);
        QCOMPARE(jobVoucher(QStringLiteral("頭手") + kJobOrder),
                 QStringLiteral("1040820 | 1201 1296 / 4101 1234 |  0 / 2301 62"));
    }

    void payableRows_data() {
        QTest::addColumn<QStringList>("lines"); // vendor:month per line
        QTest::addColumn<QStringList>("rows");  // vendor:month:paid, sorted
        // The row V02:10407:350 stands in every expected list because the test puts it there
        // before saving. Two lines of the same vendor and month share one row, which starts with
        // nothing paid.
        QTest::newRow("one vendor, one month: one row")
            << QStringList{"V01:10408", "V01:10408"} << QStringList{"V01:10408:0", "V02:10407:350"};
        QTest::newRow("one vendor, two months") << QStringList{"V01:10408", "V01:10409"}
                                                << QStringList{"V01:10408:0", "V01:10409:0", "V02:10407:350"};
        // A payable row needs both vendor and month: the first line lacks the vendor, the second
        // the month.
        QTest::newRow("no vendor or no month: none")
            << QStringList{":10408", "V01:"} << QStringList{"V02:10407:350"};
        // Vendor and month together identify a row. The save finds V02 in 10407 already there and
        // neither adds a second one nor sets the 350 back to 0.
        QTest::newRow("an existing row keeps what was paid")
            << QStringList{"V02:10407", "V03:10408"} << QStringList{"V02:10407:350", "V03:10408:0"};
    }
    void payableRows() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        jobFixture();
        // A payment already made. In the first three cases no line refers to it, and it still has
        // to be there after the save.
        insertRow(QStringLiteral("付款銷帳單"),
                  {QStringLiteral("廠商代號"), QStringLiteral("請款年月"), QStringLiteral("已付金額")},
                  QVariantList{QStringLiteral("V02"), QStringLiteral("10407"), 350.0});
        QVector<ContractJobLine> in;
        // The text before the colon is the vendor and the text after it the month; either part may
        // be empty.
        for (const QString& l : lines)
            in << jobLine(l.section(u':', 0, 0), QStringLiteral("100"), l.section(u':', 1, 1));
        jobSave(in);
        QStringList got;
        QSqlQuery q = db::exec(QStringLiteral(
            R"(SELECT "廠商代號", "請款年月", "已付金額" FROM "付款銷帳單" ORDER BY "廠商代號", "請款年月")"));
        while (q.next())
            got << QStringLiteral("%1:%2:%3")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            QString::number(q.value(2).toDouble()));
        QCOMPARE(got, rows);
    }

    void vouchers_data() {
        QTest::addColumn<QString>("finishDate");
        QTest::addColumn<double>("customerRate");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("purchase");
        // 10 at 5 % is 0.5, which becomes 1, so the receivable is 11. The purchase has 1230 at 5 %
        // = 61.5, which becomes 62.
        QTest::newRow("10 at 5 %: halves round up") << "1040820" << 5.0 << "10"
                                                    << "V01"
                                                    << "1040820 | 1201 11 / 4101 10 |  0 / 2301 1"
                                                    << "1040820 | 5201 1230 / 2201 1292 | 1301 62 /  0";
        // With a rate of 0 on each side both vouchers shrink to one line; no tax line of 0 is
        // written.
        QTest::newRow("customer without tax rate: one sale line") << "1040820" << 0.0 << "1234"
                                                                  << "V02"
                                                                  << "1040820 | 1201 1234 / 4101 1234"
                                                                  << "1040820 | 5201 1230 / 2201 1230";
        QTest::newRow("zero amount: no sale voucher") << "1040820" << 5.0 << "0"
                                                      << "V02"
                                                      << "-"
                                                      << "1040820 | 5201 1230 / 2201 1230";
        // The line still has its amount of 1230, but without a vendor there is no one to owe it
        // to.
        QTest::newRow("no vendor: no purchase voucher") << "1040820" << 5.0 << "100"
                                                        << ""
                                                        << "1040820 | 1201 105 / 4101 100 |  0 / 2301 5"
                                                        << "-";
        // The completion date is the vouchers' date, so clearing it removes both, whatever the
        // amounts.
        QTest::newRow("no completion date: neither") << "" << 5.0 << "1234"
                                                     << "V01"
                                                     << "-"
                                                     << "-";
    }
    void vouchers() {
        QFETCH(QString, finishDate);
        QFETCH(double, customerRate);
        QFETCH(QString, subtotal);
        QFETCH(QString, vendor);
        QFETCH(QString, sale);
        QFETCH(QString, purchase);
        jobFixture(QStringLiteral("1040820"), customerRate);
        // A first save posts both; the second, under the case's values, replaces or removes them.
        jobSave({jobLine(QStringLiteral("V01"), QStringLiteral("1230"))});
        // The date is not part of the header passed to the save, which takes it from the order
        // row. The table holds just the fixture's order, so no WHERE is needed.
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = ?)"), {finishDate});
        jobSave({jobLine(vendor, QStringLiteral("1230"))}, jobHeader(subtotal));
        QCOMPARE(jobVoucher(QStringLiteral("頭手") + kJobOrder), sale);
        QCOMPARE(jobVoucher(QStringLiteral("加工") + kJobOrder), purchase);
        // Replacing or removing a voucher must take its detail rows along; this counts detail rows
        // whose voucher head is gone.
        QCOMPARE(jobCount(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細" d WHERE NOT EXISTS
                                        (SELECT 1 FROM "轉帳傳票作業" h WHERE h."ID" = d."ID"))")),
                 0);
    }

    // Saving again replaces what the first save wrote. The counts stay the same, and each voucher
    // keeps its number instead of using up a new one.
    void secondUnchangedSaveKeepsEverything() {
        jobFixture();
        const QVector<ContractJobLine> lines{jobLine(QStringLiteral("V01"), QStringLiteral("1230")),
                                             jobLine(QStringLiteral("V03"), QStringLiteral("80"))};
        const auto first = jobSave(lines);
        const QString before = jobJournalState();
        const auto second = jobSave(lines);
        QCOMPARE(jobJournalState(), before);
        QCOMPARE(second.saleVoucherId, first.saleVoucherId);
        QCOMPARE(second.purchaseVoucherId, first.purchaseVoucherId);
        QVERIFY(first.saleVoucherId != first.purchaseVoucherId);
    }

    // The printing amount and the audit mark go onto the order before the save. An empty message
    // means that the save must go through.
    void refusals_data() {
        QTest::addColumn<double>("printing");
        QTest::addColumn<QString>("audit");
        QTest::addColumn<orders::OrderLockInputs>("inputs");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("message");
        // No admin name, and a rights string of eight characters.
        const orders::OrderLockInputs user{"0", "0", "", "00000000"};
        // The first input switches this lock on. It needs a printing amount on the order as well,
        // and the admin's name does not lift it.
        QTest::newRow("priced lock") << 500.0 << "" << orders::OrderLockInputs{"1", "0", "admin", ""}
                                     << "10408"
                                     << "此筆資料已有印工批價資料, 故無法「修改」或「刪除」!";
        // The mark is recognised with blanks around it.
        QTest::newRow("audited lock")
            << 0.0 << " V " << orders::OrderLockInputs{"0", "1", "admin", ""} << "10408"
            << "此筆資料已審單, 故無法「修改」!";
        // With the audited lock off, the rights string decides for a user who is not the admin.
        // This one has nine characters and is refused; the eight zeros of the next case pass.
        QTest::newRow("audited right")
            << 0.0 << "V" << orders::OrderLockInputs{"0", "0", "", "000000001"} << "10408"
            << "您的權限無法修改已審單後的資料！";
        QTest::newRow("eight characters never stop") << 0.0 << "V" << user << "10408"
                                                     << "";
        QTest::newRow("month 13") << 0.0 << "" << user << "10413"
                                  << "「請款年月」日期輸入錯誤!";
        QTest::newRow("month 12") << 0.0 << "" << user << "10412"
                                  << "";
        QTest::newRow("empty month is not tested") << 0.0 << "" << user << ""
                                                   << "";
        // A billing month has five digits, three for the year and two for the month, so 1048 is
        // refused and not read as 10408.
        QTest::newRow("four digits") << 0.0 << "" << user << "1048"
                                     << "「請款年月」日期輸入錯誤!";
    }
    void refusals() {
        QFETCH(double, printing);
        QFETCH(QString, audit);
        QFETCH(orders::OrderLockInputs, inputs);
        QFETCH(QString, month);
        QFETCH(QString, message);
        jobFixture();
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "印工小計" = ?, "審單" = ?)"), {printing, audit});
        // Stays empty when the save goes through. An exception of another type is not caught and
        // fails the test.
        QString got;
        try {
            jobSave({jobLine(QStringLiteral("V01"), QStringLiteral("100"))},
                    jobHeader(QStringLiteral("100"), month), inputs);
        } catch (const orders::ContractJobRefused& e) {
            got = e.message();
        }
        QCOMPARE(got, message);
        // A refusal leaves no header and no voucher; an accepted save leaves one header and both
        // vouchers.
        QCOMPARE(jobCount(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單頭手")")), message.isEmpty() ? 1 : 0);
        QCOMPARE(jobCount(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")),
                 message.isEmpty() ? 2 : 0);
    }

    void loadOfAJobNeverSaved_data() {
        QTest::addColumn<QString>("closingDay");
        QTest::addColumn<QString>("finishDate");
        QTest::addColumn<QString>("month");
        // The 26th lies past closing day 25, so the job is billed in the month after, here across
        // the year's end: 10412 becomes 10501.
        QTest::newRow("day after closing: next month") << "25"
                                                       << "1041226"
                                                       << "10501";
        QTest::newRow("on the closing day") << "25"
                                            << "1040825"
                                            << "10408";
        // An empty closing day moves nothing, even on the 30th.
        QTest::newRow("no closing day") << ""
                                        << "1040830"
                                        << "10408";
        // Today is 3 October 2015, ROC year 104, hence 10410. Closing day 0 counts as none; taken
        // as a day, the 3rd would lie past it and give 10411.
        QTest::newRow("no completion date: today") << "0"
                                                   << ""
                                                   << "10410";
    }
    void loadOfAJobNeverSaved() {
        QFETCH(QString, closingDay);
        QFETCH(QString, finishDate);
        QFETCH(QString, month);
        core::setTodayForTests(QDate(2015, 10, 3));
        jobFixture(finishDate);
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "結帳日" = ?)"), {closingDay});
        const auto job = orders::LoadContractJob(kJobOrder);
        // Nothing is stored yet, so the name comes from the order and the month is worked out.
        // Quantity, salesperson and lines stay empty.
        QVERIFY(!job.stored);
        QCOMPARE(job.header.pieceName, QStringLiteral("型錄"));
        QCOMPARE(job.header.billingMonth, month);
        QVERIFY(job.header.quantity.isEmpty() && job.header.salesCode.isEmpty() && job.lines.isEmpty());
    }

    void loadOfASavedJob() {
        jobFixture();
        // The blanks around Y are there on purpose: the flag must be recognised with them.
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "頭手批價" = ' Y ')"));
        ContractJobHeader h = jobHeader(QStringLiteral("999"));
        h.salesCode = QStringLiteral("S1");
        // The second line is wholly empty and is stored all the same, keeping its place in the
        // list.
        jobSave({jobLine(QStringLiteral("V01"), QStringLiteral("1230")), ContractJobLine{}}, h);
        db::exec(QStringLiteral(R"(UPDATE "訂單頭手" SET "業務員代號" = 'GONE')"));
        const auto job = orders::LoadContractJob(kJobOrder);
        QVERIFY(job.stored);
        QVERIFY(job.order.notPriced);
        QCOMPARE(job.header.salesCode, QString()); // a code without its staff row shows nothing
        // The subtotal comes back as it was stored; 1000 × 1.234 would give 1234.
        QCOMPARE(job.header.subtotal, QStringLiteral("999"));
        QCOMPARE(job.header.unitPrice, QStringLiteral("1.234"));
        QCOMPARE(job.lines.size(), 2);
        QCOMPARE(job.lines[0].amount, QStringLiteral("1230"));
        QCOMPARE(job.lines[1].vendorCode, QString()); // an empty line comes back empty, with 0 numbers
        QCOMPARE(job.lines[1].amount, QStringLiteral("0"));
    }

    // The result has the code first and the name second, and is empty when nothing matches. V0
    // begins all three vendor codes and still finds none, because the whole code or name has to
    // match.
    void lookupsByCodeOrName() {
        jobFixture();
        QCOMPARE(orders::FindVendorByCodeOrName(QStringLiteral("燙金坊")).value(0), QStringLiteral("V02"));
        QCOMPARE(orders::FindVendorByCodeOrName(QStringLiteral("V03")).value(1), QStringLiteral("上光社"));
        QVERIFY(orders::FindVendorByCodeOrName(QStringLiteral("V0")).isEmpty());
        QCOMPARE(orders::FindStaffByCodeOrName(QStringLiteral("王")).value(0), QStringLiteral("S1"));
    }
};

ZANTHE_TEST_CLASS(ContractJobStoreTest)
#include "contract_job_store_test.moc"
