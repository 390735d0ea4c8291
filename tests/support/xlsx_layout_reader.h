/*
 * Unzips three parts of the workbook and walks each once as an XML stream, all within the
 * constructor, so a finished object needs no further reading. Shared strings are read first, since
 * the sheet's cells refer to them by index. The sheet gives each cell a style index, which the
 * border and alignment lookups later follow into the lists filled from the styles part.
 */
#pragma once
// A written workbook's layout read back: cells (shared strings resolved), merges,
// widths, row heights, style borders and alignment, page set-up of sheet 1.

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include "xlsx_cell_place.h"

namespace xlsxtest {

// Needs the unzip program on the path. If it fails or finds no such part, the result is empty and
// the fields read from that part stay empty, with no error raised.
inline QByteArray unzipPart(const QString& file, const QString& part) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

struct Layout {
    QMap<QString, QString> cells;
    QMap<QString, int> styles;
    QStringList merges;
    QMap<int, double> widths;
    QMap<int, double> heights;
    QXmlStreamAttributes margins, setup;
    // Shares its index with xfAlign: a cell's style number picks the entry in both.
    QVector<int> xfBorder;
    QVector<QString> xfAlign;
    QVector<QPair<QString, QString>> borders; // top, bottom

    explicit Layout(const QString& file) {
        QStringList shared;
        QXmlStreamReader ss(unzipPart(file, QStringLiteral("xl/sharedStrings.xml")));
        // readNextStartElement() also returns false at an end tag, so the loop runs to atEnd()
        // instead of stopping at the first false.
        while (!ss.atEnd())
            if (ss.readNextStartElement() && ss.name() == u"t") shared << ss.readElementText();
        QXmlStreamReader sheet(unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
        QString ref, type;
        CellPlace at;
        while (!sheet.atEnd()) {
            if (!sheet.readNextStartElement()) continue;
            const auto a = sheet.attributes();
            if (sheet.name() == u"row") at.row(a);
            if (sheet.name() == u"c") {
                ref = at.cell(a);
                type = a.value(QLatin1String("t")).toString();
                styles[ref] = a.value(QLatin1String("s")).toInt();
            } else if (sheet.name() == u"t") {
                cells[ref] = sheet.readElementText();
            } else if (sheet.name() == u"v") {
                const QString v = sheet.readElementText();
                // For type "s" the value is an index into the shared strings; one out of range
                // gives an empty text.
                cells[ref] = type == u"s" ? shared.value(v.toInt()) : v;
            } else if (sheet.name() == u"mergeCell") {
                merges << a.value(QLatin1String("ref")).toString();
            } else if (sheet.name() == u"col") {
                // One element covers a span of columns: min 2, max 4 sets widths 2, 3 and 4.
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c)
                    widths[c] = a.value(QLatin1String("width")).toDouble();
            } else if (sheet.name() == u"row" && a.hasAttribute(QLatin1String("ht"))) {
                heights[a.value(QLatin1String("r")).toInt()] = a.value(QLatin1String("ht")).toDouble();
            } else if (sheet.name() == u"pageMargins") {
                margins = a;
            } else if (sheet.name() == u"pageSetup") {
                setup = a;
            }
        }
        QXmlStreamReader st(unzipPart(file, QStringLiteral("xl/styles.xml")));
        bool inXfs = false;
        QString side;
        while (!st.atEnd()) {
            // Reads token by token because the end of cellXfs matters: xf elements also stand in
            // cellStyleXfs, and counting those would shift every index.
            const auto token = st.readNext();
            if (token == QXmlStreamReader::EndElement && st.name() == u"cellXfs") inXfs = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const auto a = st.attributes();
            if (st.name() == u"cellXfs") {
                inXfs = true;
            } else if (st.name() == u"xf" && inXfs) {
                xfBorder << a.value(QLatin1String("borderId")).toInt();
                // Holds the place for an xf without alignment, keeping both lists in step.
                xfAlign << QString();
            } else if (st.name() == u"alignment" && inXfs) {
                xfAlign.last() = a.value(QLatin1String("horizontal")).toString();
            } else if (st.name() == u"border") {
                borders << QPair<QString, QString>();
            } else if ((st.name() == u"top" || st.name() == u"bottom") && !borders.isEmpty()) {
                (st.name() == u"top" ? borders.last().first : borders.last().second) =
                    a.value(QLatin1String("style")).toString();
            }
        }
    }
    // A cell with style 3 whose xfBorder[3] is 1 reads borders[1]. An unknown reference falls back
    // to style 0.
    QString top(const QString& ref) const { return borders.value(xfBorder.value(styles.value(ref))).first; }
    QString bottom(const QString& ref) const {
        return borders.value(xfBorder.value(styles.value(ref))).second;
    }
    QString align(const QString& ref) const { return xfAlign.value(styles.value(ref)); }
};

} // namespace xlsxtest
