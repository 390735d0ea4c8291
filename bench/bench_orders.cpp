// The order window over 200,000 orders: a month's query screen and the step to
// the next order with its load, on SQLite and PostgreSQL.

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
double medianMs(int runs, const std::function<void()>& step) {
    step();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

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
           medianMs(5, [&] { count = orders::RunOrderQuery(q).count; }), 100);
    std::printf("%-11s   %-42s %9d rows\n", backend, "orders of that month", count);
    q.unpriced = true;
    q.unaudited = true;
    report(backend, "query screen: one month, 未批價 and 未審單",
           medianMs(5, [&] { orders::RunOrderQuery(q); }), 100);
    q = {};
    q.condition = 1;
    q.text = bench::CustomerCode(7);
    q.from = month + QStringLiteral("01");
    q.to = core::MonthEndOfRoc(q.from);
    report(backend, "query screen: one month, one customer", medianMs(5, [&] { orders::RunOrderQuery(q); }),
           100);

    QString shown = bench::OrderNumber(size, size.orders / 3);
    const orders::LoadViewer viewer{true, true};
    report(backend, "next order plus its load",
           medianMs(51,
                    [&] {
                        shown = orders::OrderNumberAfter(shown);
                        if (!orders::LoadOrderRecord(shown, viewer))
                            std::fprintf(stderr, "no order %s\n", qPrintable(shown));
                    }),
           30);
    report(backend, "previous order plus its load",
           medianMs(51,
                    [&] {
                        shown = orders::OrderNumberBefore(shown);
                        orders::LoadOrderRecord(shown, viewer);
                    }),
           30);
    report(backend, "last order (edit mode) plus its load",
           medianMs(11, [&] { orders::LoadOrderRecord(orders::LastOrderNumber(), viewer); }), 30);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    if (app.arguments().contains(QStringLiteral("--small"))) size.orders /= 10, size.customers /= 10;
    try {
        qputenv("ZANTHE_TEST_DB", "sqlite");
        run("sqlite", size);
        testsupport::cleanupDatabases();
        if (!qEnvironmentVariableIsEmpty("ZANTHE_TEST_PG_PORT")) {
            qputenv("ZANTHE_TEST_DB", "postgresql");
            run("postgresql", size);
            testsupport::cleanupDatabases();
        } else {
            std::printf("postgresql  (skipped: ZANTHE_TEST_PG_PORT not set)\n");
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
