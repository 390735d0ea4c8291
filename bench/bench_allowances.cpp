// Allowance certificates printed from a shop's year on SQLite: 500 certificates (1,000
// pages of four copies) through the print run, laid out for the preview (< 3 s), and
// streamed to a PDF file (< 15 s; at least twice as many pages a second as the plain writer).
//   zanthe_bench_allowances [pdf-path]   (the PDF is kept when a path is given)

#include "billing/allowance_form.h"
#include "billing/allowance_store.h"
#include "db/db.h"
#include "report/output.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
bool figure(const char* what, double ms, double limitMs) {
    const bool ok = ms < limitMs;
    std::printf("%-40s %10.1f ms  (limit %.0f ms) %s\n", what, ms, limitMs, ok ? "ok" : "TOO SLOW");
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qputenv("ZANTHE_TEST_DB", "sqlite");
    bool ok = true;
    try {
        testsupport::freshDatabase();
        bench::ShopYearSize size;
        size.allowances = 500;
        bench::GenerateMasters(size);
        bench::GenerateAllowances(size);

        const billing::CertificateRange all{QStringLiteral("-9"), {}};
        QElapsedTimer t;
        t.start();
        const int rows = billing::fillCertificatePrintRows(all);
        ok &= figure("print run (work table, 500 certificates)", double(t.nsecsElapsed()) / 1e6, 1000);

        t.restart();
        billing::AllowanceForm preview(all);
        const report::Document doc = preview.run();
        ok &= figure("laid out for the preview", double(t.nsecsElapsed()) / 1e6, 3000);
        std::printf("%-40s %10d rows, %lld pages\n", "", rows, qlonglong(doc.pages.size()));
        ok &= doc.pages.size() == 1000;

        QTemporaryDir dir;
        const QString path =
            app.arguments().size() > 1 ? app.arguments().at(1) : dir.filePath("allowances.pdf");
        // The plain writer first: the quick one leaves the allocator holding freed memory.
        t.restart();
        billing::AllowanceForm plain(all);
        report::writePdfPlain(plain, dir.filePath("allowances-plain.pdf"), QStringLiteral("折讓證明單"));
        const double plainMs = double(t.nsecsElapsed()) / 1e6;
        figure("written to PDF by the plain writer", plainMs, 15000);
        t.restart();
        billing::AllowanceForm pdf(all);
        report::writePdf(pdf, path, QStringLiteral("折讓證明單"));
        const double pdfMs = double(t.nsecsElapsed()) / 1e6;
        ok &= figure("written to PDF (streamed)", pdfMs, 15000);
        std::printf("%-40s %10.2fx the plain writer's pages a second (target 2x) %s\n", "", plainMs / pdfMs,
                    plainMs / pdfMs >= 2 ? "ok" : "UNDER");
        std::printf("%-40s %10lld KB\n", "", qlonglong(QFileInfo(path).size() / 1024));
        db::closeConnection();
        testsupport::cleanupDatabases();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}
