// What the purchase documents print where: the purchase order's pages, headings and
// footer blocks, the two lists' headings, first-line fields and totals, and the
// purchase-order workbook read back cell by cell.

#include "report/format.h"
#include "report/output.h"
#include "report/page.h"
#include "stock/purchase_print_reports.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QFile>
#include <QTest>

namespace p = stock::purchases;
using p::PurchasePrintOptions;

namespace {

// Rows of one purchase as 採購單查詢 gives them: `lines` lines "M<i>" (quantity i+1,
// price 10) padded with blank rows to whole pages of `perPage`.
QVector<QStringList> orderRows(const QString& number, int lines, int perPage, const QString& postcode = "100",
                               const QString& buyer = "林採購") {
    QVector<QStringList> rows;
    const int total = lines == 0 ? perPage : (lines + perPage - 1) / perPage * perPage;
    for (int i = 0; i < total; ++i) {
        QStringList r(p::kPoColumnCount);
        r[p::kPoNumber] = number;
        r[p::kPoDate] = "1040815";
        r[p::kPoVendor] = "V1";
        r[p::kPoVendorName] = "甲紙行股份有限公司";
        r[p::kPoContact] = "王小明";
        r[p::kPoPhone] = "02-5";
        r[p::kPoFax] = "02-9";
        r[p::kPoTaxId] = "12345678";
        r[p::kPoAddress] = "中正路1號";
        r[p::kPoPostcode] = postcode;
        r[p::kPoBuyer] = buyer;
        r[p::kPoInvoice] = "AB1";
        r[p::kPoRemark] = "急件";
        r[p::kPoTotal] = "1234.6";
        r[p::kPoTax] = "61.7";
        r[p::kPoGrandTotal] = "1296.3";
        if (i < lines) {
            r[p::kPoCode] = QStringLiteral("M%1").arg(i);
            r[p::kPoName] = QStringLiteral("材料%1").arg(i);
            r[p::kPoQuantity] = QString::number(i + 1);
            r[p::kPoUnit] = "張";
            r[p::kPoPrice] = "10";
            r[p::kPoAmount] = QString::number((i + 1) * 10);
        }
        rows << r;
    }
    return rows;
}

PurchasePrintOptions orderOptions(int perPage = 6, bool halfSheet = true) {
    PurchasePrintOptions o;
    o.linesPerPage = perPage;
    o.halfSheet = halfSheet;
    o.letterhead = {"請款公司", "台北市", "02-1", "02-2"};
    return o;
}

// Texts printed at one left edge of a page (absolute twips), top to bottom; in the six
// line rows of a half sheet only when `rows`.
QStringList textsAt(const report::Document& doc, int page, int x, bool rows = false) {
    QStringList out;
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && it.x == x && !it.text.isEmpty() &&
            (!rows || (it.y >= 400 + 3030 && it.y < 400 + 3030 + 6 * 270)))
            out << it.text;
    return out;
}
// The page number: the text right of "頁　　次:".
QString pageNumber(const report::Document& doc, int page) {
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && it.x == 200 + 9190 && it.y == 400 + 1000) return it.text;
    return {};
}

// Left edges: margin 200 plus the control's left.
constexpr int kTotals = 200 + 9500, kItems = 200 + 1630, kQuantityTotal = 200 + 4150;
constexpr int kPrice = 200 + 8280, kQuantity = 200 + 6390, kAddress = 200 + 1180, kBuyerCaption = 200 + 90;

} // namespace

class PurchaseOrderLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void continuedPurchaseThenAnother() {
        QVector<QStringList> rows = orderRows("115120001", 7, 6);
        rows += orderRows("115120002", 1, 6);
        const report::Document doc = p::PurchaseOrderReport(rows, orderOptions())->run();
        QCOMPARE(doc.pages.size(), 3);
        // Page 1: six lines, the continuation mark, no counts.
        QCOMPARE(pageNumber(doc, 1), QStringLiteral("1"));
        QCOMPARE(textsAt(doc, 1, kTotals), (QStringList{"續", "下", "頁"}));
        QCOMPARE(textsAt(doc, 1, kItems), QStringList{});
        QCOMPARE(textsAt(doc, 1, kQuantity, true), (QStringList{"1", "2", "3", "4", "5", "6"}));
        // Page 2: line 7, five blank rows, the purchase's totals.
        QCOMPARE(pageNumber(doc, 2), QStringLiteral("2"));
        QCOMPARE(textsAt(doc, 2, kQuantity, true), QStringList{"7"});
        QCOMPARE(textsAt(doc, 2, kItems), QStringList{"7"});
        QCOMPARE(textsAt(doc, 2, kQuantityTotal), QStringList{"28"});
        QCOMPARE(textsAt(doc, 2, kTotals), (QStringList{"1,235", "62", "1,296"}));
        // The next purchase starts its own page numbers and counts.
        QCOMPARE(pageNumber(doc, 3), QStringLiteral("1"));
        QCOMPARE(textsAt(doc, 3, kItems), QStringList{"1"});
        QVERIFY(doc.texts(3).contains("115120002"));
        QVERIFY(doc.texts(1).contains("請款公司"));
        QVERIFY(doc.texts(1).contains("台北市　TEL：02-1　FAX：02-2"));
        QVERIFY(doc.texts(1).contains("104/08/15"));
        if (const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR"); !dir.isEmpty())
            report::pageImage(doc.pages[1], 96).save(dir + QStringLiteral("/purchase_order.png"));
    }

    // Lines of a and b on a half unit or adding past 15 digits: the purchase's quantity total
    // prints every digit of a + b.
    void quantityTotalOnTheDigits() {
        for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
            QVector<QStringList> rows = orderRows("115120001", 2, 6);
            rows[0][p::kPoQuantity] = a;
            rows[1][p::kPoQuantity] = b;
            const report::Document doc = p::PurchaseOrderReport(rows, orderOptions())->run();
            QCOMPARE(textsAt(doc, 1, kQuantityTotal) << testsupport::pairName({a, b}),
                     (QStringList{testsupport::figureSum(a, b), testsupport::pairName({a, b})}));
        }
    }

    void pageSizes_data() {
        QTest::addColumn<bool>("halfSheet");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::newRow("half sheet") << true << 6 << 13 << 3;
        QTest::newRow("A4") << false << 35 << 36 << 2;
    }
    void pageSizes() {
        QFETCH(bool, halfSheet);
        QFETCH(int, perPage);
        QFETCH(int, lines);
        QFETCH(int, pages);
        report::setDefaultPaper(report::A4);
        const report::Document doc =
            p::PurchaseOrderReport(orderRows("1", lines, perPage), orderOptions(perPage, halfSheet))->run();
        QCOMPARE(doc.pages.size(), pages);
        for (const report::Page& page : doc.pages) {
            QCOMPARE(page.width, halfSheet ? 12240 : 11906);
            QCOMPARE(page.height, halfSheet ? 7920 : 16838);
        }
        // Every page's last row carries the footer block, which ends inside the paper.
        for (int i = 1; i <= pages; ++i)
            QVERIFY(doc.texts(i).contains("經　辦:"));
        // The half-sheet paper setting: 中一刀 prints the same pages on A5, turned (upright its
        // right side would fall past the paper), A4 ignores it.
        PurchasePrintOptions o = orderOptions(perPage, halfSheet);
        o.halfSheetPaper = "11";
        const report::Document asked = p::PurchaseOrderReport(orderRows("1", lines, perPage), o)->run();
        QCOMPARE(asked.pages.size(), pages);
        QCOMPARE(asked.pages[0].paper, halfSheet ? 11 : 0);
        QCOMPARE(asked.pages[0].height, halfSheet ? 8391 : 16838);
    }

    void withoutPricesAndZeros() {
        QVector<QStringList> rows = orderRows("1", 3, 6);
        rows[0][p::kPoPrice] = "0.00";
        rows[1][p::kPoQuantity] = "0";
        rows[2][p::kPoPrice] = "12.50";
        report::Document doc = p::PurchaseOrderReport(rows, orderOptions())->run();
        QCOMPARE(textsAt(doc, 1, kPrice, true), (QStringList{"10", "12.5"}));
        QCOMPARE(textsAt(doc, 1, kQuantity, true), (QStringList{"1", "3"}));
        // A row with a code still counts, though its quantity prints empty.
        QCOMPARE(textsAt(doc, 1, kItems), QStringList{"3"});
        PurchasePrintOptions o = orderOptions();
        o.output = p::PurchaseOutput::OrderWithoutPrices;
        doc = p::PurchaseOrderReport(orderRows("1", 7, 6), o)->run();
        for (int page = 1; page <= 2; ++page) {
            QCOMPARE(textsAt(doc, page, kPrice, true), QStringList{});
            QCOMPARE(textsAt(doc, page, kTotals), QStringList{});
        }
        QCOMPARE(textsAt(doc, 2, kItems), QStringList{"7"});
        QCOMPARE(textsAt(doc, 2, kQuantityTotal), QStringList{"28"});
    }

    void postcodeAndPurchaser_data() {
        QTest::addColumn<QString>("postcode");
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("caption");
        QTest::newRow("both") << "100" << "林採購" << "100 中正路1號" << true;
        QTest::newRow("neither") << "" << "" << "中正路1號" << false;
    }
    void postcodeAndPurchaser() {
        QFETCH(QString, postcode);
        QFETCH(QString, buyer);
        QFETCH(QString, address);
        QFETCH(bool, caption);
        const report::Document doc = p::PurchaseOrderReport(orderRows("1", 1, 6, postcode, buyer), orderOptions())->run();
        QVERIFY(textsAt(doc, 1, kAddress).contains(address));
        QCOMPARE(textsAt(doc, 1, kBuyerCaption).contains("採購人員:"), caption);
    }
};

