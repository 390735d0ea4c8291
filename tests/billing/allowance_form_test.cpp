// The four-copy certificate form on the page model: two pages a certificate with the
// copies at their offsets, the date line, the seller's digit boxes, line cells alike in
// every copy with zero amounts blank, and a fresh page for every certificate.

#include "billing/allowance_form.h"
#include "billing/allowance_store.h"
#include "core/rocdate.h"
#include "receipt_fixtures.h"
#include "report/page.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using billing::AllowanceForm;
using billing::Certificate;
using billing::CertificateLine;

namespace {
// The day part of the certificate numbers. The certificates themselves are dated 1040315, so the
// date line cannot pass by showing the day out of the number.
const QString kFormDay = QStringLiteral("1151217");
constexpr int kTop = 500, kLeft = 200, kCut = 15838; // margins; the band breaks after copy B

Certificate formCertificate(const QString& number, const QString& sellerTax, int lines) {
    Certificate c;
    c.流水單號 = number;
    c.日期 = QStringLiteral("1040315");
    c.party[0] = {"S1", "賣", "賣方甲股份有限公司", "台北市中正路1號", sellerTax};
    c.party[1] = {"B1", "買", "買方乙有限公司", "新北市板橋區", "87654321"};
    c.作業人員代號 = QStringLiteral("E1");
    c.作業人員 = QStringLiteral("王");
    for (int i = 1; i <= lines; ++i) {
        CertificateLine l;
        l.聯式 = QStringLiteral("3");
        l.年 = QStringLiteral("115");
        l.月 = QStringLiteral("12");
        l.日 = QStringLiteral("0%1").arg(i);
        l.字軌 = QStringLiteral("AB");
        l.號碼 = QStringLiteral("1234567%1").arg(i);
        l.品名 = QStringLiteral(" 品 名%1 ").arg(i);
        l.數量 = i == 2 ? 0 : i == 3 ? 4 : i;
        l.單價 = i == 3 ? 12.5 : 1234567;
        l.金額 = l.數量 * l.單價;
        l.應稅 = QStringLiteral("V");
        l.稅額 = billing::CertificateLineTax(core::Exact(l.金額), l.應稅).toDouble();
        c.lines << l;
    }
    return c;
}

// The print rows have to be filled before the form runs, as the form prints from them; the same
// range goes to both.
report::Document printed(const billing::CertificateRange& range) {
    billing::fillCertificatePrintRows(range);
    AllowanceForm form(range);
    return form.run();
}

// Where a text stands: "page:x,y", every place it is printed.
QStringList placesOf(const report::Document& doc, const QString& text) {
    // Pages count from 1 here. The places come in the order of the document's items, and the tests
    // compare the lists in that order.
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const report::Item& it : doc.pages[p].items)
            if (it.type == report::Item::Text && it.text == text)
                out << QStringLiteral("%1:%2,%3").arg(p + 1).arg(it.x).arg(it.y);
    return out;
}

// The text of the item at a form position of a copy, "" when nothing prints there.
QString textAt(const report::Document& doc, int copy, int left, int top) {
    // A height below kCut stands on the first page under its top margin; from kCut on it is
    // counted anew from the top margin of the second, so 15838 itself lands at y 500 of page 2.
    const int y = AllowanceForm::kCopyOffset[copy] + top;
    const int page = y < kCut ? 0 : 1;
    const int py = kTop + (page == 0 ? y : y - kCut);
    // Both coordinates must match exactly, so a text moved by one unit reads as nothing printed.
    // Only pages 0 and 1 are looked at: the document must have both, and with several certificates
    // this sees the first.
    for (const report::Item& it : doc.pages[page].items)
        if (it.type == report::Item::Text && it.x == kLeft + left && it.y == py) return it.text;
    return {};
}

// The same conversion as in textAt, written the way placesOf writes a place, so that whole lists
// can be compared.
QString place(int copy, int left, int top) {
    const int y = AllowanceForm::kCopyOffset[copy] + top;
    return y < kCut ? QStringLiteral("1:%1,%2").arg(kLeft + left).arg(kTop + y)
                    : QStringLiteral("2:%1,%2").arg(kLeft + left).arg(kTop + y - kCut);
}
} // namespace

class AllowanceFormTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // The base sets up first, then the rows go in. The save refuses a party code that no
        // customer or vendor has, so S1 and B1 must exist before a test saves.
        testsupport::DbTestCase::init();
        receiptfixtures::customer(QStringLiteral("S1"), QStringLiteral("賣"));
        receiptfixtures::customer(QStringLiteral("B1"), QStringLiteral("買"));
        testsupport::insertRow(QStringLiteral("業務資料"), QStringList{"業務員代號", "業務員名稱"},
                               QStringList{"E1", "王小明"});
    }
    void oneCertificateTwoPagesFourCopies();
    void dateLine_data();
    void dateLine();
    void digitBoxes_data();
    void digitBoxes();
    void lineCellsAlikeAndZeroBlank();
    void sixthLineNotShown();
    void certificatesNeverSharePage();
};

void AllowanceFormTest::oneCertificateTwoPagesFourCopies() {
    billing::saveCertificate(formCertificate(kFormDay + "001", "12345678", 3));
    // The second certificate is there to be left out: "-8" prints the one number given, so the
    // document stays at two pages.
    billing::saveCertificate(formCertificate(kFormDay + "002", "12345678", 1));
    const report::Document doc = printed({"-8", kFormDay + "001"});
    QCOMPARE(doc.pages.size(), 2);
    for (const report::Page& p : doc.pages) {
        // A4 in twips: 210 x 297 mm at 1440 to the inch.
        QCOMPARE(p.width, 11906);
        QCOMPARE(p.height, 16838);
        QCOMPARE(p.paper, int(report::A4));
    }
    const char* names[] = {"第\n一\n聯", "第\n二\n聯", "第\n三\n聯", "第\n四\n聯"};
    const char* notes[] = {"交付原銷貨人作為銷項稅額之扣減憑證。", "交付原銷貨人作為記帳憑證。",
                           "由進貨人作為進項稅額之扣減憑證。", "由進貨人作為記帳憑證。"};
    for (int copy = 0; copy < 4; ++copy) {
        // placesOf lists each place of the text, so one expected place also shows that a copy's
        // name stands on no other copy.
        QCOMPARE(placesOf(doc, QString::fromUtf8(names[copy])), QStringList{place(copy, 10719, 1894)});
        // The note runs down the page as one text with a line break between its characters, so the
        // expected text is built the same way.
        QStringList chars;
        for (QChar c : QString::fromUtf8(notes[copy]))
            chars << QString(c);
        QCOMPARE(placesOf(doc, chars.join(u'\n')), QStringList{place(copy, 10719, 2865)});
        QCOMPARE(textAt(doc, copy, 1515, 1200), QStringLiteral("賣方甲股份有限公司"));
        QCOMPARE(textAt(doc, copy, 3260, 5976), QStringLiteral("87654321")); // buyer tax number as one text
        // The sum of the three lines before tax: 1,234,567 + 0 + 50.
        QCOMPARE(textAt(doc, copy, 7095, 4950), QStringLiteral("1,234,617"));
    }
    QCOMPARE(placesOf(doc, QStringLiteral("營業人")).size(), 4);
    // The certificate number itself never prints.
    QVERIFY(placesOf(doc, kFormDay + "001").isEmpty());
}

void AllowanceFormTest::dateLine_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("line");
    QTest::newRow("104") << "1040315"
                         << "中華民國 104 年 03 月 15 日";
    // The year loses its leading zero; month and day keep theirs.
    QTest::newRow("leading zero year") << "0990101"
                                       << "中華民國 99 年 01 月 01 日";
}

void AllowanceFormTest::dateLine() {
    QFETCH(QString, date);
    QFETCH(QString, line);
    Certificate c = formCertificate(kFormDay + "001", "12345678", 1);
    c.日期 = date;
    billing::saveCertificate(c);
    // "-9" takes all stored certificates, here the one just saved.
    const report::Document doc = printed({"-9", {}});
    QStringList expected;
    for (int copy = 0; copy < 4; ++copy)
        expected << place(copy, 5640, 1545);
    QCOMPARE(placesOf(doc, line), expected);
}

void AllowanceFormTest::digitBoxes_data() {
    QTest::addColumn<QString>("tax");
    QTest::newRow("eight") << "12345678";
    QTest::newRow("seven") << "1234567";
    QTest::newRow("none") << "";
}

void AllowanceFormTest::digitBoxes() {
    QFETCH(QString, tax);
    billing::saveCertificate(formCertificate(kFormDay + "001", tax, 1));
    const report::Document doc = printed({"-8", kFormDay + "001"});
    // Box n starts at 1500 + 480 * n, the last at 4860. Digits fill from the left: a seven-digit
    // number leaves the eighth box without a text, and an empty one leaves all eight so.
    for (int copy = 0; copy < 4; ++copy)
        for (int box = 0; box < 8; ++box)
            QCOMPARE(textAt(doc, copy, 1500 + 480 * box, 750),
                     box < tax.size() ? QString(tax[box]) : QString());
}

