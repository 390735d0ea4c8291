// Every number format the layouts print a figure through (learnt by laying out every layout of
// the catalogue on its longest values), over figures of 1 to 15 significant digits in every split
// of whole and decimal digits, positive and negative, as the database hands them (a double, a
// number stored as text): each printed text reads back as the figure rounded in decimal, halves
// away from zero, to the format's places. A failure names the format, the figure and the text.

#include "figure_pairs.h"
#include "layout_catalogue.h"
#include "longest_values.h"
#include "report/format.h"
#include "testdb.h"
#include "testmain.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <vector>

namespace {

using testsupport::plainFigure;

// The figure rounded to `places`, halves away from zero, on its digits alone.
QString roundedInDecimal(const QString& plain, int places) {
    const bool negative = plain.startsWith(u'-');
    const QString magnitude = negative ? plain.mid(1) : plain;
    const qsizetype dot = magnitude.indexOf(u'.');
    const QString whole = dot < 0 ? magnitude : magnitude.left(dot);
    const QString fraction = dot < 0 ? QString() : magnitude.mid(dot + 1);
    if (fraction.size() <= places) return plainFigure(plain);
    QString kept = whole + fraction.left(places);
    if (fraction[places] >= u'5') { // carry through the nines
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept[i] == u'9')
            kept[i--] = u'0';
        if (i < 0)
            kept.prepend(u'1');
        else
            kept[i] = QChar(kept[i].unicode() + 1);
    }
    QString out = places > 0 ? kept.left(kept.size() - places) + u'.' + kept.right(places) : kept;
    return plainFigure((negative ? QStringLiteral("-") : QString()) + out);
}

// What a printed text says: its digits and point, negative where it carries a minus or
// parentheses; nothing printed reads as zero.
QString readBack(const QString& printed) {
    QString plain;
    for (QChar c : printed)
        if (c.isDigit() || c == u'.') plain += c;
    if (plain.isEmpty()) plain = QStringLiteral("0");
    const bool negative = printed.contains(u'-') || (printed.contains(u'(') && printed.contains(u')'));
    return plainFigure((negative ? QStringLiteral("-") : QString()) + plain);
}

// The decimal places of the section a figure of this sign prints through.
int placesOf(const QString& pattern, bool negative) {
    const QStringList sections = pattern.split(u';');
    const QString section = negative && sections.size() > 1 ? sections[1] : sections[0];
    const qsizetype dot = section.indexOf(u'.');
    int places = 0;
    for (qsizetype i = dot + 1; dot >= 0 && i < section.size(); ++i) {
        if (section[i] != u'#' && section[i] != u'0') break;
        ++places;
    }
    return places;
}

// Figures of `whole` whole digits and `decimals` decimals, the first `zeros` of the decimals
// zero where there is no whole digit: nines, a five at the last place, a run of digits, a
// four before nines, and a few drawn at random.
QStringList figuresOf(int whole, int zeros, int decimals, QRandomGenerator& random) {
    const int significant = whole + decimals - zeros;
    QStringList runs;
    runs << QString(significant, u'9');
    runs << (significant == 1 ? QStringLiteral("5") : u'1' + QString(significant - 2, u'0') + u'5');
    QString counting;
    for (int i = 0; i < significant; ++i)
        counting += QChar(u'1' + i % 9);
    runs << counting;
    runs << u'4' + QString(significant - 1, u'9');
    for (int k = 0; k < 3; ++k) {
        QString drawn(1, QChar(u'1' + random.bounded(9)));
        for (int i = 1; i < significant; ++i)
            drawn += QChar(u'0' + random.bounded(10));
        runs << drawn;
    }
    QStringList out;
    for (const QString& run : runs) {
        QString digits = QString(zeros, u'0') + run; // whole digits, then the decimals
        if (whole == 0) digits.prepend(u'0');
        const qsizetype point = whole == 0 ? 1 : whole;
        out << (decimals > 0 ? digits.left(point) + u'.' + digits.mid(point) : digits);
    }
    return out;
}

} // namespace

class LayoutFormatsTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void everyLayoutFormatPrintsTheFigureRounded();
};

