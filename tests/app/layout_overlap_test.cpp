// Every printed form and list the program lays out: no two labels or fields of
// one band share area at their stored sizes, so a long value never runs into
// its neighbour. A pair a form prints in one place on purpose is named below.

#include "layout_catalogue.h"
#include "layout_overlaps.h"
#include "testdb.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<report::Report>()>;

// Pairs a form prints in one place on purpose: its layout narrows or hides one of
// them for every row in which both have text. Patterns over "section: a / b".
struct Overlay {
    const char* pattern;
    const char* why;
};
const Overlay kOverlays[] = {
    {"txt備註1 / txt版號", "the first note narrows beside a plate number"},
    {"txt備註[345] / ((lbl|txt)下游加工(電話)?|Field7)", "the notes narrow beside downstream work"},
    {"txt品名 / txt印件名稱2", "the item name narrows when a second name prints"},
    {"txt開數1 / txt開數大", "one size field prints, by the length of the size"},
};

bool allowedOverlay(const QString& pair) {
    for (const Overlay& o : kOverlays)
        if (QRegularExpression(QRegularExpression::anchoredPattern(
                                   QStringLiteral("\\w+: (%1)").arg(QString::fromUtf8(o.pattern))))
                .match(pair)
                .hasMatch())
            return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Make)

class LayoutOverlapTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void noFieldsShareArea_data();
    void noFieldsShareArea();
};

void LayoutOverlapTest::noFieldsShareArea_data() {
    QTest::addColumn<Make>("make");
    for (const testsupport::CatalogueLayout& l : testsupport::layoutCatalogue())
        QTest::newRow(qPrintable(l.name)) << l.make;
}

void LayoutOverlapTest::noFieldsShareArea() {
    QFETCH(Make, make);
    const std::unique_ptr<report::Report> layout = make();
    QVERIFY(layout);
    const QStringList overlaps = testsupport::overlappingControls(*layout, allowedOverlay);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
}

ZANTHE_TEST_CLASS(LayoutOverlapTest)
#include "layout_overlap_test.moc"
