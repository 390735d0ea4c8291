// The daily and monthly invoice lists and the turnover totals: selections with
// bound values, their layouts' rows and totals.

#include "invoice_fixture.h"
#include "invoices/invoice_lists.h"
#include "report/format.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace invoices;
using namespace invoicetest;

namespace {

// Runs the query as built and keeps column 0 in the order the rows arrive. Nothing is sorted or
// made unique here, so the tests can check the ordering and see a number repeated for each of its
// lines.
QStringList listedNumbers(const InvoiceListFilter& f) {
    const BoundQuery q = InvoiceListQuery(f);
    QSqlQuery r = db::exec(q.sql, q.args);
    QStringList out;
    while (r.next())
        out << r.value(0).toString();
    return out;
}

// Each net is double the one before (1000, 2000, 4000 up to 32000), so a total shows which
// invoices went into it: 5,000 can only be 1000 + 4000. The dates sit on the edges of July, and
// the fourth invoice is dated in August but belongs to the same period as the July ones.
void addListInvoices() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addCustomer(QStringLiteral("C002"), QStringLiteral("乙公司"));
    auto add = [](const char* number, const char* date, const char* period, const char* customer,
                  const char* voided, int lines, double net) {
        Row r;
        r.number = QString::fromUtf8(number);
        r.date = QString::fromUtf8(date);
        r.period = QString::fromUtf8(period);
        r.customer = QString::fromUtf8(customer);
        r.voided = QString::fromUtf8(voided);
        r.lines = lines;
        // Tax is a twentieth of the net, so 1000 gives 50 and a total of 1050. All nets used here
        // divide evenly, so no rounding enters the expected figures.
        r.net = net, r.tax = net / 20, r.total = net + net / 20;
        addInvoice(r);
    };
    add("AB00000001", "115-07-01", "1150708", "C002", "N", 3, 1000);
    add("AB00000002", "115-07-15", "1150708", "C001", "Y", 1, 2000);
    add("AB00000003", "115-07-31", "1150708", "C001", "N", 0, 4000);
    add("AB00000004", "115-08-01", "1150708", "C001", "N", 1, 8000);
    add("AB00000005", "115-09-02", "1150910", "C002", "N", 1, 16000);
    add("AB00000006", "115-07-20", "1150708", "C999", "N", 1, 32000); // no such customer
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Each run
// inserts the same invoice numbers again, so the expected lists hold only if the tables are empty
// when a run starts.
class InvoiceListsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void selection_data();
    void selection();
    void invoiceRowLayout();
    void lineLayout();
    void turnover_data();
    void turnover();
    void turnoverPerPeriod();
    void totalsOnTheDigits_data();
    void totalsOnTheDigits();
};

// An empty string in from, to or customerFrom means that side is open. AB00000006 is expected in
// no row, because its customer C999 has no customer record.
void InvoiceListsTest::selection_data() {
    QTest::addColumn<bool>("monthly");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("customerFrom");
    QTest::addColumn<bool>("includeVoid");
    QTest::addColumn<bool>("byCustomer");
    QTest::addColumn<bool>("withItems");
    QTest::addColumn<QStringList>("numbers");
    // Both ends count: the first invoice is dated on the lower bound and the third on the upper
    // one. AB00000002 is missing because it is void.
    QTest::newRow("July by date, void left out")
        << false << "115-07-01"
        << "115-07-31"
        << "" << false << false << false << QStringList{"AB00000001", "AB00000003"};
    QTest::newRow("void included") << false << "115-07-01"
                                   << "115-07-31"
                                   << "" << true << false << false
                                   << QStringList{"AB00000001", "AB00000002", "AB00000003"};
    QTest::newRow("open upper date") << false << "115-08-01"
                                     << ""
                                     << "" << false << false << false
                                     << QStringList{"AB00000004", "AB00000005"};
    // Selection goes by the period stored on the invoice, not its date, so AB00000004 of 1 August
    // is listed along with the July ones.
    QTest::newRow("by period") << true << "1150708"
                               << "1150708"
                               << "" << false << false << false
                               << QStringList{"AB00000001", "AB00000003", "AB00000004"};
    // The customer code sorts before the number: C001 has 3 and 4, then C002 has 1 and 5.
    QTest::newRow("by customer") << true << ""
                                 << ""
                                 << "" << false << true << false
                                 << QStringList{"AB00000003", "AB00000004", "AB00000001", "AB00000005"};
    // C999 also lies above C002, yet AB00000006 stays out for want of a customer record.
    QTest::newRow("customer range from C002")
        << true << ""
        << ""
        << "C002" << false << false << false << QStringList{"AB00000001", "AB00000005"};
    // AB00000001 has three lines and comes three times; AB00000003 has none and drops out, though
    // the same dates list it when items are off.
    QTest::newRow("with items: a row a line, none without lines")
        << false << "115-07-01"
        << "115-07-31"
        << "" << false << false << true << QStringList{"AB00000001", "AB00000001", "AB00000001"};
    // A quote pasted into the SQL text would break the statement; as a bound value it simply
    // matches no date.
    QTest::newRow("a quote typed is only a value") << false << "'"
                                                   << "'"
                                                   << "" << false << false << false << QStringList{};
}

