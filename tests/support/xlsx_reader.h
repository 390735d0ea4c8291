#pragma once
// A written .xlsx read back as a spreadsheet program reads it: each cell of a sheet with
// its type (number or text), its value and the number format it is shown with, a text's
// _xHHHH_ escapes read as the units they stand for. Parts are taken out of the zip by unzip,
// the sheet and style XML read with QXmlStreamReader, which refuses what XML forbids: a part
// it cannot read fails the test that reads it, as a spreadsheet program refuses the file.
//
//   const xlsxtest::Book b(path);
//   QVERIFY(b.isNumber("B9"));  QCOMPARE(b.number("B9"), 4000.0);  QCOMPARE(b.format("B9"), "#,##0");
//   QVERIFY(b.isText("A8"));    QCOMPARE(b.text("A8"), "115/01/03");

#include <QHash>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>
#include <QXmlStreamReader>

#include "xlsx_cell_place.h"

namespace xlsxtest {

struct Cell {
    enum Type { Missing, Blank, Number, Text, Boolean, Error };
    Type type = Missing;
    QString value;                    // as stored: the number's digits, or the text
    QString format;                   // the number format shown ("General" when none)
    QString left, right, top, bottom; // border styles ("thin", "medium"; empty when none)
    QString halign, valign;           // the alignment's horizontal and vertical ("" = the default)
    bool operator==(const Cell&) const = default;
};

class Book {
public:
    explicit Book(const QString& file, int sheet = 1) {
        readStrings(part(file, QStringLiteral("xl/sharedStrings.xml")));
        readStyles(part(file, QStringLiteral("xl/styles.xml")));
        readSheet(part(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    }

    Cell cell(const QString& ref) const { return cells.value(ref); }
    bool isNumber(const QString& ref) const { return cells.value(ref).type == Cell::Number; }
    bool isText(const QString& ref) const { return cells.value(ref).type == Cell::Text; }
    double number(const QString& ref) const { return cells.value(ref).value.toDouble(); }
    QString text(const QString& ref) const { return cells.value(ref).value; }
    QString format(const QString& ref) const { return cells.value(ref).format; }

    // The sum a spreadsheet's SUM() gives over a column's rows: numbers only, text ignored.
    double sum(const QString& column, int firstRow, int lastRow) const {
        double total = 0;
        for (int r = firstRow; r <= lastRow; ++r)
            if (isNumber(column + QString::number(r))) total += number(column + QString::number(r));
        return total;
    }
    // References of every cell holding a value, of one type.
    QStringList refsOf(Cell::Type type) const {
        QStringList refs;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (it->type == type) refs << it.key();
        return refs;
    }
    static QString columnOf(const QString& ref) {
        int i = 0;
        while (i < ref.size() && ref[i].isLetter())
            ++i;
        return ref.left(i);
    }
    static int rowOf(const QString& ref) { return ref.mid(columnOf(ref).size()).toInt(); }

    QMap<QString, Cell> cells;
    QString xmlError; // the first part the reader refused, and why; empty when all were read

    // A text as the file keeps it with each _xHHHH_ read as the unit it stands for.
    static QString unescaped(const QString& text) {
        QString out;
        out.reserve(text.size());
        const auto hex = [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool escape = i + 7 <= text.size() && text[i] == u'_' && text[i + 1] == u'x' &&
                                hex(text[i + 2]) && hex(text[i + 3]) && hex(text[i + 4]) &&
                                hex(text[i + 5]) && text[i + 6] == u'_';
            if (escape) {
                out += QChar(text.mid(i + 2, 4).toUShort(nullptr, 16));
                i += 6;
            } else {
                out += text[i];
            }
        }
        return out;
    }

private:
    QStringList strings_;
    QVector<QString> xfFormats_;   // cellXfs index → format code
    QVector<int> xfBorders_;       // cellXfs index → border index
    QVector<QStringList> borders_; // left, right, top, bottom styles

    QVector<QPair<QString, QString>> xfAligns_; // cellXfs index → horizontal, vertical
    QHash<int, QString> numFmts_;

    static QByteArray part(const QString& file, const QString& name) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
        p.waitForFinished(60000);
        return p.readAllStandardOutput();
    }

    // The built-in formats a writer refers to by number only.
    static QString builtIn(int id) {
        switch (id) {
        case 0:
            return QStringLiteral("General");
        case 1:
            return QStringLiteral("0");
        case 2:
            return QStringLiteral("0.00");
        case 3:
            return QStringLiteral("#,##0");
        case 4:
            return QStringLiteral("#,##0.00");
        case 9:
            return QStringLiteral("0%");
        case 10:
            return QStringLiteral("0.00%");
        case 14:
            return QStringLiteral("m/d/yyyy");
        case 49:
            return QStringLiteral("@");
        default:
            return QStringLiteral("builtin:%1").arg(id);
        }
    }

    // Notes the first part the reader refused, and fails the test that reads it.
    void checked(const QXmlStreamReader& x, const char* part) {
        if (!x.hasError() || !xmlError.isEmpty()) return;
        xmlError = QStringLiteral("%1, line %2: %3")
                       .arg(QLatin1String(part))
                       .arg(x.lineNumber())
                       .arg(x.errorString());
        QTest::qFail(qPrintable(QStringLiteral("the workbook cannot be read: ") + xmlError), __FILE__,
                     __LINE__);
    }

    void readStrings(const QByteArray& xml) {
        if (xml.isEmpty()) return; // no such part: texts inline, none shared
        QXmlStreamReader x(xml);
        QString current;
        bool inItem = false;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::StartElement && x.name() == u"si") {
                inItem = true;
                current.clear();
            } else if (token == QXmlStreamReader::StartElement && x.name() == u"t" && inItem) {
                current += unescaped(x.readElementText());
            } else if (token == QXmlStreamReader::EndElement && x.name() == u"si") {
                strings_ << current;
                inItem = false;
            }
        }
        checked(x, "xl/sharedStrings.xml");
    }

