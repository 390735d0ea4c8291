// The receivable's figures worked out on the figures' digits: the ledger moved by a receipt,
// the billed months, the carried balances, the open months a receipt lists, the unpaid
// totals and the rebuild, each over pairs of figures of up to 15 significant digits in every
// split (pairs that nearly cancel among them), each stored figure the decimal result.

#include "billing/receipt_store.h"
#include "billing/receivable_ledger.h"
#include "billing/receivable_rebuild.h"
#include "core/writeoff.h"
#include "db/bulk_insert.h"
#include "stored_figures.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace billing;
using testsupport::figureDifference;
using testsupport::figureSum;
using testsupport::fitsNumberColumn;
using testsupport::insertRow;
using testsupport::pairName;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// The zero padding gives each index a fixed-width code, so code(7) is K00007, and
// unpaidAndMonthlyTotals can get the index back by dropping the K and reading the rest as a
// number.
QString code(int i) {
    return QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Customer i of rate 0 is billed a and b (two billing lines) in 11401 and, where a number
// column holds them, a by a finishing job in 11402 and b received there.
struct Billed {
    // Both vectors run by customer index: pairs[i] and whole[i] belong to code(i), so neither may
    // be filtered or reordered on its own.
    Pairs pairs;
    std::vector<bool> whole; // both fit a number column
};
// Rows of one table, many to a statement.
struct Rows {
    // The values of each row are matched by position, so columns, types and every row passed to
    // add must keep the same order and length.
    QString table;
    QStringList columns, types;
    std::vector<QVariantList> rows;
    void add(const QVariantList& r) { rows.push_back(r); }
    // Opens no transaction itself; billPairs wraps the writes of all its tables in one. The finish
    // call comes after the last row.
    void write() const {
        db::RowInserter into(table, columns, types);
        for (const QVariantList& r : rows)
            into.add(r);
        into.finish();
    }
};

// Sets up the rows most of the tests start from and returns what is needed to work out the
// expected figures. With a = 5 and b = 3, month 11401 is billed 8, month 11402 is billed 5 and has
// received 3, so the balance carried is 8 and then 8 + 2 = 10. The ledger gets no row for 11401
// here, so figures found there later come from the billing code called by the test.
Billed billPairs(const Pairs& pairs) {
    Billed out{pairs, {}};
    const QString T = QStringLiteral("TEXT"), D = QStringLiteral("DOUBLE PRECISION");
    Rows customers{QStringLiteral("客戶資料"),
                   {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("發票稅率")},
                   {T, T, D},
                   {}};
    Rows orders{QStringLiteral("訂單作業"),
                {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("印工批價")},
                {T, T, T},
                {}};
    Rows work{
        QStringLiteral("訂單印工"), {QStringLiteral("訂單單號"), QStringLiteral("請款年月")}, {T, T}, {}};
    Rows lines{
        QStringLiteral("請款明細表"),
        {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("序"), QStringLiteral("小計")},
        {T, T, QStringLiteral("INTEGER"), T},
        {}};
    Rows jobs{QStringLiteral("訂單頭手"),
              {QStringLiteral("訂單單號"), QStringLiteral("請款年月"), QStringLiteral("小計")},
              {T, T, D},
              {}};
    Rows ledger{QStringLiteral("請款銷帳單"),
                {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額")},
                {T, T, D},
                {}};
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        const QString c = code(i), order = QStringLiteral("O") + c, job = QStringLiteral("J") + c;
        // A rate of 0 keeps tax out of the sums, so the expected totals are plain sums and
        // differences of a and b.
        customers.add({c, c, 0.0});
        orders.add({order, c, QStringLiteral("N")});
        work.add({order, QStringLiteral("11401")});
        // The two line amounts go in as text, so every digit of a and b reaches the database even
        // where a number column could not hold it.
        lines.add({order, QStringLiteral("訂單"), 1, a});
        lines.add({order, QStringLiteral("訂單"), 2, b});
        // The job's amount and the received amount are stored as doubles, so both figures must fit
        // before the 11402 rows are added.
        const bool whole = fitsNumberColumn(a) && fitsNumberColumn(b);
        // Pushed before the continue, so that whole gets an entry for skipped pairs too and stays
        // in step with pairs.
        out.whole.push_back(whole);
        if (!whole) continue;
        orders.add({job, c, QString()});
        jobs.add({job, QStringLiteral("11402"), a.toDouble()});
        ledger.add({c, QStringLiteral("11402"), b.toDouble()});
    }
    db::Transaction tx;
    for (const Rows* r : {&customers, &orders, &work, &lines, &jobs, &ledger})
        r->write();
    tx.commit();
    return out;
}

// The ledger's number columns, read once: column, customer and month -> the stored value.
class Ledger {
public:
    // The whole table is read at construction and never again, so an object has to be made after
    // the writes it is meant to check.
    Ledger() {
        QSqlQuery q = db::exec(QStringLiteral(
            R"(SELECT "客戶代號", "請款年月", "已收金額", "印工合計", "頭手合計", "累計未收" FROM "請款銷帳單")"));
        // The order must follow the SELECT from its third field on, because the loop takes column
        // c from result position 2 + c.
        const QStringList columns{QStringLiteral("已收金額"), QStringLiteral("印工合計"),
                                  QStringLiteral("頭手合計"), QStringLiteral("累計未收")};
        while (q.next())
            for (int c = 0; c < columns.size(); ++c)
                values_.insert(columns[c] + u'|' + q.value(0).toString() + u'|' + q.value(1).toString(),
                               q.value(2 + c));
    }
    // A customer and month without a ledger row give an invalid QVariant, not an error; it is left
    // to the check to find it wrong.
    QVariant operator()(const QString& column, const QString& customer, const QString& month) const {
        return values_.value(column + u'|' + customer + u'|' + month);
    }

private:
    QHash<QString, QVariant> values_;
};

// Queries the table on each call, for the receipt test that needs the figure between a save and a
// delete, where a Ledger snapshot would be stale. The column name cannot be a bound value, so it
// is put into the text as a quoted identifier, while customer and month are bound.
QVariant ledgerFigure(const QString& column, const QString& customer, const QString& month) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM "請款銷帳單" WHERE "客戶代號" = ? AND "請款年月" = ?)")
                          .arg(db::ident(column)),
                      {customer, month});
}

