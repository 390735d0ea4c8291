#pragma once
// The one generator of a shop's year for the benchmarks: masters, orders with
// their pricing rows and billing lines, and the documents each area adds in
// its own section file (shop_year_<area>.cpp). Deterministic for a size, so
// runs compare.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <random>
#include <span>

class QSqlQuery;

namespace bench {

struct ShopYearSize {
    int customers = 2000;
    int salespeople = 40;
    int vendors = 300;
    int orders = 60000;   // each with a pricing row, a billing line and about two detail lines
    int vouchers = 10000; // hand-entered transfer vouchers
    int receipts = 12000;
    // Receipts mark the orders of a month paid in full billed (請款 "V"), as the receipt
    // save does. Off unless asked: the benchmarks that reprice or resave generated
    // orders pick them without regard to the mark, which refuses a settled order.
    bool receiptsMarkOrders = false;
    int invoices = 0;
    int quotations = 0;
    int allowances = 0;
    int pressReports = 0; // daily press reports, spread over the order months
    int pressLines = 0;   // their run lines, on the year's orders
    int registerEntries = 0;
    int statementCustomers = 0; // statements of the statement month (one per customer)
    int statementLines = 0;     // their billing lines
    int paperKinds = 0;         // 紙品資料 rows, a third of them customers' paper
    int paperMovements = 0;     // receipts and issues of those kinds over the year
    int memos = 0;              // 備忘錄 rows, a few a day back from the last year
    int employees = 0;          // each with sub-records and a pay record (and salary voucher) a month
    int payYears = 4;           // the years of pay records, ending with rocYear
    int attendanceRows = 0;     // overtime, lateness and leave records together
    int materials = 0;          // 材料資料 rows
    int purchases = 0;          // purchases of those materials, with ledger rows and vouchers
    int purchaseLines = 0;      // their lines
    int cashExpenses = 0;       // cash expense vouchers of the last year, one to six lines each
    int cashReceipts = 0;       // cash receipt vouchers of the last year, one to six lines each
    int orderTimes = 0;         // press runs (訂單耗時) on the year's orders
    int payments = 0;           // vendor payments with their lines and the paid ledger
    int extraPricingLines = 0;  // second printing-work lines (older data), spread over the orders

    int receivingFreeLines = 0; // receiving lines without an order, ten to a receiving record

