// A contract-job save of 100 item lines from 20 vendors into the journal of a
// shop year of about 100,000 vouchers, on both backends: the first save, the
// same save again, and a changed one (new amounts and months).
//   zanthe_bench_contract_jobs [--small] [sqlite|postgresql]   (both backends when none is named)

#include "bench_support.h"
#include "db/db.h"
#include "orders/contract_job_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Times orders::SaveContractJob for one order in a journal already filled with generated vouchers.
// main sets ZANTHE_TEST_DB and calls runContractJobs for each chosen backend; that fills a fresh
// database, gives an order from the middle of the generated ones a completion date and saves two
// sets of lines built by benchJobLines. The order of the saves matters: each timing relies on what
// the one before left stored. The exit code is the worst result of the backends, 2 when a figure
// reaches 100 ms, or 1 on a db::Error.
QVector<orders::ContractJobLine> benchJobLines(int amountStep, const QString& month) {
    QVector<orders::ContractJobLine> lines;
    for (int i = 0; i < 100; ++i) {
        const int vendor = i % 20;
        lines << orders::ContractJobLine{QStringLiteral("裝訂"),
                                         QStringLiteral("第%1道").arg(i + 1),
                                         QStringLiteral("1000"),
                                         QStringLiteral("本"),
                                         QStringLiteral("1.5"),
                                         QString::number(1500 + amountStep * i),
                                         bench::VendorCode(vendor),
                                         bench::VendorName(vendor),
                                         month};
    }
    return lines;
}

// Returns 2 if one of the three figures is 100 ms or more, otherwise 0; a quick figure after a
// slow one does not reset it.
int runContractJobs(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateVouchers(size);
    // Counted before the first save, so the three printed lines name the same journal size,
    // without what the saves add.
    const qlonglong vouchers =
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toLongLong();
    const QString order = bench::OrderNumber(size, size.orders / 2);
    // A completion date, so both vouchers are posted.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = ? WHERE "訂單單號" = ?)"),
             {QStringLiteral("1151215"), order});
    orders::ContractJobHeader header;
    header.pieceName = QStringLiteral("型錄");
    header.quantity = QStringLiteral("1000");
    header.unitPrice = QStringLiteral("12");
    header.subtotal = QStringLiteral("12000");
    header.billingMonth = QStringLiteral("11512");
    const orders::OrderLockInputs locks{
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("admin"), {}};
    int status = 0;
    auto report = [&](const char* what, double ms) {
        std::printf("%-11s contract job, 100 lines of 20 vendors, %-20s into %lld vouchers %8.2f ms%s\n",
                    backend, what, vouchers, ms, ms < 100 ? "" : "  (over 100 ms)");
        if (ms >= 100) status = 2;
    };
    const auto lines = benchJobLines(10, QStringLiteral("11512"));
    const auto changed = benchJobLines(7, QStringLiteral("11601"));
    QElapsedTimer t;
    // Timed once and not as a median: after this call the order has its lines stored, and a repeat
    // would be the next case.
    t.start();
    orders::SaveContractJob(order, header, lines, locks);
    report("the first save", double(t.nsecsElapsed()) / 1e6);
    report("the same save again",
           bench::MedianMs(5, [&] { orders::SaveContractJob(order, header, lines, locks); }));
    // Every run changes the amounts, the months and so both vouchers.
    bool flip = false;
    // The database holds lines at this point, so flip turns true before the first save and changed
    // goes in first. After that the two sets alternate, and no run saves what is already stored.
    report("a changed save", bench::MedianMs(5, [&] {
               flip = !flip;
               orders::SaveContractJob(order, header, flip ? changed : lines, locks);
           }));
    db::closeConnection();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform plugin when constructed. A
    // platform set by the caller is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    // About 100,000 vouchers: the orders' sales vouchers and the hand-entered ones.
    size.orders = 2000;
    size.vouchers = 98000;
    size.receipts = 0;
    // Shrinks only the hand-entered vouchers, 98000 to 9800; the 2000 orders stay.
    if (app.arguments().contains(QStringLiteral("--small"))) size.vouchers /= 10;
    const QStringList args = app.arguments();
    const bool one = args.contains(QStringLiteral("sqlite")) || args.contains(QStringLiteral("postgresql"));
    int status = 0;
    try {
        for (const char* backend : {"sqlite", "postgresql"}) {
            if (one && !args.contains(QString::fromLatin1(backend))) continue;
            // A skipped backend leaves status alone, so a run that skips PostgreSQL can still end
            // with 0.
            if (qstrcmp(backend, "postgresql") == 0 && qEnvironmentVariableIsEmpty("ZANTHE_TEST_PG_PORT")) {
                std::printf("postgresql  (skipped: ZANTHE_TEST_PG_PORT not set)\n");
                continue;
            }
            qputenv("ZANTHE_TEST_DB", backend);
            // The maximum keeps a 2 from SQLite when PostgreSQL then returns 0.
            status = qMax(status, runContractJobs(backend, size));
            testsupport::cleanupDatabases();
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return status;
}