// The ledger's figures as the billing of billPairs leaves them, carried balances included.
// A balance carried from figures read back from their number columns (`fromStored`) is the
// decimal result where those figures fit the columns' 15 digits.
QString ledgerWrong(const Billed& billed, bool fromStored = false) {
    // This local hides the function of the same name, so the lookups below read one snapshot taken
    // on entry. The billing under test must have run before the call.
    const Ledger ledgerFigure;
    std::vector<testsupport::StoredCheck> checks;
    for (int i = 0; i < int(billed.pairs.size()); ++i) {
        // Each check pairs a label, the expected digits and the stored value; the label names the
        // pair, so a failure can be traced to its figures.
        const auto& [a, b] = billed.pairs[i];
        const QString c = code(i), name = pairName(billed.pairs[i]);
        checks.push_back({name + QStringLiteral(" 印工合計"), figureSum(a, b),
                          ledgerFigure(QStringLiteral("印工合計"), c, QStringLiteral("11401"))});
        // With a = 999999999999999 and b = 0.1 the sum has 16 digits, so a balance carried from
        // the rounded column need not equal the decimal result. Such pairs skip both balance
        // checks but keep the check of the billed figure.
        const bool carried = !fromStored || fitsNumberColumn(figureSum(a, b));
        if (carried)
            checks.push_back({name + QStringLiteral(" 累計未收 11401"), figureSum(a, b),
                              ledgerFigure(QStringLiteral("累計未收"), c, QStringLiteral("11401"))});
        // Only whole pairs were given rows for 11402.
        if (!billed.whole[i]) continue;
        checks.push_back({name + QStringLiteral(" 頭手合計"), a,
                          ledgerFigure(QStringLiteral("頭手合計"), c, QStringLiteral("11402"))});
        // The second balance is the first plus billed less received, (a + b) + (a − b): for 5 and
        // 3 that is 8 + 2 = 10.
        if (carried)
            checks.push_back({name + QStringLiteral(" 累計未收 11402"),
                              figureSum(figureSum(a, b), figureDifference(a, b)),
                              ledgerFigure(QStringLiteral("累計未收"), c, QStringLiteral("11402"))});
    }
    // Callers compare the result with an empty string, which stands for no wrong figure.
    return testsupport::firstWrongFigure(checks);
}

} // namespace

