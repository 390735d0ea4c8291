// Every printed form and list laid out on rows whose every column holds the longest value it
// can (longest_values.h): on every page, no text paints outside its own box, and no two
// texts paint into each other (their ink overlaps). A text too long for its box even at the
// face's narrowest is cut at the box; layout_cut_fields.txt lists each field so cut and the
// share of its longest value it shows, and a field cut otherwise than listed fails too (a
// box made narrower, a column made longer). A failure names the layout, the control and the
// page. With ZANTHE_LAYOUT_FIT_LIST set, every field printed narrower than its face or cut
// is written out as "FIT<TAB>layout<TAB>control<TAB>narrowed|cut<TAB>share"; the cut lines
// of that list, without "FIT", "cut" and the per-cent sign, are the file.

#include "layout_catalogue.h"
#include "longest_values.h"
#include "report/output.h"
#include "testdb.h"
#include "testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <cxxabi.h>
#include <typeinfo>

namespace {

using testsupport::CatalogueLayout;

// Every bound field of the layout and of the sub-reports it holds, with its format.
void boundColumns(report::Report& r, QStringList& columns, QHash<QString, QString>& formats) {
    for (report::Section& s : r.sections())
        for (const report::Control& c : s.controls) {
            if (c.kind == report::Field && !c.field.isEmpty() && !formats.contains(c.field)) {
                columns << c.field;
                formats.insert(c.field, c.format);
            }
            if (c.subReport) boundColumns(*c.subReport, columns, formats);
        }
}

constexpr int kRows = 4;

void setLongestRows(report::Report& r, const QStringList& columns, const QHash<QString, QString>& formats) {
    QVariantList row;
    for (const QString& c : columns)
        row << testsupport::longestValue(c, formats.value(c));
    r.setRows(columns, QVector<QVariantList>(kRows, row)); // four: a form of four rows prints its foot
}

// Fills the layout (and its sub-reports) with rows of the longest values of every column
// it binds or its handlers read, and lays it out.
report::Document layOutLongest(report::Report& r, bool ownRows) {
    r.traceControls = true;
    if (ownRows) return r.run();
    // The layout's own source is set when it first runs; the rows replace it after.
    try {
        r.count();
    } catch (...) { // its own source on an empty database
    }
    QStringList columns;
    QHash<QString, QString> formats;
    boundColumns(r, columns, formats);
    QSet<QString> asked;
    const report::MissingColumnObserver observer = [&](const QString& c) { asked.insert(c); };
    report::Document doc;
    for (int round = 0; round < 6; ++round) {
        setLongestRows(r, columns, formats);
        for (report::Section& s : r.sections())
            for (report::Control& c : s.controls)
                if (c.subReport) setLongestRows(*c.subReport, columns, formats);
        asked.clear();
        report::setMissingColumnObserver(&observer);
        try {
            doc = r.run();
        } catch (...) {
            report::setMissingColumnObserver(nullptr);
            throw;
        }
        report::setMissingColumnObserver(nullptr);
        bool more = false;
        for (const QString& c : std::as_const(asked))
            if (!formats.contains(c)) {
                columns << c;
                formats.insert(c, QString());
                more = true;
            }
        if (!more) break;
    }
    return doc;
}

// The class of a layout without its namespaces ("FullSheetTicket").
QString className(const report::Report& r) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(r).name(), nullptr, nullptr, &status);
    const QString full = QString::fromLatin1(status == 0 ? name : typeid(r).name());
    std::free(name);
    return full.mid(full.lastIndexOf(QStringLiteral("::")) + 2);
}

// The classes of the layout and of the sub-reports it printed.
void classesOf(report::Report& r, QSet<QString>& out) {
    out.insert(className(r));
    for (report::Section& s : r.sections())
        for (const report::Control& c : s.controls)
            if (c.subReport) classesOf(*c.subReport, out);
}

// How a one-line text fits its box on its longest value: the share of the text's full
// width that the box holds, in whole per cent (100 and more: it fits as it is). Below the
// face's narrowest the text is cut.
constexpr int kNarrowest = 70;
struct Fit {
    int share = 1000;
    int page = 0;
};
Fit fitOf(const report::Item& it) {
    const QFontMetricsF fm(report::qfont(it.font));
    const double natural = fm.horizontalAdvance(it.text);
    if (natural <= it.w) return {};
    // Its blanks narrow first: what is left of the text is what the face has to hold.
    double blanks = 0;
    for (const QChar c : it.text)
        if (c == u' ' || c == QChar(0x3000)) blanks += fm.horizontalAdvance(c);
    const double narrowest = natural - 0.9 * blanks;
    return {narrowest <= it.w ? 99 : int(100 * it.w / narrowest)};
}

// The fields the list of cut fields names for a layout: "layout<TAB>control<TAB>share".
QStringList cutFieldsOf(const QString& layout) {
    static const QStringList all = [] {
        QFile f(QStringLiteral(ZANTHE_SOURCE_DIR "/tests/app/layout_cut_fields.txt"));
        if (!f.open(QIODevice::ReadOnly)) return QStringList();
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        lines.removeIf([](const QString& l) { return l.startsWith(u'#'); });
        return lines;
    }();
    QStringList out;
    for (const QString& l : all)
        if (l.section(u'\t', 0, 0) == layout) out << l;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(const CatalogueLayout*)

class LayoutOverflowTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void longestValuesStayInTheirBoxes_data();
    void longestValuesStayInTheirBoxes();
    void everyLayoutIsInTheCatalogue();
};

