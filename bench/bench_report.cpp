// Report and workbook figures, with the peak memory (resident) after each:
//  - a 10,000-page list from a query streamed to PDF (count pass, then a page at a time);
//  - the same list cut to 2,858 pages, laid out whole and then written (what the preview
//    keeps, and how every PDF was written before streaming); then its PDF alone by the
//    plain writer and by the quick one (at least twice the pages a second);
//  - a 100,000-row × 10-column workbook.
//   zanthe_bench_report [pdf-path]   (the streamed PDF is kept when a path is given)

#include "db/db.h"
#include "office/workbook.h"
#include "report/output.h"
#include "report/report.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// The list of the tests' example: heading on every page, one line per row, count at the end.
class BenchList : public report::Report {
public:
    BenchList() {
        using namespace report;
        static const SectionDef sections[] = {
            {"GroupHeader1", GroupHeader, 1725, "", RepeatOnEveryPage},
            {"Detail", Detail, 375},
            {"GroupFooter1", GroupFooter, 675},
            {"PageFooter", PageFooter, 300},
        };
        static const ControlDef controls[] = {
            {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center,
             "大成印刷 － 金額明細表"},
            {"GroupHeader1", "lbl頁次", Label, 8280, 720, 1620, 270, "", Left, "頁　　次："},
            {"GroupHeader1", "txt頁次", Label, 9900, 720, 900, 270, "", Left, kPage},
            {"GroupHeader1", "Line1", Line, 90, 1170, 10710, 0, "", Left, "", "", 3},
            {"GroupHeader1", "lbl代號", Label, 90, 1260, 1980, 270, "", Center, "代　號"},
            {"GroupHeader1", "lbl名稱", Label, 2160, 1260, 3510, 270, "", Center, "名　稱"},
            {"GroupHeader1", "lbl金額", Label, 5760, 1260, 2250, 270, "", Center, "金　額"},
            {"GroupHeader1", "lbl日期", Label, 8100, 1260, 2250, 270, "", Center, "日　期"},
            {"GroupHeader1", "Line2", Line, 90, 1710, 10710, 0},
            {"Detail", "txt代號", Field, 90, 90, 1980, 270, "", Left, "代號"},
            {"Detail", "txt名稱", Field, 2160, 90, 3510, 270, "", Left, "名稱"},
            {"Detail", "txt金額", Field, 5760, 90, 2250, 270, "", Right, "金額", "#,##0.00"},
            {"Detail", "txt日期", Field, 8100, 90, 2250, 270, "", Center, "日期", "###/##/##"},
            {"GroupFooter1", "txt件數", Label, 90, 90, 3000, 270},
            {"PageFooter", "txt頁數", Label, 90, 0, 10710, 270, "新細明體 9", Center,
             "第 {page} 頁，共 {pages} 頁"},
        };
        define(sections, controls, "新細明體 11");
        page.paper = A4;
        page.setMargins(300, 400, 200, 1000);
    }

protected:
    void reportStart() override { rows_ = 0; }
    void format(report::Section& s) override {
        if (s.name == u"Detail") ++rows_;
        if (s.name == u"GroupFooter1")
            s[QStringLiteral("txt件數")].text = QStringLiteral("合計 %1 件").arg(rows_);
    }

private:
    int rows_ = 0;
};

// 35 lines a page: the list's rows, generated in an SQLite file.
const int kRowsPerPage = 35;

void makeRows(int rows) {
    db::execRaw(
        QStringLiteral("CREATE TABLE list AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < %1) SELECT printf('C%06d', i) AS \"代號\", '客戶名稱' || i AS \"名稱\", "
                       "printf('%.2f', i * 1.25) AS \"金額\", '1130506' AS \"日期\" FROM n")
            .arg(rows - 1));
}

void listFrom(BenchList& list, int rows) {
    list.setQuery(
        QStringLiteral("SELECT \"代號\", \"名稱\", \"金額\", \"日期\" FROM list ORDER BY \"代號\" LIMIT ?"),
        {rows});
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pdfPath =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("list.pdf"));
    db::Settings settings;
    settings.sqliteFile = dir.filePath(QStringLiteral("bench.db"));
    db::configure(settings);
    makeRows(10000 * kRowsPerPage);
    std::printf("rows      %6d made                                peak %ld MB\n", 10000 * kRowsPerPage,
                peakMb());

    QElapsedTimer t;
    t.start();
    {
        BenchList list;
        listFrom(list, 10000 * kRowsPerPage);
        report::writePdf(list, pdfPath);
    }
    const double streamS = t.nsecsElapsed() / 1e9;
    int pages = 0;
    {
        BenchList list;
        listFrom(list, 10000 * kRowsPerPage);
        pages = list.count().pages;
    }
    std::printf("streamed  %6d pages  pdf   %8.3f s  %6.0f pages/s  peak %ld MB  (%lld KB)\n", pages, streamS,
                pages / streamS, peakMb(), QFile(pdfPath).size() / 1024);

    t.restart();
    BenchList kept;
    listFrom(kept, 2858 * kRowsPerPage);
    const report::Document doc = kept.run();
    const double layoutS = t.nsecsElapsed() / 1e9;
    report::writePdf(doc, dir.filePath(QStringLiteral("kept.pdf")));
    const double keptS = t.nsecsElapsed() / 1e9;
    std::printf("kept      %6lld pages  pdf   %8.3f s  %6.0f pages/s  peak %ld MB  (layout %.3f s)\n",
                qlonglong(doc.pages.size()), keptS, doc.pages.size() / keptS, peakMb(), layoutS);
    // The PDF alone, the plain writer beside the quick one. The quick writer above already
    // left the allocator holding freed memory, which flatters the plain figure if anything.
    t.restart();
    report::writePdfPlain(doc, dir.filePath(QStringLiteral("plain.pdf")));
    const double plainS = t.nsecsElapsed() / 1e9;
    t.restart();
    report::writePdf(doc, dir.filePath(QStringLiteral("quick.pdf")));
    const double quickS = t.nsecsElapsed() / 1e9;
    std::printf("pdf only  %6lld pages  plain %6.0f pages/s, quick %6.0f pages/s: %.2fx (target 2x)\n",
                qlonglong(doc.pages.size()), doc.pages.size() / plainS, doc.pages.size() / quickS,
                plainS / quickS);

    const long before = peakMb();
    t.restart();
    {
        office::Workbook book(dir.filePath(QStringLiteral("bench.xlsx")));
        office::Sheet& s = book.addSheet(QStringLiteral("明細"));
        s.setColumnWidth(0, 9, 12);
        for (int r = 0; r < 100000; ++r) {
            s.setText(r, 0, QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0')));
            s.setText(r, 1, QStringLiteral("客戶%1").arg(r % 997));
            for (int c = 2; c < 10; ++c)
                s.setNumber(r, c, r * 0.5 + c);
            s.style(r, 2).numberFormat = QStringLiteral("#,##0.00");
        }
        book.save();
    }
    const double xlsxS = t.nsecsElapsed() / 1e9;
    std::printf("workbook  100000 rows  %8.3f s  %8.0f rows/s   peak %ld MB (before %ld MB)\n", xlsxS,
                100000 / xlsxS, peakMb(), before);
    return 0;
}