// Qt Test runs each private slot as a separate test. Each one builds its own rows and numbers its
// customers from K00000 again, so none may count on rows left by another.
class ReceivableExactTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void ledgerMonthByDifference();
    void receiptSaveAndDelete();
    void receiptVoucherCredit();
    void allBilledFiguresAndCarriedBalances();
    void billedMonthsOfACustomer();
    void billedAndOpenMonths();
    void earlierUnpaidCarriedAndSummed();
    void unpaidAndMonthlyTotals();
    void rebuiltLedger();
};

void ReceivableExactTest::ledgerMonthByDifference() {
    // The write-off's own routine, for receipts and payments alike: a stored figure plus a
    // difference, in one transaction for every pair.
    const Pairs pairs = testsupport::figurePairs();
    const core::MonthLedger ledger{QStringLiteral("請款銷帳單"), QStringLiteral("客戶代號"),
                                   QStringLiteral("已收金額")};
    std::vector<testsupport::StoredCheck> checks;
    db::Transaction tx;
    db::ReusePrepared reuse;
    int i = 0;
    for (const auto& [a, b] : pairs) {
        // Only a is stored through a double and has to fit; b is handed over as an exact figure
        // from its digits, so it needs no such test.
        if (!fitsNumberColumn(a)) continue;
        // The index counts the pairs used, not the pairs generated, so the code cannot be worked
        // out from a position in pairs and is kept with the check.
        const QString c = code(i++);
        insertRow(QStringLiteral("請款銷帳單"),
                  {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額")},
                  {c, QStringLiteral("11401"), a.toDouble()});
        const std::optional<core::Exact> now =
            core::AddToLedgerMonth(ledger, c, QStringLiteral("11401"), core::Exact::leading(b));
        // An empty optional ends the test here, before the next line dereferences it.
        QVERIFY(now);
        QCOMPARE(now->text(), figureSum(a, b));
        // The last field holds the customer code for the moment; after the commit the loop below
        // swaps it for the stored value looked up under that code.
        checks.push_back({a + QStringLiteral(" + ") + b, figureSum(a, b), c});
    }
    tx.commit();
    // Built after the commit, so one read of the table covers all pairs.
    const Ledger stored;
    for (testsupport::StoredCheck& check : checks)
        check.stored = stored(QStringLiteral("已收金額"), check.stored.toString(), QStringLiteral("11401"));
    QCOMPARE(testsupport::firstWrongFigure(checks), QString());
    // A missing row stays missing.
    QVERIFY(
        !core::AddToLedgerMonth(ledger, QStringLiteral("NONE"), QStringLiteral("11401"), core::Exact(1.0)));
}

void ReceivableExactTest::receiptSaveAndDelete() {
    // A month received a; a receipt takes b off it (a line of −b), its delete puts b back.
    testsupport::loadTestChart();
    const Pairs pairs = testsupport::nearlyCancellingPairs(6);
    {
        db::Transaction tx;
        for (int i = 0; i < int(pairs.size()); ++i) {
            insertRow(QStringLiteral("客戶資料"),
                      {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("發票稅率")},
                      {code(i), code(i), 0.0});
            // The month's row is put in beforehand with a as received, giving the receipt a figure
            // to move.
            insertRow(QStringLiteral("請款銷帳單"),
                      {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額")},
                      {code(i), QStringLiteral("11401"), pairs[i].first.toDouble()});
        }
        tx.commit();
    }
    std::vector<testsupport::StoredCheck> saved, deleted;
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        ReceiptSave s;
        s.receipt.number = QStringLiteral("R%1").arg(i);
        s.receipt.customer = code(i);
        s.receipt.date = QStringLiteral("1140115");
        ReceiptLine l;
        l.month = QStringLiteral("11401");
        // The negative line lowers the received figure. With a = 1.1 and b = 1 the ledger must
        // hold 0.1, where subtracting the doubles would give 0.10000000000000009.
        l.applied = -b.toDouble();
        s.receipt.lines << l;
        const QString number = SaveReceipt(s);
        // Read before DeleteReceipt runs, since the delete changes the same ledger row again.
        saved.push_back({pairName(pairs[i]), figureDifference(a, b),
                         ledgerFigure(QStringLiteral("已收金額"), code(i), QStringLiteral("11401"))});
        DeleteReceipt(number);
        // The delete has to undo the line exactly: 0.1 plus 1 must be 1.1 again, with no residue
        // from the two steps.
        deleted.push_back({pairName(pairs[i]), a,
                           ledgerFigure(QStringLiteral("已收金額"), code(i), QStringLiteral("11401"))});
    }
    QCOMPARE(testsupport::firstWrongFigure(saved), QString());
    QCOMPARE(testsupport::firstWrongFigure(deleted), QString());
}

void ReceivableExactTest::receiptVoucherCredit() {
    // Cash a and an allowance of −b: accounts receivable is credited a − b, balancing the debits.
    testsupport::loadTestChart();
    Pairs pairs;
    // Keeps the pairs whose a is not negative and whose b has no decimal point. Customer codes and
    // receipt numbers below count the kept pairs.
    for (const auto& [a, b] : testsupport::nearlyCancellingPairs())
        if (!a.startsWith(u'-') && !b.contains(u'.')) pairs.emplace_back(a, b);
    {
        db::Transaction tx;
        for (int i = 0; i < int(pairs.size()); ++i)
            insertRow(QStringLiteral("客戶資料"),
                      {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("發票稅率")},
                      {code(i), code(i), 0.0});
        tx.commit();
    }
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        ReceiptSave s;
        s.receipt.number = QStringLiteral("R%1").arg(i);
        s.receipt.customer = code(i);
        s.receipt.date = QStringLiteral("1140115");
        s.receipt.cash = a.toDouble();
        ReceiptLine l;
        l.month = QStringLiteral("11401");
        // Cash and allowance together settle the receivable: cash 5 and an allowance of −3 must
        // give a credit of 2.
        l.allowance = -b.toDouble();
        s.receipt.lines << l;
        SaveReceipt(s);
        // The voucher is found by the receipt's number with 收 in front, so receipt R0 is looked up
        // as 收R0, and the line wanted is the one crediting account 1201.
        const QString credit = db::scalar(QStringLiteral(R"(SELECT d."貸方金額" FROM "轉帳傳票作業明細" d
            JOIN "轉帳傳票作業" h ON h."ID" = d."ID" WHERE h."單號" = ? AND d."貸方代號" = '1201')"),
                                          {QStringLiteral("收R%1").arg(i)})
                                   .toString();
        // The credit is taken as text and compared by its digits, so a rounding error in the last
        // place is not hidden by a comparison of doubles.
        QCOMPARE(testsupport::plainFigure(credit), figureDifference(a, b));
    }
}

