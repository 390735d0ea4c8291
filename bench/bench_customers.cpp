// Customer roster figures: 20,000 customers laid out as the list roster and written to
// PDF (beside the plain writer, at least twice as quick), and the same customers exported
// to a workbook.
//   zanthe_bench_customers [pdf-path]   (the PDF is kept when a path is given)

#include "db/db.h"
#include "masters/customer_rosters.h"
#include "report/output.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

// Measures four steps over one set of generated customers: the insert, the roster layout, the PDF
// written by two writers, and the workbook export. The steps depend on each other: the committed
// rows feed the layout, and the one laid-out document feeds both PDF writers. One timer is
// restarted before each step, and its reading is stored before anything is printed. Speeds are
// printed only; no figure changes the exit code.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Without a path the PDF goes into the temporary directory, which is removed with dir at the
    // end. The plain PDF and the workbook go there in either case.
    const QString pdfPath =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("roster.pdf"));

    testsupport::freshDatabase();
    const int customers = 20000;
    QElapsedTimer t;
    t.start();
    {
        // One transaction round all the inserts, so that the rows are not committed one at a time;
        // the commit is part of the insert time.
        db::Transaction tx;
        QSqlQuery q(db::connection());
        q.prepare(
            QStringLiteral("INSERT INTO \"客戶資料\" (\"客戶代號\", \"客戶簡稱\", \"電話1\", \"傳真號碼\", "
                           "\"行動電話\", \"統一編號\", \"聯絡人\", \"郵遞區號\", \"通訊地址\", \"結帳日\") "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= customers; ++i) {
            // The values fill the placeholders by position, so this list must keep the column
            // order of the INSERT. Customer 42 gets the code C00042, the phone 02-20000042 and the
            // number 00000294 (42 * 7 padded to eight digits).
            for (const QVariant& v : QVariantList{
                     QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("客戶%1印刷").arg(i),
                     QStringLiteral("02-2%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("02-2999-0000"),
                     QStringLiteral("0912-000-000"), QStringLiteral("%1").arg(i * 7, 8, 10, QLatin1Char('0')),
                     QStringLiteral("王小明"), QStringLiteral("100"),
                     QStringLiteral("台北市中正區重慶南路一段%1號").arg(i), QStringLiteral("31")})
                q.addBindValue(v);
            q.exec();
        }
        tx.commit();
    }
    std::printf("insert    %5d customers  %8.3f s\n", customers, t.nsecsElapsed() / 1e9);

    // Shared by the roster and the workbook export, so both figures cover the same selection.
    const masters::RosterFilterTexts all{QString(), masters::PadRangeTo(QString(), 10), {}, {}, {}};
    t.restart();
    auto roster = masters::MakeCustomerRoster(masters::CustomerRosterKind::List, all,
                                              {QStringLiteral("大成印刷"), QStringLiteral("104/08/15")});
    const report::Document doc = roster->run();
    const double layoutS = t.nsecsElapsed() / 1e9;
    std::printf("layout    %5lld pages      %8.3f s  %8.0f pages/s\n", qlonglong(doc.pages.size()), layoutS,
                doc.pages.size() / layoutS);

    // The plain writer first: the quick one leaves the allocator holding freed memory.
    t.restart();
    report::writePdfPlain(doc, dir.filePath(QStringLiteral("roster-plain.pdf")));
    const double plainS = t.nsecsElapsed() / 1e9;
    std::printf("pdf plain %5lld pages      %8.3f s  %8.0f pages/s\n", qlonglong(doc.pages.size()), plainS,
                doc.pages.size() / plainS);
    t.restart();
    report::writePdf(doc, pdfPath);
    const double pdfS = t.nsecsElapsed() / 1e9;
    // The ratio is the plain time over the quick one: 3.0 s against 1.2 s prints 2.50x. The file
    // size is in whole KB, rounded down.
    std::printf("pdf       %5lld pages      %8.3f s  %8.0f pages/s  (%lld KB)  %.2fx plain (target 2x)\n",
                qlonglong(doc.pages.size()), pdfS, doc.pages.size() / pdfS, QFile(pdfPath).size() / 1024,
                plainS / pdfS);

    t.restart();
    // The export is given the filter and not doc, so its time includes fetching the customers
    // again. The count it returns is the basis of the rows per second.
    const int n =
        masters::ExportCustomerRoster(dir.filePath(QStringLiteral("roster.xlsx")), QStringLiteral("印地址"),
                                      false, all, QStringLiteral("大成印刷"), QStringLiteral("104/08/15"));
    const double xlsxS = t.nsecsElapsed() / 1e9;
    std::printf("workbook  %5d customers  %8.3f s  %8.0f rows/s\n", n, xlsxS, n / xlsxS);
    testsupport::cleanupDatabases();
    return 0;
}
