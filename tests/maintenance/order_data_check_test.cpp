// The order data check: marked and orphaned order data, fills, paper totals and
// ream figures, the site fixes and the start of the data-fix chain.

#include "db/decimal.h"
#include "maintenance/order_data_check.h"
#include "maintenance_testkit.h"
#include "stored_figures.h"
#include "testmain.h"

#include <QTest>

using namespace admin;
using namespace maintenance;
using namespace mtest;

namespace {

// The order of this list matters. 訂單作業 holds the orders themselves and stands first, so that
// orphans_data() can skip it with mid(1). The rest follows the sequence in which the check reports
// its deletions, which markedOrdersGoWithEveryDependentRow() compares as an ordered list.
const QStringList kOrderTables{
    QStringLiteral("訂單作業"), QStringLiteral("訂單另收"), QStringLiteral("訂單印工"),
    QStringLiteral("訂單收項"), QStringLiteral("訂單來紙"), QStringLiteral("訂單明細"),
    QStringLiteral("訂單耗時"), QStringLiteral("訂單頭手"), QStringLiteral("請款明細表")};

// Writes one row per table, the order itself included, with nothing but the number filled in.
void addOrderRows(const QVariant& number) {
    for (const QString& t : kOrderTables)
        insert(t, {QStringLiteral("訂單單號")}, {number});
}

// An order whose paper columns the test sets.
void addPaperOrder(const QString& number, const QVariant& q1, const QVariant& q2, const QVariant& reams,
                   const QVariant& sheets, const QVariant& forms = {},
                   const QVariant& net = QStringLiteral("1"), const QVariant& extra = QStringLiteral("1")) {
    // The figures 實數 and 放數 default to "1" because the check leaves a pair alone when both are
    // filled. Tests of the totals can thus ignore them, while tests of the ream figures pass their
    // own values.
    insert(QStringLiteral("訂單作業"),
           {QStringLiteral("訂單單號"), QStringLiteral("用紙數量1"), QStringLiteral("用紙數量2"),
            QStringLiteral("用紙令數"), QStringLiteral("用紙張數"), QStringLiteral("台數"),
            QStringLiteral("實數"), QStringLiteral("放數")},
           {number, q1, q2, reams, sheets, forms, net, extra});
}

QVariant order(const QString& number, const QString& column) {
    return value(QStringLiteral("訂單作業"), column, QStringLiteral("訂單單號"), number);
}

// Without arguments there is neither a company name nor a site key, so the site fixes stay out of
// tests that are not about them.
OrderDataCheckReport check(const QString& company = {}, const SiteKeys& keys = {}) {
    return CheckOrderData(company, keys);
}

// Joins the failures into one text, so that a failing QVERIFY2 prints which step went wrong and
// why.
QString described(const OrderDataCheckReport& r) {
    QStringList out;
    for (const StepFailure& f : r.failures)
        out << f.title + QStringLiteral(": ") + f.text;
    return out.join(u'\n');
}

// The rows the check deleted as it names them: "table column key: why".
QStringList removed(const OrderDataCheckReport& r) {
    // Flattens the report to one line per key, as in "轉帳傳票作業 ID V-EMPTY: 沒有明細". Report order is
    // kept, so comparisons cover the sequence of deletions too. The four texts go into a single
    // arg() call, which does not expand place markers found inside a key.
    QStringList out;
    for (const RemovedRows& t : r.removed)
        for (const QString& key : t.keys)
            out << QStringLiteral("%1 %2 %3: %4").arg(t.table, t.column, key, t.why);
    return out;
}

QStringList titles(const OrderDataCheckReport& r) {
    QStringList out;
    for (const StepFailure& f : r.failures)
        out << f.title;
    return out;
}

} // namespace

