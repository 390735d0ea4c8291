// The quotation workbook read back: the heading, lines and footer of a page, a continued
// quotation, several quotations, the sheet without unit prices, the page set-up, and a
// failed export that keeps the earlier file.

#include "core/rocdate.h"
#include "office/workbook.h"
#include "quote_fixture.h"
#include "quotes/quote_export.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace quotetest;

namespace {

// Runs the unzip program, which must be installed, and has it write one part of the workbook to
// standard output. If the program or the part is missing the result is simply empty; the readers
// below then collect nothing and the comparisons in the tests fail.
QByteArray zipPart(const QString& file, const QString& part) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// A cell as a spreadsheet reader sees it, its look resolved through styles.xml.
struct BookCell {
    QString value;
    // Set from the cell's declared type, not from how its value looks, so a quotation number
    // stored as text counts as text although it is all digits.
    bool number = false;
    QString font;
    double size = 0;
    bool bold = false;
    QString align, valign;
    QString left, right, top, bottom; // border styles: "thin", "medium" or empty
};

// Reads the first sheet of a workbook into maps that tests can ask by cell reference, such as H33,
// or by row and column number counted from 1. The parts are read in a fixed order: shared strings,
// then styles, then the sheet, because the cells refer to the first two by index. Everything is
// read in the constructor, so the file is not needed afterwards.
struct QuoteBook {
    QMap<QString, BookCell> cells;
    QStringList merges;
    QMap<int, double> widths, heights;
    QXmlStreamAttributes margins;

