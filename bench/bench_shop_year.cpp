// Generating a shop's year on both backends: how long it takes and what it
// wrote. `--small` writes a tenth of it (the test command runs that once so
// the generator keeps up with the schema).

#include "bench_support.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void run(const char* name, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    const std::pair<const char*, void (*)(const bench::ShopYearSize&)> sections[] = {
        {"masters", bench::GenerateMasters},       {"orders", bench::GenerateOrders},
        {"vouchers", bench::GenerateVouchers},     {"receipts", bench::GenerateReceipts},
        {"invoices", bench::GenerateInvoices},     {"registers", bench::GenerateRegisters},
        {"quotations", bench::GenerateQuotations}, {"allowances", bench::GenerateAllowances},
        {"payroll", bench::GeneratePayroll}};
    QElapsedTimer all;
    all.start();
    for (const auto& [what, generate] : sections) {
        QElapsedTimer t;
        t.start();
        generate(size);
        std::printf("%-11s   %-30s %10.3f ms\n", name, what, double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%-11s %-32s %10.3f ms\n", name, "generate the year", double(all.nsecsElapsed()) / 1e6);
    for (const char* table :
         {"客戶資料",     "業務資料",     "廠商資料",   "訂單作業",     "訂單印工",
          "請款明細表",   "訂單明細",     "訂單頭手",   "轉帳傳票作業", "轉帳傳票作業明細",
          "收款銷帳資料", "收款銷帳明細", "請款銷帳單", "發票列印作業", "發票明細",
          "客戶發票登錄", "廠商發票登錄", "報價作業",   "報價明細",     "折讓證明單資料",
          "員工資料",     "發薪資料",     "加班資料",   "請假資料",     "遲到資料"}) {
        const QString t8 = QString::fromUtf8(table);
        const qlonglong n =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(t8))).toLongLong();
        std::printf("%-11s   %-30s %10lld rows\n", name, table, n);
    }
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.invoices = 10000, size.quotations = 1000, size.allowances = 500, size.registerEntries = 5000;
    size.employees = 2000, size.attendanceRows = 200000;
    if (app.arguments().contains(QStringLiteral("--small"))) {
        size.customers /= 10, size.vendors /= 10, size.orders /= 10, size.vouchers /= 10, size.receipts /= 10;
        size.invoices /= 10, size.quotations /= 10, size.allowances /= 10, size.registerEntries /= 10;
        size.employees /= 10, size.attendanceRows /= 10;
    }
    return bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
}