namespace {

db::ListRows detailRows(int purchases, int linesEach) {
    db::ListRows rows;
    rows.columns = QStringList{"入庫單號", "日期", "廠商代號", "廠商簡稱", "材料代號", "材料名稱", "數量"};
    for (int n = 0; n < purchases; ++n)
        for (int i = 0; i < linesEach; ++i)
            rows.rows << QVariantList{QStringLiteral("P%1").arg(n), "1151201", "V1", "甲紙行",
                                      QStringLiteral("M%1").arg(i), "紙", "2.6"};
    return rows;
}

PurchasePrintOptions listOptions() {
    PurchasePrintOptions o;
    o.output = p::PurchaseOutput::DetailList;
    o.dateFrom = "";
    o.dateTo = "9999999";
    o.letterhead.name = "請款公司";
    return o;
}

int rulesAcross(const report::Document& doc, int page) {
    int n = 0;
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Line && it.w == 10620 && it.h == 0) ++n;
    return n;
}

} // namespace

class PurchaseListLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detailListAcrossPages() {
        const report::Document doc = p::PurchaseDetailListReport(detailRows(2, 40), listOptions())->run();
        QVERIFY(doc.pages.size() >= 3);
        // The number, date and vendor print on each purchase's first line only, not again
        // at the top of the next page.
        int numbers = 0;
        for (int page = 1; page <= doc.pages.size(); ++page) {
            numbers += int(doc.texts(page).count("P0") + doc.texts(page).count("P1"));
            QVERIFY(doc.texts(page).contains("999/99/99"));
            QVERIFY(doc.texts(page).contains(QString::number(page)));
            QVERIFY(doc.texts(page).contains("請款公司"));
        }
        QCOMPARE(numbers, 2);
        QVERIFY(!doc.texts(2).contains("P0"));
        // Quantities print with the decimals they hold; the footer counts lines and sums them.
        QVERIFY(doc.texts(1).contains("2.6"));
        const QStringList last = doc.texts(int(doc.pages.size()));
        QVERIFY(last.contains("80"));
        QVERIFY(last.contains("208"));
        // A rule closes each purchase: two headings' rules a page, the purchases' and the footer's.
        int rules = 0;
        for (int page = 1; page <= doc.pages.size(); ++page)
            rules += rulesAcross(doc, page) - 2;
        QCOMPARE(rules, 3);
    }

    // Lines of a and b, as the purchase's text column keeps them, on a half of the second place
    // or adding past 15 digits: the list's sum is a + b to two places.
    void quantitySumOnTheDigits() {
        for (const auto& [a, b] : testsupport::printedTotalPairs(2)) {
            db::ListRows rows = detailRows(1, 2);
            rows.rows[0][6] = a;
            rows.rows[1][6] = b;
            const QStringList t = p::PurchaseDetailListReport(rows, listOptions())->run().texts(1);
            QCOMPARE(
                t.mid(t.indexOf(QStringLiteral("合　　計：")), 4) << testsupport::pairName({a, b}),
                (QStringList{"合　　計：", "2", "件",
                             report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0.##")),
                             testsupport::pairName({a, b})}));
        }
    }

    void summaryCountsMaterials() {
        db::ListRows rows;
        rows.columns = QStringList{"材料代號", "材料名稱", "數量"};
        rows.rows << QVariantList{"A", "銅版紙", 1234.4} << QVariantList{"B", "油墨", 2.0};
        PurchasePrintOptions o = listOptions();
        o.dateFrom = "1151201";
        o.dateTo = "1151231";
        const report::Document doc = p::PurchaseSummaryReport(rows, o)->run();
        QCOMPARE(doc.pages.size(), 1);
        const QStringList t = doc.texts(1);
        QVERIFY(t.contains("採購彙總表"));
        QVERIFY(t.contains("115/12/01"));
        QVERIFY(t.contains("1,234.4"));
        QVERIFY(t.contains("2"));
        QVERIFY(t.contains("1,236.4"));
    }
};