    explicit QuoteBook(const QString& file) {
        QStringList shared;
        QXmlStreamReader ss(zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
        // A cell names its text by position in this list, so the order of the entries must be
        // kept. One entry is taken per t element, which fits as long as each shared string is a
        // single plain run.
        while (!ss.atEnd())
            if (ss.readNextStartElement() && ss.name() == u"t") shared << ss.readElementText();
        struct Font {
            QString name;
            double size = 0;
            bool bold = false;
        };
        QVector<Font> fonts;
        QVector<QStringList> borders; // left, right, top, bottom
        // One cell format: font and border are positions in the lists above, while h and v are the
        // alignment itself. The defaults point at the first font and the first border.
        struct Xf {
            int font = 0, border = 0;
            QString h, v;
        };
        QVector<Xf> xfs;
        QXmlStreamReader st(zipPart(file, QStringLiteral("xl/styles.xml")));
        // The same element names occur in several places of styles.xml, so section remembers which
        // list is being read. Entries of cellStyleXfs are also called xf, but cells count through
        // cellXfs alone; mixing the two would shift every format index.
        QString section, edge;
        while (!st.atEnd()) {
            const auto token = st.readNext();
            // Leaving a list clears the section, so that a font or border described further on,
            // for instance for conditional formats, is not appended here. cellStyleXfs needs no
            // clearing: nothing is collected under that name and the next list replaces it.
            if (token == QXmlStreamReader::EndElement &&
                (st.name() == u"fonts" || st.name() == u"borders" || st.name() == u"cellXfs"))
                section.clear();
            if (token != QXmlStreamReader::StartElement) continue;
            const auto a = st.attributes();
            const auto n = st.name();
            if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                section = n.toString();
            else if (section == u"fonts" && n == u"font")
                fonts << Font{};
            else if (section == u"fonts" && n == u"name")
                fonts.last().name = a.value(QLatin1String("val")).toString();
            else if (section == u"fonts" && n == u"sz")
                fonts.last().size = a.value(QLatin1String("val")).toDouble();
            else if (section == u"fonts" && n == u"b")
                fonts.last().bold = true;
            else if (section == u"borders" && n == u"border")
                borders << QStringList{{}, {}, {}, {}};
            else if (section == u"borders" &&
                     (n == u"left" || n == u"right" || n == u"top" || n == u"bottom")) {
                // The positions follow the order left, right, top, bottom, in which the cells take
                // them out again below. An edge without a style attribute stays an empty text,
                // meaning no line.
                const int i = n == u"left" ? 0 : n == u"right" ? 1 : n == u"top" ? 2 : 3;
                borders.last()[i] = a.value(QLatin1String("style")).toString();
            } else if (section == u"cellXfs" && n == u"xf")
                xfs << Xf{a.value(QLatin1String("fontId")).toInt(),
                          a.value(QLatin1String("borderId")).toInt(),
                          {},
                          {}};
            else if (section == u"cellXfs" && n == u"alignment") {
                // The alignment element stands inside its xf, so it belongs to the format appended
                // last.
                xfs.last().h = a.value(QLatin1String("horizontal")).toString();
                xfs.last().v = a.value(QLatin1String("vertical")).toString();
            }
        }
        QXmlStreamReader sh(zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
        // These outlive one turn of the loop: the value arrives as a child element after its c,
        // and it needs the reference and type read there.
        QString ref, type;
        while (!sh.atEnd()) {
            if (!sh.readNextStartElement()) continue;
            const auto a = sh.attributes();
            const auto n = sh.name();
            if (n == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                type = a.value(QLatin1String("t")).toString();
                BookCell c;
                // A cell without a style attribute gives 0, the first format, which is the default
                // one. The lookups use value(), so an index outside a list yields a plain format
                // instead of stopping the test.
                const Xf x = xfs.value(a.value(QLatin1String("s")).toInt());
                const Font f = fonts.value(x.font);
                const QStringList b = borders.value(x.border, QStringList{{}, {}, {}, {}});
                c.font = f.name, c.size = f.size, c.bold = f.bold, c.align = x.h, c.valign = x.v;
                c.left = b[0], c.right = b[1], c.top = b[2], c.bottom = b[3];
                // The cell is entered before any value is known. Blank cells that carry just a
                // border are therefore in the map too, and the border checks on empty rows rely on
                // that.
                cells[ref] = c;
            } else if (n == u"v") {
                const QString v = sh.readElementText();
                // In a sheet, a missing type means a number, the same as n.
                cells[ref].number = type.isEmpty() || type == u"n";
                // For type s the v element holds a position, not the text: a 4 there means the
                // fifth shared string.
                cells[ref].value = type == u"s" ? shared.value(v.toInt()) : v;
            } else if (n == u"t") { // an inline string
                cells[ref].value = sh.readElementText();
            } else if (n == u"mergeCell") {
                merges << a.value(QLatin1String("ref")).toString();
            } else if (n == u"col") {
                // One col element can describe a run of columns: min 2 and max 4 set the widths of
                // columns 2, 3 and 4.
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c)
                    widths[c] = a.value(QLatin1String("width")).toDouble();
            } else if (n == u"row" && a.hasAttribute(QLatin1String("ht"))) {
                heights[a.value(QLatin1String("r")).toInt()] = a.value(QLatin1String("ht")).toDouble();
            } else if (n == u"pageMargins") {
                margins = a;
            }
        }
    }
    // A cell that is not in the sheet reads as an empty text, just like a blank one. Where the
    // difference matters, ask cells.contains instead.
    QString text(const QString& ref) const { return cells.value(ref).value; }
};

// Selects the quotations numbered from one limit to the other, writes them to q.xlsx in the given
// directory and returns the path. The directory belongs to the caller and must live until the file
// has been read.
QString exportRange(const QTemporaryDir& dir, const QString& from, const QString& to, bool withPrices) {
    const QString path = dir.filePath(QStringLiteral("q.xlsx"));
    quotes::ExportQuotes(quotes::PrepareQuotePrint({quotes::PrintChoice::Range, {}, from, to}), withPrices,
                         path);
    return path;
}

} // namespace

// Each workbook test stores quotations through the fixture, exports them and reads the cells back.
// Lines made by storeQuote have quantities 10, 20, 30 and so on at a price of 1.5 unless another
// is given, so line n amounts to 15 × n and the totals can be worked out by hand.
class QuoteExportTest : public quotetest::QuoteTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        // The customer has a short and a full name, and B4 of the sheet must show the full one.
        customer("C1", "甲", 5, QStringLiteral("甲乙丙有限公司"));
        company();
    }
    void onePage();
    void continuedQuotation();
    void severalQuotations();
    void withoutUnitPrices();
    void amountsStoredAsShown_data();
    void amountsStoredAsShown();
    void failedExportKeepsEarlierFile();
    void defaultPath();
};

