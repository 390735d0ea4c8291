// The receivable views on the backend under test: monthly billing per kind of
// work, billed against received per customer and month, and the two list views.

#include "billing/receipt_store.h"
#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "db/db.h"
#include "receipt_fixtures.h"
#include "testdb.h"
#include "testmain.h"

#include <QRandomGenerator>
#include <QTest>

using namespace receiptfixtures;

namespace {

// "客戶代號 請款年月: 合計/稅額/總計" of a monthly view, in key order.
QStringList monthlyRows(const QString& view) {
    QStringList out;
    // The view name is put into the SQL text through db::ident because an identifier cannot be a
    // bound parameter. The short name is selected last but printed third: %6 stands before the
    // amounts, so a row reads "C1 11401 甲: 1490/75/1565".
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "請款年月", "合計", "稅額", "總計", "客戶簡稱"
                                             FROM %1 ORDER BY "客戶代號", "請款年月")")
                               .arg(db::ident(view)));
    while (q.next())
        out << QStringLiteral("%1 %2 %6: %3/%4/%5")
                   .arg(db::text(q, 0), db::text(q, 1), core::AmountText(q.value(2).toDouble()),
                        core::AmountText(q.value(3).toDouble()), core::AmountText(q.value(4).toDouble()),
                        db::text(q, 5));
    return out;
}

} // namespace

// Checks the billing views and the open-balance lookup against rows written straight into the test
// database. The tests set up customers with a tax rate, priced orders, contract jobs and ledger
// rows, then read a view by SQL or call the billing functions, and compare texts or amounts worked
// out by hand. Tests of the balance lookup call StoreAllBilledFigures between the set-up and the
// lookup, since the lookup reads stored figures while the views are queried directly.
class ReceiptViewsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void monthlyBilling_data();
    void monthlyBilling();
    void openMonths();
    void viewTaxIsTaxOf();
    void receiptLists();
    void balanceLookupReadsOnByPages();
    void balanceLookupPassesLongPaidRuns();
};

void ReceiptViewsTest::monthlyBilling_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("printing work: lines summed, batch-priced and unbilled orders left out")
        << "每月請款_印工"
        << QStringList{"C1 11401 甲: 1490/75/1565", "C1 11402 甲: 100/5/105", "C2 11401 乙: 300/0/300"};
    QTest::newRow("finishing work by its own month")
        << "每月請款_頭手" << QStringList{"C1 11401 甲: 200/10/210"};
    // The set-up does hold an order marked "Y" (O2), yet both batch-pricing views must stay empty:
    // the mark takes an order out of the printing view without putting it into one of these.
    QTest::newRow("total-price batch pricing holds nothing yet") << "每月請款_總價批價" << QStringList{};
    QTest::newRow("per-line batch pricing holds nothing yet") << "每月請款_明細批價" << QStringList{};
}

// The same set-up serves every data row, so a change to one order here can alter the expected rows
// of several views. O2 (500, marked "Y") and O5 (999, blank month) are there to be left out:
// counting O2 would turn C1's 1490 into 1990.
void ReceiptViewsTest::monthlyBilling() {
    QFETCH(QString, view);
    QFETCH(QStringList, rows);
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 5);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {1000, 490});
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11401"), {500},
                QStringLiteral("Y"));
    pricedOrder(QStringLiteral("O3"), QStringLiteral("C1"), QStringLiteral("11402"), {100});
    pricedOrder(QStringLiteral("O4"), QStringLiteral("C2"), QStringLiteral("11401"), {300});
    pricedOrder(QStringLiteral("O5"), QStringLiteral("C2"), QString(), {999}); // not billed yet
    contractJob(QStringLiteral("J1"), QStringLiteral("C1"), QStringLiteral("11401"), 200);
    QCOMPARE(monthlyRows(view), rows);
}

