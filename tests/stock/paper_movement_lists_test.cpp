// The receipt and issue query lists and printed lists: which movements each
// selection finds, in which order, and what the list layouts print where.

#include "core/rocdate.h"
#include "db/db.h"
#include "report/page.h"
#include "stock/paper_movement_reports.h"
#include "stock/paper_movement_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using stock::Movement;

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system. The macro has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(stock::MovementQuery)
Q_DECLARE_METATYPE(stock::MovementListFilter)

namespace {

// code, date, category, name, size, weight, customer (NULL when "-"), reams, sheets, order
void movement(Movement m, const QStringList& v) {
    // The first nine values must be present. The tables for receipts and issues differ in the
    // prefix of the code, reams, sheets and quantity columns, and in the order number, which only
    // issues have.
    const bool issue = m == Movement::Issue;
    const QString w = issue ? QStringLiteral("出庫") : QStringLiteral("入庫");
    QStringList columns{w + "代號", "日期",     "類別",     "紙品名稱", "紙品尺寸",
                        "磅數",     "客戶代號", w + "令數", w + "張數", w + "數量"};
    // The quantity is worked out from reams and sheets so that the three agree: 3 reams and 250
    // sheets give 1750. A customer of "-" is stored as NULL, an empty one as empty text.
    QVariantList values{v[0],
                        v[1],
                        v[2],
                        v[3],
                        v[4],
                        v[5],
                        v[6] == u"-" ? QVariant() : QVariant(v[6]),
                        v[7],
                        v[8],
                        QString::number(v[7].toInt() * 500 + v[8].toInt())};
    if (issue) {
        columns << QStringLiteral("訂單單號");
        // value() returns an empty text when the list is shorter, so a row may leave the order
        // number out.
        values << v.value(9);
    }
    testsupport::insertRow(stock::MovementTable(m), columns, values);
}

// Two customers; company and customer paper over two months, one weight left NULL.
void shop(Movement m) {
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                           QStringList{"A01", "大同"});
    // The short name ends in a Latin A on purpose: a search for "A" reaches B02 through its name
    // and A01 through its code. C99, used below, has no customer row at all.
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                           QStringList{"B02", "遠東A"});
    movement(m, {"115100001", "1151005", "公司紙", "道林紙", "全開", "80", "", "3", "250", "A11510001"});
    movement(m, {"115110001", "1151101", "客戶紙", "銅版紙", "菊全", "8", "A01", "1", "0", ""});
    movement(m, {"115110002", "1151101", "客戶紙", "銅版紙", "菊全", "85", "B02", "0", "100", "B11511007"});
    movement(m, {"115120001", "1151203", "公司紙", "模造紙", "全開", "100", "", "2", "0", ""});
    movement(m, {"115120002", "1151210", "客戶紙", "道林紙", "菊全", "80", "C99", "0", "400", ""});
    // movement() stores each weight as text, so the NULL is set afterwards. It replaces the 100 of
    // 115120001.
    db::exec(QStringLiteral(R"(UPDATE %1 SET "磅數" = NULL WHERE %2 = '115120001')")
                 .arg(db::ident(stock::MovementTable(m)), db::ident(stock::MovementCodeColumn(m))));
}

QStringList codes(const db::ListRows& rows) {
    QStringList c;
    for (const auto& r : rows.rows)
        c << r.value(0).toString();
    return c;
}

} // namespace

class PaperMovementListsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The printed list shows the current day, so the clock is fixed. cleanupTestCase() puts the
    // usual test day back for test classes that run later in the same program.
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }

    void query_data() {
        QTest::addColumn<bool>("issue");
        QTest::addColumn<stock::MovementQuery>("q");
        QTest::addColumn<QStringList>("codes");
        // Dates are seven digits with the ROC year first: 1151101 is 1 November 2026, as 115 +
        // 1911 = 2026. Both ends belong to the range.
        auto q = [](const QString& from, const QString& to) {
            stock::MovementQuery x;
            x.dateFrom = from;
            x.dateTo = to;
            return x;
        };
        // Newest date first, the higher code first on one date; NULL weight listed with no weight asked.
        QTest::newRow("range") << false << q("1151101", "1151231")
                               << QStringList{"115120002", "115120001", "115110002", "115110001"};
        QTest::newRow("empty start date")
            << true << q("", "1151101") << QStringList{"115110002", "115110001", "115100001"};
        // An open range with one filter. Weights 80, 8, 85 and 80 begin with 8; the record with
        // the NULL weight drops out as soon as a weight is asked.
        stock::MovementQuery weight = q("", "9999999");
        weight.weight = "8";
        QTest::newRow("weight begins with")
            << false << weight << QStringList{"115120002", "115110002", "115110001", "115100001"};
        stock::MovementQuery customer = q("", "9999999");
        // Lower case on purpose, since the search ignores case. A01 matches by its code, B02 by
        // the A in its short name, and C99 by neither.
        customer.customer = "a";
        QTest::newRow("customer code begins, name contains")
            << true << customer << QStringList{"115110002", "115110001"};
        stock::MovementQuery kind = q("", "9999999");
        // Each filter is only part of the stored text, and all must hold. The other 道林紙 record is
        // company paper in another size, so one record is left.
        kind.category = "客戶";
        kind.paperName = "道";
        kind.paperSize = "菊";
        QTest::newRow("category, name and size at once") << false << kind << QStringList{"115120002"};
        stock::MovementQuery order = q("1151201", "1151231"); // the dates do not count
        // This option switches the selection to the order number. The range covers December only,
        // yet the October and November records are found, A11510001 and B11511007 both containing
        // 1151.
        order.option = 1;
        order.orderNumber = "1151";
        QTest::newRow("order number contains") << true << order << QStringList{"115110002", "115100001"};
        stock::MovementQuery literal = q("", "9999999");
        // As a LIKE wildcard it would list all five records; taken literally it matches no paper
        // name.
        literal.paperName = "%";
        QTest::newRow("a typed % is a character") << false << literal << QStringList{};
    }
    void query() {
        QFETCH(bool, issue);
        QFETCH(stock::MovementQuery, q);
        const Movement m = issue ? Movement::Issue : Movement::Receipt;
        shop(m);
        const db::ListRows rows = stock::QueryMovements(m, q);
        QTEST(codes(rows), "codes");
        // The last column is the hidden key.
        QCOMPARE(rows.columns.last(), QStringLiteral("H") + stock::MovementCodeColumn(m));
        // An issue list has one column more than a receipt list, the hidden key counted in both.
        QCOMPARE(rows.columns.size(), issue ? 11 : 10);
    }

    void listRows_data() {
        QTest::addColumn<bool>("issue");
        QTest::addColumn<stock::MovementListFilter>("f");
        QTest::addColumn<QStringList>("codes");
        auto f = [](const QString& from, const QString& to) {
            stock::MovementListFilter x;
            x.dateFrom = from;
            x.dateTo = to;
            return x;
        };
        // Oldest first; empty filters ask nothing, so the NULL weight and the unknown customer print.
        QTest::newRow("all of a range") << false << f("1151101", "9999999")
                                        << QStringList{"115110001", "115110002", "115120001", "115120002"};
        stock::MovementListFilter category = f("", "9999999");
        category.category = "公司紙";
        QTest::newRow("company paper") << true << category << QStringList{"115100001", "115120001"};
        // The row above has already copied the filter, so the variable can be changed and used
        // again without affecting it.
        category.category = "紙";
        QTest::newRow("紙 lists both")
            << true << category
            << QStringList{"115100001", "115110001", "115110002", "115120001", "115120002"};
        stock::MovementListFilter customer = f("", "9999999");
        customer.customer = "A";
        QTest::newRow("customer code or short name contains")
            << false << customer << QStringList{"115110001", "115110002"};
        // Here the weight may contain the text anywhere. The NULL weight of 115120001 still cannot
        // match.
        stock::MovementListFilter weight = f("", "9999999");
        weight.weight = "8";
        QTest::newRow("weight contains")
            << false << weight << QStringList{"115100001", "115110001", "115110002", "115120002"};
        // No record lies in January 1160101 to 1160131, so the result can only come from the
        // single code, which overrides the range.
        stock::MovementListFilter single = f("1160101", "1160131");
        single.singleCode = "115110002";
        QTest::newRow("the one record, whatever the range") << true << single << QStringList{"115110002"};
    }
    void listRows() {
        QFETCH(bool, issue);
        QFETCH(stock::MovementListFilter, f);
        const Movement m = issue ? Movement::Issue : Movement::Receipt;
        shop(m);
        QTEST(codes(stock::MovementListRows(m, f)), "codes");
    }

    void listLayout_data() {
        QTest::addColumn<bool>("issue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("dateCaption");
        QTest::addColumn<QStringList>("firstLine");
        QTest::addColumn<int>("customerLeft");
        // The date is expected with slashes. This first record has no customer, so its line has no
        // text for one, and the last number is where the customer column starts, before the
        // margin.
        QTest::newRow("receipts") << false << "紙品入庫明細表"
                                  << "入庫日期：" << QStringList{"115100001", "115/10/05", "公司紙", "道林紙",
                                                                 "全開",      "80",        "3",      "250"}
                                  << 9630;
        QTest::newRow("issues") << true << "紙品出庫明細表"
                                << "出庫日期："
                                << QStringList{"115100001", "115/10/05", "公司紙", "道林紙",   "全開",
                                               "80",        "3",         "250",    "A11510001"}
                                << 9855;
    }
    void listLayout() {
        QFETCH(bool, issue);
        QFETCH(QStringList, firstLine);
        const Movement m = issue ? Movement::Issue : Movement::Receipt;
        shop(m);
        stock::MovementListFilter f;
        f.dateFrom = "";
        const db::ListRows rows = stock::MovementListRows(m, f);
        // The heading gets its dates and the company name separately from the rows, so a caller
        // must pass the same range that it used for the filter.
        const report::Document d = stock::MovementListReport(m, rows, {"", "9999999", "大興印刷"})->run();
        QCOMPARE(d.pages.size(), 1);
        const QStringList t = d.texts(1);
        QCOMPARE(t.value(0), QStringLiteral("大興印刷"));
        QTEST(t.value(1), "title");
        QVERIFY(t.contains(QStringLiteral("999/99/99"))); // an open end as the heading shows it
        QVERIFY(t.contains(core::TodayRocSlashed()));
        // Relies on the page number following its caption directly in the text order. A missing
        // caption gives -1, so the first text, the company name, is compared and the test fails.
        QCOMPARE(t.value(t.indexOf(QStringLiteral("頁　　次：")) + 1), QStringLiteral("1"));
        const int first = t.indexOf(QStringLiteral("115100001"));
        QVERIFY(first > 0);
        // The texts of a record must follow one another without a gap, in column order.
        QCOMPARE(t.mid(first, firstLine.size()), firstLine);
        QCOMPARE(t.contains(QStringLiteral("訂單單號")), issue);
        // The list ends with the count of records, the five that shop() stores.
        QCOMPARE(t.mid(t.size() - 3), (QStringList{"合　　計：", "5", "件"}));
        // Where the date caption and the customer column stand.
        bool captionSeen = false, customerSeen = false;
        QFETCH(QString, dateCaption);
        QFETCH(int, customerLeft);
        // 大同 is the short name of A01, which one record uses, so it marks the customer column.
        // With the margin it stands at 9630 + 400 = 10030 for receipts and at 10255 for issues.
        for (const report::Item& i : d.pages[0].items) {
            if (i.text == dateCaption) captionSeen = true;
            if (i.text == u"大同") {
                customerSeen = true;
                QCOMPARE(i.x, customerLeft + 400); // the left margin
            }
        }
        // The loop compares nothing when a text is absent, so the two flags make sure both were
        // really found.
        QVERIFY(captionSeen);
        QVERIFY(customerSeen);
        QCOMPARE(d.pages[0].width < d.pages[0].height, true); // portrait
    }
};

ZANTHE_TEST_CLASS(PaperMovementListsTest)
#include "paper_movement_lists_test.moc"
