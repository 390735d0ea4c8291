// Every printed form and list laid out on rows whose every column holds the longest value it
// can (longest_values.h, numbers as the database hands them, a full name of the fifty Chinese
// characters its box takes): on every page, no text paints outside its own box, no character is cut
// in two (what is left of 媒 reads 女), no two texts paint into each other (their ink
// overlaps), no two texts on one line stand closer than their gap (a digit's width where
// figures meet, 1.5 pt beside a Chinese character), no figure (an amount, a phone, a date) is
// cut or broken across lines, and no number prints in e-notation. A one-line text too long
// for its box prints narrowed (blanks, then a condensed face); past the face's narrowest a
// figure prints smaller, or as marks where not even 5 pt holds it, a party's name on a
// document that goes out prints smaller down to 5 pt, and any other text (and such a name
// past that) leaves out the characters past its box: layout_fits.txt lists every such field
// with the share of its longest value its box holds and how it printed, and a field that fits
// otherwise than listed fails too (a box made narrower, a column made longer). A failure names
// the layout, the control and the page.
// ZANTHE_UPDATE_REFERENCE set: the layouts run write their lines of the list instead.

#include "layout_catalogue.h"
#include "longest_values.h"
#include "report/output.h"
#include "testdb.h"
#include "testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cxxabi.h>
#include <typeinfo>

