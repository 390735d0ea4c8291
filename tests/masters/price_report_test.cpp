// The price-list roster's page model: one group per customer on its own pages, the page
// number restarting at 1 for each customer, and the count of lines under each list.

#include "masters/price_reports.h"
#include "masters/price_store.h"
#include "report/report.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

namespace {
// Reads a printed value as the text right after its label. Only the first match counts, and a
// label that is missing or last gives an empty string.
QString after(const QStringList& texts, const QString& label) {
    const qsizetype i = texts.indexOf(label);
    return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QString();
}
} // namespace

class PriceReportTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The page counts below depend on the paper size, so it is fixed once for the whole class.
    void initTestCase() { report::setDefaultPaper(report::A4); }
    // This hides the base class's init(), so it has to call it, and before the inserts. The
    // customers' own names differ from the names saved with the price lists.
    void init() {
        DbTestCase::init();
        for (const char* code : {"C1", "C2"})
            testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                                   QStringList{QString::fromUtf8(code), QStringLiteral("客戶")});
    }
    void groupsPerCustomerWithOwnPageNumbers();
    void amountsAndBands();
    void singleListOnly();
};

void PriceReportTest::groupsPerCustomerWithOwnPageNumbers() {
    QVector<masters::PriceLine> many;
    // The bands run 10 to 19, 20 to 29 and so on up to 450 to 459, so none overlap. 45 lines are
    // more than one page holds.
    for (int i = 1; i <= 45; ++i)
        many << masters::PriceLine{"8K", "車", QString::number(i * 10), QString::number(i * 10 + 9), "1", ""};
    masters::savePriceList({"C1", "甲公司", many});
    masters::savePriceList({"C2", "乙公司", {{"4K", "車", "1", "9", "2", ""}, {"2K", "車", "1", "9", "3", ""}}});
    // With these arguments every saved list is printed: 45 lines for C1 and 2 for C2 make 47 rows,
    // on two pages and one.
    masters::PriceRoster roster("-9", "", "測試印刷公司");
    const report::Document doc = roster.run();
    QCOMPARE(doc.rows, 47);
    QCOMPARE(doc.pages.size(), 3);
    const QStringList p1 = doc.texts(1), p2 = doc.texts(2), p3 = doc.texts(3);
    QVERIFY(p1.contains("測試印刷公司"));
    QVERIFY(p1.contains("單價名冊資料表"));
    QCOMPARE(after(p1, "頁　　次："), QStringLiteral("1"));
    QCOMPARE(after(p1, "客戶名稱："), QStringLiteral("C1"));
    // The list goes on overleaf, so its total must not appear yet.
    QVERIFY(!p1.contains("合　　計："));
    // The customer's second page repeats the headings with page 2 and ends the list.
    QCOMPARE(after(p2, "頁　　次："), QStringLiteral("2"));
    QCOMPARE(after(p2, "客戶名稱："), QStringLiteral("C1"));
    QCOMPARE(after(p2, "合　　計："), QStringLiteral("45"));
    // The unit is printed as a text of its own after the count, so the number serves as the label
    // here.
    QCOMPARE(after(p2, "45"), QStringLiteral("件"));
    // The next customer starts on a new page numbered 1.
    QCOMPARE(after(p3, "頁　　次："), QStringLiteral("1"));
    QCOMPARE(after(p3, "客戶名稱："), QStringLiteral("C2"));
    QCOMPARE(after(p3, "合　　計："), QStringLiteral("2"));
}

void PriceReportTest::amountsAndBands() {
    // The higher band is saved first on purpose. Sorted as text "1000" would also come before
    // "500", so only a numeric sort puts 500 first.
    masters::savePriceList({"C1", "甲", {{"8K", "令　數", "1000", "4999", "1234.5", "大"},
                                         {"8K", "令　數", "500", "999", "0.125", ""}}});
    masters::PriceRoster roster("-8", "C1", "公司");
    const QStringList t = roster.run().texts(1);
    const qsizetype first = t.indexOf("500 ～ 999");
    QVERIFY(first >= 0);
    // The price follows its band. 0.125 keeps all three decimals, while 1234.5 gains a thousands
    // separator but no extra zeros.
    QCOMPARE(t[first + 1], QStringLiteral("0.125"));
    const qsizetype second = t.indexOf("1,000 ～ 4,999");
    QVERIFY(second > first); // numeric order of the bands
    QCOMPARE(t[second + 1], QStringLiteral("1,234.5"));
}

void PriceReportTest::singleListOnly() {
    masters::savePriceList({"C1", "甲", {{"8K", "車", "1", "9", "1", ""}}});
    masters::savePriceList({"C2", "乙", {{"8K", "車", "1", "9", "1", ""}}});
    // With "-8" the second argument picks one customer, so C1's list stays out although it is
    // saved.
    masters::PriceRoster one("-8", "C2", "公司");
    const report::Document doc = one.run();
    QCOMPARE(doc.rows, 1);
    QCOMPARE(after(doc.texts(1), "客戶名稱："), QStringLiteral("C2"));
    // C1 and C2 both have lists, yet these arguments match neither, and the document must then be
    // empty.
    masters::PriceRoster none("C3", "C1", "公司");
    QVERIFY(none.run().isEmpty());
}

ZANTHE_TEST_CLASS(PriceReportTest)
#include "price_report_test.moc"