namespace {

QString scratch(const QString& name) {
    return testsupport::scratchDir() + u'/' + name;
}

} // namespace

class PurchaseWorkbookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneBlockAndTheNextPurchase() {
        QVector<QStringList> rows = orderRows("115120001", 6, 6);
        rows[0][p::kPoCode] = "0012";
        rows[1][p::kPoQuantity] = "12.5";
        rows[2][p::kPoPrice] = "abc";
        rows += orderRows("115120002", 2, 6, "", "");
        const QString path = scratch("orders.xlsx");
        QCOMPARE(p::WritePurchaseOrderWorkbook(path, rows, orderOptions()), 12);
        const xlsxtest::Book b(path);
        QCOMPARE(b.text("A1"), QStringLiteral("請款公司"));
        QCOMPARE(b.text("A2"), QStringLiteral("台北市　TEL：02-1　FAX：02-2"));
        QCOMPARE(b.text("A3"), QStringLiteral("採  購  單"));
        QCOMPARE(b.text("B4"), QStringLiteral("104/08/15"));
        QCOMPARE(b.text("D4"), QStringLiteral("採購人員：林採購"));
        QCOMPARE(b.text("H4"), QStringLiteral("115120001"));
        QCOMPARE(b.text("B5"), QStringLiteral("V1  甲紙行股份有限公司"));
        QCOMPARE(b.text("B6"), QStringLiteral("100 中正路1號"));
        QCOMPARE(b.text("D7"), QStringLiteral("發票號碼：AB1"));
        QCOMPARE(b.text("I8"), QStringLiteral("金　額"));
        // Lines 9 to 14: codes stay text, amounts are numbers in their own decimals.
        QVERIFY(b.isText("A9"));
        QCOMPARE(b.text("A9"), QStringLiteral("0012"));
        QVERIFY(b.isNumber("F10"));
        QCOMPARE(b.number("F10"), 12.5);
        QCOMPARE(b.format("F10"), QStringLiteral("#,##0.0"));
        QVERIFY(b.isText("H11"));
        QCOMPARE(b.text("H11"), QStringLiteral("abc"));
        QCOMPARE(b.format("I14"), QStringLiteral("#,##0"));
        QCOMPARE(b.cell("A14").bottom, QStringLiteral("thin"));
        QCOMPARE(b.cell("A13").bottom, QString());
        QCOMPARE(b.cell("A13").left, QStringLiteral("medium"));
        QCOMPARE(b.cell("I13").right, QStringLiteral("medium"));
        QCOMPARE(b.cell("C13").left, QStringLiteral("thin"));
        // The footer block right under the block.
        QCOMPARE(b.text("A15"), QStringLiteral("備　　註："));
        QCOMPARE(b.text("B15"), QStringLiteral("急件"));
        QCOMPARE(b.text("H15"), QStringLiteral("合　　計"));
        QCOMPARE(b.number("I15"), 1234.6);
        QCOMPARE(b.format("I15"), QStringLiteral("#,##0.0"));
        QCOMPARE(b.text("B17"), QStringLiteral("產品項次：6"));
        QCOMPARE(b.text("D17"), QStringLiteral("數量合計：31.5"));
        QCOMPARE(b.cell("E17").bottom, QStringLiteral("medium"));
        QCOMPARE(b.text("G18"), QStringLiteral("經　辦："));
        QVERIFY(!b.cells.contains("A19"));
        // The second purchase on the next page; blank lines keep their edges.
        QCOMPARE(b.text("H45"), QStringLiteral("115120002"));
        QCOMPARE(b.text("D45"), QString());
        QCOMPARE(b.text("B47"), QStringLiteral("中正路1號"));
        QCOMPARE(b.text("A50"), QStringLiteral("M0"));
        QVERIFY(!b.isNumber("F55"));
        QCOMPARE(b.cell("A55").bottom, QStringLiteral("thin"));
        QCOMPARE(b.cell("I54").right, QStringLiteral("medium"));
        QCOMPARE(b.text("B58"), QStringLiteral("產品項次：2"));
    }

    void continuedPurchase() {
        const QString path = scratch("continued.xlsx");
        QCOMPARE(p::WritePurchaseOrderWorkbook(path, orderRows("1", 8, 6), orderOptions()), 12);
        const xlsxtest::Book b(path);
        QCOMPARE(b.text("I15"), QStringLiteral("續"));
        QCOMPARE(b.text("I16"), QStringLiteral("下"));
        QCOMPARE(b.text("I17"), QStringLiteral("頁"));
        QCOMPARE(b.text("B17"), QStringLiteral("產品項次："));
        QCOMPARE(b.text("D17"), QStringLiteral("數量合計："));
        QCOMPARE(b.text("H45"), QStringLiteral("1"));
        QCOMPARE(b.text("A51"), QStringLiteral("M7"));
        QCOMPARE(b.number("I56"), 1234.6);
        QCOMPARE(b.text("B58"), QStringLiteral("產品項次：8"));
        QCOMPARE(b.text("D58"), QStringLiteral("數量合計：36"));
    }

    void earlierFileKeptUntilAGoodRun() {
        const QString path = scratch("kept.xlsx");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
        old.close();
        // A remark longer than a cell can hold fails the run.
        QVector<QStringList> rows = orderRows("1", 1, 6);
        for (QStringList& r : rows)
            r[p::kPoRemark] = QString(40000, u'x');
        QVERIFY_THROWS_EXCEPTION(std::exception, p::WritePurchaseOrderWorkbook(path, rows, orderOptions()));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier"));
        old.close();
        QCOMPARE(p::WritePurchaseOrderWorkbook(path, {}, orderOptions()), 0);
        QCOMPARE(QFile(path).size(), qint64(7));
        QCOMPARE(p::WritePurchaseOrderWorkbook(path, orderRows("1", 1, 6), orderOptions()), 6);
        QCOMPARE(xlsxtest::Book(path).text("H4"), QStringLiteral("1"));
    }
};

ZANTHE_TEST_CLASS(PurchaseOrderLayoutTest)
ZANTHE_TEST_CLASS(PurchaseListLayoutTest)
ZANTHE_TEST_CLASS(PurchaseWorkbookTest)
#include "purchase_print_layouts_test.moc"
