// Daily sheets and the detail list: the station's padded print rows, the page model of
// both daily sheets (page runs per report, totals, "******" and "接下頁", page numbers,
// the landscape columns) and the detail list's selection and totals.

#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"
#include "production/press_report_layouts.h"
#include "production/press_report_print_store.h"
#include "production/press_report_rules.h"
#include "production/press_report_store.h"
#include "report/page.h"
#include "stations.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace production;
using testsupport::insertRow;

namespace {

// A report of `lines` lines, each 小計 100, on the given press and date.
void storeReport(const QString& number, int lines, const QString& press = QStringLiteral("一號機"),
                 const QString& date = QStringLiteral("1151201"), const QString& shift = QStringLiteral("早班")) {
    PressReport r;
    r.工作單號 = number;
    r.日期 = date;
    r.車別 = press;
    r.班別 = shift;
    r.機長 = QStringLiteral("王小明");
    r.機器保養1 = QStringLiteral("上油");
    for (int i = 0; i < lines; ++i) {
        // The kCol constants count columns from 1 while the list counts from 0, hence the - 1 at
        // each cell. Columns not set here stay empty strings.
        QStringList cells(kPressColumns);
        cells[kCol訂單單號 - 1] = QStringLiteral("O1");
        // The half in 1234.5 lets the tests tell a line's amount, printed with its decimal, from a
        // report total, printed whole.
        cells[kCol小計 - 1] = QStringLiteral("1234.5");
        cells[kCol另收金額 - 1] = QStringLiteral("10");
        cells[kCol上機時間 - 1] = QStringLiteral("115/12/01-08:30");
        // The remark numbers the lines L1, L2 and so on, so a test can tell which page a given
        // line landed on.
        cells[kCol備註 - 1] = QStringLiteral("L%1").arg(i + 1);
        r.lines << cells;
    }
    savePressReport(r);
}

// Counts straight from the work table, so the padding test can check the number that
// fillDailySheetRows returns against what was really written.
int workRows(const QString& number) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"工作單號\" = ?")
                          .arg(db::workTable(QStringLiteral("工作日報明細報表"))),
                      {number})
        .toInt();
}

// The rows must be filled before they are read back, and the same line count has to go to the fill
// and to the layout: the padding makes each report a whole number of pages of that size, which is
// what the layout then cuts.
report::Document sheet(const DailySheetChoice& choice, bool landscape) {
    const int lines = landscape ? kLandscapeLines : kPortraitLines;
    fillDailySheetRows(choice, lines);
    DailySheetLayout layout(dailySheetRows(choice), landscape, lines, QStringLiteral("甲印刷"));
    return layout.run();
}

// Matches a whole printed text, not part of one, so "2" is not found inside "28,394". Pages count
// from 1 here, while d.pages is indexed from 0.
bool has(const report::Document& d, int page, const QString& text) { return d.texts(page).contains(text); }

} // namespace

class PressReportPrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. It hides the base class's
    // init, so that has to be called by name.
    void init() {
        testsupport::DbTestCase::init();
        // Stored lines name only order O1. The order leads to customer C1, and that is where the
        // 甲公司 expected in the printed rows comes from.
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"C1", "甲公司"});
        insertRow("訂單作業", QStringList{"訂單單號", "客戶代號", "印件名稱1"}, QStringList{"O1", "C1", "月曆"});
    }
    void padding_data();
    void padding();
    void reportOverTwoPages();
    void twoReportsStartTheirOwnPages();
    void emptyReportPrintsOnePage();
    void landscapeColumns();
    void rangeAndSingleChoices();
    void detailList();
    void detailListTotalsOnTheDigits();
    void twoStationsPrintTheirOwn();
};

