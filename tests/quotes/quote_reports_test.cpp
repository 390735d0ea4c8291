// The quotation sheets and the list as page models: pages per quotation, the foot block on
// the 15th row with amounts or continuation marks, the order quantity hidden at 0, the
// sheet without unit prices, and the won / not-won list with its totals.

#include "core/rocdate.h"
#include "quote_fixture.h"
#include "quotes/quote_reports.h"
#include "report/format.h"
#include "report/output.h"
#include "stored_figures.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace quotetest;

namespace {
// Runs the sheet the way a print does: the range is first turned into padded print rows, the sheet
// takes those rows, and only then does run() lay out the pages. Both ends of the range are
// included, so equal ends print one quotation.
report::Document sheetOf(const QString& from, const QString& to, bool withPrices) {
    quotes::QuoteSheet sheet(withPrices);
    sheet.取得欲列印陣列資料(quotes::PrepareQuotePrint({quotes::PrintChoice::Range, {}, from, to}));
    return sheet.run();
}
// The y of the first item on a page holding `text`, -1 when none.
int yOf(const report::Document& doc, int page, const QString& text) {
    // Pages count from 1 here and from 0 in the document, and the page must exist. The text has to
    // match in full, so a label with its trailing colon is not found without it.
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && it.text == text) return it.y;
    return -1;
}
} // namespace

// Each test stores quotations, runs a report and looks at the texts and positions of the resulting
// document, so no printer or window takes part. The texts are compared whole: contains("5") finds
// an item reading exactly 5, not a 5 inside a longer figure.
class QuoteReportsTest : public quotetest::QuoteTestCase {
    Q_OBJECT
private Q_SLOTS:
    // This slot hides the base one of the same name, so the base has to be called by hand, and
    // first: the rows below belong in the database it prepares. It runs again before every data
    // row, which lets each row reuse the same quotation numbers.
    void init() {
        testsupport::DbTestCase::init();
        // The full title shares more than the short name, so a header that printed the short name
        // would be noticed.
        customer("C1", "甲", 5, QStringLiteral("甲乙丙有限公司"));
        company();
    }
    void sheetPages_data();
    void sheetPages();
    void headerAndFoot();
    void quantityHiddenAtZero();
    void withoutUnitPrices();
    void linesInTheSheetsFormats();
    void list_data();
    void list();
    void wholeTotalIsItsRows_data();
    void wholeTotalIsItsRows();
};

void QuoteReportsTest::sheetPages_data() {
    QTest::addColumn<QList<int>>("lines"); // per quotation
    QTest::addColumn<QStringList>("feet"); // what each page's foot says
    // Lines cost 15, 30, 45 and so on. Three make 90, the tax of 4.5 rounds to 5, and the foot
    // says 95.
    QTest::newRow("3 lines: one page") << QList<int>{3} << QStringList{"NT$ 95 元整"};
    QTest::newRow("full page") << QList<int>{15} << QStringList{"NT$ 1,890 元整"};
    // Twenty lines make 3,150, the tax of 157.5 rounds to 158, total 3,308. Fifteen lines fill the
    // first page, whose foot shows the continuation text instead of an amount.
    QTest::newRow("20 lines: continued") << QList<int>{20} << QStringList{"接  下  頁", "NT$ 3,308 元整"};
    QTest::newRow("two quotations, own pages")
        << QList<int>{3, 1} << QStringList{"NT$ 95 元整", "NT$ 16 元整"};
    // A quotation without lines still takes a page, since its print rows are padded to fifteen.
    QTest::newRow("no lines: an empty page") << QList<int>{0} << QStringList{"NT$ 0 元整"};
}

void QuoteReportsTest::sheetPages() {
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, feet);
    // The pattern leaves room for one digit, so a data row can hold at most nine quotations; the
    // range below ends at the ninth.
    for (int i = 0; i < lines.size(); ++i)
        storeQuote(QStringLiteral("11512000%1").arg(i + 1), QStringLiteral("C1"), lines[i]);
    const report::Document doc = sheetOf(QStringLiteral("115120001"), QStringLiteral("115120009"), true);
    QCOMPARE(doc.pages.size(), feet.size());
    for (int p = 1; p <= feet.size(); ++p) {
        const QStringList texts = doc.texts(p);
        QVERIFY2(texts.contains(feet[p - 1]), qPrintable(texts.join(u'|')));
        // On a continued page two figures are starred out; a last page has no stars.
        QCOMPARE(texts.count(QStringLiteral("***********")), feet[p - 1] == u"接  下  頁" ? 2 : 0);
        QCOMPARE(texts.count(QStringLiteral("報 價 單")), 1);
        QCOMPARE(texts.count(QStringLiteral("主     管")), 1); // one foot block a page
    }
}

