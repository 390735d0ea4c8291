// The uniform invoice number list: 250 numbers a range, one classification for
// sheets and ranges, and the statutory sheets of 25 numbers.

#include "invoice_fixture.h"
#include "invoices/invoice_number_list.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace invoices;
using namespace invoicetest;

// Lets a NumberTally travel through a test data column, which addColumn and QFETCH handle by meta
// type. The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(invoices::NumberTally)

namespace {

// Stores a header without item lines, as the number list is tested on header figures alone. The
// total is always net + tax, unrounded: 100.5 and 5.4 give 105.9.
void addClassified(const QString& number, const QString& taxClass, const QString& voided, double net,
                   double tax, const QString& period = QStringLiteral("1150708")) {
    Row r;
    r.number = number, r.taxClass = taxClass, r.voided = voided, r.period = period;
    r.net = net, r.tax = tax, r.total = net + tax;
    r.lines = 0;
    addInvoice(r);
}

// A page's text right of the caption at the same height, for the totals block's fields.
QString textAt(const report::Document& doc, int page, int x, int y) {
    // Pages count from 1 as in Document::texts, while the vector starts at 0, so page must be
    // between 1 and the page count. The position has to match exactly; if nothing is there the
    // result is a marker that equals no expected figure.
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && it.x == x && it.y == y) return it.text;
    return QStringLiteral("<none>");
}

} // namespace

// Builds the list from stored ranges and invoices, then checks it at two levels: the tallies of
// InvoiceNumberList and the texts on the printed sheets.
class InvoiceNumberListTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void ranges();
    void classification_data();
    void classification();
    void sheets();
    void rangeTotalPastWhatADoubleHolds();
};

// The ranges are added with the CD one first and with the lower order value, so finding AB in
// front shows that the first number decides the order. The range of period 1150910 must not
// appear.
void InvoiceNumberListTest::ranges() {
    addRange(QStringLiteral("1150708"), QStringLiteral("CD00000001"), 1);
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000251"), 2);
    addRange(QStringLiteral("1150910"), QStringLiteral("EF00000001"), 3);
    const InvoiceNumberList list = BuildInvoiceNumberList(QStringLiteral("1150708"));
    QCOMPARE(list.ranges.size(), 2);
    QCOMPARE(list.rows.size(), 500);
    QCOMPARE(list.ranges[0].first, QStringLiteral("AB00000251")); // ascending first numbers
    // Row 249 is the last of the first range: 251 + 249 = 500. The next row starts the second
    // range.
    QCOMPARE(list.rows[249].number, QStringLiteral("AB00000500"));
    QCOMPARE(list.rows[250].number, QStringLiteral("CD00000001"));
    QCOMPARE(list.ranges[1].tally.blank, 250);
    // A number without an invoice still has a row, with this filler in place of a date.
    QCOMPARE(list.rows[0].date, QStringLiteral("9999999"));
    QCOMPARE(BuildInvoiceNumberList(QStringLiteral("1150708"), QStringLiteral("CD00000001")).rows.size(),
             250);
    // The second argument must equal a range's first number. CD00000002 lies inside a range but
    // starts none, so the result is empty, as it is for a period without ranges.
    QVERIFY(BuildInvoiceNumberList(QStringLiteral("1150708"), QStringLiteral("CD00000002")).ranges.isEmpty());
    QVERIFY(BuildInvoiceNumberList(QStringLiteral("1150506")).ranges.isEmpty());
}

