// The order window over 200,000 orders: a month's query screen and the step to
// the next order with its load, on SQLite and PostgreSQL.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "orders/order_load.h"
#include "orders/order_query.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Median of `runs` timings in milliseconds, after one warm-up run.
void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate masters and orders",
                double(gen.nsecsElapsed()) / 1e6);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    const QString month = bench::OrderMonths(size).at(bench::OrderMonths(size).size() / 2);
    orders::OrderQuery q;
    q.from = month + QStringLiteral("01");
    q.to = core::MonthEndOfRoc(q.from);
    q.amountColumn = true;
    int count = 0;
    report(backend, "query screen: one month, amounts",
           bench::MedianMs(5, [&] { count = orders::RunOrderQuery(q).count; }), 100);
    std::printf("%-11s   %-42s %9d rows\n", backend, "orders of that month", count);
    q.unpriced = true;
    q.unaudited = true;
    report(backend, "query screen: one month, 未批價 and 未審單",
           bench::MedianMs(5, [&] { orders::RunOrderQuery(q); }), 100);
    q = {};
    q.condition = 1;
    q.text = bench::CustomerCode(7);
    q.from = month + QStringLiteral("01");
    q.to = core::MonthEndOfRoc(q.from);
    report(backend, "query screen: one month, one customer",
           bench::MedianMs(5, [&] { orders::RunOrderQuery(q); }), 100);

    QString shown = bench::OrderNumber(size, size.orders / 3);
    const orders::LoadViewer viewer{true, true};
    report(backend, "next order plus its load",
           bench::MedianMs(51,
                           [&] {
                               shown = orders::OrderNumberAfter(shown);
                               if (!orders::LoadOrderRecord(shown, viewer))
                                   std::fprintf(stderr, "no order %s\n", qPrintable(shown));
                           }),
           30);
    report(backend, "previous order plus its load",
           bench::MedianMs(51,
                           [&] {
                               shown = orders::OrderNumberBefore(shown);
                               orders::LoadOrderRecord(shown, viewer);
                           }),
           30);
    report(backend, "last order (edit mode) plus its load",
           bench::MedianMs(11, [&] { orders::LoadOrderRecord(orders::LastOrderNumber(), viewer); }), 30);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    if (app.arguments().contains(QStringLiteral("--small"))) size.orders /= 10, size.customers /= 10;
    return bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
}
