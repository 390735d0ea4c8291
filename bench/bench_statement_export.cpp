// Statement workbooks: a month of 1,500 statements (20,000 lines) read by the run's query
// and written to one workbook, tables 1 and 2, on SQLite and (when ZANTHE_TEST_PG_PORT is
// set) PostgreSQL. Target: under 1.5 s a workbook, memory flat while the sheet is written.
// Beside it, in the same run, the naive export: every line of the view read and the
// month's picked out here, then the same sheet.

#include "bench_support.h"
#include "billing/statement_export.h"
#include "billing/statement_store.h"
#include "db/db.h"
#include "naive_statement_rows.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Resident and peak memory of this process, in MB.
double statusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.customers = 1500;
    size.statementCustomers = 1500;
    size.statementLines = 20000;
    QElapsedTimer t;
    t.start();
    bench::GenerateMasters(size);
    bench::GenerateStatementMonth(size);
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-40s %10.3f s\n", backend, "generate the month", t.nsecsElapsed() / 1e9);

    billing::StatementRequest r;
    r.dateFrom = r.dateTo = bench::StatementMonth(size);
    r.largeType = true;
    r.thousandRunsAtLeastOne = true;
    r.first = {QStringLiteral("大成印刷"), QStringLiteral("台北市中正區重慶南路一段1號"),
               QStringLiteral("02-2311-0000"), QStringLiteral("02-2311-0001")};
    r.second = r.first;
    r.remark = QStringLiteral("請於每月25日前付款，謝謝。");

    t.restart();
    const int queried = int(billing::StatementRows(r).rows.size());
    std::printf("%-11s %-40s %10.3f s  (%d lines)\n", backend, "  the query alone", t.nsecsElapsed() / 1e9,
                queried);

    QTemporaryDir dir;
    int status = 0;
    for (int table : {1, 2}) {
        r.table = table;
        const QString path = dir.filePath(QStringLiteral("t%1.xlsx").arg(table));
        const double before = statusMb("VmRSS:");
        t.restart();
        const int lines = billing::ExportStatementWorkbook(r, billing::StatementExportFor(r), path);
        const double s = t.nsecsElapsed() / 1e9;
        const bool ok = s < 1.5 && lines == size.statementLines;
        status = ok ? status : 2;
        const double after = statusMb("VmRSS:");
        t.restart();
        const int naiveLines =
            billing::ExportStatementRows(r, billing::StatementExportFor(r), bench::NaiveStatementRows(r),
                                         dir.filePath(QStringLiteral("naive.xlsx")));
        const double naive = t.nsecsElapsed() / 1e9;
        std::printf(
            "%-11s %-40s %10.3f s  %s  naive %.3f s, %.1fx  (%d lines, %.1f MB file, RSS %.0f -> %.0f MB, "
            "peak %.0f MB)\n",
            backend, qPrintable(QStringLiteral("table %1 workbook, query to saved file").arg(table)), s,
            ok ? "(under 1.5 s)" : "(OVER 1.5 s)", naive, naive / std::max(s, 1e-6), lines,
            QFileInfo(path).size() / 1e6, before, after, statusMb("VmHWM:"));
        if (naiveLines != lines)
            std::printf("%-11s   the naive export wrote %d lines\n", backend, naiveLines);
    }
    db::closeConnection();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
