// Printing a bulk-mail list: the layout choice, the mailing record source over this
// station's list, registration numbers, and the page model of the layouts.

#include "bulk_mail_fixtures.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "mailing/bulk_mail_print.h"
#include "mailing/bulk_mail_reports.h"
#include "report/page.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace mailing;
using namespace bulkmail;

namespace {
// Builds the same five-column grid rows that BuildMailList returns: code, short name, phone,
// contact and the mark. The mark must be "V", or SaveMailList leaves the row out.
// contacts.value(i) gives an empty string past the end of the list, so callers may pass fewer
// contacts than codes, or none.
void saveList(const QStringList& codes, const QStringList& contacts = {}) {
    QVector<QStringList> rows;
    for (int i = 0; i < codes.size(); ++i)
        rows << QStringList{codes[i], "", "", contacts.value(i), "V"};
    SaveMailList(rows, int(rows.size()));
}
// Runs the query itself instead of a layout, so row order and column positions are checked apart
// from any page geometry. As the tests below use it, column 0 is the code, 1 the short name, 2 the
// full name and 5 the contact saved with the list.
QStringList sourceColumn(MailParty party, bool addressOrder, int col) {
    QStringList out;
    QSqlQuery q = db::exec(MailingRecordSql(party, addressOrder));
    while (q.next())
        out << q.value(col).toString();
    return out;
}
// Texts of a page at a given left position (twips from the paper's edge), top to bottom.
QStringList textsAt(const report::Page& p, int x) {
    // Pointers into p.items avoid copying items while sorting. They are used only inside this
    // call, and the result holds copies of the texts.
    QList<const report::Item*> found;
    for (const report::Item& i : p.items)
        if (i.type == report::Item::Text && i.x == x) found << &i;
    // The order of items within a page is not relied on, so they are sorted by y. The stable sort
    // keeps two texts at the same height in their page order, which makes the result repeatable.
    std::stable_sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->y < b->y; });
    QStringList out;
    for (const report::Item* i : found)
        out << i->text;
    return out;
}
// Returns the first item whose text matches exactly, blanks and full-width spaces included, or
// null when there is none. The pointer leads into the page, so the Document must stay alive and
// unchanged while it is used.
const report::Item* findText(const report::Page& p, const QString& text) {
    for (const report::Item& i : p.items)
        if (i.type == report::Item::Text && i.text == text) return &i;
    return nullptr;
}
// When CreateMailLayout gives no report, the result is a default Document, so a test fails at its
// page count check instead of dereferencing null.
report::Document layOut(MailLayout layout, MailPrintParams p = {}) {
    std::unique_ptr<report::Report> r = CreateMailLayout(layout, p);
    if (!r) return {};
    return r->run();
}
} // namespace

class BulkMailPrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The list prints the current day, so it has to be fixed. 2025-12-17 is year 2025 - 1911 = 114
    // of the ROC calendar, which is the "114/12/17" listLayout looks for. pinTestDay sets the day
    // again once the class has finished.
    void initTestCase() { core::setTodayForTests(QDate(2025, 12, 17)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }
    void layoutChoice_data();
    void layoutChoice();
    void settingsDefaults();
    void recordSource();
    void vendorRecordSource();
    void registrationNumber_data();
    void registrationNumber();
    void listLayout();
    void listNumbersAndPages();
    void horizontalEnvelopes_data();
    void horizontalEnvelopes();
    void verticalEnvelopes_data();
    void verticalEnvelopes();
    void rollLabels_data();
    void rollLabels();
    void a4LabelsTwoAcross();
    void formLabelsFourAPage_data();
    void formLabelsFourAPage();
    void twoStationsPrintTheirOwnLists();
};