void InvoiceListsTest::selection() {
    QFETCH(bool, monthly);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, customerFrom);
    QFETCH(bool, includeVoid);
    QFETCH(bool, byCustomer);
    QFETCH(bool, withItems);
    addListInvoices();
    InvoiceListFilter f;
    f.monthly = monthly, f.from = from, f.to = to, f.customerFrom = customerFrom, f.includeVoid = includeVoid;
    f.byCustomer = byCustomer, f.withItems = withItems;
    QTEST(listedNumbers(f), "numbers");
}

// Checks the layout with one row per invoice. The void invoice is printed and counted, which gives
// 3, but its 2000 is kept out of the sums: 1000 + 4000 = 5,000 net, and 5,250 with the 250 tax.
void InvoiceListsTest::invoiceRowLayout() {
    addListInvoices();
    InvoiceListFilter f;
    f.from = QStringLiteral("115-07-01");
    f.to = QStringLiteral("115-07-31");
    f.includeVoid = true;
    QCOMPARE(InvoiceListLayoutName(f), QStringLiteral("rpt依單號排發票明細"));
    auto layout = MakeInvoiceListLayout(f, QString()); // no company row: an empty name
    const report::Document doc = layout->run();
    QCOMPARE(doc.pages.size(), 1);
    const QStringList texts = doc.texts(1);
    QVERIFY(texts.contains(QStringLiteral("建檔日期：")));
    QVERIFY(texts.contains(QStringLiteral("發票日報明細")));
    QVERIFY(texts.contains(QStringLiteral("2,000"))); // the void invoice prints its amounts
    QCOMPARE(texts.count(QStringLiteral("Y")), 1);
    QVERIFY(texts.contains(QStringLiteral("3")));     // three invoices counted
    QVERIFY(texts.contains(QStringLiteral("5,000"))); // totals leave the void one out
    QVERIFY(texts.contains(QStringLiteral("5,250")));
}

// Checks the layout with one row per item line, where an invoice's amounts must not be added again
// for each of its lines. AB00000001 has three lines; adding its net on each would give 3000 + 8000
// = 11,000 instead of 9,000.
void InvoiceListsTest::lineLayout() {
    addListInvoices();
    InvoiceListFilter f;
    f.monthly = true;
    f.from = QStringLiteral("1150708");
    f.to = QStringLiteral("1150708");
    f.withItems = true;
    f.withRemark = true;
    QCOMPARE(InvoiceListLayoutName(f), QStringLiteral("rpt依單號排發票明細3"));
    auto layout = MakeInvoiceListLayout(f, QStringLiteral("大華印刷"));
    const report::Document doc = layout->run();
    const QStringList texts = doc.texts(1);
    QVERIFY(texts.contains(QStringLiteral("大華印刷 發票月報明細")));
    QCOMPARE(texts.count(QStringLiteral("AB00000001")), 1); // its columns on the first line only
    // Two invoices are listed, and each has a first line with this item name; the second and third
    // lines of AB00000001 carry 品名2 and 品名3.
    QCOMPARE(texts.count(QStringLiteral("品名1")), 2);      // every line prints its item
    QVERIFY(!texts.contains(QStringLiteral("AB00000003"))); // no lines: not listed
    QVERIFY(texts.contains(QStringLiteral("9,000")));       // 1000 + 8000, each once
    QVERIFY(texts.contains(QStringLiteral("2")));           // two invoices
}

