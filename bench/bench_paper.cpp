// The paper movement report over 2,000 kinds and 200,000 receipts and issues with
// one month chosen: the work table refilled, the month's rows and the opening
// balances read, and both layouts laid out; on SQLite and (when
// ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "bench_support.h"
#include "shop_year.h"
#include "stock/paper_report_store.h"
#include "stock/paper_reports.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr double kBudgetMs = 3000.0;

int runReport(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 3000;
    size.vouchers = 0;
    size.receipts = 0;
    size.paperKinds = 2000;
    size.paperMovements = 200000;
    QElapsedTimer made;
    made.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GeneratePaper(size);
    std::printf("%-11s %-44s %10.0f ms\n", backend, "generated", double(made.elapsed()));

    stock::PaperReportFilter f;
    const QString december = QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0')) + QStringLiteral("12");
    f.dateFrom = december + QStringLiteral("01");
    f.dateTo = december + QStringLiteral("31");
    // Where the time goes, once.
    {
        QElapsedTimer t;
        t.start();
        stock::FillMovementWorkTable(f);
        const qint64 fill = t.restart();
        const db::ListRows movements = stock::MovementRows(f);
        const qint64 read = t.restart();
        const QHash<QString, double> openings = stock::OpeningBalances(f);
        const qint64 opening = t.restart();
        stock::MovementReport(movements, openings, {false, f.dateFrom, f.dateTo, "大興印刷"})->run();
        std::printf("%-11s %-44s fill %lld ms, rows %lld ms, openings %lld ms, layout %lld ms\n", backend,
                    "one run", fill, read, opening, qint64(t.elapsed()));
    }
    int status = 0;
    for (const bool inReams : {false, true}) {
        int pages = 0, rows = 0;
        const double ms = bench::MedianMs(3, [&] {
            stock::FillMovementWorkTable(f);
            const db::ListRows movements = stock::MovementRows(f);
            const report::Document d =
                stock::MovementReport(movements, stock::OpeningBalances(f), {inReams, f.dateFrom, f.dateTo, "大興印刷"})
                    ->run();
            pages = int(d.pages.size());
            rows = d.rows;
        });
        std::printf("%-11s %-44s %10.1f ms  %d rows, %d pages  %s\n", backend,
                    inReams ? "movement report in reams, one month" : "movement report in sheets, one month", ms,
                    rows, pages, ms < kBudgetMs ? "(under 3 s)" : "(OVER 3 s)");
        if (ms >= kBudgetMs) status = 2;
    }
    return status;
}

} // namespace

// Each backend runs in a process of its own, so each gets its own template database.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, runReport);
}
