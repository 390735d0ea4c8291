// The legacy master-data import over the masters of the shop's year written as the
// older system's files, each imported into a fresh database: 20,000 customers from
// cust.dbf and from the text file, 20,000 vendors from the text file (< 10 s each) and
// 5,000 staff from empno.dbf (< 3 s).

#include "bench_support.h"
#include "db/db.h"
#include "import/legacy_import.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using import_::Master;
using import_::SourceKind;

bool importFigure(const char* what, Master master, SourceKind kind, const QString& file, int expected,
                  double limitMs) {
    testsupport::freshDatabase();
    const import_::RunDescription& run = *import_::FindRun(master, kind);
    QElapsedTimer t;
    t.start();
    import_::ImportCounts counts;
    import_::RunImport(run, import_::ReadSource(run, file, QString()), counts);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool ok = ms < limitMs && counts.imported == expected;
    std::printf("%-40s %10.1f ms  (limit %.0f ms, %d of %d imported) %s\n", what, ms, limitMs, counts.imported,
                counts.total, ok ? "ok" : "TOO SLOW OR ROWS LOST");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::ShopYearSize size;
    size.customers = 20000;
    size.vendors = 20000;
    size.salespeople = 5000;
    const bench::LegacyFiles files = bench::WriteLegacyFiles(size, dir.path());
    return bench::OnBothBackends([&](const char* backend) {
        std::printf("== legacy import on %s\n", backend);
        bool ok = importFigure("20,000 customers from cust.dbf", Master::Customer, SourceKind::Dbf,
                               files.customerDbf, 20000, 10000);
        // The text runs number no rows: those without a code are refused.
        ok &= importFigure("20,000 customers from the text file", Master::Customer, SourceKind::Txt,
                           files.customerText, 19800, 10000);
        ok &= importFigure("20,000 vendors from the text file", Master::Vendor, SourceKind::Txt, files.vendorText,
                           19800, 10000);
        ok &= importFigure("5,000 staff from empno.dbf", Master::Staff, SourceKind::Dbf, files.staffDbf, 5000, 3000);
        return ok ? 0 : 2;
    });
}