// The expected rows are the lines rounded up to full pages, with one page as the least: 23 lines
// at 22 a page need 2 pages, so 44 rows, and at 13 a page 26. An exact fit of 22 adds nothing.
void PressReportPrintTest::padding_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("rows");

    QTest::newRow("23 portrait") << 23 << 22 << 44;
    QTest::newRow("23 landscape") << 23 << 13 << 26;
    QTest::newRow("22 portrait, no blank") << 22 << 22 << 22;
    QTest::newRow("none gets one page") << 0 << 22 << 22;
    QTest::newRow("one landscape") << 1 << 13 << 13;
}

void PressReportPrintTest::padding() {
    QFETCH(int, lines);
    QFETCH(int, perPage);
    QFETCH(int, rows);
    storeReport(QStringLiteral("A"), lines);
    // The choice holds its kind, then the single report number, then the first and last number of
    // a range. All leaves the last three empty.
    QCOMPARE(fillDailySheetRows({DailySheetChoice::All, {}, {}, {}}, perPage), rows);
    QCOMPARE(workRows(QStringLiteral("A")), rows);
    const db::ListRows printed = dailySheetRows({DailySheetChoice::All, {}, {}, {}});
    QCOMPARE(printed.rows.size(), rows);
    // 序 runs on through the blank rows; blank rows carry only their report.
    QCOMPARE(db::scalar(QStringLiteral("SELECT MAX(\"序\") FROM %1").arg(db::workTable("工作日報明細報表"))).toInt(),
             rows);
    // With no lines the first row is already a blank one, so there is no customer or amount to
    // look for.
    if (lines > 0) {
        QCOMPARE(printed.rows[0][6].toString(), QStringLiteral("甲公司"));
        QCOMPARE(printed.rows[0][10].toString(), QStringLiteral("1234.5"));
    }
    // Column 6 belongs to the line and is null on a blank row; columns 0 and 13 belong to the
    // report and are repeated on it. The exact fit has no blank row and skips this.
    if (rows > lines) {
        QCOMPARE(printed.rows.last()[0].toString(), QStringLiteral("A"));
        QVERIFY(printed.rows.last()[6].isNull());
        QCOMPARE(printed.rows.last()[13].toString(), QStringLiteral("上油"));
    }
}

void PressReportPrintTest::reportOverTwoPages() {
    storeReport(QStringLiteral("A"), 23);
    const report::Document d = sheet({DailySheetChoice::All, {}, {}, {}}, false);
    QCOMPARE(d.pages.size(), 2);
    // Page 1: lines 1 … 22, page 1, no totals yet.
    QVERIFY(has(d, 1, "******"));
    QVERIFY(has(d, 1, "接下頁"));
    QVERIFY(has(d, 1, "甲印刷"));
    QVERIFY(has(d, 1, "115/12/01"));
    // Unlike has, filter also matches part of a text, and it counts every hit: one for each line
    // on the page.
    QCOMPARE(d.texts(1).filter(QStringLiteral("1,234.5")).size(), 22);
    // Page 2: line 23, then the report's totals and page 2.
    QCOMPARE(d.texts(2).filter(QStringLiteral("1,234.5")).size(), 1);
    QVERIFY(has(d, 2, "2"));
    QVERIFY(!has(d, 2, "******"));
    QVERIFY(!has(d, 2, "接下頁"));
    QVERIFY(has(d, 2, "28,394")); // 23 × 1234.5 = 28393.5, whole with separators
    // 23 lines of 10 each; the total covers both pages, not just the one line on page 2.
    QVERIFY(has(d, 2, "230"));
    QVERIFY(has(d, 2, "上油"));
}

