// The invoice print run: forms of four, the printed mark only after printing,
// per-connection work rows, per-station margins and the form layouts' pages.

#include "invoice_fixture.h"
#include "invoices/invoice_form_layout.h"
#include "invoices/invoice_print.h"
#include "invoices/schema.h"
#include "report/output.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace invoices;
using namespace invoicetest;

namespace {

// Reads the mark from the table itself, so a test sees what the run stored and not what the run
// reports about it.
QString printedMark(const QString& number) {
    return db::scalar(QStringLiteral(R"(SELECT "列印" FROM "發票列印作業" WHERE "發票號碼" = ?)"), {number})
        .toString();
}

// Sets the number and the line count and leaves the rest of the row at the fixture's values. The
// 1050 total and the 115-07-15 date expected further down come from there, so changing those
// defaults breaks these tests.
Row invoiceWithLines(const QString& number, int lines) {
    Row r;
    r.number = number;
    r.lines = lines;
    return r;
}

// The first item of a page whose text is `text`.
const report::Item* findText(const report::Document& doc, int page, const QString& text) {
    // Pages count from 1 here, as in the calls below, while doc.pages counts from 0. A page that
    // does not exist is not caught, so callers compare the page count first. The pointer returned
    // points into doc and is good only as long as doc lives.
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    // Null is a proper answer: formPages uses it to show that a text is absent, and the other
    // tests check for it before they read a position.
    return nullptr;
}

// Stores the company whose name the tests then look for on the pages. It has to run before
// ReadLetterhead or RunInvoicePrint, since the name is expected in the document they lead to.
// Address, telephone and tax number are the same for each test.
void addCompany(const QString& name) {
    testsupport::insertRow(QStringLiteral("公司基本資料"),
                           {QStringLiteral("公司名稱"), QStringLiteral("公司地址"), QStringLiteral("電話"),
                            QStringLiteral("統一編號")},
                           QStringList{name, QStringLiteral("台北市中山路1號"), QStringLiteral("02-7654321"),
                                       QStringLiteral("11223344")});
}

} // namespace

// Each slot builds its own invoices through the fixture and then checks one of three stages: the
// rows PrepareInvoicePrint returns, the document a layout makes of them, or the marks
// RunInvoicePrint leaves after its output callback has answered. A slot ending in _data feeds the
// slot of the same name, once for each row. Because the Q_OBJECT class stands in a .cpp file, the
// .moc include at the end is needed to link.
class InvoicePrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void padding_data();
    void padding();
    void choiceLeavesOutVoid();
    void markedOnlyWhenPrinted();
    void stationsPrintApart();
    void marginsPerStation();
    void marginsUpgradeKeepsOldRow();
    void layoutChoice_data();
    void layoutChoice();
    void formPages();
    void formVariants_data();
    void formVariants();
    void calibratedMargins_data();
    void calibratedMargins();
    void bracketedNameCutAsItStands();
};

// The expected row count is the line count rounded up to a multiple of four, with four as the
// least: 0 gives 4, 4 stays 4 and 5 gives 8.
void InvoicePrintTest::padding_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("rows");
    QTest::newRow("no line: a form of blanks") << 0 << 4;
    QTest::newRow("one line") << 1 << 4;
    QTest::newRow("three lines") << 3 << 4;
    QTest::newRow("four lines") << 4 << 4;
    QTest::newRow("five lines: two forms") << 5 << 8;
}

void InvoicePrintTest::padding() {
    QFETCH(int, lines);
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(invoiceWithLines(QStringLiteral("AB00000001"), lines));
    const InvoicePrintRun run = PrepareInvoicePrint(PrintChoice::single(QStringLiteral("AB00000001")));
    QTEST(int(run.rows.size()), "rows");
    for (int i = 0; i < run.rows.size(); ++i) {
        // The column numbers are positions in a prepared row: 17 the running number, 7 the item, 4
        // the customer's full name, 16 the total. A column inserted in front of them moves them
        // all.
        QCOMPARE(run.rows[i][17].toInt(), i + 1);                  // 序 runs through the blanks
        QCOMPARE(run.rows[i][7].toString().isEmpty(), i >= lines); // blank rows have no item
        // Customer and total are repeated on the blank rows too, so a form can take them from
        // whichever of its rows it prints them on.
        QCOMPARE(run.rows[i][4].toString(), QStringLiteral("甲公司股份有限公司"));
        QCOMPARE(run.rows[i][16].toString(), QStringLiteral("1050"));
    }
    QCOMPARE(printedMark(QStringLiteral("AB00000001")), QStringLiteral("N")); // preparing marks nothing
}

