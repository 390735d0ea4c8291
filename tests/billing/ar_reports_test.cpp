// The receivable and sales layouts as page models, their row filters, and the
// monthly summary workbook read back.

#include "ar_fixtures.h"
#include "billing/ar_daily_sales.h"
#include "billing/ar_monthly_export.h"
#include "billing/ar_monthly_summary.h"
#include "billing/ar_notes_receivable.h"
#include "billing/ar_receivables.h"
#include "billing/ar_sales_performance.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "report/format.h"
#include "stored_figures.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace arfixtures;
using namespace receiptfixtures;
using namespace billing;

namespace {

// The text after `label` on a page ("頁　　次：" → the page number).
QString after(const QStringList& texts, const QString& label) {
    // Takes the first place the label stands. A label that is absent, or is the last text of the
    // page, gives an empty string, so the caller's comparison fails instead of reading past the
    // end.
    const int i = int(texts.indexOf(label));
    return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QString();
}

// The texts that stand after the last heading `label`, `n` of them.
QStringList following(const QStringList& texts, const QString& label, int n) {
    // The last occurrence is used, so a label printed earlier on the page does not shift the
    // result. Fewer than n texts come back when the page ends early, and none when the label is
    // absent.
    const int i = int(texts.lastIndexOf(label));
    return i < 0 ? QStringList() : texts.mid(i + 1, n);
}

// The month heading of a summary page ("104 年 8 月").
QString monthOf(const QStringList& texts) {
    // The spaces around 年 are part of the match, so a title or label that merely holds the
    // character is passed over. The first match wins.
    for (const QString& t : texts)
        if (t.contains(QStringLiteral(" 年 "))) return t;
    return {};
}

// Keeps the page's own order and any repeats; comparing the result with a list therefore checks
// both the sequence and that nothing prints twice.
QStringList only(const QStringList& texts, const QStringList& wanted) {
    QStringList out;
    for (const QString& t : texts)
        if (wanted.contains(t)) out << t;
    return out;
}

// Reads 訂單單號 by column name, wherever it stands in the query, and keeps the row order of the
// result.
QStringList firstColumn(const QString& sql, const QVariantList& args) {
    QSqlQuery q = db::exec(sql, args);
    QStringList out;
    while (q.next())
        out << q.value(QStringLiteral("訂單單號")).toString();
    return out;
}

// Cells of the first sheet: "A1" → value, texts and numbers alike.
struct BookCells {
    // Keyed by cell reference. A cell with neither a v nor a t element gets no entry, so
    // contains() tells an unwritten cell from a filled one.
    QMap<QString, QString> value;
    // References of the cells stored as numbers, kept apart because value holds every cell as
    // text: "0012" as text and 12 as a number must be told apart.
    QSet<QString> numbers;
    explicit BookCells(const QString& file) {
        // An xlsx file is a zip archive, and unzip -p writes one entry to standard output, so the
        // tool has to be on the path. If it cannot run or the entry does not exist, the output is
        // empty and the maps stay empty, which makes the later comparisons fail.
        auto part = [&](const char* name) {
            QProcess p;
            p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(name)});
            p.waitForFinished(30000);
            return p.readAllStandardOutput();
        };
        // Shared strings are looked up by position, so the order of reading matters. Each t
        // element adds one entry, which matches the cell indexes as long as a shared string holds
        // a single t.
        QStringList shared;
        QXmlStreamReader ss(part("xl/sharedStrings.xml"));
        // readNextStartElement also returns false at an end tag, so its false result cannot end
        // the loop; atEnd does, and it is true after a parse error as well.
        while (!ss.atEnd())
            if (ss.readNextStartElement() && ss.name() == u"t") shared << ss.readElementText();
        QXmlStreamReader sh(part("xl/worksheets/sheet1.xml"));
        // These carry the reference and type of the last c element over to the v or t element
        // nested in it, which is read in a later round of the loop.
        QString ref, type;
        while (!sh.atEnd()) {
            if (!sh.readNextStartElement()) continue;
            if (sh.name() == u"c") {
                ref = sh.attributes().value(QLatin1String("r")).toString();
                type = sh.attributes().value(QLatin1String("t")).toString();
            } else if (sh.name() == u"v") {
                const QString v = sh.readElementText();
                // For type "s" the v element holds an index into the shared strings, not the text
                // itself: a v of 3 means the fourth entry. An index outside the list gives an
                // empty string.
                value[ref] = type == u"s" ? shared.value(v.toInt()) : v;
                // A cell without a type attribute is a number by the format's default, so both
                // spellings count.
                if (type.isEmpty() || type == u"n") numbers << ref;
            } else if (sh.name() == u"t") {
                // An inline string has its t inside the cell and no v element.
                value[ref] = sh.readElementText();
            }
        }
    }
};

} // namespace

// Drives the reports, their queries and the workbook export against rows written by the fixtures.
// The tests reuse codes such as C1 and O1 and compare whole lists and totals, so each one, and
// each data row of one, relies on starting without rows left by another. Report output is checked
// as the ordered texts of a page, where blank fields leave no entry.
class ArReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Pins today to 15 August 2025 (ROC 114/08/15), so that whatever asks core for the date gets
    // the same answer on each run.
    void initTestCase() { core::setTodayForTests(QDate(2025, 8, 15)); }
    void summaryMonthsAndOrder_data();
    void summaryMonthsAndOrder();
    void summaryMonthPaging();
    void rankingDenseRanks();
    void rankingLeavesOutNonpositive();
    void receivableStates_data();
    void receivableStates();
    void receivableOpenTotalOnLastLine();
    void receivableChequeOfLatestReceipt();
    void notesFilter_data();
    void notesFilter();
    void notesPagesPerBank();
    void notesTotalOnTheDigits();
    void grossProfit_data();
    void grossProfit();
    void grossProfitOfEveryPair();
    void totalsOnTheDigits();
    void performanceFinished_data();
    void performanceFinished();
    void performancePerSalesperson();
    void dailySalesFormats_data();
    void dailySalesFormats();
    void dailySalesPastFifteenDigits();
    void dailySalesOrderWithoutLines_data();
    void dailySalesOrderWithoutLines();
    void workbookBlocks();
    void workbookNoRowsKeepsFile();
};

// The expected order is that of the December page, the only one on which all three customers
// stand.
void ArReportsTest::summaryMonthsAndOrder_data() {
    QTest::addColumn<bool>("byTotal");
    QTest::addColumn<QStringList>("order");
    // 900 comes after 1,000 as a number; ties go by code.
    QTest::newRow("依合計") << true << QStringList{"C1", "C3", "C2"};
    QTest::newRow("依客戶") << false << QStringList{"C1", "C2", "C3"};
}

