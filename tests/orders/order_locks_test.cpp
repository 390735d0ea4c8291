// The locks on priced and audited orders, judged from the stored row.

#include "core/state.h"
#include "db/db.h"
#include "orders/order_locks.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using orders::OrderLockInputs;
using orders::OrderLockRule;

// Lets the struct travel through QVariant, which addColumn and QFETCH need for the inputs column.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(OrderLockInputs)

namespace {

// Stands for "not refused". It differs from every lock message and from an empty text, so a
// refusal without a message would not pass as none.
const QString kNone = QStringLiteral("-");

void storeOrder(const QString& no, double printing, double extra1, double extra2, const QString& audit) {
    testsupport::insertRow(QStringLiteral("訂單作業"),
                           {QStringLiteral("訂單單號"), QStringLiteral("印工小計"),
                            QStringLiteral("另收小計1"), QStringLiteral("另收小計2"), QStringLiteral("審單")},
                           QVariantList{no, printing, extra1, extra2, audit});
}

// Turns the outcome of a check into a text: the message of the exception, or kNone when the check
// returns normally. Only OrderLocked is caught, so any other exception still fails the test.
QString refusal(const QString& no, bool deleting, const OrderLockInputs& in) {
    db::Transaction tx;
    try {
        orders::CheckOrderLocks(no, deleting ? orders::DeleteLockRules() : orders::SaveLockRules(), in);
    } catch (const orders::OrderLocked& e) {
        return e.message();
    }
    return kNone;
}

} // namespace

class OrderLocksTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the stored amounts and audit mark, then the inputs: the priced-lock switch,
    // the audited-lock switch, the user and a text of rights read by position. A "1" in ninth
    // place forbids changing audited orders, one in tenth place forbids deleting.
    void rules_data() {
        QTest::addColumn<double>("printing");
        QTest::addColumn<double>("extra2");
        QTest::addColumn<QString>("audit");
        QTest::addColumn<OrderLockInputs>("inputs");
        QTest::addColumn<QString>("onSave");
        QTest::addColumn<QString>("onDelete");

        // The messages are spelled out here rather than fetched from the rules, so a change of
        // wording makes these rows fail.
        const QString priced = QStringLiteral("此筆資料已有印工批價資料, 故無法「修改」或「刪除」!");
        const QString auditedLock = QStringLiteral("此筆資料已審單, 故無法「修改」或「刪除」!");
        const QString auditedRight = QStringLiteral("您的權限無法修改已審單後的資料！");
        const QString deleteRight = QStringLiteral("您的權限不可刪除！");
        const QString admin = QStringLiteral("admin");

        QTest::newRow("priced lock binds the administrator")
            << 120.0 << 0.0 << QString() << OrderLockInputs{"1", "0", admin, ""} << priced << priced;
        // The stored amount decides, not whether the user may see the price marks.
        QTest::newRow("priced lock binds a user without pricing right")
            << 120.0 << 0.0 << QString() << OrderLockInputs{"1", "0", "", "0000000"} << priced << priced;
        // Printing is 0 here, so the 15 in 另收小計2 is enough to count as priced.
        QTest::newRow("extra charges alone lock")
            << 0.0 << 15.0 << QString() << OrderLockInputs{"1", "0", "", "00000001"} << priced << priced;
        QTest::newRow("priced order with the lock off")
            << 120.0 << 15.0 << QString() << OrderLockInputs{"0", "0", "", ""} << kNone << kNone;
        // The mark is stored with blanks around it and still counts as audited. Both the lock and
        // the ninth right would refuse, and the lock's message wins.
        QTest::newRow("audited lock before the audited right")
            << 0.0 << 0.0 << QStringLiteral(" V ") << OrderLockInputs{"0", "1", "", "000000001"}
            << auditedLock << auditedLock;
        QTest::newRow("audited right alone")
            << 0.0 << 0.0 << QStringLiteral("V") << OrderLockInputs{"0", "0", "", "000000001"} << auditedRight
            << auditedRight;
        // The administrator is exempt from the rights but not from the locks, as the first row
        // shows for the priced lock.
        QTest::newRow("audited right not for the administrator")
            << 0.0 << 0.0 << QStringLiteral("V") << OrderLockInputs{"0", "0", admin, "000000001"} << kNone
            << kNone;
        QTest::newRow("audited right on an order not audited")
            << 0.0 << 0.0 << QString() << OrderLockInputs{"0", "0", "", "000000001"} << kNone << kNone;
        // With only nine characters there is no tenth place to read, so deleting is not refused.
        QTest::newRow("nine characters: no delete right rule")
            << 0.0 << 0.0 << QString() << OrderLockInputs{"0", "0", "", "000000000"} << kNone << kNone;
        // Everything applies at once, which shows the sequence: saving reports the priced lock
        // before the audited one, while deleting reports the missing right before either.
        QTest::newRow("delete right comes first")
            << 120.0 << 0.0 << QStringLiteral("V") << OrderLockInputs{"1", "1", "", "0000000001"} << priced
            << deleteRight;
        QTest::newRow("delete right not for the administrator")
            << 0.0 << 0.0 << QString() << OrderLockInputs{"0", "0", admin, "0000000001"} << kNone << kNone;
    }
    void rules() {
        QFETCH(double, printing);
        QFETCH(double, extra2);
        QFETCH(QString, audit);
        QFETCH(OrderLockInputs, inputs);
        QFETCH(QString, onSave);
        QFETCH(QString, onDelete);
        // One stored row serves both checks, so the save and delete results differ only by their
        // rule lists.
        storeOrder(QStringLiteral("1150101001"), printing, 0, extra2, audit);
        QCOMPARE(refusal(QStringLiteral("1150101001"), false, inputs), onSave);
        QCOMPARE(refusal(QStringLiteral("1150101001"), true, inputs), onDelete);
    }

    // Both switches are on, yet without a stored row there is no amount or mark to judge, so a new
    // order can be saved.
    void anOrderNotStoredIsNotLocked() {
        const OrderLockInputs in{"1", "1", "", "0000000000"};
        QCOMPARE(refusal(QStringLiteral("1150101999"), false, in), kNone);
        QVERIFY(!orders::ReadStoredOrderMarks(QStringLiteral("1150101999")).found);
    }

    // Another station priced the order after this one loaded it: the stored row decides.
    void pricingAfterLoadingLocks() {
        // The first check has to pass with zero amounts. Otherwise the refusal at the end would
        // not prove that the later pricing caused it.
        storeOrder(QStringLiteral("1150101002"), 0, 0, 0, QString());
        const OrderLockInputs in{"1", "0", "", "11111111"};
        QCOMPARE(refusal(QStringLiteral("1150101002"), false, in), kNone);
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "印工小計" = 300 WHERE "訂單單號" = ?)"),
                 {QStringLiteral("1150101002")});
        // The inputs are the same as in the first check, so only the 300 now in the table can
        // change the answer. A check working from values read earlier would still let the order
        // through.
        QCOMPARE(refusal(QStringLiteral("1150101002"), false, in),
                 orders::OrderLockMessage(OrderLockRule::PricedLock));
    }
};

ZANTHE_TEST_CLASS(OrderLocksTest)
#include "order_locks_test.moc"
