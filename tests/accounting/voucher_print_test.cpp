// Voucher prints: the rows of 傳票報表 (sides, blank rows, 序), the query over
// them, and the page model of both sheets.

#include "accounting/voucher_layouts.h"
#include "accounting/voucher_print.h"
#include "accounting/voucher_store.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace accounting;

namespace {

// "DCD": a debit side, a credit side, a debit side, in line order.
QVector<PrintSide> sidesOf(const QString& pattern) {
    // All sides share the same code, name and amount; they differ in the debit or credit flag
    // alone. A character other than C makes a debit.
    QVector<PrintSide> sides;
    for (int i = 0; i < pattern.size(); ++i)
        sides << PrintSide{
            QStringLiteral("1101"), QStringLiteral("現金"), {}, QStringLiteral("1"), pattern[i] == u'C'};
    return sides;
}

// Reduces the rows to their 序, which is enough to check the side, the position and the padding at
// once.
QList<int> seqs(const QVector<PrintRow>& rows) {
    QList<int> out;
    for (const PrintRow& r : rows)
        out << r.seq;
    return out;
}

// A voucher of `debits` debit-only lines of 100 and one credit line carrying the sum.
void saveVoucher(const QString& id, int debits, const QString& date = QStringLiteral("1040512")) {
    // `debits` lines give debits + 1 sides: saveVoucher(id, 8) makes 9 sides with 800 on the
    // credit side. The account names stay empty, as the save takes them from the chart.
    VoucherSave s;
    s.id = id;
    s.date = date;
    for (int i = 0; i < debits; ++i)
        s.lines << VoucherLineCells{"1101", "", "100", "", QStringLiteral("第%1行").arg(i + 1),
                                    "",     "", "0",   "", ""};
    // The credit equals the sum of the debits, since an unbalanced voucher would be refused.
    s.lines << VoucherLineCells{"", "", "0", "", "", "4101", "", QString::number(100 * debits), "", "貸"};
    SaveHandVoucher(s);
}

// Texts of a page whose item stands at x (page coordinates) and y within [y0, y1).
QStringList textsAt(const report::Page& p, int x) {
    // The match is on x alone over the full height of the page, so the result is one printed
    // column in item order.
    QStringList out;
    for (const report::Item& it : p.items)
        if (it.type == report::Item::Text && it.x == x) out << it.text;
    return out;
}

// The whole text must match, and the first such item decides.
int xOf(const report::Page& p, const QString& text) {
    for (const report::Item& it : p.items)
        if (it.type == report::Item::Text && it.text == text) return it.x;
    return -1;
}

} // namespace

// Covers the path of a print in steps: VoucherPrintRows orders and pads the sides,
// FillTransferVoucherPrint reads saved vouchers into rows, and VoucherSheetReport turns those rows
// into pages.
class VoucherPrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void rows_data();
    void rows();
    void manySidesStillSort();
    void fillAndQuery();
    void fillPastOneFullBatch();
    void chooseVouchers_data();
    void chooseVouchers();
    void sheet1Pages();
    void sheet2PagesAndHalfSheet();
};

// The chart must be loaded before vouchers are saved, as codes are checked against it. The company
// name comes back in column 0 of each print row.
void VoucherPrintTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
    db::exec(QStringLiteral(R"(INSERT INTO "公司基本資料" ("公司名稱") VALUES ('甲印刷廠'))"));
}

// In these short vouchers a debit's 序 is its position, a credit's is 200 plus it, and a blank
// row's 300 plus it. Sorting by 序 therefore puts debits first, then credits, then blanks.
void VoucherPrintTest::rows_data() {
    QTest::addColumn<QString>("sides");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("seq");
    // The credit in second place becomes 202, and five blank rows, 304 to 308, fill the page.
    QTest::newRow("3 sides, 8 a page") << "DCD" << 8 << QList<int>{1, 202, 3, 304, 305, 306, 307, 308};
    // A full page gets no blank rows.
    QTest::newRow("exactly 8") << "DDDDCCCC" << 8 << QList<int>{1, 2, 3, 4, 205, 206, 207, 208};
    QTest::newRow("exactly 12") << "DCDCDCDCDCDC" << 12
                                << QList<int>{1, 202, 3, 204, 5, 206, 7, 208, 9, 210, 11, 212};
    // The ninth side opens a second page, which is filled up to 16 rows. Positions run on over the
    // page break instead of restarting at 1.
    QTest::newRow("9 sides, two pages")
        << "DDDDDDDDC" << 8 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 209, 310, 311, 312, 313, 314, 315, 316};
    // A voucher without sides still yields one full page of blanks.
    QTest::newRow("no sides") << "" << 8 << QList<int>{301, 302, 303, 304, 305, 306, 307, 308};
}

void VoucherPrintTest::rows() {
    QFETCH(QString, sides);
    QFETCH(int, lines);
    QFETCH(QList<int>, seq);
    QCOMPARE(seqs(VoucherPrintRows(sidesOf(sides), lines)), seq);
}

