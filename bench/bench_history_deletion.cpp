// The history deletion of the oldest twelve months of a default shop year, the
// copy included on SQLite (limit 15 s), on SQLite and (when ZANTHE_TEST_PG_PORT
// is set) PostgreSQL. Every deletion is one statement; no row comes into the program.

#include "bench_support.h"
#include "core/whole_file.h"
#include "db/db.h"
#include "db/sqlite_files.h"
#include "maintenance/history_deletion.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// The year-month eleven months after the oldest order's month.
QString twelfthMonth() {
    const QString first = db::scalar(QStringLiteral(R"(SELECT MIN("接單日期") FROM "訂單作業")")).toString();
    int y = first.left(3).toInt(), m = first.mid(3, 2).toInt() + 11;
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
    return QStringLiteral("%1%2").arg(y, 3, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size; // the default year
    bench::GenerateShopYear(size);
    testsupport::insertRow(QStringLiteral("使用者資料"), {QStringLiteral("使用者"), QStringLiteral("管理者")},
                           QStringList{QStringLiteral("bench"), QStringLiteral("Y")});
    const QString ym = twelfthMonth();
    const int before = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt();
    const QString copy = QDir(testsupport::scratchDir()).filePath(QStringLiteral("history-bench.db"));
    if (db::backend() == db::Backend::SQLite) { // the copy's share of the figure
        db::closeConnection();
        QElapsedTimer c;
        c.start();
        QString error;
        db::compactSqliteFile(db::settings().sqliteFile, copy + QStringLiteral(".probe"), &error,
                              core::SqliteCopyWriter());
        std::printf("%-11s   copy alone %8.0f ms\n", backend, double(c.elapsed()));
    }
    QElapsedTimer t;
    t.start();
    const maintenance::DestructiveResult r =
        maintenance::DeleteHistory(ym, QStringLiteral("bench"), copy, [](const QString&) { return true; });
    const double ms = double(t.elapsed());
    const int after = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt();
    std::printf("%-11s   up to %s: orders %d -> %d\n", backend, qPrintable(ym), before, after);
    if (r.kind != maintenance::DestructiveResult::Done) {
        std::printf("%-11s   failed: %s\n", backend, qPrintable(r.message));
        return 2;
    }
    return bench::Figure(backend, "history deletion of twelve months", ms, 15000) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