// Expected lines are written as code/tax id=total. One customer with two tax ids gives two lines,
// so C001 is never merged into a single 1155.
void InvoiceListsTest::turnover_data() {
    QTest::addColumn<bool>("rollUp");
    QTest::addColumn<bool>("byTotal");
    QTest::addColumn<QStringList>("lines"); // code/tax id = total
    QTest::newRow("by customer") << false << false
                                 << QStringList{"C001/11111111=1050", "C001/22222222=105",
                                                "C001-1/33333333=210", "C002-9/44444444=420"};
    // C001-1 moves under C001 because C001 has invoices of its own, but keeps a separate line for
    // its tax id. C002-9 keeps its code, as C002 has none.
    QTest::newRow("rolled up when the main customer has invoices")
        << true << false
        << QStringList{"C001/11111111=1050", "C001/22222222=105", "C001/33333333=210", "C002-9/44444444=420"};
    QTest::newRow("largest total first") << false << true
                                         << QStringList{"C001/11111111=1050", "C002-9/44444444=420",
                                                        "C001-1/33333333=210", "C001/22222222=105"};
}

void InvoiceListsTest::turnover() {
    QFETCH(bool, rollUp);
    QFETCH(bool, byTotal);
    // C002 gets a customer record but no invoice, so the roll-up case shows that the record alone
    // is not enough to take over C002-9.
    for (const char* c : {"C001", "C001-1", "C002", "C002-9"})
        addCustomer(QString::fromUtf8(c), QString::fromUtf8(c));
    auto add = [](const char* number, const char* customer, const char* taxId, double net, const char* voided,
                  const char* date) {
        // Written directly because addInvoice gives every invoice the same tax id, and this test
        // needs them to differ. No item lines are stored; the turnover comes from the headers.
        testsupport::insertRow(
            QStringLiteral("發票列印作業"),
            {"發票號碼", "建檔日期", "發票月份", "客戶代號", "統一編號", "作廢", "合計", "稅額", "總計"},
            QVariantList{number, date, "1150708", customer, taxId, voided, net, net / 20, net + net / 20});
    };
    add("AB00000001", "C001", "11111111", 1000, "N", "115-07-01");
    add("AB00000002", "C001", "22222222", 100, "N", "115-07-31"); // the end date counts
    add("AB00000003", "C001-1", "33333333", 200, "N", "115-07-10");
    add("AB00000004", "C002-9", "44444444", 400, "N", "115-07-10"); // C002 has no invoice: stays
    // Counting this one would raise C001/11111111 from 1050 to 6300, and counting the August one
    // would raise it to 8400, so either slip shows in the compared line.
    add("AB00000005", "C001", "11111111", 5000, "Y", "115-07-10");  // void
    add("AB00000006", "C001", "11111111", 7000, "N", "115-08-01");  // after the range
    TurnoverFilter f;
    f.from = QStringLiteral("115-07-01");
    f.to = QStringLiteral("115-07-31");
    f.rollUp = rollUp;
    f.byTotal = byTotal;
    // Four invoices are valid and in range, each with its own pair of customer and tax id, so the
    // count is 4 with or without the roll-up.
    QCOMPARE(FillTurnover(f), 4);
    const BoundQuery q = TurnoverSummaryQuery(f);
    QSqlQuery r = db::exec(q.sql, q.args);
    QStringList lines;
    // Columns 0, 1 and 7 of the summary are the customer code, the tax id and the total. The rows
    // are kept in query order, which the byTotal case depends on.
    while (r.next())
        lines << QStringLiteral("%1/%2=%3")
                     .arg(r.value(0).toString(), r.value(1).toString())
                     .arg(db::val(r.value(7)));
    QTEST(lines, "lines");
}