void LayoutFormatsTest::everyLayoutFormatPrintsTheFigureRounded() {
    QSet<QString> patterns;
    report::setPatternWatchForTests([&patterns](const QString& pattern) { patterns.insert(pattern); });
    testsupport::setColumnValues([](const QString& column, const QString& format) {
        return testsupport::longestDatum(column, format);
    });
    {
        const auto back = qScopeGuard([] {
            report::setPatternWatchForTests({});
            testsupport::setColumnValues({});
        });
        for (const testsupport::CatalogueLayout& l : testsupport::layoutCatalogue()) {
            const std::unique_ptr<report::Report> r = l.make();
            QVERIFY2(r, qPrintable(l.name));
            testsupport::layOutOnColumnValues(*r, l.ownRows);
        }
    }
    // The lists whose figures take more decimals than two are among them.
    for (const QString& used :
         {QString::fromLatin1(report::kEveryDecimal), QString::fromLatin1(report::kTwoOrEveryDecimal),
          QStringLiteral("#,##0.######"), QStringLiteral("#,##0.00####"), QStringLiteral("#,##0.00")})
        QVERIFY2(patterns.contains(used), qPrintable(used));

    QStringList sorted = patterns.values();
    sorted.sort();
    QRandomGenerator random(134);
    QStringList wrong;
    int tried = 0;
    for (const QString& pattern : sorted) {
        int wrongHere = 0;
        for (int whole = 0; whole <= 15; ++whole)
            for (int zeros : whole == 0 ? QList<int>{0, 1, 3, 8, 12} : QList<int>{0})
                for (int decimals = zeros + (whole == 0 ? 1 : 0); whole + decimals - zeros <= 15; ++decimals)
                    for (const QString& figure : figuresOf(whole, zeros, decimals, random))
                        for (const QString& signed_ : {figure, u'-' + figure})
                            for (const QVariant& handed : {QVariant(signed_.toDouble()), QVariant(signed_)}) {
                                ++tried;
                                const QString printed = report::formatValue(handed, pattern);
                                const QString want =
                                    roundedInDecimal(signed_, placesOf(pattern, signed_.startsWith(u'-')));
                                if (readBack(printed) == want || ++wrongHere > 3) continue;
                                wrong << QStringLiteral("%1: %2 (%3) printed %4, not %5")
                                             .arg(pattern, signed_,
                                                  handed.typeId() == QMetaType::Double
                                                      ? QStringLiteral("double")
                                                      : QStringLiteral("text"),
                                                  printed, want);
                            }
    }
    // Whole figures up to 2^53 (2^53 included), which a double holds exactly, and totals of
    // whole rows as a layout adds them up (a double's sum): every digit printed, so a total is
    // its rows.
    const QStringList wholes{QStringLiteral("1000000000000000"), QStringLiteral("1000019999899799"),
                             QStringLiteral("1000000000377999"), QStringLiteral("4503599627370497"),
                             QStringLiteral("9007199254740991"), QStringLiteral("9007199254740992"),
                             QStringLiteral("999999999999999")};
    const std::vector<std::vector<qint64>> totals{{999999999999999, 19999899799, 1},
                                                  {333333333333333, 333333333333333, 333333333333334},
                                                  {1000000000377999, -1, 1},
                                                  {9007199254740990, 1}};
    for (const QString& pattern : sorted) {
        int wrongHere = 0;
        auto check = [&](const QVariant& handed, const QString& figure, const char* kind) {
            ++tried;
            const QString printed = report::formatValue(handed, pattern);
            const QString want = roundedInDecimal(figure, placesOf(pattern, figure.startsWith(u'-')));
            if (readBack(printed) == want || ++wrongHere > 3) return;
            wrong << QStringLiteral("%1: %2 (%3) printed %4, not %5")
                         .arg(pattern, figure, QString::fromLatin1(kind), printed, want);
        };
        for (const QString& whole : wholes)
            for (const QString& signed_ : {whole, u'-' + whole}) {
                check(QVariant(signed_.toDouble()), signed_, "double");
                check(QVariant(signed_), signed_, "text");
                check(QVariant(signed_.toLongLong()), signed_, "integer");
            }
        for (const std::vector<qint64>& rows : totals) {
            double sum = 0;
            qint64 exact = 0;
            for (qint64 row : rows) {
                sum += double(row);
                exact += row;
            }
            check(QVariant(sum), QString::number(exact), "total of rows");
        }
    }
    qInfo("%lld formats (%s), %d figures printed", qlonglong(sorted.size()),
          qPrintable(sorted.join(QStringLiteral(" | "))), tried);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
}

ZANTHE_TEST_CLASS(LayoutFormatsTest)
#include "layout_formats_test.moc"