// More than 200 sides: sorted by 序, debits in line order, then credits, then blanks.
void VoucherPrintTest::manySidesStillSort() {
    // 125 pairs make 250 sides. With an offset of 200 the debit in position 203 would sort behind
    // the credit in position 2, at 202, so long vouchers need wider gaps.
    QString pattern;
    for (int i = 0; i < 125; ++i)
        pattern += QStringLiteral("DC");
    QVector<PrintSide> sides = sidesOf(pattern);
    // The sides are otherwise alike, so the text carries the line index that the order is checked
    // by.
    for (int i = 0; i < sides.size(); ++i)
        sides[i].text = QString::number(i);
    QVector<PrintRow> rows = VoucherPrintRows(sides, 12);
    // 250 sides rounded up to full pages of 12 make 21 pages, or 252 rows.
    QCOMPARE(rows.size(), 252);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PrintRow& a, const PrintRow& b) { return a.seq < b.seq; });
    QStringList order;
    for (const PrintRow& r : rows)
        order << (r.side.code.isEmpty() ? QStringLiteral("-") : r.side.text);
    QStringList expected;
    // Even indexes are the debits and odd ones the credits, as the pattern starts with D. The two
    // padding rows come last.
    for (int i = 0; i < 250; i += 2)
        expected << QString::number(i);
    for (int i = 1; i < 250; i += 2)
        expected << QString::number(i);
    expected << QStringLiteral("-") << QStringLiteral("-");
    QCOMPARE(order, expected);
}

void VoucherPrintTest::fillAndQuery() {
    saveVoucher(QStringLiteral("A"), 2);
    // A voucher without lines can be saved and must still print as one page of blanks.
    VoucherSave empty;
    empty.id = QStringLiteral("B");
    empty.date = QStringLiteral("1040513");
    SaveHandVoucher(empty);
    const QVector<QStringList> rows = FillTransferVoucherPrint(VoucherPrintChoice::All, {}, {}, {}, 8);
    // A has three sides and B none; each is padded to 8 rows.
    QCOMPARE(rows.size(), 16);
    // Columns 4 to 10 are number, date, code, name, text, debit and credit; the last two are the
    // voucher's totals, here 2 × 100 on both sides.
    QCOMPARE(rows[0], (QStringList{"甲印刷廠", "", "", "", "A", "1040512", "1101", "現金", "第1行", "100", "",
                                   "200", "200"}));
    QCOMPARE(rows[2].mid(4, 7), (QStringList{"A", "1040512", "4101", "銷貨收入", "貸", "", "200"}));
    // Blank rows repeat the company, number, date and totals, and leave just the side's cells
    // empty.
    QCOMPARE(rows[7],
             (QStringList{"甲印刷廠", "", "", "", "A", "1040512", "", "", "", "", "", "200", "200"}));
    QCOMPARE(rows[8].mid(4), (QStringList{"B", "1040513", "", "", "", "", "", "0", "0"}));
}

// Enough rows that the work table is written in a full batch and a short one.
void VoucherPrintTest::fillPastOneFullBatch() {
    const int vouchers = 51; // 8 rows each: 408
    // Three digits with leading zeros make the text order equal the number order: V002 comes
    // before V010. Seven debits and one credit fill the 8 rows without blanks.
    for (int v = 0; v < vouchers; ++v)
        saveVoucher(QStringLiteral("V%1").arg(v, 3, 10, QLatin1Char('0')), 7);
    const QVector<QStringList> rows = FillTransferVoucherPrint(VoucherPrintChoice::All, {}, {}, {}, 8);
    QCOMPARE(rows.size(), vouchers * 8);
    for (int v = 0; v < vouchers; ++v) {
        const QString id = QStringLiteral("V%1").arg(v, 3, 10, QLatin1Char('0'));
        // Row v * 8 + i is line i of voucher v, so a row lost or moved between batches shows up at
        // its exact place.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(rows[v * 8 + i].mid(4),
                     (QStringList{id, "1040512", "1101", "現金", QStringLiteral("第%1行").arg(i + 1), "100",
                                  "", "700", "700"}));
        QCOMPARE(rows[v * 8 + 7].mid(4, 7),
                 (QStringList{id, "1040512", "4101", "銷貨收入", "貸", "", "700"}));
    }
}

void VoucherPrintTest::chooseVouchers_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("vouchers");
    QTest::newRow("single") << int(VoucherPrintChoice::Single) << "B"
                            << "" << QStringList{"B"};
    // The upper bound sorts after the numbers used here. The lower bound is inclusive: B is in the
    // result and A is not.
    QTest::newRow("range") << int(VoucherPrintChoice::Range) << "B"
                           << "zzzzzzzzzzz" << QStringList{"B", "C"};
    // A voucher not saved yet has an empty number. It selects nothing, not the whole table.
    QTest::newRow("unsaved single") << int(VoucherPrintChoice::Single) << ""
                                    << "" << QStringList{};
}

