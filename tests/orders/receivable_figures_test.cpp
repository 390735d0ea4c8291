// 前期未收 both ways: from the billed figures the ledger rows keep, as the statement
// run reads it, and summed from the whole history through the view 訂單未銷明細. Over a
// small shop year and after each step that bills, prices, receives, allows, moves or
// deletes, the two agree, and the figures the saves left are those the rebuild makes.

#include "billing/receivable_rebuild.h"
#include "orders/order_delete.h"
#include "receivable_figures.h"
#include "shop_year.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

namespace {

using namespace receivable;

// Each value is one change made to the same starting shop: a row of afterEachStep_data names it
// and the switch in afterEachStep carries it out. A new value needs both, since one without a case
// would fall through the switch and only check the untouched shop.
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

// Lets Step be a test data column, put in by addColumn and read back by QFETCH. The macro has to
// stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Step)

class ReceivableFiguresTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so the chart is
    // loaded anew for every row. It hides the base's slot of the same name, which therefore has to
    // be called by hand, and before the chart goes in.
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
        // Both helpers give back the disagreements as text, so comparing with an empty list makes
        // a failure print them. The first sets the two ways of reading 前期未收 against each other,
        // the second the stored month figures against the recompute.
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
        // A row reads received/printing/contract, then the balance carried. At 5 % tax 11401 bills
        // 1000 + 333 = 1333, tax 66.65 rounded to 67, so 1400; 11402 adds 200 + 10 = 210 and
        // carries 1610.
        const QStringList billed{"C1 11401: 0/1000/333 carried 1400", "C1 11402: 0/200/0 carried 1610"};
        QTest::newRow("billed months without their rows")
            << QString() << 0.0 << QVariant() << QVariant() << billed;
        // Printing and contract are already right here; only the planted balance has to change.
        QTest::newRow("figures that stand") << "11401" << 0.0 << QVariant(1000) << QVariant(333) << billed;
        // The 500 received is no billed figure and must survive the recompute. It lowers both
        // balances: 1400 - 500 = 900, then 900 + 210 = 1110.
        QTest::newRow("figures of another billing, money received")
            << "11401" << 500.0 << QVariant(5) << QVariant(7)
            << QStringList{"C1 11401: 500/1000/333 carried 900", "C1 11402: 0/200/0 carried 1110"};
        QTest::newRow("figures never written") << "11401" << 0.0 << QVariant() << QVariant() << billed;
        // Nothing is billed in 11403, so its 50 and 60 go to 0, yet the row stays and carries on
        // the 1610 of the month before.
        QTest::newRow("a month billed no longer") << "11403" << 0.0 << QVariant(50) << QVariant(60)
                                                  << (QStringList(billed) << "C1 11403: 0/0/0 carried 1610");
        // The empty string is not a null one: a row is planted, with NULL as its month. Its key
        // "C1 " sorts before "C1 11401", which is why it leads the expected rows.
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
        // isNull, not isEmpty: a null month plants nothing, while an empty one still plants a row.
        // The planted balance of 12345 fits none of the cases, so a balance left as it was shows
        // up in the comparison.
        if (!month.isNull())
            testsupport::insertRow(
                QStringLiteral("請款銷帳單"),
                {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額"),
                 QStringLiteral("印工合計"), QStringLiteral("頭手合計"), QStringLiteral("累計未收")},
                QVariantList{QStringLiteral("C1"), month.isEmpty() ? QVariant() : QVariant(month), received,
                             printing, contract, 12345});
        billing::StoreAllBilledFigures();
        QStringList got;
        // The map iterates in key order, customer then month, so the expected lists have to be
        // written in that order.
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
        // Only the first pair spells out its type; the list's element type is deduced from it and
        // the other braces convert to it.
        for (const auto& [no, c] :
             {std::pair{"A1", "C1"}, {"A2", "C1"}, {"A3", "C1"}, {"B1", "C2"}, {"D1", "C3"}})
            order(QString::fromLatin1(no), QString::fromLatin1(c));
        // C1 starts with 1050 in 11401, 2451 in 11402 (2001 + 333 = 2334, tax 117) and 524 in
        // 11403, tax included. C3 pays no tax, so D1 stays at 300.
        price(QStringLiteral("A1"), QStringLiteral("1000"), QStringLiteral("11401"));
        price(QStringLiteral("A2"), QStringLiteral("2001"), QStringLiteral("11402"));
        price(QStringLiteral("A3"), QStringLiteral("499"), QStringLiteral("11403"));
        price(QStringLiteral("B1"), QStringLiteral("810"), QStringLiteral("11401"));
        price(QStringLiteral("D1"), QStringLiteral("300"), QStringLiteral("11402"));
        contractJob(QStringLiteral("A2"), QStringLiteral("333"), QStringLiteral("11402"));
        // 810 at 5 % is 40.5 tax, rounded up to 41, hence 851. C2 thus stands for a customer with
        // nothing open while the steps change C1.
        QVERIFY(!receive(QStringLiteral("C2"), QStringLiteral("11401"), 851)
                     .isEmpty()); // B1 paid in full, tax included

        QStringList customers{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
        switch (step) {
        case Step::Nothing:
            break;
        case Step::PaidInPart:
            // receive gives back the receipt's number. An empty one would mean that nothing was
            // booked and the step tested nothing, so it is checked each time. Here 1050 - 400 =
            // 650 stays open.
            QVERIFY(!receive(QStringLiteral("C1"), QStringLiteral("11401"), 400).isEmpty());
            break;
        case Step::SeveralReceipts:
            // Two receipts on one month have to add up, 400 + 300 = 700 of 1050, and a third lies
            // on the next month, leaving 1451 of its 2451 open.
            QVERIFY(!receive(QStringLiteral("C1"), QStringLiteral("11401"), 400).isEmpty());
            QVERIFY(!receive(QStringLiteral("C1"), QStringLiteral("11401"), 300).isEmpty());
            QVERIFY(!receive(QStringLiteral("C1"), QStringLiteral("11402"), 1000).isEmpty());
            break;
        case Step::Allowance:
            // 2000 received and 451 allowed make up the whole 2451 of 11402, so the month closes
            // only if the allowance counts as well.
            QVERIFY(!receive(QStringLiteral("C1"), QStringLiteral("11402"), 2000, 451).isEmpty());
            break;
        case Step::Repriced:
            price(QStringLiteral("A2"), QStringLiteral("2501"), QStringLiteral("11402"));
            break;
        case Step::MovedMonth:
            // A1 was all that 11401 billed for C1, so the old month is emptied while 11404 is
            // billed for the first time.
            price(QStringLiteral("A1"), QStringLiteral("1000"), QStringLiteral("11404"));
            break;
        case Step::ContractMoved:
            // The printing work of A2 stays in 11402, so one order is now billed in two months.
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
            // C9 is added and C1 kept: the figures have to agree under the new code and also under
            // the old one.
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
            // The receipt comes before the rebuild so that the ledger rebuilt has money received
            // on one of C1's months, not billed figures alone.
            QVERIFY(!receive(QStringLiteral("C1"), QStringLiteral("11401"), 400).isEmpty());
            db::Transaction tx;
            billing::RebuildReceivableLedger({});
            tx.commit();
            break;
        }
        }
        // No step bills into 11405; it checks what is carried past the last billed month. 11404 is
        // billed only by the step that moves A1.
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
