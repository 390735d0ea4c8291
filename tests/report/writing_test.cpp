// Vertical writing, detail bands in columns, envelope and label papers.

#include "report/output.h"
#include "report/report.h"
#include "testdb.h"
#include "testmain.h"

#include <QPrinter>
#include <QProcess>
#include <QTest>

using namespace report;

namespace {

// Runs small reports built in code and compares what they lay out with positions worked out by
// hand from their section and control tables. Most checks read the items of the returned Document,
// in twips; the check on turned characters goes on to a page image and compares its dark pixels.
// The last test also prints its report to a PDF and asks the external pdfinfo program for the page
// sizes. The helpers at the top build the reports, draw them and index their texts for the tests
// below.
class Lines : public Report {
public:
    Lines(const char* face, const QStringList& texts) {
        static const SectionDef sections[] = {{"Detail", Detail, 2000}};
        // Not static, unlike the sections: the face differs from one instance to the next, and a
        // static table would keep the first one it was given.
        const ControlDef controls[] = {
            {"Detail", "txt郵遞區號", Field, 0, 100, 5000, 540, face, Left, "a"},
            {"Detail", "txt通訊地址", Field, 0, 700, 5000, 540, face, Left, "b"},
        };
        define(sections, controls);
        page.setMargins(0, 0, 0, 0);
        // value() gives an empty string for a text the caller left out, so a list of one text
        // works too.
        setRows({QStringLiteral("a"), QStringLiteral("b")}, {{texts.value(0), texts.value(1)}});
    }
};

// The ink's bounding box of a page image.
QRect ink(const QImage& img) {
    // The box starts null, and uniting a null rectangle with another yields the other, so the
    // first dark pixel sets it. An image without dark pixels returns a null box.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// Moves the laid-out items onto a page of 3000 by 3000 twips, so images of different texts and
// faces share one page size and can be compared pixel by pixel.
QImage drawn(const char* face, const QString& text) {
    Page page;
    page.width = 3000;
    page.height = 3000;
    Lines r(face, {text, QString()});
    Page laid = r.run().pages[0];
    page.items = laid.items;
    return pageImage(page, 288);
}

// Numbered rows of one field in a detail band `columns` across.
class Grid : public Report {
public:
    Grid(int rows, int columns, int bandHeight) {
        static const SectionDef sections[] = {{"PageHeader", PageHeader, 300}, {"Detail", Detail, 1440}};
        static const ControlDef controls[] = {
            {"PageHeader", "lbl", Label, 0, 0, 3000, 300, "", Left, "標題"},
            {"Detail", "txt", Field, 100, 100, 2000, 300, "", Left, "n"},
        };
        define(sections, controls);
        // The static tables are shared by all grids, so what varies is set on this instance's own
        // section, after define() has created it.
        section(QStringLiteral("Detail")).columns = columns;
        section(QStringLiteral("Detail")).height = bandHeight;
        // Between the margins 5000 - 400 - 500 = 4100 twips remain, 3800 under the page header:
        // two bands of 1440 fit, a third would need 4320.
        page.setCustom(10000, 5000);
        page.setMargins(300, 400, 200, 500);
        page.printWidth = 9000;
        QVector<QVariantList> data;
        for (int i = 1; i <= rows; ++i)
            data << QVariantList{QString::number(i)};
        setRows({QStringLiteral("n")}, data);
    }
};

// Pages count from 1, so the zeroed Placed that QHash::value() returns for a missing text cannot
// match an expected page.
struct Placed {
    int page, x, y;
};
// A text that occurs more than once keeps its last place, as insert() replaces the earlier entry.
// That suits the row numbers, which are unique, but not the repeated page header.
QHash<QString, Placed> positions(const Document& doc) {
    QHash<QString, Placed> out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const Item& it : doc.pages[p].items)
            if (it.type == Item::Text) out.insert(it.text, {p + 1, it.x, it.y});
    return out;
}

// A program that does not start, runs over a minute or exits with an error yields a marker text
// instead of its output. The caller's pattern then fails to match and the marker shows in the
// failure message.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class ReportWritingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The @ before the face name asks for vertical writing. It ends up in the item's vertical
    // flag, while the font name comes out without it.
    void atFaceWritesVertically() {
        const Document doc = Lines("@新細明體 18", {QStringLiteral("100"), QStringLiteral("台北市1段")}).run();
        const QVector<Item>& items = doc.pages[0].items;
        QCOMPARE(items.size(), 2);
        for (const Item& it : items) {
            QVERIFY(it.vertical);
            QCOMPARE(it.font.name, QStringLiteral("新細明體"));
            QCOMPARE(it.font.size, 18.0);
        }
        // The first line lies above the second: the right-most column once the page is turned upright.
        QVERIFY(items[0].y < items[1].y);
        QVERIFY(!Lines("新細明體 18", {QStringLiteral("100")}).run().pages[0].items[0].vertical);
    }

