// Work tickets for a range of 2,000 orders of a shop's year: the full sheet
// (refilling this station's line copy, then the layout) and the half sheet.

#include "bench_support.h"
#include "db/db.h"
#include "orders/work_ticket_layouts.h"
#include "orders/work_ticket_source.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// A time equal to the limit passes here. Going over it only marks the printed line, and the exit
// status stays as it is.
void ticketsReport(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
}

// Builds the data once, then times three steps on it. The medians are computed as arguments, so
// each step has finished, warm-up included, before its line is printed.
void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate masters and orders",
                double(gen.nsecsElapsed()) / 1e6);
    // PostgreSQL plans from gathered statistics, which freshly loaded tables may still lack, so
    // they are collected before anything is timed.
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    // The range starts halfway through the year: with 20,000 orders it runs from 10,000 to 11,999.
    // A size much under 4,000 would push the upper end past the generated orders.
    const int first = size.orders / 2;
    const orders::PrintRange range =
        orders::PrintRange::between(bench::OrderNumber(size, first), bench::OrderNumber(size, first + 1999));
    orders::tickets::TicketContext context;
    context.range = range;
    context.phones = true;
    context.companyName = QStringLiteral("大印刷");
    int pages = 0;
    ticketsReport(
        backend, "  of which the line copy for 2,000 orders",
        bench::MedianMs(3, [&] { orders::FillOrderDetailReport(range, orders::DetailRows::TenPerOrder); }),
        3000);
    ticketsReport(backend, "full-sheet tickets, 2,000 orders (fill+layout)",
                  bench::MedianMs(3,
                                  [&] {
                                      // The refill belongs to the timed step, so this figure
                                      // includes the work measured alone just above. It uses the
                                      // same range as the context, so copy and layout cover the
                                      // same orders.
                                      orders::FillOrderDetailReport(range, orders::DetailRows::TenPerOrder);
                                      orders::tickets::FullSheetTicket t(
                                          orders::tickets::FullSheet::WithLines, context);
                                      pages = int(t.run().pages.size());
                                  }),
                  3000);
    // `pages` is set inside the timed step, so it is read only after that call; it holds the last
    // run's count.
    std::printf("%-11s   %-42s %9d pages\n", backend, "full-sheet pages", pages);
    ticketsReport(backend, "half-sheet tickets, 2,000 orders",
                  bench::MedianMs(3,
                                  [&] {
                                      // No refill here: only building and running the layout is
                                      // timed.
                                      orders::tickets::HalfSheetTicket t(
                                          orders::tickets::HalfSheet::DotMatrix, context);
                                      pages = int(t.run().pages.size());
                                  }),
                  2000);
    std::printf("%-11s   %-42s %9d pages\n", backend, "half-sheet pages", pages);
    // Closed before the caller drops the test databases, because PostgreSQL refuses to drop a
    // database that still has a connection.
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 20000;
    // The body returns 0 even when a limit is exceeded, so only a db::Error makes the program
    // fail.
    return bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
}
