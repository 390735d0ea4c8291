// The payables' figures worked out on the figures' digits: the monthly payables and the work
// table refilled from them, the open months a payment lists, the paid ledger moved by a
// payment and its delete, the payment's voucher and the rebuilt ledger, each over pairs of
// figures of up to 15 significant digits in every split (pairs that nearly cancel among
// them), each stored figure the decimal result.

#include "db/bulk_insert.h"
#include "payables/payable_rebuild.h"
#include "payables/payables_store.h"
#include "payables/payment_store.h"
#include "stored_figures.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace payables;
using testsupport::figureDifference;
using testsupport::figureSum;
using testsupport::fitsNumberColumn;
using testsupport::pairName;
using testsupport::plainFigure;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// Pads the index to five digits, so code(7) is V00007. The fixed width keeps text order equal to
// index order, and dropping the first letter gives the index back.
QString code(int i) {
    return QStringLiteral("V%1").arg(i, 5, 10, QLatin1Char('0'));
}

// One table's rows, collected first and written in one go. The columns, the types and the values
// of each row are matched by position, so a column added to one list has to be added to all three.
struct Rows {
    QString table;
    QStringList columns, types;
    std::vector<QVariantList> rows;
    void write() const {
        // The inserter lives for one write(), and finish() has to follow the last add() to
        // complete the batch.
        db::RowInserter into(table, columns, types);
        for (const QVariantList& r : rows)
            into.add(r);
        into.finish();
    }
};

// Vendor i of rate 0 owes a less the paid b in 11401 (a purchase), a − b in 11402 (two
// outsourced lines, a and −b) and a + b in 11403 (two purchases); where a number column
// holds both figures.
Pairs owePairs() {
    // Pairs a number column cannot hold are dropped first. From here on a pair's position in out,
    // not in figurePairs(), is its vendor number, and the tests look pairs up by that position.
    Pairs out;
    for (const auto& p : testsupport::figurePairs())
        if (fitsNumberColumn(p.first) && fitsNumberColumn(p.second)) out.push_back(p);
    const QString T = QStringLiteral("TEXT"), D = QStringLiteral("DOUBLE PRECISION");
    Rows vendors{QStringLiteral("廠商資料"),
                 {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("發票稅率")},
                 {T, T, D},
                 {}};
    // With a tax rate of 0 there is nothing to add to the sum, so 合計 and 總計 are given the same
    // figure.
    Rows purchases{QStringLiteral("材料入庫資料"),
                   {QStringLiteral("入庫單號"), QStringLiteral("廠商代號"), QStringLiteral("請款年月"),
                    QStringLiteral("合計"), QStringLiteral("總計")},
                   {T, T, T, D, D},
                   {}};
    Rows lines{QStringLiteral("訂單明細"),
               {QStringLiteral("訂單單號"), QStringLiteral("序"), QStringLiteral("廠商代號"),
                QStringLiteral("請款年月"), QStringLiteral("金額")},
               {T, QStringLiteral("INTEGER"), T, T, D},
               {}};
    Rows ledger{QStringLiteral("付款銷帳單"),
                {QStringLiteral("廠商代號"), QStringLiteral("請款年月"), QStringLiteral("已付金額")},
                {T, T, D},
                {}};
    // For a = 0.3 and b = 0.1 the vendor owes 0.3 in 11401 with 0.1 paid, 0.3 − 0.1 = 0.2 in 11402
    // and 0.3 + 0.1 = 0.4 in 11403.
    for (int i = 0; i < int(out.size()); ++i) {
        const auto& [a, b] = out[i];
        const QString v = code(i);
        vendors.rows.push_back({v, v, 0.0});
        // The prefixes P1, P2 and P3 keep a vendor's three receipts apart, since the rest of the
        // number is the same vendor code.
        purchases.rows.push_back(
            {QStringLiteral("P1") + v, v, QStringLiteral("11401"), a.toDouble(), a.toDouble()});
        purchases.rows.push_back(
            {QStringLiteral("P2") + v, v, QStringLiteral("11403"), a.toDouble(), a.toDouble()});
        purchases.rows.push_back(
            {QStringLiteral("P3") + v, v, QStringLiteral("11403"), b.toDouble(), b.toDouble()});
        // Both lines belong to one order and differ in 序. The negative second line makes the
        // month's sum a subtraction.
        lines.rows.push_back({QStringLiteral("O") + v, 1, v, QStringLiteral("11402"), a.toDouble()});
        lines.rows.push_back({QStringLiteral("O") + v, 2, v, QStringLiteral("11402"), -b.toDouble()});
        ledger.rows.push_back({v, QStringLiteral("11401"), b.toDouble()});
    }
    // All four tables go in under one transaction, so the tests start from the full set.
    db::Transaction tx;
    for (const Rows* r : {&vendors, &purchases, &lines, &ledger})
        r->write();
    tx.commit();
    return out;
}

