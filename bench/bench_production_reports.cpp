// Production reports over a shop's year (60,000 orders, 150,000 extra lines, 200,000 press
// runs), on SQLite and PostgreSQL: press totals and cost exceptions of the year (< 1 s
// each), the unfinished list of about 3,000 orders (< 2 s), capacity with press times for
// the year (< 5 s), a month of finished work filled and laid out (< 2 s) and as a workbook
// (< 2 s), each query and layout together. CPU time beside each; the finished work's fill
// beside a naive one (a line read and inserted at a time, autocommitted).
//   zanthe_bench_production_reports [--small]

#include "bench_support.h"
#include "db/db.h"
#include "db/schema.h"
#include "production/capacity_reports.h"
#include "production/capacity_store.h"
#include "production/daily_reports.h"
#include "production/daily_workbook.h"
#include "production/cost_reports.h"
#include "production/press_totals_reports.h"
#include "production/unfinished_reports.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

int status = 0;

void timed(const char* backend, const char* what, double limit, const std::function<int()>& step) {
    QElapsedTimer t;
    t.start();
    // CPU time beside the wall time: on a loaded machine the wall time is mostly waiting.
    const std::clock_t cpu = std::clock();
    const int pages = step();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const double cpuMs = double(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC;
    if (limit <= 0) { // a baseline
        std::printf("%-11s %-40s %9.1f ms (cpu %7.1f) %6d rows   (baseline)\n", backend, what, ms, cpuMs, pages);
        return;
    }
    std::printf("%-11s %-40s %9.1f ms (cpu %7.1f) %6d pages  (limit %g ms%s)\n", backend, what, ms, cpuMs, pages,
                limit, ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateOrderTimes(size);
    bench::GenerateExtraLines(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    const QStringList months = bench::OrderMonths(size);
    const QString first = months.first() + QStringLiteral("01"), last = months.last() + QStringLiteral("31");

    timed(backend, "press totals of the year", 1000, [&] {
        production::PressTotalsReport r({true, months.first(), months.last()}, QStringLiteral("甲印刷"));
        return int(r.run().pages.size());
    });
    timed(backend, "cost exceptions of the year", 1000, [&] {
        production::CostExceptionReport r({false, first, last, 5}, QStringLiteral("甲印刷"));
        return int(r.run().pages.size());
    });
    // The unfinished orders of the last months, about 3,000 of them.
    const int unfinished = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業"
                                          WHERE "完工日期" IS NULL OR TRIM("完工日期") = '')"))
                               .toInt();
    timed(backend, qPrintable(QStringLiteral("unfinished list (%1 orders)").arg(unfinished)), 2000, [&] {
        production::UnfinishedReport r(production::UnfinishedLayout::Portrait, {}, QStringLiteral("甲印刷"));
        return int(r.run().pages.size());
    });
    // A month of finished work: the station's work table refilled, then laid out or written.
    production::DailyFilter daily;
    daily.dateFrom = months.at(9) + QStringLiteral("01");
    daily.dateTo = months.at(9) + QStringLiteral("31");
    timed(backend, "finished work of a month, fill and layout", 2000, [&] {
        production::RefillDailyLines(daily);
        production::DailyReport r(daily, QStringLiteral("甲印刷"));
        return int(r.run().pages.size());
    });
    timed(backend, "finished work of a month, workbook", 2000, [&] {
        QTemporaryDir dir;
        production::RefillDailyLines(daily);
        production::WriteDailyWorkbook(dir.filePath(QStringLiteral("daily.xlsx")), daily, QStringLiteral("甲印刷"));
        return 0;
    });
    timed(backend, "naive: the same fill a line at a time", 0, [&] {
        const QString work = db::workTable(QStringLiteral("每日完工明細_暫存"));
        db::exec(QStringLiteral("DELETE FROM %1").arg(work));
        int n = 0;
        for (const char* table : {"訂單另收", "訂單收項"}) {
            QSqlQuery rows = db::exec(QStringLiteral(R"(SELECT x."訂單單號", x."序", x."數量", x."單位", x."單價", x."小計"
                    FROM "%1" x JOIN "訂單作業" o ON o."訂單單號" = x."訂單單號"
                    WHERE o."完工日期" BETWEEN ? AND ? AND TRIM(o."完工日期") <> '' ORDER BY x."訂單單號", x."序")")
                                          .arg(QString::fromUtf8(table)),
                                      {daily.dateFrom, daily.dateTo});
            QVector<QVariantList> lines;
            while (rows.next())
                lines.append({rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4), rows.value(5)});
            for (const QVariantList& l : lines) {
                db::exec(QStringLiteral(R"(INSERT INTO %1 ("訂單單號", "種類", "序", "數量", "單位", "單價", "小計")
                                           VALUES (?, ?, ?, ?, ?, ?, ?))")
                             .arg(work),
                         {l[0], QString::fromUtf8(table), l[1], l[2], l[3], l[4], l[5]});
                ++n;
            }
        }
        return n;
    });
    timed(backend, "capacity with press times: query alone", 5000, [&] {
        production::CapacityFilter f;
        f.range = production::CapacityFilter::MachineOn;
        f.from = first;
        f.to = last;
        f.withTimes = true;
        const production::SqlQuery q = production::CapacityQuery(f);
        QSqlQuery rows = db::exec(q.sql, q.args);
        int n = 0;
        while (rows.next())
            ++n;
        return n;
    });
    timed(backend, "capacity with press times, the year", 5000, [&] {
        production::CapacityFilter f;
        f.range = production::CapacityFilter::MachineOn;
        f.from = first;
        f.to = last;
        f.finishState = QStringLiteral("全部");
        f.withTimes = true;
        production::CapacityReport r(f, QStringLiteral("甲印刷"));
        return int(r.run().pages.size());
    });
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 60000;
    size.orderTimes = 200000;
    size.extraLines = 150000;
    if (app.arguments().contains(QStringLiteral("--small"))) size.orders /= 10, size.customers /= 10, size.orderTimes /= 10, size.extraLines /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