void PressReportPrintTest::twoReportsStartTheirOwnPages() {
    storeReport(QStringLiteral("A"), 5);
    storeReport(QStringLiteral("B"), 30);
    const report::Document d = sheet({DailySheetChoice::All, {}, {}, {}}, false);
    QCOMPARE(d.pages.size(), 3);
    QVERIFY(has(d, 1, "A"));
    // The half rounds up to 6,173. Rounding to the even neighbour would give 6,172, so this figure
    // pins the rule down, which 28,393.5 would not.
    QVERIFY(has(d, 1, "6,173")); // 5 × 1234.5 = 6172.5
    QVERIFY(has(d, 2, "B"));
    QVERIFY(has(d, 2, "******"));
    QVERIFY(has(d, 3, "B"));
    // 30 × 1234.5, so the total takes in B's first page and nothing from report A.
    QVERIFY(has(d, 3, "37,035"));
    // Page numbers count within each report: 1, 1, 2.
    auto pageNumber = [&](int page) {
        // Relies on the layout placing the number right after its label. Without the label,
        // indexOf gives -1 and the first text of the page is returned.
        const QStringList t = d.texts(page);
        return t.value(t.indexOf(QStringLiteral("頁        次：")) + 1);
    };
    QCOMPARE(pageNumber(1), QStringLiteral("1"));
    QCOMPARE(pageNumber(2), QStringLiteral("1"));
    QCOMPARE(pageNumber(3), QStringLiteral("2"));
}

void PressReportPrintTest::emptyReportPrintsOnePage() {
    storeReport(QStringLiteral("E"), 0);
    const report::Document d = sheet({DailySheetChoice::All, {}, {}, {}}, false);
    QCOMPARE(d.pages.size(), 1);
    QVERIFY(has(d, 1, "E"));
    QVERIFY(has(d, 1, "上油"));
    QVERIFY(has(d, 1, "合　計"));
    QVERIFY(has(d, 1, "0")); // an empty total prints 0
}

void PressReportPrintTest::landscapeColumns() {
    storeReport(QStringLiteral("A"), 14);
    const report::Document d = sheet({DailySheetChoice::All, {}, {}, {}}, true);
    QCOMPARE(d.pages.size(), 2);
    QVERIFY(d.pages[0].width > d.pages[0].height);
    QVERIFY(has(d, 1, "上機時間"));
    QVERIFY(has(d, 1, "備　註"));
    QVERIFY(has(d, 1, "12/01-08:30")); // the start time without its year
    // At 13 lines a page, L13 closes the first page and L14 opens the second.
    QVERIFY(has(d, 1, "L13"));
    QVERIFY(!has(d, 1, "L14"));
    QVERIFY(has(d, 2, "L14"));
    // The portrait sheet has none of the five extra columns.
    const report::Document p = sheet({DailySheetChoice::All, {}, {}, {}}, false);
    QVERIFY(!has(p, 1, "上機時間"));
    QVERIFY(!has(p, 1, "L1"));
}

void PressReportPrintTest::rangeAndSingleChoices() {
    for (const char* n : {"A", "B", "C"})
        storeReport(QString::fromUtf8(n), 1);
    // The lower end is included: B and C are taken, one padded page each, and A is left out.
    QCOMPARE(fillDailySheetRows({DailySheetChoice::Range, {}, "B", "zzzzzzzzz"}, 22), 44);
    QCOMPARE(fillDailySheetRows({DailySheetChoice::One, "C", {}, {}}, 22), 22);
    // An empty single number selects no report; it does not fall back to all of them.
    QCOMPARE(fillDailySheetRows({DailySheetChoice::One, "", {}, {}}, 22), 0);
    QCOMPARE(dailySheetRows({DailySheetChoice::One, "", {}, {}}).rows.size(), 0);
}