// Each test fills tables, runs the check and compares two results: what the database holds
// afterwards and what the report says happened. Many expectations are absolute row counts, so the
// tables concerned must be empty when a test starts.
class OrderDataCheckTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void markedOrdersGoWithEveryDependentRow();
    void orphans_data();
    void orphans();
    void voucherHeadersBankRowsAndFills();
    void paperTotals_data();
    void paperTotals();
    void reamFigures_data();
    void reamFigures();
    void paperFiguresOfEveryPair();
    void failureUndoesTheWholeCheck();
    void siteFixes_data();
    void siteFixes();
    void markerChoosesTheFixes_data();
    void markerChoosesTheFixes();
};

void OrderDataCheckTest::markedOrdersGoWithEveryDependentRow() {
    // The two numbers differ in the # alone, so a check that compared just the letters and digits
    // would take the wrong rows as well.
    addOrderRows(QStringLiteral("A#12"));
    addOrderRows(QStringLiteral("A12"));
    const OrderDataCheckReport r = check();
    QVERIFY2(r.failures.empty(), qPrintable(described(r)));
    QVERIFY(r.checked);
    QStringList named;
    for (const QString& t : kOrderTables) {
        QCOMPARE(rows(t, QStringLiteral(R"("訂單單號" = 'A#12')")), 0);
        QCOMPARE(rows(t, QStringLiteral(R"("訂單單號" = 'A12')")), 1);
        // Once the order is gone, its dependent rows would count as orphans too. The expected
        // reason is still the mark, for every table, so the marked rows have to be removed before
        // orphans are looked for.
        named << t + QStringLiteral(" 訂單單號 A#12: 單號含 #");
    }
    QCOMPARE(removed(r), named);
}

void OrderDataCheckTest::orphans_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<bool>("kept");
    // Eight dependent tables with three cases each. 訂單作業 is left out, being the table that orphans
    // are measured against.
    for (const QString& t : kOrderTables.mid(1)) {
        QTest::addRow("%s of an order", qPrintable(t)) << t << QVariant(QStringLiteral("A1")) << true;
        QTest::addRow("%s of no order", qPrintable(t)) << t << QVariant(QStringLiteral("GONE")) << false;
        // A null number belongs to no order, so the row goes. Its key is reported as empty text,
        // giving "訂單明細 訂單單號 : 沒有此訂單".
        QTest::addRow("%s without a number", qPrintable(t)) << t << QVariant() << false;
    }
}

