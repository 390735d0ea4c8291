// The batch audit and the cheque cashing: ranges, all-or-nothing, repeat runs.

#include "accounting/journal_runs.h"
#include "accounting/posting.h"
#include "core/rocdate.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace accounting;
using testsupport::insertRow;

namespace {

// Takes the first column of each row as text, in the order the query gives. A NULL comes out as an
// empty string, and in SQL one NULL operand makes a whole || chain NULL, so queries over optional
// columns wrap them in COALESCE.
QStringList column(const QString& sql) {
    QStringList out;
    QSqlQuery q = db::exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Leaves 審單 unset, which the audit test reads back as '-'.
void voucherOn(const QString& id, const QString& date) {
    insertRow(QStringLiteral("轉帳傳票作業"), QStringList{"ID", "DATE"}, QStringList{id, date});
}

// The two cash tables name their key and date columns alike, so one helper fills both; the table
// name comes as a UTF-8 literal.
void cashVoucherOn(const char* table, const QString& id, const QString& date) {
    insertRow(QString::fromUtf8(table), QStringList{"傳票單號", "異動日期"}, QStringList{id, date});
}

// With bank left empty the cashing is expected to debit 1102; a code given here is debited in its
// place. C1 is the customer that init creates, so its short name can appear in the voucher text.
void receivedCheque(const QString& no, double amount, const QString& due, const QString& bank = {},
                    const QString& customer = QStringLiteral("C1")) {
    insertRow(QStringLiteral("收款銷帳資料"),
              QStringList{"銷帳單號", "客戶代號", "支票金額", "到期日", "會計科目代號"},
              QVariantList{no, customer, amount, due, bank});
}

// Takes no bank account: the cashing of these cheques is expected to credit 1102. V1 is the
// supplier from init.
void issuedCheque(const QString& no, double amount, const QString& due) {
    insertRow(QStringLiteral("付款銷帳資料"), QStringList{"付款單號", "廠商代號", "支票金額", "到期日"},
              QVariantList{no, "V1", amount, due});
}

// "ID 單號 | debit code name amount | credit code name amount | text", by ID.
QStringList cashingVouchers() {
    // The inner join gives one string per voucher line, not per voucher: a header with two lines
    // appears twice and one without lines not at all. The tests that count or compare vouchers
    // rely on this.
    return column(QStringLiteral(
        R"(SELECT h."ID" || ' ' || h."單號" || ' ' || h."DATE" || ' | ' || d."借方代號" || ' ' || d."借方科目" || ' ' ||
        d."借方金額" || ' | ' || d."貸方代號" || ' ' || d."貸方科目" || ' ' || d."貸方金額" || ' | ' || d."說明"
        FROM "轉帳傳票作業" h JOIN "轉帳傳票作業明細" d ON d."ID" = h."ID" ORDER BY h."ID", d."NO")"));
}

// Received cheques come first, then issued ones, each group by its number, so expected lists must
// keep that order. A cheque not cashed shows as "R1=" with nothing after the sign.
QStringList cashedMarks() {
    return column(QStringLiteral(
               R"(SELECT "銷帳單號" || '=' || COALESCE("已兌現", '') FROM "收款銷帳資料" ORDER BY "銷帳單號")")) +
           column(QStringLiteral(
               R"(SELECT "付款單號" || '=' || COALESCE("已兌現", '') FROM "付款銷帳資料" ORDER BY "付款單號")"));
}

} // namespace

// QTest runs init before and cleanup after each test and each data row. Both are declared again
// here, so they have to call the DbTestCase ones themselves.
class JournalRunsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void auditMarksTheRangeInThreeTables();
    void auditRefusesNoMonth_data();
    void auditRefusesNoMonth();
    void auditIsAllOrNothing();
    void cashingWritesOneVoucherPerCheque();
    void cashingLimits_data();
    void cashingLimits();
    void cashingIsAllOrNothing();
    void cashingKeepsTheVoucherOfItsKey();
    void cashingLeavesAnAuditedVoucher();
};

void JournalRunsTest::init() {
    // The base goes first because the chart and the two partner rows are written to the database
    // it prepares.
    DbTestCase::init();
    testsupport::loadTestChart();
    // 2026 is ROC year 115 (2026 - 1911), so this day is 1151217, the date the expected cashing
    // vouchers carry and the start of their IDs.
    core::setTodayForTests(QDate(2026, 12, 17));
    insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"}, QStringList{"C1", "甲印刷"});
    insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號", "廠商簡稱"}, QStringList{"V1", "乙紙業"});
}

void JournalRunsTest::cleanup() {
    // Replaces the day set in init, which would otherwise stay in force for whatever runs
    // afterwards in the same process.
    testsupport::pinTestDay();
    DbTestCase::cleanup();
}

// The dates sit on the edges of month 11511: 1151031 is the day before, 1151101 and 1151130 are
// its first and last day, 1151201 the day after. T4 has an empty date and must stay unmarked as
// well.
void JournalRunsTest::auditMarksTheRangeInThreeTables() {
    voucherOn(QStringLiteral("T1"), QStringLiteral("1151031"));
    voucherOn(QStringLiteral("T2"), QStringLiteral("1151101"));
    voucherOn(QStringLiteral("T3"), QStringLiteral("1151130"));
    voucherOn(QStringLiteral("T4"), QStringLiteral(""));
    cashVoucherOn("現金收入資料", QStringLiteral("R1"), QStringLiteral("1151115"));
    cashVoucherOn("現金收入資料", QStringLiteral("R2"), QStringLiteral("1151201"));
    cashVoucherOn("現金支出資料", QStringLiteral("E1"), QStringLiteral("1151102"));
    for (int run = 0; run < 2; ++run) { // a second run changes nothing
        // The same month at both ends is a range of one month, with both ends included.
        AuditMonths(QStringLiteral("11511"), QStringLiteral("11511"));
        QCOMPARE(column(QStringLiteral(
                     R"(SELECT "ID" || COALESCE("審單", '-') FROM "轉帳傳票作業" ORDER BY "ID")")),
                 (QStringList{"T1-", "T2V", "T3V", "T4-"}));
        QCOMPARE(
            column(QStringLiteral(
                R"(SELECT "傳票單號" || COALESCE("審單", '-') FROM "現金收入資料" ORDER BY "傳票單號")")),
            (QStringList{"R1V", "R2-"}));
        QCOMPARE(column(QStringLiteral(R"(SELECT "傳票單號" || COALESCE("審單", '-') FROM "現金支出資料")")),
                 QStringList{"E1V"});
    }
}

// Either end can be the bad one. The focus column names the input that the refusal must point at:
// the first two rows spoil the start, the last two have a valid start and spoil the end.
void JournalRunsTest::auditRefusesNoMonth_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty") << ""
                           << "11512"
                           << "txt年月_起";
    QTest::newRow("month 13") << "11513"
                              << "11512"
                              << "txt年月_起";
    QTest::newRow("month 00") << "11501"
                              << "11500"
                              << "txt年月_末";
    QTest::newRow("four digits") << "11501"
                                 << "1151"
                                 << "txt年月_末";
}