// Fixes the layout of a page, on which the other tests build. Rows 1 to 3 are the heading, row 8
// names the columns, rows 9 to 23 take fifteen lines, rows 24 to 32 the remarks, rows 33 and 34
// the totals, and row 36 the signatures. The next page begins at row 39, so any cell is found
// again 38 rows further down.
void QuoteExportTest::onePage() {
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 3, QStringLiteral("0991231"));
    QTemporaryDir dir;
    const QString path = exportRange(dir, QStringLiteral("115120001"), QStringLiteral("115120001"), true);
    // The book is const, so the square brackets on its maps return a default for a missing key and
    // do not insert it. The check that A39 does not exist depends on this.
    const QuoteBook b(path);
    // Heading.
    QCOMPARE(b.text("A1"), QStringLiteral("山河印刷"));
    QCOMPARE(b.cells["A1"].font, QStringLiteral("標楷體"));
    QCOMPARE(b.cells["A1"].size, 20.0);
    QVERIFY(b.cells["A1"].bold);
    QCOMPARE(b.text("A2"), QStringLiteral("台北市中山路1號　TEL：02-2222　FAX：02-3333"));
    QCOMPARE(b.text("A3"), QStringLiteral("報  價  單"));
    for (const char* m : {"A1:I1", "A2:I2", "A3:I3", "B4:F4", "H4:I4", "B6:D6", "E6:F6", "H6:I6", "A8:D8",
                          "B24:I32", "A33:A34", "B33:C34", "G33:G34", "H33:I34"})
        QVERIFY2(b.merges.contains(QString::fromUtf8(m)), m);
    QCOMPARE(b.heights[1], 23.0);
    QCOMPARE(b.heights[2], 16.5);
    QCOMPARE(b.heights[3], 21.0);
    QCOMPARE(b.heights[20], 20.0);
    // The cast drops the fraction, so just the whole part of a column width is compared.
    QCOMPARE(int(b.widths[1]), 10);
    QCOMPARE(int(b.widths[2]), 9);
    QCOMPARE(int(b.widths[9]), 10);
    QCOMPARE(b.text("B4"), QStringLiteral("甲乙丙有限公司"));
    // Stored as 0991231, the date is printed without the leading zero of its year. It has to stay
    // text: 99 is an ROC year, and a spreadsheet date would put it in another calendar.
    QCOMPARE(b.text("H4"), QStringLiteral("99/12/31"));
    QVERIFY(!b.cells["H4"].number);
    QCOMPARE(b.text("E6"), QStringLiteral("訂購數量：1000"));
    QCOMPARE(b.text("H6"), QStringLiteral("115120001"));
    QVERIFY(!b.cells["H6"].number); // a code stays text
    QCOMPARE(b.text("H8"), QStringLiteral("單　價"));
    // The outer frame is medium and the inner lines are thin.
    QCOMPARE(b.cells["A4"].bottom, QStringLiteral("medium"));
    QCOMPARE(b.cells["A5"].left, QStringLiteral("medium"));
    QCOMPARE(b.cells["G5"].left, QStringLiteral("thin"));
    // Lines: texts as text, amounts as numbers, borders on every line row.
    QCOMPARE(b.text("A9"), QStringLiteral("內容1"));
    QCOMPARE(b.text("G9"), QStringLiteral("張"));
    QVERIFY(b.cells["F9"].number);
    QCOMPARE(b.text("F9"), QStringLiteral("10"));
    // This is the number as stored in the file, without its format; the separators and decimals
    // are checked further down through format().
    QCOMPARE(b.text("H9"), QStringLiteral("1.5"));
    QCOMPARE(b.text("I11"), QStringLiteral("45"));
    QVERIFY(b.cells["I11"].number);
    // Row 23 is the last line row. It is empty in this quotation, yet it must have its borders.
    QCOMPARE(b.cells["A23"].bottom, QStringLiteral("thin"));
    QCOMPARE(b.cells["I23"].right, QStringLiteral("medium"));
    QVERIFY(b.text("A12").isEmpty());
    // Footer.
    QCOMPARE(b.text("A24"), QStringLiteral("備　　註："));
    QCOMPARE(b.text("B24"), QStringLiteral("報價有效期限一個月"));
    QCOMPARE(b.cells["B24"].valign, QStringLiteral("top"));
    QCOMPARE(b.text("A33"), QStringLiteral("金額："));
    // The lines add up to 15 + 30 + 45 = 90. The tax of 4.5 is rounded to 5, which gives the 95 in
    // H33.
    QCOMPARE(b.text("B33"), QStringLiteral("NT$ 90"));
    QCOMPARE(b.text("E33"), QStringLiteral("NT$ 5"));
    QCOMPARE(b.text("H33"), QStringLiteral("NT$ 95 元整"));
    // The lower edge of the frame is drawn as the top border of row 35, directly below the totals.
    QCOMPARE(b.cells["A35"].top, QStringLiteral("medium"));
    QCOMPARE(b.text("A36"), QStringLiteral("主　管："));
    QCOMPARE(b.text("G36"), QStringLiteral("業　務："));
    // A second page would start here, so a missing cell shows that the quotation ended on one
    // page.
    QVERIFY(!b.cells.contains(QStringLiteral("A39")));
    // The file gives margins in inches; 0.3937 is 1 / 2.54, one centimetre.
    QCOMPARE(b.margins.value(QLatin1String("left")).toDouble(), 0.393700787401575);
    QCOMPARE(b.margins.value(QLatin1String("header")).toDouble(), 0.0);

    // Read back as a spreadsheet does: quantities, prices and amounts are numbers shown
    // with separators and their own decimals, adding up to the quotation's 合計; dates,
    // codes and names stay text.
    const xlsxtest::Book x(path);
    for (int r = 9; r <= 11; ++r)
        for (const char* col : {"F", "H", "I"})
            QVERIFY2(x.isNumber(QString::fromLatin1(col) + QString::number(r)), col);
    QCOMPARE(x.format("F9"), QStringLiteral("#,##0"));
    QCOMPARE(x.format("H9"), QStringLiteral("#,##0.0"));
    // Sums all fifteen line rows, the twelve blank ones included. Amounts stored as text would be
    // left out of a spreadsheet's sum.
    QCOMPARE(x.sum("I", 9, 23), 90.0);
    for (const char* ref : {"H4", "H6", "A9", "G9", "B33", "H33"})
        QVERIFY2(x.isText(QString::fromLatin1(ref)), ref);
    QCOMPARE(x.text("H4"), QStringLiteral("99/12/31"));
}