void OrderDataCheckTest::orphans() {
    QFETCH(QString, table);
    QFETCH(QVariant, number);
    QFETCH(bool, kept);
    // The order A1 exists in every case, so a row is kept because its number matches, not because
    // orders are absent altogether.
    insert(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號")}, {QStringLiteral("A1")});
    insert(table, {QStringLiteral("訂單單號")}, {number});
    const OrderDataCheckReport r = check();
    QCOMPARE(rows(table), kept ? 1 : 0);
    QCOMPARE(rows(QStringLiteral("訂單作業")), 1);
    QCOMPARE(removed(r), kept ? QStringList{}
                              : QStringList{QStringLiteral("%1 訂單單號 %2: 沒有此訂單").arg(table, number.toString())});
}

void OrderDataCheckTest::voucherHeadersBankRowsAndFills() {
    // Three voucher cases: a header without details is deleted, a header with details stays, and
    // details without a header stay as well. That is why two detail rows are expected at the end.
    insert(QStringLiteral("轉帳傳票作業"), {QStringLiteral("ID")}, {QStringLiteral("V-EMPTY")});
    insert(QStringLiteral("轉帳傳票作業"), {QStringLiteral("ID")}, {QStringLiteral("V-FULL")});
    insert(QStringLiteral("轉帳傳票作業明細"), {QStringLiteral("ID")}, {QStringLiteral("V-FULL")});
    insert(QStringLiteral("轉帳傳票作業明細"), {QStringLiteral("ID")}, {QStringLiteral("V-NOHEAD")});
    // For bank rows null and empty differ: C1 with a null name is kept, C2 with an empty one is
    // deleted.
    insert(QStringLiteral("客戶銀行資料"), {QStringLiteral("客戶代號"), QStringLiteral("銀行名稱")},
           {QStringLiteral("C1"), QVariant()});
    insert(QStringLiteral("客戶銀行資料"), {QStringLiteral("客戶代號"), QStringLiteral("銀行名稱")},
           {QStringLiteral("C2"), QStringLiteral("")});
    insert(QStringLiteral("客戶銀行資料"), {QStringLiteral("客戶代號"), QStringLiteral("銀行名稱")},
           {QStringLiteral("C3"), QStringLiteral("台銀")});
    // A null here is filled with empty text, while an existing "V" is not touched.
    insert(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號"), QStringLiteral("請款")},
           {QStringLiteral("N1"), QVariant()});
    insert(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號"), QStringLiteral("請款")},
           {QStringLiteral("N2"), QStringLiteral("V")});
    // For this column null and empty are treated alike: both become "1", and an existing "2"
    // stays.
    for (const auto& [code, company] :
         {std::pair{"K1", QVariant()}, std::pair{"K2", QVariant(QStringLiteral(""))},
          std::pair{"K3", QVariant(QStringLiteral("2"))}})
        insert(QStringLiteral("客戶資料"), {QStringLiteral("客戶代號"), QStringLiteral("公司")},
               {QString::fromLatin1(code), company});

    const OrderDataCheckReport r = check();
    QCOMPARE(removed(r), (QStringList{QStringLiteral("轉帳傳票作業 ID V-EMPTY: 沒有明細"),
                                      QStringLiteral("客戶銀行資料 客戶代號 C2: 「銀行名稱」空白")}));
    QCOMPARE(rows(QStringLiteral("轉帳傳票作業")), 1);
    QCOMPARE(rows(QStringLiteral("轉帳傳票作業"), QStringLiteral(R"("ID" = 'V-FULL')")), 1);
    QCOMPARE(rows(QStringLiteral("轉帳傳票作業明細")), 2);
    QCOMPARE(rows(QStringLiteral("客戶銀行資料")), 2);
    QCOMPARE(rows(QStringLiteral("客戶銀行資料"), QStringLiteral(R"("客戶代號" = 'C2')")), 0);
    QCOMPARE(order(QStringLiteral("N1"), QStringLiteral("請款")).toString(), QString());
    // toString() gives empty text for null as well, so the comparison above cannot show that the
    // null was replaced; this line does.
    QVERIFY(!order(QStringLiteral("N1"), QStringLiteral("請款")).isNull());
    QCOMPARE(order(QStringLiteral("N2"), QStringLiteral("請款")).toString(), QStringLiteral("V"));
    const auto company = [](const char* code) {
        return value(QStringLiteral("客戶資料"), QStringLiteral("公司"), QStringLiteral("客戶代號"),
                     QString::fromLatin1(code))
            .toString();
    };
    QCOMPARE(company("K1"), QStringLiteral("1"));
    QCOMPARE(company("K2"), QStringLiteral("1"));
    QCOMPARE(company("K3"), QStringLiteral("2"));
}

void OrderDataCheckTest::paperTotals_data() {
    QTest::addColumn<QVariant>("net");
    QTest::addColumn<QVariant>("extra");
    QTest::addColumn<int>("reamsBefore");
    QTest::addColumn<int>("sheetsBefore");
    QTest::addColumn<int>("reams");
    QTest::addColumn<int>("sheets");
    // A null that still carries the type double, so it is bound as a missing number.
    const QVariant none(QMetaType::fromType<double>());
    // The sheets add up to 1334, which is 2 reams of 500 and 334 sheets over.
    QTest::newRow("1234 + 100") << QVariant(1234.0) << QVariant(100.0) << 0 << 0 << 2 << 334;
    // 1250.5 lies halfway and goes to the even 1250, hence 2 and 250. In the next row 1251.5 goes
    // up to 1252, hence 2 and 252. Together they rule out both "always up" and "always down".
    QTest::newRow("half down to even") << QVariant(1250.5) << QVariant(0.0) << 0 << 0 << 2 << 250;
    QTest::newRow("half up to even") << QVariant(1251.5) << QVariant(0.0) << 0 << 0 << 2 << 252;
    // Division truncates toward zero and the remainder takes the sign of the sum: -750 gives -1
    // ream and -250 sheets, not -2 and 250.
    QTest::newRow("negative sum") << QVariant(-750.0) << QVariant(0.0) << 0 << 0 << -1 << -250;
    // One total other than 0 is enough to keep both. The computed 2 and 334 must not replace the
    // 3, nor fill the 0 beside it.
    QTest::newRow("totals already set") << QVariant(1234.0) << QVariant(100.0) << 3 << 0 << 3 << 0;
    // The missing quantity adds nothing, so 600 sheets make 1 ream and 100 sheets.
    QTest::newRow("null net counts 0") << none << QVariant(600.0) << 0 << 0 << 1 << 100;
    QTest::newRow("both null") << none << none << 0 << 0 << 0 << 0;
    QTest::newRow("sum 0") << QVariant(500.0) << QVariant(-500.0) << 0 << 0 << 0 << 0;
}

void OrderDataCheckTest::paperTotals() {
    QFETCH(QVariant, net);
    QFETCH(QVariant, extra);
    QFETCH(int, reamsBefore);
    QFETCH(int, sheetsBefore);
    QFETCH(int, reams);
    QFETCH(int, sheets);
    // The quantities are stored as given, and the ream figures keep their filled defaults, so this
    // run can change the totals alone.
    addPaperOrder(QStringLiteral("P1"), net, extra, reamsBefore, sheetsBefore);
    const OrderDataCheckReport r = check();
    QVERIFY(r.checked);
    QCOMPARE(order(QStringLiteral("P1"), QStringLiteral("用紙令數")).toInt(), reams);
    QCOMPARE(order(QStringLiteral("P1"), QStringLiteral("用紙張數")).toInt(), sheets);
}

void OrderDataCheckTest::reamFigures_data() {
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("extra");
    QTest::addColumn<QVariant>("forms");
    QTest::addColumn<QVariant>("netBefore");
    QTest::addColumn<QVariant>("extraBefore");
    QTest::addColumn<QString>("netAfter");
    QTest::addColumn<QString>("extraAfter");
    const QVariant null(QMetaType::fromType<QString>());
    const QVariant empty(QStringLiteral(""));
    // Sheets are turned into reams and then shared among the forms: 2500 / 500 = 5, and 5 / 2 =
    // 2.5; 250 / 500 = 0.5, and 0.5 / 2 = 0.25.
    QTest::newRow("two forms") << 2500.0 << 250.0 << QVariant(QStringLiteral("2")) << empty << empty << "2.5"
                               << "0.25";
    // Without a count of forms the divisor is 1, so 5 and 0.5 stay undivided. This row also shows
    // that null figures are filled like empty ones.
    QTest::newRow("forms empty") << 2500.0 << 250.0 << empty << null << null << "5"
                                 << "0.5";
    // A count below 1 is raised to 1; dividing by 0.5 would have doubled the figures to 10 and 1.
    QTest::newRow("forms below 1") << 2500.0 << 250.0 << QVariant(QStringLiteral("0.5")) << empty << empty
                                   << "5"
                                   << "0.5";
    // The leading number of "3台" counts: 3000 / 500 = 6, and 6 / 3 = 2.
    QTest::newRow("forms with a unit")
        << 3000.0 << 0.0 << QVariant(QStringLiteral("3台")) << empty << empty << "2"
        << "0";
    // 1252.5 / 500 = 2.505 becomes 2.51. Rounding halves to even would give 2.50, so this rule
    // differs from the one for the sheet totals.
    QTest::newRow("half rounds away")
        << 1252.5 << 0.0 << QVariant(QStringLiteral("1")) << empty << empty << "2.51"
        << "0";
    // The figures are written as a pair. With one of them empty, the existing 4 is overwritten
    // too; the next row shows that both must be filled for the pair to be kept.
    QTest::newRow("one filled: both written")
        << 2500.0 << 250.0 << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("4")) << empty << "2.5"
        << "0.25";
    QTest::newRow("both filled: kept")
        << 2500.0 << 250.0 << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("4"))
        << QVariant(QStringLiteral("1")) << "4"
        << "1";
}

