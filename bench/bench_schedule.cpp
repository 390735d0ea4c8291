// Press schedules over 200,000 orders, of which 10,000 and then 3,000 are
// unfinished: listing the open orders, and saving a 300-row schedule with its
// write-back, on SQLite and PostgreSQL, each beside the statements as they were
// before (naive_schedule.h) in the same run. The saves alternate between two
// schedules of different orders, so every save moves 300 orders onto the presses
// and 300 off; the stored result of the two ways is compared.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "naive_schedule.h"
#include "production/schedule_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>

namespace {

bool report(const char* backend, const QString& what, double ms, double limit, double before) {
    const bool ok = ms < limit;
    std::printf("%-11s %-52s %8.1f ms  (target %4.0f ms) %-8s before %8.1f ms  %5.1fx\n", backend,
                qPrintable(what), ms, limit, ok ? "ok" : "TOO SLOW", before, before / std::max(ms, 0.001));
    return ok;
}

const QString kOpen = QStringLiteral(R"(("完工日期" = '' OR "完工日期" IS NULL))");

// Leaves the newest `wanted` orders unfinished (finishing older ones, or reopening
// the newest finished), every sequence and sort key unset, and PostgreSQL's table
// vacuumed, so that each series starts from the same state.
void keepOpen(int wanted) {
    const int open = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業" WHERE )") + kOpen).toInt();
    if (open > wanted)
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = "接單日期" WHERE "訂單單號" IN (
                 SELECT "訂單單號" FROM "訂單作業" WHERE %1 ORDER BY "訂單單號" LIMIT ?))")
                     .arg(kOpen),
                 {open - wanted});
    if (open < wanted)
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '' WHERE "訂單單號" IN (
                 SELECT "訂單單號" FROM "訂單作業" WHERE "完工日期" <> '' ORDER BY "訂單單號" DESC LIMIT ?))"),
                 {wanted - open});
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "序" = NULL, "排序" = NULL
        WHERE "序" IS NOT NULL OR "排序" IS NOT NULL)"));
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral(R"(VACUUM ANALYZE "訂單作業")"));
}

// What a save leaves in the orders, to compare the two ways.
QVector<QStringList> sortKeys() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "訂單單號", "序", "排序", "說明" FROM "訂單作業"
        WHERE "序" IS NOT NULL OR "排序" IS NOT NULL ORDER BY "訂單單號")"));
    QVector<QStringList> rows;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 4; ++i)
            r << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << r;
    }
    return rows;
}

// Two new schedules of `rows` listed orders each (other orders), sequenced 1, 2, … with a remark.
std::array<production::ScheduleSave, 2> schedulesOf(const QVector<production::ScheduleRow>& listed,
                                                    int rows) {
    std::array<production::ScheduleSave, 2> saves;
    for (int k = 0; k < 2; ++k) {
        production::ScheduleSave& save = saves[k];
        save.today = core::TodayRoc();
        save.date = save.today;
        for (int i = 0; i < rows; ++i) {
            production::ScheduleRow r = listed[k * rows + i];
            r[production::sc::序 - 1] = QString::number(i + 1);
            r[production::sc::說明 - 1] = QStringLiteral("急件");
            save.rows << r;
        }
        for (const production::ScheduleRow& r : listed)
            save.filledWith.insert(r[0], r);
    }
    return saves;
}

bool series(const char* backend, int open, double saveLimit) {
    keepOpen(open);
    const QString size = QStringLiteral("%L1 open:").arg(open);
    bool ok = true;
    QVector<production::ScheduleRow> listed;
    const double naiveList = bench::MedianMs(5, [&] { listed = bench::NaiveListOpenOrders(); });
    const QVector<production::ScheduleRow> naiveRows = listed;
    const double list =
        bench::MedianMs(5, [&] { listed = production::ListOpenOrders(production::ScheduleSort::Sequence); });
    ok &= report(backend, size + QStringLiteral(" list the open orders (%L1 rows)").arg(listed.size()), list,
                 300, naiveList);
    if (listed != naiveRows) {
        std::printf("%-11s   the open orders differ from the naive list\n", backend);
        ok = false;
    }

    const int rows = std::min(300, int(listed.size()) / 2);
    const std::array<production::ScheduleSave, 2> saves = schedulesOf(listed, rows);
    int k = 0;
    const double naiveSave = bench::MedianMs(5, [&] { bench::NaiveSaveSchedule(saves[k++ % 2]); });
    const QVector<QStringList> naiveKeys = sortKeys();
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral(R"(VACUUM ANALYZE "訂單作業")"));
    k = 0;
    const double save = bench::MedianMs(5, [&] { production::SaveSchedule(saves[k++ % 2]); });
    ok &= report(backend, size + QStringLiteral(" save a %1-row schedule with its write-back").arg(rows),
                 save, saveLimit, naiveSave);
    if (sortKeys() != naiveKeys) {
        std::printf("%-11s   the orders differ from what the naive save left\n", backend);
        ok = false;
    }
    return ok;
}

int run(const char* backend, const bench::ShopYearSize& size, int busy, int usual) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    std::printf("%-11s %-52s %8.1f ms\n", backend, "generate masters and orders",
                double(gen.nsecsElapsed()) / 1e6);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    bool ok = series(backend, busy, 500);
    ok &= series(backend, usual, 200);
    db::closeConnection();
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    int busy = 10000, usual = 3000;
    if (app.arguments().contains(QStringLiteral("--small")))
        size.orders /= 10, size.customers /= 10, busy /= 10, usual /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size, busy, usual); });
}