// Checks one page set per month, the sort order of the customers and the totals line. Months are
// five digits with a leading zero, so that 09912 (December 99) sorts before 10001 (January 100)
// even when compared as text.
void ArReportsTest::summaryMonthsAndOrder() {
    QFETCH(bool, byTotal);
    QFETCH(QStringList, order);
    for (const char* c : {"C1", "C2", "C3"})
        customer(QString::fromLatin1(c), QStringLiteral("名") + QString::fromLatin1(c), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("09912"), {1000});
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C2"), QStringLiteral("09912"), {900});
    // Two works of one order, 600 + 400, bring C3 to 1,000. That ties with C1 and puts both above
    // C2's 900.
    pricedOrder(QStringLiteral("O3"), QStringLiteral("C3"), QStringLiteral("09912"), {600, 400});
    pricedOrder(QStringLiteral("O4"), QStringLiteral("C2"), QStringLiteral("10001"), {500});
    MonthlySummaryFilter f;
    f.monthFrom = QStringLiteral("09912");
    f.monthTo = QStringLiteral("10001");
    f.byTotal = byTotal;
    MonthlySummaryReport r(1, f, QStringLiteral("大成印刷"));
    const report::Document doc = r.run();
    QCOMPARE(doc.pages.size(), 2);
    const QStringList p1 = doc.texts(1), p2 = doc.texts(2);
    QCOMPARE(monthOf(p1), QStringLiteral("99 年 12 月"));
    QCOMPARE(monthOf(p2), QStringLiteral("100 年 1 月"));
    // January is the second page of the document but prints page number 1, as numbering starts
    // again with each month.
    QCOMPARE(after(p2, QStringLiteral("頁　　次：")), QStringLiteral("1"));
    QVERIFY(p1.contains(QStringLiteral("大成印刷")) && p1.contains(QStringLiteral("印工")));
    QCOMPARE(only(p1, {"C1", "C2", "C3"}), order);
    // Count, unit, amount, tax and amount with tax. 1,000 + 900 + 1,000 is 2,900, and the
    // customers were created with a rate of 0, so the tax is 0.
    QCOMPARE(following(p1, QStringLiteral("合　　計："), 5), (QStringList{"3", "件", "2,900", "0", "2,900"}));
    QCOMPARE(following(p2, QStringLiteral("合　　計："), 5), (QStringList{"1", "件", "500", "0", "500"}));
}

// Gives January more customers than one page holds and February a single one, then checks page
// numbers and month headings on both sides of the break.
void ArReportsTest::summaryMonthPaging() {
    for (int i = 0; i < 40; ++i) {
        // The zero-padded codes run from K000 to K039, so they sort the same as text and as
        // numbers.
        const QString c = QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
        customer(c, c, 0);
        pricedOrder(QStringLiteral("A") + c, c, QStringLiteral("11401"), {100});
    }
    pricedOrder(QStringLiteral("B1"), QStringLiteral("K001"), QStringLiteral("11402"), {100});
    MonthlySummaryFilter f;
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11402");
    // All three layouts read the same rows and have to break pages at the same places, although
    // their columns differ.
    for (int layout : {1, 2, 3}) {
        MonthlySummaryReport r(layout, f, QStringLiteral("大成印刷"));
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 3);
        QStringList pages, months;
        for (int p = 1; p <= 3; ++p) {
            pages << after(doc.texts(p), QStringLiteral("頁　　次："));
            months << monthOf(doc.texts(p));
        }
        // January takes pages 1 and 2, and February begins at 1 again.
        QCOMPARE(pages, (QStringList{"1", "2", "1"}));
        QCOMPARE(months, (QStringList{"114 年 1 月", "114 年 1 月", "114 年 2 月"}));
        // The month's row counter has to be back at 0 after the last month, or rows would be
        // carried into whatever is counted next.
        QCOMPARE(r.MonthRowCount, 0);
        // The totals line on January's second page counts all 40 customers of the month, not just
        // those printed on that page.
        QCOMPARE(following(doc.texts(2), QStringLiteral("合　　計："), 1), QStringList{"40"});
    }
}

// Ranks customers by their sum over the whole month range: C1 reaches 1,000 from two months (600 +
// 400) and ties with C3, while C2 has 900. C4 with 0 and C5 with -100 get no line.
void ArReportsTest::rankingDenseRanks() {
    for (const char* c : {"C1", "C2", "C3", "C4", "C5"}) {
        customer(QString::fromLatin1(c), QString::fromLatin1(c), 0);
        // The ranking prints 客戶全銜, so it gets a value unlike the name given to customer(); a
        // report that took the other name would print C1 in place of 全C1.
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "客戶全銜" = ? WHERE "客戶代號" = ?)"),
                 {QStringLiteral("全") + QString::fromLatin1(c), QString::fromLatin1(c)});
    }
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {600});
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11402"), {400});
    pricedOrder(QStringLiteral("O3"), QStringLiteral("C3"), QStringLiteral("11401"), {1000});
    pricedOrder(QStringLiteral("O4"), QStringLiteral("C2"), QStringLiteral("11402"), {900});
    pricedOrder(QStringLiteral("O5"), QStringLiteral("C4"), QStringLiteral("11401"), {0});
    pricedOrder(QStringLiteral("O6"), QStringLiteral("C5"), QStringLiteral("11401"), {-100});
    pricedOrder(QStringLiteral("O7"), QStringLiteral("C4"), QStringLiteral("11403"), {999}); // outside
    MonthlySummaryFilter f;
    f.kind = QStringLiteral("印工");
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11402");
    TurnoverRankingReport r(f, QStringLiteral("大成印刷"));
    const QStringList t = r.run().texts(1);
    // Five texts a line: code, full name, amount, running number and rank. The tied customers
    // share rank 1 and the next one gets 2, not 3, while the running number goes on 1, 2, 3.
    QCOMPARE(following(t, QStringLiteral("名　次"), 15),
             (QStringList{"C1", "全C1", "1,000", "1", "1", "C3", "全C3", "1,000", "2", "1", "C2", "全C2",
                          "900", "3", "2"}));
    // The left-out customers count neither in the number of lines nor in the sum: 1,000 + 1,000 +
    // 900.
    QCOMPARE(following(t, QStringLiteral("合　　計："), 3), (QStringList{"3", "件", "2,900"}));
    QCOMPARE(after(t, QStringLiteral("請款年月：")), QStringLiteral("114/01"));
}

