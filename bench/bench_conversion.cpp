// The conversion of an older database: a shop's year (the default size) handed
// through the source interface and converted into a fresh database (limit 60 s), on
// SQLite and (when ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "admin/passwords.h"
#include "bench_support.h"
#include "db/db.h"
#include "maintenance/conversion_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <cstdio>

namespace {

// Every converted table of the current database, values as text.
maintenance::MemorySource readAll(qint64& rows) {
    maintenance::MemorySource src;
    for (const QString& table : maintenance::ConvertedTables()) {
        QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1").arg(db::ident(table)));
        maintenance::SourceTable t;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            t.columns << rec.fieldName(i);
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < rec.count(); ++i)
                values << (q.isNull(i) ? QVariant() : QVariant(q.value(i).toString()));
            t.rows << values;
        }
        rows += t.rows.size();
        src.add(table, std::move(t));
    }
    return src;
}

int run(const char* backend) {
    admin::useMinimumHashCostForTests();
    testsupport::freshDatabase();
    bench::ShopYearSize size; // the default year
    bench::GenerateShopYear(size);
    qint64 rows = 0;
    const maintenance::MemorySource source = readAll(rows);
    testsupport::freshDatabase();
    maintenance::ConversionOptions options;
    options.askAdminPassword = [] { return QStringLiteral("bench"); };
    QElapsedTimer t;
    t.start();
    const maintenance::ConversionResult r = maintenance::ConvertOldDatabase(source, options, {});
    const double ms = double(t.elapsed());
    std::printf("%-11s   %lld rows\n", backend, static_cast<long long>(rows));
    if (!r.done) {
        std::printf("%-11s   conversion failed: %s\n", backend, qPrintable(r.error));
        return 2;
    }
    return bench::Figure(backend, "conversion of a shop's year", ms, 60000) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