// Each row pairs a print kind and the three stored codes with the layout name they must lead to.
// For labels under system code 3, printer code 4 selects the A4 sheet and codes 1 and 2 the xp
// form, while "2,3,2" stays with the roll label. The list gives the xp layout with an empty table
// and with "3,4,2" alike. Two rows carry a blank before a code to show that stored blanks do not
// change the choice.
void BulkMailPrintTest::layoutChoice_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("codes"); // 作業系統, 印表機型號, 信封; "-" for an empty table
    QTest::addColumn<QString>("layout");
    using K = MailPrintKind;
    const struct {
        K kind;
        const char *codes, *layout;
    } rows[] = {
        {K::VerticalEnvelope, "-", "rpt直式信封"},         {K::HorizontalEnvelope, "-", "rpt橫式信封"},
        {K::VerticalLabel, "-", "rpt標籤_直印"},           {K::HorizontalLabel, "-", "rpt標籤_橫印"},
        {K::List, "-", "rpt大宗郵件明細_xp"},              {K::VerticalEnvelope, "1,1,2", "rpt直式信封_xp"},
        {K::HorizontalEnvelope, "1,1,2", "rpt橫式信封_xp"}, {K::HorizontalEnvelope, "3,4,1", "rpt橫式信封"},
        {K::VerticalLabel, "3,4,1", "rpt標籤_直印A4"},      {K::HorizontalLabel, "3,4,1", "rpt標籤_橫印A4"},
        {K::VerticalLabel, "3,1,1", "rpt標籤_直印xp"},      {K::HorizontalLabel, "3,2,1", "rpt標籤_橫印xp"},
        {K::VerticalLabel, "2,3,2", "rpt標籤_直印"},        {K::HorizontalLabel, " 3,1,1", "rpt標籤_橫印xp"},
        {K::List, "3,4,2", "rpt大宗郵件明細_xp"},           {K::VerticalEnvelope, "1,1, 2", "rpt直式信封_xp"},
    };
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(r.layout), QString::fromUtf8(r.codes))))
            << int(r.kind) << QString::fromUtf8(r.codes) << QString::fromUtf8(r.layout);
}

void BulkMailPrintTest::layoutChoice() {
    QFETCH(int, kind);
    QFETCH(QString, codes);
    QFETCH(QString, layout);
    // With "-" the table stays empty, and PrintSettingsOrDefaults has to supply the codes 2, 1, 1.
    // Otherwise the split keeps blanks, so "1,1, 2" is stored with " 2" and the trimming is left
    // to the code that reads it.
    if (codes != u"-")
        testsupport::insertRow(QStringLiteral("作業系統"), {"作業系統", "印表機型號", "信封"}, codes.split(u','));
    QCOMPARE(MailLayoutName(ChooseMailLayout(MailPrintKind(kind), PrintSettingsOrDefaults())), layout);
}

void BulkMailPrintTest::settingsDefaults() {
    // The defaults stand in for a missing row, not for an empty field. Once a row exists, its
    // empty system code comes back as "" and not as "2", and the unknown printer code "9" is
    // passed on unchanged. Only the blanks around a value are removed.
    QCOMPARE(PrintSettingsOrDefaults(), (MailPrintSettings{"2", "1", "1"}));
    testsupport::insertRow(QStringLiteral("作業系統"), {"作業系統", "印表機型號", "信封"}, QStringList{"", "9", " 2 "});
    QCOMPARE(PrintSettingsOrDefaults(), (MailPrintSettings{"", "9", "2"}));
}

