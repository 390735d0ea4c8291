// The legacy customer import: 20,000 customers of the shop's year written as cust.dbf
// and as a text file, each imported into a fresh database (limit 10 s).

#include "db/db.h"
#include "import/legacy_import.h"
#include "bench_support.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using import_::SourceKind;

bool importFigure(const char* what, SourceKind kind, const QString& file, int expected) {
    testsupport::freshDatabase();
    const import_::RunDescription& run = *import_::FindRun(import_::Master::Customer, kind);
    QElapsedTimer t;
    t.start();
    import_::ImportCounts counts;
    import_::RunImport(run, import_::ReadSource(run, file, QString()), counts);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool ok = ms < 10000 && counts.imported == expected;
    std::printf("%-44s %10.1f ms  (limit 10000 ms, %d of %d imported) %s\n", what, ms, counts.imported,
                counts.total, ok ? "ok" : "TOO SLOW OR ROWS LOST");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::ShopYearSize size;
    size.customers = 20000;
    const bench::LegacyCustomerFiles files = bench::WriteLegacyCustomerFiles(size, dir.path());
    return bench::OnBothBackends([&](const char* backend) {
        std::printf("== legacy import on %s\n", backend);
        bool ok = importFigure("20,000 customers from cust.dbf", SourceKind::Dbf, files.dbf, 20000);
        // The text run assigns no codes: the rows without one are refused.
        ok &= importFigure("20,000 customers from the text file", SourceKind::Txt, files.text, 19800);
        return ok ? 0 : 2;
    });
}