// One customer with one invoice in each of two periods must give two lines rather than one sum.
// The dates, 30 June and 1 July, fall on either side of the period change but both within the
// filter.
void InvoiceListsTest::turnoverPerPeriod() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    Row a;
    a.number = QStringLiteral("AB00000001"), a.period = QStringLiteral("1150506"),
    a.date = QStringLiteral("115-06-30");
    Row b;
    // The period is left at the default of Row, 1150708, which is the one expected on the second
    // page.
    b.number = QStringLiteral("AB00000002"), b.date = QStringLiteral("115-07-01");
    addInvoice(a);
    addInvoice(b);
    TurnoverFilter f;
    f.from = QStringLiteral("115-06-01");
    f.to = QStringLiteral("115-07-31");
    f.perPeriod = true;
    QCOMPARE(FillTurnover(f), 2);
    auto layout = MakeTurnoverLayout(f, QStringLiteral("大華印刷"));
    const report::Document doc = layout->run();
    QCOMPARE(doc.pages.size(), 2); // a page a period
    QVERIFY(doc.texts(1).contains(QStringLiteral("1150506")));
    QVERIFY(doc.texts(2).contains(QStringLiteral("1150708")));
    QVERIFY(doc.texts(2).contains(QStringLiteral("1件"))); // each footer counts its own lines
    QVERIFY(doc.texts(2).contains(QStringLiteral("2")));   // the page number runs on
}

// Two invoices of a and b (合計, 稅額 and 總計 each) on a half unit or adding past 15 digits:
// the invoice list's and the turnover list's three totals are a + b to units.
void InvoiceListsTest::totalsOnTheDigits_data() {
    testsupport::addPairRows(testsupport::printedTotalPairs(0));
}

// Takes the figures as text so that the expected sum can come from their digits, then checks it on
// three printouts: the list by invoice, the list by line and the turnover.
void InvoiceListsTest::totalsOnTheDigits() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addCustomer(QStringLiteral("C002"), QStringLiteral("乙公司"));
    int n = 0;
    // The counter gives each figure its own number and customer: a goes to AB00000001 and C001, b
    // to AB00000002 and C002. Separate customers keep the figures on two turnover lines, so the
    // adding is left to the list's total.
    for (const QString& figure : {a, b}) {
        ++n;
        Row r;
        r.number = QStringLiteral("AB0000000%1").arg(n);
        r.date = QStringLiteral("115-07-01");
        r.period = QStringLiteral("1150708");
        r.customer = QStringLiteral("C00%1").arg(n);
        r.voided = QStringLiteral("N");
        r.lines = 1;
        // The same figure in all three amounts lets one expected sum serve the three total
        // columns.
        r.net = r.tax = r.total = figure.toDouble();
        addInvoice(r);
    }
    // The sum is made from the strings a and b, not from the doubles stored above, so a digit lost
    // while adding doubles cannot slip into the expected value too.
    const QString sum = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
    InvoiceListFilter f;
    f.from = f.to = QStringLiteral("115-07-01");
    // This variant selects by period and prints item lines. Each invoice has exactly one line, so
    // both filters must end in the same count and sums.
    InvoiceListFilter withLines;
    withLines.monthly = withLines.withItems = true;
    withLines.from = withLines.to = QStringLiteral("1150708");
    for (const InvoiceListFilter& each : {f, withLines}) {
        const QStringList list = MakeInvoiceListLayout(each, QString())->run().texts(1);
        // Compares six neighbouring texts from the caption on: caption, count, unit and three
        // sums. This fixes their order and stops a match with the same figure elsewhere on the
        // page.
        QCOMPARE(list.mid(list.indexOf(QStringLiteral("合　　計：")), 6),
                 (QStringList{"合　　計：", "2", "件", sum, sum, sum}));
    }
    TurnoverFilter t;
    t.from = t.to = QStringLiteral("115-07-01");
    QCOMPARE(FillTurnover(t), 2);
    const QStringList turnover = MakeTurnoverLayout(t, QString())->run().texts(1);
    // The count and its unit are one text here, so the slice starts at 2件 and takes the three sums
    // after it.
    QCOMPARE(turnover.mid(turnover.indexOf(QStringLiteral("2件")), 4), (QStringList{"2件", sum, sum, sum}));
}

// Q_OBJECT is used in a .cpp file, so the moc output has to be included below the class, under
// this file's own base name.
ZANTHE_TEST_CLASS(InvoiceListsTest)
#include "invoice_lists_test.moc"