void BulkMailPrintTest::recordSource() {
    customer(QStringLiteral("C001"), QStringLiteral("甲"), {}, {}, QStringLiteral("甲公司"), QStringLiteral("300"),
             QStringLiteral("新竹市"));
    customer(QStringLiteral("C002"), QStringLiteral("乙"), {}, {}, QStringLiteral("乙公司"), QStringLiteral("100"),
             QStringLiteral("台北市B"));
    customer(QStringLiteral("C003"), QStringLiteral("丙"), {}, {}, QStringLiteral("丙公司"), QStringLiteral("100"),
             QStringLiteral("台北市A"));
    // This vendor shares its code with a customer. The saved list holds codes without a party, so
    // the party argument alone decides which master table is joined: the same four saved codes
    // give three customers but one vendor.
    vendor(QStringLiteral("C001"), QStringLiteral("同碼廠商"));
    QCOMPARE(CountMailingRecords(MailParty::Customer), 0);
    // GONE has no master row and must drop out of the source, leaving 3 of 4. Contacts go by
    // position in the list, so "李" belongs to C003, the fourth code, and must stay with it
    // although the third is dropped.
    saveList({"C001", "C002", "GONE", "C003"}, {" 王 ", "", "", "李"});
    QCOMPARE(CountMailingRecords(MailParty::Customer), 3);
    // Customers sort by postal code first and by address within it. C003 and C002 share 100 and
    // are told apart by the A and B at the end of their addresses; C001 with 300 comes last.
    QCOMPARE(sourceColumn(MailParty::Customer, true, 0), (QStringList{"C003", "C002", "C001"}));
    QCOMPARE(sourceColumn(MailParty::Customer, false, 0), (QStringList{"C001", "C002", "C003"}));
    QCOMPARE(sourceColumn(MailParty::Customer, false, 2), (QStringList{"甲公司", "乙公司", "丙公司"}));
    QCOMPARE(sourceColumn(MailParty::Customer, false, 5), (QStringList{"王", "", "李"})); // saved trimmed
    QCOMPARE(CountMailingRecords(MailParty::Vendor), 1);
}

// The data makes the possible orders differ. By address A, B, C the vendors come as V03, V01, V02;
// by postal code 100, 800, 900 they would come as V02, V03, V01; by code as V01, V02, V03. A wrong
// sort key therefore cannot pass unnoticed.
void BulkMailPrintTest::vendorRecordSource() {
    vendor(QStringLiteral("V01"), QStringLiteral("一"), {}, {}, QStringLiteral("一號廠"), QStringLiteral("900"),
           QStringLiteral("B路"));
    vendor(QStringLiteral("V02"), QStringLiteral("二"), {}, {}, QStringLiteral("二號廠"), QStringLiteral("100"),
           QStringLiteral("C路"));
    vendor(QStringLiteral("V03"), QStringLiteral("三"), {}, {}, QStringLiteral("三號廠"), QStringLiteral("800"),
           QStringLiteral("A路"));
    saveList({"V01", "V02", "V03"});
    // Address order for vendors is the address alone: postal codes play no part.
    QCOMPARE(sourceColumn(MailParty::Vendor, true, 0), (QStringList{"V03", "V01", "V02"}));
    QCOMPARE(sourceColumn(MailParty::Vendor, false, 1), (QStringList{"一", "二", "三"}));
    QCOMPARE(sourceColumn(MailParty::Vendor, false, 2), (QStringList{"一號廠", "二號廠", "三號廠"}));
}

// The number is the start plus row - 1, padded with zeros to the width of the start. Row 3 of
// "0001230" is 1230 + 2 = 1232, written "0001232". When the sum needs more digits the text grows,
// as "98" does at row 3.
void BulkMailPrintTest::registrationNumber_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("number");
    QTest::newRow("first row is the start") << "0001230" << 1 << "0001230";
    QTest::newRow("leading zeros kept") << "0001230" << 3 << "0001232";
    QTest::newRow("grows a digit") << "98" << 3 << "100";
    QTest::newRow("grown further") << "98" << 4 << "101";
    QTest::newRow("all nines") << "999" << 2 << "1000";
    // An empty start stays empty for any row and is not counted up from zero. The list relies on
    // this to leave its registration column blank when no first number is given.
    QTest::newRow("empty start") << "" << 5 << "";
    // The start is text of any length. 12345678901234567890 already exceeds a signed 64-bit
    // integer, and the next row's 99999999999999999999 exceeds an unsigned one as well, so a plain
    // integer conversion would fail these rows.
    QTest::newRow("twenty digits") << "12345678901234567890" << 2 << "12345678901234567891";
    QTest::newRow("twenty digits with a carry") << "99999999999999999999" << 2 << "100000000000000000000";
    // Row 40000 is above 32767, the largest signed 16-bit value, so the row number must be handled
    // in a wider type.
    QTest::newRow("row beyond sixteen bits") << "1" << 40000 << "40000";
}

