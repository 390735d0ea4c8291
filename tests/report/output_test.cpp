#include "example_layouts.h"
#include "report/output.h"
#include "report/preview.h"
#include "testdb.h"
#include "testmain.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <sys/stat.h>

using namespace report;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void setAmountRows(examples::AmountList& r, int rows) {
    QVector<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data << QVariantList{QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                             QStringLiteral("客戶名稱%1").arg(i), QString::number(i * 12.5),
                             QStringLiteral("1130506")};
    r.setRows(
        {QStringLiteral("代號"), QStringLiteral("名稱"), QStringLiteral("金額"), QStringLiteral("日期")},
        data);
}

Document amountList(int rows) {
    examples::AmountList r(QStringLiteral("大成印刷"));
    setAmountRows(r, rows);
    return r.run();
}

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pdfHoldsTheChineseTextsInKaiAndMing() {
        const Document doc = amountList(40);
        const QString path = testsupport::scratchDir() + QStringLiteral("/list.pdf");
        writePdf(doc, path, QStringLiteral("金額明細表"));
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("大成印刷 － 金額明細表")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("客戶名稱40")));
        QVERIFY(text.contains(QStringLiteral("113/05/06")));
        QVERIFY(text.contains(QStringLiteral("第 2 頁，共 2 頁")));
        const QString fonts = run(QStringLiteral("pdffonts"), {path});
        QVERIFY2(fonts.contains(QStringLiteral("UKai")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("UMing")), qPrintable(fonts));
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    }

    void failedPdfLeavesTheEarlierFile() {
        const QString path = testsupport::scratchDir() + QStringLiteral("/keep.pdf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier");
        f.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writePdf(Document{}, path));
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            writePdf(amountList(1), testsupport::scratchDir() + QStringLiteral("/no/such/dir/x.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    }

    // Straight from the report, a page at a time; a new file as any new file is made.
    void pdfAndPrinterStreamedFromTheReport() {
        examples::AmountList r(QStringLiteral("大成印刷"));
        setAmountRows(r, 100);
        const QString path = testsupport::scratchDir() + QStringLiteral("/streamed.pdf");
        QFile::remove(path);
        const mode_t old = ::umask(022);
        const int rows = writePdf(r, path, QStringLiteral("金額明細表"));
        ::umask(old);
        QCOMPARE(rows, 100);
        QCOMPARE(int(QFile::permissions(path) & 0x7777),
                 int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                     QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))));
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("第 3 頁，共 3 頁")), qPrintable(text.right(400)));
        QVERIFY(text.contains(QStringLiteral("客戶名稱100")));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = testsupport::scratchDir() + QStringLiteral("/streamed-printed.pdf");
        printer.setOutputFileName(printed);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        QVERIFY(printReport(r, printer));
        QVERIFY(run(QStringLiteral("pdfinfo"), {printed})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
        QVERIFY(run(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")})
                    .contains(QStringLiteral("第 2 頁，共 3 頁")));

        // No rows: nothing to write, and no file.
        r.setRows({QStringLiteral("代號")}, {});
        const QString none = testsupport::scratchDir() + QStringLiteral("/none.pdf");
        QCOMPARE(writePdf(r, none), 0);
        QVERIFY(!QFile::exists(none));
    }

    void printerGetsEachPagesPaper() {
        // Two layouts in one job: A4 list pages, then a half-letter page.
        Document doc = amountList(1);
        class Slip : public Report {
        public:
            Slip() {
                static const SectionDef sections[] = {{"Detail", Detail, 500}};
                static const ControlDef controls[] = {
                    {"Detail", "txt", Field, 0, 0, 3000, 300, "", Left, "n"}};
                define(sections, controls);
                page.setHalfLetter();
                page.setMargins(400, 600, 200, 0);
                setRows({QStringLiteral("n")}, {{QStringLiteral("簽回聯")}});
            }
        } slip;
        doc.append(slip.run());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = testsupport::scratchDir() + QStringLiteral("/printed.pdf");
        printer.setOutputFileName(path);
        QVERIFY(printDocument(doc, printer));
        const QString info =
            run(QStringLiteral("pdfinfo"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), path});
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Page +1 size: +595[.\\d]* x 84[12][.\\d]*"))),
            qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +612 x 396"))),
                 qPrintable(info));
        QVERIFY(
            run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).contains(QStringLiteral("簽回聯")));
        // The printer dialog's page range: only the second page.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        QVERIFY(printDocument(doc, printer));
        QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
        QVERIFY(
            run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).contains(QStringLiteral("簽回聯")));
    }

    void pageImageDrawsInk() {
        const Document doc = amountList(3);
        const QImage img = pageImage(doc.pages[0], 72);
        QCOMPARE(img.size(), QSize(qRound(11906 / 20.0), qRound(16838 / 20.0)));
        // The heading's rule at 400 + 1170 twips runs dark across the page.
        const int y = qRound((400 + 1170) / 20.0);
        QVERIFY(qGray(img.pixel(img.width() / 2, y)) < 128 || qGray(img.pixel(img.width() / 2, y + 1)) < 128);
        QCOMPARE(qGray(img.pixel(5, 5)), 255);
    }

    // A heading spread with blanks and wider than its box stays inside the box; a
    // text without blanks keeps its glyphs as they are.
    void spreadHeadingStaysInItsBox() {
        Page page;
        page.width = 4000;
        page.height = 1000;
        Item heading;
        heading.x = 200;
        heading.y = 200;
        heading.w = 1890;
        heading.h = 270;
        heading.align = Align::Center;
        heading.font = Font::parse(QStringLiteral("新細明體 14"));
        heading.text = QStringLiteral("客    戶    簡    稱");
        page.items << heading;
        const QImage img = pageImage(page, 144);
        const double s = 144 / 1440.0;
        auto inkBetween = [&](int fromTwips, int toTwips) {
            for (int x = qRound(fromTwips * s); x < qRound(toTwips * s); ++x)
                for (int y = qRound(200 * s); y < qRound(470 * s); ++y)
                    if (qGray(img.pixel(x, y)) < 160) return true;
            return false;
        };
        QVERIFY(inkBetween(200, 2090));
        QVERIFY(!inkBetween(0, 200));
        QVERIFY(!inkBetween(2090, 4000));
    }

    void previewPagesAndSavesPdf() {
        PreviewWindow w(amountList(100), nullptr, QStringLiteral("金額明細表"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* label = w.findChild<QLabel*>(QStringLiteral("lblPage"));
        QCOMPARE(w.pageCount(), 3);
        QCOMPARE(label->text(), QStringLiteral("第 1 頁，共 3 頁"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QCOMPARE(w.currentPage(), 3);
        QCOMPARE(label->text(), QStringLiteral("第 3 頁，共 3 頁"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdPrevious")), Qt::LeftButton);
        QCOMPARE(w.currentPage(), 2);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdFirst")), Qt::LeftButton);
        QCOMPARE(w.currentPage(), 1);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdLast")), Qt::LeftButton);
        QCOMPARE(w.currentPage(), 3);
        w.setZoom(1.0);
        // The page view takes its new size once the layout has run (the window may be narrower).
        QWidget* page = w.findChild<QScrollArea*>(QStringLiteral("pagesView"))->widget();
        QTRY_VERIFY(page->grab().width() >= qRound(11906 / 1440.0 * w.logicalDpiX()) - 2);
        w.setZoom(0);
        const QString path = testsupport::scratchDir() + QStringLiteral("/preview.pdf");
        QVERIFY(w.saveAsPdf(path));
        QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
    }
};

ZANTHE_TEST_CLASS(ReportOutputTest)
#include "output_test.moc"