void InvoicePrintTest::choiceLeavesOutVoid() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(QStringLiteral("AB00000001"));
    // The last argument makes this invoice void, and its number lies between the other two, so the
    // range below has to step over it.
    addInvoice(QStringLiteral("AB00000002"), QStringLiteral("1150708"), QStringLiteral("Y"));
    Row printed = invoiceWithLines(QStringLiteral("AB00000003"), 1);
    printed.printed = QStringLiteral("Y");
    addInvoice(printed);
    // A choice is a range from one number to another, and its ends need not be stored: ZZZZZZZZZZ
    // is simply a bound above the rest.
    QCOMPARE(PrepareInvoicePrint({QStringLiteral("AB00000001"), QStringLiteral("ZZZZZZZZZZ")}).numbers,
             (QStringList{"AB00000001", "AB00000003"})); // printed again, never the void one
    // Naming the void invoice directly does not bring it in either. The run comes back empty,
    // without an error.
    QVERIFY(PrepareInvoicePrint(PrintChoice::single(QStringLiteral("AB00000002"))).numbers.isEmpty());
    // A range given the wrong way round is not swapped: both ends exist, yet nothing is found.
    QVERIFY(
        PrepareInvoicePrint({QStringLiteral("AB00000003"), QStringLiteral("AB00000001")}).numbers.isEmpty());
}

// RunInvoicePrint hands the finished document to the callback and goes by the answer: false leaves
// the marks alone, true lets them be written. The test runs the same two invoices through both
// answers.
void InvoicePrintTest::markedOnlyWhenPrinted() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(QStringLiteral("AB00000001"));
    addInvoice(QStringLiteral("AB00000002"));
    const PrintChoice both{QStringLiteral("AB00000001"), QStringLiteral("AB00000002")};
    int pages = 0;
    // A preview closed without printing, a cancelled dialog, a printer failure.
    QCOMPARE(RunInvoicePrint(both, QStringLiteral("PC1"), QString(),
                             [&](const report::Document& d) {
                                 // Captured to show that the callback did receive the whole
                                 // document, so that NotPrinted comes from its answer and not from
                                 // an empty run.
                                 pages = int(d.pages.size());
                                 return false;
                             }),
             InvoicePrintResult::NotPrinted);
    QCOMPARE(pages, 2);
    QCOMPARE(printedMark(QStringLiteral("AB00000001")), QStringLiteral("N"));
    // The callback would answer true, so NothingFound can only come from the empty choice. A
    // caller can tell it apart from a print that was given up.
    QCOMPARE(RunInvoicePrint(PrintChoice::single(QStringLiteral("AB00000009")), QStringLiteral("PC1"),
                             QString(), [](const report::Document&) { return true; }),
             InvoicePrintResult::NothingFound);
    // Voided by another station while the job was out: it stays unprinted.
    QCOMPARE(
        RunInvoicePrint(both, QStringLiteral("PC1"), QString(),
                        [](const report::Document&) {
                            // Running the update inside the callback places it after the invoices
                            // were chosen and the pages built, but before the marks are written.
                            // That is the gap another station can use.
                            db::exec(QStringLiteral(
                                R"(UPDATE "發票列印作業" SET "作廢" = 'Y' WHERE "發票號碼" = 'AB00000002')"));
                            return true;
                        }),
        InvoicePrintResult::Printed);
    // The job as a whole counts as printed, but the mark is decided for each invoice by its stored
    // state at that moment, not by the list made at the start.
    QCOMPARE(printedMark(QStringLiteral("AB00000001")), QStringLiteral("Y"));
    QCOMPARE(printedMark(QStringLiteral("AB00000002")), QStringLiteral("N"));
}

void InvoicePrintTest::stationsPrintApart() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(invoiceWithLines(QStringLiteral("AB00000001"), 1));
    addInvoice(invoiceWithLines(QStringLiteral("AB00000002"), 5));
    // This station's four rows must be in its work table before the other station prepares its
    // own, or the counts below would prove nothing.
    QCOMPARE(PrepareInvoicePrint(PrintChoice::single(QStringLiteral("AB00000001"))).rows.size(), 4);
    int otherRows = 0;
    // The lambda does its work as the other station and hands the row count back through
    // otherRows. The call itself must return an empty string before that count is looked at.
    QCOMPARE(testsupport::onOtherStation([&] {
                 otherRows =
                     int(PrepareInvoicePrint(PrintChoice::single(QStringLiteral("AB00000002"))).rows.size());
             }),
             QString());
    QCOMPARE(otherRows, 8);
    // The name is asked for on this station's side, outside the lambda, so it leads to the rows
    // this connection prepared.
    const QString work = db::workTable(QStringLiteral("發票明細報表"));
    // Four rows, as at the start: the eight of the other station were neither added to them nor
    // put in their place. The lowest number then shows whose rows they are.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(work)).toInt(), 4);
    QCOMPARE(db::scalar(QStringLiteral("SELECT MIN(\"發票號碼\") FROM %1").arg(work)).toString(),
             QStringLiteral("AB00000001"));
}