// Here -100 and 100 cancel to 0 over the two months. With true as second argument the check
// applies the ranking's rule, a sum above zero, and finds nothing. With false the two months count
// as rows.
void ArReportsTest::rankingLeavesOutNonpositive() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {-100});
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11402"), {100});
    MonthlySummaryFilter f;
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11402");
    QVERIFY(!MonthlySummaryHasRows(f, true));
    QVERIFY(MonthlySummaryHasRows(f, false));
    // The only works written are of another kind, so even the wider check finds no rows.
    f.kind = QStringLiteral("加工");
    QVERIFY(!MonthlySummaryHasRows(f, false));
}

namespace {
// C1 11401 settled, C1 11402 open, C2 11401 overpaid, C3 11401 open with an allowance.
void receivableBook() {
    // Open amounts by month: C1 1,000 - 1,000 = 0 and 500 - 0 = 500; C2 300 - 350 = -50; C3 400 -
    // 80 = 320. Each state of the filter thus has at least one row to take and one to leave, apart
    // from 全部.
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    customer(QStringLiteral("C3"), QStringLiteral("丙"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {1000});
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11402"), {500});
    pricedOrder(QStringLiteral("O3"), QStringLiteral("C2"), QStringLiteral("11401"), {300});
    pricedOrder(QStringLiteral("O4"), QStringLiteral("C3"), QStringLiteral("11401"), {400});
    ledger(QStringLiteral("C1"), QStringLiteral("11401"), 1000);
    ledger(QStringLiteral("C2"), QStringLiteral("11401"), 350);
    // The 80 settled for C3 equals its two allowances below, 50 + 30. The ledger figure is written
    // on its own here and has to be kept in step with them by hand.
    ledger(QStringLiteral("C3"), QStringLiteral("11401"), 80);
    // Two receipts for the same month with different reasons, so that a test can tell which of
    // them the report prints.
    receipt(QStringLiteral("1140201001"), QStringLiteral("C3"), QStringLiteral("1140201"), 0, {}, {}, {},
            {{QStringLiteral("11401"), 0, 50, QStringLiteral("舊因")}});
    receipt(QStringLiteral("1140202001"), QStringLiteral("C3"), QStringLiteral("1140202"), 0, {}, {}, {},
            {{QStringLiteral("11401"), 0, 30, QStringLiteral("破損")}});
}
// Column 0 of a row is the month and column 1 the customer; the key turns them round to read "C1
// 11401".
QStringList keysOf(const db::ListRows& rows) {
    QStringList out;
    for (const QVariantList& r : rows.rows)
        out << r.value(1).toString() + u' ' + r.value(0).toString();
    return out;
}
} // namespace

// The states are not exclusive: C3's month is still open and also has an allowance, so it is
// listed under both 未收款 and 折讓. The overpaid month of C2 shows up only under 全部.
void ArReportsTest::receivableStates_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("keys");
    // The overpaid month (negative open amount) is neither received nor open.
    QTest::newRow("已收款") << "已收款" << QStringList{"C1 11401"};
    QTest::newRow("未收款") << "未收款" << QStringList{"C1 11402", "C3 11401"};
    QTest::newRow("折讓") << "折讓" << QStringList{"C3 11401"};
    QTest::newRow("全部") << "全部" << QStringList{"C1 11401", "C1 11402", "C2 11401", "C3 11401"};
}

// Compares the row order too: by customer code first, then by month.
void ArReportsTest::receivableStates() {
    QFETCH(QString, state);
    QFETCH(QStringList, keys);
    receivableBook();
    ReceivablesFilter f;
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11402");
    f.state = state;
    QCOMPARE(keysOf(ReceivableRows(f)), keys);
}

// Prints the open rows of receivableBook, which are one line each for C1 and C3. C2 lies inside
// the customer range but is overpaid, so it must not appear.
void ArReportsTest::receivableOpenTotalOnLastLine() {
    receivableBook();
    ReceivablesFilter f;
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11402");
    f.customerFrom = QStringLiteral("C1");
    f.customerTo = QStringLiteral("C3");
    f.state = QStringLiteral("未收款");
    // The rows are fetched first and then passed to the report together with the filter, so the
    // list and the printout work from the same rows.
    const db::ListRows rows = ReceivableRows(f);
    ReceivablesReport r(f, rows, QStringLiteral("大成印刷"));
    const QStringList t = r.run().texts(1);
    QCOMPARE(after(t, QStringLiteral("應收帳齡分析表")), QStringLiteral("未收款"));
    // The latest allowance's reason; the open total on each customer's last line only.
    QCOMPARE(following(t, QStringLiteral("未收總計"), 19),
             (QStringList{"114/02", "C1", "甲", "02-C1", "500", "0", "500", "500", "114/01", "C3", "丙",
                          "02-C3", "400", "80", "320", "80", "破損", "320", "合　　計："}));
    // Billed 500 + 400, settled 0 + 80, allowances 80, open 500 + 320.
    QCOMPARE(following(t, QStringLiteral("合　　計："), 4), (QStringList{"900", "80", "80", "820"}));
}

// January is settled by 400 + 590 in cheques and an allowance of 10, which together make the 1,000
// in the ledger. AB2 must print: it is the latest receipt that applied money to the month. AB3 is
// later still, but its line applied 0.
void ArReportsTest::receivableChequeOfLatestReceipt() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {1000});
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11402"), {200});
    ledger(QStringLiteral("C1"), QStringLiteral("11401"), 1000);
    receipt(QStringLiteral("1140201001"), QStringLiteral("C1"), QStringLiteral("1140201"), 400,
            QStringLiteral("AB1"), QStringLiteral("1140301"), QStringLiteral("臺銀"),
            {{QStringLiteral("11401"), 400, 0, {}}});
    receipt(QStringLiteral("1140205001"), QStringLiteral("C1"), QStringLiteral("1140205"), 590,
            QStringLiteral("AB2"), QStringLiteral("1140305"), QStringLiteral("臺銀"),
            {{QStringLiteral("11401"), 590, 0, {}}});
    // An allowance alone never supplies the cheque.
    receipt(QStringLiteral("1140206001"), QStringLiteral("C1"), QStringLiteral("1140206"), 10,
            QStringLiteral("AB3"), QStringLiteral("1140306"), QStringLiteral("臺銀"),
            {{QStringLiteral("11401"), 0, 10, QStringLiteral("折")}});
    ReceivablesFilter f;
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11402");
    f.layout = 2;
    ReceivablesReport r(f, ReceivableRows(f), QString());
    const QStringList t = r.run().texts(1);
    // The second month does not repeat the customer's code and name, and it has no receipt, so its
    // line starts with the month and goes straight on to the amounts.
    QCOMPARE(following(t, QStringLiteral("未收總計"), 13),
             (QStringList{"114/01", "C1", "甲", "AB2", "114/03/05", "1,000", "1,000", "0", "10", "114/02",
                          "200", "0", "200"}));
}