void BulkMailPrintTest::registrationNumber() {
    QFETCH(QString, start);
    QFETCH(int, row);
    QFETCH(QString, number);
    QCOMPARE(RegistrationNumber(start, row), number);
}

void BulkMailPrintTest::listLayout() {
    // The first customer has blanks around both postal code and address, the second a postal code
    // of blanks only. They take different paths when the two fields are joined into the address
    // column.
    customer(QStringLiteral("C001"), QStringLiteral("甲"), {}, {}, {}, QStringLiteral(" 300 "), QStringLiteral(" 新竹市 "));
    customer(QStringLiteral("C002"), QStringLiteral("乙"), {}, {}, {}, QStringLiteral("  "), QStringLiteral(" 台北市 "));
    saveList({"C001", "C002"});
    MailPrintParams p;
    p.addressOrder = false;
    p.firstNumber = QStringLiteral("0098");
    p.companyName = QStringLiteral("印刷行");
    p.companyAddress = QStringLiteral("台中市");
    p.companyPhone = QStringLiteral("04-1");
    const report::Document doc = layOut(MailLayout::ListXp, p);
    QCOMPARE(doc.pages.size(), 1);
    const report::Page& page = doc.pages[0];
    // Titles, column headings, the company's own data and the date must each appear as an item of
    // exactly this text. The spaces inside the headings, many of them full-width, are part of the
    // match.
    for (const char* t : {"大宗郵件明細表", "種　　類：", "頁　　次：", "寄  件  人：", "寄件日期：", "詳細地址：", "電話號碼：",
                          "序號", "掛 號 號 碼", "收件人姓名", "寄　達　地　址", "回執", "航空", "印刷物", "重量", "郵資",
                          "合　　計：", "件", "印刷行", "台中市", "04-1", "114/12/17"})
        QVERIFY2(findText(page, QString::fromUtf8(t)), t);
    // Rows: serial, registration number, short name, postal code joined to the address.
    const int left = 400; // the left margin
    // A heading and the values below it share one left position, so the heading comes first in the
    // list and the rows follow from top to bottom. The start "0098" gives 0098 for row 1 and 0099
    // for row 2, with its leading zeros kept.
    QCOMPARE(textsAt(page, left + 630), (QStringList{"掛 號 號 碼", "0098", "0099"}));
    QCOMPARE(textsAt(page, left + 2385), (QStringList{"收件人姓名", "甲", "乙"}));
    // With a postal code, both parts are trimmed and joined by one blank: " 300 " and " 新竹市 "
    // become "300 新竹市". With a blank postal code, the address is printed as stored, its outer
    // blanks included.
    QCOMPARE(textsAt(page, left + 3600), (QStringList{"寄　達　地　址", "300 新竹市", " 台北市 "}));
    const report::Item* total = findText(page, QStringLiteral("合　　計："));
    // Other texts may stand at this position further up the page, so the last one is taken. It is
    // the number of rows, 2, printed at the foot with the total's label, which must lie below the
    // last registration number.
    QCOMPARE(textsAt(page, left + 1260).last(), QStringLiteral("2"));
    QVERIFY(total->y > findText(page, QStringLiteral("0099"))->y);
    QVERIFY(!findText(page, QStringLiteral(" 300 "))); // the hidden postal code prints nothing
    // The older twin sits a little higher.
    const report::Document older = layOut(MailLayout::List, p);
    QCOMPARE(findText(older.pages[0], QStringLiteral("頁　　次："))->y + 45,
             findText(page, QStringLiteral("頁　　次："))->y);
}

