/*
 * Checks what the report engine finally puts out: PDF files, printer jobs, page images, the
 * preview window and the placing of single texts. Documents come from the example layouts or are
 * put together item by item, go through a writer or painter, and are read back with the pdftotext,
 * pdffonts and pdfinfo tools, from pixels, or through paintedTexts(). Other tests hold the quick
 * PDF writer to the plain one's bytes and look at what is left on disk when a write fails. Sizes
 * are twips, 20 to the point, and many expected values follow from the widths of the fonts, so a
 * change of installed fonts can change results.
 */
#include "core/whole_file.h"
#include "example_layouts.h"
#include "report/output.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>

using namespace report;

namespace {

// Gives the tool's standard output. A tool that cannot start, runs past 60 seconds or exits with
// an error gives a marker text instead, which holds none of the strings the tests look for, so the
// check fails and a printed message names the tool.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void setAmountRows(examples::AmountList& r, int rows) {
    // Row 1 is C0001, 客戶名稱1, 12.5 and 1130506; row 40 is C0040 with 500. The running number in the
    // name lets a test ask for the last row and so know that none after a page break was lost.
    QVector<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data << QVariantList{QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                             QStringLiteral("客戶名稱%1").arg(i), QString::number(i * 12.5),
                             QStringLiteral("1130506")};
    r.setRows(
        {QStringLiteral("代號"), QStringLiteral("名稱"), QStringLiteral("金額"), QStringLiteral("日期")},
        data);
}

// The report object ends with this function; the Document returned is used without it.
Document amountList(int rows) {
    examples::AmountList r(QStringLiteral("大成印刷"));
    setAmountRows(r, rows);
    return r.run();
}

Item text(int x, int y, int w, int h, const QString& s, const QString& font = QStringLiteral("新細明體 11"),
          Align align = Align::Left) {
    // Sets position, text, font and alignment only. Flags such as wrap, vertical, partyName and
    // the pads stay at their defaults, and a case that needs one sets it on the result.
    Item it;
    it.x = x, it.y = y, it.w = w, it.h = h;
    it.text = s;
    it.font = Font::parse(font);
    it.align = align;
    return it;
}

// Pages of the same items with a line of their own each: texts met again on later pages and
// texts met once.
Document pagesOf(const QVector<Item>& items, int pages) {
    Document doc;
    for (int n = 1; n <= pages; ++n) {
        Page p;
        p.width = 11906, p.height = 16838;
        for (const Item& it : items)
            p.items << it;
        // Differs from page to page, for example 第 1 頁 1234.50 and then 第 2 頁 2469.00, so a writer
        // that reuses work for a repeated text must not reuse it here.
        p.items << text(600, 16000, 6000, 300,
                        QStringLiteral("第 %1 頁 %2").arg(n).arg(n * 1234.5, 0, 'f', 2),
                        QStringLiteral("新細明體 9"), Align::Right);
        doc.pages << p;
    }
    return doc;
}