    void readStyles(const QByteArray& xml) {
        if (xml.isEmpty()) return;
        QXmlStreamReader x(xml);
        bool inCellXfs = false, inBorders = false;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::EndElement && x.name() == u"cellXfs") inCellXfs = false;
            if (token == QXmlStreamReader::EndElement && x.name() == u"borders") inBorders = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const auto a = x.attributes();
            if (x.name() == u"borders") {
                inBorders = true;
            } else if (inBorders && x.name() == u"border") {
                borders_ << QStringList(4);
            } else if (inBorders && !borders_.isEmpty()) {
                const int side = QStringList{QStringLiteral("left"), QStringLiteral("right"),
                                             QStringLiteral("top"), QStringLiteral("bottom")}
                                     .indexOf(x.name().toString());
                if (side >= 0) borders_.last()[side] = a.value(QLatin1String("style")).toString();
            } else if (x.name() == u"numFmt") {
                numFmts_.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                a.value(QLatin1String("formatCode")).toString());
            } else if (x.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && x.name() == u"xf") {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                xfFormats_ << numFmts_.value(id, builtIn(id));
                xfBorders_ << a.value(QLatin1String("borderId")).toInt();
                xfAligns_.append(QPair<QString, QString>());
            } else if (inCellXfs && x.name() == u"alignment" && !xfAligns_.isEmpty()) {
                xfAligns_.last() = {a.value(QLatin1String("horizontal")).toString(),
                                    a.value(QLatin1String("vertical")).toString()};
            }
        }
        checked(x, "xl/styles.xml");
    }

    void readSheet(const QByteArray& xml) {
        if (xml.isEmpty()) return; // no such sheet: no cells
        QXmlStreamReader x(xml);
        QString ref, type;
        CellPlace at;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) continue;
            const auto a = x.attributes();
            if (x.name() == u"row") {
                at.row(a);
            } else if (x.name() == u"c") {
                ref = at.cell(a);
                type = a.value(QLatin1String("t")).toString();
                Cell c;
                c.type = Cell::Blank;
                const int xf = a.value(QLatin1String("s")).toInt();
                c.format = xfFormats_.value(xf, QStringLiteral("General"));
                const QStringList edges = borders_.value(xfBorders_.value(xf, 0), QStringList(4));
                c.left = edges.value(0), c.right = edges.value(1), c.top = edges.value(2),
                c.bottom = edges.value(3);

                c.halign = xfAligns_.value(xf).first;
                c.valign = xfAligns_.value(xf).second;
                cells[ref] = c;
            } else if (x.name() == u"v") {
                Cell& c = cells[ref];
                const QString v = x.readElementText();
                if (type == u"s") {
                    c.type = Cell::Text;
                    c.value = strings_.value(v.toInt());
                } else if (type == u"str" || type == u"inlineStr") {
                    c.type = Cell::Text;
                    c.value = unescaped(v);
                } else if (type == u"b") {
                    c.type = Cell::Boolean;
                    c.value = v;
                } else if (type == u"e") {
                    c.type = Cell::Error;
                    c.value = v;
                } else {
                    c.type = Cell::Number;
                    c.value = v;
                }
            } else if (x.name() == u"t" && type == u"inlineStr") {
                Cell& c = cells[ref];
                c.type = Cell::Text;
                c.value += unescaped(x.readElementText());
            }
        }
        checked(x, "the sheet");
    }
};

} // namespace xlsxtest