void VoucherPrintTest::chooseVouchers() {
    QFETCH(int, choice);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, vouchers);
    for (const char* id : {"A", "B", "C"})
        saveVoucher(QString::fromUtf8(id), 1);
    // `from` is passed twice, as the single number and as the start of the range; the choice
    // decides which one counts.
    const QVector<QStringList> rows = FillTransferVoucherPrint(VoucherPrintChoice(choice), from, from, to, 8);
    QStringList got;
    // Each voucher brings 8 rows, so its number in column 4 is kept once, in the order of first
    // appearance.
    for (const QStringList& r : rows)
        if (!got.contains(r[4])) got << r[4];
    QCOMPARE(got, vouchers);
}

// A voucher of 9 sides runs over two pages, the next starts on its own page at 1.
void VoucherPrintTest::sheet1Pages() {
    saveVoucher(QStringLiteral("11505120001"), 8);
    saveVoucher(QStringLiteral("11505120002"), 2);
    const QVector<QStringList> rows = FillTransferVoucherPrint(VoucherPrintChoice::All, {}, {}, {}, 8);
    // 9 sides take 16 rows and 3 sides take 8.
    QCOMPARE(rows.size(), 24);
    VoucherSheetReport sheet(VoucherSheet::Format1, rows, {});
    const report::Document doc = sheet.run();
    QCOMPARE(doc.pages.size(), 3);
    const QStringList p1 = doc.texts(1), p2 = doc.texts(2), p3 = doc.texts(3);
    QVERIFY(p1.contains(QStringLiteral("甲印刷廠")) && p1.contains(QStringLiteral("轉帳傳票")));
    // The page number is padded to two places and counts within the voucher: 1 and 2 for the first
    // voucher, then 1 again.
    QVERIFY(p1.contains(QStringLiteral(" 1")) && p1.contains(QStringLiteral("11505120001")));
    // A page that is not the voucher's last prints asterisks in place of both totals, so nobody
    // takes a part for the whole.
    QCOMPARE(p1.count(QStringLiteral("********")), 2);
    QVERIFY(!p1.contains(QStringLiteral("800")));
    QVERIFY(p2.contains(QStringLiteral(" 2")) && !p2.contains(QStringLiteral("********")));
    QCOMPARE(p2.count(QStringLiteral("800")), 3); // the credit side and both totals
    QVERIFY(p2.contains(QStringLiteral("104/05/12")) && p2.contains(QStringLiteral("合　　　　計")));
    QVERIFY(p3.contains(QStringLiteral(" 1")) && p3.contains(QStringLiteral("11505120002")));
    QCOMPARE(p3.count(QStringLiteral("主管：")), 1);
    // The eight debits fill the first page, so the credit stands alone on the second.
    QCOMPARE(p1.count(QStringLiteral("現金")), 8);
    // The credit side prints indented by 180 twips.
    QCOMPARE(xOf(doc.pages[1], QStringLiteral("4101")) - xOf(doc.pages[0], QStringLiteral("1101")), 180);
    // No paper was chosen in the options, so the sheet takes the default one.
    QCOMPARE(doc.pages[0].width, report::paperSizeTwips(report::defaultPaper()).width());
}

void VoucherPrintTest::sheet2PagesAndHalfSheet() {
    saveVoucher(QStringLiteral("11505120001"), 12); // 13 sides: two pages of 12
    const QVector<QStringList> rows = FillTransferVoucherPrint(VoucherPrintChoice::All, {}, {}, {}, 12);
    QCOMPARE(rows.size(), 24);
    VoucherSheetReport sheet(VoucherSheet::Format2, rows, {QStringLiteral("轉帳傳票"), 12, true});
    const report::Document doc = sheet.run();
    QCOMPARE(doc.pages.size(), 2);
    // In twips, 1440 to the inch, this is 8.5 by 5.5 inches: half a letter sheet, asked for by the
    // last option above.
    QCOMPARE(doc.pages[0].width, 12240);
    QCOMPARE(doc.pages[0].height, 7920);
    QVERIFY(doc.texts(1).contains(QStringLiteral("甲印刷廠－轉帳傳票")));
    QVERIFY(doc.texts(1).contains(QStringLiteral("104/05/12")));
    QCOMPARE(doc.texts(1).count(QStringLiteral("********")), 2);
    // 12 × 100, printed with a thousands separator: once for the credit side and twice for the
    // totals.
    QCOMPARE(doc.texts(2).count(QStringLiteral("1,200")), 3);
    // The first 1101 gives the x of the debit codes; finding 12 of them at that x proves that the
    // page's lines are aligned.
    QCOMPARE(textsAt(doc.pages[0], xOf(doc.pages[0], QStringLiteral("1101"))).count(QStringLiteral("1101")),
             12);
}

ZANTHE_TEST_CLASS(VoucherPrintTest)
#include "voucher_print_test.moc"
