// Receivable and sales reports over a shop's year (2,000 customers, 40
// salespeople, 60,000 orders with their billing and detail lines, 12,000
// receipts): the year's monthly summary laid out and exported, the ranking,
// receivables by month, a month's daily sales and a year of salesperson
// performance, on SQLite and (when ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "bench_support.h"
#include "billing/ar_daily_sales.h"
#include "billing/ar_monthly_export.h"
#include "billing/ar_monthly_summary.h"
#include "billing/ar_notes_receivable.h"
#include "billing/ar_receivables.h"
#include "billing/ar_sales_performance.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Set by line() once a figure reaches its budget and never cleared, so one slow report decides the
// outcome however fast the later ones are. The callback in main reads it after run(), which itself
// returns nothing.
bool g_over = false;

// Prints one figure and judges it against its budget. A budget of 0 marks a figure as information
// only: no verdict is printed and g_over stays as it was. A time equal to the budget counts as
// over, so 2000 ms against 2000 fails.
void line(const char* backend, const char* what, double ms, double budgetMs, const QString& note = {}) {
    std::printf("%-11s %-46s %10.1f ms", backend, what, ms);
    if (budgetMs > 0) {
        std::printf("  %s %.0f ms)", ms < budgetMs ? "(under" : "(OVER", budgetMs);
        g_over = g_over || ms >= budgetMs;
    }
    if (!note.isEmpty()) std::printf("  %s", qPrintable(note));
    std::printf("\n");
}