void OrderDataCheckTest::reamFigures() {
    QFETCH(double, net);
    QFETCH(double, extra);
    QFETCH(QVariant, forms);
    QFETCH(QVariant, netBefore);
    QFETCH(QVariant, extraBefore);
    QFETCH(QString, netAfter);
    QFETCH(QString, extraAfter);
    // Totals set, so that only the ream figures are at stake.
    addPaperOrder(QStringLiteral("R1"), net, extra, 9, 9, forms, netBefore, extraBefore);
    check();
    QCOMPARE(order(QStringLiteral("R1"), QStringLiteral("實數")).toString(), netAfter);
    QCOMPARE(order(QStringLiteral("R1"), QStringLiteral("放數")).toString(), extraAfter);
}

void OrderDataCheckTest::failureUndoesTheWholeCheck() {
    // The data holds work for several steps: a marked order with its dependents, an orphan detail
    // row, and an order of 1000 sheets whose totals and ream figures are open. Any change that
    // outlived the failure would show in the checks below.
    addOrderRows(QStringLiteral("A#1"));
    insert(QStringLiteral("訂單明細"), {QStringLiteral("訂單單號")}, {QStringLiteral("GONE")});
    addPaperOrder(QStringLiteral("P1"), 1000.0, 0.0, 0, 0, QStringLiteral("1"), QStringLiteral(""),
                  QStringLiteral(""));
    setProfile(QStringLiteral("Acme"), QStringLiteral(""));
    OrderDataCheckReport r;
    {
        // The fault is installed just for this block; the destructor removes it again, even if the
        // check throws. The report is declared outside so that it can be examined afterwards.
        FailStep fail(QStringLiteral("檢核訂單資料"));
        r = check(QStringLiteral("Acme"));
    }
    QVERIFY(!r.checked);
    QCOMPARE(titles(r), QStringList{QStringLiteral("檢核訂單資料錯誤")});
    QVERIFY(r.failures.front().text.contains(QStringLiteral("injected")));
    // The failed check also stops what follows it: the company name is not read, and no fix of the
    // chain runs.
    QVERIFY(!r.companyNameRead);
    QVERIFY(r.fixesRun.empty());
    // These are A#1 and P1. The two detail rows below belong to A#1 and GONE, so neither the
    // marked rows nor the orphan may be missing.
    QCOMPARE(rows(QStringLiteral("訂單作業")), 2);
    QCOMPARE(rows(QStringLiteral("訂單明細")), 2);
    QCOMPARE(order(QStringLiteral("P1"), QStringLiteral("用紙令數")).toInt(), 0);
    QCOMPARE(order(QStringLiteral("P1"), QStringLiteral("實數")).toString(), QString());
    // The marker stays empty, so the fix chain is still due at the next check.
    QCOMPARE(marker(), QString());
}