// AB2 and AB4 are in none of the expected lists: AB2 has an amount of 0 and AB4 no deposit bank,
// whichever date is asked for.
void ArReportsTest::notesFilter_data() {
    QTest::addColumn<bool>("byDue");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QStringList>("cheques");
    // Sorting by bank puts AB3 before AB1 although it was received ten days later: 土 (U+571F)
    // comes before 臺 (U+81FA).
    QTest::newRow("receipt date, every bank, by bank") << false << "1140101"
                                                       << "1140131"
                                                       << "" << QStringList{"AB3", "AB1"};
    QTest::newRow("part of a bank name") << false << "1140101"
                                         << "1140131"
                                         << "臺灣" << QStringList{"AB1"};
    // The lower bound is inclusive, as AB3 falls due on 1140201 itself. An empty end date sets no
    // upper bound, so AB5, due on 1140325, is listed as well.
    QTest::newRow("due date, open end") << true << "1140201"
                                        << ""
                                        << "" << QStringList{"AB3", "AB1", "AB5"};
    // An empty first date sets no lower bound; the end date still keeps out AB5, received on
    // 1140220.
    QTest::newRow("empty first date") << false << ""
                                      << "1140131"
                                      << "" << QStringList{"AB3", "AB1"};
}

namespace {
// Five cheques, three of which can be listed. Between them they cover two banks, a receipt for two
// months, one that applied nothing, a zero amount, a bank that is NULL and a receipt date outside
// January.
void notesBook() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    // One cheque pays two months, 600 + 400. The list has room for one month and prints the later,
    // 114/01.
    receipt(QStringLiteral("1140105001"), QStringLiteral("C1"), QStringLiteral("1140105"), 1000,
            QStringLiteral("AB1"), QStringLiteral("1140301"), QStringLiteral("臺灣銀行"),
            {{QStringLiteral("11312"), 600, 0, {}}, {QStringLiteral("11401"), 400, 0, {}}});
    receipt(QStringLiteral("1140110001"), QStringLiteral("C1"), QStringLiteral("1140110"), 0,
            QStringLiteral("AB2"), QStringLiteral("1140301"), QStringLiteral("臺灣銀行"), {});
    receipt(QStringLiteral("1140115001"), QStringLiteral("C2"), QStringLiteral("1140115"), 500,
            QStringLiteral("AB3"), QStringLiteral("1140201"), QStringLiteral("土地銀行"),
            {{QStringLiteral("11401"), 0, 10, {}}});
    // The bank passed as {} is stored as NULL, which keeps this cheque off the lists even though
    // its amount is positive.
    receipt(QStringLiteral("1140120001"), QStringLiteral("C2"), QStringLiteral("1140120"), 700,
            QStringLiteral("AB4"), QStringLiteral("1140220"), {}, {});
    receipt(QStringLiteral("1140220001"), QStringLiteral("C1"), QStringLiteral("1140220"), 300,
            QStringLiteral("AB5"), QStringLiteral("1140325"), QStringLiteral("臺灣銀行"), {});
}
} // namespace

void ArReportsTest::notesFilter() {
    QFETCH(bool, byDue);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, bank);
    QFETCH(QStringList, cheques);
    notesBook();
    const NotesReceivableFilter f{byDue, from, to, bank};
    QVariantList args;
    QSqlQuery q = db::exec(NotesReceivableSql(f, args), args);
    QStringList got;
    while (q.next())
        got << q.value(QStringLiteral("支票號碼")).toString();
    QCOMPARE(got, cheques);
    // The row check and the list query have to agree for the same filter, or a report could be
    // offered with nothing to print.
    QCOMPARE(NotesReceivableHasRows(f), !cheques.isEmpty());
}

// Checks that each bank starts on a page of its own at page number 1, and that a bank running over
// a page keeps its heading and its total.
void ArReportsTest::notesPagesPerBank() {
    notesBook();
    // The numbers run from 1140100200 to 1140100239, clear of the ones in notesBook. With AB1 and
    // AB5 they bring 臺灣銀行 to 42 cheques, more than one page holds.
    for (int i = 0; i < 40; ++i)
        receipt(QStringLiteral("11401%1").arg(i + 200, 5, 10, QLatin1Char('0')), QStringLiteral("C2"),
                QStringLiteral("1140125"), 100, QStringLiteral("CC%1").arg(i), QStringLiteral("1140401"),
                QStringLiteral("臺灣銀行"), {});
    for (bool byDue : {false, true}) {
        // January to April takes in the receipt dates as well as the due dates of all listed
        // cheques, so both modes give the same pages and differ in the title.
        NotesReceivableFilter f{byDue, QStringLiteral("1140101"), QStringLiteral("1140430"), {}};
        NotesReceivableReport r(f, QStringLiteral("大成印刷"));
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 3);
        QStringList pages, banks;
        for (int p = 1; p <= 3; ++p) {
            pages << after(doc.texts(p), QStringLiteral("頁　　次："));
            banks << after(doc.texts(p), QStringLiteral("入帳銀行："));
        }
        QCOMPARE(pages, (QStringList{"1", "1", "2"}));
        QCOMPARE(banks, (QStringList{"土地銀行", "臺灣銀行", "臺灣銀行"}));
        QVERIFY(doc.texts(1).contains(byDue ? QStringLiteral("支票到期明細表")
                                            : QStringLiteral("收款票據明細表")));
        // 土地銀行: AB3 with no month written off; the page's total and count.
        QCOMPARE(following(doc.texts(1), QStringLiteral("票  面  銀  行"), 5),
                 (QStringList{"乙", "AB3", "114/02/01", "500", "土地銀行"}));
        QCOMPARE(following(doc.texts(1), QStringLiteral("合　　計："), 3), (QStringList{"1", "件", "500"}));
        // AB1 shows the latest month it wrote off.
        const QStringList p2 = doc.texts(2);
        QCOMPARE(p2.mid(p2.indexOf(QStringLiteral("AB1")), 4),
                 (QStringList{"AB1", "114/03/01", "1,000", "114/01"}));
        // The total stands on the bank's last page and covers both of its pages: 40 × 100 + 1,000
        // + 300 = 5,300.
        QCOMPARE(following(doc.texts(3), QStringLiteral("合　　計："), 3),
                 (QStringList{"42", "件", "5,300"}));
    }
}

