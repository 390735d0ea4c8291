// The vendor payables detail as laid out (three layouts, one family) and the
// material workbook read back.

#include "core/rocdate.h"
#include "detail_fixtures.h"
#include "payables/payment_detail_reports.h"
#include "report/format.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace payables;
using namespace payables_fixtures;

namespace {

// `count` material lines of `vendor` in 11401, amount 10 each, on receipt `no`.
void materialLines(const QString& vendor, const QString& no, int count,
                   const QString& amount = QStringLiteral("10")) {
    // The receipt header goes in first and carries the vendor and the month. The lines name
    // neither and reach them through the receipt number.
    receipt(no, QStringLiteral("1140103"), vendor, QStringLiteral("11401"));
    // Line numbers start at 1 and codes are padded to three digits, M001 to M070 for 70 lines, so
    // order by code and order by number agree. Quantity is 1, so price and amount are equal, and
    // 70 lines of the default amount add to 700.
    for (int i = 1; i <= count; ++i)
        materialLine(no, i, QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("紙"),
                     QStringLiteral("1"), amount, amount);
}

// The vendor bounds and `printZero` stay at their defaults, under which lines of amount 0 are left
// out. Tests that need such a line, or a month before 11401, change the returned copy.
PayablesDetailOptions opts(const QString& mode = QStringLiteral("採購"), bool withProcessing = false) {
    PayablesDetailOptions o;
    o.mode = mode;
    o.withProcessing = withProcessing;
    o.monthFrom = QStringLiteral("11401");
    o.monthTo = QStringLiteral("11412");
    o.companyName = QStringLiteral("大同印刷");
    return o;
}

report::Document laid(const PayablesDetailOptions& o) {
    // The combined layout reads the station's work table, so that table has to be filled from the
    // same options before the report runs. The other two sources need no refill.
    if (PayablesDetailSource(o) == DetailSource::Combined) RefillPayablesDetail(o);
    PayablesDetailReport r(o);
    return r.run();
}

// Reads a printed value by its label: the value is the text item that directly follows the label
// in page order. A label that is absent, or is the page's last text, gives an empty string, which
// then fails the comparison with the expected figure.
QString after(const QStringList& texts, const QString& label) {
    const int i = int(texts.indexOf(label));
    return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QString();
}

// The item printing `text` on a page (1-based).
const report::Item* itemOf(const report::Document& d, int page, const QString& text) {
    // The match is on the whole text, and the first hit wins. The returned pointer leads into `d`,
    // so the document has to be kept in a variable for as long as the item is used.
    for (const report::Item& it : d.pages[page - 1].items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    // Callers that read the width or font directly rely on the text being on the page.
    return nullptr;
}

// The name is fixed, so two exports into one directory write the same path. The directory goes
// away with the `QTemporaryDir`, which must therefore outlive the reading of the workbook.
QString tempPath(QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral("detail.xlsx"));
}

} // namespace