// Eighty rows are enough to overflow a page, and the test then checks what repeats on each page
// and what appears once. The codes are padded to three digits, C001 to C080, so that their order
// as text equals their order as numbers.
void BulkMailPrintTest::listNumbersAndPages() {
    QStringList codes;
    for (int i = 1; i <= 80; ++i) {
        const QString code = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
        customer(code, code);
        codes << code;
    }
    saveList(codes);
    MailPrintParams p;
    p.addressOrder = false;
    const report::Document doc = layOut(MailLayout::ListXp, p);
    QVERIFY(doc.pages.size() >= 2);
    int serials = 0, totals = 0;
    for (int n = 0; n < doc.pages.size(); ++n) {
        const report::Page& page = doc.pages[n];
        QVERIFY(findText(page, QStringLiteral("大宗郵件明細表")));
        QVERIFY(findText(page, QStringLiteral("掛 號 號 碼")));
        QCOMPARE(textsAt(page, 400 + 9000).value(0), QString::number(n + 1)); // 頁次, first in its column
        // The pattern keeps texts made of digits only, which drops the column heading and leaves
        // the serial numbers. Added up over the pages they must come to 80, so a row lost or
        // printed twice at a page break would show.
        serials += textsAt(page, 400 + 90).filter(QRegularExpression(QStringLiteral("^\\d+$"))).size();
        // The total belongs to the end of the report, not to each page, so exactly one page may
        // carry it.
        totals += findText(page, QStringLiteral("合　　計：")) ? 1 : 0;
    }
    QCOMPARE(serials, 80);
    QCOMPARE(totals, 1);
    QVERIFY(findText(doc.pages.last(), QStringLiteral("80")));
    // No start number: the registration column stays empty.
    QVERIFY(textsAt(doc.pages[0], 400 + 630).mid(1).join(QString()).isEmpty());
}

void BulkMailPrintTest::horizontalEnvelopes_data() {
    QTest::addColumn<bool>("xp");
    QTest::addColumn<bool>("vendors");
    QTest::newRow("older engine, customers") << false << false;
    QTest::newRow("older engine, vendors") << false << true;
    QTest::newRow("newer engine, customers") << true << false;
}

void BulkMailPrintTest::horizontalEnvelopes() {
    QFETCH(bool, xp);
    QFETCH(bool, vendors);
    // Both fixtures have the same signature, so one function pointer serves for either party.
    // Default arguments are not available through a pointer, which is why the calls below pass all
    // seven values.
    const auto add = vendors ? vendor : customer;
    add(QStringLiteral("A1"), QStringLiteral("甲"), {}, {}, QStringLiteral("甲全銜"), QStringLiteral("100"),
        QStringLiteral("台北市"));
    add(QStringLiteral("A2"), QStringLiteral("乙"), {}, {}, QStringLiteral("乙全銜"), QStringLiteral("200"),
        QStringLiteral("基隆市"));
    add(QStringLiteral("A3"), QStringLiteral("丙"), {}, {}, QStringLiteral("丙全銜"), QStringLiteral("300"),
        QStringLiteral("新竹市"));
    // The three contacts cover blanks around a name, no contact, and blanks only. The first must
    // print trimmed with its salutation. The other two must print no salutation at all, which the
    // loop over pages 1 and 2 checks.
    saveList({"A1", "A2", "A3"}, {" 王大明 ", "", "   "});
    MailPrintParams p;
    p.party = vendors ? MailParty::Vendor : MailParty::Customer;
    p.addressOrder = false;
    const report::Document doc = layOut(xp ? MailLayout::HorizontalEnvelopeXp : MailLayout::HorizontalEnvelope, p);
    QCOMPARE(doc.pages.size(), 3); // one envelope a page
    // The two engines use different margins but the same offsets inside them. Item positions count
    // from the paper's edge, so the margin is added to each expected value: the postal code's x is
    // 400 + 1260 = 1660 in the newer layout and 300 + 1260 = 1560 in the older.
    const int left = xp ? 400 : 300, top = xp ? 400 : 500;
    const report::Item* zip = findText(doc.pages[0], QStringLiteral("100"));
    QVERIFY(zip);
    QCOMPARE(zip->x, left + 1260);
    QCOMPARE(zip->y, top + 1620);
    QCOMPARE(zip->w, xp ? 5850 : 2520);
    QCOMPARE(zip->font.size, 18.0);
    const report::Item* name = findText(doc.pages[0], QStringLiteral("甲全銜"));
    QCOMPARE(name->x, left + 2340);
    QCOMPARE(name->font.size, 22.0);
    QCOMPARE(name->font.name, QStringLiteral("新細明體"));
    QVERIFY(findText(doc.pages[0], QStringLiteral("王大明  先生／小姐　啟")));
    for (int n = 1; n < 3; ++n)
        for (const report::Item& i : doc.pages[n].items)
            QVERIFY2(!i.text.contains(QStringLiteral("先生")), qPrintable(i.text));
    if (xp) {
        // At 1440 twips an inch, 12240 by 7920 is a sheet of 8.5 by 5.5 inches.
        QCOMPARE(doc.pages[0].width, 12240);
        QCOMPARE(doc.pages[0].height, 7920);
    } else {
        QCOMPARE(doc.pages[0].paper, int(report::EnvelopeDL));
        QVERIFY(doc.pages[0].width > doc.pages[0].height); // landscape
    }
}