void InvoicePrintTest::marginsPerStation() {
    QCOMPARE(LoadInvoiceMargins(QStringLiteral("PC1")).top, QStringLiteral("400")); // no row: the defaults
    // The three texts are the top margin, the left margin and the family that later picks the form
    // layout.
    SaveInvoiceMargins(QStringLiteral("PC1"),
                       {QStringLiteral("520"), QStringLiteral("180"), QStringLiteral("2")});
    SaveInvoiceMargins(QStringLiteral("PC2"),
                       {QStringLiteral("300"), QStringLiteral(""), QStringLiteral("1")});
    // A second save for PC1 replaces its first one. Three saves for two stations therefore leave
    // the two rows counted below.
    SaveInvoiceMargins(QStringLiteral("PC1"),
                       {QStringLiteral("530"), QStringLiteral("190"), QStringLiteral("2")});
    const InvoiceMargins one = LoadInvoiceMargins(QStringLiteral("PC1"));
    QCOMPARE(one.top, QStringLiteral("530"));
    QCOMPARE(one.family, QStringLiteral("2"));
    const InvoiceMargins two = LoadInvoiceMargins(QStringLiteral("PC2"));
    QCOMPARE(two.top, QStringLiteral("300"));
    QCOMPARE(MarginTwips(two.left, 200), 200); // stored empty: the default at printing
    // A text that is a number only in part is not read as 12. The whole of it gives way to the
    // default passed as second argument.
    QCOMPARE(MarginTwips(QStringLiteral("12x"), 400), 400);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發票設定")")).toInt(), 2);
    // A station without a row still gets the defaults once others have saved theirs, and does not
    // borrow the margins of PC1 or PC2.
    QCOMPARE(LoadInvoiceMargins(QStringLiteral("PC3")).top, QStringLiteral("400"));
}

void InvoicePrintTest::marginsUpgradeKeepsOldRow() {
    // An older database: one shared row without a station, no station column.
    db::execRaw(QStringLiteral(R"(DROP TABLE "發票設定")"));
    db::execRaw(QStringLiteral(R"(CREATE TABLE "發票設定" ("上邊界" TEXT, "左邊界" TEXT, "作業系統" TEXT))"));
    db::execRaw(QStringLiteral(R"(INSERT INTO "發票設定" VALUES ('610', '250', '2'))"));
    AddMarginStationColumn();
    AddMarginStationColumn(); // a second run changes nothing
    // PC9 has no row of its own, so it gets the old shared one, family included, and not the
    // built-in 400. Stations keep their calibration after the upgrade.
    const InvoiceMargins any = LoadInvoiceMargins(QStringLiteral("PC9"));
    QCOMPARE(any.top, QStringLiteral("610"));
    QCOMPARE(any.family, QStringLiteral("2"));
    SaveInvoiceMargins(QStringLiteral("PC9"),
                       {QStringLiteral("700"), QStringLiteral("100"), QStringLiteral("1")});
    QCOMPARE(LoadInvoiceMargins(QStringLiteral("PC9")).top, QStringLiteral("700"));
    // The save for PC9 made a row for that station and left the shared one as it was, so PC8 still
    // reads 610.
    QCOMPARE(LoadInvoiceMargins(QStringLiteral("PC8")).top, QStringLiteral("610"));
}

// Two choices are crossed: the family adds the _xp ending, and a name of 20 characters or more
// takes the layout with the 1. The rows at 19 and 20 hold that limit from both sides.
void InvoicePrintTest::layoutChoice_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<QString>("layout");
    QTest::newRow("older, 19 characters") << "1" << 19 << "rpt發票列印作業";
    QTest::newRow("older, 20 characters") << "1" << 20 << "rpt發票列印作業1";
    QTest::newRow("newer, 19 characters") << "2" << 19 << "rpt發票列印作業_xp";
    QTest::newRow("newer, 25 characters") << "2" << 25 << "rpt發票列印作業1_xp";
}

