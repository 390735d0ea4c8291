// Database figures on both backends: open, keyed lookup, a 100,000-row val() sum.
// SQLite always; PostgreSQL when ZANTHE_TEST_PG_PORT names a running server.

#include "bench_support.h"
#include "db/db.h"
#include "db/open.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void report(const char* backend, const char* what, qint64 ns, int times = 1) {
    std::printf("%-11s %-32s %10.3f ms", backend, what, double(ns) / 1e6);
    if (times > 1) std::printf("  (%.1f us each)", double(ns) / 1e3 / times);
    std::printf("\n");
}

void run(const char* name) {
    QElapsedTimer t;
    t.start();
    testsupport::freshDatabase();
    db::connection();
    report(name, "open a fresh database", t.nsecsElapsed());

    db::execRaw(QStringLiteral("CREATE TABLE \"bench\" (\"代號\" TEXT PRIMARY KEY, \"金額\" TEXT)"));
    t.restart();
    {
        db::Transaction tx;
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("INSERT INTO \"bench\" VALUES (?, ?)"));
        for (int i = 0; i < 100000; ++i) {
            q.addBindValue(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
            q.addBindValue(i % 10 == 0 ? QString() : QString::number(i % 1000) + QStringLiteral(".25"));
            q.exec();
        }
        tx.commit();
    }
    report(name, "insert 100,000 rows", t.nsecsElapsed());

    t.restart();
    for (int i = 0; i < 1000; ++i)
        db::scalar(QStringLiteral("SELECT \"金額\" FROM \"bench\" WHERE \"代號\" = ?"),
                   {QStringLiteral("C%1").arg(i * 97 % 100000, 6, 10, QLatin1Char('0'))});
    report(name, "keyed lookup x1000", t.nsecsElapsed(), 1000);

    t.restart();
    const double sum = db::scalar(QStringLiteral("SELECT SUM(val(\"金額\")) FROM \"bench\"")).toDouble();
    report(name, "val() sum of 100,000 rows", t.nsecsElapsed());
    std::printf("%-11s %-32s %.2f\n", name, "  (sum)", sum);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::OnBothBackends([&](const char* backend) {
        run(backend);
        return 0;
    });
}