void QuoteReportsTest::headerAndFoot() {
    // The year 099 is stored with its leading zero and printed without it, which a three-digit
    // year would not show.
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 3, QStringLiteral("0991231"));
    const report::Document doc = sheetOf(QStringLiteral("115120001"), QStringLiteral("115120001"), true);
    const QStringList t = doc.texts(1);
    QVERIFY(t.contains(QStringLiteral("山河印刷")));
    QVERIFY(t.contains(QStringLiteral("台北市中山路1號　TEL：02-2222　FAX：02-3333")));
    QVERIFY(t.contains(QStringLiteral("甲乙丙有限公司")));
    QVERIFY(t.contains(QStringLiteral("99/12/31")));
    QVERIFY(t.contains(QStringLiteral("訂購數量：")));
    QVERIFY(t.contains(QStringLiteral("報價有效期限一個月")));
    QVERIFY(t.contains(QStringLiteral("90"))); // 合計
    QVERIFY(t.contains(QStringLiteral("5")));  // 稅額: 4.5 rounded
    // Lines in rows of 420 twips under the 3975-twip header; the foot under row 15.
    const int first = yOf(doc, 1, QStringLiteral("內容1"));
    QCOMPARE(yOf(doc, 1, QStringLiteral("內容2")) - first, 420);
    // 400 twips of top margin, the header, then 45 twips down inside the row: 4,420.
    QCOMPARE(first, 400 + 3975 + 45);
    // The foot is measured from the top of row 15, so 14 rows of 420 lie above it: 400 + 3975 +
    // 5880 + 540 = 10,795. It keeps that place although only three lines are filled.
    QCOMPARE(yOf(doc, 1, QStringLiteral("備        註：")), 400 + 3975 + 14 * 420 + 540);
    // ZANTHE_SCREENSHOT_DIR set: the page as printed, for a look by eye.
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (!dir.isEmpty()) report::pageImage(doc.pages[0], 96).save(dir + QStringLiteral("/quote_sheet.png"));
}

void QuoteReportsTest::quantityHiddenAtZero() {
    quotes::Quote q = storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 1);
    q.數量 = 0;
    // The second field names the stored record being edited. Without it the save would try to add
    // a second quotation under the same number.
    quotes::SaveQuote({q, q.報價單號});
    const QStringList t = sheetOf(q.報價單號, q.報價單號, true).texts(1);
    QVERIFY(!t.contains(QStringLiteral("訂購數量：")));
}

void QuoteReportsTest::withoutUnitPrices() {
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 2);
    const QStringList priced =
        sheetOf(QStringLiteral("115120001"), QStringLiteral("115120001"), true).texts(1);
    const QStringList plain =
        sheetOf(QStringLiteral("115120001"), QStringLiteral("115120001"), false).texts(1);
    QVERIFY(priced.contains(QStringLiteral("單　價")));
    QCOMPARE(priced.count(QStringLiteral("1.50")), 2);
    QVERIFY(!plain.contains(QStringLiteral("單　價")));
    QCOMPARE(plain.count(QStringLiteral("1.50")), 0);
    QVERIFY(plain.contains(QStringLiteral("數        量")));
    // The second line is 20 at 1.5. Its quantity prints with two decimals, so a bare 30 can only
    // be its amount.
    QVERIFY(plain.contains(QStringLiteral("30"))); // the amounts stay
}

// The lines print as the sheet's display formats say, thousands grouped; what is stored
// stays as it was typed.
void QuoteReportsTest::linesInTheSheetsFormats() {
    // Stored without lines first, then edited, because the helper gives all its lines one price
    // and stepped quantities.
    quotes::Quote q = storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 0);
    q.lines << line(QStringLiteral("海報"), 6000, 2) << line(QStringLiteral("目錄"), 12000, 1234.5);
    quotes::SaveQuote({q, q.報價單號});
    // Reads the three figures of each line as text, so a change of form, such as a grouping comma,
    // would show as well as a change of value. Two lines give six texts.
    const auto stored = [&] {
        QStringList texts;
        QSqlQuery r = db::exec(
            QStringLiteral(
                R"(SELECT "數量", "單價", "金額" FROM "報價明細" WHERE "報價單號" = ? ORDER BY "序")"),
            {q.報價單號});
        while (r.next())
            texts << db::text(r, 0) << db::text(r, 1) << db::text(r, 2);
        return texts;
    };
    const QStringList before = stored();
    QCOMPARE(before.size(), 6);
    for (bool prices : {true, false}) {
        const QStringList t = sheetOf(q.報價單號, q.報價單號, prices).texts(1);
        QVERIFY2(t.contains(QStringLiteral("6,000.00")) && t.contains(QStringLiteral("12,000.00")),
                 qPrintable(t.join(u'|')));
        QVERIFY(t.contains(QStringLiteral("12,000")));     // 6000 × 2
        QVERIFY(t.contains(QStringLiteral("14,814,000"))); // 12000 × 1234.5
        // The grouped unit price must be there in the priced sheet and absent from the other.
        QCOMPARE(t.contains(QStringLiteral("1,234.50")), prices);
    }
    QCOMPARE(stored(), before);
    QVERIFY(!before.join(u' ').contains(u','));
}