// Sets billed against received for months that are part paid, unpaid, overpaid, never billed and
// empty. The view must list a month that has either billing or a ledger row, so C2's 11403 and
// 11404 appear although no order belongs to them.
void ReceiptViewsTest::openMonths() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 5);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {1000, 490});
    contractJob(QStringLiteral("J1"), QStringLiteral("C1"), QStringLiteral("11401"), 200);
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11402"), {100});
    pricedOrder(QStringLiteral("O4"), QStringLiteral("C2"), QStringLiteral("11401"), {300});
    ledger(QStringLiteral("C1"), QStringLiteral("11401"), 1000);
    ledger(QStringLiteral("C2"), QStringLiteral("11401"), 500); // overpaid
    ledger(QStringLiteral("C2"), QStringLiteral("11403"), 100); // received, never billed
    ledger(QStringLiteral("C2"), QStringLiteral("11404"), 0);   // an empty ledger row

    QStringList got;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱", "請款年月", "合計", "應收金額",
                                                    "已收金額", "未收金額"
                                             FROM "訂單未銷明細" ORDER BY "客戶代號", "請款年月")"));
    while (q.next()) {
        QStringList r{db::text(q, 0), db::text(q, 1), db::text(q, 2)};
        // Columns 3 to 6 are the amounts. They go through AmountText so that the expected rows can
        // be written as plain figures.
        for (int c = 3; c < 7; ++c)
            r << core::AmountText(q.value(c).toDouble());
        // The fields are joined by single spaces and taken apart again below with section(), where
        // field 0 is the customer, 2 the month and 4 the 應收金額. A short name with a space in it
        // would shift those positions.
        got << r.join(u' ');
    }
    // For C1 in 11401 the net is 1490 + 200 = 1690 and the billed amount 1565 + 210 = 1775; less
    // the 1000 received, 775 stays open. An overpaid month keeps its negative balance and is not
    // cut to 0.
    QCOMPARE(got, (QStringList{
                      "C1 甲 11401 1690 1775 1000 775", // printing 1565 and finishing 210 billed
                      "C1 甲 11402 100 105 0 105",      // no ledger row: nothing received
                      "C2 乙 11401 300 300 500 -200",
                      "C2 乙 11403 0 0 100 -100",
                      "C2 乙 11404 0 0 0 0",
                  }));
    // A save reads one customer's month on its own, and reads the same 應收金額.
    for (const QString& row : got)
        QCOMPARE(
            core::AmountText(billing::ReceivableBilled(row.section(u' ', 0, 0), row.section(u' ', 2, 2))),
            row.section(u' ', 4, 4));
    // A month with neither orders nor a ledger row has to read as 0, not as an error.
    QCOMPARE(billing::ReceivableBilled(QStringLiteral("C1"), QStringLiteral("11405")), 0.0);
    // The balance lookup's rows, read customer by customer from the ledger's figures as
    // the saves that bill keep them: only C1 has something open.
    billing::StoreAllBilledFigures();
    // The blank text and 甲 lead to C1 directly. 乙 matches C2, which has received more than it was
    // billed, so nothing open matches and the lookup falls back to the whole open list, which is
    // again C1.
    for (const QString& text : {QString(), QStringLiteral("甲"), QStringLiteral("乙")}) {
        const db::ListRows open = billing::CustomersWithOpenReceivable(text);
        QCOMPARE(open.rows.size(), 1);
        QCOMPARE(open.rows[0][0].toString(), QStringLiteral("C1"));
        QCOMPARE(open.columns.size(), 8);
    }
}