void ReceivableExactTest::allBilledFiguresAndCarriedBalances() {
    // The checks below leave fromStored at false, so the carried balances are required for every
    // pair, including those whose sum is too long for a number column.
    const Billed billed = billPairs(testsupport::figurePairs());
    StoreAllBilledFigures();
    QCOMPARE(ledgerWrong(billed), QString());
    // Run again over figures that stand, it writes nothing and they stay.
    StoreAllBilledFigures();
    QCOMPARE(ledgerWrong(billed), QString());
}

void ReceivableExactTest::billedMonthsOfACustomer() {
    // The save of an order's route: one customer's months at a time.
    const Billed billed = billPairs(testsupport::nearlyCancellingPairs(3));
    // The caller holds the transaction, so the months of all customers are committed together and
    // read afterwards by ledgerWrong.
    db::Transaction tx;
    for (int i = 0; i < int(billed.pairs.size()); ++i)
        StoreBilledMonths(code(i), {QStringLiteral("11401"), QStringLiteral("11402")});
    tx.commit();
    // The balances here are carried from figures read back from the columns, so the balance checks
    // are limited to sums that fit them.
    QCOMPARE(ledgerWrong(billed, true), QString());
}

void ReceivableExactTest::billedAndOpenMonths() {
    const Pairs pairs = testsupport::nearlyCancellingPairs(3);
    // No figures are stored in this test: the ledger holds just the received amounts of 11402, and
    // the billed amounts must come from the billing rows.
    const Billed billed = billPairs(pairs);
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        QCOMPARE(ReceivableBilledExactly(code(i), QStringLiteral("11401")).text(), figureSum(a, b));
        const QVector<ReceivableMonthFigures> months = CustomerReceivableMonths(code(i));
        // The count is checked before the list is indexed, since a failed comparison ends the
        // test. A pair that is not whole has 11401 alone.
        QCOMPARE(months.size(), billed.whole[i] ? 2 : 1);
        // Nothing was received in 11401, so the open amount equals the billed one.
        QCOMPARE(months[0].open.text(), figureSum(a, b));
        if (!billed.whole[i]) continue;
        QCOMPARE(months[1].billed.text(), testsupport::plainFigure(a));
        QCOMPARE(months[1].received.text(), testsupport::plainFigure(b));
        // The hard case for a nearly cancelling pair: the small remainder a − b must come out with
        // its exact digits.
        QCOMPARE(months[1].open.text(), figureDifference(a, b));
    }
}