void JournalRunsTest::auditRefusesNoMonth() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, focus);
    // Caught by hand because the message and the focus are both checked. QFAIL leaves the
    // function, so a run that is not refused cannot pass.
    try {
        AuditMonths(from, to);
        QFAIL("ran");
    } catch (const VoucherRefused& e) {
        QCOMPARE(e.message(), QStringLiteral("「年月」日期輸入錯誤！"));
        QCOMPARE(e.focus(), focus);
    }
}

void JournalRunsTest::auditIsAllOrNothing() {
    // Both rows lie inside the month and belong to the tables updated before the failing one.
    // Without a rollback they would keep their V and the counts below would be 1.
    voucherOn(QStringLiteral("T1"), QStringLiteral("1151101"));
    cashVoucherOn("現金收入資料", QStringLiteral("R1"), QStringLiteral("1151115"));
    // The views that stand on the table go first (PostgreSQL refuses otherwise), dependants first.
    for (const char* view : {"現金支出表", "日記帳", "各月餘額表", "科目餘額表", "現金帳"})
        db::execRaw(QStringLiteral(R"(DROP VIEW "%1")").arg(QString::fromUtf8(view)));
    db::execRaw(QStringLiteral(R"(DROP TABLE "現金支出資料")")); // the third update fails
    QVERIFY_THROWS_EXCEPTION(db::Error, AuditMonths(QStringLiteral("11511"), QStringLiteral("11511")));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業" WHERE "審單" = 'V')")).toInt(),
             0);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "現金收入資料" WHERE "審單" = 'V')")).toInt(),
             0);
}

