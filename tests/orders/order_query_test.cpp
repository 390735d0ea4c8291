// The order query screen's list, read from the view 訂單查詢畫面.

#include "db/db.h"
#include "orders/order_query.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using testsupport::insertRow;

namespace {

// addOrder pairs its values with these names by position, so a row lists fifteen values in this
// order. In O1 the seventh is the finish date 1040805, the eighth to tenth (V, V, N) are the
// audit, billing and pricing marks, and the last two are the extra charges 100 and 50.
const QStringList kOrderCols{"訂單單號", "接單日期", "客戶代號", "印件名稱1", "開數1",
                             "車別",     "完工日期", "審單",     "請款",      "印工批價",
                             "出庫代號", "下單號碼", "版號",     "另收小計1", "另收小計2"};

void addOrder(const QVariantList& values) {
    insertRow(QStringLiteral("訂單作業"), kOrderCols, values);
}
void addPricing(const QString& order, const QVariant& month, double amount) {
    insertRow(QStringLiteral("訂單印工"), {"訂單單號", "請款年月", "印工小計"},
              QVariantList{order, month, amount});
}

// Reads the order number from the last column, which stays last in both layouts and with or
// without the amount. Rows keep their order, so comparing the list checks the sorting as well as
// the selection; only the rows already fetched are seen, not later pages.
QStringList numbersOf(const orders::OrderQueryResult& r) {
    QStringList out;
    for (const QVariantList& row : r.rows.rows)
        out << row.last().toString();
    return out;
}

// A default QVariant is stored as SQL NULL, unlike "", which is an empty text. Marks and dates
// occur in both forms here, and the filters have to treat them alike.
const QVariant kNull;

} // namespace