    void fullWidthTurnsLatinStays() {
        // 一 is one flat stroke: laid flat it is wide, turned a quarter it is tall.
        const QRect flat = ink(drawn("新細明體 18", QStringLiteral("一")));
        const QRect turned = ink(drawn("@新細明體 18", QStringLiteral("一")));
        // The factor of 3 leaves room for differences in stroke thickness between fonts; the
        // message prints the measured box.
        QVERIFY2(flat.width() > 3 * flat.height(), qPrintable(QStringLiteral("%1x%2").arg(flat.width()).arg(flat.height())));
        QVERIFY2(turned.height() > 3 * turned.width(),
                 qPrintable(QStringLiteral("%1x%2").arg(turned.width()).arg(turned.height())));
        // Digits and Latin letters print as in horizontal writing.
        QCOMPARE(drawn("@新細明體 18", QStringLiteral("1a")), drawn("新細明體 18", QStringLiteral("1a")));
        // A mixed text: the digits keep their place and look, the Chinese character turns.
        const QImage mixed = drawn("@新細明體 18", QStringLiteral("12一"));
        const QImage digits = drawn("@新細明體 18", QStringLiteral("12"));
        // QRect::right() is the last column inside the box, so the crop needs one more to include
        // it.
        QCOMPARE(mixed.copy(0, 0, ink(digits).right() + 1, mixed.height()),
                 digits.copy(0, 0, ink(digits).right() + 1, digits.height()));
        QVERIFY(ink(mixed).height() > ink(digits).height());
    }

    void columnsFillAcrossThenDown_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("expected"); // "text page column line"
        // 4100 high less the header leaves two 1440 rows a page.
        QTest::newRow("2 columns 3 pages") << 2 << 9
                                           << QStringList{"1 1 0 0", "2 1 1 0", "3 1 0 1", "4 1 1 1", "5 2 0 0",
                                                          "8 2 1 1", "9 3 0 0"};
        // Three columns by two lines hold six rows a page, so row 4 wraps to the second line of
        // page 1. With two columns a page holds four: row 5 opens page 2 and row 9 page 3.
        QTest::newRow("3 columns 1 page") << 3 << 4 << QStringList{"1 1 0 0", "3 1 2 0", "4 1 0 1"};
        QTest::newRow("1 column as before") << 1 << 3 << QStringList{"1 1 0 0", "2 1 0 1", "3 2 0 0"};
    }
    void columnsFillAcrossThenDown() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QStringList, expected);
        Grid r(rows, columns, 1440);
        const Document doc = r.run();
        const auto at = positions(doc);
        const int width = 9000 / columns;
        for (const QString& e : expected) {
            const QStringList f = e.split(u' ');
            const Placed p = at.value(f[0]);
            QCOMPARE(p.page, f[1].toInt());
            // Left margin, the field's own offset, then whole columns. Row 4 of the two-column
            // grid stands at x = 400 + 4500 = 4900 and y = 800 + 1440 = 2240.
            QCOMPARE(p.x, 300 + 100 + f[2].toInt() * width);
            QCOMPARE(p.y, 400 + 300 + 100 + f[3].toInt() * 1440);
        }
        for (const Page& page : doc.pages) // the page header on every page, once
            QCOMPARE(std::count_if(page.items.begin(), page.items.end(),
                                   [](const Item& i) { return i.text == u"標題"; }),
                     1);
        QCOMPARE(doc.rows, rows);
    }

    void envelopeAndLabelPapers_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSize>("size");
        // A DL envelope is 110 by 220 mm; at 1440 twips an inch, 110 / 25.4 * 1440 gives 6236
        // after rounding.
        QTest::newRow("27 DL envelope") << 27 << QSize(6236, 12472);
        QTest::newRow("73 Chou 3 envelope") << 73 << QSize(6803, 13323);
        QTest::newRow("100 label form") << 100 << QSize(7800, 8660);
        QTest::newRow("unknown") << 99 << QSize();
    }
    void envelopeAndLabelPapers() {
        QFETCH(int, paper);
        QFETCH(QSize, size);
        QCOMPARE(paperSizeTwips(paper), size);
        // An unknown paper has an invalid size, which leaves nothing to turn to landscape.
        if (!size.isValid()) return;
        PageSetup p;
        p.paper = paper;
        p.landscape = true;
        QCOMPARE(p.size(), size.transposed());
    }

    void customSizeAndPaperSetEveryPage() {
        // The layout sets its form again at every page, whatever the start said.
        class Form : public Report {
        public:
            Form() {
                // With 7920 - 400 = 7520 twips to fill, one band of 4500 fits and a second does
                // not, so two rows make two pages.
                static const SectionDef sections[] = {{"Detail", Detail, 4500}};
                static const ControlDef controls[] = {{"Detail", "txt", Field, 0, 0, 3000, 300, "", Left, "n"}};
                define(sections, controls);
                setRows({QStringLiteral("n")}, {{QStringLiteral("一")}, {QStringLiteral("二")}});
            }
            int starts = 0;

        protected:
            void reportStart() override { page.paper = A4; }
            void pageStart() override {
                ++starts;
                page.setCustom(12240, 7920);
                page.setMargins(400, 400, 200, 0);
            }
        } form;
        const Document doc = form.run();
        QCOMPARE(doc.pages.size(), 2);
        // Checked before the same form goes to printReport(), because nothing sets the counter
        // back.
        QCOMPARE(form.starts, 2);
        for (const Page& p : doc.pages) {
            QCOMPARE(p.width, 12240);
            QCOMPARE(p.height, 7920);
            QCOMPARE(p.paper, int(CustomPaper));
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = testsupport::scratchDir() + QStringLiteral("/form.pdf");
        printer.setOutputFileName(path);
        QVERIFY(printReport(form, printer));
        const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("2"), path});
        // PDF sizes are in points of 20 twips: 12240 / 20 = 612 and 7920 / 20 = 396. The -f and -l
        // options make pdfinfo list the size of each page.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +612 x 396"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +612 x 396"))), qPrintable(info));
    }
};

ZANTHE_TEST_CLASS(ReportWritingTest)
#include "writing_test.moc"