// The views take the statement tax with the SQL twin of TaxOf.
void ReceiptViewsTest::viewTaxIsTaxOf() {
    // The fixed seed gives the same cases on each run, so a reported failure can be repeated.
    QRandomGenerator random(20251217);
    // 5 stands three times among the seven entries, so it is drawn more often than the other
    // rates.
    const double rates[] = {0, 5, 5, 5, 10, 2.5, 17};
    struct Case {
        QString customer;
        double total, rate;
    };
    QVector<Case> cases;
    for (int i = 0; i < 120; ++i) {
        const double rate = rates[random.bounded(int(std::size(rates)))];
        // Whole amounts, amounts with cents and the halves that decide the rounding.
        double total = random.bounded(2000000) - 200000;
        if (i % 3 == 1) total += random.bounded(100) / 100.0;
        // This comes last so that it replaces the random total, cents included. At 5 % a total of
        // 10490 gives a tax of 524.5 and 10510 gives 525.5, where the rounding of a half shows.
        if (i % 10 == 0) total = 10490 + i; // x.50 and x.45 tax at 5 %
        // Each case has its own customer with one order in one month, so the query below finds a
        // single row by the customer code alone.
        const QString code = QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));
        customer(code, code, rate);
        pricedOrder(QStringLiteral("O") + code, code, QStringLiteral("11401"), {total});
        cases << Case{code, total, rate};
    }
    for (const Case& c : cases) {
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT "合計", "稅額", "總計" FROM "每月請款_印工" WHERE "客戶代號" = ?)"),
            {c.customer});
        QVERIFY(q.next());
        // The expected tax is taken from the view's own 合計, not from the total put in, so the
        // comparison is about the tax step alone.
        const double tax = core::TaxOf(q.value(0).toDouble(), c.rate);
        // The tax must match exactly as a double. The grand total is compared as amount text,
        // since adding cents in SQL and in C++ may differ in the last binary digits.
        if (q.value(1).toDouble() != tax ||
            core::AmountText(q.value(2).toDouble()) != core::AmountText(q.value(0).toDouble() + tax))
            QFAIL(qPrintable(QStringLiteral("%1 at %2 %: view %3, TaxOf %4")
                                 .arg(core::AmountText(c.total), core::AmountText(c.rate),
                                      core::AmountText(q.value(1).toDouble()), core::AmountText(tax))));
    }
}

// Checks that the two list views find the customer and the month through the receipt. The
// allowance row carries neither: it reaches month 11312 through receipt number and line, and
// customer C1 through the receipt's head.
void ReceiptViewsTest::receiptLists() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"));
    testsupport::insertRow(QStringLiteral("收款銷帳資料"),
                           {QStringLiteral("銷帳單號"), QStringLiteral("客戶代號"), QStringLiteral("日期"),
                            QStringLiteral("支票金額"), QStringLiteral("現金"), QStringLiteral("合計")},
                           QVariantList{QStringLiteral("1140105001"), QStringLiteral("C1"),
                                        QStringLiteral("1140105"), 500, 100, 600});
    testsupport::insertRow(QStringLiteral("收款銷帳明細"),
                           {QStringLiteral("銷帳單號"), QStringLiteral("序"), QStringLiteral("請款年月")},
                           QVariantList{QStringLiteral("1140105001"), 2, QStringLiteral("11312")});
    const QStringList detail{QStringLiteral("銷帳單號"), QStringLiteral("銷帳序"), QStringLiteral("序"),
                             QStringLiteral("單號"), QStringLiteral("金額")};
    testsupport::insertRow(QStringLiteral("收款銷帳折讓明細"), detail,
                           QVariantList{QStringLiteral("1140105001"), 2, 1, QStringLiteral("D1"), 30});
    // Still under a temporary key: no receipt owns it yet.
    testsupport::insertRow(QStringLiteral("收款銷帳折讓明細"), detail,
                           QVariantList{QStringLiteral("暫1140105093000"), 1, 1, QStringLiteral("D2"), 40});

    QSqlQuery r = db::exec(QStringLiteral(R"(SELECT "銷帳單號", "客戶簡稱", "合計" FROM "收款銷帳明細表")"));
    QVERIFY(r.next());
    QCOMPARE(db::text(r, 1), QStringLiteral("甲"));
    QCOMPARE(r.value(2).toDouble(), 600.0);
    QVERIFY(!r.next());

    QSqlQuery a = db::exec(QStringLiteral(
        R"(SELECT "客戶代號", "客戶簡稱", "請款年月", "單號", "金額", "銷帳單號", "銷帳序", "序" FROM "收款銷帳折讓表")"));
    QVERIFY(a.next());
    QCOMPARE(QStringList({db::text(a, 0), db::text(a, 1), db::text(a, 2), db::text(a, 3)}),
             QStringList({"C1", "甲", "11312", "D1"}));
    QCOMPARE(a.value(4).toDouble(), 30.0);
    // A second row here would mean that D2, which has no receipt, got into the list.
    QVERIFY(!a.next());
}