// Hands back the stored value as the driver gave it, with no conversion in between, so the check
// judges the column itself.
QVariant paid(const QString& vendor, const QString& month) {
    return db::scalar(
        QStringLiteral(R"(SELECT "已付金額" FROM "付款銷帳單" WHERE "廠商代號" = ? AND "請款年月" = ?)"),
        {vendor, month});
}

} // namespace

// Expected figures come from decimal arithmetic on the texts, not from doubles. In doubles 0.3 −
// 0.1 comes out as 0.19999999999999998, and that is the kind of residue these tests must catch in
// a stored or summed figure.
class PayablesExactTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void monthlyPayablesAndTheirWorkTable();
    void openMonthsOfAPayment();
    void paymentSaveAndDelete();
    void paymentVoucherDebit();
    void rebuiltPaidLedger();
};

void PayablesExactTest::monthlyPayablesAndTheirWorkTable() {
    const Pairs pairs = owePairs();
    // A vendor's month can come back in more than one entry, so totals are added up under a joined
    // key such as V00007|11401. Adding in core::Exact keeps the test from bringing in rounding of
    // its own.
    QHash<QString, core::Exact> owed; // vendor | month
    for (const MonthlyPayable& p : MonthlyPayables())
        owed[p.vendor + u'|' + p.month] += p.total;
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        // The paid b does not count here: these totals are what is owed, so 11401 is the whole a
        // although the ledger already holds b for it.
        QCOMPARE(owed.value(code(i) + QStringLiteral("|11401")).text(), plainFigure(a));
        QCOMPARE(owed.value(code(i) + QStringLiteral("|11402")).text(), figureDifference(a, b));
        QCOMPARE(owed.value(code(i) + QStringLiteral("|11403")).text(), figureSum(a, b));
    }
    // The station's work table keeps each kind's month as the decimal result.
    refillMonthlyPayables();
    std::vector<testsupport::StoredCheck> checks;
    // Only 11402 is read back, the month in which a and −b have to cancel inside one sum.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "廠商代號", "總計" FROM "付款銷帳資料_暫存" WHERE "請款年月" = '11402')"));
    while (q.next()) {
        // Turns the vendor code back into its pair's position: V00012 without the V is 12.
        const auto& pair = pairs[size_t(q.value(0).toString().mid(1).toInt())];
        checks.push_back({pairName(pair), figureDifference(pair.first, pair.second), q.value(1)});
    }
    // Without this count an empty work table would pass, as there would be no figure to find
    // wrong.
    QCOMPARE(int(checks.size()), int(pairs.size()));
    // An empty text means that every figure agreed. Otherwise the message carries the first one
    // that did not.
    QCOMPARE(testsupport::firstWrongFigure(checks), QString());
}

