// Purchase printing over a year of 20,000 purchases and 100,000 lines: a month's purchase
// orders (about 1,700 purchases, 8,500 lines) refilled and laid out on A4 and on 中一刀
// (< 3 s each), the year's detail list laid out (< 5 s) and the month's purchase-order
// workbook written (< 3 s); on SQLite and PostgreSQL.

#include "bench_support.h"
#include "shop_year.h"
#include "stock/purchase_print_reports.h"
#include "stock/purchase_print_store.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <cstdio>

namespace {

namespace p = stock::purchases;

// Passes only strictly below the limit, so 3000.0 ms against 3000 prints TOO SLOW. The caller
// folds the result into the exit code.
bool figure(const char* backend, const char* what, double ms, double limitMs) {
    const bool ok = ms < limitMs;
    std::printf("%-11s %-44s %10.1f ms  (limit %.0f ms) %s\n", backend, what, ms, limitMs, ok ? "ok" : "TOO SLOW");
    return ok;
}

// Calls can nest: the refill is timed inside the timing of the whole step, so the outer figure
// includes the inner one.
double elapsedMs(const std::function<void()>& step) {
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

// Returns 0 when the figures are within their limits and 2 otherwise. The rows, pages and lines
// printed beside them are for information and are not judged.
int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 1000;
    size.receipts = 0;
    size.vouchers = 0;
    size.materials = 5000;
    size.purchases = 20000;
    size.purchaseLines = 100000;
    bench::GenerateMasters(size);
    bench::GeneratePurchases(size);
    db::execRaw(QStringLiteral("ANALYZE"));

    // Base options, copied by each case below. The range is one of purchase numbers, month 11512
    // followed by a four-digit serial: 0001 to 1700 gives 1,700 purchases, at 100000 / 20000 = 5
    // lines each about 8,500 lines.
    p::PurchasePrintOptions month;
    month.range = p::PurchaseRange::Range;
    month.from = QStringLiteral("115120001");
    month.to = QStringLiteral("115121700");
    month.letterhead = {QStringLiteral("請款公司"), QStringLiteral("台北市"), QStringLiteral("02-1"), QString()};
    bool ok = true;
    for (const bool halfSheet : {false, true}) {
        p::PurchasePrintOptions o = month;
        // Both fields are set before the refill because the same options go to the refill and to
        // the report, which must agree on the lines per page.
        o.halfSheet = halfSheet;
        o.linesPerPage = halfSheet ? p::kHalfSheetLines : p::kA4Lines;
        int rows = 0, pages = 0;
        double filled = 0;
        const double ms = elapsedMs([&] {
            QVector<QStringList> data;
            filled = elapsedMs([&] { data = p::FillPurchaseOrderRows(o); });
            rows = int(data.size());
            pages = int(p::PurchaseOrderReport(data, o)->run().pages.size());
        });
        std::printf("%-11s %-44s %d rows, %d pages, refilled in %.0f ms\n", backend,
                    halfSheet ? "month's orders, 中一刀" : "month's orders, A4", rows, pages, filled);
        // No short circuit with &=, so a missed limit still lets the remaining figures run and
        // print.
        ok &= figure(backend, halfSheet ? "month's orders refilled and laid out, 中一刀" : "month's orders refilled and laid out, A4",
                     ms, 3000);
    }

    // Starts from the month's options, so the letterhead carries over. The upper bounds are text
    // that sorts last: no seven-digit date comes after 9999999.
    p::PurchasePrintOptions year = month;
    year.output = p::PurchaseOutput::DetailList;
    year.dateFrom = QString();
    year.dateTo = QStringLiteral("9999999");
    year.codeTo = QString(15, u'z');
    int lines = 0;
    // Reading the rows and laying them out are timed together; the finished document is dropped,
    // as just the time and the line count are wanted.
    const double list = elapsedMs([&] {
        const db::ListRows rows = p::PurchaseDetailRows(year);
        lines = int(rows.rows.size());
        p::PurchaseDetailListReport(rows, year)->run();
    });
    std::printf("%-11s %-44s %d lines\n", backend, "year's detail list", lines);
    ok &= figure(backend, "year's detail list read and laid out", list, 5000);

    // The refill is called inside the timed step, so the 3 s cover reading the month again as well
    // as writing the workbook.
    p::PurchasePrintOptions book = month;
    book.linesPerPage = p::kHalfSheetLines;
    const QString path = testsupport::scratchDir() + QStringLiteral("/purchase-orders.xlsx");
    const double written =
        elapsedMs([&] { p::WritePurchaseOrderWorkbook(path, p::FillPurchaseOrderRows(book), book); });
    ok &= figure(backend, "month's purchase-order workbook", written, 3000);
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv); // the layouts measure text with the fonts
    return bench::OnBothBackends(run);
}
