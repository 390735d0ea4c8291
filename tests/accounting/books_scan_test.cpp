// The books scan the walks, key runs and two-station rounds end with: what it finds in books
// that do not balance, and nothing in books that do.

#include "books_fixture.h"
#include "books_scan.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace booksfixture;

// What a row writes into the balanced books before the scan.
using BooksWrite = void (*)();
// QTest::addColumn and QFETCH carry the function pointer in a QVariant, which needs this
// declaration at global scope. The BooksWrite(...) around each lambda below forces the conversion
// to a pointer, which works only for lambdas that capture nothing.
Q_DECLARE_METATYPE(BooksWrite)

namespace {

// Books that balance: a transfer, an expense and a receipt.
void balancedBooks() {
    // The three vouchers post 100 + 50 + 70 = 220 on each side. By account they close at 1102 100,
    // 6201 50 and 1101 20 (70 - 50), so 170 in debit against 170 in credit on 4101. The trial
    // balance figures expected below build on these sums.
    transfer("11501100001", "1150110", "1102", "4101", "100");
    cashVoucher(false, "11501110001", "1150111", {{"6201", "50", "薪資"}});
    cashVoucher(true, "11501120001", "1150112", {{"4101", "70", "現銷"}});
}

} // namespace

class BooksScanTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // QTest calls init() before each data row. The chart must be loaded before the vouchers
        // are written, because the fixture looks up account names in it.
        DbTestCase::init();
        testsupport::loadTestChart();
        balancedBooks();
    }

    void finds_data() {
        QTest::addColumn<BooksWrite>("write");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("books that balance") << BooksWrite([] {}) << QStringList{};
        QTest::newRow("a posting to 3213 balances too")
            << BooksWrite([] { transfer("11501130001", "1150113", "3213", "1102", "30"); }) << QStringList{};
        QTest::newRow("a cash line without an account") << BooksWrite([] {
            cashVoucher(false, "11501140001", "1150114", {{"", "15", ""}});
        }) << QStringList{"line without an account: 2.現支 11501140001 序 1"};
        QTest::newRow("a cash line stored with no account at all") << BooksWrite([] {
            cashVoucher(false, "11501140001", "1150114", {{"6201", "100", ""}});
            // Replaces the stored 6201 with NULL; the finding has to read the same as in the row
            // above.
            db::exec(QStringLiteral(
                R"(UPDATE "現金支出明細" SET "會計科目" = NULL WHERE "傳票單號" = '11501140001')"));
        }) << QStringList{"line without an account: 2.現支 11501140001 序 1"};
        QTest::newRow("a receipt line on an account off the chart") << BooksWrite([] {
            cashVoucher(true, "11501140001", "1150114", {{"4999", "5", ""}});
        }) << QStringList{"account 4999 not in the chart: 1.現收 11501140001 序 1"};
        QTest::newRow("a cash total that is not its lines' sum")
            << BooksWrite([] {
                   cashVoucher(false, "11501140001", "1150114", {{"6201", "5", ""}});
                   // The line still posts 5 to 6201 while the cash side follows 合計, now 6. That
                   // gives 220 + 5 against 220 + 6, and 1101 closes at 14, so 100 + 55 + 14 = 169
                   // against 170.
                   db::exec(QStringLiteral(
                       R"(UPDATE "現金支出資料" SET "合計" = '6' WHERE "傳票單號" = '11501140001')"));
               })
            << QStringList{"voucher 2.現支 11501140001: debits 5, credits 6",
                           "trial balance 本期借方 225 against 本期貸方 226",
                           "trial balance 期末借方 169 against 期末貸方 170"};
        QTest::newRow("a transfer credit with an amount and no account")
            << BooksWrite([] {
                   transferVoucher("11501140001", "1150114");
                   // The 20 without an account counts in no credit total, so one bad line shows up
                   // in four findings.
                   transferLine("11501140001", 1, "1102", "20", "", "", "20", "");
               })
            << QStringList{"line without an account: 3.轉帳 11501140001 序 1 貸方金額",
                           "voucher 3.轉帳 11501140001: debits 20, credits 0",
                           "trial balance 本期借方 240 against 本期貸方 220",
                           "trial balance 期末借方 190 against 期末貸方 170"};
        QTest::newRow("a transfer whose sides differ")
            << BooksWrite([] {
                   transferVoucher("11501140001", "1150114");
                   transferLine("11501140001", 1, "1102", "20.5", "", "4101", "20", "");
               })
            << QStringList{"voucher 3.轉帳 11501140001: debits 20.5, credits 20",
                           "trial balance 本期借方 240.5 against 本期貸方 240",
                           "trial balance 期末借方 190.5 against 期末貸方 190"};
    }
    void finds() {
        QFETCH(BooksWrite, write);
        QFETCH(QStringList, found);
        write();
        // Compares whole lists, so the order counts too: lines without an account, then vouchers,
        // then the trial balance.
        QCOMPARE(testsupport::booksOutOfBalance(), found);
    }
};

ZANTHE_TEST_CLASS(BooksScanTest)
#include "books_scan_test.moc"
