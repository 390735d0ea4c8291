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
#include <QTemporaryDir>
#include <cstdio>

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
    const auto workbookMs = [&](const char* name, const production::WorkbookWriting& how, int& lines) {
        QElapsedTimer t;
        t.start();
        lines = production::WriteOrderHistoryWorkbook(dir.filePath(QString::fromLatin1(name)), f,
                                                      QStringLiteral("甲印刷"), how);
        return double(t.nsecsElapsed()) / 1e6;
    };
    int before = 0, now = 0;
    const double beforeMs = workbookMs("before.xlsx", {office::CellMarkup::Full, false}, before);
    const double nowMs = workbookMs("history.xlsx", {}, now);
    std::printf("%-11s %-40s %9.1f ms %8d  (limit 2000 ms%s; before %.1f ms, %.2fx)\n", backend,
                "order history workbook (lines)", nowMs, now, nowMs <= 2000 ? "" : ", OVER", beforeMs,
                beforeMs / nowMs);
    if (nowMs > 2000 || now != before) status = 2;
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