// The postal code has its own place in each engine, while the contact stands at the same one in
// both. The points are offsets inside the margins; the test adds 400 on both axes, so (2340, 360)
// is expected at (2740, 760) on the page.
void BulkMailPrintTest::verticalEnvelopes_data() {
    QTest::addColumn<bool>("xp");
    QTest::addColumn<QPoint>("zip");     // left, top inside the margins
    QTest::addColumn<QPoint>("contact");
    QTest::newRow("older engine") << false << QPoint(2340, 360) << QPoint(4500, 3330);
    QTest::newRow("newer engine") << true << QPoint(1260, 990) << QPoint(4500, 3330);
}

void BulkMailPrintTest::verticalEnvelopes() {
    QFETCH(bool, xp);
    QFETCH(QPoint, zip);
    QFETCH(QPoint, contact);
    customer(QStringLiteral("A1"), QStringLiteral("甲"), {}, {}, QStringLiteral("甲全銜"), QStringLiteral("100"),
             QStringLiteral("台北市1段"));
    customer(QStringLiteral("A2"), QStringLiteral("乙"), {}, {}, QStringLiteral("乙全銜"), QStringLiteral("200"),
             QStringLiteral("基隆市"));
    saveList({"A1", "A2"}, {"王", ""});
    MailPrintParams p;
    p.addressOrder = false;
    // Only the newer layout follows this setting: its pages come out as A4. The older one must
    // still give the Chou 3 envelope although the same parameters are passed.
    p.halfSheetPaper = QStringLiteral("9");
    std::unique_ptr<report::Report> r = CreateMailLayout(xp ? MailLayout::VerticalEnvelopeXp : MailLayout::VerticalEnvelope, p);
    const report::Document doc = r->run();
    QCOMPARE(doc.pages.size(), 2);
    const report::Page& first = doc.pages[0];
    for (const report::Item& i : first.items) {
        QVERIFY2(i.vertical, qPrintable(i.text)); // every field in the vertical face
        QCOMPARE(i.font.name, QStringLiteral("新細明體"));
    }
    const report::Item* z = findText(first, QStringLiteral("100"));
    QCOMPARE(QPoint(z->x, z->y), zip + QPoint(400, 400));
    const report::Item* c = findText(first, QStringLiteral("王  先生／小姐　啟"));
    QCOMPARE(QPoint(c->x, c->y), contact + QPoint(400, 400));
    // The postal code is the first line: the right-most column once the envelope stands upright.
    QVERIFY(z->y < findText(first, QStringLiteral("台北市1段"))->y);
    QVERIFY(z->y < findText(first, QStringLiteral("甲全銜"))->y);
    if (xp) { // laid out on the 8.5 × 5.5 in sheet, printed on the half-sheet paper set (A4)
        QCOMPARE(first.paper, int(report::A4));
        QCOMPARE(first.width, 11906);
        QCOMPARE(first.height, 16838);
    } else {
        QCOMPARE(first.paper, int(report::EnvelopeChou3));
        // 13323 twips are 235 mm, the long side of a Chou 3 envelope, so the page lies landscape.
        QCOMPARE(first.width, 13323);
    }
}