// Cheques of a and b adding past 15 digits: the bank's total is their sum to units, not its first
// 15 digits. (The list takes positive cheques only, so no pair nearly cancels.)
void ArReportsTest::notesTotalOnTheDigits() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    for (const auto& [a, b] : testsupport::pastFifteenDigitsPairs()) {
        // Each pair reuses the same two receipt numbers and needs a total of its own, so the
        // cheques of the pair before are removed. These receipts have no lines, hence only the
        // header table is cleared.
        db::exec(QStringLiteral(R"(DELETE FROM "收款銷帳資料")"));
        int n = 0;
        for (const QString& figure : {a, b}) {
            ++n;
            receipt(QStringLiteral("114010500%1").arg(n), QStringLiteral("C1"), QStringLiteral("1140105"),
                    figure.toDouble(), QStringLiteral("AB%1").arg(n), QStringLiteral("1140301"),
                    QStringLiteral("臺灣銀行"), {});
        }
        NotesReceivableReport r({false, QStringLiteral("1140101"), QStringLiteral("1140131"), {}},
                                QStringLiteral("大成印刷"));
        const QString name = testsupport::pairName({a, b});
        // The pair's name is appended to both sides. It does not affect the result, but a failure
        // then shows which pair it was.
        QCOMPARE(
            following(r.run().texts(1), QStringLiteral("合　　計："), 3) << name,
            (QStringList{"2", "件",
                         report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0")), name}));
    }
}

// Profit is amount less cost, rounded to units with halves going away from zero: 100.5 gives 101
// and -100.5 gives -101. Text with a thousands separator is read as a number, so 1,000 - 400.4 =
// 599.6 gives 600. A cost that is null counts as 0.
void ArReportsTest::grossProfit_data() {
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<double>("profit");
    QTest::newRow("half up") << QVariant(100.5) << QVariant(0.0) << 101.0;
    QTest::newRow("negative half away") << QVariant(0.0) << QVariant(100.5) << -101.0;
    QTest::newRow("text amounts") << QVariant(QStringLiteral("1,000")) << QVariant(QStringLiteral("400.4"))
                                  << 600.0;
    QTest::newRow("missing cost") << QVariant(250.0) << QVariant() << 250.0;
}

void ArReportsTest::grossProfit() {
    QFETCH(QVariant, amount);
    QFETCH(QVariant, cost);
    QFETCH(double, profit);
    QCOMPARE(GrossProfit(amount, cost), profit);
}

// Holds GrossProfit against the difference worked out on the figures' digits and rounded once, for
// a whole set of pairs and not just chosen values.
void ArReportsTest::grossProfitOfEveryPair() {
    for (const auto& [a, b] : testsupport::figurePairs())
        QCOMPARE(GrossProfit(a, b),
                 core::RoundHalfAwayText(testsupport::figureDifference(a, b), 0).toDouble());
    for (const auto& [a, b] : testsupport::halfOfLastPlacePairs(0)) {
        // These pairs are meant to be added, while GrossProfit subtracts. Passing b with its sign
        // turned gives a - (-b) = a + b, so the sum lands on the half unit.
        const QString minusB = testsupport::figureDifference(QStringLiteral("0"), b);
        QCOMPARE(GrossProfit(a, minusB), core::RoundHalfAwayText(testsupport::figureSum(a, b), 0).toDouble());
    }
}

// Amounts a and b on a half unit or adding past 15 digits: the performance list's amount
// total and the daily sales list's order total (印工 a, 另收 b) print their sum.
void ArReportsTest::totalsOnTheDigits() {
    // Staff and customer are written once and stay for all pairs; the loop clears only the order
    // tables.
    staff(QStringLiteral("S1"), QStringLiteral("王"));
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    int n = 0;
    for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
        // Rows of the previous pair would otherwise add to both totals. db::ident turns the table
        // name into an identifier for the statement.
        for (const char* t : {"訂單作業", "訂單頭手", "訂單印工", "訂單明細"})
            db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(QString::fromUtf8(t))));
        const QString shown = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
        const QString name = a + QStringLiteral(", ") + b + QStringLiteral(": ") + shown;
        // n goes on counting through all pairs, so the two P jobs and the D order of a pair never
        // share a number. The empty month does not matter here, as the filter asks for 全部.
        job(QStringLiteral("P%1").arg(++n), QStringLiteral("S1"), QStringLiteral("1140105"), a.toDouble(), 0,
            QString(""));
        job(QStringLiteral("P%1").arg(++n), QStringLiteral("S1"), QStringLiteral("1140106"), b.toDouble(), 0,
            QString(""));
        SalesPerformanceReport performance({QStringLiteral("1140101"), {}, {}, {}, QStringLiteral("全部")},
                                           QStringLiteral("大成印刷"));
        // value(0) gives an empty string when the totals label was not printed, so that case fails
        // as a mismatch. The name on both sides identifies the pair.
        QCOMPARE(following(performance.run().texts(1), QStringLiteral("合　　計："), 1).value(0) + u' ' +
                     name,
                 shown + u' ' + name);
        // The P jobs have no 完工日期 and so fall outside the daily list's date range. This order
        // alone makes up its totals, with a as printing work and b as extra charge.
        FinishedOrder o{QStringLiteral("D%1").arg(++n), QStringLiteral("C1")};
        o.work = a.toDouble(), o.extra1 = b.toDouble(), o.unitPrice = QStringLiteral("1");
        finishedOrder(o);
        DailySalesReport daily({QStringLiteral("1140101"), {}, {}, false, true}, QStringLiteral("大成印刷"));
        // The footer: count, 總合計, 印工合計 a, 總車數 2,000, 另收合計.
        const QStringList totals = following(daily.run().texts(1), QStringLiteral("合　　計："), 5);
        QVERIFY2(totals.contains(shown), qPrintable(name + QStringLiteral(" / ") + totals.join(u' ')));
    }
}

// The month decides the state: filled means finished, an empty text unfinished. A NULL month is
// neither, so O3 turns up only when all are asked for.
void ArReportsTest::performanceFinished_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("orders");
    QTest::newRow("已完工") << "已完工" << QStringList{"O1"};
    QTest::newRow("未完工: an empty month only") << "未完工" << QStringList{"O2"};
    QTest::newRow("全部 lists a missing month too") << "全部" << QStringList{"O1", "O2", "O3"};
}

