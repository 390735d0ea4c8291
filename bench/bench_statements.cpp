// Billing statements over a shop's year (1,600 customers, 60,000 orders): one
// billing month of about 1,500 statements and 20,000 lines, its 前期未收 and
// note look-ups and the table-1 layout, on SQLite and (when ZANTHE_TEST_PG_PORT
// is set) PostgreSQL. Each figure stands beside a naive reading of the same data in
// the same run: every line of the view read and filtered here, and one 前期未收
// query per statement. Then the same month after a tenth of a year of orders and
// after ten years (600,000 orders, 5,000 a month), each beside 前期未收 summed from
// the whole history as the run read it before the ledger kept the billed figures:
// its time and its memory should follow the month, not the years behind it.
//   zanthe_bench_statements [--small]   (--small: a tenth of the year, no history series)

#include "bench_support.h"
#include "billing/receivable_ledger.h"
#include "billing/statement_layouts.h"
#include "billing/statement_store.h"
#include "db/db.h"
#include "history_previous_unpaid.h"
#include "naive_statement_rows.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

bool g_over = false;
bool g_small = false;

void report(const char* backend, const char* what, double ms, double budgetMs = 0, double naiveMs = 0) {
    std::printf("%-11s %-44s %10.1f ms", backend, what, ms);
    if (budgetMs > 0) {
        std::printf("  %s %.0f ms)", ms < budgetMs ? "(under" : "(OVER", budgetMs);
        g_over = g_over || ms >= budgetMs;
    }
    if (naiveMs > 0) std::printf("  naive %.1f ms, %.1fx", naiveMs, naiveMs / std::max(ms, 0.001));
    std::printf("\n");
}

billing::StatementRequest monthRequest(const QString& month) {
    billing::StatementRequest r;
    r.dateFrom = r.dateTo = month;
    r.unbilledOnly = false;
    r.table = 1;
    r.largeType = true;
    r.withoutCustomerOrderNo = true;
    r.printDate = QStringLiteral("115/10/31");
    return r;
}

// The naive look-ups: one query per statement for its 前期未收 and one for its note.
billing::StatementExtras naiveExtras(const db::ListRows& rows) {
    billing::StatementExtras extras;
    const QString months = billing::ReceivableMonthsSql(true);
    const qsizetype marks = months.count(u'?');
    for (const QVariantList& row : rows.rows) {
        const QString code = row[billing::kPrintingCustomerColumn].toString().trimmed();
        const QString month = row[billing::kPrintingMonthColumn].toString().trimmed();
        const QString key = billing::StatementKey(code, month);
        if (extras.previousUnpaid.contains(key)) continue;
        QVariantList args(marks, code);
        args << month;
        extras.previousUnpaid.insert(
            key, db::val(db::scalar(
                     QStringLiteral(R"(SELECT COALESCE(SUM("未收金額"), 0) FROM (%1) r WHERE "請款年月" < ?)")
                         .arg(months),
                     args)));
        QSqlQuery n = db::exec(
            QStringLiteral(R"(SELECT "說明" FROM "客戶請款說明" WHERE "客戶代號" = ? AND "請款年月" = ?)"),
            {code, month});
        if (n.next()) extras.notes.insert(key, db::text(n, 0));
    }
    return extras;
}

struct MonthRun {
    int statements = 0, lines = 0, pages = 0, notes = 0;
    double previous = 0; // the 前期未收 of every statement added up, to compare the two reads
    double rowsMs = 0, extrasMs = 0, layoutMs = 0;
    double peakMb = 0; // what the run's peak memory rose above the memory it began with
};

// Stored: the run as it is. Naive: the view read whole and one query per statement.
// History: the run with 前期未收 summed from every order, as it was read before.
enum class Reading { Stored, Naive, History };