// Inserted out of order on purpose: the vouchers are numbered by cheque number, received before
// issued, not by insertion or due date. R2 is due first, on 1151101, yet gets 0002 after R1. R1
// names account 1101 and is debited there. R2 belongs to a customer not on file, so its text
// starts at 兌現 with no name, and the run still goes through.
void JournalRunsTest::cashingWritesOneVoucherPerCheque() {
    receivedCheque(QStringLiteral("R3"), 300, QStringLiteral("1151217"));
    receivedCheque(QStringLiteral("R1"), 100, QStringLiteral("1151201"), QStringLiteral("1101"));
    receivedCheque(QStringLiteral("R2"), 200, QStringLiteral("1151101"), {}, QStringLiteral("NONE"));
    issuedCheque(QStringLiteral("P2"), 50, QStringLiteral("1151130"));
    issuedCheque(QStringLiteral("P1"), 70, QStringLiteral("1151217"));
    const CashingResult r = CashCheques(QStringLiteral("1151217"));
    QCOMPARE(r.cashed, 5);
    QCOMPARE(r.remaining, 0);
    QCOMPARE(CashingMessage(r), QStringLiteral("處理完畢，共 5 張支票兌現，剩餘 0 張支票未兌現!!"));
    QCOMPARE(
        cashingVouchers(),
        (QStringList{
            "11512170001 收兌R1 1151217 | 1101 現金 100 | 1202 應收票據 100 | 甲印刷兌現 ( 1151201 ) ",
            "11512170002 收兌R2 1151217 | 1102 銀行存款 200 | 1202 應收票據 200 | 兌現 ( 1151101 ) ",
            "11512170003 收兌R3 1151217 | 1102 銀行存款 300 | 1202 應收票據 300 | 甲印刷兌現 ( 1151217 ) ",
            "11512170004 付兌P1 1151217 | 2203 應付票據 70 | 1102 銀行存款 70 | 乙紙業兌現 ( 1151217 ) ",
            "11512170005 付兌P2 1151217 | 2203 應付票據 50 | 1102 銀行存款 50 | 乙紙業兌現 ( 1151130 ) ",
        }));
    QCOMPARE(cashedMarks(), (QStringList{"R1=Y", "R2=Y", "R3=Y", "P1=Y", "P2=Y"}));
    // The first run marked all five with Y, so the second finds nothing to cash and the voucher
    // lines stay at five.
    const CashingResult again = CashCheques(QStringLiteral("1151217"));
    QCOMPARE(again.cashed, 0);
    QCOMPARE(cashingVouchers().size(), 5);
}

// A cheque due on the limit is cashed. Remaining counts uncashed cheques that have an amount: C
// without a due date counts, D with amount 0 does not. With limit 1151201, A and P are cashed and
// B and C remain, giving 2.
void JournalRunsTest::cashingLimits_data() {
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("remaining");
    QTest::newRow("due on the limit") << "1151201" << QStringList{"A=Y", "B=", "C=", "D=", "P=Y"} << 2;
    // 991231 stands for 0991231, before every due date here, so A, B, C and P remain. Compared as
    // unpadded text it would sort after 1151201, since '9' is greater than '1'.
    QTest::newRow("six digits padded") << "991231" << QStringList{"A=", "B=", "C=", "D=", "P="} << 4;
    QTest::newRow("day later") << "1151202" << QStringList{"A=Y", "B=Y", "C=", "D=", "P=Y"} << 1;
}

