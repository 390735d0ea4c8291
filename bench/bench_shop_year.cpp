// Generating a shop's year on both backends, every section of it: how long each takes
// and what it wrote; a section that wrote nothing fails the run. `--small` writes a
// tenth of it (the test command runs that once so the generator keeps up with the schema).

#include "bench_support.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// A table of each section, with the number of its rows; an empty one fails the run.
constexpr const char* kTables[] = {
    "客戶資料",     "業務資料",     "廠商資料",     "訂單作業",         "訂單印工",     "請款明細表",
    "訂單明細",     "訂單頭手",     "轉帳傳票作業", "轉帳傳票作業明細", "現金支出資料", "現金收入資料",
    "收款銷帳資料", "收款銷帳明細", "請款銷帳單",   "發票列印作業",     "發票明細",     "客戶發票登錄",
    "廠商發票登錄", "報價作業",     "報價明細",     "折讓證明單資料",   "工作日報資料", "工作日報明細",
    "紙品資料",     "紙品入庫",     "紙品出庫",     "備忘錄",           "收紙收版資料", "收紙收版明細",
    "材料資料",     "材料入庫資料", "材料入庫明細", "付款銷帳資料",     "付款銷帳明細", "付款銷帳單",
    "員工資料",     "發薪資料",     "加班資料",     "請假資料",         "遲到資料",     "其它收入資料",
    "間接費用資料"};

// Tables are counted only after every section has run, so it doesn't matter which section fills
// which table. The result is 1 if any table in kTables is empty, otherwise 0; times are printed
// but don't affect it.
int run(const char* name, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer all;
    all.start();
    // The sections share one database and run in the order of the list, so each finds the rows
    // written by those before it.
    for (const bench::ShopYearSection& section : bench::ShopYearSections()) {
        QElapsedTimer t;
        t.start();
        section.generate(size);
        std::printf("%-11s   %-30s %10.3f ms\n", name, section.name, double(t.nsecsElapsed()) / 1e6);
    }
    // Read before the counting starts, so the total leaves out the COUNT queries below.
    std::printf("%-11s %-32s %10.3f ms\n", name, "generate the year", double(all.nsecsElapsed()) / 1e6);
    int status = 0;
    // An empty table sets the status without ending the loop, so a single run names all the empty
    // ones.
    for (const char* table : kTables) {
        const qlonglong n =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(QString::fromUtf8(table))))
                .toLongLong();
        // The width in %-30s counts bytes, not characters: a four-character name such as 客戶資料
        // takes 12 bytes in UTF-8 and gets 18 spaces.
        std::printf("%-11s   %-30s %10lld rows\n", name, table, n);
        if (n == 0) {
            std::fprintf(stderr, "%s: the year wrote no rows into %s\n", name, table);
            status = 1;
        }
    }
    db::closeConnection();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    // Counts not assigned here, such as customers and orders, keep the defaults of ShopYearSize.
    size.invoices = 10000, size.quotations = 1000, size.allowances = 500, size.registerEntries = 5000;
    size.employees = 2000, size.attendanceRows = 200000;
    size.cashExpenses = 12000, size.cashReceipts = 4000, size.pressReports = 3600, size.pressLines = 40000;
    size.statementCustomers = 1500, size.statementLines = 20000, size.paperKinds = 2000,
    size.paperMovements = 200000;
    size.memos = 10000, size.receivingFreeLines = 20000, size.materials = 2000, size.purchases = 20000;
    size.purchaseLines = 60000, size.payments = 6000, size.sideDocumentsPerMonth = 300;
    if (app.arguments().contains(QStringLiteral("--small"))) {
        // Pointers to the members let one loop scale them all in place. A count left out of this
        // list would stay at full size under --small. Dividing all of them keeps their
        // proportions: 20,000 purchases with 60,000 lines become 2,000 with 6,000, still three
        // lines each. The division is integral, so a count below 10 would become 0.
        for (int* n : {&size.customers,
                       &size.vendors,
                       &size.orders,
                       &size.vouchers,
                       &size.receipts,
                       &size.invoices,
                       &size.quotations,
                       &size.allowances,
                       &size.registerEntries,
                       &size.employees,
                       &size.attendanceRows,
                       &size.cashExpenses,
                       &size.cashReceipts,
                       &size.pressReports,
                       &size.pressLines,
                       &size.statementCustomers,
                       &size.statementLines,
                       &size.paperKinds,
                       &size.paperMovements,
                       &size.memos,
                       &size.receivingFreeLines,
                       &size.materials,
                       &size.purchases,
                       &size.purchaseLines,
                       &size.payments,
                       &size.sideDocumentsPerMonth})
            *n /= 10;
    }
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size); });
}
