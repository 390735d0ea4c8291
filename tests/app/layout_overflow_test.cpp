// Every printed form and list laid out on rows whose every column holds the longest value it
// can (longest_values.h): on every page, no text paints outside its own box, and no two
// texts paint into each other (their ink overlaps). A failure names the layout, the control and
// the page. With ZANTHE_LAYOUT_FIT_LIST set, the texts printed narrower than their face
// or cut at their box are listed too.

#include "layout_catalogue.h"
#include "longest_values.h"
#include "report/output.h"
#include "testdb.h"
#include "testmain.h"

#include <QFontMetricsF>
#include <QSet>
#include <QTest>
#include <cstdio>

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

void setLongestRows(report::Report& r, const QStringList& columns, const QHash<QString, QString>& formats) {
    QVariantList row;
    for (const QString& c : columns)
        row << testsupport::longestValue(c, formats.value(c));
    r.setRows(columns, {row, row});
}

// Fills the layout (and its sub-reports) with two rows of the longest values of every column
// it binds or its handlers read, and lays it out.
report::Document layOutLongest(report::Report& r, bool ownRows) {
    r.traceControls = true;
    if (ownRows) return r.run();
    // The layout's own source is set when it first runs; the rows replace it after.
    try {
        r.count();
    } catch (const std::exception&) {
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

struct Fit {
    QString control;
    double natural = 0, box = 0;
    bool cut = false;
};

} // namespace

Q_DECLARE_METATYPE(const CatalogueLayout*)

class LayoutOverflowTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void longestValuesStayInTheirBoxes_data();
    void longestValuesStayInTheirBoxes();
};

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
    QVector<Fit> fits;
    QSet<QString> listed;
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
            const double natural = QFontMetricsF(report::qfont(it.font)).horizontalAdvance(it.text);
            if (!it.wrap && natural > it.w + kSlack && !listed.contains(nameOf(t.item))) {
                listed.insert(nameOf(t.item));
                fits.append({nameOf(t.item), natural, double(it.w),
                             t.right - t.left >= it.w - kSlack && natural * 0.7 > it.w});
            }
        }
        for (qsizetype a = 0; a < painted.size(); ++a)
            for (qsizetype b = a + 1; b < painted.size(); ++b) {
                const report::PaintedText &ta = painted[a], &tb = painted[b];
                const double down = qMin(ta.bottom, tb.bottom) - qMax(ta.top, tb.top);
                const double across = qMin(ta.right, tb.right) - qMax(ta.left, tb.left);
                if (qEnvironmentVariableIsSet("ZANTHE_DEBUG_INK") && across > kSlack)
                    std::printf("INK %s %s [%.0f %.0f %.0f %.0f] %s [%.0f %.0f %.0f %.0f]\n",
                                qPrintable(layout->name), qPrintable(nameOf(ta.item)), ta.left, ta.right,
                                ta.top, ta.bottom, qPrintable(nameOf(tb.item)), tb.left, tb.right, tb.top,
                                tb.bottom);
                if (down > kSlack && across > kSlack)
                    wrong << QStringLiteral("page %1, %2 / %3: painted into each other over %4 twips")
                                 .arg(p + 1)
                                 .arg(nameOf(painted[a].item), nameOf(painted[b].item))
                                 .arg(across, 0, 'f', 0);
            }
    }
    if (qEnvironmentVariableIsSet("ZANTHE_LAYOUT_FIT_LIST")) {
        QSet<QString> printed;
        for (const report::Page& page : doc.pages)
            for (qsizetype i = 0; i < page.items.size(); ++i)
                if (page.items[i].type == report::Item::Text) printed.insert(page.controls.value(i));
        QStringList silent;
        for (report::Section& s : r->sections())
            for (const report::Control& c : s.controls)
                if (c.kind == report::Field && !printed.contains(c.name)) silent << c.name;
        std::printf("SILENT %s | %d texts | %s\n", qPrintable(layout->name), int(printed.size()),
                    qPrintable(silent.join(u' ')));
    }
    if (qEnvironmentVariableIsSet("ZANTHE_LAYOUT_FIT_LIST"))
        for (const Fit& f : fits)
            std::printf("FIT %s | %s | %s | %.0f in %.0f\n", qPrintable(layout->name), qPrintable(f.control),
                        f.cut ? "cut" : "narrowed", f.natural, f.box);
    wrong.removeDuplicates();
    QVERIFY2(wrong.isEmpty(),
             qPrintable(layout->name + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
}

ZANTHE_TEST_CLASS(LayoutOverflowTest)
#include "layout_overflow_test.moc"
