// 前期未收 both ways: from the billed figures the ledger rows keep, as the statement
// run reads it, and summed from the whole history through the view 訂單未銷明細. Over a
// small shop year and after each step that bills, prices, receives, allows, moves or
// deletes, the two agree, and the figures the saves left are those the rebuild makes.

#include "billing/receipt_store.h"
#include "billing/receivable_ledger.h"
#include "billing/receivable_rebuild.h"
#include "billing/statement_store.h"
#include "core/money.h"
#include "db/db.h"
#include "masters/customer_store.h"
#include "orders/contract_job_store.h"
#include "orders/order_delete.h"
#include "orders/pricing_store.h"
#include "shop_year.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <algorithm>

namespace {

const orders::OrderLockInputs kAdmin{"0", "0", "admin", ""};
const QString kToday = QStringLiteral("1140520");

// 前期未收 of each customer's statement of each month, as the run reads them for a run of
// `customers` × `months`, against the view summed over the earlier months; one line per
// statement where they differ.
QStringList mismatches(const QStringList& customers, const QStringList& months) {
    QHash<QString, QVector<std::pair<QString, double>>> history;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", "請款年月", "未收金額" FROM "訂單未銷明細")"));
    while (q.next())
        history[db::text(q, 0)].append({db::text(q, 1), db::val(q.value(2))});

    db::ListRows rows;
    for (const QString& c : customers)
        for (const QString& m : months) {
            QVariantList row(std::max(billing::kPrintingCustomerColumn, billing::kPrintingMonthColumn) + 1);
            row[billing::kPrintingCustomerColumn] = c;
            row[billing::kPrintingMonthColumn] = m;
            rows.rows << row;
        }
    billing::StatementRequest r;
    const billing::StatementExtras stored = billing::LoadStatementExtras(r, rows);
    QStringList out;
    for (const QString& c : customers)
        for (const QString& m : months) {
            double sum = 0;
            for (const auto& [month, open] : history.value(c))
                if (month < m) sum += open;
            const double read = stored.unpaidBefore(c, m);
            if (core::RoundHalfAway(read - sum, 2) != 0)
                out << QStringLiteral("%1 %2: stored %3, history %4").arg(c, m).arg(read).arg(sum);
        }
    return out;
}

// Every run a month's statements make (each month alone, all months at once, and a few
// customers, read by their codes) against the history.
QStringList mismatchesOfRuns(const QStringList& customers, const QStringList& months) {
    QStringList out = mismatches(customers, months);
    for (const QString& m : months)
        out += mismatches(customers, {m});
    out += mismatches(customers.mid(0, 1), months);
    return out;
}

// The ledger rows with their figures and carried balance, one text each by customer and
// month; a balance carried at a rate the customer no longer has (read by summing its
// rows) shows as "*".
QMap<QString, QString> ledgerRows() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT l."客戶代號", l."請款年月", l."已收金額", l."印工合計",
            l."頭手合計", l."累計未收", CASE WHEN l."稅率" = COALESCE(c."發票稅率", 0) THEN 1 ELSE 0 END
        FROM "請款銷帳單" l LEFT JOIN "客戶資料" c ON c."客戶代號" = l."客戶代號")"));
    QMap<QString, QString> out;
    while (q.next())
        out.insert(db::text(q, 0) + u' ' + db::text(q, 1),
                   QStringLiteral("%1/%2/%3 carried %4")
                       .arg(db::val(q.value(2)))
                       .arg(db::val(q.value(3)))
                       .arg(db::val(q.value(4)))
                       .arg(q.value(6).toInt() == 1
                                ? QString::number(core::RoundHalfAway(db::val(q.value(5)), 2))
                                : QStringLiteral("*")));
    return out;
}