// A: due 1151201, B: due 1151202, C: no due date, D: no amount, P: issued due 1151201.
void JournalRunsTest::cashingLimits() {
    QFETCH(QString, limit);
    QFETCH(QStringList, marks);
    QFETCH(int, remaining);
    receivedCheque(QStringLiteral("A"), 10, QStringLiteral("1151201"));
    receivedCheque(QStringLiteral("B"), 10, QStringLiteral("1151202"));
    receivedCheque(QStringLiteral("C"), 10, QStringLiteral(""));
    receivedCheque(QStringLiteral("D"), 0, QStringLiteral("1151201"));
    issuedCheque(QStringLiteral("P"), 10, QStringLiteral("1151201"));
    // The run has to come first; the marks on the next line are read from what it stored.
    QCOMPARE(CashCheques(limit).remaining, remaining);
    QCOMPARE(cashedMarks(), marks);
}

// An account missing from the chart on the fifth of ten cheques: nothing of the run remains.
void JournalRunsTest::cashingIsAllOrNothing() {
    // Only R4 carries 1199; the others leave the bank empty and could be cashed by themselves.
    for (int i = 0; i < 10; ++i)
        receivedCheque(QStringLiteral("R%1").arg(i), 10, QStringLiteral("1151201"),
                       i == 4 ? QStringLiteral("1199") : QString());
    try {
        CashCheques(QStringLiteral("1151217"));
        QFAIL("ran");
    } catch (const PostingRefused& e) {
        // The refusal must name the account, so that the user can tell which code is missing from
        // the chart.
        QVERIFY2(e.message().contains(QLatin1String("1199")), qPrintable(e.message()));
    }
    // Vouchers and marks are checked separately: a mark left without its voucher would keep the
    // cheque out of later runs.
    QVERIFY(cashingVouchers().isEmpty());
    QCOMPARE(
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "收款銷帳資料" WHERE "已兌現" = 'Y')")).toInt(), 0);
    // An empty limit and 32 December are refused with the exception type that the audit uses for a
    // bad month.
    for (const QString& refused : {QStringLiteral(""), QStringLiteral("1151232")})
        QVERIFY_THROWS_EXCEPTION(VoucherRefused, CashCheques(refused));
}

// The key is 收兌 plus the cheque number, so cashing R1 meets a voucher already posted under 收兌R1.
// It keeps that voucher's ID and replaces the date and the lines. The old posting has two lines so
// that a leftover second one would show up as an extra string.
void JournalRunsTest::cashingKeepsTheVoucherOfItsKey() {
    Posting old{QStringLiteral("收兌R1"), QStringLiteral("1151001"), {}};
    old.lines << VoucherLine{{QStringLiteral("1101"), 5, {}, {}}, {QStringLiteral("4101"), 5, {}, {}}};
    old.lines << VoucherLine{{QStringLiteral("1101"), 1, {}, {}}, {QStringLiteral("4101"), 1, {}, {}}};
    const QString id = PostVoucher(old);
    receivedCheque(QStringLiteral("R1"), 100, QStringLiteral("1151201"));
    CashCheques(QStringLiteral("1151217"));
    QCOMPARE(cashingVouchers(),
             QStringList{
                 id + " 收兌R1 1151217 | 1102 銀行存款 100 | 1202 應收票據 100 | 甲印刷兌現 ( 1151201 ) "});
}

// The counterpart of the test above: the same key is already taken, but by a voucher marked as
// audited, so the posting is refused and the cheque stays unmarked.
void JournalRunsTest::cashingLeavesAnAuditedVoucher() {
    Posting old{QStringLiteral("收兌R1"), QStringLiteral("1151001"), {}};
    old.lines << VoucherLine{{QStringLiteral("1101"), 5, {}, {}}, {QStringLiteral("4101"), 5, {}, {}}};
    PostVoucher(old);
    // No WHERE is needed, as the voucher just posted is the only one in the table.
    db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
    receivedCheque(QStringLiteral("R1"), 100, QStringLiteral("1151201"));
    QVERIFY_THROWS_EXCEPTION(PostingRefused, CashCheques(QStringLiteral("1151217")));
    QCOMPARE(cashedMarks(), QStringList{"R1="});
    QCOMPARE(cashingVouchers().size(), 1);
}

ZANTHE_TEST_CLASS(JournalRunsTest)
#include "journal_runs_test.moc"