void PayablesExactTest::openMonthsOfAPayment() {
    const Pairs pairs = owePairs();
    // Takes pairs 0, 7, 14 and so on, with one OpenPaymentMonths call for each vendor.
    for (int i = 0; i < int(pairs.size()); i += 7) {
        const auto& [a, b] = pairs[i];
        const QVector<PaymentLine> lines = OpenPaymentMonths(code(i));
        // Each figure to cents, as the line lists it (a double: the nearest one).
        const auto cents = [](const QString& f) { return plainFigure(core::RoundHalfAwayText(f, 2)); };
        // Keyed by month, so the order in which the lines are listed does not matter to the
        // checks.
        QMap<QString, PaymentLine> shown;
        for (const PaymentLine& l : lines)
            shown.insert(l.month, l);
        // The member pointer picks which figure of the line is compared, open or payable. The
        // month must be present first, because value() on a missing key returns a default line
        // whose figures could be mistaken for real ones.
        const auto listed = [&](const QString& month, double PaymentLine::*figure, const QString& expected) {
            if (expected == u"0") return true; // nothing open: not listed
            return shown.contains(month) && shown.value(month).*figure == expected.toDouble();
        };
        // The exact difference is rounded, not the difference of rounded figures. For a = 0.014
        // and b = 0.005 the open amount is 0.009, shown as 0.01, although payable and paid are
        // each shown as 0.01 as well.
        const QString open1 = cents(figureDifference(a, b));
        QVERIFY2(listed(QStringLiteral("11401"), &PaymentLine::open, open1), qPrintable(pairName(pairs[i])));
        // When nothing is open the month need not be listed, so there may be no line whose payable
        // and paid could be read.
        if (open1 != u"0") {
            QCOMPARE(shown.value(QStringLiteral("11401")).payable, cents(a).toDouble());
            QCOMPARE(shown.value(QStringLiteral("11401")).paid, cents(b).toDouble());
        }
        // Nothing has been paid in 11402, so the payable alone carries the month's figure.
        QVERIFY2(listed(QStringLiteral("11402"), &PaymentLine::payable, cents(figureDifference(a, b))),
                 qPrintable(pairName(pairs[i])));
        QVERIFY2(listed(QStringLiteral("11403"), &PaymentLine::open, cents(figureSum(a, b))),
                 qPrintable(pairName(pairs[i])));
    }
}

void PayablesExactTest::paymentSaveAndDelete() {
    // A month paid a; a payment takes b off it (a line of −b), its delete puts b back.
    testsupport::loadTestChart();
    const Pairs pairs = testsupport::nearlyCancellingPairs(6);
    {
        // The block ends this transaction before the first SavePayment, so the payments work on
        // committed rows.
        db::Transaction tx;
        for (int i = 0; i < int(pairs.size()); ++i) {
            db::exec(QStringLiteral(
                         R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "發票稅率") VALUES (?, ?, 0))"),
                     {code(i), code(i)});
            // The ledger row is written directly with a as already paid. No purchase is needed,
            // since only the movement of this row is tested.
            db::exec(
                QStringLiteral(
                    R"(INSERT INTO "付款銷帳單" ("廠商代號", "請款年月", "已付金額") VALUES (?, '11401', ?))"),
                {code(i), pairs[i].first.toDouble()});
        }
        tx.commit();
    }
    std::vector<testsupport::StoredCheck> saved, deleted;
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        PaymentSave s;
        s.payment.number = QStringLiteral("P%1").arg(i);
        s.payment.vendor = code(i);
        s.payment.date = QStringLiteral("1140115");
        PaymentLine l;
        l.month = QStringLiteral("11401");
        // The negative amount makes the save a subtraction on the ledger. With a = 100.1 and b =
        // 100 the row must become 0.1, where doubles would leave 0.09999999999999432.
        l.applied = -b.toDouble();
        s.payment.lines << l;
        // The delete uses the number the save returns, not the one that was put into the payment.
        const QString number = SavePayment(s);
        // The ledger has to be read between save and delete, because the delete overwrites the
        // figure being checked.
        saved.push_back({pairName(pairs[i]), figureDifference(a, b), paid(code(i), QStringLiteral("11401"))});
        DeletePayment(number);
        // Taking b off and putting it back has to end on a itself, with no trace of the round
        // trip.
        deleted.push_back({pairName(pairs[i]), a, paid(code(i), QStringLiteral("11401"))});
    }
    QCOMPARE(testsupport::firstWrongFigure(saved), QString());
    QCOMPARE(testsupport::firstWrongFigure(deleted), QString());
}

