// Paper and plate receiving over 200,000 orders of which 4,000 are open, with
// 20,000 free lines in earlier records: the open-order fill of a new record, and a
// save of 300 qualifying lines updating 300 orders, on SQLite and PostgreSQL.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "production/receiving_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// A time equal to the limit still counts as within it. The verdict is only printed and does not
// reach the exit code.
void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
}

int run(const char* backend, const bench::ShopYearSize& size, int open) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateReceivings(size);
    // Exactly `open` orders are neither finished nor delivered.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '1150101' WHERE "完工日期" = '' OR "完工日期" IS NULL)"));
    // Must follow the update above, which would otherwise finish these orders again. With 200,000
    // orders and `open` at 4,000, the 4,000 highest order numbers get both fields cleared and the
    // other 196,000 keep a finishing date.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '', "出庫代號" = '' WHERE "訂單單號" IN (
             SELECT "訂單單號" FROM "訂單作業" ORDER BY "訂單單號" DESC LIMIT ?))"),
             {open});
    // The clock is still running here, so the figure includes the two updates as well as the
    // generating.
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate orders and free lines", double(gen.nsecsElapsed()) / 1e6);
    // Comes after the updates so that the planner's statistics reflect the few open orders and not
    // the state before.
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    // Holds the result of the last of the five fills, from which the save below is built.
    QVector<production::ReceivingRow> rows;
    report(backend, "fill the open orders and free lines",
           bench::MedianMs(5, [&] { rows = production::FillOpenOrders(production::ReceivingSort::Neither); }), 500);
    std::printf("%-11s   %-42s %9d rows\n", backend, "grid lines", int(rows.size()));

    production::ReceivingSave save;
    save.today = core::TodayRoc();
    save.date = save.today;
    save.decimalFormat = QStringLiteral("0.00");
    int orders = 0;
    for (const production::ReceivingRow& r : std::as_const(rows)) {
        // Rows with an empty first cell are passed over and do not count towards the 300.
        if (r[0].isEmpty()) continue;
        production::ReceivingRow line = r;
        // The column constants count from 1 and the row's cells from 0, hence the - 1.
        line[production::rc::紙到 - 1] = QStringLiteral("V");
        line[production::rc::令數 - 1] = QStringLiteral("3");
        save.rows << line;
        if (++orders == 300) break;
    }
    // The same 300 lines are saved on each round, so the rounds after the first meet orders
    // already updated by it.
    report(backend, "save 300 lines updating 300 orders",
           bench::MedianMs(5, [&] { production::SaveReceiving(save); }), 500);
    db::closeConnection();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    size.receivingFreeLines = 20000;
    int open = 4000;
    // The one comma-joined statement belongs wholly to the if. It leaves 20,000 orders with 400
    // open, still enough to pick 300 lines from.
    if (app.arguments().contains(QStringLiteral("--small")))
        size.orders /= 10, size.customers /= 10, size.receivingFreeLines /= 10, open /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size, open); });
}
