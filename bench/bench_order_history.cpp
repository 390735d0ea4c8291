// The order history over 200,000 orders with 300,000 printing-work lines, on SQLite and
// PostgreSQL: one year's list laid out (< 3 s) and written as a workbook (< 2 s), beside
// the same workbook written as before (every cell reference, lines added on one thread).
//   zanthe_bench_order_history [--small]

#include "bench_support.h"
#include "db/db.h"
#include "production/order_list_reports.h"
#include "production/order_list_workbooks.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

int status = 0;

void timed(const char* backend, const char* what, double limit, const std::function<int()>& step) {
    QElapsedTimer t;
    t.start();
    const int count = step();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%-11s %-40s %9.1f ms %8d  (limit %g ms%s)\n", backend, what, ms, count, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    const QStringList months = bench::OrderMonths(size);
    const QStringList year = months.mid(std::max(0, int(months.size()) - 12));
    orders::OrderHistoryFilter f;
    f.dateFrom = year.first() + QStringLiteral("01");
    f.dateTo = year.last() + QStringLiteral("31");
    const int lines =
        db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(orders::OrderHistoryQuery(f).sql),
                   orders::OrderHistoryQuery(f).args)
            .toInt();
    std::printf("%-11s %d lines in the year %s–%s\n", backend, lines, qPrintable(f.dateFrom),
                qPrintable(f.dateTo));
    {
        // The selection's plan, its values written in: PostgreSQL prepares no EXPLAIN.
        const orders::OrderSelection q = orders::OrderHistoryQuery(f);
        QString sql = q.sql;
        for (const QVariant& v : q.args)
            sql.replace(sql.indexOf(u'?'), 1, QStringLiteral("'%1'").arg(v.toString().replace(u'\'', "''")));
        const bool pg = db::backend() == db::Backend::PostgreSQL;
        QSqlQuery plan =
            db::exec((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
        while (plan.next())
            std::printf("%-11s   plan: %s\n", backend,
                        qPrintable(plan.value(plan.record().count() - 1).toString()));
    }
    timed(backend, "order history selection alone (lines)", 3000, [&] {
        const orders::OrderSelection q = orders::OrderHistoryQuery(f);
        QSqlQuery rows = db::exec(q.sql, q.args);
        int n = 0;
        while (rows.next())
            ++n;
        return n;
    });
    timed(backend, "order history list, layout (pages)", 3000, [&] {
        production::OrderHistoryReport r(f, QStringLiteral("甲印刷"));
        return int(r.run().pages.size());
    });
    // The workbook as it was written before (every reference, lines added on this thread)
    // beside the way it is written now, in the same run.
    QTemporaryDir dir;
    // Time taken, and the processor time of all its threads: on a shared machine the first
    // follows the load, the second much less.
    const auto cpuMs = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    const auto workbookMs = [&](const char* name, const production::WorkbookWriting& how, int& lines,
                                std::vector<double>& cpu) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpuMs();
        lines = production::WriteOrderHistoryWorkbook(dir.filePath(QString::fromLatin1(name)), f,
                                                      QStringLiteral("甲印刷"), how);
        cpu.push_back(cpuMs() - cpu0);
        return double(t.nsecsElapsed()) / 1e6;
    };
    // Three of each, taken in turn so that both meet the same load; the median is the figure.
    int before = 0, now = 0;
    std::vector<double> beforeMs, nowMs, beforeCpu, nowCpu;
    for (int i = 0; i < 3; ++i) {
        beforeMs.push_back(workbookMs("before.xlsx", {office::CellMarkup::Full, false}, before, beforeCpu));
        nowMs.push_back(workbookMs("history.xlsx", {}, now, nowCpu));
    }
    for (auto* v : {&beforeMs, &nowMs, &beforeCpu, &nowCpu})
        std::sort(v->begin(), v->end());
    const double median = nowMs[1];
    std::printf("%-11s %-40s %9.1f ms %8d  (limit 2000 ms%s; runs %.0f–%.0f; before %.1f ms, %.2fx)\n",
                backend, "order history workbook (lines)", median, now, median <= 2000 ? "" : ", OVER",
                nowMs.front(), nowMs.back(), beforeMs[1], beforeMs[1] / median);
    std::printf("%-11s %-40s %9.1f ms           (before %.1f ms)\n", backend,
                "  its processor time, all threads", nowCpu[1], beforeCpu[1]);
    if (median > 2000 || now != before) status = 2;
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    size.extraPricingLines = 100000;
    if (app.arguments().contains(QStringLiteral("--small")))
        size.orders /= 10, size.customers /= 10, size.extraPricingLines /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