// Generates one year and takes each report's figure from it in turn. The filter f serves the
// summary, its export and the ranking, and lends its months to the receivables. The variables
// pages and rows are reused, so each note has to be printed before the next block overwrites them.
void run(const char* name) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    db::execRaw(QStringLiteral("ANALYZE"));
    line(name, "generate the year", double(t.nsecsElapsed()) / 1e6, 0);
    const QString year = QString::number(size.rocYear);

    billing::MonthlySummaryFilter f;
    // Months are written as year and two digits, so a rocYear of 115 gives 11501 to 11512. The
    // equal width is what lets the naive read below compare them as plain text.
    f.monthFrom = year + QStringLiteral("01");
    f.monthTo = year + QStringLiteral("12");
    int pages = 0;
    {
        // The report is built anew inside the timed body, so whatever its constructor does is
        // counted with the layout.
        const double ms = bench::MedianMs(3, [&] {
            billing::MonthlySummaryReport r(1, f, QStringLiteral("大成印刷"));
            pages = int(r.run().pages.size());
        });
        line(name, "monthly summary 表1, a year laid out", ms, 2000, QStringLiteral("%1 pages").arg(pages));
    }
    const QString path = QDir::temp().filePath(QStringLiteral("bench_ar_summary.xlsx"));
    int rows = 0;
    {
        // CPU time beside the wall time: on a loaded machine the wall time is mostly waiting.
        const std::clock_t cpu = std::clock();
        const double ms = bench::MedianMs(
            3, [&] { rows = billing::ExportMonthlySummary(f, QStringLiteral("大成印刷"), path); });
        // The clock spans all the passes, so the total is divided by their number: 2,000 ms of
        // processor time over 4 passes prints as 500 ms a run. Only this process is measured; work
        // done inside a PostgreSQL server does not show here.
        const double cpuMs = double(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC / 4; // warm-up and 3 runs
        // The year's rows alone, and read naively: the whole view, the year picked out
        // and sorted here. The naive export is the export with its read swapped.
        int read = 0, naiveRead = 0;
        // Runs the query and steps through its rows without reading a column, so this is the cost
        // of the query and the fetching alone. The loop counter is declared outside and keeps the
        // last pass's row count for the note.
        const double readMs = bench::MedianMs(3, [&] {
            QVariantList args;
            QSqlQuery q = db::exec(billing::MonthlySummarySql(f, args), args);
            for (read = 0; q.next(); ++read) {
            }
        });
        const double naiveMs = bench::MedianMs(1, [&] {
            QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM "每月請款_印工")"));
            QVector<std::pair<QString, QString>> keys;
            while (q.next()) {
                const QString month = db::text(q, 0);
                // Both ends are included and the comparison is by text: with a range of 11501 to
                // 11512, 11412 is dropped and 11506 kept. Only the two columns needed for sorting
                // are read.
                if (month >= f.monthFrom && month <= f.monthTo) keys.append({month, db::text(q, 1)});
            }
            // Pairs compare by month first and by the second column within a month.
            std::sort(keys.begin(), keys.end());
            naiveRead = int(keys.size());
        });
        // An estimate and not a timed run: the export's time with its own read taken out and the
        // naive one put in. An export of 900 ms with a read of 200 and a naive read of 700 gives
        // 1,400 ms, printed as 1.56x.
        const double naiveExport = ms - readMs + naiveMs;
        line(name, "monthly summary, a year exported", ms, 1500,
             QStringLiteral("%1 rows  naive %2 ms, %3x  (this process's cpu %4 ms a run)")
                 .arg(rows)
                 .arg(naiveExport, 0, 'f', 1)
                 .arg(naiveExport / ms, 0, 'f', 2)
                 .arg(cpuMs, 0, 'f', 0));
        // The floor of 0.001 ms keeps the ratio finite should the read measure as zero.
        line(name, "  (the year's rows alone)", readMs, 0,
             QStringLiteral("%1 rows  naive %2 ms (%3 rows), %4x")
                 .arg(read)
                 .arg(naiveMs, 0, 'f', 1)
                 .arg(naiveRead)
                 .arg(naiveMs / std::max(readMs, 0.001), 0, 'f', 2));
    }
    // The export went to a fixed name in the system's temporary directory, which does not clean up
    // after itself as a QTemporaryDir would.
    QFile::remove(path);
    {
        const double ms = bench::MedianMs(3, [&] {
            billing::TurnoverRankingReport r(f, QStringLiteral("大成印刷"));
            pages = int(r.run().pages.size());
        });
        line(name, "turnover ranking, a year", ms, 1000, QStringLiteral("%1 pages").arg(pages));
    }

    // Each layout is timed twice, first the rows alone without a budget and then rows and layout
    // together, so the difference between the two figures is roughly the cost of laying out.
    for (int layout : {1, 2}) {
        billing::ReceivablesFilter rf;
        rf.monthFrom = f.monthFrom;
        rf.monthTo = f.monthTo;
        rf.layout = layout;
        {
            const double ms =
                bench::MedianMs(3, [&] { rows = int(billing::ReceivableRows(rf).rows.size()); });
            line(name, "  (the rows alone)", ms, 0, QStringLiteral("%1 rows").arg(rows));
        }
        {
            // The rows are read again here, so the 3,000 ms budget covers the read as well. They
            // are declared before the report and so outlive it.
            const double ms = bench::MedianMs(3, [&] {
                const db::ListRows r = billing::ReceivableRows(rf);
                billing::ReceivablesReport report(rf, r, QStringLiteral("大成印刷"));
                rows = int(r.rows.size());
                pages = int(report.run().pages.size());
            });
            line(name,
                 layout == 1 ? "receivables by month 表1, all customers, a year"
                             : "receivables by month 表2, all customers, a year",
                 ms, 3000, QStringLiteral("%1 rows, %2 pages").arg(rows).arg(pages));
        }
    }

    // Dates add two digits for the day to the month form: with rocYear 115 this is 1150601 to
    // 1150630, the whole of June.
    billing::DailySalesOptions daily;
    daily.dateFrom = year + QStringLiteral("0601");
    daily.dateTo = year + QStringLiteral("0630");
    daily.pricedOnly = false;
    {
        const double ms = bench::MedianMs(3, [&] {
            billing::DailySalesReport r(daily, QStringLiteral("大成印刷"));
            const report::Document d = r.run();
            rows = d.rows;
            pages = int(d.pages.size());
        });
        line(name, "daily sales with lines, a month", ms, 2000,
             QStringLiteral("%1 rows, %2 pages").arg(rows).arg(pages));
    }

    billing::SalesPerformanceFilter sp;
    sp.dateFrom = year + QStringLiteral("0101");
    sp.dateTo = year + QStringLiteral("1231");
    sp.mode = QStringLiteral("全部");
    {
        const double ms = bench::MedianMs(3, [&] {
            billing::SalesPerformanceReport r(sp, QStringLiteral("大成印刷"));
            const report::Document d = r.run();
            rows = d.rows;
            pages = int(d.pages.size());
        });
        line(name, "salesperson performance, a year", ms, 2000,
             QStringLiteral("%1 rows, %2 pages").arg(rows).arg(pages));
    }

    const billing::NotesReceivableFilter notes{
        true, year + QStringLiteral("0101"), year + QStringLiteral("1231"), {}};
    {
        const double ms = bench::MedianMs(3, [&] {
            billing::NotesReceivableReport r(notes, QStringLiteral("大成印刷"));
            const report::Document d = r.run();
            rows = d.rows;
        });
        // The budget of 0 keeps this figure out of the exit code.
        line(name, "notes receivable by due date, a year", ms, 0, QStringLiteral("%1 cheques").arg(rows));
    }
    // The queries above live inside the timed lambdas, so none is still open when the connection
    // closes.
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform plugin while being
    // constructed. Offscreen lets the reports be laid out without a display, and a platform
    // already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Turns the flag into the callback's result, 2 when a budget was missed and 0 otherwise.
    return bench::OnBothBackendsInChildren(argc, argv, [](const char* backend) {
        run(backend);
        return g_over ? 2 : 0;
    });
}
