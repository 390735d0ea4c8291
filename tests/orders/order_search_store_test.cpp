// The quick order search's question against the order table.

#include "db/db.h"
#include "orders/order_search_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

// Stores one order, then checks that the lookup matches the whole number and nothing less: the
// leading part 10408 finds no order, and a number carrying quotes and an OR clause is compared as
// plain text, not run as SQL.
class OrderSearchStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void exactNumberOnly() {
        db::exec(QStringLiteral(R"(INSERT INTO "訂單作業" ("訂單單號") VALUES (?))"),
                 {QStringLiteral("104080001")});
        QVERIFY(orders::OrderNumberExists(QStringLiteral("104080001")));
        QVERIFY(!orders::OrderNumberExists(QStringLiteral("10408")));
        QVERIFY(!orders::OrderNumberExists(QStringLiteral("104080001' OR '1'='1")));
    }
};

ZANTHE_TEST_CLASS(OrderSearchStoreTest)
#include "order_search_store_test.moc"