namespace {

using testsupport::CatalogueLayout;

// Lays the layout out on rows of the longest values of every column it binds or its
// handlers read, numbers as the database hands them.
report::Document layOutLongest(report::Report& r, bool ownRows) {
    testsupport::setColumnValues([](const QString& column, const QString& format) {
        return testsupport::longestDatum(column, format);
    });
    const auto back = qScopeGuard([] { testsupport::setColumnValues({}); });
    return testsupport::layOutOnColumnValues(r, ownRows);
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

// The characters of a text as it prints them, blanks left out.
QString inked(const QString& text) {
    QString out = text;
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

// How a one-line text fits its box on its longest value: the share of the text's full
// width that the room between its pads holds, in whole per cent (100 and more: it fits as
// it is), and what was printed: below the face's narrowest a figure or a party's name prints
// smaller, a figure as marks where not even the smallest size holds it; any other text, and
// a name past its smallest, is cut (its characters past the box left out).
struct Fit {
    int share = 1000;
    int page = 0;
    QString printed = QStringLiteral("fits"); // "narrowed", "smaller", "marked", "cut" or "smaller, cut"
};
int shareOf(const report::Item& it) {
    const QFontMetricsF fm(report::qfont(it.font));
    const double natural = fm.horizontalAdvance(it.text);
    const int room = it.w - it.padLeft - it.padRight;
    if (natural <= room) return 1000;
    // Its blanks narrow first: what is left of the text is what the face has to hold.
    double blanks = 0;
    for (const QChar c : it.text)
        if (c == u' ' || c == QChar(0x3000)) blanks += fm.horizontalAdvance(c);
    const double narrowest = natural - 0.9 * blanks;
    return narrowest <= room ? 99 : int(100 * room / narrowest);
}
Fit fitOf(const report::Item& it, const report::PaintedText& painted) {
    Fit fit{shareOf(it)};
    const bool smaller = painted.size < it.font.size, cut = painted.drawn != inked(it.text);
    if (!painted.drawn.isEmpty() && painted.drawn == QString(painted.drawn.size(), report::kNoFigure) &&
        !it.text.contains(report::kNoFigure))
        fit.printed = QStringLiteral("marked");
    else if (smaller && cut)
        fit.printed = QStringLiteral("smaller, cut");
    else if (smaller)
        fit.printed = QStringLiteral("smaller");
    else if (cut)
        fit.printed = QStringLiteral("cut");
    else if (fit.share < 100)
        fit.printed = QStringLiteral("narrowed");
    return fit;
}

// The least room between the ink of two texts on one line of type `points`: none where a rule
// runs between them (a form's column border); 1.5 pt where a Chinese character or a caption's
// colon stands where they meet ("100,000本", "統編:", "…務" beside "統一編號："), which reads
// apart from its neighbour at that, unless both texts wrap (the engine keeps a gap beside a
// one-line text); a digit's width where figures meet.
int gapBetween(const report::Page& page, const report::PaintedText& a, const report::PaintedText& b,
               double points) {
    const report::PaintedText& left = a.left <= b.left ? a : b;
    const report::PaintedText& right = a.left <= b.left ? b : a;
    const bool wrapping = page.items[a.item].wrap && page.items[b.item].wrap;
    const double top = qMax(left.top, right.top), bottom = qMin(left.bottom, right.bottom);
    for (const report::Item& it : page.items)
        if (it.type == report::Item::Line && it.w == 0 && it.x >= left.right && it.x <= right.left &&
            qMin(it.y, it.y + it.h) <= top && qMax(it.y, it.y + it.h) >= bottom)
            return 0;
    if (left.drawn.isEmpty() || right.drawn.isEmpty() || report::readsApart(left.drawn.back()) ||
        report::readsApart(right.drawn.front()))
        return wrapping ? 0 : report::textGap(points);
    return report::figureGap(points);
}

// A number written as Qt writes a double in its shortest form ("1e+05", "1.5e-07") in a text:
// that number, or empty.
QString eNotation(const QString& text) {
    static const QRegularExpression e(QStringLiteral(R"([\d.]*\d[eE][+-]\d+)"));
    return e.match(text).captured();
}

// The list of fields that do not fit their boxes as they are:
// "layout<TAB>control<TAB>share<TAB>printed".
const QString kFitsPath = QStringLiteral(ZANTHE_SOURCE_DIR "/tests/app/layout_fits.txt");
QStringList& fitLines() {
    static QStringList lines = [] {
        QFile f(kFitsPath);
        if (!f.open(QIODevice::ReadOnly)) return QStringList();
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }();
    return lines;
}
QHash<QString, Fit> listedFits(const QString& layout) {
    QHash<QString, Fit> out;
    for (const QString& l : fitLines())
        if (!l.startsWith(u'#') && l.section(u'\t', 0, 0) == layout)
            out.insert(l.section(u'\t', 1, 1), {l.section(u'\t', 2, 2).toInt(), 0, l.section(u'\t', 3, 3)});
    return out;
}
// Puts the layout's lines in place of what the list held for it, in catalogue order.
void updateFits(const QString& layout, const QMap<QString, Fit>& fits) {
    QStringList& lines = fitLines();
    lines.removeIf([&](const QString& l) { return !l.startsWith(u'#') && l.section(u'\t', 0, 0) == layout; });
    for (auto it = fits.cbegin(); it != fits.cend(); ++it)
        if (it->share < 100)
            lines << QStringLiteral("%1\t%2\t%3\t%4").arg(layout, it.key()).arg(it->share).arg(it->printed);
    QHash<QString, int> order;
    for (const CatalogueLayout& l : testsupport::layoutCatalogue())
        order.insert(l.name, int(order.size()));
    std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
        const int oa = a.startsWith(u'#') ? -1 : order.value(a.section(u'\t', 0, 0));
        const int ob = b.startsWith(u'#') ? -1 : order.value(b.section(u'\t', 0, 0));
        return oa < ob;
    });
    QFile f(kFitsPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((lines.join(u'\n') + u'\n').toUtf8());
}

QString fitText(const Fit& fit) {
    return fit.share >= 100 ? QStringLiteral("fits")
                            : QStringLiteral("%1 % (%2)").arg(fit.share).arg(fit.printed);
}

} // namespace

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
        made.insert(className(*r));
        // Sub-reports are made while their frames print, and a run ends without them: each
        // page, as it is finished, shows those of its bands.
        try {
            const report::Report::Tally t = r->count();
            r->stream([&](const report::Page&, int) { classesOf(*r, made); }, t.pages);
        } catch (...) {
        }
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
        const auto whereOf = [&](qsizetype i) {
            return QStringLiteral("page %1, %2 \"%3\"")
                .arg(p + 1)
                .arg(nameOf(i), page.items[i].text.left(20));
        };
        // Whether a figure printed whole, and how a one-line text fits (the tightest of a
        // control's texts kept).
        const auto noteFit = [&](const report::PaintedText& t) {
            const report::Item& it = page.items[t.item];
            Fit fit = fitOf(it, t);
            fit.page = p + 1;
            // A figure cut at its box, or a line of it left out, reads as another figure.
            if (report::isFigureText(it.text) && fit.printed != u"marked" &&
                (t.cut || t.drawn != inked(it.text)))
                wrong << QStringLiteral("%1: a figure cut, printed \"%2\"").arg(whereOf(t.item), t.drawn);
            if (report::isFigureText(it.text) &&
                t.bottom - t.top > QFontMetricsF(report::qfont(it.font)).height())
                wrong << QStringLiteral("%1: a figure broken across lines").arg(whereOf(t.item));
            if (it.wrap || it.vertical) return;
            const auto tightest = fits.find(nameOf(t.item));
            if (tightest == fits.end())
                fits.insert(nameOf(t.item), fit);
            else if (fit.share < tightest->share)
                *tightest = fit;
        };
        QSet<qsizetype> inkedItems;
        for (const report::PaintedText& t : painted) {
            inkedItems.insert(t.item);
            const report::Item& it = page.items[t.item];
            const QString where = whereOf(t.item);
            if (t.left < it.x - kSlack || t.right > it.x + it.w + kSlack)
                wrong << QStringLiteral("%1: painted %2 … %3, its box %4 … %5")
                             .arg(where)
                             .arg(t.left, 0, 'f', 0)
                             .arg(t.right, 0, 'f', 0)
                             .arg(it.x)
                             .arg(it.x + it.w);
            if (const QString e = eNotation(it.text); !e.isEmpty())
                wrong << QStringLiteral("%1: a number in e-notation, %2").arg(where, e);
            // What is left of a character reads as another one (媒 as 女, 技 as 扌).
            if (t.cut) wrong << QStringLiteral("%1: cut inside a character").arg(where);
            noteFit(t);
        }
        // A text whose first character its box does not hold prints nothing: cut all the same.
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            const report::Item& it = page.items[i];
            if (it.type == report::Item::Text && !inkedItems.contains(i) && !inked(it.text).isEmpty())
                noteFit({i, 0, 0, 0, 0, QString(), it.font.size, false});
        }
        for (qsizetype a = 0; a < painted.size(); ++a)
            for (qsizetype b = a + 1; b < painted.size(); ++b) {
                const report::PaintedText &ta = painted[a], &tb = painted[b];
                const double down = qMin(ta.bottom, tb.bottom) - qMax(ta.top, tb.top);
                const double across = qMin(ta.right, tb.right) - qMax(ta.left, tb.left);
                if (down <= kSlack) continue;
                if (across > kSlack)
                    wrong << QStringLiteral("page %1, %2 / %3: painted into each other over %4 twips")
                                 .arg(p + 1)
                                 .arg(nameOf(ta.item), nameOf(tb.item))
                                 .arg(across, 0, 'f', 0);
                else if (const int gap =
                             gapBetween(page, ta, tb,
                                        qMax(page.items[ta.item].font.size, page.items[tb.item].font.size));
                         - across < gap - kSlack)
                    wrong << QStringLiteral(
                                 "page %1, %2 / %3: %4 twips apart on one line, less than the gap of %5")
                                 .arg(p + 1)
                                 .arg(nameOf(ta.item), nameOf(tb.item))
                                 .arg(-across, 0, 'f', 0)
                                 .arg(gap);
            }
    }
    wrong.removeDuplicates();
    // How each field fits, as the list has it.
    if (qEnvironmentVariableIsSet("ZANTHE_UPDATE_REFERENCE")) {
        updateFits(layout->name, fits);
    } else {
        const QHash<QString, Fit> listed = listedFits(layout->name);
        QSet<QString> controls(listed.keyBegin(), listed.keyEnd());
        for (auto it = fits.cbegin(); it != fits.cend(); ++it)
            if (it->share < 100) controls.insert(it.key());
        for (const QString& c : std::as_const(controls)) {
            const Fit now = fits.value(c), before = listed.value(c);
            if (qMin(now.share, 100) != qMin(before.share, 100) ||
                (now.share < 100 && now.printed != before.printed))
                wrong << QStringLiteral(
                             "page %1, %2 on its longest value: the box holds %3, the list says %4")
                             .arg(now.page)
                             .arg(c, fitText(now), fitText(before));
        }
    }
    QVERIFY2(wrong.isEmpty(),
             qPrintable(layout->name + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
}

ZANTHE_TEST_CLASS(LayoutOverflowTest)
#include "layout_overflow_test.moc"
