// Memos over the years (100,000): one paging step (< 20 ms), a query over two months
// (< 1 s) and a save of a new memo (< 50 ms), on SQLite and PostgreSQL.
//   zanthe_bench_memos [--small]

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "mailing/memo_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Set to 2 by the first figure over its limit and never set back, so a later good figure can't
// hide it.
int status = 0;

void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMemos(size);
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate memos", double(gen.nsecsElapsed()) / 1e6);
    // Freshly loaded tables have no planner statistics on PostgreSQL until they are analysed.
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    QString shown = db::lastKey(mailing::MemoRecordOrder());
    report(backend, "paging step (previous memo, then read it)",
           bench::MedianMs(51,
                           [&] {
                               // Each round starts from the memo the last one reached, so the
                               // rounds walk back through the records instead of rereading one.
                               // Past the first memo the key comes back empty and the walk starts
                               // again from the last.
                               shown = db::keyBefore(mailing::MemoRecordOrder(), shown);
                               if (shown.isEmpty()) shown = db::lastKey(mailing::MemoRecordOrder());
                               (void)mailing::ReadMemo(shown);
                           }),
           20);
    // Dates are ROC year, month and day run together: with rocYear 115 the range is "1151101" to
    // "1151231".
    const QString last = QString::number(size.rocYear) + QStringLiteral("1231");
    const QString from = QString::number(size.rocYear) + QStringLiteral("1101");
    int rows = 0;
    report(backend, "query of two months, all read",
           bench::MedianMs(
               5,
               [&] {
                   // Both queries share the one limit, and a memo found by both is counted twice
                   // in `rows`.
                   rows = int(mailing::QueryMemos({2, QStringLiteral("公告"), from, last}).rows.size()) +
                          int(mailing::QueryMemos({0, QString(), from, last}).rows.size());
               }),
           1000);
    std::printf("%-11s   %-42s %9d rows\n", backend, "two months (text match + all)", rows);
    // Saves land on a day of their own: the generator's days stay as they are.
    core::setTodayForTests(QDate(size.rocYear + 1912, 6, 1));
    int n = 0;
    report(backend, "save of a new memo (code drawn)",
           bench::MedianMs(41,
                           [&] {
                               // The empty first value leaves the code to be drawn by the save, so
                               // that work is part of the figure. The date follows the day set
                               // above: ROC 115 is 2026, so rocYear + 1912 gives 1 June 2027, a
                               // year after the generator's.
                               mailing::SaveMemo({{QString(), core::TodayRoc(), QStringLiteral("全體同仁"),
                                                   QStringLiteral("第%1則").arg(++n)},
                                                  {},
                                                  {}});
                           }),
           50);
    // The set day outlives this function, so it is given back before another backend's run.
    core::setTodayForTests({});
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.memos = 100000;
    // A tenth of the memos, 10,000, against unchanged limits.
    if (app.arguments().contains(QStringLiteral("--small"))) size.memos /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    // The callback returns 0 whatever the timings, so a missed limit reaches the exit code through
    // `status`, unless the backend runner itself returned something other than 0.
    return result ? result : status;
}