void QuoteExportTest::continuedQuotation() {
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 16);
    QTemporaryDir dir;
    const QuoteBook b(exportRange(dir, QStringLiteral("115120001"), QStringLiteral("115120001"), true));
    QCOMPARE(b.text("A33"), QStringLiteral("接　下　頁"));
    QVERIFY(b.merges.contains(QStringLiteral("A33:I34")));
    QCOMPARE(b.cells["A33"].size, 20.0);
    QCOMPARE(b.cells["A33"].font, QStringLiteral("新細明體"));
    QCOMPARE(b.text("A39"), QStringLiteral("山河印刷"));
    QCOMPARE(b.heights[39], 23.0);
    QCOMPARE(b.text("H44"), QStringLiteral("115120001"));
    QCOMPARE(b.text("A47"), QStringLiteral("內容16"));
    QCOMPARE(b.text("A62"), QStringLiteral("備　　註："));
    QCOMPARE(b.text("H71"), QStringLiteral("NT$ 2,142 元整")); // 15 × 136 = 2040, tax 102
}

// Every quotation starts on a page of its own: the first fills one page and the second, with
// twenty lines, takes the next two. The number is therefore expected in rows 6, 44 and 82.
void QuoteExportTest::severalQuotations() {
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 3);
    storeQuote(QStringLiteral("115120002"), QStringLiteral("C1"), 20);
    QTemporaryDir dir;
    const QuoteBook b(exportRange(dir, QStringLiteral("115120001"), QStringLiteral("115120002"), true));
    QCOMPARE(b.text("H6"), QStringLiteral("115120001"));
    QCOMPARE(b.text("H33"), QStringLiteral("NT$ 95 元整"));
    QCOMPARE(b.text("H44"), QStringLiteral("115120002"));
    QCOMPARE(b.text("A71"), QStringLiteral("接　下　頁"));
    QCOMPARE(b.text("H82"), QStringLiteral("115120002"));
    // The lines come to 15 × 210 = 3150. The tax of 157.5 is rounded to 158, making 3308, and the
    // row is 33 + 2 × 38 = 109.
    QCOMPARE(b.text("H109"), QStringLiteral("NT$ 3,308 元整"));
}

