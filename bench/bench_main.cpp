// Database figures on both backends: open, keyed lookup, a 100,000-row val() sum, and the
// text rule's reading of the statements every write and read with values goes through.
// SQLite always; PostgreSQL when ZANTHE_TEST_PG_PORT names a running server.

#include "bench_support.h"
#include "db/db.h"
#include "db/open.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void report(const char* backend, const char* what, qint64 ns, int times = 1) {
    std::printf("%-11s %-32s %10.3f ms", backend, what, double(ns) / 1e6);
    if (times > 1) std::printf("  (%.2f us each)", double(ns) / 1e3 / times);
    std::printf("\n");
}

void run(const char* name) {
    QElapsedTimer t;
    t.start();
    testsupport::freshDatabase();
    db::connection();
    report(name, "open a fresh database", t.nsecsElapsed());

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
    {
        db::Transaction tx;
        for (int i = 0; i < 1000; ++i)
            db::exec(QStringLiteral("UPDATE \"bench\" SET \"金額\" = ? WHERE \"代號\" = ?"),
                     {QStringLiteral("%1.5").arg(i),
                      QStringLiteral("C%1").arg(i * 97 % 100000, 6, 10, QLatin1Char('0'))});
        tx.commit();
    }
    report(name, "keyed update x1000", t.nsecsElapsed(), 1000);

    // The rule alone: a judged write's values, and a read's, as db::exec hands them over.
    const QVariantList values{QStringLiteral("12.5"), QStringLiteral("C000001")};
    t.restart();
    for (int i = 0; i < 100000; ++i)
        db::checkStatementTexts(QStringLiteral("UPDATE \"bench\" SET \"金額\" = ? WHERE \"代號\" = ?"),
                                values);
    report(name, "text rule, an update x100,000", t.nsecsElapsed(), 100000);
    t.restart();
    for (int i = 0; i < 100000; ++i)
        db::checkStatementTexts(
            QStringLiteral("SELECT \"金額\" FROM \"bench\" WHERE \"代號\" = ? AND \"金額\" <> ?"), values);
    report(name, "text rule, a select x100,000", t.nsecsElapsed(), 100000);

    t.restart();
    const double sum = db::scalar(QStringLiteral("SELECT SUM(val(\"金額\")) FROM \"bench\"")).toDouble();
    report(name, "val() sum of 100,000 rows", t.nsecsElapsed());
    std::printf("%-11s %-32s %.2f\n", name, "  (sum)", sum);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A permanent table, so that the text rule judges what is written into it.
    db::registry().table(QStringLiteral("bench"),
                         QStringLiteral("CREATE TABLE \"bench\" (\"代號\" TEXT PRIMARY KEY, \"金額\" TEXT)"));
    return bench::OnBothBackends([&](const char* backend) {
        run(backend);
        return 0;
    });
}