void ReceivableExactTest::earlierUnpaidCarriedAndSummed() {
    const Billed billed = billPairs(testsupport::figurePairs());
    StoreAllBilledFigures();
    QStringList customers;
    for (int i = 0; i < int(billed.pairs.size()); ++i)
        customers << code(i);
    // Summed from the rows, the figures are read back from their number columns.
    const auto wrong = [&](const QHash<QString, double>& before, bool fromStored) {
        // Returns a description of the first customer whose balance differs, or an empty string. A
        // customer absent from the hash reads as 0, so it fails wherever the expected balance is
        // not zero.
        for (int i = 0; i < int(billed.pairs.size()); ++i) {
            const auto& [a, b] = billed.pairs[i];
            if (fromStored && !fitsNumberColumn(figureSum(a, b))) continue;
            // The month asked for, 11403, lies after all the billing, so the balance takes in both
            // months of a whole pair, (a + b) + (a − b), and just a + b for the others.
            const QString expected =
                billed.whole[i] ? figureSum(figureSum(a, b), figureDifference(a, b)) : figureSum(a, b);
            // The balances arrive as doubles; the message prints 17 significant digits, enough to
            // tell any two doubles apart.
            if (!testsupport::storedFigureIs(before.value(code(i)), expected))
                return pairName(billed.pairs[i]) + QStringLiteral(": ") +
                       QString::number(before.value(code(i)), 'g', 17);
        }
        return QString();
    };
    // From the carried balances, then summed from the rows where the rate changed since.
    QCOMPARE(wrong(EarlierUnpaid(customers, QStringLiteral("11403")), false), QString());
    // The customers have rate 0, so 99 makes every ledger row disagree with its customer and the
    // next call cannot use the carried balances.
    db::exec(QStringLiteral(R"(UPDATE "請款銷帳單" SET "稅率" = 99)"));
    QCOMPARE(wrong(EarlierUnpaid(customers, QStringLiteral("11403")), true), QString());
}