MonthRun runMonth(const billing::StatementRequest& r, Reading reading) {
    billing::StatementRequest req = r;
    billing::LoadStatementTexts(req);
    const bool naive = reading == Reading::Naive;
    bench::ResetPeakMemory();
    const double startMb = bench::ResidentMemoryMb();
    QElapsedTimer t;
    t.start();
    const db::ListRows rows = naive ? bench::NaiveStatementRows(req) : billing::StatementRows(req);
    const double t1 = double(t.nsecsElapsed()) / 1e6;
    const billing::StatementExtras extras = naive ? naiveExtras(rows)
                                            : reading == Reading::History
                                                ? bench::HistoryExtras(req, rows)
                                                : billing::LoadStatementExtras(req, rows);
    const double t2 = double(t.nsecsElapsed()) / 1e6;
    billing::StatementLayout layout(billing::ChooseStatementLayout(req), req, rows, extras);
    MonthRun m;
    m.pages = layout.count().pages;
    m.rowsMs = t1;
    m.extrasMs = t2 - t1;
    m.layoutMs = double(t.nsecsElapsed()) / 1e6 - t2;
    m.peakMb = bench::PeakMemoryMb() - startMb;
    QSet<QString> statements;
    for (const QVariantList& row : rows.rows)
        statements.insert(row[billing::kPrintingCustomerColumn].toString());
    m.statements = int(statements.size());
    m.lines = int(rows.rows.size());
    m.notes = int(extras.notes.size());
    for (double v : extras.previousUnpaid)
        m.previous += v;
    return m;
}

// The month laid out, median of 3, beside the naive reading (once: it is slow). The row
// read must be at least 5 times quicker than the naive one.
double measureMonth(const char* name, const char* what, const billing::StatementRequest& r, bool withNaive) {
    MonthRun fast;
    const double ms = bench::MedianMs(3, [&] { fast = runMonth(r, Reading::Stored); });
    MonthRun slow;
    double naiveMs = 0;
    if (withNaive) {
        QElapsedTimer t;
        t.start();
        slow = runMonth(r, Reading::Naive);
        naiveMs = double(t.nsecsElapsed()) / 1e6;
        if (slow.lines != fast.lines || slow.pages != fast.pages || slow.notes != fast.notes ||
            std::abs(slow.previous - fast.previous) > 0.5) {
            std::printf(
                "%-11s   the naive reading differs: %d/%d lines, %d/%d pages, %d/%d notes, %.0f/%.0f\n", name,
                slow.lines, fast.lines, slow.pages, fast.pages, slow.notes, fast.notes, slow.previous,
                fast.previous);
            g_over = true;
        }
    }
    report(name, what, ms, 1500, naiveMs);
    if (withNaive) {
        report(name, "  (the rows; naive: SELECT * of the view)", fast.rowsMs, 0, slow.rowsMs);
        if (slow.rowsMs < 5 * fast.rowsMs) {
            std::printf("%-11s   (the rows: less than 5x quicker than the naive read)\n", name);
            g_over = true;
        }
        report(name, "  (前期未收, notes; naive: per statement)", fast.extrasMs, 0, slow.extrasMs);
        report(name, "  (the layout)", fast.layoutMs, 0, slow.layoutMs);
    } else {
        std::printf("%-11s %-44s   rows %.1f, 前期未收 and notes %.1f, layout %.1f ms\n", name, "",
                    fast.rowsMs, fast.extrasMs, fast.layoutMs);
    }
    std::printf("%-11s %-44s %10d statements, %d lines, %d pages, %d notes\n", name, "", fast.statements,
                fast.lines, fast.pages, fast.notes);
    return ms;
}

bench::ShopYearSize yearSize(double share) {
    bench::ShopYearSize size;
    size.customers = 1600;
    size.orders = int(size.orders * share);
    size.receipts = int(size.receipts * share);
    size.statementCustomers = 1500;
    size.statementLines = 20000;
    return size;
}