void InvoicePrintTest::layoutChoice() {
    QFETCH(QString, family);
    QFETCH(int, nameLength);
    QTEST(InvoiceFormLayoutName(family, QString(nameLength, QChar(u'印'))), "layout");
    // The split has the same limit. Nineteen characters stay as they are, while the name of 21
    // below gets a space after the nineteenth, where the two-line layout can break it.
    QCOMPARE(SplitCompanyName(QString(19, u'甲')), QString(19, u'甲'));
    QCOMPARE(SplitCompanyName(QString(19, u'甲') + QStringLiteral("乙丙")),
             QString(19, u'甲') + QStringLiteral(" 乙丙"));
}

void InvoicePrintTest::formPages() {
    addCompany(QStringLiteral("大華印刷"));
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    Row one = invoiceWithLines(QStringLiteral("AB00000001"), 1);
    // A total with a fraction, to show below that the form prints the half and does not round it
    // away.
    one.total = 1200.5;
    addInvoice(one);
    addInvoice(invoiceWithLines(QStringLiteral("AB00000002"), 6));
    // One line fills one form and six lines fill two, which makes the three pages expected below.
    const InvoicePrintRun run =
        PrepareInvoicePrint({QStringLiteral("AB00000001"), QStringLiteral("AB00000002")});
    // The empty braces pass margins with no text in them, so this test looks at contents and page
    // size but not at positions.
    auto layout = MakeInvoiceFormLayout(run, {}, ReadLetterhead(), QString());
    const report::Document doc = layout->run();
    QCOMPARE(doc.pages.size(), 3); // a form a page, no empty page after the last
    // In twips, 1440 to the inch, this is a sheet of 8.5 by 5.5 inches.
    QCOMPARE(doc.pages[0].width, 12240);
    QCOMPARE(doc.pages[0].height, 7920);
    for (int p = 1; p <= 3; ++p) {
        QVERIFY(findText(doc, p, QStringLiteral("大華印刷")));
        QVERIFY(findText(doc, p, QStringLiteral("備註:"))); // remarks and totals once a form
        // The quantity caption is printed only beside a real line. The second invoice's six lines
        // fall four on page 2 and two on page 3, and the blank rows that pad a form print no
        // caption.
        QCOMPARE(doc.texts(p).count(QStringLiteral("數量:")), p == 1 ? 1 : (p == 2 ? 4 : 2));
    }
    QVERIFY(findText(doc, 1, QStringLiteral("$ 1,200.5")));
    QVERIFY(findText(doc, 1, QStringLiteral("$ 100")));
    QVERIFY(findText(doc, 3, QStringLiteral("AB00000002")) == nullptr); // the number is pre-printed
    QVERIFY(findText(doc, 3, QStringLiteral("115-07-15")));
}

void InvoicePrintTest::formVariants_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("customerCaption");
    QTest::addColumn<int>("yuan");
    // The name has 22 characters, past the limit of 19 for one line, so these rows reach the
    // two-line layouts. Those use the shorter caption for the customer's tax number.
    const QString longName = QStringLiteral("大華彩色印刷股份有限公司台北分公司第一印刷廠");
    QTest::newRow("older, one line") << "1"
                                     << "大華印刷"
                                     << "統一編號:" << 4;
    QTest::newRow("newer: 元 after the unit price") << "2"
                                                    << "大華印刷"
                                                    << "統一編號:" << 5;
    QTest::newRow("older, two lines") << "1" << longName << "統號:" << 4;
    QTest::newRow("newer, two lines") << "2" << longName << "統號:" << 5;
}

void InvoicePrintTest::formVariants() {
    QFETCH(QString, family);
    QFETCH(QString, company);
    addCompany(company);
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(invoiceWithLines(QStringLiteral("AB00000001"), 1));
    const InvoicePrintRun run = PrepareInvoicePrint(PrintChoice::single(QStringLiteral("AB00000001")));
    auto layout = MakeInvoiceFormLayout(run, {QStringLiteral("400"), QStringLiteral("200"), family},
                                        ReadLetterhead(), QString());
    const report::Document doc = layout->run();
    QCOMPARE(doc.pages.size(), 1);
    const QStringList texts = doc.texts(1);
    QTEST(int(texts.count(QStringLiteral("元"))), "yuan");
    QFETCH(QString, customerCaption);
    QVERIFY(texts.contains(customerCaption));
    // The name is looked for in its split form. For the short company that is the name unchanged,
    // for the long one it has the space after the nineteenth character.
    QVERIFY(texts.contains(SplitCompanyName(company)));
}