// Every case stores the same amounts, 100.5 net and 5.4 tax, on one number of a range of 250, so
// 249 stay blank. Only the fields set in each expected tally may differ from a fresh one.
void InvoiceNumberListTest::classification_data() {
    QTest::addColumn<QString>("taxClass");
    QTest::addColumn<QString>("voided");
    QTest::addColumn<QString>("period");
    QTest::addColumn<NumberTally>("tally");
    NumberTally taxable;
    // Amounts are tallied in whole units: 100.5 becomes 101, 5.4 becomes 5, and the total is 106.
    taxable.taxable = 1, taxable.blank = 249, taxable.taxableNet = core::Exact(101.0),
    taxable.taxableTax = core::Exact(5.0), taxable.taxableTotal = core::Exact(106.0);
    QTest::newRow("taxable, amounts rounded") << "應稅"
                                              << "N"
                                              << "1150708" << taxable;
    QTest::newRow("listed under its range whatever its period") << "應稅"
                                                                << "N"
                                                                << "1150910" << taxable;
    NumberTally zero;
    // The stored tax of 5.4 is expected nowhere in this tally; a zero-rated invoice adds its net
    // only, and so does an exempt one.
    zero.zeroRated = 1, zero.blank = 249, zero.zeroRatedNet = core::Exact(101.0);
    QTest::newRow("zero-rated") << "零稅率"
                                << "N"
                                << "1150708" << zero;
    NumberTally exempt;
    exempt.exempt = 1, exempt.blank = 249, exempt.exemptNet = core::Exact(101.0);
    QTest::newRow("exempt") << "免稅"
                            << "N"
                            << "1150708" << exempt;
    NumberTally voided;
    voided.voided = 1, voided.blank = 249;
    QTest::newRow("void: no amounts") << "應稅"
                                      << "Y"
                                      << "1150708" << voided;
    NumberTally neither;
    // The number is used, so it is not blank, but it enters no other count: the counts add up to
    // 249 here, not 250.
    neither.blank = 249;
    QTest::newRow("void mark neither N nor Y: counted nowhere") << "應稅"
                                                                << ""
                                                                << "1150708" << neither;
}

void InvoiceNumberListTest::classification() {
    QFETCH(QString, taxClass);
    QFETCH(QString, voided);
    QFETCH(QString, period);
    QFETCH(NumberTally, tally);
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    addClassified(QStringLiteral("AB00000007"), taxClass, voided, 100.5, 5.4, period);
    const InvoiceNumberList list = BuildInvoiceNumberList(QStringLiteral("1150708"));
    QCOMPARE(list.ranges.size(), 1);
    QCOMPARE(list.ranges[0].tally, tally);
    // AB00000007 is the seventh number, index 6. The row shows the invoice's own period, which in
    // one case is not the period of the range.
    QCOMPARE(list.rows[6].period, period);
    // The sheet tally is the same routine over the same rows.
    NumberTally again;
    for (const NumberListRow& r : list.rows)
        again.add(r);
    QCOMPARE(again, tally);
}

