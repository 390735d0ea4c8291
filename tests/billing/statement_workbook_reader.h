/*
 * Reads sheet1.xml and the styles of an .xlsx file into plain values, so that a test can ask for a
 * cell's text, font or borders, or a row's height. The constructor does all the work: it unpacks
 * both XML parts with the unzip program, reads the styles into lists, then resolves each cell's
 * style number through them into a finished BookCell. The accessors afterwards merely look things
 * up. Styles have to be read before the sheet, or the cells would find those lists empty.
 */
#pragma once
// What a spreadsheet program sees in a statement workbook: cells with their values, fonts,
// alignment and borders, merges, column widths and looks, row heights, page set-up.
// Read from the file's XML, as any reader of .xlsx does.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include "xlsx_reader.h"

namespace stmttest {

struct BookCell {
    QString value;
    // True when the cell's value has no type or type n; inline text leaves it false.
    bool number = false;
    bool styled = false; // carries a style of its own
    QString font;
    double size = 0;
    bool bold = false;
    QString align, valign;
    QString left, right, top, bottom; // border styles: "thin", "medium", empty
};

class StatementBook {
public:
    // A part that cannot be unpacked reads as empty XML. No error is raised; its lists and maps
    // simply stay empty.
    explicit StatementBook(const QString& file) : path(file) {
        readStyles(part(file, QStringLiteral("xl/styles.xml")));
        readSheet(part(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    }

    // An unknown reference gives an empty BookCell, so has() is needed to tell an absent cell from
    // a blank one.
    BookCell cell(const QString& ref) const { return cells.value(ref); }
    QString text(const QString& ref) const { return cells.value(ref).value; }
    double number(const QString& ref) const { return cells.value(ref).value.toDouble(); }
    bool has(const QString& ref) const { return cells.contains(ref); }
    double height(int row) const { return heights.value(row, defaultHeight); }
    bool merged(const QString& range) const { return merges.contains(range); }
    // Rows (1-based) holding a non-empty value in column `col`.
    QList<int> rowsWithValue(const QString& col) const {
        QList<int> rows;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (columnOf(it.key()) == col && !it->value.isEmpty()) rows << rowOf(it.key());
        // The map keeps references in text order, which puts A10 before A2, so the rows are sorted
        // as numbers.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    int lastRow() const {
        int last = 0;
        // Cells with a style but no value are passed over: bordered blanks below the data do not
        // move the last row.
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (!it->value.isEmpty()) last = qMax(last, rowOf(it.key()));
        return last;
    }
    static QString columnOf(const QString& ref) { return xlsxtest::Book::columnOf(ref); }
    static int rowOf(const QString& ref) { return xlsxtest::Book::rowOf(ref); }

    QString path;
    QMap<QString, BookCell> cells;
    QStringList merges;
    QMap<int, double> widths;    // 1-based column
    QMap<int, bool> columnLooks; // 1-based column → carries a column style
    QMap<int, double> heights;   // 1-based row, rows with a height of their own
    double defaultHeight = 0;
    QXmlStreamAttributes margins, setup;

private:
    struct Xf {
        int font = 0, border = 0;
        QString h, v;
    };
    struct Font {
        QString name;
        double size = 0;
        bool bold = false;
    };
    // Position is the key in these three lists: a cell's s attribute indexes xfs, and the font and
    // border of that entry index the other two. Entries have to be appended in file order, with
    // none left out and none added from elsewhere.
    QVector<Xf> xfs;
    QVector<Font> fonts;
    QVector<QStringList> borders; // left, right, top, bottom

    static QByteArray part(const QString& file, const QString& name) {
        QProcess p;
        // With -p, unzip writes the bare contents of the part to standard output, so the output is
        // the XML itself.
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
        p.waitForFinished(60000);
        return p.readAllStandardOutput();
    }

    void readStyles(const QByteArray& xml) {
        QXmlStreamReader x(xml);
        QString section, edge;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            const auto n = x.name();
            // Leaving a list ends its section. cellStyleXfs holds xf elements too; without the
            // section name they would be counted with those of cellXfs and the style numbers would
            // point to the wrong entries.
            if (token == QXmlStreamReader::EndElement &&
                (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs"))
                section.clear();
            if (token != QXmlStreamReader::StartElement) continue;
            const auto a = x.attributes();
            if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs") {
                section = n.toString();
            } else if (section == u"fonts" && n == u"font") {
                fonts << Font{};
            } else if (section == u"fonts" && n == u"name") {
                fonts.last().name = a.value(QLatin1String("val")).toString();
            } else if (section == u"fonts" && n == u"sz") {
                fonts.last().size = a.value(QLatin1String("val")).toDouble();
            } else if (section == u"fonts" && n == u"b") {
                fonts.last().bold = true;
            } else if (section == u"borders" && n == u"border") {
                // Four empty edges from the start, so that b[0] to b[3] in readSheet() exist even
                // for a border that names no edge.
                borders << QStringList{{}, {}, {}, {}};
            } else if (section == u"borders" &&
                       (n == u"left" || n == u"right" || n == u"top" || n == u"bottom")) {
                const int i = n == u"left" ? 0 : n == u"right" ? 1 : n == u"top" ? 2 : 3;
                borders.last()[i] = a.value(QLatin1String("style")).toString();
            } else if (section == u"cellXfs" && n == u"xf") {
                // The alignment is still empty here: it arrives as a child element of this xf and
                // is written into the last entry.
                xfs << Xf{a.value(QLatin1String("fontId")).toInt(),
                          a.value(QLatin1String("borderId")).toInt(),
                          {},
                          {}};
            } else if (section == u"cellXfs" && n == u"alignment") {
                xfs.last().h = a.value(QLatin1String("horizontal")).toString();
                xfs.last().v = a.value(QLatin1String("vertical")).toString();
            }
        }
    }

    void readSheet(const QByteArray& xml) {
        QXmlStreamReader x(xml);
        QString ref, type;
        while (!x.atEnd()) {
            // readNextStartElement() also returns false on reaching an end element, so false means
            // read on; atEnd() is what ends the loop.
            if (!x.readNextStartElement()) continue;
            const auto a = x.attributes();
            const auto n = x.name();
            if (n == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                type = a.value(QLatin1String("t")).toString();
                BookCell c;
                c.styled = a.hasAttribute(QLatin1String("s"));
                // A cell without s reads as style 0, the default format. An index past the end of
                // a list gives an empty entry instead of failing.
                const Xf xf = xfs.value(a.value(QLatin1String("s")).toInt());
                const Font f = fonts.value(xf.font);
                const QStringList b = borders.value(xf.border, QStringList{{}, {}, {}, {}});
                c.font = f.name, c.size = f.size, c.bold = f.bold, c.align = xf.h, c.valign = xf.v;
                c.left = b[0], c.right = b[1], c.top = b[2], c.bottom = b[3];
                cells[ref] = c;
            } else if (n == u"v") {
                // ref still names the c element read last, which holds this value. Text comes from
                // a t element inside the cell; no shared string table is read, so a cell of type s
                // would show its index.
                cells[ref].number = type.isEmpty() || type == u"n";
                cells[ref].value = x.readElementText();
            } else if (n == u"t") {
                cells[ref].value = x.readElementText();
            } else if (n == u"mergeCell") {
                merges << a.value(QLatin1String("ref")).toString();
            } else if (n == u"col") {
                // One col element can cover several columns: min 2 and max 4 set columns 2, 3 and
                // 4.
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c) {
                    widths[c] = a.value(QLatin1String("width")).toDouble();
                    columnLooks[c] = a.hasAttribute(QLatin1String("style"));
                }
            } else if (n == u"row" && a.value(QLatin1String("customHeight")) == u"1") {
                // Rows without customHeight="1" are not recorded, and height() answers for them
                // with the sheet's default.
                heights[a.value(QLatin1String("r")).toInt()] = a.value(QLatin1String("ht")).toDouble();
            } else if (n == u"sheetFormatPr") {
                defaultHeight = a.value(QLatin1String("defaultRowHeight")).toDouble();
            } else if (n == u"pageMargins") {
                margins = a;
            } else if (n == u"pageSetup") {
                setup = a;
            }
        }
    }
};

} // namespace stmttest