// Customers are read a page at a time; the rest follow as the list scrolls on.
void ReceiptViewsTest::balanceLookupReadsOnByPages() {
    // Of the 75 customers the 15 with a number divisible by 5 are paid in full, which leaves 60
    // open. K000 is one of the paid, so the list starts at K001 and ends at K074.
    for (int i = 0; i < 75; ++i) {
        const QString code = QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
        customer(code, code, 0);
        pricedOrder(QStringLiteral("O") + code, code, QStringLiteral("11401"), {100});
        if (i % 5 == 0) ledger(code, QStringLiteral("11401"), 100); // paid: left out
    }
    billing::StoreAllBilledFigures(); // the figures the saves that bill keep
    db::ListRows rows = billing::CustomersWithOpenReceivable({});
    // A first page must come back with a way to read on; if it held all the customers, the paging
    // would go untested.
    QVERIFY(rows.more);
    // Calling more() gives the next page and moves on, and an empty page marks the end. The pages
    // are added in the order they come, which the checks on first and last rely on.
    for (QVector<QVariantList> page = rows.more(); !page.isEmpty(); page = rows.more())
        rows.rows += page;
    QStringList codes;
    for (const QVariantList& r : rows.rows)
        codes << r[0].toString();
    QCOMPARE(codes.size(), 60);
    QCOMPARE(codes.first(), QStringLiteral("K001"));
    QCOMPARE(codes.last(), QStringLiteral("K074"));
    QVERIFY(!codes.contains(QStringLiteral("K005")));
    // With the count of 60 above, 60 different codes prove that no customer is repeated where two
    // pages meet.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 60);
}

// Candidates are taken a window at a time: a run of paid customers longer than a
// window is passed over, and an amount open only by its tax (rate of the customer) counts.
void ReceiptViewsTest::balanceLookupPassesLongPaidRuns() {
    // Each customer is billed 100 plus 5 tax. P000 to P099 have paid 105, except P050, which paid
    // the net 100 and still owes the 5. P100 to P129 have paid nothing, so 31 customers are open.
    for (int i = 0; i < 130; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        customer(code, code, 5);
        pricedOrder(QStringLiteral("O") + code, code, QStringLiteral("11401"), {100});
        if (i < 100) ledger(code, QStringLiteral("11401"), i == 50 ? 100 : 105);
    }
    billing::StoreAllBilledFigures();
    auto lookup = [](const QString& text) {
        db::ListRows rows = billing::CustomersWithOpenReceivable(text);
        // A short result may come without further pages, so more is tested before it is called.
        if (rows.more)
            for (QVector<QVariantList> page = rows.more(); !page.isEmpty(); page = rows.more())
                rows.rows += page;
        QStringList codes;
        for (const QVariantList& r : rows.rows)
            codes << r[0].toString();
        return codes;
    };
    QStringList all{QStringLiteral("P050")};
    for (int i = 100; i < 130; ++i)
        all << QStringLiteral("P%1").arg(i);
    QCOMPARE(lookup({}), all);
    // Entry 0 is P050 and entry 1 is P100, so entry 21 is P120 and the rest of the list runs to
    // P129.
    QCOMPARE(lookup(QStringLiteral("P12")), all.mid(21));
    // P050 to P059 all match the text, but nine of them are paid.
    QCOMPARE(lookup(QStringLiteral("P05")), QStringList{QStringLiteral("P050")});
    QCOMPARE(lookup(QStringLiteral("P01")), all); // nothing open matches: every customer
}

// The Q_OBJECT class is declared in a source file, so its generated moc code is included below,
// after the class is complete.
ZANTHE_TEST_CLASS(ReceiptViewsTest)
#include "receipt_views_test.moc"