// Numbers 2, 30 and 31 fall on sheets 1 and 2 (1 to 25, 26 to 50). AB00000260 belongs to the
// second range, whose sheets begin on page 11.
void InvoiceNumberListTest::sheets() {
    Letterhead company;
    company.name = QStringLiteral("大華印刷");
    company.taxId = QStringLiteral("11223344");
    company.taxRegistration = QStringLiteral("A123");
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000251"), 2);
    addClassified(QStringLiteral("AB00000002"), QStringLiteral("應稅"), QStringLiteral("N"), 1000, 50);
    addClassified(QStringLiteral("AB00000030"), QStringLiteral("應稅"), QStringLiteral("N"), 2000, 100);
    addClassified(QStringLiteral("AB00000031"), QStringLiteral("免稅"), QStringLiteral("Y"), 300, 0);
    addClassified(QStringLiteral("AB00000260"), QStringLiteral("零稅率"), QStringLiteral("N"), 700, 0);
    const InvoiceNumberList list = BuildInvoiceNumberList(QStringLiteral("1150708"));
    auto layout = MakeNumberListLayout(list, company);
    const report::Document doc = layout->run();
    QCOMPARE(doc.pages.size(), 20); // ten sheets a range, none empty after the last
    const int left = 500, top = 400, header = 9 * 360;
    // Comes to 400 + 3240 + 8640 + 360 = 12640. The expected texts are found by exact position, so
    // these numbers must follow the layout whenever its spacing changes.
    const int blockTop = top + header + 24 * 360 + 360; // under the 25th row
    auto sheetLine = [&](int page, int x) { return textAt(doc, page, left + x, blockTop + 1500 - 360); };
    // The range line sits 360 below the sheet line and uses the same columns, so one x offset
    // reads the same field for the sheet or for the whole range.
    auto rangeLine = [&](int page, int x) { return textAt(doc, page, left + x, blockTop + 1860 - 360); };
    // Sheet 1: one taxable invoice; sheet 2: one taxable and one void.
    QCOMPARE(sheetLine(1, 2300), QStringLiteral("1"));
    // 25 numbers less the one used.
    QCOMPARE(sheetLine(1, 4700), QStringLiteral("24"));
    QCOMPARE(sheetLine(2, 4100), QStringLiteral("1"));
    // 2000 + 100 from AB00000030; the void AB00000031 adds to the void count but brings no amount.
    QCOMPARE(sheetLine(2, 5300), QStringLiteral("2,100"));
    // The range totals are the same on the first, second and last sheet, not a running sum: 1050 +
    // 2100 = 3,150 taxable, and 250 - 3 = 247 blank.
    for (int p : {1, 2, 10}) {
        QCOMPARE(rangeLine(p, 2300), QStringLiteral("2"));
        QCOMPARE(rangeLine(p, 5300), QStringLiteral("3,150"));
        QCOMPARE(rangeLine(p, 4700), QStringLiteral("247"));
    }
    // Sheet numbers restart with the second range, and its totals follow.
    QCOMPARE(textAt(doc, 10, left + 7100, blockTop + 2760 - 360), QStringLiteral("10"));
    QCOMPARE(textAt(doc, 11, left + 7100, blockTop + 2760 - 360), QStringLiteral("1"));
    QCOMPARE(rangeLine(11, 2900), QStringLiteral("1"));
    QCOMPARE(rangeLine(11, 9000), QStringLiteral("700"));
    const QStringList first = doc.texts(1);
    QVERIFY(first.contains(QStringLiteral("大華印刷")));
    // The period 1150708 is printed in two parts, the year 115 and the months 07-08.
    QVERIFY(first.contains(QStringLiteral("07-08")));
    QVERIFY(first.contains(QStringLiteral("115")));
    QVERIFY(first.contains(QStringLiteral("空白")));
    QVERIFY(doc.texts(2).contains(QStringLiteral("作廢")));
}

// Ten invoices at the limit of a number column add past 2^53, where a double no longer holds
// every whole number: the range's sums print as their rows add up, to the last digit.
void InvoiceNumberListTest::rangeTotalPastWhatADoubleHolds() {
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    // Each stored amount is small enough for a double to hold exactly; only the sums are not. The
    // last net is one lower to make both sums odd, since above 2^53 a double holds no odd number.
    // With ten equal nets the sums would be even, and adding in doubles could still give the right
    // digits.
    for (int i = 1; i <= 10; ++i)
        addClassified(QStringLiteral("AB%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("應稅"),
                      QStringLiteral("N"), i == 10 ? 999999999999998.0 : 999999999999999.0, 1);
    const InvoiceNumberList list = BuildInvoiceNumberList(QStringLiteral("1150708"));
    QCOMPARE(list.ranges.size(), 1);
    // 9 × 999999999999999 + 999999999999998 = 9999999999999989, and the ten taxes of 1 bring the
    // total to 9999999999999999.
    QCOMPARE(list.ranges[0].tally.taxableNet.text(), QStringLiteral("9999999999999989"));
    QCOMPARE(list.ranges[0].tally.taxableTotal.text(), QStringLiteral("9999999999999999"));
    const report::Document doc = MakeNumberListLayout(list, Letterhead{})->run();
    const QStringList first = doc.texts(1);
    // On failure the message lists all texts of the page, so the figure printed instead can be
    // read from the test log.
    QVERIFY2(first.contains(QStringLiteral("9,999,999,999,999,989")), qPrintable(first.join(u'|')));
    QVERIFY2(first.contains(QStringLiteral("9,999,999,999,999,999")), qPrintable(first.join(u'|')));
}

ZANTHE_TEST_CLASS(InvoiceNumberListTest)
#include "invoice_number_list_test.moc"