// The printer code picks the label's page size, and the sizes differ by no more than 15 twips, so
// they are compared exactly. An empty code must give the same size as "2". Each row also fixes the
// text direction, so both label layouts are covered.
void BulkMailPrintTest::rollLabels_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QSize>("page");
    QTest::newRow("LQ-570") << true << "1" << QSize(7704, 2160);
    QTest::newRow("DL-1250") << false << "3" << QSize(7712, 2175);
    QTest::newRow("LQ-670") << true << "2" << QSize(7712, 2160);
    QTest::newRow("no setting") << false << "" << QSize(7712, 2160);
}

void BulkMailPrintTest::rollLabels() {
    QFETCH(bool, vertical);
    QFETCH(QString, printer);
    QFETCH(QSize, page);
    customer(QStringLiteral("A1"), QStringLiteral("甲"), {}, {}, QStringLiteral("甲全銜"), QStringLiteral("100"),
             QStringLiteral("台北市"));
    customer(QStringLiteral("A2"), QStringLiteral("乙"), {}, {}, QString(), QStringLiteral("200"),
             QStringLiteral("基隆市"));
    saveList({"A1", "A2"});
    MailPrintParams p;
    p.addressOrder = false;
    p.labelLayout = printer;
    const report::Document doc = layOut(vertical ? MailLayout::VerticalLabel : MailLayout::HorizontalLabel, p);
    QCOMPARE(doc.pages.size(), 2); // a label a page
    QCOMPARE(QSize(doc.pages[0].width, doc.pages[0].height), page);
    const report::Item* zip = findText(doc.pages[0], QStringLiteral("100"));
    // The left margin is 600 and the top one 300, with the postal code 630 and 45 inside them. It
    // must stay horizontal even on the vertical label, where name and address are turned.
    QCOMPARE(QPoint(zip->x, zip->y), QPoint(600 + 630, 300 + 45));
    QVERIFY(!zip->vertical);
    const report::Item* name = findText(doc.pages[0], QStringLiteral("甲全銜　收"));
    QVERIFY(name);
    QCOMPARE(name->vertical, vertical);
    QCOMPARE(name->font.size, 14.0);
    QCOMPARE(findText(doc.pages[0], QStringLiteral("台北市"))->vertical, vertical);
    QVERIFY(findText(doc.pages[1], QStringLiteral("　收"))); // an empty name: the suffix alone
}

void BulkMailPrintTest::a4LabelsTwoAcross() {
    QStringList codes;
    // A sheet holds 2 by 11 = 22 labels, so 23 customers put exactly one label on a second page.
    // The postal code is made from the customer's code, which gives each label a unique text to be
    // found by; the address is the same on all of them.
    for (int i = 1; i <= 23; ++i) {
        const QString code = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
        customer(code, code, {}, {}, QStringLiteral("名") + code, QStringLiteral("Z") + code, QStringLiteral("址"));
        codes << code;
    }
    saveList(codes);
    MailPrintParams p;
    p.addressOrder = false;
    const report::Document doc = layOut(MailLayout::HorizontalLabelA4, p);
    QCOMPARE(doc.pages.size(), 2);
    // A label that is not on the page gives (-1, -1), so the comparison fails with a readable
    // value instead of dereferencing null.
    auto at = [&](int page, const QString& code) {
        const report::Item* i = findText(doc.pages[page], QStringLiteral("Z") + code);
        return i ? QPoint(i->x, i->y) : QPoint(-1, -1);
    };
    const int left = 300 + 630, top = 400 + 45;
    QCOMPARE(at(0, QStringLiteral("A01")), QPoint(left, top));
    QCOMPARE(at(0, QStringLiteral("A02")), QPoint(left + 5400, top)); // across first
    QCOMPARE(at(0, QStringLiteral("A03")), QPoint(left, top + 1440)); // then down
    // The 22nd label has index 21, which is row 21 / 2 = 10 and the right-hand column, hence ten
    // label heights of 1440 down and 5400 across.
    QCOMPARE(at(0, QStringLiteral("A22")), QPoint(left + 5400, top + 10 * 1440));
    QCOMPARE(at(1, QStringLiteral("A23")), QPoint(left, top)); // 22 a sheet
    QVERIFY(findText(doc.pages[0], QStringLiteral("名A01　收")));
    QCOMPARE(findText(doc.pages[0], QStringLiteral("址"))->w, 4770);
}