void QuoteReportsTest::list_data() {
    QTest::addColumn<QString>("openMode");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("total");
    // The total adds the deal totals, not the quotation totals: 1,500 and 1,000 make 2,500.
    QTest::newRow("won") << "已成交明細表" << QStringList{"115120001", "115120003"} << "2"
                         << "2,500";
    QTest::newRow("not won") << "未成交明細表" << QStringList{"115120002"} << "1"
                             << "1,234";
}

void QuoteReportsTest::list() {
    QFETCH(QString, openMode);
    QFETCH(QStringList, numbers);
    QFETCH(QString, count);
    QFETCH(QString, total);
    const struct {
        const char* number;
        const char* deal;
        double price, total;
    } quotes_[] = {
        {"115120003", "Y", 1234.5, 1500}, {"115120002", "N", 1.234, 1234}, {"115120001", "Y", 10, 1000}};
    // Stored from the highest number down, so the ascending order expected later has to come from
    // the report and not from the order of entry. The deal price and total are set by a second
    // save, as the helper leaves them alone.
    for (const auto& q : quotes_) {
        quotes::Quote stored = storeQuote(QString::fromUtf8(q.number), QStringLiteral("C1"), 1,
                                          QStringLiteral("1151215"), QString::fromUtf8(q.deal));
        stored.成交單價 = q.price;
        stored.成交總價 = q.total;
        quotes::SaveQuote({stored, stored.報價單號});
    }
    quotes::QuoteListReport list(openMode,
                                 {openMode == u"已成交明細表", QStringLiteral("1151201"),
                                  QStringLiteral("1151231"), QStringLiteral("C1"), QStringLiteral("C1")},
                                 QStringLiteral("山河印刷"));
    const report::Document doc = list.run();
    QCOMPARE(doc.rows, numbers.size());
    const QStringList t = doc.texts(1);
    QVERIFY(t.contains(openMode));
    QVERIFY(t.contains(QStringLiteral("115/12/01")));
    QVERIFY(t.contains(QStringLiteral("12/15")));
    QVERIFY(t.contains(QStringLiteral("1,000")));                            // 數量
    // Only the won list has two quotations, and only it holds the one priced 1234.5.
    if (numbers.size() == 2) QVERIFY(t.contains(QStringLiteral("1,234.5"))); // the price keeps its decimals
    QStringList listed;
    for (const QString& s : t)
        if (s.startsWith(u"11512")) listed << s;
    QCOMPARE(listed, numbers);
    // The count is the text that directly follows the label, so this also fixes the order in which
    // the total line is drawn.
    QCOMPARE(t.at(t.indexOf(QStringLiteral("合　　計：")) + 1), count);
    QVERIFY(t.contains(total));
}

// Won quotations' 成交總價: a total past 15 digits that a double still holds whole prints every
// digit; a and b on a half unit or adding past 15 digits print their sum to units.
void QuoteReportsTest::wholeTotalIsItsRows_data() {
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("total");
    // Each figure goes through a double. Whole numbers stay exact there up to 2 to the 53rd, about
    // 9.007 × 10 to the 15th, and this sum of about 1.00002 × 10 to the 15th lies below it.
    QTest::newRow("whole past 15 digits")
        << QStringList{"999999999999999", "19999899799", "1"} << "1,000,019,999,899,799";
    // The expected text is made from the decimal sum of the two figures with the list's own
    // format, not from adding doubles.
    for (const auto& p : testsupport::printedTotalPairs(0))
        QTest::newRow(qPrintable(testsupport::pairName(p)))
            << QStringList{p.first, p.second}
            << report::formatValue(testsupport::figureSum(p.first, p.second), QStringLiteral("#,##0"));
}

void QuoteReportsTest::wholeTotalIsItsRows() {
    QFETCH(QStringList, figures);
    QFETCH(QString, total);
    for (int i = 0; i < figures.size(); ++i) {
        quotes::Quote stored = storeQuote(QStringLiteral("11512000%1").arg(i + 1), QStringLiteral("C1"), 1,
                                          QStringLiteral("1151215"), QStringLiteral("Y"));
        stored.成交總價 = figures[i].toDouble();
        quotes::SaveQuote({stored, stored.報價單號});
    }
    quotes::QuoteListReport list(QStringLiteral("已成交明細表"),
                                 {true, QStringLiteral("1151201"), QStringLiteral("1151231"), QStringLiteral("C1"),
                                  QStringLiteral("C1")},
                                 QStringLiteral("山河印刷"));
    const QStringList t = list.run().texts(1);
    // Four neighbouring texts are taken from the label on: label, count, unit and total. A missing
    // label gives index -1, from which mid() starts at the front, and the comparison fails.
    QCOMPARE(t.mid(t.indexOf(QStringLiteral("合　　計：")), 4),
             (QStringList{"合　　計：", QString::number(figures.size()), "件", total}));
}

ZANTHE_TEST_CLASS(QuoteReportsTest)
#include "quote_reports_test.moc"