// Tests reuse codes such as V1 and R1 and one expects an export of no lines, so they count on
// starting without rows from an earlier test. Laid-out pages are checked through their text items
// in print order, workbooks by reading the saved file back cell by cell.
class PayablesDetailReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the print date for the whole class. The year 2025 is 114 in the ROC calendar (2025 -
    // 1911), hence the 114/08/15 expected on pages and in cells.
    void initTestCase() { core::setTodayForTests(QDate(2025, 8, 15)); }

    // A vendor's two lines a and b: the layout's totals and the workbook's are their sum
    // (printed to units where it falls on a half or passes 15 digits, written whole where it
    // nearly cancels).
    void totalsOnTheDigits() {
        auto pairs = testsupport::printedTotalPairs(0);
        // These pairs nearly cancel when subtracted, while the report adds its lines. Negating the
        // second figure, as 0 minus it, turns the pair into two amounts whose sum nearly cancels.
        for (const auto& p : testsupport::nearlyCancellingPairs(40))
            if (testsupport::plainFigure(p.second) != u"0") // a line of 0 is not listed
                pairs.push_back({p.first, testsupport::figureDifference(QStringLiteral("0"), p.second)});
        for (const auto& [a, b] : pairs) {
            // All pairs run inside one test, so the vendor, the receipt and its lines of the
            // previous pair are removed by hand. Otherwise V1 and R1 would be added twice and old
            // lines would enter the sums.
            for (const char* t : {"廠商資料", "材料入庫資料", "材料入庫明細"})
                db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(QString::fromUtf8(t))));
            // Rate 0 keeps the tax at 0, so the grand total has to equal the plain sum of the two
            // lines.
            namedVendor(QStringLiteral("V1"), QStringLiteral("甲"), 0);
            receipt(QStringLiteral("R1"), QStringLiteral("1140103"), QStringLiteral("V1"),
                    QStringLiteral("11401"));
            materialLine(QStringLiteral("R1"), 1, QStringLiteral("M1"), QStringLiteral("紙"),
                         QStringLiteral("1"), a, a);
            materialLine(QStringLiteral("R1"), 2, QStringLiteral("M2"), QStringLiteral("紙"),
                         QStringLiteral("1"), b, b);
            // The sum is worked out on the figures' text. `name` is appended to both sides of the
            // comparisons below, so a failure message shows which pair was being tried.
            const QString sum = testsupport::figureSum(a, b), name = a + QStringLiteral(", ") + b;
            const QStringList t = laid(opts()).texts(1);
            // The page shows both totals in whole units with thousands separators.
            const QString shown = report::formatValue(sum, QStringLiteral("#,##0"));
            QCOMPARE(after(t, QStringLiteral("合　　計：")) + u' ' + name, shown + u' ' + name);
            QCOMPARE(after(t, QStringLiteral("總　　計：")) + u' ' + name, shown + u' ' + name); // no tax
            QTemporaryDir dir;
            // The export returns the number of lines written, here both of them.
            QCOMPARE(QString::number(ExportPayablesDetail(opts(), tempPath(dir))) + u' ' + name,
                     QStringLiteral("2 ") + name);
            // The workbook differs from the page: its 合計 carries the sum with all its decimals,
            // and its 總計 is taken to units without separators.
            const xlsxtest::Book book(tempPath(dir));
            QStringList totals;
            for (const QString& ref : book.refsOf(xlsxtest::Cell::Text))
                if (book.text(ref).startsWith(QStringLiteral("合　　計：")) ||
                    book.text(ref).startsWith(QStringLiteral("總　　計：")))
                    totals << book.text(ref);
            // Sorting makes the comparison independent of the order in which the cells are listed;
            // 合 sorts before 總.
            totals.sort();
            QCOMPARE(totals, (QStringList{QStringLiteral("合　　計：") + sum,
                                          QStringLiteral("總　　計：") +
                                              report::formatValue(sum, QStringLiteral("0"))}));
        }
    }

    // Lines adding past 15 digits: the workbook's 總計 is their sum taken to units, to the last
    // digit (1000000000000000.6 is 1000000000000001, not its first 15 digits).
    void workbookTotalPastFifteenDigits() {
        // With rate 0 the tax row reads 0 and the grand total differs from the sum by its rounding
        // alone.
        namedVendor(QStringLiteral("V1"), QStringLiteral("甲"), 0);
        receipt(QStringLiteral("R1"), QStringLiteral("1140103"), QStringLiteral("V1"),
                QStringLiteral("11401"));
        materialLine(QStringLiteral("R1"), 1, QStringLiteral("M1"), QStringLiteral("紙"), QStringLiteral("1"),
                     QStringLiteral("999999999999999"), QStringLiteral("999999999999999"));
        // 999999999999999 + 1.6 = 1000000000000000.6, which has 16 digits before the point.
        // Cutting it to 15 significant digits would lose both the last unit and the fraction.
        materialLine(QStringLiteral("R1"), 2, QStringLiteral("M2"), QStringLiteral("紙"), QStringLiteral("1"),
                     QStringLiteral("1.6"), QStringLiteral("1.6"));
        QTemporaryDir dir;
        QCOMPARE(ExportPayablesDetail(opts(), tempPath(dir)), 2);
        const xlsxtest::Book book(tempPath(dir));
        QStringList totals;
        // The pattern 計： catches both 合計 and 總計; the tax label lacks it and is matched by its
        // first character.
        for (const QString& ref : book.refsOf(xlsxtest::Cell::Text))
            if (book.text(ref).contains(QStringLiteral("計：")) ||
                book.text(ref).startsWith(QStringLiteral("稅")))
                totals << book.text(ref);
        totals.sort();
        QCOMPARE(totals,
                 (QStringList{QStringLiteral("合　　計：1000000000000000.6"), QStringLiteral("稅　　額：0"),
                              QStringLiteral("總　　計：1000000000000001")}));
    }

    // 頁次 restarts per vendor; each vendor starts a page of its own.
    void vendorOverThreePages() {
        namedVendor(QStringLiteral("V1"), QStringLiteral("甲"));
        namedVendor(QStringLiteral("V3"), QStringLiteral("丙"));
        // 70 lines need three pages, so V1 has a first, a middle and a last page, and V3 with its
        // single line brings the count to four.
        materialLines(QStringLiteral("V1"), QStringLiteral("R1"), 70);
        materialLines(QStringLiteral("V3"), QStringLiteral("R3"), 1);
        const report::Document d = laid(opts());
        QCOMPARE(d.pages.size(), 4);
        // Entry p - 1 belongs to page p, since the document's pages are addressed from 1 in
        // `texts`.
        const QStringList pageNo{"1", "2", "3", "1"};
        const QStringList vendor{"V1　甲", "V1　甲", "V1　甲", "V3　丙"};
        for (int p = 1; p <= 4; ++p) {
            const QStringList t = d.texts(p);
            QCOMPARE(after(t, QStringLiteral("頁　　次：")), pageNo[p - 1]);
            QVERIFY2(t.contains(vendor[p - 1]), qPrintable(t.join(u' ')));
            QCOMPARE(t.first(), QStringLiteral("大同印刷"));
            QVERIFY(t.contains(QStringLiteral("114/08/15")));
        }
        // Totals belong to the vendor's last page. Page 3 has 70 x 10 = 700, tax 35 at 5 percent,
        // and 735 together.
        QVERIFY(!d.texts(1).contains(QStringLiteral("合　　計：")));
        QCOMPARE(after(d.texts(3), QStringLiteral("合　　計：")), QStringLiteral("700"));
        QCOMPARE(after(d.texts(3), QStringLiteral("稅　　額：")), QStringLiteral("35"));
        QCOMPARE(after(d.texts(3), QStringLiteral("總　　計：")), QStringLiteral("735"));
        // The sum starts afresh with the next vendor: 10, not 710.
        QCOMPARE(after(d.texts(4), QStringLiteral("合　　計：")), QStringLiteral("10"));
    }

    void materialLineAndFooter() {
        namedVendor(QStringLiteral("V1"), QStringLiteral("甲"), 5);
        receipt(QStringLiteral("R1"), QStringLiteral("1040315"), QStringLiteral("V1"),
                QStringLiteral("10403"));
        // 1500 x 0.7 = 1050. At 5 percent the tax is 52.5, exactly on the half, so this line also
        // fixes the direction of rounding in the footer.
        payables_fixtures::materialLine(QStringLiteral("R1"), 1, QStringLiteral("M01"),
                                        QStringLiteral("道林紙"), QStringLiteral("1500"),
                                        QStringLiteral("0.7"), QStringLiteral("1050"));
        // Quantity and price are null here, not 0, and the amount is 0.
        payables_fixtures::materialLine(QStringLiteral("R1"), 2, QStringLiteral("M02"),
                                        QStringLiteral("贈品"), QString(), QString(), QStringLiteral("0"));
        PayablesDetailOptions o = opts();
        // The receipt belongs to month 10403, before the default lower bound of 11401, and the
        // second line has amount 0. Without these two settings neither line would be listed in
        // full.
        o.monthFrom = QStringLiteral("10401");
        o.printZero = true;
        const QStringList t = laid(o).texts(1);
        QVERIFY2(t.contains(QStringLiteral("採購單號")), qPrintable(t.join(u' ')));
        const int line = int(t.indexOf(QStringLiteral("M01")));
        // The material code is the fourth text of its line, so the slice starts three earlier, at
        // the receipt number. Date 1040315 prints as 03/15 because the year already shows in the
        // month column, 104/03.
        QCOMPARE(t.mid(line - 3, 9),
                 (QStringList{"R1", "03/15", "104/03", "M01", "道林紙", "1,500", "令", "0.7", "1,050"}));
        // A zero line prints with empty quantity and price and adds nothing.
        const int zero = int(t.indexOf(QStringLiteral("M02")));
        // The unit follows the name directly: an empty quantity or price leaves no text item
        // behind, so the slice is shorter than that of a full line.
        QCOMPARE(t.mid(zero + 1, 3), (QStringList{"贈品", "令", "0"}));
        QCOMPARE(after(t, QStringLiteral("合　　計：")), QStringLiteral("1,050"));
        // 52.5 goes up to 53, and the grand total adds the rounded tax: 1050 + 53 = 1103.
        QCOMPARE(after(t, QStringLiteral("稅　　額：")), QStringLiteral("53"));
        QCOMPARE(after(t, QStringLiteral("總　　計：")), QStringLiteral("1,103"));
        for (const char* s : {"主管：", "覆核：", "經辦："})
            QVERIFY(t.contains(QString::fromUtf8(s)));
    }

    // The first job-name line takes the whole column unless a second shares it.
    void processingJobNames() {
        namedVendor(QStringLiteral("V1"), QStringLiteral("甲"), 0);
        // O1 has two job names and O2 just one, which gives both widths of the column on one page.
        order(QStringLiteral("O1"), QStringLiteral("1140105"), QStringLiteral("月曆"),
              QStringLiteral("桌上型"));
        order(QStringLiteral("O2"), QStringLiteral("1140110"), QStringLiteral("海報"));
        jobLine(QStringLiteral("O1"), 1, QStringLiteral("V1"), QStringLiteral("11401"),
                QStringLiteral("裝訂"), QStringLiteral("騎馬釘"), 1000, 1.5, 1500);
        jobLine(QStringLiteral("O2"), 1, QStringLiteral("V1"), QStringLiteral("11401"),
                QStringLiteral("上光"), QStringLiteral("PP"), 500, 2, 1000);
        const report::Document d = laid(opts(QStringLiteral("加工")));
        const QStringList t = d.texts(1);
        QVERIFY(t.contains(QStringLiteral("印　件　名　稱")));
        // The narrower width goes with the shared column; 海報, with no second name beside it, gets
        // 2925.
        QCOMPARE(itemOf(d, 1, QStringLiteral("月曆"))->w, 2385);
        QVERIFY(itemOf(d, 1, QStringLiteral("桌上型")));
        QCOMPARE(itemOf(d, 1, QStringLiteral("海報"))->w, 2925);
        const int line = int(t.indexOf(QStringLiteral("O1")));
        // The second name comes last in the slice, after the amount, because it is added to the
        // page once the line's other texts are placed.
        QCOMPARE(t.mid(line, 10), (QStringList{"O1", "01/05", "114/01", "月曆", "裝訂", "騎馬釘", "1,000",
                                               "1.5", "1,500", "桌上型"}));
        QCOMPARE(after(t, QStringLiteral("合　　計：")), QStringLiteral("2,500"));
        QCOMPARE(after(t, QStringLiteral("稅　　額：")), QStringLiteral("0"));
        QCOMPARE(after(t, QStringLiteral("總　　計：")), QStringLiteral("2,500"));
    }

    // Outsourcing lines before material lines; 來源 cut to its kind, 項目 and 內容 joined.
    void combinedSourceAndName() {
        namedVendor(QStringLiteral("V1"), QStringLiteral("甲"), 5);
        order(QStringLiteral("O1"), QStringLiteral("1140105"), QStringLiteral("月曆"));
        jobLine(QStringLiteral("O1"), 1, QStringLiteral("V1"), QStringLiteral("11401"),
                QStringLiteral("裝訂"), QStringLiteral("騎馬釘"), 1000, 1.5, 1500);
        // The receipt is dated 1140103, two days before the order, so a sort by date would put it
        // first. The expected order therefore shows that the kind of source decides.
        receipt(QStringLiteral("R1"), QStringLiteral("1140103"), QStringLiteral("V1"),
                QStringLiteral("11401"));
        payables_fixtures::materialLine(QStringLiteral("R1"), 1, QStringLiteral("M01"),
                                        QStringLiteral("道林紙"), QStringLiteral("10"), QStringLiteral("50"),
                                        QStringLiteral("500"));
        const report::Document d = laid(opts(QStringLiteral("採購"), true));
        const QStringList t = d.texts(1);
        // `indexOf` compares whole texts, so these find the source column's entries and not a
        // longer text that contains the word.
        const int first = int(t.indexOf(QStringLiteral("加工"))),
                  second = int(t.indexOf(QStringLiteral("採購")));
        QVERIFY(first >= 0 && second > first);
        // 項目 and 內容 share one column with two spaces between them.
        QCOMPARE(t.mid(first, 10), (QStringList{"加工", "O1", "01/05", "114/01", "月曆", "裝訂  騎馬釘",
                                                "1,000", "張", "1.5", "1,500"}));
        // A material line has its code where the job name stands and no 項目, so the joined text
        // keeps the two spaces in front of the name.
        QCOMPARE(t.mid(second, 10),
                 (QStringList{"採購", "R1", "01/03", "114/01", "M01", "  道林紙", "10", "令", "50", "500"}));
        QCOMPARE(itemOf(d, 1, QStringLiteral("O1"))->font.size, 10.0);
        QCOMPARE(after(t, QStringLiteral("合　　計：")), QStringLiteral("2,000"));
        // One footer covers both kinds: 1500 + 500 = 2000, plus 5 percent, is 2100.
        QCOMPARE(after(t, QStringLiteral("總　　計：")), QStringLiteral("2,100"));
    }

    // A sheet page is a block of 41 rows: headings in rows 1 to 5, then up to 35 lines. The 頁次 row
    // is the third of its block, so it falls on rows 3, 44 and 85.
    void workbookBlocks_data() {
        QTest::addColumn<QList<int>>("lines");  // per vendor
        QTest::addColumn<QStringList>("pages"); // "row:page" of each heading's 頁次 row
        QTest::addColumn<QList<int>>("totals"); // 1-based rows of the totals
        // Lines fill rows 6 to 40 and leave no page room for the totals. A second heading takes
        // rows 42 to 46, and the totals stand alone at 47.
        QTest::newRow("a page exactly") << QList<int>{35} << QStringList{"3:1", "44:2"} << QList<int>{47};
        QTest::newRow("spilling") << QList<int>{36} << QStringList{"3:1", "44:2"} << QList<int>{48};
        // Two lines end at row 7 and the totals sit at 8. The next vendors start new blocks, 41
        // and 82 rows further down, with the page number back at 1.
        QTest::newRow("three small vendors")
            << QList<int>{2, 2, 2} << QStringList{"3:1", "44:1", "85:1"} << QList<int>{8, 49, 90};
    }
    void workbookBlocks() {
        QFETCH(QList<int>, lines);
        QFETCH(QStringList, pages);
        QFETCH(QList<int>, totals);
        for (int v = 0; v < lines.size(); ++v) {
            const QString code = QStringLiteral("V%1").arg(v + 1);
            namedVendor(code, QStringLiteral("商%1").arg(v + 1));
            materialLines(code, QStringLiteral("R%1").arg(v + 1), lines[v]);
        }
        QTemporaryDir dir;
        int all = 0;
        for (int n : lines)
            all += n;
        // The returned count covers all vendors together, not just the last one.
        QCOMPARE(ExportPayablesDetail(opts(), tempPath(dir)), all);
        const xlsxtest::Book b(tempPath(dir));
        QStringList got;
        for (const QString& ref : b.refsOf(xlsxtest::Cell::Text))
            if (b.text(ref).startsWith(QStringLiteral("頁　　次："))) {
                QCOMPARE(xlsxtest::Book::columnOf(ref), QStringLiteral("H"));
                got << QStringLiteral("%1:%2").arg(xlsxtest::Book::rowOf(ref)).arg(b.text(ref).mid(5));
            }
        // Rows are compared as numbers; as text, row 126 would come before row 44.
        std::sort(got.begin(), got.end(), [](const QString& a, const QString& c) {
            return a.section(u':', 0, 0).toInt() < c.section(u':', 0, 0).toInt();
        });
        QCOMPARE(got, pages);
        for (int v = 0; v < totals.size(); ++v) {
            const QString r = QString::number(totals[v]);
            QCOMPARE(b.text(QStringLiteral("A") + r), QStringLiteral("合　　計：%1").arg(lines[v] * 10));
            QCOMPARE(b.cell(QStringLiteral("A") + r).bottom, QStringLiteral("medium"));
            // Integer division finds the block that holds the totals, and its fourth row names the
            // vendor. Row 47 gives 47 / 41 * 41 + 4 = 45, the heading of the second page, which
            // shows that the name is repeated there.
            QCOMPARE(b.text(QStringLiteral("B") + QString::number(totals[v] / 41 * 41 + 4)),
                     QStringLiteral("V%1 商%1").arg(v + 1));
        }
        // The last line of each vendor sits right above its totals, or the heading does.
        QCOMPARE(b.text(QStringLiteral("A1")), QStringLiteral("大同印刷"));
        QCOMPARE(b.text(QStringLiteral("A2")), QStringLiteral("廠商應付明細表"));
        QCOMPARE(b.text(QStringLiteral("I5")), QStringLiteral("金額"));
    }

    // Codes, dates and months are text, quantities and amounts numbers; the tax
    // and grand total come from the vendor's rate.
    void workbookCells() {
        // 1500 x 8.23 = 12345. At 5 percent that is 617.25, so the tax is 617 and the grand total
        // 12962.
        namedVendor(QStringLiteral("V1"), QStringLiteral("甲"), 5);
        receipt(QStringLiteral("R1"), QStringLiteral("1040315"), QStringLiteral("V1"),
                QStringLiteral("10403"));
        payables_fixtures::materialLine(QStringLiteral("R1"), 1, QStringLiteral("0012"),
                                        QStringLiteral("道林紙"), QStringLiteral("1500"),
                                        QStringLiteral("8.23"), QStringLiteral("12345"));
        payables_fixtures::materialLine(QStringLiteral("R1"), 2, QStringLiteral("0013"),
                                        QStringLiteral("贈品"), QStringLiteral("1"), QStringLiteral("0"),
                                        QStringLiteral("0"));
        PayablesDetailOptions o = opts();
        o.monthFrom = QStringLiteral("10401");
        QTemporaryDir dir;
        // The line with amount 0 is left out by default, so it is not counted either.
        QCOMPARE(ExportPayablesDetail(o, tempPath(dir)), 1);
        {
            const xlsxtest::Book b(tempPath(dir));
            // Row 6 is the first line below the headings. A code such as 0012 would lose its
            // leading zeros if it were stored as a number.
            for (const char* ref : {"A6", "B6", "C6", "D6", "E6", "G6"})
                QVERIFY2(b.isText(QString::fromUtf8(ref)), ref);
            for (const char* ref : {"F6", "H6", "I6"})
                QVERIFY2(b.isNumber(QString::fromUtf8(ref)), ref);
            QCOMPARE(b.text(QStringLiteral("B6")), QStringLiteral("03/15"));
            QCOMPARE(b.text(QStringLiteral("C6")), QStringLiteral("104/03"));
            QCOMPARE(b.text(QStringLiteral("D6")), QStringLiteral("0012"));
            QCOMPARE(b.number(QStringLiteral("H6")), 8.23);
            // The three totals share the row right after the last line, in columns A, D and F,
            // each as one text of label and figure.
            QCOMPARE(b.text(QStringLiteral("A7")), QStringLiteral("合　　計：12345"));
            QCOMPARE(b.text(QStringLiteral("D7")), QStringLiteral("稅　　額：617"));
            QCOMPARE(b.text(QStringLiteral("F7")), QStringLiteral("總　　計：12962"));
            QCOMPARE(b.text(QStringLiteral("H4")), QStringLiteral("印表日期：114/08/15"));
            QCOMPARE(b.cell(QStringLiteral("A4")).bottom, QStringLiteral("medium"));
            QCOMPARE(b.cell(QStringLiteral("E5")).bottom, QStringLiteral("thin"));
        }
        // With zero lines listed, the second line takes row 7 and moves the totals down to row 8,
        // while the sum stays the same. The export replaces the earlier workbook at this path.
        o.printZero = true;
        QCOMPARE(ExportPayablesDetail(o, tempPath(dir)), 2);
        const xlsxtest::Book b(tempPath(dir));
        QCOMPARE(b.text(QStringLiteral("D7")), QStringLiteral("0013"));
        QCOMPARE(b.text(QStringLiteral("A8")), QStringLiteral("合　　計：12345"));
    }

    // A run with no line, or one that fails, leaves an earlier file as it was.
    void earlierFileKept() {
        QTemporaryDir dir;
        // A file with known contents stands in for an earlier export at the target path.
        QFile f(tempPath(dir));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        // No vendor or line exists yet, so the run returns 0 and must not touch the file.
        QCOMPARE(ExportPayablesDetail(opts(), tempPath(dir)), 0);
        // Lines are added first so that the next run cannot end early for want of rows and really
        // reaches the failing read.
        namedVendor(QStringLiteral("V1"), QStringLiteral("甲"));
        materialLines(QStringLiteral("V1"), QStringLiteral("R1"), 2);
        // A purchase export without processing reads this view, so removing it makes the query
        // throw.
        db::execRaw(QStringLiteral(R"(DROP VIEW "廠商應付明細材料")"));
        QVERIFY_THROWS_EXCEPTION(db::Error, ExportPayablesDetail(opts(), tempPath(dir)));
        // One check at the end covers both runs: had either of them replaced or emptied the file,
        // the old bytes would be gone.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
};

// The class is declared in this source file, so the moc output is included after it; without that
// the `Q_OBJECT` members would have no definitions.
ZANTHE_TEST_CLASS(PayablesDetailReportsTest)
#include "payables_detail_reports_test.moc"