int run(const char* name) {
    // The whole year: a month of its own orders, then the month after it.
    {
        testsupport::freshDatabase();
        const bench::ShopYearSize size = yearSize(g_small ? 0.1 : 1.0);
        QElapsedTimer t;
        t.start();
        bench::GenerateMasters(size);
        bench::GenerateOrders(size);
        bench::GenerateReceipts(size);
        const QString month = bench::OrderMonths(size).at(9);
        bench::GenerateStatements(size, month, 3);
        db::execRaw(QStringLiteral("ANALYZE"));
        report(name, "generate the year and the month's statements", double(t.nsecsElapsed()) / 1e6);
        measureMonth(name, "a month of the year laid out (median of 3)", monthRequest(month), true);
        db::closeConnection();
    }
    if (g_small) return g_over ? 2 : 0;

    // The same month of 1,500 statements after a tenth of a year of orders (in one
    // month) and after ten years of them, each beside the whole history's 前期未收.
    struct History {
        const char* what;
        int orders, months;
    };
    std::vector<double> times, peaks;
    for (const History& h : {History{"a tenth of a year (6,000 orders)", 6000, 1},
                             History{"ten years (600,000 orders)", 600000, 120}}) {
        testsupport::freshDatabase();
        bench::ShopYearSize size = yearSize(1.0);
        size.orders = h.orders;
        size.orderMonths = h.months;
        size.receipts = h.orders / 5;
        QElapsedTimer g;
        g.start();
        bench::GenerateMasters(size);
        bench::GenerateOrders(size);
        bench::GenerateReceipts(size);
        bench::GenerateStatementMonth(size);
        bench::GenerateStatements(size, bench::StatementMonth(size), 0);
        db::execRaw(QStringLiteral("ANALYZE"));
        report(name, qPrintable(QStringLiteral("generate %1").arg(QString::fromUtf8(h.what))),
               double(g.nsecsElapsed()) / 1e6);
        const billing::StatementRequest r = monthRequest(bench::StatementMonth(size));
        MonthRun stored;
        const double ms = bench::MedianMs(3, [&] { stored = runMonth(r, Reading::Stored); });
        QElapsedTimer t;
        t.start();
        const MonthRun before = runMonth(r, Reading::History);
        const double beforeMs = double(t.nsecsElapsed()) / 1e6;
        if (before.lines != stored.lines || before.pages != stored.pages ||
            std::abs(before.previous - stored.previous) > 0.5) {
            std::printf("%-11s   the whole history's 前期未收 differs: %d/%d lines, %d/%d pages, %.2f/%.2f\n",
                        name, before.lines, stored.lines, before.pages, stored.pages, before.previous,
                        stored.previous);
            g_over = true;
        }
        std::printf("%-11s the month after %s\n", name, h.what);
        report(name, "  laid out (median of 3; before: whole history)", ms, 1500, beforeMs);
        report(name, "  (前期未收, notes; before: whole history)", stored.extrasMs, 0, before.extrasMs);
        std::printf("%-11s %-44s   rows %.1f, layout %.1f ms; %d statements, %d lines, %d pages\n", name, "",
                    stored.rowsMs, stored.layoutMs, stored.statements, stored.lines, stored.pages);
        std::printf("%-11s %-44s %10.1f MB  (before: %.1f MB)\n", name, "  peak memory above the start",
                    stored.peakMb, before.peakMb);
        times.push_back(ms);
        peaks.push_back(stored.peakMb);
        db::closeConnection();
    }
    const double growth = times.back() / std::max(times.front(), 0.001);
    std::printf("%-11s %-44s %10.2fx %s\n", name, "ten years against a tenth of a year", growth,
                growth < 1.3 ? "(under 1.3x)" : "(OVER 1.3x)");
    std::printf("%-11s %-44s %10.1f MB against %.1f MB\n", name, "peak memory, ten years against a tenth",
                peaks.back(), peaks.front());
    g_over = g_over || growth >= 1.3;
    return g_over ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_small = app.arguments().contains(QStringLiteral("--small"));
    return bench::OnBothBackendsInChildren(argc, argv, [](const char* backend) { return run(backend); });
}