void OrderDataCheckTest::siteFixes_data() {
    QTest::addColumn<QString>("companyAtStart");
    QTest::addColumn<QString>("keyA");
    QTest::addColumn<QString>("keyB");
    QTest::addColumn<bool>("margins");
    QTest::addColumn<bool>("paper");
    QTest::newRow("keys unset") << "友華印刷"
                                << ""
                                << "" << false << false;
    QTest::newRow("unset keys, empty name") << ""
                                            << ""
                                            << "" << false << false;
    // Key A stands for the margin settings and key B for the paper stock. Each is looked for in
    // the company name on its own: 友華 is part of 友華印刷, 其他 is not, and when both match, both fixes
    // run.
    QTest::newRow("key A") << "友華印刷"
                           << "友華"
                           << "其他" << true << false;
    QTest::newRow("key B") << "友華印刷"
                           << "其他"
                           << "友華" << false << true;
    QTest::newRow("both") << "友華印刷"
                          << "友華"
                          << "友華" << true << true;
    QTest::newRow("name empty as the check starts") << ""
                                                    << "友華"
                                                    << "友華" << false << false;
}

void OrderDataCheckTest::siteFixes() {
    QFETCH(QString, companyAtStart);
    QFETCH(QString, keyA);
    QFETCH(QString, keyB);
    QFETCH(bool, margins);
    QFETCH(bool, paper);
    // The profile names the site, but the check compares the name it started with.
    setProfile(QStringLiteral("友華印刷"), QStringLiteral("111111"));
    // Stock 77 deliberately disagrees with the one receipt of 1250 inserted next. Class, name,
    // size, weight and customer are equal in both rows, so the receipt belongs to this paper.
    insert(QStringLiteral("紙品資料"),
           {QStringLiteral("紙品代號"), QStringLiteral("類別"), QStringLiteral("紙品名稱"),
            QStringLiteral("紙品尺寸"), QStringLiteral("磅數"), QStringLiteral("客戶代號"),
            QStringLiteral("庫存數量")},
           {QStringLiteral("S1"), QStringLiteral("公司紙"), QStringLiteral("150線光柵"),
            QStringLiteral("71*51(平51)"), QStringLiteral("0.26"), QStringLiteral(""), QStringLiteral("77")});
    insert(QStringLiteral("紙品入庫"),
           {QStringLiteral("入庫代號"), QStringLiteral("類別"), QStringLiteral("紙品名稱"),
            QStringLiteral("紙品尺寸"), QStringLiteral("磅數"), QStringLiteral("客戶代號"),
            QStringLiteral("入庫數量")},
           {QStringLiteral("R1"), QStringLiteral("公司紙"), QStringLiteral("150線光柵"),
            QStringLiteral("71*51(平51)"), QStringLiteral("0.26"), QStringLiteral(""),
            QStringLiteral("1250")});
    // The first two keys are the ones under test; the other two are left unset.
    const OrderDataCheckReport r = check(companyAtStart, {keyA, keyB, {}, {}});
    QVERIFY2(r.failures.empty(), qPrintable(described(r)));
    // The report carries the name read from the profile, even where the check was started with
    // another one.
    QCOMPARE(r.companyName, QStringLiteral("友華印刷"));
    // The margin fix shows as a new row in a table that is otherwise empty, with 800 for the top
    // and 400 for the left margin.
    QCOMPARE(rows(QStringLiteral("發薪設定")), margins ? 1 : 0);
    if (margins)
        QCOMPARE(
            db::scalar(QStringLiteral(R"(SELECT "上邊界" || '/' || "左邊界" FROM "發薪設定")")).toString(),
            QStringLiteral("800/400"));
    // When the paper fix runs, the stock is rebuilt from the receipt and becomes 1250; otherwise
    // the stored 77 remains.
    QCOMPARE(value(QStringLiteral("紙品資料"), QStringLiteral("庫存數量"), QStringLiteral("紙品代號"),
                   QStringLiteral("S1"))
                 .toString(),
             paper ? QStringLiteral("1250") : QStringLiteral("77"));
}

