// Sections that grow and shrink: sub-reports moving the controls under their frames,
// a body printed once at its grown height, empty layouts taking no room, fixed rows.

#include "report/report.h"
#include "testmain.h"

#include <QTest>

using namespace report;

namespace {

int topOf(const Document& doc, const QString& text, int page = 1) {
    for (const Item& it : doc.pages.at(page - 1).items)
        if (it.type == Item::Text && it.text == text) return it.y;
    return -1;
}

// A list of names, 300 twips a row, between a header and a footer `edge` high.
class Names : public Report {
public:
    Names(const QStringList& names, bool hideEmpty, int edge) {
        static const SectionDef sections[] = {
            {"ReportHeader", ReportHeader, 0},
            {"Detail", Detail, 300},
            {"ReportFooter", ReportFooter, 0},
        };
        static const ControlDef controls[] = {
            {"Detail", "txt名稱", Field, 0, 0, 2000, 270, "", Left, "名稱"},
        };
        define(sections, controls);
        section(QStringLiteral("ReportHeader")).height = edge;
        section(QStringLiteral("ReportFooter")).height = edge;
        hideWhenEmpty = hideEmpty;
        QVector<QVariantList> rows;
        for (const QString& n : names)
            rows << QVariantList{n};
        setRows({QStringLiteral("名稱")}, rows);
    }
};

// One body with three frames one under the other, a caption beside the first and a
// closing rule and total under the last; printed once (one row, no data).
class ThreeFrames : public Report {
public:
    int formats = 0;
    QStringList lists[3];
    bool hide[3] = {true, true, true};
    int edge[3] = {};
    bool shrink = true;

    ThreeFrames() {
        static const SectionDef sections[] = {
            {"PageHeader", PageHeader, 500},
            {"Detail", Detail, 2400},
            {"ReportFooter", ReportFooter, 300},
        };
        static const ControlDef controls[] = {
            {"PageHeader", "lbl標題", Label, 0, 0, 3000, 300, "", Left, "標題"},
            {"Detail", "lbl甲", Label, 0, 0, 1000, 270, "", Left, "甲類"},
            {"Detail", "srpt甲", SubReport, 500, 300, 5000, 420, "", Left, "", "", 1, CanShrink},
            {"Detail", "lbl旁", Label, 6000, 300, 1000, 270, "", Left, "旁註"},
            {"Detail", "lbl乙", Label, 0, 750, 1000, 270, "", Left, "乙類"},
            {"Detail", "srpt乙", SubReport, 500, 1050, 5000, 420, "", Left, "", "", 1, CanShrink},
            {"Detail", "lbl丙", Label, 0, 1500, 1000, 270, "", Left, "丙類"},
            {"Detail", "srpt丙", SubReport, 500, 1800, 5000, 420, "", Left, "", "", 1, CanShrink},
            {"Detail", "Line合計", Line, 0, 2250, 8000, 0},
            {"Detail", "lbl合計", Label, 0, 2280, 1000, 100, "", Left, "合計"},
            {"ReportFooter", "lbl完", Label, 0, 0, 1000, 270, "", Left, "完"},
        };
        define(sections, controls);
        page.paper = A4;
        page.setMargins(1000, 1000, 1000, 1000);
        setRows({}, {QVariantList{}});
    }

protected:
    void format(Section& s) override {
        if (s.name != u"Detail") return;
        ++formats;
        const char* frames[] = {"srpt甲", "srpt乙", "srpt丙"};
        for (int i = 0; i < 3; ++i) {
            Control& c = s[QString::fromUtf8(frames[i])];
            c.canShrink = shrink;
            c.subReport = std::make_shared<Names>(lists[i], hide[i], edge[i]);
        }
    }
};

QStringList names(const QString& prefix, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << prefix + QString::number(i);
    return out;
}

} // namespace

class SectionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Frames of 420 in a body of 2400 at 1000 + 500: rows of 300 take n × 300.
    void framesMoveWhatStandsBelowThem_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("third");
        QTest::addColumn<bool>("shrink");
        QTest::addColumn<int>("thirdCaption"); // the caption of the third frame, moved
        QTest::addColumn<int>("total");        // the caption under every frame
        // first grows by 480, second shrinks by 420 to nothing, third by 120
        QTest::newRow("grows, empty, one row") << 3 << 0 << 1 << true << 3000 + 60 << 3780 + 60 - 120;
        QTest::newRow("all empty") << 0 << 0 << 0 << true << 3000 - 840 << 3780 - 1260;
        QTest::newRow("no shrinking: only growth moves") << 3 << 0 << 1 << false << 3000 + 480 << 3780 + 480;
        QTest::newRow("as designed: nothing moves") << 0 << 0 << 0 << false << 3000 << 3780;
    }
    void framesMoveWhatStandsBelowThem() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, third);
        QFETCH(bool, shrink);
        QFETCH(int, thirdCaption);
        QFETCH(int, total);
        ThreeFrames r;
        r.shrink = shrink;
        r.lists[0] = names(QStringLiteral("甲"), first);
        r.lists[1] = names(QStringLiteral("乙"), second);
        r.lists[2] = names(QStringLiteral("丙"), third);
        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), 1);
        const int body = 1000 + 500;
        // Beside and above the first frame nothing moves.
        QCOMPARE(topOf(doc, QStringLiteral("旁註")), body + 300);
        QCOMPARE(topOf(doc, QStringLiteral("甲類")), body);
        // Each list starts at its (moved) frame, its rows 300 apart, printed once.
        if (first) QCOMPARE(topOf(doc, QStringLiteral("甲%1").arg(first)), body + 300 + (first - 1) * 300);
        const int secondDelta = first * 300 - 420 > 0 || shrink ? first * 300 - 420 : 0;
        QCOMPARE(topOf(doc, QStringLiteral("乙類")), body + 750 + secondDelta);
        QCOMPARE(topOf(doc, QStringLiteral("丙類")), thirdCaption);
        if (third) QCOMPARE(topOf(doc, QStringLiteral("丙1")), thirdCaption + 300);
        QCOMPARE(topOf(doc, QStringLiteral("合計")), total);
        // The closing rule moves with the total, and the band's height follows: the
        // report footer comes right under the grown or shrunk body.
        for (const Item& it : doc.pages[0].items)
            if (it.type == Item::Line) QCOMPARE(it.y, total - 30);
        QCOMPARE(topOf(doc, QStringLiteral("完")), total - 2280 + 2400);
        QCOMPARE(doc.texts(1).count(QStringLiteral("丙1")), third ? 1 : 0);
    }

    // A body formatted once per run prints once, whole, even when its sections make it
    // taller than a page: it goes on under the next page's header.
    void bodyFormattedOncePrintsOnceAtItsGrownHeight() {
        ThreeFrames r;
        r.lists[0] = names(QStringLiteral("甲"), 60); // 18000 twips: more than one A4 page
        r.lists[2] = names(QStringLiteral("丙"), 2);
        const Document doc = r.run();
        QCOMPARE(r.formats, 1);
        QCOMPARE(doc.rows, 1);
        QCOMPARE(doc.pages.size(), 2);
        int printed = 0;
        for (int p = 1; p <= doc.pages.size(); ++p) {
            QCOMPARE(doc.texts(p).value(0), QStringLiteral("標題"));
            for (const QString& t : doc.texts(p))
                printed += t.startsWith(u'甲') && t != u"甲類";
        }
        QCOMPARE(printed, 60);
        // Rows never overlap: each row stands 300 below the one before on its page.
        for (int p = 1; p <= 2; ++p) {
            int last = -1;
            for (const Item& it : doc.pages[p - 1].items) {
                if (it.type != Item::Text || !it.text.startsWith(u'甲') || it.text == u"甲類") continue;
                if (last >= 0) QCOMPARE(it.y, last + 300);
                last = it.y;
            }
        }
        QCOMPARE(doc.texts(2).filter(QStringLiteral("丙")).size(), 3);
        QVERIFY(doc.texts(2).contains(QStringLiteral("合計")));
        QVERIFY(doc.texts(2).contains(QStringLiteral("完")));
    }

    // An empty layout that hides its bands takes no room; one that does not keeps its
    // header and footer.
    void emptyLayoutHidesItsBands_data() {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("hidden when empty") << true << 0 << 0;
        QTest::newRow("kept when empty") << false << 0 << 240;
        QTest::newRow("rows shown either way") << true << 2 << 840;
    }
    void emptyLayoutHidesItsBands() {
        QFETCH(bool, hide);
        QFETCH(int, rows);
        QFETCH(int, height);
        ThreeFrames host;
        host.lists[1] = names(QStringLiteral("乙"), rows);
        host.hide[1] = hide;
        host.edge[1] = 120;
        const Document doc = host.run();
        // The first frame shrinks to nothing, the middle one to what its list takes.
        QCOMPARE(topOf(doc, QStringLiteral("丙類")), 1500 + 1500 - 840 + height);
        QCOMPARE(doc.texts(1).filter(QStringLiteral("乙")).size(), 1 + rows); // the caption and the rows
    }

    // Two frames side by side (the second holding a frame of its own): what stands under
    // both moves by the taller one, and the band with it.
    void framesSideBySideMoveBelowByTheTaller_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right"); // rows of the inner frame in the right column
        QTest::addColumn<int>("moved");
        // Frames of 420 at 300: the left grows by rows × 300 − 420 (−420 when empty), the
        // right column by its body of 600 with its inner frame's growth, less 420.
        QTest::newRow("left taller") << 4 << 1 << 780;
        QTest::newRow("right taller") << 1 << 4 << 960;
        QTest::newRow("both empty: the right column's body stays") << 0 << 0 << -240;
    }
    void framesSideBySideMoveBelowByTheTaller() {
        class Column : public Report {
        public:
            explicit Column(const QStringList& list) {
                static const SectionDef sections[] = {{"Detail", Detail, 600}};
                static const ControlDef controls[] = {
                    {"Detail", "srpt內", SubReport, 0, 0, 3000, 420, "", Left, "", "", 1, CanShrink}};
                define(sections, controls);
                page.setMargins(0, 0, 0, 0);
                setRows({}, {QVariantList{}});
                section(QStringLiteral("Detail"))[QStringLiteral("srpt內")].subReport =
                    std::make_shared<Names>(list, true, 0);
            }
        };
        class TwoColumns : public Report {
        public:
            TwoColumns(const QStringList& left, const QStringList& right) {
                static const SectionDef sections[] = {{"Detail", Detail, 1500},
                                                      {"ReportFooter", ReportFooter, 300}};
                static const ControlDef controls[] = {
                    {"Detail", "srpt左", SubReport, 0, 300, 3000, 420, "", Left, "", "", 1, CanShrink},
                    {"Detail", "srpt右", SubReport, 4000, 300, 3000, 420, "", Left, "", "", 1, CanShrink},
                    {"Detail", "lbl合計", Label, 0, 900, 1000, 270, "", Left, "合計"},
                    {"ReportFooter", "lbl完", Label, 0, 0, 1000, 270, "", Left, "完"},
                };
                define(sections, controls);
                page.paper = A4;
                page.setMargins(1000, 1000, 1000, 1000);
                setRows({}, {QVariantList{}});
                section(QStringLiteral("Detail"))[QStringLiteral("srpt左")].subReport =
                    std::make_shared<Names>(left, true, 0);
                section(QStringLiteral("Detail"))[QStringLiteral("srpt右")].subReport =
                    std::make_shared<Column>(right);
            }
        };
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, moved);
        TwoColumns r(names(QStringLiteral("甲"), left), names(QStringLiteral("乙"), right));
        const Document doc = r.run();
        QCOMPARE(topOf(doc, QStringLiteral("合計")), 1000 + 900 + moved);
        QCOMPARE(topOf(doc, QStringLiteral("完")), 1000 + 1500 + moved);
        if (right) QCOMPARE(topOf(doc, QStringLiteral("乙1")), 1000 + 300);
    }

    // A row fixed to its spacer's height plus 2 never grows, whatever its texts need.
    void fixedRowHeight() {
        class Rows : public Report {
        public:
            Rows() {
                static const SectionDef sections[] = {{"Detail", Detail, 500, "", FixedHeight}};
                static const ControlDef controls[] = {
                    {"Detail", "txt名稱", Field, 0, 0, 600, 300, "", Left, "名稱", "", 1, WordWrap | CanGrow},
                    {"Detail", "lbl", Label, 0, 0, 90, 405, "", Left, "", "", 1, Hidden},
                };
                define(sections, controls);
                page.paper = A4;
                page.setMargins(1000, 1000, 1000, 1000);
                setRows({QStringLiteral("名稱")},
                        {{QStringLiteral("一個很長很長很長很長很長的名稱")}, {QStringLiteral("短")}});
            }

        protected:
            void format(Section& s) override { s.height = s[QStringLiteral("lbl")].height + 2; }
        } r;
        const Document doc = r.run();
        QCOMPARE(topOf(doc, QStringLiteral("短")), 1000 + 407);
        // Without the fix the wrapped name pushes the next row further down.
        r.section(QStringLiteral("Detail")).fixedHeight = false;
        QVERIFY(topOf(r.run(), QStringLiteral("短")) > 1000 + 407);
    }
};

ZANTHE_TEST_CLASS(SectionsTest)
#include "sections_test.moc"
