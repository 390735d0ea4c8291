// The order window over 200,000 orders: a month's query screen and the step to
// the next order with its load, on SQLite and PostgreSQL; and the window's live figures (the
// finished quantity and the impressions, worked out at each key) at the largest inputs its
// boxes take, beside the same figures worked straight out of those inputs.

#include "bench_support.h"
#include "core/exact.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "orders/order_load.h"
#include "orders/order_quantities.h"
#include "orders/order_query.h"
#include "orders/order_window.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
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

// The paper's boxes each at the largest input it takes, 32,767 characters (past what their
// columns hold: read to the column, it is worked into nothing), and at the largest figures the
// columns hold; the naive form works the figures straight out of the texts, as each key once did.
bool liveFigures(const char* backend) {
    const QString nines(32767, u'9'),
        plateSets = QStringLiteral("1.") + QString(32764, u'0') + QStringLiteral("1");
    orders::OrderWindow w;
    const auto setPaper = [&](const QString& sheets, const QString& pieces, const QString& sets) {
        // As pasted: each box's change works the figures out.
        w.findChild<QLineEdit*>(QStringLiteral("txt用紙數量1"))->setText(sheets);
        w.findChild<QLineEdit*>(QStringLiteral("txt用紙數量2"))->setText(sheets);
        w.findChild<QLineEdit*>(QStringLiteral("txt開數2"))->setText(pieces);
        w.findChild<QComboBox*>(QStringLiteral("cbo台數"))->setEditText(sets);
        w.ConvertFinishedQuantity(); // Enter in 台數
        w.ShowImpressionCounts();
    };
    bool ok = true;
    const QString most(15, u'9');
    ok &= bench::Figure(
        backend, "live figures, the columns' largest",
        bench::MedianMs(21, [&] { setPaper(most, most, QStringLiteral("1.00000000000001")); }), 20);
    // The routines read their inputs to their columns too: the naive form is their arithmetic
    // on the whole texts (the reams of 令　數 and the impressions, per plate set).
    QElapsedTimer naive;
    naive.start();
    const core::Exact p = core::Exact::leading(nines), t = core::Exact::leading(plateSets);
    [[maybe_unused]] volatile bool worked =
        (p * core::Exact(db::Decimal{2, 3})).over(t, 3).isZero() || (p * p).over(t, 0).isZero();
    ok &= bench::Figure(backend, "live figures, the boxes' largest (32,767)",
                        bench::MedianMs(5, [&] { setPaper(nines, nines, plateSets); }), 50,
                        double(naive.nsecsElapsed()) / 1e6);
    return ok;
}

int run(const char* backend, const bench::ShopYearSize& size) {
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
                               shown = db::keyAfter(orders::OrderRecordOrder(), shown);
                               if (!orders::LoadOrderRecord(shown, viewer))
                                   std::fprintf(stderr, "no order %s\n", qPrintable(shown));
                           }),
           30);
    report(backend, "previous order plus its load",
           bench::MedianMs(51,
                           [&] {
                               shown = db::keyBefore(orders::OrderRecordOrder(), shown);
                               orders::LoadOrderRecord(shown, viewer);
                           }),
           30);
    report(backend, "last order (edit mode) plus its load",
           bench::MedianMs(11, [&] { orders::LoadOrderRecord(db::lastKey(orders::OrderRecordOrder()), viewer); }), 30);
    const bool live = liveFigures(backend);
    db::closeConnection();
    return live ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    if (app.arguments().contains(QStringLiteral("--small"))) size.orders /= 10, size.customers /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size); });
}