    int extraLines = 0; // extra charges (訂單另收) and extra billing items (訂單收項), half each
    int litter = 0;     // what the order data check clears: "#" orders, orphans, legacy values
    int sideDocumentsPerMonth = 0; // other-income and indirect-expense documents a month, each kind
    int rocYear = 115; // the last year generated; orders run back further when a month would pass 9,000
    // The months the orders run over, ending with December of rocYear (120 and 600,000
    // orders: ten years at 5,000 a month); 0: twelve, or more where a month would pass 9,000.
    int orderMonths = 0;
};

// The year the books benchmarks read: half the orders, 5,000 vouchers and the cash
// vouchers of a year; a tenth of each when `small`.
ShopYearSize BooksYearSize(bool small);

// Writes every section into the current connection's database (freshly made).
void GenerateShopYear(const ShopYearSize& size);

// The sections GenerateShopYear runs, in its order, by name (the shop-year benchmark times
// each).
struct ShopYearSection {
    const char* name;
    void (*generate)(const ShopYearSize& size);
};
std::span<const ShopYearSection> ShopYearSections();

// The sections in the order GenerateShopYear runs them. A benchmark may run
// only those it needs, masters first.
void GenerateMasters(const ShopYearSize& size);
void GenerateOrders(const ShopYearSize& size);
void GenerateVouchers(const ShopYearSize& size);
// `count` hand vouchers dated `date` (numbered date + serial from 0001), two lines each.
void GenerateVouchersOn(const QString& date, int count);
// The year's cash expense and receipt vouchers, numbered date + serial in each table.
void GenerateCashVouchers(const ShopYearSize& size);
void GenerateReceipts(const ShopYearSize& size);
void GenerateInvoices(const ShopYearSize& size);
void GenerateRegisters(const ShopYearSize& size);
void GenerateQuotations(const ShopYearSize& size);
void GenerateAllowances(const ShopYearSize& size);
void GeneratePressReports(const ShopYearSize& size);
void GenerateOrderTimes(const ShopYearSize& size);
void GenerateExtraLines(const ShopYearSize& size);
// One billing month (StatementMonth) of statementCustomers statements, statementLines lines.
void GenerateStatementMonth(const ShopYearSize& size);
// The paper kinds with their stock and a year of receipts and issues (a third of the
// issues for orders), each kind's stock the sum of its movements.
void GeneratePaper(const ShopYearSize& size);
// What older versions and aborted entries leave behind, `litter` of each kind: orders
// numbered with "#" and their rows, rows of missing orders and of none, voucher
// headers without lines, empty bank names; and on every tenth order the old "Y"/"N"
// marks, the old work type, empty ream figures and paper totals, and customers
// with addresses of the former counties (after the masters and the orders).
void GenerateMaintenanceLitter(const ShopYearSize& size);
// Receiving records holding only free lines (paper received without an order), ten a
// record, numbered ROC date + 3-digit serial back from the last year's end.
void GenerateReceivings(const ShopYearSize& size);
// Memos numbered by their day (ROC date + two-digit serial), up to the last year's end.
void GenerateMemos(const ShopYearSize& size);

// The materials with their stock and the purchases of them (at most 8,000 a month up to
// December), each with its lines, its vendor-month ledger row and its "進" voucher; each
// material's stock the sum of its purchased quantities.
void GeneratePurchases(const ShopYearSize& size);
QString MaterialCode(int i); // i in [0, materials)
// Vendor payments writing off the vendors' payable months oldest first, their lines,
// and the paid ledger rebuilt from them (after the purchases and the orders).
void GeneratePayments(const ShopYearSize& size);
// Employees, their sub-records, pay records with salary vouchers, attendance records.
void GeneratePayroll(const ShopYearSize& size);
// The last year's other-income and indirect-expense documents, two to five lines each.
void GenerateSideDocuments(const ShopYearSize& size);
// Statement data for one billing month (not part of GenerateShopYear): extra
// billing lines on its orders, notes, statement settings and remark.
void GenerateStatements(const ShopYearSize& size, const QString& month, int extraLinesPerOrder);

// The masters of the year as the older system kept them, written into `folder`:
// cust.dbf, vender.dbf and empno.dbf (one row in a hundred without a code) and a text
// file of each.
struct LegacyFiles {
    QString customerDbf, customerText, vendorDbf, vendorText, staffDbf, staffText;
};
LegacyFiles WriteLegacyFiles(const ShopYearSize& size, const QString& folder);

// Keys the sections share.
QString CustomerCode(int i);                     // i in [0, customers)
QString SalespersonCode(int i);                  // i in [0, salespeople)
QString VendorCode(int i);                       // i in [0, vendors)
QString CustomerClosingDay(int i);               // 結帳日 of customer i
QString VendorName(int i);                       // 廠商簡稱 of vendor i
QString EmployeeCode(int i);                     // i in [0, employees)
QStringList PayMonths(const ShopYearSize& size); // 5-digit ROC months of the pay records
// The months the orders run over, oldest first, as 5-digit ROC months.
QStringList OrderMonths(const ShopYearSize& size);
// Order i's number by the month scheme (ROC year + month + 4-digit serial).
QString OrderNumber(const ShopYearSize& size, int i);
// Order i, or the first stored order i + step, i + 2 step, … whose customer's
// billing months hold nothing received: the steps that take billing from a
// month refuse one whose receipts would then exceed what it is billed. Order i
// when none is.
QString OrderWithNothingReceived(const ShopYearSize& size, int i, int step = 1);
// Up to `count` such orders, each another, from order i on by `step`.
QStringList OrdersWithNothingReceived(const ShopYearSize& size, int i, int count, int step = 1);
// Makes stored orders as automatic pricing finds an order not priced yet: the kind and
// quantity of their finish (千車計, their thousands of sheets), their amounts cleared, and a
// band of the standard price list for their print size. The generated orders have none of
// these: they are priced as they are written.
void ReadyForAutomaticPricing(const QStringList& orders);
// The billing month of GenerateStatementMonth: January after the last order month.
QString StatementMonth(const ShopYearSize& size);
// A 7-digit ROC date in a 5-digit ROC month; day in 1..28.
QString RocDateIn(const QString& rocMonth, int day);

// The IDs of the vouchers the sections after the vouchers section post (purchases,
// payroll): date + four-digit serial from 5001, above the hand vouchers' serials of the
// day. One counter for them all: it goes on from the highest the database holds of a day,
// so sections run in any order never take one ID twice. A section keeps one while it runs.
class VoucherIds {
public:
    QString next(const QString& date); // throws db::Error when a day's serials run out
private:
    QHash<QString, int> last_;
};

// A deterministic source of choices; each section seeds its own.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) { return items[below(int(N))]; }

private:
    std::mt19937 engine_;
};

// Rows into one table, many to a statement. Each statement joins the caller's
// transaction: a section opens one around all its rows, or SQLite commits (and
// syncs) every row.
class BatchInsert {
public:
    BatchInsert(const QString& table, const QStringList& columns, int rowsPerStatement = 25);
    ~BatchInsert(); // flushes; call finish() to see errors as exceptions
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;
    void add(const QVariantList& row);
    void finish();

private:
    void flush();
    QString statement(int rows) const;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    QVariantList pending_;
    int pendingRows_ = 0;
    std::unique_ptr<QSqlQuery> prepared_;
};

} // namespace bench
