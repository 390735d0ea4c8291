// Receipts over a shop's year (2,000 customers, 60,000 orders, 12,000 receipts):
// the balance lookup's first screen, one customer's open months and a save, on
// SQLite and (when ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "bench_support.h"
#include "billing/receipt_store.h"
#include "billing/receipt_window.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "shop_year.h"
#include "testdb.h"
#include "ui/list_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {

bool g_over = false;

void report(const char* backend, const char* what, qint64 ns, double budgetMs = 0, qint64 naiveNs = 0) {
    const double ms = double(ns) / 1e6;
    std::printf("%-11s %-44s %10.3f ms", backend, what, ms);
    if (budgetMs > 0) {
        std::printf("  %s %.0f ms)", ms < budgetMs ? "(under" : "(OVER", budgetMs);
        g_over = g_over || ms >= budgetMs;
    }
    if (naiveNs > 0)
        std::printf("  naive %.3f ms, %.1fx", double(naiveNs) / 1e6,
                    double(naiveNs) / std::max<qint64>(ns, 1));
    std::printf("\n");
}

// The naive balance lookup: the receivable of every customer read whole and the first
// screen of customers with something open picked out here.
qint64 naiveBalanceLookup(int* rows) {
    QElapsedTimer t;
    t.start();
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM "訂單未銷明細")"));
    QSet<QString> open;
    while (q.next())
        if (db::val(q.value(QStringLiteral("未收金額"))) > 0) open.insert(db::text(q, 0));
    QStringList codes(open.begin(), open.end());
    std::sort(codes.begin(), codes.end());
    codes = codes.mid(0, 30);
    int n = 0;
    for (const QString& code : codes) {
        QSqlQuery c = db::exec(QStringLiteral(R"(SELECT * FROM "客戶資料" WHERE "客戶代號" = ?)"), {code});
        n += c.next() ? 1 : 0;
    }
    *rows = n;
    return t.nsecsElapsed();
}

qint64 openBalanceLookup(int* rows) {
    QElapsedTimer t;
    t.start();
    lookups::LookupDialog d(billing::ReceiptCustomerLookup());
    d.show();
    d.grab();
    const qint64 ns = t.nsecsElapsed();
    *rows = d.grid()->rowCount();
    return ns;
}

template <class F> qint64 bestOf(int n, F f) {
    qint64 best = 0;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f(i);
        const qint64 ns = t.nsecsElapsed();
        best = i == 0 ? ns : std::min(best, ns);
    }
    return best;
}

void run(const char* name) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    int rows = 0;
    report(name, "(warm-up on an empty table)", openBalanceLookup(&rows));
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    report(name, "generate the year", t.nsecsElapsed());
    // A year of data has statistics by the time anyone looks it up (autovacuum on
    // PostgreSQL); a freshly loaded one has none, and the planner would guess.
    t.restart();
    db::execRaw(QStringLiteral("ANALYZE"));
    report(name, "  (statistics: ANALYZE)", t.nsecsElapsed());
    std::printf("%-11s %-44s %10lld\n", name, "  (receipts)",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "收款銷帳資料")")).toLongLong());

    // The views read whole, as the balance lookup reads the receivable: shown, not judged.
    for (const char* view : {"每月請款_印工", "每月請款_頭手", "訂單未銷明細"}) {
        t.restart();
        db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(QString::fromUtf8(view))));
        report(name, qPrintable(QStringLiteral("  the view %1, whole").arg(QString::fromUtf8(view))),
               t.nsecsElapsed());
    }
    app::state().Lookup.LookupSearchText.clear();
    report(name, "  the first page's query alone (best of 3)",
           bestOf(3, [&](int) { billing::CustomersWithOpenReceivable(QString()); }));
    report(name, "balance lookup, first opening", openBalanceLookup(&rows));
    std::printf("%-11s %-44s %10d\n", name, "  (rows in the grid)", rows);
    const qint64 lookup = bestOf(3, [&](int) { openBalanceLookup(&rows); });
    int naiveRows = 0;
    const qint64 naive = bestOf(3, [&](int) { naiveBalanceLookup(&naiveRows); });
    report(name, "balance lookup, opening (best of 3)", lookup, 50, naive);
    if (naiveRows != std::min(rows, 30))
        std::printf("%-11s   the naive lookup found %d customers\n", name, naiveRows);

    int open = 0;
    report(
        name, "one customer's open months (best of 5)",
        bestOf(5, [&](int i) { open = int(billing::OpenMonths(bench::CustomerCode(17 + i * 101)).size()); }),
        100);
    std::printf("%-11s %-44s %10d\n", name, "  (open months of the last customer)", open);

    core::setTodayForTests(QDate(2026, 12, 28));
    int saved = 0;
    const qint64 save = bestOf(5, [&](int i) {
        billing::ReceiptSave s;
        s.proposedNumber = billing::ProposeReceiptNumber(core::TodayRoc());
        s.receipt.number = s.proposedNumber;
        s.receipt.customer = bench::CustomerCode(29 + i * 211);
        s.receipt.date = core::TodayRoc();
        s.receipt.lines = billing::OpenMonths(s.receipt.customer);
        double owed = 0;
        for (const billing::ReceiptLine& l : s.receipt.lines)
            owed += l.open;
        s.receipt.cash = std::max(1.0, std::floor(owed / 2));
        billing::BatchWriteOff(s.receipt.lines, s.receipt.cash);
        if (!s.receipt.lines.isEmpty()) {
            billing::SaveReceipt(s);
            ++saved;
        }
    });
    report(name, "a receipt saved (best of 5)", save, 200);
    std::printf("%-11s %-44s %10d\n", name, "  (receipts saved)", saved);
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