// A PDF without what differs between two runs: its creation date and document id.
QByteArray pdfBytes(const QString& path) {
    // A file that cannot be opened gives empty bytes, so two missing files would compare equal.
    // Callers therefore check the size before they compare.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray b = f.readAll();
    // Covers the creation date in the info dictionary, the three XMP dates, the uuid and the
    // trailer's ID pair. Any other difference between two files still counts as one.
    static const QRegularExpression varying(
        QStringLiteral("(/CreationDate \\(D:[^)]*\\)|<xmp:CreateDate>[^<]*<|<xmp:ModifyDate>[^<]*<|"
                       "<xmp:MetadataDate>[^<]*<|uuid:[0-9a-f-]+|/ID \\[<[0-9a-f]+> <[0-9a-f]+>\\])"));
    // Latin-1 maps each byte to one character and back, so the compressed streams come through the
    // text replacement unchanged. UTF-8 would damage them.
    QString latin = QString::fromLatin1(b);
    latin.replace(varying, QStringLiteral("~"));
    return latin.toLatin1();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without the ending. QFETCH finds a column by the name given to
// addColumn, so the two must agree in name and type.
class ReportOutputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pdfHoldsTheChineseTextsInKaiAndMing() {
        // Forty rows of 375 twips take 15000; with 400 of margin, 1725 of heading and 300 of foot
        // that is 17425, more than the 16838 of A4, so the list has to run to a second page.
        const Document doc = amountList(40);
        const QString path = testsupport::scratchDir() + QStringLiteral("/list.pdf");
        writePdf(doc, path, QStringLiteral("金額明細表"));
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("大成印刷 － 金額明細表")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("客戶名稱40")));
        QVERIFY(text.contains(QStringLiteral("113/05/06")));
        QVERIFY(text.contains(QStringLiteral("第 2 頁，共 2 頁")));
        // The title asks for 標楷體 and the other texts for 新細明體. The PDF must hold UKai and UMing
        // for them, so both have to be installed where this runs.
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
        // A document without pages is an error, unlike a report without rows, for which writePdf
        // returns 0. This is the call aimed at the earlier file; the next one fails because its
        // directory does not exist.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writePdf(Document{}, path));
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            writePdf(amountList(1), testsupport::scratchDir() + QStringLiteral("/no/such/dir/x.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    }

    // The print dialog told to print into a file: the PDF is written whole, and a failed write
    // is shown with the earlier file kept.
    void printToFileFailureIsShown() {
        const QString path = testsupport::scratchDir() + QStringLiteral("/printed.pdf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier");
        f.close();
        ScriptedMessages messages;
        bool chosen = false;
        // Makes the file write fail with ENOSPC whatever the path, so a full disk needs no real
        // one.
        core::setFileWriteFaultForTests([](const QString&) { return ENOSPC; });
        // Has to be set up before printWithDialog, which does not come back until its dialog is
        // closed. Another kind of dialog is rejected and leaves chosen false.
        testsupport::onNextModal([&](QDialog* d) {
            auto* dialog = qobject_cast<QPrintDialog*>(d);
            if (!dialog) return d->reject();
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(path);
            chosen = true;
            dialog->done(QDialog::Accepted);
        });
        QVERIFY(!printWithDialog(amountList(3), nullptr, QStringLiteral("金額明細表")));
        // An empty function takes the fault away again, so that later writes go through.
        core::setFileWriteFaultForTests({});
        // A cancelled dialog could also make printWithDialog return false; this shows that the
        // print was accepted and the write is what failed.
        QVERIFY(chosen);
        QCOMPARE(messages.titles(), QStringList{QStringLiteral("錯誤")});
        // The system error reaches the user as a sentence about disk space followed by the path
        // chosen in the dialog.
        QVERIFY2(messages.last().startsWith(QStringLiteral("磁碟空間不足，檔案無法寫入：") + path),
                 qPrintable(messages.last()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    }

    // Straight from the report, a page at a time; a new file as any new file is made.
    void pdfAndPrinterStreamedFromTheReport() {
        examples::AmountList r(QStringLiteral("大成印刷"));
        setAmountRows(r, 100);
        const QString path = testsupport::scratchDir() + QStringLiteral("/streamed.pdf");
        // A file left by an earlier run could pass on its own permissions, and the check below is
        // about a newly made one.
        QFile::remove(path);
        // The umask belongs to the whole process, so it is set for this one write and put back
        // after it. With 022 a new file of mode 0666 becomes 0644, whatever the umask of the shell
        // that started the tests.
        const mode_t old = ::umask(022);
        const int rows = writePdf(r, path, QStringLiteral("金額明細表"));
        ::umask(old);
        QCOMPARE(rows, 100);
        // Qt keeps owner, user, group and other in one hex digit each, so the mask takes all four.
        // The expected flags are 0644, with the owner's bits also given as the current user's.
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
        // The range picks pages 2 and 3 of the same report object, now run again. The job has two
        // pages, yet they keep their own numbers and the full count: the first printed still reads
        // 第 2 頁，共 3 頁.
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

    // The quick writer draws what the plain one draws, byte for byte.
    void quickPdfHasThePlainBytes_data() {
        QTest::addColumn<Document>("doc");
        // A real list of several pages: the title and labels come back on later pages while the
        // rows differ.
        QTest::newRow("amount list") << amountList(120);
        const QString kai = QStringLiteral("標楷體 16 bold");
        // Blanks at either end matter because they take part in the width when a text is centred
        // or set to the right. The narrow boxes add texts that must be condensed, shrunk or cut,
        // so the quick writer has to take the same fitting decisions.
        QTest::newRow("aligned, with blanks at the ends") << pagesOf(
            {text(600, 600, 4000, 400, QStringLiteral("大成印刷 － 金額明細表"), kai, Align::Center),
             text(600, 1200, 3000, 300, QStringLiteral("  前後有空白  "), {}, Align::Right),
             text(600, 1600, 3000, 300, QStringLiteral("尾端空白   "), {}, Align::Center),
             text(600, 2000, 3000, 300, QStringLiteral("   開頭空白"), {}, Align::Left),
             text(600, 2400, 1000, 300, QStringLiteral("1,234,567.00"), QStringLiteral("Arial 9"),
                  Align::Right),
             text(600, 2800, 800, 300, QStringLiteral("超出框外的一段很長的文字"), {}, Align::Right),
             text(600, 3200, 2160, 300, QStringLiteral("02-20000031(0912-000031)"),
                  QStringLiteral("新細明體 12")),
             text(600, 3600, 1100, 300, QStringLiteral("實　  數"), QStringLiteral("新細明體 16"),
                  Align::Center)},
            3);
        // At 11 pt a full-width character is 220 twips, so six go on a line of 1500. The 25
        // characters need at least five lines, which is more than the 700 of height, and the last
        // ones are left out.
        Item wrapped =
            text(600, 600, 1500, 700, QStringLiteral("這是一段會折行的說明文字，超過框高的部分不印出來。"));
        wrapped.wrap = true;
        Item fits = text(3000, 600, 3000, 1200, QStringLiteral("Short words wrap here and there"),
                         QStringLiteral("Times New Roman 10"), Align::Center);
        fits.wrap = true;
        // Mixes a bare line feed, a carriage return with line feed, and a tab in a wrapped text.
        // The case below also has a line feed and a tab in a text that does not wrap.
        Item lines = text(600, 2000, 4000, 1200, QStringLiteral("第一行\n第二行\r\n第三行\t定位"));
        lines.wrap = true;
        // The first item is listed again at the end, so the same wrapped text is met twice on one
        // page as well as on the pages after.
        QTest::newRow("wrapped and clipped") << pagesOf(
            {wrapped, fits, lines, text(600, 3400, 4000, 300, QStringLiteral("單行\n換行\t定位")), wrapped},
            3);
        // The vertical flag is set by hand because text() does not derive it from the @ in front
        // of the face name.
        Item vertical =
            text(600, 3000, 3000, 400, QStringLiteral("直書ABC文字"), QStringLiteral("@新細明體 12"));
        vertical.vertical = true;
        // The same spread heading stands in a box of 1500 and one of 6000, so a result kept for
        // the text alone, without its width, would show as a difference. The blank and the empty
        // text check that drawing nothing also leaves the same bytes.
        QTest::newRow("narrowed blanks, vertical, underlined")
            << pagesOf({text(600, 600, 1500, 300, QStringLiteral("客    戶    簡    稱"), {}, Align::Center),
                        text(600, 1000, 6000, 300, QStringLiteral("客    戶    簡    稱"), {}, Align::Center),
                        text(600, 1400, 3000, 300, QStringLiteral("有底線的字"),
                             QStringLiteral("新細明體 11 underline")),
                        text(600, 1800, 3000, 300, QStringLiteral("   ")),
                        text(600, 2200, 3000, 300, QString()), vertical},
                       3);
        Item line;
        line.type = Item::Line;
        line.x = 600, line.y = 900, line.w = 9000, line.weight = 3;
        Item box;
        box.type = Item::Box;
        box.x = 600, box.y = 1000, box.w = 9000, box.h = 400, box.sides = 0xA;
        Item picture;
        picture.type = Item::Picture;
        picture.x = 8000, picture.y = 1500, picture.w = 1000, picture.h = 1000;
        picture.image = QImage(20, 20, QImage::Format_RGB32);
        picture.image.fill(Qt::red);
        // Lines, a box and a picture stand between the texts, so a writer that remembers the
        // current font or colour has to notice when other drawing has changed it. The symbols and
        // 𠀋, which takes two UTF-16 units, may need glyphs from a face other than the one asked
        // for.
        QTest::newRow("fonts, lines, boxes and a picture between texts")
            << pagesOf({text(600, 600, 4000, 300, QStringLiteral("Arial bold italic"),
                             QStringLiteral("Arial 10 bold italic")),
                        line, text(600, 1100, 4000, 300, QStringLiteral("框內文字 ½ → ☎ 𠀋")), box, picture,
                        text(600, 1100, 4000, 300, QStringLiteral("標楷體的字"), kai)},
                       4);
    }
    void quickPdfHasThePlainBytes() {
        QFETCH(Document, doc);
        const QString quick = testsupport::scratchDir() + QStringLiteral("/quick.pdf");
        const QString plain = testsupport::scratchDir() + QStringLiteral("/plain.pdf");
        // Both files get the same title, since it is written into the PDF and would otherwise be a
        // difference of its own.
        writePdfPlain(doc, plain, QStringLiteral("比對"));
        writePdf(doc, quick, QStringLiteral("比對"));
        const QByteArray a = pdfBytes(plain), b = pdfBytes(quick);
        // Rules out two empty results, which would pass the comparison below without showing
        // anything.
        QVERIFY(a.size() > 1000);
        QVERIFY2(a == b, qPrintable(QStringLiteral("%1 against %2 bytes").arg(a.size()).arg(b.size())));
    }

    // A report streamed from its rows is painted on a thread of its own by the quick writer,
    // more pages than are kept waiting between the two, and laid out once where no page
    // needs the page count (the card roster); still the plain writer's bytes.
    void streamedQuickPdfHasThePlainBytes_data() {
        QTest::addColumn<bool>("pageCount");
        QTest::addColumn<int>("rows");
        QTest::newRow("page count, one page") << true << 10;
        // 500 rows of 375 twips come to 187500, more than eleven A4 pages even without headings,
        // so pages have to pass between layout and painting many times.
        QTest::newRow("page count, many pages") << true << 500;
        // Here rows are cards, of which at most five fit a page, so 60 of them fill at least
        // twelve pages.
        QTest::newRow("page numbers alone, many pages") << false << 60;
    }
    void streamedQuickPdfHasThePlainBytes() {
        QFETCH(bool, pageCount);
        QFETCH(int, rows);
        examples::AmountList amounts(QStringLiteral("大成印刷"));
        setAmountRows(amounts, rows);
        examples::CardRoster cards;
        QVector<QVariantList> data;
        for (int i = 1; i <= rows; ++i)
            data << QVariantList{QStringLiteral("S%1").arg(i), QStringLiteral("業務%1").arg(i),
                                 QStringLiteral("1120301"),
                                 QStringLiteral("台北市中正區重慶南路一段%1號").arg(i)};
        cards.setRows(examples::CardRoster::columns(), data);
        // The cast gives both branches the type Report; the two layouts are siblings, and the
        // conditional operator finds no common type for them by itself. Both are filled for each
        // case but only the chosen one is run.
        Report& r = pageCount ? static_cast<Report&>(amounts) : cards;
        const QString quick = testsupport::scratchDir() + QStringLiteral("/streamed-quick.pdf");
        const QString plain = testsupport::scratchDir() + QStringLiteral("/streamed-plain.pdf");
        // The same object is run by one writer and then the other, so this also needs a report to
        // start afresh on each run. Both writers return the number of rows printed.
        QCOMPARE(writePdfPlain(r, plain, QStringLiteral("比對")), rows);
        QCOMPARE(writePdf(r, quick, QStringLiteral("比對")), rows);
        const QByteArray a = pdfBytes(plain), b = pdfBytes(quick);
        QVERIFY(a.size() > 1000);
        QVERIFY2(a == b, qPrintable(QStringLiteral("%1 against %2 bytes").arg(a.size()).arg(b.size())));
    }

    // A report failing partway through its pages: the error reaches the caller, the painting
    // stops, and the earlier file stays.
    void streamedReportFailingPartwayLeavesTheEarlierFile() {
        // No page count: its one run is the one painted.
        class Failing : public examples::CardRoster {
        protected:
            // Starts the count again with each run, so the failure comes at the 50th card of
            // whichever run is under way.
            void reportStart() override { rows_ = 0; }
            // The base call keeps the heading's date. The throw comes from the layout side: with
            // at most five cards a page, at least nine pages are complete before card 50, so the
            // failure falls in the middle of the work and not before the first page.
            void format(Section& s) override {
                CardRoster::format(s);
                if (s.name == u"Detail" && ++rows_ == 50) throw std::runtime_error("讀取失敗");
            }

        private:
            int rows_ = 0;
        } r;
        QVector<QVariantList> data;
        for (int i = 1; i <= 60; ++i)
            data << QVariantList{QStringLiteral("S%1").arg(i), QStringLiteral("業務"),
                                 QStringLiteral("1120301"), QStringLiteral("台北市")};
        r.setRows(examples::CardRoster::columns(), data);
        const QString path = testsupport::scratchDir() + QStringLiteral("/failing.pdf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier");
        f.close();
        // The error must come out of writePdf in the calling thread as the runtime_error that was
        // thrown, and not end the program from a worker.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writePdf(r, path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    }

    void printerGetsEachPagesPaper() {
        // Two layouts in one job: A4 list pages, then a half-letter page.
        Document doc = amountList(1);
        // A layout of one band and one field, filled with its single row in the constructor, so
        // run() gives one page. Its paper is what matters here.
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
        // Appending keeps the paper size with the page, so one document can hold A4 and
        // half-letter together.
        doc.append(slip.run());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = testsupport::scratchDir() + QStringLiteral("/printed.pdf");
        printer.setOutputFileName(path);
        QVERIFY(printDocument(doc, printer));
        // Asking for a page range makes pdfinfo print a size for each page instead of one for the
        // file.
        const QString info =
            run(QStringLiteral("pdfinfo"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), path});
        // A4 is 11906 by 16838 twips, or 595.3 by 841.9 points; the pattern leaves room for
        // rounding either way. Half letter is 612 by 396, wider than it is high.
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
        // Prints over the same file, so the page count of 1 and the slip's text show that the
        // first page was left out this time.
        QVERIFY(printDocument(doc, printer));
        QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
        QVERIFY(
            run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).contains(QStringLiteral("簽回聯")));
    }

    void pageImageDrawsInk() {
        const Document doc = amountList(3);
        const QImage img = pageImage(doc.pages[0], 72);
        // At 72 dots to the inch a pixel is 20 twips, which gives 595 by 842.
        QCOMPARE(img.size(), QSize(qRound(11906 / 20.0), qRound(16838 / 20.0)));
        // The heading's rule at 400 + 1170 twips runs dark across the page.
        const int y = qRound((400 + 1170) / 20.0);
        // 1570 twips fall at 78.5 pixels, on the border of two rows, so either row may hold the
        // rule.
        QVERIFY(qGray(img.pixel(img.width() / 2, y)) < 128 || qGray(img.pixel(img.width() / 2, y + 1)) < 128);
        // Pixel 5, 5 lies 100 twips from the corner, inside the margins, and has to stay white.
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
        // Pixels per twip: at 144 dots to the inch it is 0.1, so the box from 200 to 2090 covers
        // columns 20 to 208.
        const double s = 144 / 1440.0;
        // Looks for a dark pixel at the height of the box. The right end is left out, so strips
        // that share an edge do not both test the same column, and the grey limit of 160 passes
        // over faint smoothing.
        auto inkBetween = [&](int fromTwips, int toTwips) {
            for (int x = qRound(fromTwips * s); x < qRound(toTwips * s); ++x)
                for (int y = qRound(200 * s); y < qRound(470 * s); ++y)
                    if (qGray(img.pixel(x, y)) < 160) return true;
            return false;
        };
        // The first check keeps the other two honest: a page with nothing drawn would also have no
        // ink outside the box.
        QVERIFY(inkBetween(200, 2090));
        QVERIFY(!inkBetween(0, 200));
        QVERIFY(!inkBetween(2090, 4000));
    }

    // A one-line text never paints outside its box: as it is when it fits, else its blanks
    // narrowed, then its face condensed to no less than 70 %; past that a figure, and a
    // party's name, is printed smaller (down to 5 pt) and any other text is cut: the characters
    // past the box left out, never part of one, nor part of a figure in it, its closing bracket
    // kept; a figure that not even the smallest size holds gives way to marks. A text keeps
    // its pads clear of its neighbours.
    void oneLineTextPaintsInsideItsBox_data() {
        QTest::addColumn<Item>("item");
        // "as is", "narrowed", "smaller", "marked", "cut" or "smaller, cut"
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("kept"); // cut: the characters printed, blanks left out
        // The names in drawn are plain ASCII; kept holds Chinese and so is read as UTF-8. An empty
        // kept together with cut means that nothing at all is printed.
        const auto add = [](const char* name, Item it, const char* drawn, const char* kept = "") {
            QTest::newRow(name) << it << QString::fromLatin1(drawn) << QString::fromUtf8(kept);
        };
        const QString phone = QStringLiteral("02-20000031(0912-000031)");
        const QString ming = QStringLiteral("新細明體 12");
        // Digits are half as wide as the face is high, 120 twips at 12 pt, so the 24 characters
        // take 2880 and fit 3000.
        add("fits, left", text(600, 600, 3000, 300, phone, ming), "as is");
        add("fits, right", text(600, 600, 3000, 300, phone, ming, Align::Right), "as is");
        add("blanks narrowed",
            text(600, 600, 1890, 300, QStringLiteral("客    戶    簡    稱"), QStringLiteral("新細明體 14"),
                 Align::Center),
            "narrowed");
        add("full-width blanks narrowed",
            text(600, 600, 800, 300, QStringLiteral("樣　　本"), ming, Align::Center), "narrowed");
        // 2160 of 2880 is 75 %, above the floor of 70 %, so condensing alone is enough.
        add("condensed, left", text(600, 600, 2160, 300, phone, ming), "narrowed");
        add("condensed, right", text(600, 600, 2160, 300, phone, ming, Align::Right), "narrowed");
        add("condensed, centred, bold Kai",
            text(600, 600, 2000, 300, QStringLiteral("大成印刷股份有限公司"),
                 QStringLiteral("標楷體 12 bold"), Align::Center),
            "narrowed");
        add("blanks and face",
            text(600, 600, 1100, 300, QStringLiteral("實　  數"), QStringLiteral("新細明體 16"),
                 Align::Center),
            "narrowed");
        // 1000 of 2880 is about 35 %, far below the floor. The text counts as a figure, so it is
        // made smaller and keeps all its characters.
        add("a phone past the floor, left", text(600, 600, 1000, 300, phone, ming), "smaller");
        add("a phone past the floor, right", text(600, 600, 1000, 300, phone, ming, Align::Right), "smaller");
        add("a phone pair with blanks past the floor",
            text(600, 600, 1500, 300, QStringLiteral("(02)2311-0000#123 ( 0912-345-678 )"), ming), "smaller");
        add("an amount past the floor, right",
            text(600, 600, 500, 300, QStringLiteral("9,850,000"), ming, Align::Right), "smaller");
        add("a negative amount past the floor, centred",
            text(600, 600, 500, 300, QStringLiteral("-1,234.56"), ming, Align::Center), "smaller");
        // Ten characters at 5 pt are about 500 twips, and still 350 when condensed to 70 %,
        // against a box of 200. A cut amount would read as another amount, so marks are printed.
        add("an amount not even the smallest size holds",
            text(600, 600, 200, 300, QStringLiteral("12,345,678"), ming, Align::Right), "marked");
        // A full-width character at 12 pt is 240 twips, or 168 at the 70 % floor. Four take 672 of
        // the 800 and a fifth would pass it, so 大成印刷 is left.
        add("a text past the floor, left",
            text(600, 600, 800, 300, QStringLiteral("大成印刷股份有限公司"), ming), "cut", "大成印刷");
        add("a text past the floor, right",
            text(600, 600, 800, 300, QStringLiteral("大成印刷股份有限公司"), ming, Align::Right), "cut",
            "大成印刷");
        // codeAndName makes the cut keep the closing bracket, whose room costs a character: the
        // same text without the flag, further down, keeps 限 but loses the bracket.
        Item label = text(600, 600, 1800, 300, QStringLiteral("C001　[　大成印刷股份有限公司　]"), ming);
        label.codeAndName = true;
        add("a code and a name cut before its closing bracket", label, "cut", "C001[大成印刷股份有]");
        // The cut falls before the opening bracket, so no closing one may be added.
        label.w = 500;
        add("a code and a name cut before its bracket opens", label, "cut", "C001");
        label.w = 3000;
        label.text = QStringLiteral("C001　[　大成印刷（新竹科學園區竹北分公司）　]");
        add("a code and a name cut inside the name's own bracket", label, "cut",
            "C001[大成印刷（新竹科學園區竹北分]");
        // A name's own bracket is its own: cut inside it, the name closes none it lost.
        add("a name cut inside its own bracket",
            text(600, 600, 2200, 300, QStringLiteral("大成印刷（新竹科學園區竹北台元路第12分公司）"), ming),
            "cut", "大成印刷（新竹科學園區竹北");
        add("a text cut before its closing bracket",
            text(600, 600, 1800, 300, QStringLiteral("C001　[　大成印刷股份有限公司　]"), ming), "cut",
            "C001[大成印刷股份有限");
        // The room would allow some digits of the second amount, but a part of them would be a
        // wrong number, so the text ends before it.
        add("a text cut inside a figure of it",
            text(600, 600, 1300, 300, QStringLiteral("16,000,000令 + 16,000,000令"), ming), "cut",
            "16,000,000令+");
        // The 40 characters take 7200 twips at 9 pt. At the 70 % floor they need 560 twips for
        // each point of size, so 3060 is met at about 5.4 pt, still above the 5 pt limit.
        Item name =
            text(600, 600, 3060, 225,
                 QStringLiteral(
                     "新大成國際文化事業出版印刷暨包裝設計行銷企劃廣告媒體數位科技整合服務股份有限公司"),
                 QStringLiteral("新細明體 9"));
        name.partyName = true;
        add("a party's name lowered", name, "smaller");
        // Ten more characters make 50. At 5 pt and 70 % each takes 70 twips, so 43 fit into 3060:
        // the whole name and the first three of the repeated ones.
        name.text += name.text.left(10);
        add("a party's name past its floor", name, "smaller, cut",
            "新大成國際文化事業出版印刷暨包裝設計行銷企劃廣告媒體數位科技整合服務股份有限公司新大成");
        name.text = QStringLiteral("大成");
        add("a party's name that fits", name, "as is");
        // Taken as full-width, four symbols would need 960 twips and not fit 700. They are
        // expected unchanged, so their real width has to be measured.
        add("symbols measured, fit", text(600, 600, 700, 300, QStringLiteral("☎☎☎☎"), ming), "as is");
        add("symbols measured, condensed", text(600, 600, 500, 300, QStringLiteral("☎☎☎☎"), ming),
            "narrowed");
        add("no room at all", text(600, 600, 0, 300, QStringLiteral("值"), ming), "cut");
        // One character needs 168 twips even at the floor, so a box of 150 prints nothing.
        add("no room for one character", text(600, 600, 150, 300, QStringLiteral("值"), ming), "cut");
        // The pads leave 970 of the 1000 twips. The nine characters need 1080 and are condensed to
        // that smaller room, not to the box.
        Item padded = text(600, 600, 1000, 300, QStringLiteral("9,850,000"), ming, Align::Right);
        padded.padLeft = padded.padRight = 15;
        add("fitted between its pads, right", padded, "narrowed");
        padded.align = Align::Left;
        add("fitted between its pads, left", padded, "narrowed");
        padded = text(600, 600, 1200, 300, QStringLiteral("4"), ming, Align::Right);
        padded.padRight = 30;
        add("aligned at its pad", padded, "as is");
        // Vertical text is fitted along its line by the same rules: ten characters need 2400, so
        // 1800 is 75 % and condenses, while 900 holds five at 168.
        Item vertical =
            text(600, 600, 1800, 300, QStringLiteral("台北市中正區重慶南路"), QStringLiteral("新細明體 12"));
        vertical.vertical = true;
        add("vertical, condensed", vertical, "narrowed");
        vertical.w = 900;
        add("vertical, cut", vertical, "cut", "台北市中正");
    }
    void oneLineTextPaintsInsideItsBox() {
        QFETCH(Item, item);
        QFETCH(QString, drawn);
        QFETCH(QString, kept);
        Page page;
        page.width = 11906, page.height = 16838;
        page.items << item;
        const QVector<PaintedText> painted = paintedTexts(page);
        // Nothing may be painted when not even one character fits, so there is no entry to look at
        // further.
        if (drawn.endsWith(u"cut") && kept.isEmpty()) { // not even its first character
            QVERIFY(painted.isEmpty());
            return;
        }
        QCOMPARE(painted.size(), 1);
        const PaintedText& p = painted[0];
        const double left = p.left, right = p.right;
        // The room left between the pads. The half twip allowed below is for rounding, not for ink
        // outside the box.
        const double from = item.x + item.padLeft, to = item.x + item.w - item.padRight;
        QVERIFY2(left >= from - 0.5 && right <= to + 0.5,
                 qPrintable(QStringLiteral("%1 … %2 in %3 … %4").arg(left).arg(right).arg(from).arg(to)));
        // The ink of the text as it is; a glyph keeps a little side bearing in its cell.
        const double natural = QFontMetricsF(qfont(item.font)).tightBoundingRect(item.text).width();
        // 30 % of the face's height in twips, so 72 at 12 pt: how far ink may stand from the edge
        // it is aligned to.
        const double bearing = item.font.size * 20 * 0.3;
        QString whole = item.text;
        // p.drawn is compared without blanks, so they are taken out here too, full-width ones
        // included.
        whole.removeIf([](QChar c) { return c.isSpace(); });
        // No character is cut in two: what is left of one reads as another (媒 as 女).
        QVERIFY(!p.cut);
        // Unless the text is cut or marked, all its characters have to be there, however they were
        // fitted. Right-aligned ink must also still reach its edge after narrowing.
        if (!drawn.endsWith(u"cut") && drawn != u"marked") {
            QCOMPARE(p.drawn, whole);
            QVERIFY(!p.cut);
            if (item.align == Align::Right) QVERIFY(right > to - bearing);
        }
        if (drawn == u"as is") {
            // Neither width nor size may change when the text fits; the half twip is for rounding.
            QVERIFY(qAbs(right - left - natural) < 0.5);
            QCOMPARE(p.size, item.font.size);
        } else if (drawn == u"narrowed") {
            // Narrower than natural, but using over 90 % of the room, so that a text is not
            // squeezed further than it needs. The size stays, since narrowing comes before
            // shrinking.
            QVERIFY2(right - left < natural,
                     qPrintable(QStringLiteral("%1 … %2, natural %3").arg(left).arg(right).arg(natural)));
            QVERIFY2(right - left > (to - from) * 0.9, qPrintable(QString::number(right - left)));
            QCOMPARE(p.size, item.font.size);
            if (item.align == Align::Left) QVERIFY(left < from + bearing);
        } else if (drawn.startsWith(u"smaller")) {
            // Figures and party names have floors of their own. A name may be cut only once it has
            // come down to its floor, which the last check here holds.
            const double smallest = isFigureText(item.text) ? kSmallestFigure : kSmallestName;
            QVERIFY(isFigureText(item.text) || item.partyName);
            QVERIFY2(p.size < item.font.size && p.size >= smallest, qPrintable(QString::number(p.size)));
            QVERIFY2(right - left > (to - from) * 0.8, qPrintable(QString::number(right - left)));
            if (drawn.endsWith(u"cut")) QCOMPARE(p.size, smallest);
        } else if (drawn == u"marked") { // no other figure: marks alone
            QVERIFY(!p.drawn.isEmpty());
            // Builds a string of the same length from the mark alone, so one digit left among the
            // marks would fail.
            QCOMPARE(p.drawn, QString(p.drawn.size(), kNoFigure));
        }
        if (drawn.endsWith(u"cut")) { // its start kept, whatever its alignment
            QCOMPARE(p.drawn, kept);
            // A cut text starts at the left of its room even when right-aligned, because its
            // beginning is the part that is kept.
            QVERIFY(left < from + bearing);
        }
    }

    // A wrapped text prints the lines its box holds whole and leaves out the rest, never the
    // top of a line cut across; its first line prints whole in a box lower than a line, as a
    // one-line text does; a word longer than its line breaks where it must.
    void wrappedTextKeepsWholeLines_data() {
        QTest::addColumn<Item>("item");
        QTest::addColumn<int>("kept"); // characters printed: the lines held, five a line
        const QString ming = QStringLiteral("新細明體 12");
        // The box is 1200 wide and a character 240, so five go on a line; the 26 characters of the
        // name need six lines.
        const auto wrapped = [&](int h, const QString& s) {
            Item it = text(600, 600, 1200, h, s, ming);
            it.wrap = true;
            return it;
        };
        const QString name = QStringLiteral("新大成國際文化事業出版印刷暨包裝設計行銷企劃廣告媒體");
        QTest::newRow("every line held") << wrapped(2000, name) << 26;
        QTest::newRow("two lines and a half") << wrapped(750, name) << 10;
        // Lower than a line, yet the first line is printed whole, so the text does not vanish.
        QTest::newRow("lower than one line") << wrapped(200, name) << 5;
        QTest::newRow("a word longer than its line")
            << wrapped(1500, QStringLiteral("12345678901234567890")) << 20;
    }
    void wrappedTextKeepsWholeLines() {
        QFETCH(Item, item);
        QFETCH(int, kept);
        Page page;
        page.width = 11906, page.height = 16838;
        page.items << item;
        const QVector<PaintedText> painted = paintedTexts(page);
        QCOMPARE(painted.size(), 1);
        const PaintedText& p = painted[0];
        QVERIFY(!p.cut);
        // The lower edge allowed is the box's, or one line's height where the box is lower than
        // that.
        const double line = QFontMetricsF(qfont(item.font)).height();
        QVERIFY2(p.right <= item.x + item.w + 0.5 && p.bottom <= item.y + qMax<double>(item.h, line),
                 qPrintable(QStringLiteral("%1, %2").arg(p.right).arg(p.bottom)));
        // The texts here have no blanks, so the printed characters can be compared directly with
        // the first ones of the text.
        QCOMPARE(p.drawn, item.text.left(kept));
    }

    // The blanks of a figure narrowed to fit keep the gap: each figure stays a word of its own
    // as pdftotext reads the PDF, at the face's size and printed smaller.
    void figureBlanksKeepTheGap_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("blanks narrowed") << 3800;
        QTest::newRow("face condensed") << 3000;
        QTest::newRow("printed smaller") << 2000;
    }
    void figureBlanksKeepTheGap() {
        QFETCH(int, width);
        const QString pair = QStringLiteral("02-2311-0000#123 ( 0912-345-678 )");
        Document doc;
        Page p;
        p.width = 11906, p.height = 16838;
        p.items << text(600, 600, width, 360, pair, QStringLiteral("新細明體 14"));
        doc.pages << p;
        const QString path = testsupport::scratchDir() + QStringLiteral("/figure_blanks.pdf");
        writePdf(doc, path);
        // simplified() turns runs of blanks and the line and page ends pdftotext adds into single
        // blanks. A gap narrowed too far would be read as no gap, join two figures and fail the
        // comparison.
        const QString words = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
        QCOMPARE(words, pair);
    }

    // What prints as a figure and so is never cut.
    void figureTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("figure");
        // The text is also the name of its row, so a failure shows which one it was.
        const auto add = [](const char* text, bool figure) {
            QTest::newRow(text) << QString::fromUtf8(text) << figure;
        };
        add("9,850,000", true);
        add("-1,234.56", true);
        add("(1,234)", true);
        add("12.5%", true);
        add("(02)2311-0000#123 ( 0912-345-678 )", true);
        add("115/01/01", true);
        add("12:30", true);
        add("4+0", true);
        add("0001~0020", true);
        add("100,000　張", false); // a unit: a text, cut as any other
        add("A12345", false);
        add("1e+05", false);
        add("大成印刷", false);
        // Signs and blanks without a digit are no figure, and neither is an empty text. Letters
        // make a text as well, so A12345 and 1e+05 may be cut like a name.
        add("- -", false);
        add("", false);
    }
    void figureTexts() {
        QFETCH(QString, text);
        QFETCH(bool, figure);
        QCOMPARE(isFigureText(text), figure);
    }

    // Two texts of a band on one line whose boxes meet keep their gap between their ink:
    // each keeps half of what the boxes leave short of it clear on that side, a digit's width
    // where figures meet, 1.5 pt where a Chinese character stands; boxes farther apart, texts
    // on other lines, an empty neighbour and a layout's overlay keep none.
    void textsOnOneLineStandApart_data() {
        QTest::addColumn<int>("secondLeft");
        QTest::addColumn<int>("secondTop");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<int>("firstKeeps");
        QTest::addColumn<int>("secondKeeps");
        const QString amount = QStringLiteral("9,850,000"), unit = QStringLiteral("本");
        // The first box ends at 600. Nothing lies between the boxes and a digit's width is 120, so
        // each side keeps 60.
        QTest::newRow("figures meet") << 600 << 0 << amount << false << 60 << 60;
        // 15 of the 120 are there already; half of the remaining 105 is 52.5, rounded up to 53.
        QTest::newRow("figures 15 twips apart") << 615 << 0 << amount << false << 53 << 53;
        QTest::newRow("figures a digit apart") << 720 << 0 << amount << false << 0 << 0;
        // An overlap of 20 adds to what is missing: 140, so 70 each.
        QTest::newRow("figures' boxes overlap a little") << 580 << 0 << amount << false << 70 << 70;
        // Overlapping by 40 is more than the 30 of a text gap, and counts as meant by the layout.
        QTest::newRow("an overlay") << 560 << 0 << amount << false << 0 << 0;
        QTest::newRow("another line") << 600 << 300 << amount << false << 0 << 0;
        QTest::newRow("the neighbour empty") << 600 << 0 << QString() << false << 0 << 0;
        // The wrapping neighbour takes no pad, so the first text keeps the whole 120 itself.
        QTest::newRow("the neighbour wraps") << 600 << 0 << amount << true << 120 << 0;
        QTest::newRow("a Chinese unit beside") << 600 << 0 << unit << false << 15 << 15;
        // Beside a Chinese character the gap is 1.5 pt, or 30 twips. 15 are there, and half of the
        // rest rounds up to 8.
        QTest::newRow("a Chinese unit 15 twips apart") << 615 << 0 << unit << false << 8 << 8;
        QTest::newRow("a Chinese unit 1.5 pt apart") << 630 << 0 << unit << false << 0 << 0;
    }
    void textsOnOneLineStandApart() {
        QFETCH(int, secondLeft);
        QFETCH(int, secondTop);
        QFETCH(QString, second);
        QFETCH(bool, wraps);
        QFETCH(int, firstKeeps);
        QFETCH(int, secondKeeps);
        // 台數 beside an amount too wide for its box: both right-aligned, as a statement prints them.
        class Pair : public Report {
        public:
            Pair() {
                static const SectionDef sections[] = {{"Detail", Detail, 600}};
                static const ControlDef controls[] = {
                    {"Detail", "txt台數", Field, 0, 0, 600, 270, "", Right, "台數"},
                    {"Detail", "txt金額", Field, 600, 0, 800, 270, "", Right, "金額"},
                };
                define(sections, controls, "新細明體 12");
            }
        } r;
        // The second control is moved after the layout is built and before it is run, so one class
        // serves all the cases.
        Control& c = r.section(QStringLiteral("Detail"))[QStringLiteral("txt金額")];
        c.move(secondLeft, secondTop);
        c.wordWrap = wraps;
        r.setRows({QStringLiteral("台數"), QStringLiteral("金額")}, {{QStringLiteral("4"), second}});
        const Document doc = r.run();
        const ItemList& items = doc.pages.first().items;
        // An empty text gives no item at all, which is why the neighbour then needs no gap.
        QCOMPARE(items.size(), second.isEmpty() ? 1 : 2);
        QCOMPARE(int(items[0].padRight), firstKeeps);
        QCOMPARE(int(items[0].padLeft), 0);
        if (second.isEmpty()) return;
        QCOMPARE(int(items[1].padLeft), secondKeeps);
        QCOMPARE(int(items[1].padRight), 0);
        // On another line or with a wrapping neighbour there is no gap between two single lines of
        // ink to measure.
        if (secondTop != 0 || wraps) return;
        const QVector<PaintedText> painted = paintedTexts(doc.pages.first());
        QCOMPARE(painted.size(), 2);
        QCOMPARE(painted[1].drawn, second);
        // The pads were the plan; this measures the ink. The amount needs 1080 twips in a box of
        // 800, so it is condensed and presses against its edges. The overlay is left out, since
        // its texts may touch.
        const int gap = readsApart(second.front()) ? textGap(12) : figureGap(12);
        if (secondLeft - 600 > -textGap(12))
            QVERIFY2(painted[1].left - painted[0].right >= gap - 0.5,
                     qPrintable(QString::number(painted[1].left - painted[0].right)));
    }

    void previewPagesAndSavesPdf() {
        PreviewWindow w(amountList(100), nullptr, QStringLiteral("金額明細表"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The label and buttons are found by object name, so renaming one in the window breaks
        // this test.
        auto* label = w.findChild<QLabel*>(QStringLiteral("lblPage"));
        QCOMPARE(w.pageCount(), 3);
        QCOMPARE(label->text(), QStringLiteral("第 1 頁，共 3 頁"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        // From page 1 the second click already reaches page 3; the third must stay there and not
        // run past the end.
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
        // At 96 dots to the inch the page is 794 pixels wide; two are allowed for rounding. The
        // check is repeated until it holds or times out, because resizing needs the event loop.
        QTRY_VERIFY(page->grab().width() >= qRound(11906 / 1440.0 * w.logicalDpiX()) - 2);
        w.setZoom(0);
        const QString path = testsupport::scratchDir() + QStringLiteral("/preview.pdf");
        // Page 3 is shown at this point, and the file still has to hold all three pages.
        QVERIFY(w.saveAsPdf(path));
        QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated code has to be included
// here, after the declaration, or its meta-object would be undefined at link time.
ZANTHE_TEST_CLASS(ReportOutputTest)
#include "output_test.moc"
