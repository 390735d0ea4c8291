/*
 * Writes workbooks through Workbook and Sheet, saves them and checks what a reader finds in the
 * file. A slot usually fills the book in an inner block, so that the book is destroyed before its
 * file is opened. The file is then read in one of three ways: unzipPart for a part's XML as bytes,
 * ReadBack for cells joined to their styles, or xlsxtest::Book where text has to come back
 * decoded. Other slots look at the file itself: its permissions, its packing, and whether a failed
 * or abandoned export leaves the earlier file alone.
 */
#include "office/workbook.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>
#include <sys/stat.h>

using namespace office;

namespace {

// Runs the unzip command, which must be installed; -p sends the part's bytes alone to standard
// output. A part that is not in the archive comes back as empty bytes rather than an error, so it
// shows up in the caller's comparison.
QByteArray unzipPart(const QString& file, const QString& part) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// What a spreadsheet reader sees in the file: cells, merges, widths, heights, styles, page set-up.
struct ReadBack {
    struct Cell {
        // The type is the cell's t attribute, empty when the cell has none; the value is the text
        // as stored, with _xHHHH_ escapes left undecoded.
        QString type, value;
        // An index into xfs; a cell without an s attribute has look 0, the default.
        int style = 0;
    };
    // One look from cellXfs: numFmt is a key into numFmts and border an index into borders, so
    // neither means anything without those two containers.
    struct Xf {
        int numFmt = 0, border = 0;
        QString horizontal, vertical;
        bool wrap = false;
    };
    // Line styles by their names in the file, such as "thin"; empty where a side has no line.
    struct Borders {
        QString left, right, top, bottom;
    };
    QMap<QString, Cell> cells;
    // In file order, which the comparisons in the tests rely on.
    QStringList merges;
    QMap<int, double> widths;  // 1-based column
    QMap<int, double> heights; // 1-based row
    QXmlStreamAttributes margins, setup;
    // Order matters in this list and in borders: the file refers to both by position, so an entry
    // skipped or added would shift every look after it.
    QVector<Xf> xfs;
    QVector<Borders> borders;
    // Only the formats that styles.xml spells out. A built-in format is referred to by its id
    // alone and is looked up here as an empty string.
    QMap<int, QString> numFmts;
    QString workbookXml;

    // Reads the first sheet, then the styles, then workbook.xml as plain text. Cells keep only a
    // style number, so xf() and border() can be used once all of it is loaded.
    explicit ReadBack(const QString& file) {
        QXmlStreamReader sheet(unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
        // The value element sits inside its cell and has no reference of its own, so the last
        // cell's reference is kept for it.
        QString ref;
        while (!sheet.atEnd()) {
            // readNextStartElement returns false at an end tag. Going on instead of stopping turns
            // the nested elements into one flat run through the whole part.
            if (!sheet.readNextStartElement()) continue;
            const auto a = sheet.attributes();
            const auto name = sheet.name();
            if (name == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                cells[ref] = {a.value(QLatin1String("t")).toString(), QString(),
                              a.value(QLatin1String("s")).toInt()};
            } else if (name == u"v" || name == u"t") {
                // Takes both v, the stored value, and t, the text of an inline string. Reading the
                // text also moves the reader past the end tag; were a cell to hold several such
                // elements, the last would win.
                cells[ref].value = sheet.readElementText();
            } else if (name == u"mergeCell") {
                merges << a.value(QLatin1String("ref")).toString();
            } else if (name == u"col") {
                // One col element can cover several columns: min 2 and max 3 give widths[2] and
                // widths[3] the same width.
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c)
                    widths[c] = a.value(QLatin1String("width")).toDouble();
            } else if (name == u"row" && a.hasAttribute(QLatin1String("ht"))) {
                // Only rows that state a height get an entry; for the others heights.value() gives
                // 0.
                heights[a.value(QLatin1String("r")).toInt()] = a.value(QLatin1String("ht")).toDouble();
            } else if (name == u"pageMargins") {
                margins = a;
            } else if (name == u"pageSetup") {
                setup = a;
            }
        }
        QXmlStreamReader styles(unzipPart(file, QStringLiteral("xl/styles.xml")));
        // The part holds xf elements in cellStyleXfs as well. Counting those would shift the
        // positions that the cells' s attributes refer to, so xf is taken only while inside
        // cellXfs.
        bool inXfs = false;
        while (!styles.atEnd()) {
            // Every token is read here, unlike in the sheet loop, because the end tag of cellXfs
            // has to be seen to switch inXfs off.
            const auto token = styles.readNext();
            if (token == QXmlStreamReader::EndElement && styles.name() == u"cellXfs") inXfs = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const auto a = styles.attributes();
            const auto name = styles.name();
            if (name == u"numFmt")
                numFmts[a.value(QLatin1String("numFmtId")).toInt()] =
                    a.value(QLatin1String("formatCode")).toString();
            else if (name == u"cellXfs")
                inXfs = true;
            else if (name == u"xf" && inXfs)
                xfs.append(Xf{a.value(QLatin1String("numFmtId")).toInt(),
                              a.value(QLatin1String("borderId")).toInt(),
                              {},
                              {},
                              false});
            else if (name == u"alignment" && inXfs) {
                // An alignment element is a child of its xf, so it belongs to the look appended
                // last. A look without one keeps empty strings and no wrap.
                xfs.last().horizontal = a.value(QLatin1String("horizontal")).toString();
                xfs.last().vertical = a.value(QLatin1String("vertical")).toString();
                xfs.last().wrap = a.value(QLatin1String("wrapText")) == u"1";
            } else if (name == u"border")
                borders.append(Borders());
            else if ((name == u"left" || name == u"right" || name == u"top" || name == u"bottom") &&
                     !borders.isEmpty()) {
                // The sides follow the start tag of their border and fill the entry just appended.
                // A side without a style attribute stays empty, which means no line.
                Borders& b = borders.last();
                (name == u"left"    ? b.left
                 : name == u"right" ? b.right
                 : name == u"top"   ? b.top
                                    : b.bottom) = a.value(QLatin1String("style")).toString();
            }
        }
        workbookXml = QString::fromUtf8(unzipPart(file, QStringLiteral("xl/workbook.xml")));
    }
    // A cell that is not in the file falls back to look 0 instead of failing, so test
    // cells.contains() where presence itself matters. The style number must be within xfs.
    const Xf& xf(const QString& ref) const { return xfs.at(cells.value(ref).style); }
    // Follows cell to look to border: the cell's s picks the xf, and its borderId picks the entry
    // in borders.
    const Borders& border(const QString& ref) const { return borders.at(xf(ref).border); }
};

// Names of the files in dir other than keep, hidden ones included, so a temporary file beside the
// export is noticed. An empty list does not show that keep exists; callers read that file
// separately.
QStringList leftovers(const QString& dir, const QString& keep) {
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(keep);
    return names;
}

} // namespace

class WorkbookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rangesParse_data() {
        QTest::addColumn<QString>("a1");
        QTest::addColumn<QList<int>>("range");
        // The numbers are first row, first column, last row, last column, counted from 0: C5 is
        // row 4, column 2, and a single cell is its own end.
        QTest::newRow("one cell") << "C5" << QList<int>{4, 2, 4, 2};
        QTest::newRow("a row") << "A1:I1" << QList<int>{0, 0, 0, 8};
        // Dollar signs are ignored and the corners sorted: AA is column 26 and row 10 is 9, B3 is
        // column 1 and row 2, so the result starts at 2, 1 and ends at 9, 26.
        QTest::newRow("absolute, reversed") << "$AA$10:B3" << QList<int>{2, 1, 9, 26};
    }
    void rangesParse() {
        QFETCH(QString, a1);
        QFETCH(QList<int>, range);
        const Range r = Sheet::range(a1);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{r.row1, r.col1, r.row2, r.col2}), range);
    }

    // The last check accepts no file but book.xlsx in the scratch folder. Qt Test runs slots in
    // the order they are declared, and the one before this writes nothing, so take care when
    // moving this slot or adding a writing one above it.
    void writtenBookReadsBack() {
        const QString path = testsupport::scratchDir() + QStringLiteral("/book.xlsx");
        {
            Workbook book(path);
            Sheet& s = book.addSheet(QStringLiteral("請款"));
            s.setText(0, 0, QStringLiteral("大成印刷 每月請款總表"));
            FormatMergeCenter(s, Sheet::range(QStringLiteral("A1:I1")));
            s.setRowHeight(0, 30);
            s.setText(2, 0, QStringLiteral("0012")); // a code keeps its zeros
            s.setText(2, 1, QStringLiteral("客戶甲"));
            s.setNumber(2, 2, 1234567.5);
            // style() gives access to the cell's look in place, so the format is added to a number
            // already set.
            s.style(2, 2).numberFormat = QStringLiteral("#,##0");
            // Changes only the bottom line of each cell's look. C3 must therefore keep its number
            // format, and the cells out to I3, which hold nothing, must be written just to carry
            // the line.
            s.format(Sheet::range(QStringLiteral("A3:I3")), [](Style& st) { st.bottom = Thin; });
            // The first weight is for the outline, the second for the lines between cells.
            s.setBorders(Sheet::range(QStringLiteral("A5:C6")), Medium, Thin);
            s.setText(7, 0, QStringLiteral("左"));
            FormatMergeLeft(s, Sheet::range(QStringLiteral("A8:B9"))); // over two rows
            // The same range is aligned a second time: the later alignment must win, and A8:B9
            // must be listed as a merge only once.
            FormatCenter(s, Sheet::range(QStringLiteral("A8:B9")));    // stays merged
            s.setText(10, 3, QStringLiteral("一格"));
            FormatMergeRight(s, Sheet::range(QStringLiteral("D11"))); // one cell: nothing to merge
            s.setColumnWidth(0, 0, 8);
            // First and last column counted from 0, so this sets the second and third columns,
            // widths[2] and widths[3] in ReadBack.
            s.setColumnWidth(1, 2, 20);
            s.setMargins(0.3937, 0.3937, 0.3937, 0.3937);
            s.setHeaderFooterMargins(0, 0);
            s.setLandscape(true);
            s.setPaper(9);
            s.setPrintTitles(0, 3);
            book.save();
        }
        const ReadBack x(path);
        QCOMPARE(x.cells.value(QStringLiteral("A1")).value, QStringLiteral("大成印刷 每月請款總表"));
        QCOMPARE(x.cells.value(QStringLiteral("A3")).value, QStringLiteral("0012"));
        // A cell with no type, or with type n, is a number to a reader, and 0012 would then show
        // as 12.
        QVERIFY(x.cells.value(QStringLiteral("A3")).type != u"n" &&
                !x.cells.value(QStringLiteral("A3")).type.isEmpty());
        QCOMPARE(x.cells.value(QStringLiteral("C3")).value.toDouble(), 1234567.5);
        QCOMPARE(x.numFmts.value(x.xf(QStringLiteral("C3")).numFmt), QStringLiteral("#,##0"));
        QCOMPARE(x.border(QStringLiteral("C3")).bottom, QStringLiteral("thin"));
        QCOMPARE(x.border(QStringLiteral("I3")).bottom,
                 QStringLiteral("thin")); // an empty cell carries its border

        // Two merges only: centring A8:B9 added none, and neither did the single cell D11.
        QCOMPARE(x.merges, (QStringList{QStringLiteral("A1:I1"), QStringLiteral("A8:B9")}));
        QCOMPARE(x.xf(QStringLiteral("A1")).horizontal, QStringLiteral("center"));
        QCOMPARE(x.xf(QStringLiteral("A1")).vertical, QStringLiteral("center"));
        QCOMPARE(x.xf(QStringLiteral("A8")).horizontal, QStringLiteral("center"));
        QCOMPARE(x.xf(QStringLiteral("D11")).horizontal, QStringLiteral("right"));

        // Outline medium, inner lines thin.
        QCOMPARE(x.border(QStringLiteral("A5")).left, QStringLiteral("medium"));
        QCOMPARE(x.border(QStringLiteral("A5")).top, QStringLiteral("medium"));
        // A5 is a corner of A5:C6: its left and top lie on the outline, while its right is shared
        // with B5 and so is an inner line.
        QCOMPARE(x.border(QStringLiteral("A5")).right, QStringLiteral("thin"));
        QCOMPARE(x.border(QStringLiteral("C6")).right, QStringLiteral("medium"));
        QCOMPARE(x.border(QStringLiteral("C6")).bottom, QStringLiteral("medium"));
        QCOMPARE(x.border(QStringLiteral("B5")).bottom, QStringLiteral("thin"));

        // The stored width includes some padding from the library (12 is stored as 12.7109375 in
        // longSheetsReadBack), so it is compared to within one unit.
        QVERIFY(qAbs(x.widths.value(1) - 8) < 1);
        QVERIFY(qAbs(x.widths.value(3) - 20) < 1);
        QCOMPARE(x.heights.value(1), 30.0);
        QCOMPARE(x.margins.value(QLatin1String("left")).toDouble(), 0.3937);
        QCOMPARE(x.margins.value(QLatin1String("header")).toDouble(), 0.0);
        QCOMPARE(x.setup.value(QLatin1String("orientation")).toString(), QStringLiteral("landscape"));
        QCOMPARE(x.setup.value(QLatin1String("paperSize")).toString(), QStringLiteral("9"));
        // Repeated rows are kept as a defined name in the workbook part, not in the sheet. Rows 0
        // to 3 are written there as $1:$4.
        QVERIFY2(x.workbookXml.contains(QStringLiteral("_xlnm.Print_Titles")), qPrintable(x.workbookXml));
        QVERIFY(x.workbookXml.contains(QStringLiteral("$1:$4")));
        QCOMPARE(leftovers(testsupport::scratchDir(), QStringLiteral("book.xlsx")), QStringList());
    }

    // Text goes into the sheet as Excel reads it back: markup escaped, every unit XML cannot
    // carry in Excel's _xHHHH_ form (an underscore that would start one escaped too), edge
    // spaces kept.
    void cellTextReadsBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // the element's text as a reader sees it
        // Whether the element carries xml:space="preserve", without which a reader may drop the
        // spaces at the ends.
        QTest::addColumn<bool>("preserve");
        QTest::newRow("plain") << QStringLiteral("印件名稱") << QStringLiteral("印件名稱") << false;
        QTest::newRow("markup") << QStringLiteral("a<b & c>d") << QStringLiteral("a<b & c>d") << false;
        QTest::newRow("edge spaces") << QStringLiteral(" 12 ") << QStringLiteral(" 12 ") << true;
        // Tab and line feed are allowed in XML and go in as they are. The flag is set because the
        // text ends in white space.
        QTest::newRow("tab and line feed") << QStringLiteral("a\tb\n") << QStringLiteral("a\tb\n") << true;
        // A carriage return is escaped although XML allows it, since a parser turns a bare one
        // into a line feed. Once escaped, the text ends in an underscore and needs no preserve
        // flag.
        QTest::newRow("control characters")
            << QStringLiteral("a\u0001b\u001f\r") << QStringLiteral("a_x0001_b_x001F__x000D_") << false;
        QTest::newRow("outside the basic plane") << QStringLiteral("𠀋印") << QStringLiteral("𠀋印") << false;
        QTest::newRow("two-byte letters") << QStringLiteral("café ½") << QStringLiteral("café ½") << false;
        // Half of a surrogate pair is no character by itself and is escaped; the whole pair in the
        // row above passes unchanged.
        QTest::newRow("lone surrogates") << (QChar(0xDC00) + QStringLiteral("a") + QChar(0xD800))
                                         << QStringLiteral("_xDC00_a_xD800_") << false;
        QTest::newRow("noncharacters") << (QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF))
                                       << QStringLiteral("a_xFFFE__xFFFF_") << false;
        QTest::newRow("NUL") << (QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                             << QStringLiteral("a_x0000_b") << false;
        // Only an underscore that starts a full escape, x and four hex digits and an underscore,
        // is itself written as _x005F_. The text _x00g1_ has a g and _x12_ too few digits, so both
        // stay as they are.
        QTest::newRow("an escape's own text") << QStringLiteral("_x0041_ _x00g1_ a_b _x12_")
                                              << QStringLiteral("_x005F_x0041_ _x00g1_ a_b _x12_") << false;
    }
    void cellTextReadsBack() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(bool, preserve);
        const QString path = testsupport::scratchDir() + QStringLiteral("/text.xlsx");
        {
            Workbook book(path);
            // Row 1, column 2 is C2. As the only cell on the sheet it must also be the whole of
            // the dimension checked below.
            book.addSheet(QStringLiteral("一")).setText(1, 2, text);
            book.addSheet(QStringLiteral("二")).setText(0, 0, QStringLiteral("second"));
            book.save();
        }
        const QByteArray xml = unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QXmlStreamReader r(xml);
        QString value;
        bool preserved = false;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"t") {
                // The attributes belong to the current start tag, so they are read before
                // readElementText moves the reader on.
                preserved = r.attributes().value(QLatin1String("xml:space")) == u"preserve";
                value = r.readElementText();
            }
        // The parser refuses characters that XML forbids, so this also fails if one got through
        // unescaped.
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        QCOMPARE(value, stored);
        QCOMPARE(preserved, preserve);
        QVERIFY2(xml.contains("<dimension ref=\"C2\"/>"), xml.constData());
        QVERIFY(unzipPart(path, QStringLiteral("xl/worksheets/sheet2.xml")).contains("second"));
    }

    // A text holding what XML forbids (a customer's full name with U+FFFF in it, say) reads back as
    // stored, and so do the rows after it, the next customer and the count: a reader that
    // refuses such XML reads the file whole.
    void forbiddenUnitsReadBack_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("U+FFFE") << (QStringLiteral("大成") + QChar(0xFFFE) + QStringLiteral("印刷"));
        QTest::newRow("U+FFFF") << (QStringLiteral("大成印刷") + QChar(0xFFFF));
        QTest::newRow("a high half alone") << (QChar(0xD840) + QStringLiteral("印刷"));
        QTest::newRow("a high half alone at the end") << (QStringLiteral("印刷") + QChar(0xD840));
        QTest::newRow("a low half alone") << (QStringLiteral("印") + QChar(0xDC0B) + QStringLiteral("刷"));
        QTest::newRow("NUL") << (QStringLiteral("大成") + QChar(0) + QStringLiteral("印刷"));
        // A proper pair among the lone halves: escaping must look at the neighbouring unit and not
        // split it.
        QTest::newRow("a whole pair") << QStringLiteral("𠀋印刷");
        // Already looks like escapes. It has to come back as these very characters and not as the
        // letter A followed by U+FFFF.
        QTest::newRow("an escape's own text") << QStringLiteral("_x0041__xFFFF_");
        QTest::newRow("all of them") << (QString(QChar(0xFFFF)) + QChar(0xDC0B) + QChar(0) +
                                         QStringLiteral("𠀋") + QChar(0xFFFE) + QStringLiteral("_x0000_") +
                                         QChar(0xD840));
    }
    void forbiddenUnitsReadBack() {
        QFETCH(QString, text);
        const QString path = testsupport::scratchDir() + QStringLiteral("/forbidden.xlsx");
        {
            Workbook book(path);
            Sheet& s = book.addSheet(QStringLiteral("客戶名冊"));
            s.setText(0, 0, QStringLiteral("客戶全銜"));
            s.setText(1, 0, text);
            s.setText(1, 1, text); // twice on its row
            s.setText(2, 0, QStringLiteral("大華紙業"));
            s.setText(3, 0, QStringLiteral("合計：2 件"));
            book.save();
        }
        const xlsxtest::Book b(path);
        // Checked first, so that XML the reader could not parse is reported as such and not as a
        // wrong text further down.
        QCOMPARE(b.xmlError, QString());
        // Compared with the text as it was set: this reader undoes the _xHHHH_ escapes, which
        // ReadBack leaves in place.
        QCOMPARE(b.text(QStringLiteral("A2")), text);
        QCOMPARE(b.text(QStringLiteral("B2")), text);
        QCOMPARE(b.text(QStringLiteral("A3")), QStringLiteral("大華紙業"));
        QCOMPARE(b.text(QStringLiteral("A4")), QStringLiteral("合計：2 件"));
    }

    // The compact markup is the same workbook to a reader: every cell's type, value and
    // look, with cells missing between others, looks alone, numbers and a merge.
    void compactMarkupReadsAsFull() {
        const QString full = testsupport::scratchDir() + QStringLiteral("/full.xlsx");
        const QString compact = testsupport::scratchDir() + QStringLiteral("/compact.xlsx");
        const int rows = 40;
        // The same calls fill both files, so any difference between them comes from the markup.
        for (const auto& [path, markup] :
             {std::pair{full, CellMarkup::Full}, std::pair{compact, CellMarkup::Compact}}) {
            Workbook book(path, markup);
            Sheet& s = book.addSheet(QStringLiteral("Sheet1"));
            Style line;
            line.bottom = Thin;
            line.valign = VAlign::Center;
            Style right = line;
            right.align = HAlign::Right;
            for (int r = 0; r < rows; ++r) {
                s.setText(r, 0, QStringLiteral("code%1").arg(r), line);
                s.setText(r, 1, r % 3 ? QStringLiteral("甲印刷") : QStringLiteral("乙 < 出版 & "), line);
                // Only odd rows have a cell in column D and none has one in column C, so a row
                // skips either one column or two before E.
                if (r % 2) s.setText(r, 3, QStringLiteral("a\u0001b"));
                s.setText(r, 4, QString(), line); // a look alone
                s.setNumber(r, 5, r * 1.5);
                // Digits set as text must stay text in both forms, beside real numbers in column
                // F.
                s.setText(r, 6, QString::number(r % 7), right);
            }
            s.setText(rows, 0, QStringLiteral("合　　計"));
            s.merge({rows, 0, rows, 1});
            book.save();
        }
        const xlsxtest::Book a(full), b(compact);
        // With the same set of cells in both files, going through those of the full one below
        // covers the compact one too.
        QCOMPARE(b.cells.keys(), a.cells.keys());
        for (auto it = a.cells.cbegin(); it != a.cells.cend(); ++it)
            QVERIFY2(b.cell(it.key()) == *it, qPrintable(it.key() + QStringLiteral(": ") + it->value));
        // Also checked against the text that was set, since two files wrong in the same way would
        // still agree. The trailing space must survive.
        QCOMPARE(b.text(QStringLiteral("B1")), QStringLiteral("乙 < 出版 & "));
        QCOMPARE(b.text(QStringLiteral("D2")), QStringLiteral("a\u0001b"));
        QCOMPARE(b.cell(QStringLiteral("E1")).bottom, QStringLiteral("thin"));
        // A reference only after a gap in the row.
        const QByteArray xml = unzipPart(compact, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Row 2 holds A, B, D, E and further cells. D2 follows the missing C2 and has to name
        // itself; B2 and E2 directly follow their neighbours, so their place is understood.
        QVERIFY(xml.contains("<c r=\"D2\""));
        QVERIFY(!xml.contains("r=\"B2\"") && !xml.contains("r=\"E2\""));
    }

    // An amount is stored as the number it shows, so a spreadsheet's sums agree with the
    // sheet: taken to the places shown, halves away from zero on the decimal digits.
    void amountsStoredAsShown_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places"); // -1: as FormatAmountText shows it
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("format");
        QTest::newRow("whole, a half up") << 1000.5 << 0 << "1001"
                                          << "#,##0";
        // Halves go away from zero on both sides: 1000.5 gives 1001 and -1050.5 gives -1051.
        QTest::newRow("whole, a negative half mirrors") << -1050.5 << 0 << "-1051"
                                                        << "#,##0";
        QTest::newRow("whole, below the half") << 1050.4 << 0 << "1050"
                                               << "#,##0";
        // The double nearest 1.005 lies slightly below it, so rounding the binary value would give
        // 1.00. Rounding the decimal digits gives 1.01.
        QTest::newRow("two places on the decimal digits") << 1.005 << 2 << "1.01"
                                                          << "#,##0.00";
        // Rounds to zero at two places, and the sign must go with the digits.
        QTest::newRow("a small negative is no -0") << -0.004 << 2 << "0"
                                                   << "#,##0.00";
        QTest::newRow("as shown: whole") << 32000.0 << -1 << "32000"
                                         << "#,##0";
        QTest::newRow("as shown: one place") << 1234.5 << -1 << "1234.5"
                                             << "#,##0.0";
        QTest::newRow("as shown: four places") << 0.1234 << -1 << "0.1234"
                                               << "#,##0.0000";
        // Up to four decimals the places shown follow the value; 0.123456 has more, so it falls
        // back to two places and is stored as 0.12.
        QTest::newRow("as shown: five places give two") << 0.123456 << -1 << "0.12"
                                                        << "#,##0.00";
    }
    void amountsStoredAsShown() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(QString, stored);
        QFETCH(QString, format);
        const QString path = testsupport::scratchDir() + QStringLiteral("/amount.xlsx");
        {
            Workbook book(path);
            Sheet& s = book.addSheet(QStringLiteral("Sheet1"));
            if (places < 0)
                s.setAmountAsShown(0, 0, value);
            else
                s.setAmount(0, 0, value, places);
            book.save();
        }
        const xlsxtest::Book x(path);
        // Text of the same digits would pass the next check, but a spreadsheet's sum would skip
        // it.
        QVERIFY(x.isNumber(QStringLiteral("A1")));
        QCOMPARE(x.text(QStringLiteral("A1")), stored);
        QCOMPARE(x.format(QStringLiteral("A1")), format);
    }

    // Which cells and rows reach the file: empty cells only for a look of their own, a
    // column's look on cells without one, a row's height even on a row with no cells.
    void cellsAndRowsWritten() {
        const QString path = testsupport::scratchDir() + QStringLiteral("/cells.xlsx");
        {
            Workbook book(path);
            Sheet& s = book.addSheet(QStringLiteral("一"));
            Style bold;
            bold.bold = true;
            Style right;
            right.align = HAlign::Right;
            // The look given for column D is a default: it should reach D1, which is set below
            // without a look of its own.
            s.setColumnWidth(3, 3, 10, right);
            s.setText(0, 0, QString());           // no look: nothing
            s.setText(0, 1, QString(), bold);     // a look: a blank cell
            s.setBlank(0, 2);                     // nothing
            s.setText(0, 3, QStringLiteral("x")); // the column's look
            s.setNumber(0, 4, -0.25);
            s.setRowHeight(2, 33);      // no cells
            s.setRowHeight(3, 0);       // hidden
            s.setText(4, 0, QString()); // an empty row is left out
            book.save();
        }
        const QByteArray xml = unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        const ReadBack x(path);
        QVERIFY(!x.cells.contains(QStringLiteral("A1")));
        QVERIFY(x.cells.contains(QStringLiteral("B1")));
        QCOMPARE(x.cells.value(QStringLiteral("B1")).value, QString());
        // Look 0 is the default, so a blank cell that points to it would have lost its bold.
        QVERIFY(x.cells.value(QStringLiteral("B1")).style != 0);
        QVERIFY(!x.cells.contains(QStringLiteral("C1")));
        QCOMPARE(x.xf(QStringLiteral("D1")).horizontal, QStringLiteral("right"));
        QCOMPARE(x.cells.value(QStringLiteral("E1")).value.toDouble(), -0.25);
        QCOMPARE(x.heights.value(3), 33.0);
        // A height of 0 is written as hidden with an ordinary height. Either 20 or 15 is accepted
        // as that height.
        QVERIFY2(xml.contains("<row r=\"4\" ht=\"20\" hidden=\"1\" customHeight=\"1\"/>") ||
                     xml.contains("<row r=\"4\" ht=\"15\" hidden=\"1\" customHeight=\"1\"/>"),
                 xml.constData());
        QVERIFY2(!xml.contains("<row r=\"5\""), xml.constData());
        // The columns run from B1 to E1, since the unstyled blank A1 is left out. The rows run to
        // 4 because the hidden row counts though it has no cells; the empty row 5 does not.
        QVERIFY2(xml.contains("<dimension ref=\"B1:E4\"/>"), xml.constData());
    }

    void failedExportLeavesTheEarlierFile() {
        const QString dir = testsupport::scratchDir() + QStringLiteral("/fail");
        // A folder of its own, so that the listing at the end sees only what these exports leave
        // behind.
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/export.xlsx");
        {
            Workbook book(path);
            book.addSheet(QStringLiteral("一")).setText(0, 0, QStringLiteral("earlier"));
            book.save();
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray earlier = f.readAll();
        f.close();
        // A cell the format cannot hold fails the save.
        {
            Workbook book(path);
            // Excel allows 32,767 characters in a cell. The text is accepted here and the error is
            // expected only from save(), as this call stands outside the check for an exception.
            book.addSheet(QStringLiteral("一")).setText(0, 0, QString(40000, u'x'));
            QVERIFY_THROWS_EXCEPTION(Error, book.save());
        }
        // An export abandoned half way (its own error) never saves.
        {
            Workbook book(path);
            // The book goes out of scope without save(), as when an exception unwinds an export.
            // Its destructor must neither replace the file nor leave one beside it.
            book.addSheet(QStringLiteral("一")).setText(0, 0, QStringLiteral("half"));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), earlier);
        QCOMPARE(leftovers(dir, QStringLiteral("export.xlsx")), QStringList());
        // A folder that does not exist is reported when the book is created, before any rows have
        // been written.
        QVERIFY_THROWS_EXCEPTION(Error, Workbook(dir + QStringLiteral("/no/such/folder.xlsx")));
    }

    void savedFileHasNewFilePermissions_data() {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("earlier"); // mode of a file saved over, -1 none
        QTest::addColumn<int>("mode");
        // A new file gets 0666 less the bits of the umask: 0644 for 022, 0664 for 002, 0600 for
        // 077.
        QTest::newRow("umask 022") << 022 << -1 << 0644;
        QTest::newRow("umask 002") << 002 << -1 << 0664;
        QTest::newRow("umask 077") << 077 << -1 << 0600;
        // With umask 022 a new file would be 0644, so 0640 can only come from the file that was
        // there.
        QTest::newRow("saved over a file keeps its mode") << 022 << 0640 << 0640;
    }
    void savedFileHasNewFilePermissions() {
        QFETCH(int, umask);
        QFETCH(int, earlier);
        QFETCH(int, mode);
        const QString dir = testsupport::scratchDir() + QStringLiteral("/modes");
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/export.xlsx");
        // The rows share this path. A file left by the row before would make the next save one
        // over an existing file and hand on its old mode.
        QFile::remove(path);
        if (earlier >= 0) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // The mode is set outright, because the one the file was created with depends on the
            // umask in force at that moment.
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(earlier)), 0);
        }
        // The umask belongs to the whole process. It is put back before the checks that follow, as
        // a failed check leaves the slot at once.
        const mode_t old = ::umask(mode_t(umask));
        {
            Workbook book(path);
            book.addSheet(QStringLiteral("一")).setText(0, 0, QStringLiteral("x"));
            book.save();
        }
        ::umask(old);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask drops the file type bits that st_mode also holds and keeps the permissions.
        QCOMPARE(int(st.st_mode & 0777), mode);
    }

    // A sheet keeps a window of recent rows open and writes older ones out. The loop ends on row
    // kRowWindow + 9: row 11 is less than a window above that and can still be changed, while row
    // 5 is more than a window above and must be refused.
    void rowsFarAboveAreWrittenOut() {
        const QString path = testsupport::scratchDir() + QStringLiteral("/long.xlsx");
        Workbook book(path);
        Sheet& s = book.addSheet(QStringLiteral("長"));
        for (int r = 0; r < Sheet::kRowWindow + 10; ++r)
            s.setNumber(r, 0, r);
        s.setText(11, 1, QStringLiteral("near enough")); // still in memory
        QVERIFY_THROWS_EXCEPTION(Error, s.setText(5, 1, QStringLiteral("too late")));
        // Excel does not allow a slash in a sheet's name. After both refused calls the book must
        // still save the rows it has.
        QVERIFY_THROWS_EXCEPTION(Error, book.addSheet(QStringLiteral("bad/name")));
        book.save();
        const ReadBack x(path);
        QCOMPARE(x.cells.value(QStringLiteral("A2010")).value, QStringLiteral("2009"));
        QCOMPARE(x.cells.value(QStringLiteral("B12")).value, QStringLiteral("near enough"));
    }

    // A sheet of many pieces of packed rows, between the head and tail closing writes
    // (widths before the rows, merges and page set-up after), reads back whole and passes
    // the zip's own check; a second long sheet keeps its own rows and an empty one is left
    // to the library. Abandoned half way, nothing is left beside the earlier file.
    void longSheetsReadBack() {
        const QString dir = testsupport::scratchDir() + QStringLiteral("/longsheets");
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/long.xlsx");
        const int rows = 40000; // about 10 MB of sheet data in the first sheet
        // Fills a sheet in the order a long export does, four cells to a row. The count must be at
        // least 1, because the merge is put on the last row, count - 1.
        const auto fill = [&](Sheet& s, const QString& tag, int count) {
            s.setColumnWidth(0, 0, 12);
            Style line;
            line.bottom = Thin;
            for (int r = 0; r < count; ++r) {
                s.setText(r, 0, tag + QString::number(r), line);
                s.setText(r, 1, QStringLiteral("印件名稱 & <%1>").arg(r % 97), line);
                s.setNumber(r, 2, r * 0.5);
                s.setText(r, 3, QStringLiteral("銅版紙 P 模造紙"));
            }
            s.merge({count - 1, 0, count - 1, 1});
            s.setLandscape(true);
        };
        {
            Workbook book(path);
            // The sheets are filled one after the other: 40000 rows here, 10000 in the second,
            // none in the third.
            fill(book.addSheet(QStringLiteral("一")), QStringLiteral("a"), rows);
            fill(book.addSheet(QStringLiteral("二")), QStringLiteral("b"), rows / 4);
            book.addSheet(QStringLiteral("三"));
            book.save();
        }
        QProcess check;
        // unzip -t unpacks every part and compares its checksum, -q keeps it quiet, and the exit
        // code is 0 only when all of them match.
        check.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
        const ReadBack first(path);
        QCOMPARE(first.cells.size(), rows * 4);
        QCOMPARE(first.cells.value(QStringLiteral("A1")).value, QStringLiteral("a0"));
        // A row from the middle of the sheet, r = 20000: 20000 % 97 is 18, so the text ends in
        // <18>.
        QCOMPARE(first.cells.value(QStringLiteral("B20001")).value,
                 QStringLiteral("印件名稱 & <%1>").arg(20000 % 97));
        // The last row is r = 39999, so its number is 19999.5.
        QCOMPARE(first.cells.value(QStringLiteral("C%1").arg(rows)).value.toDouble(), (rows - 1) * 0.5);
        QCOMPARE(first.cells.value(QStringLiteral("D%1").arg(rows)).value, QStringLiteral("銅版紙 P 模造紙"));
        QCOMPARE(first.merges, QStringList{QStringLiteral("A%1:B%1").arg(rows)});
        QCOMPARE(first.widths.value(1), 12.0 + 0.7109375); // as the library stores a width of 12
        QCOMPARE(first.setup.value(QLatin1String("orientation")).toString(), QStringLiteral("landscape"));
        const xlsxtest::Book second(path, 2);
        // The second sheet has rows / 4 rows of four cells each, which comes to the value of rows
        // again: 10000 × 4 = 40000.
        QCOMPARE(second.cells.size(), rows);
        QCOMPARE(second.text(QStringLiteral("A%1").arg(rows / 4)), QStringLiteral("b%1").arg(rows / 4 - 1));
        // The row after its last one must be missing, or rows of the longer first sheet have run
        // into this one.
        QVERIFY(!second.cells.contains(QStringLiteral("A%1").arg(rows / 4 + 1)));
        QVERIFY(unzipPart(path, QStringLiteral("xl/worksheets/sheet3.xml")).contains("<sheetData/>"));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray earlier = f.readAll();
        f.close();
        {
            // Long enough that rows are written out before the book is dropped, and in the compact
            // markup, so abandoning an export is tried with that form too.
            Workbook book(path, CellMarkup::Compact);
            fill(book.addSheet(QStringLiteral("一")), QStringLiteral("half"), rows);
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == earlier);
        QCOMPARE(leftovers(dir, QStringLiteral("long.xlsx")), QStringList());
    }

    // Parts are packed at zlib's fastest level (unzip shows it as "Defl:S"): a long sheet
    // at the default level takes longer to pack than to write.
    void partsPackedFast() {
        const QString path = testsupport::scratchDir() + QStringLiteral("/fast.xlsx");
        {
            Workbook book(path);
            book.addSheet(QStringLiteral("一")).setText(0, 0, QStringLiteral("x"));
            book.save();
        }
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-v"), path});
        QVERIFY(p.waitForFinished(30000));
        const QString listing = QString::fromUtf8(p.readAllStandardOutput());
        // Looked for first: an empty listing, as from a failed unzip, would pass the next check,
        // which only wants something to be absent.
        QVERIFY2(listing.contains(QStringLiteral("xl/worksheets/sheet1.xml")), qPrintable(listing));
        // unzip shows the default level as "Defl:N"; a single part packed that way is enough to
        // fail.
        QVERIFY2(!listing.contains(QStringLiteral("Defl:N")), qPrintable(listing));
        QVERIFY2(listing.contains(QStringLiteral("Defl:S")), qPrintable(listing));
    }
};

// The class is declared in a source file and not in a header, so the moc output that Q_OBJECT
// needs is included right after it.
ZANTHE_TEST_CLASS(WorkbookTest)
#include "workbook_test.moc"