void ReceivableExactTest::unpaidAndMonthlyTotals() {
    const Billed billed = billPairs(testsupport::figurePairs());
    const QHash<QString, core::Exact> unpaid = UnpaidByCustomer();
    // Keyed by customer and month and holding the exact text, so the loop can look up totals in
    // any order and compare digits.
    QHash<std::pair<QString, QString>, QString> totals;
    for (const BilledMonthTotal& t : MonthlyBillingTotals())
        totals.insert({t.customer, t.month}, t.total.text());
    for (int i = 0; i < int(billed.pairs.size()); ++i) {
        const auto& [a, b] = billed.pairs[i];
        QCOMPARE(totals.value({code(i), QStringLiteral("11401")}), figureSum(a, b));
        if (!billed.whole[i]) {
            QCOMPARE(unpaid.value(code(i)).text(), figureSum(a, b));
            continue;
        }
        QCOMPARE(totals.value({code(i), QStringLiteral("11402")}), testsupport::plainFigure(a));
        // Unpaid runs over both months: for 5 and 3, 8 open from 11401 and 2 from 11402 make 10.
        QCOMPARE(unpaid.value(code(i)).text(), figureSum(figureSum(a, b), figureDifference(a, b)));
    }
    // The work table of the customer months keeps each kind's 總計 as its digits.
    RefillCustomerMonthTotals();
    std::vector<testsupport::StoredCheck> checks;
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "客戶代號", "總計" FROM "收款銷帳資料_暫存" WHERE "請款年月" = '11401')"));
    while (q.next()) {
        // The query has no fixed order, so the pair is found from the customer code: K00012
        // without its first letter reads as 12.
        const int i = q.value(0).toString().mid(1).toInt();
        checks.push_back({pairName(billed.pairs[i]), figureSum(billed.pairs[i].first, billed.pairs[i].second),
                          q.value(1)});
    }
    // The loop above checks only rows that exist; without this count an empty or partly filled
    // table would pass.
    QCOMPARE(int(checks.size()), int(billed.pairs.size()));
    QCOMPARE(testsupport::firstWrongFigure(checks), QString());
}

void ReceivableExactTest::rebuiltLedger() {
    // Receipts applied a and allowed b in 11401; the rebuild sums them into the ledger.
    const Billed billed = billPairs(testsupport::figurePairs());
    {
        db::Transaction tx;
        db::ReusePrepared reuse;
        for (int i = 0; i < int(billed.pairs.size()); ++i) {
            // The receipt's amounts are stored as doubles, so pairs that do not fit get no receipt
            // and are left out of the checks too.
            if (!billed.whole[i]) continue;
            const QString r = QStringLiteral("R") + code(i);
            insertRow(QStringLiteral("收款銷帳資料"),
                      {QStringLiteral("銷帳單號"), QStringLiteral("客戶代號")}, QVariantList{r, code(i)});
            // Applied and allowed amounts both count as received: 5 and 3 give 8, the same as was
            // billed in 11401.
            insertRow(QStringLiteral("收款銷帳明細"),
                      {QStringLiteral("銷帳單號"), QStringLiteral("序"), QStringLiteral("請款年月"),
                       QStringLiteral("本次沖帳"), QStringLiteral("折讓金額")},
                      {r, 1, QStringLiteral("11401"), billed.pairs[i].first.toDouble(),
                       billed.pairs[i].second.toDouble()});
        }
        tx.commit();
    }
    db::Transaction tx;
    // No receipt stands behind the amount b that billPairs put in the ledger for 11402, so the
    // rebuild has to drop it and not add to it. It runs inside the transaction opened here.
    RebuildReceivableLedger({});
    tx.commit();
    const Ledger ledgerFigure;
    std::vector<testsupport::StoredCheck> checks;
    for (int i = 0; i < int(billed.pairs.size()); ++i) {
        if (!billed.whole[i]) continue;
        const auto& [a, b] = billed.pairs[i];
        checks.push_back({pairName(billed.pairs[i]) + QStringLiteral(" 已收金額"), figureSum(a, b),
                          ledgerFigure(QStringLiteral("已收金額"), code(i), QStringLiteral("11401"))});
        // 11401 billed a + b and received a + b (read back from its number column); 11402
        // billed a and received nothing now.
        if (!fitsNumberColumn(figureSum(a, b))) continue;
        // For 5 and 3, 11401 closes at 8 − 8 = 0 and 11402 adds 5, so the balance is a. If the old
        // received amount of 3 had survived, it would be 2.
        checks.push_back({pairName(billed.pairs[i]) + QStringLiteral(" 累計未收"),
                          testsupport::plainFigure(a),
                          ledgerFigure(QStringLiteral("累計未收"), code(i), QStringLiteral("11402"))});
    }
    QCOMPARE(testsupport::firstWrongFigure(checks), QString());
}

// The Q_OBJECT class is defined in a .cpp, so its moc file is included below, after the full class
// definition.
ZANTHE_TEST_CLASS(ReceivableExactTest)
#include "receivable_exact_test.moc"
