// Billing statements over a shop's year (1,600 customers, 60,000 orders): one
// billing month of about 1,500 statements and 20,000 lines, its 前期未收 and
// note look-ups and the table-1 layout, on SQLite and (when ZANTHE_TEST_PG_PORT
// is set) PostgreSQL.

#include "bench_support.h"
#include "billing/statement_layouts.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <cstdio>

namespace {

bool g_over = false;

void report(const char* backend, const char* what, double ms, double budgetMs = 0) {
    std::printf("%-11s %-44s %10.1f ms", backend, what, ms);
    if (budgetMs > 0) {
        std::printf("  %s %.0f ms)", ms < budgetMs ? "(under" : "(OVER", budgetMs);
        g_over = g_over || ms >= budgetMs;
    }
    std::printf("\n");
}

int run(const char* name) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.customers = 1600;
    QElapsedTimer t;
    t.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateReceipts(size);
    const QString month = bench::OrderMonths(size).at(9);
    bench::GenerateStatements(size, month, 3);
    db::execRaw(QStringLiteral("ANALYZE"));
    report(name, "generate the year and the month's statements", double(t.nsecsElapsed()) / 1e6);

    billing::StatementRequest r;
    r.dateFrom = r.dateTo = month;
    r.unbilledOnly = false;
    r.table = 1;
    r.largeType = true;
    r.withoutCustomerOrderNo = true;
    r.printDate = QStringLiteral("115/10/31");
    db::ListRows rows;
    billing::StatementExtras extras;
    int pages = 0;
    const auto runOnce = [&] {
        billing::StatementRequest req = r;
        billing::LoadStatementTexts(req);
        rows = billing::StatementRows(req);
        extras = billing::LoadStatementExtras(req, rows);
        billing::StatementLayout layout(billing::ChooseStatementLayout(req), req, rows, extras);
        pages = layout.count().pages;
    };
    report(name, "a month of statements laid out (median of 3)", bench::MedianMs(3, runOnce), 3000);
    QSet<QString> statements;
    for (const QVariantList& row : rows.rows)
        statements.insert(row[billing::kPrintingCustomerColumn].toString());
    std::printf("%-11s %-44s %10lld\n", name, "  (statements)", qlonglong(statements.size()));
    std::printf("%-11s %-44s %10lld\n", name, "  (lines)", qlonglong(rows.rows.size()));
    std::printf("%-11s %-44s %10d\n", name, "  (pages)", pages);
    std::printf("%-11s %-44s %10lld\n", name, "  (notes found)", qlonglong(extras.notes.size()));
    db::closeConnection();
    return g_over ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, [](const char* backend) { return run(backend); });
}