// Each test stores the same seven orders, runs one query and compares the order numbers in the
// sequence returned. The expected lists therefore carry the default sort too: newest order date
// first, undated orders last.
class OrderQueryTest : public testsupport::DbTestCase {
    Q_OBJECT
private:
    // O1 finished, audited, billed, priced 1000 + 150; O2 customer row missing,
    // unfinished (null marks); O3 not to be priced; O4 two printing lines of old
    // data, amount 0; O5 undated; O6 a month earlier; O7 a title with % and _.
    void addShopOrders() {
        // C2 gets no row, so O2 must still be listed, with an empty customer name, and must still
        // be found by its code.
        insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱"}, QStringList{"C1", "大華"});
        insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱"}, QStringList{"C3", "小明"});
        addOrder({"O1", "1040801", "C1", "型錄", "8開", "A", "1040805", "V", "V", "N", "X1", "PO-1", "P1",
                  100.0, 50.0});
        addOrder({"O2", "1040802", "C2", "DM", "16開", "B", kNull, kNull, kNull, kNull, kNull, kNull, kNull,
                  kNull, kNull});
        addOrder({"O3", "1040803", "C3", "名片", "8開", "AB", "", "", "", "Y", "", "", "", 0.0, 0.0});
        addOrder(
            {"O4", "1040815", "C1", "海報", "全開", "B", "1040820", "", "", "", kNull, "PO-4", "", 0.0, 0.0});
        addOrder({"O5", kNull, "C1", "無日期", "8開", "A", "", "", "", "N", "", "PO-5", "P5", 0.0, 0.0});
        addOrder({"O6", "1040701", "C1", "上月", "8開", "A", "", "", "", "N", "", "", "", 0.0, 0.0});
        addOrder({"O7", "1040810", "C3", "100%_純", "8開", "A", "", "", "V", "N", "", "", "", 0.0, 0.0});
        addPricing("O1", "10408", 1000);
        // Two lines of one order: a query that returned one row per pricing line would list O4
        // twice and break both the expected lists and the count.
        addPricing("O4", "10407", 0);
        addPricing("O4", "10408", 0);
    }
    // The period holds O1, O2, O3, O4 and O7; O6 lies in July and O5 has no date to compare.
    static orders::OrderQuery august() {
        orders::OrderQuery q;
        q.from = QStringLiteral("1040801");
        q.to = QStringLiteral("1040831");
        return q;
    }

private Q_SLOTS:
    // Conditions 0 to 4 search within the period; 5 and 6 ignore the dates even when they are
    // given.
    void conditions_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        const QString a = "1040801", z = "1040831";
        QTest::newRow("number, empty text: the month")
            << 0 << "" << a << z << QStringList{"O4", "O7", "O3", "O2", "O1"};
        // The 4 is not the first character of O4, so the number is matched anywhere and not as a
        // prefix.
        QTest::newRow("number contains") << 0 << "4" << a << z << QStringList{"O4"};
        QTest::newRow("number case-blind") << 0 << "o1" << a << z << QStringList{"O1"};
        // O5 and O6 belong to the same customer but stay out, one for its missing date and the
        // other for its July date.
        QTest::newRow("customer by short name") << 1 << "大華" << a << z << QStringList{"O4", "O1"};
        QTest::newRow("customer by code") << 1 << "C3" << a << z << QStringList{"O7", "O3"};
        QTest::newRow("customer row missing: by code") << 1 << "C2" << a << z << QStringList{"O2"};
        QTest::newRow("title % literal") << 2 << "0%_" << a << z << QStringList{"O7"};
        // As a wildcard the underscore would match any title of at least one character, which the
        // five orders of the month all have; finding O7 alone shows that it is taken literally.
        QTest::newRow("title _ literal") << 2 << "_" << a << z << QStringList{"O7"};
        QTest::newRow("size prefix") << 3 << "8" << a << z << QStringList{"O7", "O3", "O1"};
        QTest::newRow("size empty item: all")
            << 3 << "" << a << z << QStringList{"O4", "O7", "O3", "O2", "O1"};
        // AB of O3 starts with A and is found; B of O2 and O4 is not.
        QTest::newRow("press prefix") << 4 << "A" << a << z << QStringList{"O7", "O3", "O1"};
        // O5 is found although a period is given and it has no date; it comes last for the same
        // lack of a date.
        QTest::newRow("customer order, no dates") << 5 << "PO" << a << z << QStringList{"O4", "O1", "O5"};
        QTest::newRow("plate number, no dates") << 6 << "P"
                                                << ""
                                                << "" << QStringList{"O1", "O5"};
        // An empty start date sets no lower bound, yet an undated order is still left out.
        QTest::newRow("start date empty") << 0 << ""
                                          << ""
                                          << "1040731" << QStringList{"O6"};
        // The two ends differ: an empty end date is not an open end but yields no orders.
        QTest::newRow("end date empty") << 0 << "" << a << "" << QStringList{};
        // Both ends belong to the period, so the same day twice finds that day's order.
        QTest::newRow("one day") << 0 << ""
                                 << "1040803"
                                 << "1040803" << QStringList{"O3"};
    }
    void conditions() {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        addShopOrders();
        orders::OrderQuery q;
        q.condition = condition;
        q.text = text;
        q.from = from;
        q.to = to;
        const auto r = orders::RunOrderQuery(q);
        QCOMPARE(numbersOf(r), expected);
        QCOMPARE(r.count, int(expected.size()));
    }

    void filters_data() {
        QTest::addColumn<QString>(
            "filters"); // letters: f finished, u unfinished, a unaudited, p unpriced, n unbilled, b billed
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("已完工") << "f" << QStringList{"O4", "O1"};
        QTest::newRow("未完工: empty and null") << "u" << QStringList{"O7", "O3", "O2"};
        QTest::newRow("未審單") << "a" << QStringList{"O4", "O7", "O3", "O2"};
        // O1 also has the mark N but is left out, being priced with 1000 + 150. The pricing lines
        // of O4 come to 0, so it still counts as unpriced.
        QTest::newRow("未批價: N, empty and null; Y left out") << "p" << QStringList{"O4", "O7", "O2"};
        QTest::newRow("未請款") << "n" << QStringList{"O4", "O3", "O2"};
        QTest::newRow("已請款") << "b" << QStringList{"O7", "O1"};
        // Filters set together narrow each other: O3 is unaudited but marked Y, so only the three
        // orders in both lists remain.
        QTest::newRow("未批價 and 未審單") << "pa" << QStringList{"O4", "O7", "O2"};
        QTest::newRow("已完工 and 未請款") << "fn" << QStringList{"O4"};
    }
    void filters() {
        QFETCH(QString, filters);
        QFETCH(QStringList, expected);
        addShopOrders();
        orders::OrderQuery q = august();
        q.finished = filters.contains(u'f');
        q.unfinished = filters.contains(u'u');
        q.unaudited = filters.contains(u'a');
        q.unpriced = filters.contains(u'p');
        q.unbilled = filters.contains(u'n');
        q.billed = filters.contains(u'b');
        QCOMPARE(numbersOf(orders::RunOrderQuery(q)), expected);
    }

    // Dropping the amount moves the customer order number from 16 to 15 in the first layout, where
    // it follows the amount, but leaves it at 1 in the second. The -1 is what indexOf gives for an
    // absent column.
    void layouts_data() {
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("customerOrderAt");
        QTest::addColumn<int>("amountAt");
        QTest::newRow("查詢 with amount") << false << true << 20 << 16 << 15;
        QTest::newRow("查詢2 with amount") << true << true << 20 << 1 << 16;
        QTest::newRow("查詢 without") << false << false << 19 << 15 << -1;
        QTest::newRow("查詢2 without") << true << false << 19 << 1 << -1;
    }
    void layouts() {
        QFETCH(bool, second);
        QFETCH(bool, amount);
        QFETCH(int, columns);
        QFETCH(int, customerOrderAt);
        QFETCH(int, amountAt);
        addShopOrders();
        orders::OrderQuery q = august();
        q.secondLayout = second;
        q.amountColumn = amount;
        const auto r = orders::RunOrderQuery(q);
        QCOMPARE(r.rows.columns.size(), columns);
        QCOMPARE(r.widths.size(), columns);
        QCOMPARE(r.rows.columns.indexOf(QStringLiteral("客戶單號")), customerOrderAt);
        QCOMPARE(r.rows.columns.indexOf(QStringLiteral("金額")), amountAt);
        QCOMPARE(r.rows.columns.last(), QStringLiteral("H訂單單號"));
        // Width 0 keeps the order number out of sight while the code can still read it from the
        // row.
        QCOMPARE(r.widths.last(), 0);
        QCOMPARE(r.rows.rows.first().size(), columns);
        // Looks a row up by its order number, so the checks below don't depend on the sort. An
        // unknown number gives an empty list, on which at() may not be called.
        const auto row = [&](const QString& n) {
            for (const QVariantList& x : r.rows.rows)
                if (x.last().toString() == n) return x;
            return QVariantList();
        };
        const int finish = int(r.rows.columns.indexOf(QStringLiteral("完工")));
        // The finish date is shown without its year: 1040805 becomes 0805.
        QCOMPARE(row("O1").at(finish).toString(), QStringLiteral("0805"));
        QCOMPARE(row("O1").at(r.rows.columns.indexOf(QStringLiteral("扣紙"))).toString(),
                 QStringLiteral("V"));
        QCOMPARE(row("O2").at(r.rows.columns.indexOf(QStringLiteral("扣紙"))).toString(), QString());
        QCOMPARE(row("O2").at(r.rows.columns.indexOf(QStringLiteral("客戶"))).toString(), QString());
        if (amount) {
            // 1000 from the pricing line plus the extra charges 100 and 50. The mark Y of O3 puts
            // a text in place of the figure, and the nulls of O2 add up to 0, not to an empty
            // cell.
            QCOMPARE(row("O1").at(amountAt).toString(), QStringLiteral("1150"));
            QCOMPARE(row("O3").at(amountAt).toString(), QStringLiteral("不批價"));
            QCOMPARE(row("O2").at(amountAt).toString(), QStringLiteral("0"));
        }
    }

    void sorts() {
        addShopOrders();
        orders::OrderQuery q;
        q.condition = 5; // no dates: the undated order too
        QCOMPARE(numbersOf(orders::RunOrderQuery(q)),
                 (QStringList{"O4", "O7", "O3", "O2", "O1", "O6", "O5"}));
        // Now the date plays no part: O6 of July comes before O5, O4 and the rest.
        q.byNumberOnly = true;
        QCOMPARE(numbersOf(orders::RunOrderQuery(q)),
                 (QStringList{"O7", "O6", "O5", "O4", "O3", "O2", "O1"}));
    }

    void pagesReadOnDemand() {
        addShopOrders();
        const auto r = orders::RunOrderQuery(august(), 2);
        // The count covers the whole result, though only two rows have been read so far.
        QCOMPARE(r.count, 5);
        QCOMPARE(numbersOf(r), (QStringList{"O4", "O7"}));
        QVERIFY(r.rows.more);
        QStringList rest;
        // Each call hands over the next rows in the same sort order; an empty page marks the end.
        for (auto page = r.rows.more(); !page.isEmpty(); page = r.rows.more())
            for (const QVariantList& row : page)
                rest << row.last().toString();
        QCOMPARE(rest, (QStringList{"O3", "O2", "O1"}));
    }
};

ZANTHE_TEST_CLASS(OrderQueryTest)
#include "order_query_test.moc"