void BulkMailPrintTest::formLabelsFourAPage_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("firstTop");
    QTest::newRow("vertical") << true << 100;
    QTest::newRow("horizontal") << false << 0;
}

void BulkMailPrintTest::formLabelsFourAPage() {
    QFETCH(bool, vertical);
    QFETCH(int, firstTop);
    QStringList codes;
    // Nine labels at four a page fill two pages and leave one label on the third. The count of
    // texts starting with "Z" there must therefore be 1, as each label has one such postal code.
    for (int i = 1; i <= 9; ++i) {
        const QString code = QStringLiteral("A%1").arg(i);
        customer(code, code, {}, {}, QStringLiteral("名") + code, QStringLiteral("Z") + code, QStringLiteral("址"));
        codes << code;
    }
    saveList(codes);
    MailPrintParams p;
    p.addressOrder = false;
    const report::Document doc = layOut(vertical ? MailLayout::VerticalLabelXp : MailLayout::HorizontalLabelXp, p);
    QCOMPARE(doc.pages.size(), 3);
    // Four labels of 2140 make 8560, and with the vertical layout's first top of 100 they reach
    // exactly the page height of 8660. A larger label height or top would push the fourth label
    // off the page.
    QCOMPARE(QSize(doc.pages[0].width, doc.pages[0].height), QSize(7800, 8660));
    QCOMPARE(doc.pages[0].paper, int(report::EnvelopePrc5));
    int last = 0;
    for (const report::Item& i : doc.pages[2].items)
        last += i.text.startsWith(u'Z');
    QCOMPARE(last, 1);
    const report::Item* fourth = findText(doc.pages[0], QStringLiteral("ZA4"));
    // The fourth label starts three heights below the first, and its postal code lies 360 inside
    // it: 100 + 6420 + 360 = 6880 for the vertical layout and 6780 for the horizontal one.
    QCOMPARE(QPoint(fourth->x, fourth->y), QPoint(720, firstTop + 3 * 2140 + 360));
    // The suffix here follows two ordinary blanks, unlike the full-width space of the roll and A4
    // labels, so the texts are not interchangeable.
    const report::Item* name = findText(doc.pages[0], QStringLiteral("名A1  收"));
    QCOMPARE(name->font.size, 13.0);
    QCOMPARE(name->vertical, vertical);
}

void BulkMailPrintTest::twoStationsPrintTheirOwnLists() {
    for (int i = 0; i < 20; ++i) {
        customer(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("甲%1").arg(i));
        customer(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("乙%1").arg(i));
    }
    // The customers of both stations are stored beforehand, so they share one master table and
    // only the saved lists differ. Each station saves and prints its own list in five rounds,
    // which gives the two runs the chance to overlap. A row of the other station would show by its
    // name, as "甲" belongs to station 0 and "乙" to station 1.
    const QStringList results = testsupport::runTwoStations([](int station) {
        const QString prefix = station == 0 ? QStringLiteral("A") : QStringLiteral("B");
        QStringList codes;
        for (int i = 0; i < 20; ++i)
            codes << prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        QStringList wrong;
        for (int round = 0; round < 5; ++round) {
            saveList(codes);
            MailPrintParams p;
            p.addressOrder = false;
            const report::Document doc = layOut(MailLayout::ListXp, p);
            // A wrong row count or a foreign name is gathered as text and returned, so the
            // comparison at the end shows what went wrong. An empty list means that both stations
            // printed just their own 20 rows.
            if (doc.rows != 20) wrong << QStringLiteral("rows %1").arg(doc.rows);
            for (const report::Page& page : doc.pages)
                for (const QString& t : textsAt(page, 400 + 2385).mid(1))
                    if (!t.startsWith(station == 0 ? u'甲' : u'乙')) wrong << t;
        }
        return wrong;
    });
    QCOMPARE(results, QStringList{});
}

ZANTHE_TEST_CLASS(BulkMailPrintTest)
#include "bulk_mail_print_test.moc"