void ArReportsTest::performanceFinished() {
    QFETCH(QString, mode);
    QFETCH(QStringList, orders);
    staff(QStringLiteral("S1"), QStringLiteral("王"));
    job(QStringLiteral("O1"), QStringLiteral("S1"), QStringLiteral("1140105"), 1000, 400,
        QStringLiteral("11401"));
    // QString("") is empty but not null, so this stores an empty text. The next job passes
    // QVariant() to store NULL, and the two must not be swapped.
    job(QStringLiteral("O2"), QStringLiteral("S1"), QStringLiteral("1140106"), 500, 0, QString(""));
    job(QStringLiteral("O3"), QStringLiteral("S1"), QStringLiteral("1140107"), 200, 50, QVariant());
    // Taken in March, after the filter's end date, so that it is left out even under 全部.
    job(QStringLiteral("O4"), QStringLiteral("S1"), QStringLiteral("1140301"), 200, 50,
        QString("")); // outside
    SalesPerformanceFilter f{QStringLiteral("1140101"), QStringLiteral("1140131"), {}, {}, mode};
    QVariantList args;
    const QString sql = SalesPerformanceSql(f, args);
    QCOMPARE(firstColumn(sql, args), orders);
}

// Each salesperson gets a page with own totals. The filter leaves the end date empty, which sets
// no upper bound.
void ArReportsTest::performancePerSalesperson() {
    staff(QStringLiteral("S1"), QStringLiteral("王"));
    staff(QStringLiteral("S2"), QStringLiteral("李"));
    job(QStringLiteral("O1"), QStringLiteral("S1"), QStringLiteral("1140105"), 1000.5, 0,
        QStringLiteral("11401"));
    job(QStringLiteral("O2"), QStringLiteral("S1"), QStringLiteral("1140106"), 500, 100.5, QString(""));
    job(QStringLiteral("O3"), QStringLiteral("S2"), QStringLiteral("1140107"), 200, 50, QString(""));
    SalesPerformanceFilter f{QStringLiteral("1140101"), {}, {}, {}, QStringLiteral("全部")};
    SalesPerformanceReport r(f, QStringLiteral("大成印刷"));
    const report::Document doc = r.run();
    QCOMPARE(doc.pages.size(), 2);
    const QStringList p1 = doc.texts(1);
    QCOMPARE(after(p1, QStringLiteral("業務員名稱：")), QStringLiteral("王"));
    // Each profit rounded before it is summed: 1,001 + 400 (399.5 rounds up).
    QCOMPARE(following(p1, QStringLiteral("完工"), 14),
             (QStringList{"O1", "114/01/05", "型錄O1", "1,000", "1,001", "1,001", "Y", "O2", "114/01/06",
                          "型錄O2", "1,000", "500", "400", "N"}));
    // The amounts are summed first and rounded once: 1,000.5 + 500 = 1,500.5 gives 1,501. The
    // profits are rounded line by line; summed first, 1,000.5 + 399.5 would give 1,400 instead of
    // 1,401.
    QCOMPARE(following(p1, QStringLiteral("合　　計："), 2), (QStringList{"1,501", "1,401"}));
    QCOMPARE(after(doc.texts(2), QStringLiteral("業務員名稱：")), QStringLiteral("李"));
    QCOMPARE(following(doc.texts(2), QStringLiteral("合　　計："), 2), (QStringList{"200", "150"}));
}

// The expected lists leave out blank fields, so the lines differ in length. The footer holds the
// count, press runs, printing work, all other charges and the grand total.
void ArReportsTest::dailySalesFormats_data() {
    QTest::addColumn<bool>("pricedOnly");
    QTest::addColumn<bool>("printLines");
    QTest::addColumn<QString>("customerText");
    QTest::addColumn<QString>("dateTo");
    QTest::addColumn<QStringList>("orderLines");
    QTest::addColumn<QStringList>("totals");
    // The order's own total is work plus extras, 900 + 60 + 40 = 1,000. Its detail lines of 100
    // and 50 are not in it; they enter only the footer.
    const QStringList o1{"O1", "甲", "海報O1", "4+1", "8K", "2", "900", "12.5", "100", "1,000"};
    // The second line has a quantity of 0, and then both quantity and unit are left out of the
    // text.
    const QStringList o1Lines{"廠商甲", "裝訂 內文  10 張", "100", "廠商甲", "上光 內文", "50"};
    const QStringList o2{"O2", "乙", "海報O2", "4+0", "8K", "2,000", "0"};
    const QStringList o2Lines{"廠商甲", "模切 內文  1 張", "1,000"};
    const QStringList o3{"O3", "甲", "海報O3", "4+1", "8K", "2,000", "1,200", "1,200", "1,200"};
    const QStringList o4{"O4", "甲", "海報O4", "4+1", "8K", "2,000", "5", "5"};
    // Runs 2.4 + 3 × 2,000 = 6,002.4, work 900 + 1,200 + 5 = 2,105, the rest 100 + 150 + 1,000 =
    // 1,250, and together 3,355.
    QTest::newRow("全部, lines printed, open end")
        << false << true << ""
        << "" << (o1 + o1Lines + o2 + o2Lines + o3 + o4)
        << QStringList{"4　件", "6,002", "2,105", "1,250", "3,355"};
    // The lines' amounts count in the totals even when they are not printed.
    QTest::newRow("已批價, lines not printed")
        << true << false << ""
        << "1140131" << (o1 + o3) << QStringList{"2　件", "2,002", "2,100", "250", "2,350"};
    // The search text is 乙 while the order stores the code C2, so a match has to go through the
    // customer's name.
    QTest::newRow("customer text matches the short name")
        << false << true << "乙"
        << "1140131" << (o2 + o2Lines) << QStringList{"1　件", "2,000", "0", "1,000", "1,000"};
}