// The marker is a row of ones that tells where to resume: n ones start the chain at fix n, so
// "111" runs 3, 4 and 5. Null and empty start at 1, just as "1" does, and six ones mean that
// nothing is left to run.
void OrderDataCheckTest::markerChoosesTheFixes_data() {
    QTest::addColumn<bool>("profile");
    QTest::addColumn<QVariant>("markerBefore");
    QTest::addColumn<QList<int>>("fixes");
    QTest::addColumn<QString>("markerAfter");
    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("null") << true << null << QList<int>{1, 2, 3, 4, 5} << "111111";
    QTest::newRow("empty") << true << QVariant(QStringLiteral("")) << QList<int>{1, 2, 3, 4, 5} << "111111";
    // Blanks around the marker do not count.
    QTest::newRow("1") << true << QVariant(QStringLiteral(" 1 ")) << QList<int>{1, 2, 3, 4, 5} << "111111";
    QTest::newRow("11") << true << QVariant(QStringLiteral("11")) << QList<int>{2, 3, 4, 5} << "111111";
    QTest::newRow("111") << true << QVariant(QStringLiteral("111")) << QList<int>{3, 4, 5} << "111111";
    QTest::newRow("1111") << true << QVariant(QStringLiteral("1111")) << QList<int>{4, 5} << "111111";
    QTest::newRow("11111") << true << QVariant(QStringLiteral("11111")) << QList<int>{5} << "111111";
    QTest::newRow("111111") << true << QVariant(QStringLiteral("111111")) << QList<int>{} << "111111";
    // A marker longer than six ones also runs nothing, and it is not cut back to six.
    QTest::newRow("seven") << true << QVariant(QStringLiteral("1111111")) << QList<int>{} << "1111111";
    // With no profile row to hold the marker, the check has to create one. The test therefore
    // expects exactly one row afterwards, with an empty company name.
    QTest::newRow("no profile") << false << null << QList<int>{1, 2, 3, 4, 5} << "111111";
}

