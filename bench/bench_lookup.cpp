// The customer lookup over 100,000 customers: from opening the window to its
// first screen drawn, on SQLite and (when ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "bench_support.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_store.h"
#include "lookups/lookup_windows.h"
#include "testdb.h"
#include "ui/list_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCustomers = 100000;
constexpr double kBudgetMs = 50.0;
bool g_over = false;

void report(const char* backend, const char* what, qint64 ns, bool judged = false) {
    const double ms = double(ns) / 1e6;
    std::printf("%-11s %-40s %10.3f ms", backend, what, ms);
    if (judged) {
        std::printf("  %s", ms < kBudgetMs ? "(under 50 ms)" : "(OVER 50 ms)");
        g_over = g_over || ms >= kBudgetMs;
    }
    std::printf("\n");
}

void addCustomers() {
    db::Transaction tx;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral(
        R"(INSERT INTO "客戶資料" ("客戶代號", "客戶簡稱", "電話1", "聯絡人", "送貨地址1", "結帳日")
                                VALUES (?, ?, ?, ?, ?, ?))"));
    for (int i = 0; i < kCustomers; ++i) {
        q.addBindValue(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("客戶%1印刷").arg(i));
        q.addBindValue(QStringLiteral("02-2%1").arg(i % 10000000, 7, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("王%1").arg(i % 97));
        q.addBindValue(QStringLiteral("台北市中正區重慶南路%1號").arg(i % 300));
        q.addBindValue(QStringLiteral("25"));
        if (!q.exec()) throw db::Error(q.lastError().text());
    }
    tx.commit();
}

// One opening: the window made, filled as it is shown, and drawn once.
qint64 openFirstScreen(int* rowsShown) {
    QElapsedTimer t;
    t.start();
    lookups::LookupDialog d(lookups::客戶輔助視窗());
    d.show();
    d.grab(); // paints the first screen of rows
    const qint64 ns = t.nsecsElapsed();
    *rowsShown = d.grid()->rowCount();
    return ns;
}

void run(const char* name) {
    testsupport::freshDatabase();
    int rows = 0;
    // The program has drawn its windows before anyone opens a lookup: fonts and
    // styles are loaded once here, on an empty table, and not counted.
    report(name, "(warm-up on an empty table)", openFirstScreen(&rows));
    QElapsedTimer t;
    t.start();
    addCustomers();
    report(name, "insert 100,000 customers", t.nsecsElapsed());
    app::state().Lookup.LookupSearchText.clear();
    t.restart();
    lookups::findCustomers(QString());
    report(name, "the lookup's query (first page)", t.nsecsElapsed());
    // The first drawing of these rows also renders their characters' glyphs once
    // for the process: shown, while the openings after it are judged.
    report(name, "customer lookup, first opening", openFirstScreen(&rows));
    std::printf("%-11s %-40s %10d\n", name, "  (rows in the grid)", rows);
    qint64 best = 0;
    for (int i = 0; i < 3; ++i) {
        const qint64 ns = openFirstScreen(&rows);
        best = i == 0 ? ns : std::min(best, ns);
    }
    report(name, "customer lookup, opening (best of 3)", best, true);
    app::state().Lookup.LookupSearchText = QStringLiteral("客戶9999");
    // A search reads every name once (a contains-match uses no index): shown, not judged.
    report(name, "customer lookup, searching a name", openFirstScreen(&rows));
    std::printf("%-11s %-40s %10d\n", name, "  (rows in the grid)", rows);
    db::closeConnection();
}

} // namespace

// Each backend runs in a process of its own, so each gets its own template database.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, [](const char* backend) {
        run(backend);
        return g_over ? 2 : 0;
    });
}