// Writes the same four orders for each data row; only the options change. O4 is finished in March
// and drops out when the end date is 31 January.
void ArReportsTest::dailySalesFormats() {
    QFETCH(bool, pricedOnly);
    QFETCH(bool, printLines);
    QFETCH(QString, customerText);
    QFETCH(QString, dateTo);
    QFETCH(QStringList, orderLines);
    QFETCH(QStringList, totals);
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    FinishedOrder o1{QStringLiteral("O1"), QStringLiteral("C1")};
    // Runs are the 開數2 figure times the sheets, 2.4 × 1. The fraction is lost on the line but goes
    // into the footer's sum before that is rounded.
    o1.size2 = QStringLiteral("2.4"), o1.sheets = 1; // 2.4 press runs print as 2
    o1.work = 900, o1.extra1 = 60, o1.extra2 = 40, o1.unitPrice = QStringLiteral("12.5");
    FinishedOrder o2{QStringLiteral("O2"), QStringLiteral("C2")};
    // The colour count 4.0 has to print as 4, giving 4+0. A unit price of 0 is stored as a row,
    // yet the order does not count as priced.
    o2.front = QStringLiteral("4.0"), o2.back = QStringLiteral("0"), o2.unitPrice = QStringLiteral("0");
    FinishedOrder o3{QStringLiteral("O3"), QStringLiteral("C1")};
    o3.work = 1200, o3.unitPrice = QStringLiteral("1200");
    FinishedOrder o4{QStringLiteral("O4"), QStringLiteral("C1"), QStringLiteral("1140301")};
    // No unit price is set, so this order has no 訂單印工 row. It must still be listed when all orders
    // are asked for.
    o4.work = 5;
    for (const FinishedOrder& o : {o1, o2, o3, o4})
        finishedOrder(o);
    detailLine(QStringLiteral("O1"), 1, QStringLiteral("裝訂"), 10, 100);
    detailLine(QStringLiteral("O1"), 2, QStringLiteral("上光"), 0, 50);
    detailLine(QStringLiteral("O2"), 1, QStringLiteral("模切"), 1, 1000);
    DailySalesOptions o{QStringLiteral("1140101"), dateTo, customerText, pricedOnly, printLines};
    QCOMPARE(DailySalesHasRows(o), true);
    DailySalesReport r(o, QStringLiteral("大成印刷"));
    const QStringList t = r.run().texts(1);
    // An open end prints as 999/99/99 on the heading and not as a blank.
    QCOMPARE(after(t, QStringLiteral("～")),
             dateTo.isEmpty() ? QStringLiteral("999/99/99") : QStringLiteral("114/01/31"));
    QCOMPARE(following(t, QStringLiteral("合  計"), int(orderLines.size())), orderLines);
    QCOMPARE(following(t, QStringLiteral("合　　計："), 5), totals);
}

// Work, extras and a line at the 15-digit limit whose sums have a fraction past 15 digits, and
// runs of 12 × 999,999,999,999,999, past 2^53: an order's extras and runs and the footer's
// totals print their own digits, taken to units.
void ArReportsTest::dailySalesPastFifteenDigits() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    FinishedOrder a{QStringLiteral("O1"), QStringLiteral("C1")};
    // Both extras together need 17 digits, 1,099,999,999,999,998.8, which is more than a double
    // can be relied on to keep. The sum has to be made on the decimal digits.
    a.work = 999999999999999, a.extra1 = 999999999999999, a.extra2 = 99999999999999.8;
    FinishedOrder b{QStringLiteral("O2"), QStringLiteral("C1")};
    b.work = 99999999999999.8;
    // Runs are 12 × 999,999,999,999,999 = 11,999,999,999,999,988 for each order. Above 2^53 =
    // 9,007,199,254,740,992 a double no longer holds every whole number.
    for (FinishedOrder* o : {&a, &b}) {
        o->size2 = QStringLiteral("12");
        o->sheets = 999999999999999;
        finishedOrder(*o);
    }
    detailLine(QStringLiteral("O1"), 1, QStringLiteral("裝訂"), 0, 99999999999999.6);
    DailySalesReport r({QStringLiteral("1140101"), {}, {}, false, false}, QStringLiteral("大成印刷"));
    const QStringList t = r.run().texts(1);
    // O1: extras 1,099,999,999,999,998.8; its total 2,099,999,999,999,997.8 to units.
    QCOMPARE(following(t, QStringLiteral("合  計"), 17),
             (QStringList{"O1", "甲", "海報O1", "4+1", "8K", "11,999,999,999,999,988", "999,999,999,999,999",
                          "1,099,999,999,999,999", "2,099,999,999,999,998", "O2", "甲", "海報O2", "4+1", "8K",
                          "11,999,999,999,999,988", "100,000,000,000,000", "100,000,000,000,000"}));
    // Runs 23,999,999,999,999,976; printing work 1,099,999,999,999,998.8; the rest
    // 1,199,999,999,999,998.8; all 2,299,999,999,999,997.6.
    QCOMPARE(following(t, QStringLiteral("合　　計："), 5),
             (QStringList{"2　件", "23,999,999,999,999,976", "1,099,999,999,999,999", "1,199,999,999,999,999",
                          "2,299,999,999,999,998"}));
}

// An order without lines prints its own line with its footer's rule right under it, on both
// databases: the view gives it one row whose line columns are NULL, and PostgreSQL types its
// NULLs (an integer one reads "0" as text) where SQLite does not.
void ArReportsTest::dailySalesOrderWithoutLines_data() {
    // The same expected result holds for both data rows: how the NULLs are typed must not change
    // the layout.
    QTest::addColumn<bool>("typedNulls");
    QTest::newRow("the rows as the database hands them") << false;
    QTest::newRow("NULLs typed as PostgreSQL types them") << true;
}

void ArReportsTest::dailySalesOrderWithoutLines() {
    QFETCH(bool, typedNulls);
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    for (const char* order : {"O1", "O2", "O3", "O4"})
        finishedOrder({QString::fromLatin1(order), QStringLiteral("C1")});
    // O1 has two lines, O3 one, and O2 and O4 none, so an order without lines is tested both
    // between others and at the end.
    detailLine(QStringLiteral("O1"), 1, QStringLiteral("裝訂"), 10, 100);
    detailLine(QStringLiteral("O1"), 2, QStringLiteral("上光"), 0, 50);
    detailLine(QStringLiteral("O3"), 1, QStringLiteral("模切"), 1, 1000);
    const DailySalesOptions o{QStringLiteral("1140101"), {}, {}, false, true};
    DailySalesReport r(o, QStringLiteral("大成印刷"));
    // Runs the report's own query and puts an integer-typed null wherever 序 is null, then hands
    // the rows over with setRows. Rows with a line number stay as they are.
    if (typedNulls) {
        QVariantList args;
        QSqlQuery q = db::exec(DailySalesSql(o, args), args);
        db::ListRows rows = db::ListRows::fromQuery(q);
        const qsizetype seq = rows.columns.indexOf(QStringLiteral("序"));
        for (QVariantList& row : rows.rows)
            if (row[seq].isNull()) row[seq] = QVariant(QMetaType::fromType<int>());
        r.setRows(rows.columns, rows.rows);
    }
    // Has to be set before run(): the names in page.controls are matched with page.items by index
    // below.
    r.traceControls = true;
    // value(0) gives an empty page if none was printed; the list then stays empty and the
    // comparison fails without a crash.
    const report::Page page = r.run().pages.value(0);
    // Each order with the line bands between its own line (a band of 405) and its rule.
    QStringList orders;
    QString order;
    int top = 0;
    // Relies on the items being in print order, so that a Line2 belongs to the order number seen
    // last.
    for (qsizetype i = 0; i < page.items.size(); ++i)
        if (page.controls.value(i) == u"txt訂單單號") {
            order = page.items[i].text;
            // The number's text sits 60 below the top of its band, so this is where the band
            // begins.
            top = page.items[i].y - 60;
        } else if (page.controls.value(i) == u"Line2") {
            // What lies between the order's band and the rule is counted in line bands of 360. For
            // O1 the rule is at top + 405 + 720, which gives 2; right under the band it gives 0.
            // Dividing by 360.0 lets a partial gap show up as a fraction.
            orders << QStringLiteral("%1: %2 lines").arg(order).arg((page.items[i].y - top - 405) / 360.0);
        }
    QCOMPARE(orders, (QStringList{"O1: 2 lines", "O2: 0 lines", "O3: 1 lines", "O4: 0 lines"}));
}