void OrderDataCheckTest::markerChoosesTheFixes() {
    QFETCH(bool, profile);
    QFETCH(QVariant, markerBefore);
    QFETCH(QList<int>, fixes);
    QFETCH(QString, markerAfter);
    if (profile) setProfile(QStringLiteral("Acme"), markerBefore);
    OrderDataCheckReport r = check();
    QVERIFY2(r.failures.empty(), qPrintable(described(r)));
    // Copied into a QList, so that QCOMPARE can compare it with the expected list, order included.
    QCOMPARE(QList<int>(r.fixesRun.begin(), r.fixesRun.end()), fixes);
    QCOMPARE(marker(), markerAfter);
    QCOMPARE(rows(QStringLiteral("公司基本資料")), 1);
    QCOMPARE(r.companyName, profile ? QStringLiteral("Acme") : QString());
    // Once the marker is written, the next check runs no fix.
    r = check();
    QVERIFY(r.fixesRun.empty());
}

void OrderDataCheckTest::paperFiguresOfEveryPair() {
    // Order i: sheets a and spare b on 3 plate sets, no ream figures. The check fills the
    // reams and sheets of a + b and the reams per plate set of a and of b, on the digits.
    using testsupport::plainFigure;
    // Counts the digits left after dropping sign, point and leading zeros: "-0.0625" leaves 625,
    // three digits. Up to 15 significant digits survive the way into a double and back, so beyond
    // that a mismatch could come from storing the input and not from the check.
    const auto fits = [](const QString& f) {
        QString d = plainFigure(f).remove(u'-').remove(u'.');
        while (d.startsWith(u'0'))
            d.remove(0, 1);
        return d.size() <= 15;
    };
    // 用紙令數 holds a 32-bit integer: sheets below 10^12. Sheets that nearly cancel to a
    // half sheet first: in doubles 7.462725203 − 3.962725203 is 3.4999999999999996.
    std::vector<std::pair<QString, QString>> pairs{
        {QStringLiteral("7.462725203"), QStringLiteral("-3.962725203")},
        {QStringLiteral("8.207710174"), QStringLiteral("-3.707710174")}};
    for (const auto& [a, b] : testsupport::figurePairs()) {
        const QString sum = testsupport::figureSum(a, b);
        // At the limit 10^12 / 500 is 2,000,000,000, still below the largest 32-bit value. The
        // last condition thins the list: a pair whose first text starts with the second is taken,
        // any other just while the list length is a multiple of 4. The selection is the same on
        // every run.
        if (fits(a) && fits(b) && fits(sum) && std::abs(sum.toDouble()) < 1e12 &&
            (a.startsWith(b) || pairs.size() % 4 == 0))
            pairs.emplace_back(a, b);
    }
    {
        // The inserts share one commit instead of one each. It has to happen before the check,
        // which uses a transaction of its own.
        db::Transaction tx;
        // The index becomes the order number, padded to five digits as in P00007. The comparing
        // loop builds the number in the same way, and that is how it finds the order of a pair.
        for (int i = 0; i < int(pairs.size()); ++i)
            addPaperOrder(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')), pairs[i].first.toDouble(),
                          pairs[i].second.toDouble(), 0, 0, QStringLiteral("3"), QString(), QString());
        tx.commit();
    }
    const OrderDataCheckReport r = check();
    QVERIFY2(r.failures.empty(), qPrintable(described(r)));
    // Reams per plate set: q / 500 to two places, then / 3 to two, halves away from zero.
    const auto perSet = [](const QString& q) {
        // Works in decimals, so the expected value carries no binary rounding error. For 1000
        // sheets: 1000 / 500 = 2.00, then 2.00 / 3 = 0.67. For 1252.5 sheets: 2.505 becomes 2.51,
        // then 0.84.
        const auto reams = db::decimalDivRound(*db::decimalFromText(plainFigure(q)), db::Decimal{500, 0}, 2);
        return plainFigure(db::decimalText(*db::decimalDivRound(*reams, db::Decimal{3, 0}, 2)));
    };
    // The sheets made whole, halves to even, in reams of 500 and the sheets left.
    const auto reamsAndSheets = [](const QString& sum) {
        const QString s = plainFigure(sum);
        // The sign is taken off first, so the rounding works on the magnitude, and it is put back
        // before the division into reams.
        const bool negative = s.startsWith(u'-');
        const QString m = negative ? s.mid(1) : s;
        const qsizetype point = m.indexOf(u'.');
        qint64 whole = (point < 0 ? m : m.left(point)).toLongLong();
        const QString fraction = point < 0 ? QString() : m.mid(point + 1);
        const QString half = QStringLiteral("5");
        // The digits after the point are compared as text, which orders them like numbers: "49" is
        // below "5" and "51" above it. This needs figures without trailing zeros, since "50" would
        // rank above "5". An exact half goes up from an odd number: 3.5 becomes 4, while 4.5 stays
        // 4. These are the sums of the two pairs placed first.
        if (fraction > half || (fraction.startsWith(half) && fraction != half) ||
            (fraction == half && whole % 2 == 1))
            ++whole;
        if (negative) whole = -whole;
        // Both operations truncate toward zero, so -750 gives "-1/-250", in line with
        // paperTotals_data().
        return QStringLiteral("%1/%2").arg(whole / 500).arg(whole % 500);
    };
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        const QString number = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString sum = testsupport::figureSum(a, b);
        const QString name = a + QStringLiteral(", ") + b;
        // The pair is appended to both sides, so a failure prints the input it belongs to without
        // changing the outcome of the comparison.
        QCOMPARE(plainFigure(order(number, QStringLiteral("實數")).toString()) + u' ' + name,
                 perSet(a) + u' ' + name);
        QCOMPARE(plainFigure(order(number, QStringLiteral("放數")).toString()) + u' ' + name,
                 perSet(b) + u' ' + name);
        // Reams and sheets are joined into one text such as "2/334", the form that
        // reamsAndSheets() returns, so one comparison covers both columns.
        const QString reams = order(number, QStringLiteral("用紙令數")).toString() + u'/' +
                              order(number, QStringLiteral("用紙張數")).toString();
        // An order whose sheets make no ream and no sheet keeps its zeros.
        const QString expected = reamsAndSheets(sum) == u"0/0" ? QStringLiteral("0/0") : reamsAndSheets(sum);
        QCOMPARE(reams + u' ' + name, expected + u' ' + name);
    }
}

ZANTHE_TEST_CLASS(OrderDataCheckTest)
#include "order_data_check_test.moc"
