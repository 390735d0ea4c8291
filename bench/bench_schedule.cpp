// Press schedules over 200,000 orders of which 3,000 are unfinished: listing the
// open orders, and saving a 300-row schedule with its write-back, on SQLite and
// PostgreSQL.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "production/schedule_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
}

int run(const char* backend, const bench::ShopYearSize& size, int unfinished) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    // The generator leaves the last weeks' orders on the presses; a few more make the open list's size.
    const int open = db::scalar(QStringLiteral(
                                    R"(SELECT COUNT(*) FROM "訂單作業" WHERE "完工日期" = '' OR "完工日期" IS NULL)"))
                         .toInt();
    if (open < unfinished)
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '' WHERE "訂單單號" IN (
                 SELECT "訂單單號" FROM "訂單作業" WHERE "完工日期" <> '' ORDER BY "訂單單號" DESC LIMIT ?))"),
                 {unfinished - open});
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate masters and orders", double(gen.nsecsElapsed()) / 1e6);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    QVector<production::ScheduleRow> listed;
    report(backend, "list the open orders (by sequence)",
           bench::MedianMs(5, [&] { listed = production::ListOpenOrders(production::ScheduleSort::Sequence); }), 300);
    std::printf("%-11s   %-42s %9d rows\n", backend, "open orders", int(listed.size()));

    production::ScheduleSave save;
    save.today = core::TodayRoc();
    save.date = save.today;
    for (int i = 0; i < 300 && i < listed.size(); ++i) {
        production::ScheduleRow r = listed[i];
        r[production::sc::序 - 1] = QString::number(i + 1);
        r[production::sc::說明 - 1] = QStringLiteral("急件");
        save.rows << r;
        save.filledWith.insert(listed[i][0], listed[i]);
    }
    report(backend, "save a 300-row schedule with its write-back",
           bench::MedianMs(5, [&] { production::SaveSchedule(save); }), 500);
    db::closeConnection();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    int unfinished = 3000;
    if (app.arguments().contains(QStringLiteral("--small"))) size.orders /= 10, size.customers /= 10, unfinished /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size, unfinished); });
}
