// The code-table rosters as page models: selection, heading per page, count, geometry.

#include "core/rocdate.h"
#include "masters/bank_store.h"
#include "masters/code_rosters.h"
#include "masters/phrase_store.h"
#include "masters/product_store.h"
#include "master_rows.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace masters;
using namespace testsupport;

namespace {

// Pages count from 1, as in print. Callers take the first hit with value(0), which yields a
// default item when the text is missing, so the test fails on the comparison and does not read
// past the end.
QVector<report::Item> textsNamed(const report::Document& doc, int page, const QString& text) {
    QVector<report::Item> out;
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.text == text) out << it;
    return out;
}

// The texts of a page standing at one left edge, top to bottom.
QStringList detailTexts(const report::Document& doc, int page, int x) {
    // Items keep the order of the page's list; nothing is sorted here. The match on x is exact and
    // takes in headings and footer texts at the same edge, which is why some expected lists begin
    // with a column title.
    QStringList out;
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.x == x) out << it.text;
    return out;
}

// Codes are padded to four digits, so text order and number order agree: 0002 comes before 0010.
void addBanks(int n) {
    for (int i = 1; i <= n; ++i)
        insertValues(BankTable(), {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                                     QStringLiteral("銀行%1").arg(i), QStringLiteral("ACC%1").arg(i)});
}

} // namespace

// Each test fills a table, runs a roster object into a document and inspects the placed texts.
// Expected positions are written as page margin plus offset, so the margins `left` and `top` must
// match the roster under test: 300 for the bank roster, 400 for the other two.
class CodeRosterTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // This hides the base class's init, so it has to be called by hand, and first. The day is
    // pinned because the heading prints it: year 2015 appears as 104, which is 2015 - 1911.
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 15));
    }
    // Puts the common test day back before the base class cleans up, so the day pinned in init
    // does not leak into other tests.
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    void bankOneRecord() {
        addBanks(3);
        // With "-8" as the first argument the second one names the single record to print, so two
        // of the three banks must stay out.
        BankRoster r("-8", "0002", "大成印刷");
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.rows, 1);
        const int left = 300, top = 400;
        QCOMPARE(textsNamed(doc, 1, "大成印刷").value(0).rect(), QRect(left + 360, top, 10440, 540));
        QCOMPARE(textsNamed(doc, 1, "銀行名冊資料表").value(0).rect(),
                 QRect(left + 4050, top + 540, 3060, 540));
        QCOMPARE(textsNamed(doc, 1, "104/08/15").value(0).rect(), QRect(left + 1620, top + 1425, 1080, 355));
        // The heading takes 2280 units and the first detail row starts below it, with its text 75
        // further down.
        QCOMPARE(textsNamed(doc, 1, "0002").value(0).rect(), QRect(left + 450, top + 2280 + 75, 1620, 355));
        QCOMPARE(textsNamed(doc, 1, "ACC2").value(0).x, left + 7920);
        QCOMPARE(detailTexts(doc, 1, left + 10080), QStringList{"1"}); // page number
        // The footer: "合　　計：" 1 "件" under the one line.
        const report::Item total = textsNamed(doc, 1, "合　　計：").value(0);
        // One row of 465 lies between heading and footer, and the text stands 60 below that: 400 +
        // 2280 + 465 + 60 = 3205.
        QCOMPARE(total.y, top + 2280 + 465 + 60);
        // The print date in the heading shares this left edge, so the count is the last text found
        // there.
        QCOMPARE(detailTexts(doc, 1, left + 1620).last(), QString("1"));
        QCOMPARE(textsNamed(doc, 1, "件").size(), 1);
    }

    void bankRangeInOrder() {
        addBanks(5);
        BankRoster r("0002", "0004", "大成印刷");
        const report::Document doc = r.run();
        // Both ends of the range belong to it, so 0002 to 0004 gives three rows.
        QCOMPARE(detailTexts(doc, 1, 300 + 450), (QStringList{"0002", "0003", "0004"}));
        QCOMPARE(int(r.RowCounter), 3);
    }

    void longBankRosterRepeatsHeading() {
        addBanks(60);
        // "-9" selects the whole table, and the second argument is left empty.
        BankRoster r("-9", "", "大成印刷");
        const report::Document doc = r.run();
        QVERIFY(doc.pages.size() >= 2);
        for (int p = 1; p <= doc.pages.size(); ++p) {
            QCOMPARE(textsNamed(doc, p, "銀行名冊資料表").size(), 1);
            QCOMPARE(detailTexts(doc, p, 300 + 10080), QStringList{QString::number(p)});
        }
        QCOMPARE(r.PageCounter, int(doc.pages.size()));
        // The total stands on the last page. The exact match cannot hit the sixtieth bank, whose
        // texts are 0060, 銀行60 and ACC60.
        QCOMPARE(textsNamed(doc, int(doc.pages.size()), "60").size(), 1);
        QCOMPARE(doc.rows, 60);
    }

    void phraseRangeIsText() {
        // The codes go in out of order, so the sorted list below has to come from the roster's own
        // selection.
        for (const char* c : {"A-001", "A-017", "B-001", "A-999"})
            insertValues(PhraseTable(),
                           {QString(c).startsWith('A') ? "A-印名" : "B-版別", c, "月曆", "備"});
        PhraseRoster r("A-001", "A-999", "大成印刷");
        const report::Document doc = r.run();
        const int left = 400, top = 400;
        // B-001 sorts after A-999 as text and so falls outside the range. The first entry is the
        // column title, which stands at the same edge.
        QCOMPARE(detailTexts(doc, 1, left + 1890), (QStringList{"代　　號", "A-001", "A-017", "A-999"}));
        QCOMPARE(textsNamed(doc, 1, "片語名冊資料表").value(0).rect(),
                 QRect(left + 3960, top + 540, 2970, 540));
        QCOMPARE(textsNamed(doc, 1, "內　　　　　　　　容").value(0).x, left + 3510);
        QCOMPARE(textsNamed(doc, 1, "A-印名").value(0).rect(), QRect(left + 90, top + 2280 + 75, 1710, 315));
        QCOMPARE(int(r.RowCounter), 3);
    }

    void productFormats() {
        insertValues(ProductTable(), {"P1", "1040819", "紙袋", "12.5", ""});
        insertValues(ProductTable(), {"P2", "", "信封", "1234", ""});
        ProductRoster r("-9", "", "大成印刷");
        const report::Document doc = r.run();
        const int left = 400;
        // The stored 1040819 is printed with slashes. Prices get two decimals and a thousands
        // separator, so 12.5 becomes 12.50 and 1234 becomes 1,234.00.
        QCOMPARE(textsNamed(doc, 1, "104/08/19").value(0).x, left + 2430);
        QCOMPARE(textsNamed(doc, 1, "12.50").value(0).rect().left(), left + 9360);
        QCOMPARE(textsNamed(doc, 1, "1,234.00").size(), 1);
        // Lists everything at this edge from company name to footer, so a stray or missing text in
        // the column fails the test as well as a wrong code.
        QCOMPARE(detailTexts(doc, 1, left + 180),
                 (QStringList{"大成印刷", "印表日期：", "品   名   代   號", "P1", "P2", "合　　計："}));
    }
};

ZANTHE_TEST_CLASS(CodeRosterTest)

#include "code_rosters_test.moc"