void PressReportPrintTest::detailList() {
    storeReport(QStringLiteral("A"), 2, QStringLiteral("機1"), QStringLiteral("1151201"));
    // B has no shift and C no press, to show how missing values act under a filter. D falls in the
    // next year, outside the December range.
    storeReport(QStringLiteral("B"), 1, QStringLiteral("機2"), QStringLiteral("1151215"), QString());
    storeReport(QStringLiteral("C"), 1, QString(), QStringLiteral("1151220"));
    storeReport(QStringLiteral("D"), 1, QStringLiteral("機1"), QStringLiteral("1160101"));
    QCOMPARE(detailListCount({"1151201", "1151231", "", ""}), 4); // empty choices take NULLs too
    // Part of the name is enough: "1" finds 機1, which gives A's two lines. B is on 機2, C has no
    // press and D is too late.
    QCOMPARE(detailListCount({"1151201", "1151231", "1", ""}), 2);
    QCOMPARE(detailListCount({"1151201", "", "", ""}), 5); // no end date: every later date
    // A's two lines and C's one; B has no shift to match.
    QCOMPARE(detailListCount({"1151201", "1151231", "", "早"}), 3);
    // A percent sign is taken as a plain character, not as a wildcard that would match every
    // press.
    QCOMPARE(detailListCount({"1151201", "1151231", "%", ""}), 0);

    DetailListLayout layout({"1151201", "1151231", "", ""}, QStringLiteral("甲印刷"));
    const report::Document d = layout.run();
    QCOMPARE(d.pages.size(), 1);
    QVERIFY(has(d, 1, "工作日報明細表"));
    QVERIFY(has(d, 1, "115/12/01"));
    QVERIFY(has(d, 1, "4"));        // lines counted
    QVERIFY(has(d, 1, "4,938"));    // 4 × 1234.5
    QVERIFY(has(d, 1, "1,234.5"));
}

// Lines whose 小計, 另收金額 and 下機車數 are a and b, adding past 15 digits: the three totals
// print every digit of a + b as an amount prints. (The report refuses negative figures, so no
// pair nearly cancels.)
void PressReportPrintTest::detailListTotalsOnTheDigits() {
    for (const auto& [a, b] : testsupport::pastFifteenDigitsPairs()) {
        // Each pair reuses number A and the list totals everything in its date range, so the lines
        // of the pair before must go first.
        db::exec(QStringLiteral(R"(DELETE FROM "工作日報明細")"));
        db::exec(QStringLiteral(R"(DELETE FROM "工作日報資料")"));
        PressReport r;
        r.工作單號 = QStringLiteral("A");
        r.日期 = QStringLiteral("1151201");
        r.車別 = QStringLiteral("機1");
        for (const QString& figure : {a, b}) {
            QStringList cells(kPressColumns);
            cells[kCol訂單單號 - 1] = QStringLiteral("O1");
            // The same figure goes into all three columns, so one expected sum must turn up three
            // times on the page.
            cells[kCol小計 - 1] = cells[kCol另收金額 - 1] = cells[kCol下機車數 - 1] = figure;
            r.lines << cells;
        }
        savePressReport(r);
        const QStringList t = DetailListLayout({"1151201", "1151231", "", ""}, QString()).run().texts(1);
        // A double keeps only about 15 to 17 significant digits, so a total added up in floating
        // point could differ from this sum in its last digits.
        const QString sum = core::FormatAmountText(testsupport::figureSum(a, b));
        // Count and sum are joined into one string so that a failure also shows which sum was
        // being looked for.
        QCOMPARE(QString::number(t.count(sum)) + u' ' + sum, QStringLiteral("3 ") + sum);
    }
}

void PressReportPrintTest::twoStationsPrintTheirOwn() {
    storeReport(QStringLiteral("A"), 3);
    storeReport(QStringLiteral("B"), 25);
    const QStringList got = testsupport::runTwoStations([](int which) {
        const QString mine = which == 0 ? QStringLiteral("A") : QStringLiteral("B");
        QStringList wrong;
        for (int round = 0; round < 10; ++round) {
            fillDailySheetRows({DailySheetChoice::One, mine, {}, {}}, 22);
            // Reads with All although only one report was filled, so that any row belonging to the
            // other station would show up here. Its report number is then collected as wrong.
            for (const QVariantList& row : dailySheetRows({DailySheetChoice::All, {}, {}, {}}).rows)
                if (row[0].toString() != mine) wrong << row[0].toString();
        }
        return wrong;
    });
    QCOMPARE(got, QStringList{});
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below,
// after the class.
ZANTHE_TEST_CLASS(PressReportPrintTest)
#include "press_report_print_test.moc"
