// Journal figures on both backends: printing every hand-entered voucher of a
// year (work table, rows, and the sheet laid out) beside the work table filled
// as before (naive_voucher_print.h) in the same run, and one posting into the
// journal of a whole shop year.
//   zanthe_bench_journal [--small] [--print-only] [sqlite|postgresql]   (both backends when none is named)

#include "accounting/posting.h"
#include "accounting/voucher_layouts.h"
#include "accounting/voucher_print.h"
#include "db/db.h"
#include "naive_voucher_print.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Measures the yearly voucher print against an older way of filling its work table, and single
// postings into a full journal. printYear runs both fills on the same vouchers, checks that they
// give the same rows and work table, then lays out the sheets; postIntoYear starts again from a
// fresh shop year. Both close their connection before main cleans up and moves to the next
// backend. A slow print or a difference sets the shared over flag, which makes the exit code 2; a
// db::Error gives 1.
double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// 傳票報表 as it stands, in voucher and 序 order.
QVector<QStringList> workTableRows() {
    // The fixed order lets two fills be compared row by row, whatever order the rows were inserted
    // in.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM %1 ORDER BY "傳票號碼", "序")")
                               .arg(db::workTable(QStringLiteral("傳票報表"))));
    QVector<QStringList> rows;
    while (q.next()) {
        QStringList r;
        // A null is written as a marker of its own, so that a null in one fill and an empty text
        // in the other count as a difference.
        for (int i = 0; i < q.record().count(); ++i)
            r << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << r;
    }
    return rows;
}

// over is only ever set here, never cleared, so a failure on the first backend survives a good run
// on the second.
void printYear(const char* backend, const bench::ShopYearSize& size, bool* over) {
    testsupport::freshDatabase();
    // A copy, so that the caller's size keeps its orders for postIntoYear.
    bench::ShopYearSize vouchersOnly = size;
    vouchersOnly.orders = 0;
    bench::GenerateVouchers(vouchersOnly);
    // The work table filled as before, then emptied (untimed) for the print as it is now.
    QElapsedTimer t;
    t.start();
    const QVector<QStringList> naiveRows = bench::NaiveFillTransferVoucherPrint(8);
    const double naiveFill = msSince(t);
    // Has to be read before the DELETE below, which empties the table so that the second fill
    // starts from the same state as the first.
    const QVector<QStringList> naiveWork = workTableRows();
    db::exec(QStringLiteral("DELETE FROM %1").arg(db::workTable(QStringLiteral("傳票報表"))));

    t.restart();
    // Processor time of this program, so a PostgreSQL server's own work is not in it. It runs on
    // until the layout is done and takes in the comparisons as well.
    const std::clock_t cpu = std::clock();
    const QVector<QStringList> rows =
        accounting::FillTransferVoucherPrint(accounting::VoucherPrintChoice::All, {}, {}, {}, 8);
    const double fill = msSince(t);
    std::printf("%-11s print %6d vouchers: work table and rows %9.1f ms (%lld rows)  before %.1f ms\n",
                backend, size.vouchers, fill, qlonglong(rows.size()), naiveFill);
    // The work table is read again only if the returned rows already agree. A difference fails the
    // run, because the two times would not be for the same work.
    if (rows != naiveRows || workTableRows() != naiveWork) {
        std::printf("%-11s   the rows or the work table differ from the print as before\n", backend);
        *over = true;
    }
    // The naive reading, on the same work table: every row read back with its voucher's
    // totals summed by the database.
    t.restart();
    const QVector<QStringList> readBack = accounting::TransferVoucherPrintQuery();
    const double naiveRead = msSince(t);
    if (readBack != rows) {
        std::printf("%-11s   the rows differ from the work table read back\n", backend);
        *over = true;
    }
    // Restarted here so that the comparisons and the naive read stay out of the layout time.
    t.restart();
    accounting::VoucherSheetReport sheet(accounting::VoucherSheet::Format1, rows, {});
    const report::Document doc = sheet.run();
    const double layout = msSince(t);
    const double cpuMs = double(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC; // the naive read included
    std::printf("%-11s   sheets laid out %27.1f ms (%lld pages)\n", backend, layout,
                qlonglong(doc.pages.size()));
    // The one layout time is added to each way of getting the rows. With a fill of 900 ms, a
    // layout of 1100, an older fill of 2900 and a read of 300, the total is 2000 (ok), before is
    // 4000 (2.00x) and naive is 2300.
    const double total = fill + layout, before = naiveFill + layout, naive = total + naiveRead;
    const bool ok = total < 2500;
    *over = *over || !ok;
    std::printf("%-11s   journal print %29.1f ms  (target 2500 ms) %s  before %.1f ms, %.2fx;"
                "  naive %.1f ms (rows read back)  (cpu %.0f ms with the naive read)\n",
                backend, total, ok ? "ok" : "TOO SLOW", before, before / std::max(total, 0.001), naive,
                cpuMs);
    db::closeConnection();
}

void postIntoYear(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GenerateShopYear(size);
    // Counted once before the postings, so all three printed lines name the same journal size.
    const qlonglong lines =
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toLongLong();
    accounting::Posting p{QStringLiteral("銷BENCH0001"), QStringLiteral("1151215"), {}};
    // The two lines balance: 1050 on the debit side against 1000 here and 50 on the next line,
    // whose debit side is left empty.
    p.lines << accounting::VoucherLine{{QStringLiteral("1201"), 1050, QStringLiteral("BENCH"), {}},
                                       {QStringLiteral("4101"), 1000, QStringLiteral("BENCH"), {}}};
    p.lines << accounting::VoucherLine{{}, {QStringLiteral("2301"), 50, QStringLiteral("BENCH"), {}}};
    for (const char* what : {"a new posting", "the same posting again", "a changed posting"}) {
        // The passes build on each other: the second posts an unchanged p over the first, the
        // third changes one debit description and leaves number, date and amounts as they are.
        if (qstrcmp(what, "a changed posting") == 0) p.lines[0].debit.description = QStringLiteral("BENCH2");
        QElapsedTimer t;
        t.start();
        {
            // Every posting has its own transaction, and the time includes the commit.
            db::Transaction tx;
            accounting::PostVoucher(p);
            tx.commit();
        }
        std::printf("%-11s post %-22s into %lld lines %9.2f ms\n", backend, what, lines, msSince(t));
    }
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    if (app.arguments().contains(QStringLiteral("--small"))) {
        // A tenth of each size, so the limit of 2500 ms in printYear is then held against a far
        // smaller print.
        size.customers /= 10, size.vendors /= 10, size.orders /= 10, size.vouchers /= 10, size.receipts /= 10;
    }
    bool over = false;
    try {
        const QStringList args = app.arguments();
        const bool one =
            args.contains(QStringLiteral("sqlite")) || args.contains(QStringLiteral("postgresql"));
        for (const char* backend : {"sqlite", "postgresql"}) {
            if (one && !args.contains(QString::fromLatin1(backend))) continue;
            if (qstrcmp(backend, "postgresql") == 0 && qEnvironmentVariableIsEmpty("ZANTHE_TEST_PG_PORT")) {
                std::printf("postgresql  (skipped: ZANTHE_TEST_PG_PORT not set)\n");
                continue;
            }
            // Set before printYear asks for its fresh database, so that the database belongs to
            // this backend.
            qputenv("ZANTHE_TEST_DB", backend);
            printYear(backend, size, &over);
            if (!args.contains(QStringLiteral("--print-only"))) postIntoYear(backend, size);
            testsupport::cleanupDatabases();
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return over ? 2 : 0;
}