// The figures and balances the saves left against those the whole recompute makes.
QStringList ledgerAgainstRecompute() {
    const QMap<QString, QString> kept = ledgerRows();
    db::Transaction tx;
    billing::StoreAllBilledFigures();
    const QMap<QString, QString> recomputed = ledgerRows();
    QStringList out;
    for (auto it = recomputed.cbegin(); it != recomputed.cend(); ++it) {
        QString was = kept.value(it.key());
        if (was.endsWith(u'*')) was = was.chopped(1) + it.value().section(u' ', -1);
        if (was != it.value())
            out << it.key() + QStringLiteral(": kept ") + was + QStringLiteral(", recomputed ") + it.value();
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        if (!recomputed.contains(it.key())) out << it.key() + QStringLiteral(": gone");
    return out; // rolled back: the test goes on with what the saves left
}

void customer(const QString& code, const QString& rate) {
    masters::Customer c;
    c.客戶代號 = code;
    c.客戶簡稱 = code + QStringLiteral("印刷");
    c.發票稅率 = rate;
    c.結帳日 = QStringLiteral("31");
    masters::SaveCustomer(c, {});
}

void order(const QString& no, const QString& customer) {
    testsupport::insertRow(
        QStringLiteral("訂單作業"),
        {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("印件名稱1"),
         QStringLiteral("開數1"), QStringLiteral("印工批價")},
        QVariantList{no, customer, QStringLiteral("型錄"), QStringLiteral("菊8K"), QStringLiteral("N")});
}

void price(const QString& no, const QString& amount, const QString& month) {
    orders::PricingFields f;
    f.正色 = QStringLiteral("4");
    f.反色 = QStringLiteral("0");
    f.台數 = QStringLiteral("1");
    f.計價數量1 = QStringLiteral("1");
    f.計價數量2 = QStringLiteral("千車");
    f.單價 = amount;
    f.印工小計 = amount;
    f.請款年月 = month;
    f.原台數 = QStringLiteral("1");
    f.顯示原台數 = QStringLiteral("0");
    QVERIFY(orders::SaveOrderPricing({no, f, kToday, false, kAdmin, false}));
}

void contractJob(const QString& no, const QString& amount, const QString& month) {
    orders::ContractJobHeader h;
    h.pieceName = QStringLiteral("裝訂");
    h.quantity = QStringLiteral("100");
    h.unit = QStringLiteral("本");
    h.unitPrice = QStringLiteral("1");
    h.subtotal = amount;
    h.billingMonth = month;
    orders::SaveContractJob(no, h, {}, kAdmin);
}

// A receipt of one open month of the customer: `applied` written off, `allowance` allowed.
void receive(const QString& customer, const QString& month, double applied, double allowance = 0) {
    billing::ReceiptSave s;
    s.proposedNumber = billing::ProposeReceiptNumber(kToday);
    s.receipt.number = s.proposedNumber;
    s.receipt.customer = customer;
    s.receipt.date = kToday;
    s.receipt.cash = applied;
    s.receipt.lines = billing::OpenMonths(customer, month);
    QCOMPARE(s.receipt.lines.size(), 1);
    s.receipt.lines[0].applied = applied;
    s.receipt.lines[0].allowance = allowance;
    if (allowance != 0) s.receipt.lines[0].reason = QStringLiteral("折讓");
    billing::SaveReceipt(s);
}

enum class Step {
    Nothing,
    PaidInPart,
    SeveralReceipts,
    Allowance,
    Repriced,
    MovedMonth,
    ContractMoved,
    Deleted,
    NotPriced,
    CodeChanged,
    RateChanged,
    Rebuilt,
};

} // namespace

Q_DECLARE_METATYPE(Step)

class ReceivableFiguresTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        testsupport::loadTestChart();
    }

    // The generator's year: its saves' billing stored by the whole recompute, its
    // receipts on the ledger, the month after it of its own.
    void overTheShopYear() {
        bench::ShopYearSize size;
        size.customers = 40;
        size.salespeople = 4;
        size.vendors = 8;
        size.orders = 2400;
        size.receipts = 500;
        size.statementCustomers = 30;
        size.statementLines = 120;
        bench::GenerateMasters(size);
        bench::GenerateOrders(size);
        bench::GenerateReceipts(size);
        bench::GenerateStatementMonth(size);
        QStringList customers, months = bench::OrderMonths(size);
        for (int i = 0; i < size.customers; ++i)
            customers << bench::CustomerCode(i);
        months << bench::StatementMonth(size)
               << QString::number(bench::StatementMonth(size).toInt() + 1); // after it too
        QCOMPARE(mismatchesOfRuns(customers, months), QStringList());
        QCOMPARE(ledgerAgainstRecompute(), QStringList());
    }

    // The whole recompute from any state a ledger row can be left in (an older version, a
    // conversion, a rebuild interrupted): each row ends with its month's figures, a row
    // no month bills with none, what it received as it was, and the balance carried anew.
    void recomputeMendsEveryRow_data() {
        QTest::addColumn<QString>("month"); // of the planted row; null: no row planted
        QTest::addColumn<double>("received");
        QTest::addColumn<QVariant>("printing");
        QTest::addColumn<QVariant>("contract");
        QTest::addColumn<QStringList>("rows");
        const QStringList billed{"C1 11401: 0/1000/333 carried 1400", "C1 11402: 0/200/0 carried 1610"};
        QTest::newRow("billed months without their rows")
            << QString() << 0.0 << QVariant() << QVariant() << billed;
        QTest::newRow("figures that stand") << "11401" << 0.0 << QVariant(1000) << QVariant(333) << billed;
        QTest::newRow("figures of another billing, money received")
            << "11401" << 500.0 << QVariant(5) << QVariant(7)
            << QStringList{"C1 11401: 500/1000/333 carried 900", "C1 11402: 0/200/0 carried 1110"};
        QTest::newRow("figures never written") << "11401" << 0.0 << QVariant() << QVariant() << billed;
        QTest::newRow("a month billed no longer") << "11403" << 0.0 << QVariant(50) << QVariant(60)
                                                  << (QStringList(billed) << "C1 11403: 0/0/0 carried 1610");
        QTest::newRow("a row of no month")
            << "" << 0.0 << QVariant(50) << QVariant(60)
            << (QStringList{"C1 : 0/0/0 carried *"} + billed); // carrying no balance of its own
    }

    void recomputeMendsEveryRow() {
        QFETCH(QString, month);
        QFETCH(double, received);
        QFETCH(QVariant, printing);
        QFETCH(QVariant, contract);
        QFETCH(QStringList, rows);
        customer(QStringLiteral("C1"), QStringLiteral("5"));
        order(QStringLiteral("A1"), QStringLiteral("C1"));
        order(QStringLiteral("A2"), QStringLiteral("C1"));
        price(QStringLiteral("A1"), QStringLiteral("1000"), QStringLiteral("11401"));
        price(QStringLiteral("A2"), QStringLiteral("200"), QStringLiteral("11402"));
        contractJob(QStringLiteral("A1"), QStringLiteral("333"), QStringLiteral("11401"));
        // The saves wrote their figures; the planted row stands for what they did not.
        db::execRaw(QStringLiteral(R"(DELETE FROM "請款銷帳單")"));
        if (!month.isNull())
            testsupport::insertRow(
                QStringLiteral("請款銷帳單"),
                {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額"),
                 QStringLiteral("印工合計"), QStringLiteral("頭手合計"), QStringLiteral("累計未收")},
                QVariantList{QStringLiteral("C1"), month.isEmpty() ? QVariant() : QVariant(month), received,
                             printing, contract, 12345});
        billing::StoreAllBilledFigures();
        QStringList got;
        const QMap<QString, QString> stored = ledgerRows();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            got << it.key() + QStringLiteral(": ") + it.value();
        QCOMPARE(got, rows);
    }

    void afterEachStep_data() {
        QTest::addColumn<Step>("step");
        QTest::newRow("priced, with a contract job") << Step::Nothing;
        QTest::newRow("a month paid in part") << Step::PaidInPart;
        QTest::newRow("a month paid over several receipts") << Step::SeveralReceipts;
        QTest::newRow("a month paid with an allowance") << Step::Allowance;
        QTest::newRow("an order priced again") << Step::Repriced;
        QTest::newRow("an order moved to another month") << Step::MovedMonth;
        QTest::newRow("a contract job moved to another month") << Step::ContractMoved;
        QTest::newRow("an order deleted") << Step::Deleted;
        QTest::newRow("an order taken out of its month's billing") << Step::NotPriced;
        QTest::newRow("a customer's code changed") << Step::CodeChanged;
        QTest::newRow("a customer's tax rate changed") << Step::RateChanged;
        QTest::newRow("the receivable ledger rebuilt") << Step::Rebuilt;
    }

    void afterEachStep() {
        QFETCH(Step, step);
        customer(QStringLiteral("C1"), QStringLiteral("5"));
        customer(QStringLiteral("C2"), QStringLiteral("5"));
        customer(QStringLiteral("C3"), QStringLiteral("0"));
        for (const auto& [no, c] :
             {std::pair{"A1", "C1"}, {"A2", "C1"}, {"A3", "C1"}, {"B1", "C2"}, {"D1", "C3"}})
            order(QString::fromLatin1(no), QString::fromLatin1(c));
        price(QStringLiteral("A1"), QStringLiteral("1000"), QStringLiteral("11401"));
        price(QStringLiteral("A2"), QStringLiteral("2001"), QStringLiteral("11402"));
        price(QStringLiteral("A3"), QStringLiteral("499"), QStringLiteral("11403"));
        price(QStringLiteral("B1"), QStringLiteral("810"), QStringLiteral("11401"));
        price(QStringLiteral("D1"), QStringLiteral("300"), QStringLiteral("11402"));
        contractJob(QStringLiteral("A2"), QStringLiteral("333"), QStringLiteral("11402"));
        receive(QStringLiteral("C2"), QStringLiteral("11401"), 851); // B1 paid in full, tax included

        QStringList customers{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
        switch (step) {
        case Step::Nothing:
            break;
        case Step::PaidInPart:
            receive(QStringLiteral("C1"), QStringLiteral("11401"), 400);
            break;
        case Step::SeveralReceipts:
            receive(QStringLiteral("C1"), QStringLiteral("11401"), 400);
            receive(QStringLiteral("C1"), QStringLiteral("11401"), 300);
            receive(QStringLiteral("C1"), QStringLiteral("11402"), 1000);
            break;
        case Step::Allowance:
            receive(QStringLiteral("C1"), QStringLiteral("11402"), 2000, 451);
            break;
        case Step::Repriced:
            price(QStringLiteral("A2"), QStringLiteral("2501"), QStringLiteral("11402"));
            break;
        case Step::MovedMonth:
            price(QStringLiteral("A1"), QStringLiteral("1000"), QStringLiteral("11404"));
            break;
        case Step::ContractMoved:
            contractJob(QStringLiteral("A2"), QStringLiteral("333"), QStringLiteral("11401"));
            break;
        case Step::Deleted:
            orders::DeleteOrderRecord(QStringLiteral("A3"), kAdmin);
            break;
        case Step::NotPriced:
            orders::SavePricingFlag(QStringLiteral("A2"), orders::PricingFlag::Printing, true, kAdmin);
            break;
        case Step::CodeChanged: {
            masters::Customer c;
            QVERIFY(masters::ReadCustomer(QStringLiteral("C1"), c));
            c.客戶代號 = QStringLiteral("C9");
            masters::SaveCustomer(c, QStringLiteral("C1"));
            customers << QStringLiteral("C9");
            break;
        }
        case Step::RateChanged: {
            masters::Customer c;
            QVERIFY(masters::ReadCustomer(QStringLiteral("C1"), c));
            c.發票稅率 = QStringLiteral("0");
            masters::SaveCustomer(c, QStringLiteral("C1"));
            break;
        }
        case Step::Rebuilt: {
            receive(QStringLiteral("C1"), QStringLiteral("11401"), 400);
            db::Transaction tx;
            billing::RebuildReceivableLedger({});
            tx.commit();
            break;
        }
        }
        const QStringList months{QStringLiteral("11401"), QStringLiteral("11402"), QStringLiteral("11403"),
                                 QStringLiteral("11404"), QStringLiteral("11405")};
        QCOMPARE(mismatchesOfRuns(customers, months), QStringList());
        QCOMPARE(ledgerAgainstRecompute(), QStringList());
        // Something is open, so the figures compared are not all 0.
        QVERIFY(db::val(db::scalar(QStringLiteral(R"(SELECT SUM(ABS("未收金額")) FROM "訂單未銷明細")"))) >
                0);
    }
};

ZANTHE_TEST_CLASS(ReceivableFiguresTest)
#include "receivable_figures_test.moc"
