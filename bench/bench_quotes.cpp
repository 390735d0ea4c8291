// Quotation figures on SQLite: 1,000 quotations of 20 lines prepared for printing, laid
// out as sheets (target under 2 s) and exported to one workbook (target under 2 s, beside
// the naive export of the same quotations prepared one by one).

#include "db/db.h"
#include "quotes/quote_export.h"
#include "quotes/quote_reports.h"
#include "quotes/quote_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
// Wall time against the target, and the process's CPU time beside it: on a machine busy
// with other work the wall time says more about the machine than about the code.
std::clock_t cpuStart = 0;
std::clock_t cpuEnd = 0; // when set, the figure's CPU time ends here rather than now
bool figure(const char* what, double seconds, double target, const QString& more = {}) {
    const bool ok = target <= 0 || seconds < target;
    const double cpu = double((cpuEnd ? cpuEnd : std::clock()) - cpuStart) / CLOCKS_PER_SEC;
    std::printf("%-28s %8.3f s  cpu %6.3f s  %s%s\n", what, seconds, cpu,
                target > 0 ? (ok ? "(under " : "(OVER ") : "",
                target > 0 ? qPrintable(QString::number(target) + " s) ") : "");
    if (!more.isEmpty()) std::printf("    %s\n", qPrintable(more));
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qputenv("ZANTHE_TEST_DB", "sqlite");
    QTemporaryDir dir;
    bool ok = true;
    try {
        testsupport::freshDatabase();
        bench::ShopYearSize size;
        size.customers = 500;
        size.quotations = 1000;
        QElapsedTimer t;
        t.start();
        cpuStart = std::clock();
        bench::GenerateMasters(size);
        bench::GenerateQuotations(size);
        if (!db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "公司基本資料")")).toInt())
            db::exec(
                QStringLiteral(
                    R"(INSERT INTO "公司基本資料" ("公司名稱", "公司地址", "電話", "傳真") VALUES (?, ?, ?, ?))"),
                {QStringLiteral("大成印刷"), QStringLiteral("台北市中正區重慶南路一段1號"),
                 QStringLiteral("02-2311-0000"), QStringLiteral("02-2311-0001")});
        figure("generate", t.nsecsElapsed() / 1e9, 0);

        t.restart();
        cpuStart = std::clock();
        const db::ListRows rows = quotes::PrepareQuotePrint({quotes::PrintChoice::All});
        figure("print rows", t.nsecsElapsed() / 1e9, 0, QStringLiteral("%1 rows").arg(rows.rows.size()));

        for (bool withPrices : {true, false}) {
            t.restart();
            cpuStart = std::clock();
            quotes::QuoteSheet sheet(withPrices);
            sheet.取得欲列印陣列資料(rows);
            const report::Document doc = sheet.run();
            ok &= figure(withPrices ? "layout, with unit prices" : "layout, without unit prices",
                         t.nsecsElapsed() / 1e9, 2, QStringLiteral("%1 pages").arg(doc.pages.size()));
        }

        t.restart();
        cpuStart = std::clock();
        const QString path = dir.filePath(QStringLiteral("quotes.xlsx"));
        quotes::ExportQuotes(rows, true, path);
        const double exportS = t.nsecsElapsed() / 1e9;
        cpuEnd = std::clock();
        // The naive export, same run, same data: the quotations prepared one by one, as a
        // print of each would, then the same workbook.
        t.restart();
        db::ListRows each;
        QStringList numbers;
        for (const QVariantList& r : rows.rows) {
            const QString n = r.value(rows.columns.indexOf(QStringLiteral("報價單號"))).toString().trimmed();
            if (numbers.isEmpty() || numbers.last() != n) numbers << n;
        }
        for (const QString& n : numbers) {
            db::ListRows one = quotes::PrepareQuotePrint({quotes::PrintChoice::Single, n, {}, {}});
            each.columns = one.columns;
            each.rows += one.rows;
        }
        quotes::ExportQuotes(each, true, dir.filePath(QStringLiteral("naive.xlsx")));
        const double naiveS = t.nsecsElapsed() / 1e9;
        ok &= figure("export to one workbook", exportS, 2,
                     QStringLiteral("%1 KB  naive %2 s (%3 rows), %4x")
                         .arg(QFileInfo(path).size() / 1024)
                         .arg(naiveS, 0, 'f', 3)
                         .arg(each.rows.size())
                         .arg(naiveS / std::max(exportS, 1e-6), 0, 'f', 1));
        db::closeConnection();
        testsupport::cleanupDatabases();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return ok ? 0 : 2;
}