// Follows the export's sheet layout. Blocks start 41 rows apart, at rows 1, 42, 83 and 124; inside
// a block the page number is on row 3, the month on row 4 and data on rows 6 to 40, which is room
// for 35 rows.
void ArReportsTest::workbookBlocks() {
    // Code and month joined make the order number, so a customer can be billed once in each month
    // without a clash.
    auto bill = [](const QString& code, const QString& month, double amount) {
        pricedOrder(code + month, code, month, {amount});
    };
    for (int i = 1; i <= 35; ++i) {
        const QString c = QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
        customer(c, QStringLiteral("客") + c, 0);
        // K035 is not billed in January. That leaves 34 rows there, one fewer than a block holds,
        // and 35 in February, exactly a full block.
        if (i <= 34) bill(c, QStringLiteral("11401"), 100);
        bill(c, QStringLiteral("11402"), 10);
    }
    // The only customer with a tax rate, and with a code that would lose its zeros if it were
    // written as a number.
    customer(QStringLiteral("0012"), QStringLiteral("零"), 5);
    bill(QStringLiteral("0012"), QStringLiteral("11403"), 1000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.xlsx"));
    MonthlySummaryFilter f;
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11403");
    // The result counts customer rows, 34 + 35 + 1, without the totals lines.
    QCOMPARE(ExportMonthlySummary(f, QStringLiteral("大成印刷"), path), 70);
    const BookCells x(path);
    // 34 rows: the totals line on the block's row 40.
    QCOMPARE(x.value.value("A1"), QStringLiteral("大成印刷"));
    QCOMPARE(x.value.value("B4"), QStringLiteral("114年1月"));
    QCOMPARE(x.value.value("H3"), QStringLiteral("頁　　次:1"));
    QCOMPARE(x.value.value("A6"), QStringLiteral("K001"));
    QCOMPARE(x.value.value("A40"), QStringLiteral("合　　計： 34 件"));
    QCOMPARE(x.value.value("C40"), QStringLiteral("3400"));
    // A month change opens a new block.
    QCOMPARE(x.value.value("B45"), QStringLiteral("114年2月"));
    // February's data begin on row 47 (42 + 5), so its 35th row is 81.
    QCOMPARE(x.value.value("A81"), QStringLiteral("K035"));
    // 35 rows fill the block: the totals line goes to row 6 of the next block, page 2.
    QVERIFY(!x.value.contains("A82"));
    QCOMPARE(x.value.value("H85"), QStringLiteral("頁　　次:2"));
    QCOMPARE(x.value.value("B86"), QStringLiteral("114年2月"));
    QCOMPARE(x.value.value("A88"), QStringLiteral("合　　計： 35 件"));
    QCOMPARE(x.value.value("E88"), QStringLiteral("350"));
    // The next month starts at page 1; the code keeps its leading zeros as text.
    QCOMPARE(x.value.value("H126"), QStringLiteral("頁　　次:1"));
    // The fourth block starts on row 124, which puts its first data row on 129 and, with just one
    // row, the totals line on 130.
    QCOMPARE(x.value.value("A129"), QStringLiteral("0012"));
    QVERIFY(!x.numbers.contains("A129"));
    QVERIFY(x.numbers.contains("C129"));
    // 5 percent of 1,000. The amount with tax in column E is then 1,050.
    QCOMPARE(x.value.value("D129"), QStringLiteral("50"));
    QCOMPARE(x.value.value("A130"), QStringLiteral("合　　計： 1 件"));

    // Read back as a spreadsheet does: amounts are numbers that add up to the totals
    // line, codes and months stay text.
    const xlsxtest::Book b(path);
    for (int r = 6; r <= 39; ++r) {
        QVERIFY2(b.isText(QStringLiteral("A%1").arg(r)), qPrintable(QString::number(r)));
        for (const char* col : {"C", "D", "E"})
            QVERIFY2(b.isNumber(QString::fromLatin1(col) + QString::number(r)),
                     qPrintable(QString::number(r)));
    }
    // The totals must equal the sum of the cells above them as a spreadsheet would add them, so
    // both have to be stored as numbers in all three amount columns.
    for (const char* col : {"C", "D", "E"}) {
        const QString c = QString::fromLatin1(col);
        QVERIFY(b.isNumber(c + QStringLiteral("40")));
        QCOMPARE(b.sum(c, 6, 39), b.number(c + QStringLiteral("40")));
    }
    QCOMPARE(b.number("C40"), 3400.0);
    QVERIFY(b.isText("B4") && b.isText("A129") && b.isText("H3"));
    QCOMPARE(b.text("A129"), QStringLiteral("0012"));
    QCOMPARE(b.number("E129"), 1050.0);
}

// An export that finds no rows returns 0 and must leave a file already at the target path as it
// was, not replace it with an empty workbook.
void ArReportsTest::workbookNoRowsKeepsFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.xlsx"));
    {
        // The inner scope closes the file, so its content is on disk before the export is called
        // with the same path.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    MonthlySummaryFilter f;
    f.monthFrom = QStringLiteral("11401");
    f.monthTo = QStringLiteral("11412");
    QCOMPARE(ExportMonthlySummary(f, QString(), path), 0);
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // Comparing the content, and not just that the file exists, also catches an export that opens
    // the target and truncates it.
    QCOMPARE(again.readAll(), QByteArray("earlier"));
}

// Comes after the class and its methods. The .moc include that follows is needed because a
// Q_OBJECT class is declared in a .cpp file and not in a header.
ZANTHE_TEST_CLASS(ArReportsTest)
#include "ar_reports_test.moc"