// Every layout class of the program is in the catalogue (or a sub-report of one in it), so
// that a new form is checked as soon as it is written: a class derived from a layout class
// in the sources, and not itself a base of another, must be made by a catalogue entry.
void LayoutOverflowTest::everyLayoutIsInTheCatalogue() {
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+)\s*\{?\s*$)"));
    QHash<QString, QString> baseOf;
    QDirIterator files(QStringLiteral(ZANTHE_SOURCE_DIR "/src"),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QRegularExpressionMatch m = declaration.match(line);
            if (m.hasMatch()) baseOf.insert(m.captured(1), m.captured(2));
        }
    }
    QSet<QString> layouts{QStringLiteral("Report")};
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
            if (layouts.contains(it.value()) && !layouts.contains(it.key())) {
                layouts.insert(it.key());
                grew = true;
            }
    }
    QSet<QString> bases;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
        if (layouts.contains(it.key())) bases.insert(it.value());
    QSet<QString> made;
    for (const CatalogueLayout& l : testsupport::layoutCatalogue()) {
        const std::unique_ptr<report::Report> r = l.make();
        try {
            r->run(); // sub-reports are made while their frames print
        } catch (...) {
        }
        classesOf(*r, made);
    }
    QStringList missing;
    for (const QString& c : std::as_const(layouts))
        if (!bases.contains(c) && !made.contains(c)) missing << c;
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the catalogue: ") + missing.join(u' ')));
}

void LayoutOverflowTest::longestValuesStayInTheirBoxes_data() {
    QTest::addColumn<const CatalogueLayout*>("layout");
    for (const CatalogueLayout& l : testsupport::layoutCatalogue())
        QTest::newRow(qPrintable(l.name)) << &l;
}

void LayoutOverflowTest::longestValuesStayInTheirBoxes() {
    QFETCH(const CatalogueLayout*, layout);
    const std::unique_ptr<report::Report> r = layout->make();
    QVERIFY(r);
    const report::Document doc = layOutLongest(*r, layout->ownRows);
    QVERIFY2(doc.rows > 0, "the layout printed none of the rows");
    constexpr double kSlack = 0.5; // twips of rounding
    QStringList wrong;
    QMap<QString, Fit> fits; // by control: the tightest of its texts
    for (int p = 0; p < doc.pages.size(); ++p) {
        const report::Page& page = doc.pages[p];
        const QVector<report::PaintedText> painted = report::paintedTexts(page);
        const auto nameOf = [&](qsizetype i) {
            const QString c = page.controls.value(i);
            return c.isEmpty() ? QStringLiteral("(unnamed)") : c;
        };
        for (const report::PaintedText& t : painted) {
            const report::Item& it = page.items[t.item];
            if (t.left < it.x - kSlack || t.right > it.x + it.w + kSlack)
                wrong << QStringLiteral("page %1, %2 \"%3\": painted %4 … %5, its box %6 … %7")
                             .arg(p + 1)
                             .arg(nameOf(t.item), it.text.left(20))
                             .arg(t.left, 0, 'f', 0)
                             .arg(t.right, 0, 'f', 0)
                             .arg(it.x)
                             .arg(it.x + it.w);
            if (it.wrap || it.vertical) continue;
            Fit fit = fitOf(it);
            fit.page = p + 1;
            Fit& tightest = fits[nameOf(t.item)];
            if (fit.share < tightest.share) tightest = fit;
        }
        for (qsizetype a = 0; a < painted.size(); ++a)
            for (qsizetype b = a + 1; b < painted.size(); ++b) {
                const report::PaintedText &ta = painted[a], &tb = painted[b];
                const double down = qMin(ta.bottom, tb.bottom) - qMax(ta.top, tb.top);
                const double across = qMin(ta.right, tb.right) - qMax(ta.left, tb.left);
                if (down > kSlack && across > kSlack)
                    wrong << QStringLiteral("page %1, %2 / %3: painted into each other over %4 twips")
                                 .arg(p + 1)
                                 .arg(nameOf(ta.item), nameOf(tb.item))
                                 .arg(across, 0, 'f', 0);
            }
    }
    wrong.removeDuplicates();
    // What is cut, and how much of it shows, as the list of cut fields has it.
    QStringList cut;
    for (auto it = fits.cbegin(); it != fits.cend(); ++it) {
        if (qEnvironmentVariableIsSet("ZANTHE_LAYOUT_FIT_LIST") && it->share < 100)
            std::printf("FIT\t%s\t%s\t%s\t%d %%\n", qPrintable(layout->name), qPrintable(it.key()),
                        it->share < kNarrowest ? "cut" : "narrowed", it->share);
        if (it->share < kNarrowest)
            cut << QStringLiteral("%1\t%2\t%3").arg(layout->name, it.key()).arg(it->share);
    }
    const QStringList listed = cutFieldsOf(layout->name);
    const auto shareIn = [](const QStringList& lines, const QString& control) {
        for (const QString& l : lines)
            if (l.section(u'\t', 1, 1) == control) return l.section(u'\t', 2, 2) + QStringLiteral(" %");
        return QStringLiteral("not cut");
    };
    QSet<QString> controls;
    for (const QString& l : cut + listed)
        controls.insert(l.section(u'\t', 1, 1));
    for (const QString& c : std::as_const(controls))
        if (shareIn(cut, c) != shareIn(listed, c))
            wrong << QStringLiteral(
                         "page %1, %2 on its longest value: the box holds %3, the list of cut fields says %4")
                         .arg(fits.value(c).page)
                         .arg(c, shareIn(cut, c), shareIn(listed, c));
    QVERIFY2(wrong.isEmpty(),
             qPrintable(layout->name + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
}

ZANTHE_TEST_CLASS(LayoutOverflowTest)
#include "layout_overflow_test.moc"