void PayablesExactTest::paymentVoucherDebit() {
    // Cash a (to cents, as a payment keeps it) and an allowance of −b: accounts payable is
    // debited a − b.
    testsupport::loadTestChart();
    Pairs pairs;
    // Keeps pairs where a is not negative and has at most two decimals and b is whole. So a =
    // 100.25 with b = 100 stays, while 100.255 or a b of 99.5 is dropped. section() gives the part
    // after the point, which is empty for a whole number.
    for (const auto& [a, b] : testsupport::nearlyCancellingPairs())
        if (!a.startsWith(u'-') && !b.contains(u'.') && a.section(u'.', 1).size() <= 2)
            pairs.emplace_back(a, b);
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        db::exec(
            QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "發票稅率") VALUES (?, ?, 0))"),
            {code(i), code(i)});
        PaymentSave s;
        s.payment.number = QStringLiteral("P%1").arg(i);
        s.payment.vendor = code(i);
        s.payment.date = QStringLiteral("1140115");
        // Cash and allowance together make up the debit: 100.25 in cash with an allowance of −100
        // must give 0.25.
        s.payment.cash = a.toDouble();
        PaymentLine l;
        l.month = QStringLiteral("11401");
        l.allowance = -b.toDouble();
        s.payment.lines << l;
        SavePayment(s);
        // The payment's voucher is found by its number, 付 followed by the payment number, and the
        // line by its debit account. Reading the amount as text lets plainFigure() bring it to the
        // form of the expected figure.
        const QString debit = db::scalar(QStringLiteral(R"(SELECT d."借方金額" FROM "轉帳傳票作業明細" d
            JOIN "轉帳傳票作業" h ON h."ID" = d."ID" WHERE h."單號" = ? AND d."借方代號" = '2201')"),
                                         {QStringLiteral("付P%1").arg(i)})
                                  .toString();
        QCOMPARE(plainFigure(debit), figureDifference(a, b));
    }
}

// owePairs() has already left b in the ledger for 11401. Expecting a + b therefore also shows that
// the rebuild replaces the old figure, as adding to it would give a + 2b.
void PayablesExactTest::rebuiltPaidLedger() {
    // Payments applied a and allowed b in 11401; the rebuild sums them into the ledger.
    const Pairs pairs = owePairs();
    {
        db::Transaction tx;
        Rows headers{QStringLiteral("付款銷帳資料"),
                     {QStringLiteral("付款單號"), QStringLiteral("廠商代號")},
                     {QStringLiteral("TEXT"), QStringLiteral("TEXT")},
                     {}};
        Rows lines{QStringLiteral("付款銷帳明細"),
                   {QStringLiteral("付款單號"), QStringLiteral("序"), QStringLiteral("請款年月"),
                    QStringLiteral("本次沖帳"), QStringLiteral("折讓金額")},
                   {QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("TEXT"),
                    QStringLiteral("DOUBLE PRECISION"), QStringLiteral("DOUBLE PRECISION")},
                   {}};
        for (int i = 0; i < int(pairs.size()); ++i) {
            // One payment for each vendor, with a single line. The header is the row that ties the
            // payment number to the vendor, as the line holds no vendor code.
            headers.rows.push_back({QStringLiteral("P") + code(i), code(i)});
            lines.rows.push_back({QStringLiteral("P") + code(i), 1, QStringLiteral("11401"),
                                  pairs[i].first.toDouble(), pairs[i].second.toDouble()});
        }
        headers.write();
        lines.write();
        tx.commit();
    }
    db::Transaction tx;
    // The rebuild runs inside the caller's transaction. The empty argument has to cover all the
    // vendors seeded here, since each of them is checked below.
    RebuildPayableLedger({});
    tx.commit();
    // Collected by vendor because the query sets no order. A vendor without a ledger row yields an
    // invalid value below, not another vendor's figure.
    QHash<QString, QVariant> stored;
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "廠商代號", "已付金額" FROM "付款銷帳單" WHERE "請款年月" = '11401')"));
    while (q.next())
        stored.insert(q.value(0).toString(), q.value(1));
    std::vector<testsupport::StoredCheck> checks;
    for (int i = 0; i < int(pairs.size()); ++i)
        checks.push_back(
            {pairName(pairs[i]), figureSum(pairs[i].first, pairs[i].second), stored.value(code(i))});
    QCOMPARE(testsupport::firstWrongFigure(checks), QString());
}

ZANTHE_TEST_CLASS(PayablesExactTest)
#include "payables_exact_test.moc"