void QuoteExportTest::withoutUnitPrices() {
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 1);
    QTemporaryDir dir;
    const QuoteBook b(exportRange(dir, QStringLiteral("115120001"), QStringLiteral("115120001"), false));
    QVERIFY(b.text("F9").isEmpty());
    QCOMPARE(b.text("G9"), QStringLiteral("10"));
    QVERIFY(b.cells["G9"].number);
    QCOMPARE(b.text("H9"), QStringLiteral("張"));
    QCOMPARE(b.text("I9"), QStringLiteral("15"));
    QCOMPARE(b.text("E8"), QStringLiteral("規　　　格"));
    QCOMPARE(b.text("G8"), QStringLiteral("數　量"));
    QVERIFY(b.merges.contains(QStringLiteral("E8:F8")));
}

// A price from an older database may carry more decimals than the window takes: the cell
// holds the number it shows, so a spreadsheet's sums agree with the printed sheet.
void QuoteExportTest::amountsStoredAsShown_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("format");
    QTest::newRow("whole") << 12.0 << 12.0 << "#,##0";
    QTest::newRow("one decimal") << 1.5 << 1.5 << "#,##0.0";
    QTest::newRow("three decimals kept") << 0.125 << 0.125 << "#,##0.000";
    QTest::newRow("four decimals kept") << 0.1234 << 0.1234 << "#,##0.0000";
    // More than four decimals fall back to two, not to four: 0.12345 is stored as 0.12.
    QTest::newRow("five decimals shown as two") << 0.12345 << 0.12 << "#,##0.00";
    QTest::newRow("two places, halves away from zero") << 2.345678 << 2.35 << "#,##0.00";
}

void QuoteExportTest::amountsStoredAsShown() {
    QFETCH(double, price);
    QFETCH(double, stored);
    QFETCH(QString, format);
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 1, QStringLiteral("1151217"),
               QStringLiteral("N"), price);
    QTemporaryDir dir;
    const xlsxtest::Book x(exportRange(dir, QStringLiteral("115120001"), QStringLiteral("115120001"), true));
    QVERIFY(x.isNumber(QStringLiteral("H9")));
    // Compares the stored text of the number, so a cell that kept 0.12345 and merely displayed
    // 0.12 would fail. Fifteen significant digits write 1.5 as 1.5, without binary remainders.
    QCOMPARE(x.text(QStringLiteral("H9")), QString::number(stored, 'g', 15));
    QCOMPARE(x.format(QStringLiteral("H9")), format);
}

// The name is 250 letters plus .xlsx, 255 characters together. That is the usual limit for a file
// name, so the earlier file can still be created while a longer name beside it cannot.
void QuoteExportTest::failedExportKeepsEarlierFile() {
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 1);
    QTemporaryDir dir;
    // A name so long that the workbook's temporary file beside it cannot be made.
    const QString path = dir.filePath(QString(250, u'a') + QStringLiteral(".xlsx"));
    {
        // The inner block closes the file before the export starts, so its content is on disk by
        // then.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    // The export has to report the failure by throwing; returning quietly would leave the caller
    // believing that the old file is the new one.
    QVERIFY_THROWS_EXCEPTION(
        office::Error,
        quotes::ExportQuotes(quotes::PrepareQuotePrint({quotes::PrintChoice::All}), true, path));
    // Opened afresh and compared byte for byte, so an emptied or partly written file would be
    // noticed.
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier"));
}

void QuoteExportTest::defaultPath() {
    // Only the end of the path is compared, because the folder in front depends on the machine.
    // The digits are an ROC date, 17 December of year 115.
    QVERIFY(quotes::DefaultQuoteExportPath().endsWith(QStringLiteral("/報價單1151217.xlsx")));
}

ZANTHE_TEST_CLASS(QuoteExportTest)
#include "quote_export_test.moc"
