// The order lists of the history, plate-keeping and audit reports: which orders each
// selection keeps and in which order, and the finished quantity.

#include "db/db.h"
#include "orders/order_history_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace orders;
using testsupport::insertRow;

namespace {
// Stores one order for the history, summary and plate-keeping tests. An omitted keep mark goes in
// as an invalid QVariant, just as QVariant() stands for the NULL item and plate of 104080004.
void order(const QString& no, const QString& date, const QString& customer, const QVariant& item,
           const QVariant& plate, const QVariant& keep = {}) {
    insertRow(QStringLiteral("訂單作業"), QStringList{"訂單單號", "接單日期", "客戶代號", "印件名稱1", "版號", "版務"},
              QVariantList{no, date, customer, item, plate, keep});
}

// Unpriced-audit orders: item, finish date, the amounts and the flags.
void work(const QString& no, const QString& date, const QVariant& done, const QString& kind, const QVariant& print,
          const QVariant& extra1, const QVariant& flag, const QVariant& finishing = {},
          const QVariant& finishingFlag = {}, const QString& customer = QStringLiteral("A01")) {
    insertRow(QStringLiteral("訂單作業"),
              QStringList{"訂單單號", "接單日期", "完工日期", "客戶代號", "項目", "印工小計", "另收小計1", "印工批價",
                          "頭手小計", "頭手批價"},
              QVariantList{no, date, done, customer, kind, print, extra1, flag, finishing, finishingFlag});
}

// Returns one result column in row order, without sorting or removing duplicates, so a comparison
// with it checks the kept orders, their sequence and their repetition at once. NULL comes out as
// an empty text, so tests that care about NULL read the query themselves.
QStringList column(const OrderSelection& s, const char* name = "訂單單號") {
    QSqlQuery q = db::exec(s.sql, s.args);
    QStringList out;
    while (q.next())
        out << q.value(QString::fromUtf8(name)).toString();
    return out;
}
} // namespace

class OrderHistoryStoreTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. It hides the
    // slot of the base class, which is why that one has to be called explicitly.
    void init() {
        testsupport::DbTestCase::init();
        const QStringList cols{"客戶代號", "客戶簡稱", "客戶全銜"};
        insertRow("客戶資料", cols, QStringList{"A01", "甲印刷", "甲印刷股份有限公司"});
        insertRow("客戶資料", cols, QStringList{"B02", "乙出版", "乙出版社"});
        // This code, the next one and the short name 戊12社 all contain "12" in different places,
        // which the customer text search relies on.
        insertRow("客戶資料", cols, QStringList{"0120", "丙公司", "丙公司"});
        insertRow("客戶資料", cols, QStringList{"1200", "丁公司", "丁公司"});
        insertRow("客戶資料", cols, QStringList{"X01", "戊12社", "戊12社"});
        // The keep marks cover the exact text, a longer text containing it (104080002), a
        // different text (104080005) and none at all. Changing one of them shifts the expected
        // plate-keeping lists.
        order("104080001", "1040801", "A01", "月刊", "P1", "留版");
        order("104080002", "1040815", "B02", "DM", "P2", "客戶留版三個月");
        order("104080003", "1040805", "Z99", "月刊", "P3", "留版"); // no customer record
        order("104080004", "1040820", "A01", QVariant(), QVariant());  // NULL item and plate
        order("104080005", "1040831", "0120", "DM", "P5", "不留");
        order("104080006", "1040810", "1200", "DM", "P6");
        order("104080007", "1040811", "X01", "DM", "P7");
        order("104090001", "1040901", "A01", "月刊", "P1", "留版");
        const QStringList price{"訂單單號", "單價", "請款年月"};
        // Two printing-work lines for the same order, with different prices and billing months:
        // the history lists the order twice, the summary counts it once and the audit view shows
        // it under 10409 only.
        insertRow("訂單印工", price, QStringList{"104080001", "10", "10408"});
        insertRow("訂單印工", price, QStringList{"104080001", "20", "10409"});
    }

    void history_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<bool>("byCustomer");
        QTest::addColumn<QStringList>("orders");
        // 104080001 appears twice, once per printing-work line, while orders without such a line
        // still appear once. 104080003 is left out because its customer Z99 has no record.
        const QStringList august{"104080001", "104080001", "104080002", "104080004",
                                 "104080005", "104080006", "104080007"};
        // An empty text means no condition at all. If it became a "contains" test, 104080004 would
        // drop out, because its NULL item and plate match no pattern.
        QTest::newRow("empty texts list NULL columns") << "1040801" << "1040831" << "" << "" << "" << false << august;
        // 9999999 sorts after the stored seven-digit dates, so it serves as an open end and lets
        // the September order in.
        QTest::newRow("open end") << "1040801" << "9999999" << "" << "" << "" << false
                                  << (QStringList(august) << "104090001");
        QTest::newRow("ends inclusive") << "1040815" << "1040815" << "" << "" << "" << false
                                        << QStringList{"104080002"};
        // "12" is found at the end part of code 0120, at the start of code 1200 and within the
        // name of X01, so the search covers both codes and names at any position.
        QTest::newRow("customer text in codes and names")
            << "1040801" << "1040831" << "12" << "" << "" << false << QStringList{"104080005", "104080006", "104080007"};
        QTest::newRow("customer by short name") << "1040801" << "1040831" << "乙" << "" << "" << false
                                                << QStringList{"104080002"};
        // Unescaped, the percent sign would be a wildcard and list every order that has a
        // customer. Since no code or name contains one, the right result is empty. The empty start
        // date sets no lower limit.
        QTest::newRow("percent typed matches literally") << "" << "9999999" << "%" << "" << "" << false << QStringList{};
        // Once an item text is given, a NULL item no longer qualifies, so 104080004 disappears
        // while both lines of 104080001 stay.
        QTest::newRow("item leaves NULL out") << "1040801" << "1040831" << "" << "月" << "" << false
                                              << QStringList{"104080001", "104080001"};
        QTest::newRow("plate any case") << "1040801" << "1040831" << "" << "" << "p2" << false
                                        << QStringList{"104080002"};
        // Sorted by customer code first: 0120, 1200, A01, B02, X01. Within A01 the orders run in
        // ascending number, with the two lines of 104080001 side by side.
        QTest::newRow("by customer") << "1040801" << "1040831" << "" << "" << "" << true
                                     << QStringList{"104080005", "104080006", "104080001", "104080001", "104080004",
                                                    "104080002", "104080007"};
    }
    void history() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, customer);
        QFETCH(QString, item);
        QFETCH(QString, plate);
        QFETCH(bool, byCustomer);
        QFETCH(QStringList, orders);
        // The members are filled by position and five of them are texts, so swapping two would
        // still compile and only show up as wrong lists.
        OrderHistoryFilter f{from, to, customer, item, plate, byCustomer};
        QCOMPARE(column(OrderHistoryQuery(f)), orders);
        // The check for rows has to agree with the list itself, including the data row that
        // expects nothing.
        QCOMPARE(SelectionHasRows(OrderHistoryQuery(f)), !orders.isEmpty());
    }

    void historyLinesCarryTheirPrice() {
        OrderHistoryFilter f{"1040801", "1040801"};
        // Both lines belong to the same order, so this also fixes the order of lines within an
        // order: 10 before 20.
        QCOMPARE(column(OrderHistoryQuery(f), "單價"), (QStringList{"10", "20"}));
        f = {"1040815", "1040815"};
        // This order has no printing-work line, so it must still come back with its customer name
        // but with a NULL price rather than 0.
        QSqlQuery q = db::exec(OrderHistoryQuery(f).sql, OrderHistoryQuery(f).args);
        QVERIFY(q.next());
        QVERIFY(q.value(QStringLiteral("單價")).isNull());
        QCOMPARE(q.value(QStringLiteral("客戶簡稱")).toString(), QStringLiteral("乙出版"));
    }

    void summaryCountsOrders() {
        // The range ends in August, so the September 月刊 order of A01 is not counted and that group
        // stays at 1.
        const OrderSelection s = PrintItemSummaryQuery({"1040801", "1040831"});
        QSqlQuery q = db::exec(s.sql, s.args);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u'/' + q.value(2).toString() + u'/' + q.value(QStringLiteral("筆數")).toString();
        // The order with two printing-work lines counts once; the NULL item is a group of its own.
        QCOMPARE(rows, (QStringList{"0120/DM/1", "1200/DM/1", "A01//1", "A01/月刊/1", "B02/DM/1", "X01/DM/1"}));
        // The customer text narrows the summary to A01, whose NULL item and 月刊 form two groups,
        // hence the full name twice.
        QCOMPARE(column(PrintItemSummaryQuery({"1040801", "1040831", "甲"}), "客戶全銜"),
                 (QStringList{"甲印刷股份有限公司", "甲印刷股份有限公司"}));
    }

    void plateKeeping_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("codeFrom");
        QTest::addColumn<QString>("codeTo");
        QTest::addColumn<bool>("byCustomer");
        QTest::addColumn<QStringList>("orders");
        // Only marks containing 留版 qualify, so 不留 and NULL are left out. 104080003 carries the
        // mark but has no customer record, so it is missing too.
        QTest::newRow("whole range") << "1040801" << "1040831" << "" << "zzzzzzzzzz" << false
                                     << QStringList{"104080001", "104080002"};
        QTest::newRow("code range inclusive") << "" << "9999999" << "A01" << "A01" << false
                                              << QStringList{"104080001", "104090001"};
        // Grouping by customer puts both A01 orders ahead of 104080002 of B02, whereas the order
        // number alone would place that one in the middle.
        QTest::newRow("by customer") << "" << "9999999" << "" << "zzzzzzzzzz" << true
                                     << QStringList{"104080001", "104090001", "104080002"};
        QTest::newRow("date ends inclusive") << "1040815" << "1040901" << "" << "zzzzzzzzzz" << false
                                             << QStringList{"104080002", "104090001"};
    }
    void plateKeeping() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, codeFrom);
        QFETCH(QString, codeTo);
        QFETCH(bool, byCustomer);
        QFETCH(QStringList, orders);
        PlateKeepingFilter f{from, to, codeFrom, codeTo};
        f.byCustomer = byCustomer;
        QCOMPARE(column(PlateKeepingQuery(f)), orders);
    }

    void unpriced_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("byOrderDate");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("orders");
        // U11 was ordered in July but finished on 1030830, so it counts. U10 was ordered in August
        // but finished in September, so it does not.
        QTest::newRow("printing by finish date") << "印工" << false << "" << QStringList{"U01", "U02", "U11"};
        // Judged by order date, U10 comes in and U11 drops out. U08 and U09 were ordered within
        // the range but stay out because they have no finish date.
        QTest::newRow("printing by order date, finished only") << "印工" << true << "" << QStringList{"U01", "U02", "U10"};
        // Finishing work is judged by its own amount and flag: U06 has no amount, while U07 is
        // left out with its 30.
        QTest::newRow("finishing") << "加工" << false << "" << QStringList{"U06"};
        QTest::newRow("code begins with") << "印工" << false << "B" << QStringList{"U11"};
        // Customer B02 contains "02" but does not begin with it, and a code is matched only from
        // its start, unlike in the history list.
        QTest::newRow("code inside is no match") << "印工" << false << "02" << QStringList{};
        QTest::newRow("short name contains") << "印工" << false << "印刷" << QStringList{"U01", "U02"};
    }
    void unpriced() {
        QFETCH(QString, mode);
        QFETCH(bool, byOrderDate);
        QFETCH(QString, customer);
        QFETCH(QStringList, orders);
        // These orders lie in year 103, apart from the ones set up in init, which have no finish
        // date and so never enter these lists.
        work("U01", "1030801", "1030810", "印工", QVariant(), QVariant(), QVariant()); // nothing priced, NULL amounts
        work("U02", "1030801", "1030811", "印工", 0, 0, "N");
        work("U03", "1030801", "1030812", "印工", 0, 0, "Y");  // not to be priced
        work("U04", "1030801", "1030812", "印工", 100, 0, ""); // priced
        work("U05", "1030801", "1030812", "印工", 0, 50, "");  // extra charges priced
        work("U06", "1030801", "1030812", "加工", QVariant(), QVariant(), QVariant(), QVariant(), "");
        work("U07", "1030801", "1030812", "加工", 0, 0, "", 30, "N");
        work("U08", "1030805", QVariant(), "印工", 0, 0, "");         // unfinished
        work("U09", "1030805", "", "印工", 0, 0, "");                 // unfinished
        work("U10", "1030825", "1030910", "印工", 0, 0, "");          // finished after the range
        work("U11", "1030701", "1030830", "印工", 0, 0, "", {}, {}, "B02"); // ordered before it
        UnpricedFilter f;
        f.mode = mode;
        f.byOrderDate = byOrderDate;
        f.dateFrom = QStringLiteral("1030801");
        f.dateTo = QStringLiteral("1030831");
        f.customer = customer;
        QCOMPARE(column(UnpricedAuditQuery(f)), orders);
    }

    void auditView() {
        // The condition keeps every row out, yet the empty result still describes its columns, so
        // the view can be checked without data.
        const QSqlRecord r = db::exec(QStringLiteral(R"(SELECT * FROM "訂單稽核表" WHERE 1 = 0)")).record();
        for (const char* c : {"訂單單號", "接單日期", "客戶簡稱", "印件名稱1", "請款年月", "印工小計", "另收小計1", "另收小計2"})
            QVERIFY2(r.indexOf(QString::fromUtf8(c)) >= 0, c);
        // One row per order: the latest billing month of its printing-work lines.
        QCOMPARE(column(OrderAuditQuery({true, "10409", "10409"})), QStringList{"104080001"});
        // The order does have a line billed in 10408, but its latest month is 10409, so the
        // earlier month finds nothing.
        QCOMPARE(column(OrderAuditQuery({true, "10408", "10408"})), QStringList{});
        // By order date, in date order; an order without its customer record stays listed.
        QCOMPARE(column(OrderAuditQuery({false, "1040801", "1040810"})),
                 (QStringList{"104080001", "104080003", "104080006"}));
    }

    void finishedQuantity_data() {
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("forms");
        QTest::addColumn<double>("quantity");
        // 1000 × 4 / 3 is 1333.33, which is rounded to a whole number.
        QTest::newRow("divided by forms") << "1000" << "4" << "3" << 1333.0;
        QTest::newRow("forms exactly one") << "1000" << "4" << "1" << 4000.0;
        // Forms divide only when above one. Dividing by 0.5 would give 8000 instead of 4000, and
        // the same rule keeps zero and empty forms from being used as a divisor.
        QTest::newRow("forms below one") << "1000" << "4" << "0.5" << 4000.0;
        QTest::newRow("forms zero") << "1000" << "4" << "0" << 4000.0;
        QTest::newRow("forms empty") << "1000" << "4" << "" << 4000.0;
        QTest::newRow("sheets empty") << "" << "4" << "3" << 0.0;
        // Only the digits in front count, so 4開 is read as 4 and 2台 as 2: 1000 × 4 / 2 = 2000.
        QTest::newRow("leading number of a text") << "1000" << "4開" << "2台" << 2000.0;
        // 3 × 1 / 2 is 1.5, which goes up to 2.
        QTest::newRow("half away from zero") << "3" << "1" << "2" << 2.0;
    }
    void finishedQuantity() {
        QFETCH(QString, sheets);
        QFETCH(QString, pieces);
        QFETCH(QString, forms);
        QFETCH(double, quantity);
        QCOMPARE(FinishedQuantity(sheets, pieces, forms), quantity);
    }
};

ZANTHE_TEST_CLASS(OrderHistoryStoreTest)
#include "order_history_store_test.moc"