void AllowanceFormTest::lineCellsAlikeAndZeroBlank() {
    billing::saveCertificate(formCertificate(kFormDay + "001", "12345678", 3));
    const report::Document doc = printed({"-8", kFormDay + "001"});
    // Tops of the five line rows, then the lefts of the 14 cells in a row. Cells are gathered row
    // by row, so cell c of row r is copyA[14 * r + c].
    const int rows[] = {2745, 3180, 3615, 4035, 4455};
    const int lefts[] = {135, 420, 750, 1035, 1320, 1890, 2955, 5355, 6270, 7095, 8670, 9780, 10065, 10350};
    QStringList copyA;
    for (int r : rows)
        for (int l : lefts)
            copyA << textAt(doc, 0, l, r);
    // The tax is 5% of 1,234,567 = 61,728.35, rounded to 61,728.
    QCOMPARE(copyA.mid(0, 14), (QStringList{"3", "115", "12", "01", "AB", "12345671", "品 名1", "1",
                                            "1,234,567", "1,234,567", "61,728", "V", "", ""}));
    // 數量 0: its amount, quantity and tax print blank; the price still prints.
    QCOMPARE(copyA.mid(14, 14), (QStringList{"3", "115", "12", "02", "AB", "12345672", "品 名2", "",
                                             "1,234,567", "", "", "V", "", ""}));
    // Third row, ninth cell: the price keeps its decimal and is not padded to two places.
    QCOMPARE(copyA[28 + 8], QStringLiteral("12.5"));
    QCOMPARE(copyA.mid(42), QStringList(28, QString())); // rows 4 and 5 empty
    for (int copy = 1; copy < 4; ++copy) {
        QStringList other;
        for (int r : rows)
            for (int l : lefts)
                other << textAt(doc, copy, l, r);
        QCOMPARE(other, copyA);
    }
}

void AllowanceFormTest::sixthLineNotShown() {
    billing::saveCertificate(formCertificate(kFormDay + "001", "12345678", 5));
    // Put straight into the table, past saveCertificate. Six lines make ten print slots in the
    // store, yet the form must stay at two pages.
    testsupport::insertRow("折讓證明單明細", QStringList{"品名", "流水單號", "序"},
                           QVariantList{"第六", kFormDay + "001", 6});
    const report::Document doc = printed({"-8", kFormDay + "001"});
    QCOMPARE(doc.pages.size(), 2);
    QVERIFY(placesOf(doc, QStringLiteral("第六")).isEmpty());
    QCOMPARE(placesOf(doc, QStringLiteral("品 名5")).size(), 4);
}

void AllowanceFormTest::certificatesNeverSharePage() {
    billing::saveCertificate(formCertificate(kFormDay + "001", "11111111", 3));
    billing::saveCertificate(formCertificate(kFormDay + "002", "22222222", 1));
    // A range of two numbers includes both ends.
    const report::Document doc = printed({kFormDay + "001", kFormDay + "002"});
    QCOMPARE(doc.pages.size(), 4);
    // The second certificate starts at the top of page 3 and shows none of the first's lines.
    QCOMPARE(placesOf(doc, QStringLiteral("品 名3")).size(), 4);
    // A place begins with its page number, so this holds the first certificate's third line to
    // pages 1 and 2.
    for (const QString& where : placesOf(doc, QStringLiteral("品 名3")))
        QVERIFY2(where.startsWith(u'1') || where.startsWith(u'2'), qPrintable(where));
    // Page 3 carries two copies of the second certificate: 2 x 8 digit boxes, each "2". Boxes are
    // picked out by bold Arial, so any other text in that font on the page would fail the
    // comparison.
    QStringList digits;
    for (const report::Item& it : doc.pages[2].items)
        if (it.font.name == u"Arial" && it.font.bold) digits << it.text;
    QCOMPARE(digits, QStringList(16, QStringLiteral("2")));
    QCOMPARE(placesOf(doc, QStringLiteral("第\n一\n聯")),
             (QStringList{QStringLiteral("1:%1,%2").arg(kLeft + 10719).arg(kTop + 1894),
                          QStringLiteral("3:%1,%2").arg(kLeft + 10719).arg(kTop + 1894)}));
}

ZANTHE_TEST_CLASS(AllowanceFormTest)
#include "allowance_form_test.moc"