void InvoicePrintTest::calibratedMargins_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("x");
    QTest::newRow("defaults") << "400"
                              << "200" << 400 << 200;
    QTest::newRow("calibrated") << "655"
                                << "95" << 655 << 95;
    QTest::newRow("empty and unreadable fall back") << ""
                                                    << "abc" << 400 << 200;
}

// Goes the whole way: margins saved under a station's name, loaded again by the run for that
// station, and found as shifts of the printed items.
void InvoicePrintTest::calibratedMargins() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(int, y);
    QFETCH(int, x);
    addCompany(QStringLiteral("大華印刷"));
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(invoiceWithLines(QStringLiteral("AB00000001"), 2));
    SaveInvoiceMargins(QStringLiteral("PC1"), {top, left, QStringLiteral("1")});
    report::Document doc;
    RunInvoicePrint(PrintChoice::single(QStringLiteral("AB00000001")), QStringLiteral("PC1"), QString(),
                    [&](const report::Document& d) {
                        // The document is copied because the reference belongs to the running
                        // call, while the items are looked up and pointed into after it has
                        // returned.
                        doc = d;
                        return false;
                    });
    QCOMPARE(doc.pages.size(), 1);
    const report::Item* name = findText(doc, 1, QStringLiteral("大華印刷"));
    QVERIFY(name);
    // The offset of an item inside the form is fixed and the margin is added to it: a left margin
    // of 95 puts the name at 185.
    QCOMPARE(name->x, x + 90);
    QCOMPARE(name->y, y + 495);
    // The fourth row's totals: header 2180, three rows of 630, then 1995 down the tall row.
    const report::Item* total = findText(doc, 1, QStringLiteral("$ 1,050"));
    QVERIFY(total);
    // The invoice has two lines, yet its totals stand on the fourth row, since the form is padded
    // to four. With a top margin of 400 the sum is 400 + 2180 + 1890 + 1995 = 6465.
    QCOMPARE(total->y, y + 2180 + 3 * 630 + 1995);
    QCOMPARE(total->x, x + 1710);
}

// A full name of 50 characters whose branch stands in its own bracket: the form holds the name
// whole and prints the start its box holds at 5 pt, as the name has it there; a closing
// bracket added to the cut start would name another branch.
void InvoicePrintTest::bracketedNameCutAsItStands() {
    const QString name = QStringLiteral(
        "台灣ABC數位印刷包裝設計行銷顧問媒體科技整合服務股份有限公司（新竹科學園區竹北台元路第12分公司）");
    // Guards the test's own input: a shorter name might fit its box whole, and then nothing would
    // be left off.
    QCOMPARE(name.size(), 50);
    addCompany(QStringLiteral("大華印刷"));
    addCustomer(QStringLiteral("C001"), QStringLiteral("台灣ABC"), QStringLiteral("12345678"), name);
    addInvoice(invoiceWithLines(QStringLiteral("AB00000001"), 1));
    auto layout =
        MakeInvoiceFormLayout(PrepareInvoicePrint(PrintChoice::single(QStringLiteral("AB00000001"))), {},
                              ReadLetterhead(), QString());
    const report::Document doc = layout->run();
    QCOMPARE(doc.pages.size(), 1);
    const report::Item* item = findText(doc, 1, name);
    QVERIFY(item);
    // The dump must show the item's size and the whole name up to the end of the line, so the
    // shortening is confined to painting.
    QVERIFY(doc.dump().contains(QStringLiteral(" %1x%2 %3\n").arg(item->w).arg(item->h).arg(name)));
    const report::Page& page = doc.pages.first();
    QString drawn;
    // Each painted text carries the index of its item on the page, and that index leads back to
    // the full name.
    for (const report::PaintedText& t : report::paintedTexts(page))
        if (page.items[t.item].text == name) {
            drawn = t.drawn;
            QVERIFY(!t.cut);
            // The type has gone down to the smallest size allowed for a name before any characters
            // are left off.
            QCOMPARE(t.size, report::kSmallestName);
        }
    // The lower bound matters because any name starts with an empty string: without it, a name not
    // drawn at all would pass the next check.
    QVERIFY2(drawn.size() > 20 && drawn.size() < name.size(), qPrintable(drawn));
    QVERIFY2(name.startsWith(drawn), qPrintable(drawn));
}

ZANTHE_TEST_CLASS(InvoicePrintTest)
#include "invoice_print_test.moc"
