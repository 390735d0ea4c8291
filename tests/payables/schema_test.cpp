// The payables tables: keys the database enforces, column orders the payment
// window relies on, and what a fresh database holds.

#include "db/db.h"
#include "db/schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

using testsupport::columnsOf;

// Checks the database against two tables of expectations and one direct query. Each _data() slot
// supplies rows that Qt feeds one by one to the slot of the same name, so a new key or column
// order is covered by adding a row. The key checks try two inserts and look at the fate of the
// second, while the order checks read the column list and touch no records.
class PayablesSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void duplicateKeys_data();
    void duplicateKeys();
    void columnOrder_data();
    void columnOrder();
    void freshDatabaseHoldsChequeOptions();
};

void PayablesSchemaTest::duplicateKeys_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("refused");

    // The same one-element list serves as first and second record, so the two inserts agree in the
    // key column.
    const QStringList payment{QStringLiteral("1140801001")};
    QTest::newRow("payment number twice")
        << QStringLiteral("付款銷帳資料") << QStringList{QStringLiteral("付款單號")} << payment << payment
        << true;
    // The two lines share the payment number and differ only in month, 11407 against 11406.
    // Accepting the second proves that the number alone is no key here, as one payment may settle
    // several months.
    const QStringList line{QStringLiteral("1140801001"), QStringLiteral("11407")};
    QTest::newRow("payment lines of one payment")
        << QStringLiteral("付款銷帳明細")
        << QStringList{QStringLiteral("付款單號"), QStringLiteral("請款年月")} << line
        << QStringList{QStringLiteral("1140801001"), QStringLiteral("11406")} << false;
    // Three rows pin the key to the pair of vendor and month: repeating both is refused, while
    // repeating just the vendor or just the month is accepted.
    const QStringList ledgerColumns{QStringLiteral("廠商代號"), QStringLiteral("請款年月")};
    const QStringList july{QStringLiteral("V001"), QStringLiteral("11407")};
    QTest::newRow("ledger month twice")
        << QStringLiteral("付款銷帳單") << ledgerColumns << july << july << true;
    QTest::newRow("ledger, two months of a vendor")
        << QStringLiteral("付款銷帳單") << ledgerColumns << july
        << QStringList{QStringLiteral("V001"), QStringLiteral("11408")} << false;
    QTest::newRow("ledger, one month of two vendors")
        << QStringLiteral("付款銷帳單") << ledgerColumns << july
        << QStringList{QStringLiteral("V002"), QStringLiteral("11407")} << false;
}

void PayablesSchemaTest::duplicateKeys() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, refused);

    const testsupport::SecondRow r = testsupport::insertTwice(table, columns, first, second);
    // Compared in both directions, so a key that is too wide fails as surely as a missing one. The
    // text from the insert becomes the failure message.
    QVERIFY2(r.refused == refused, qPrintable(r.text));
    // A refusal for some other reason, such as a required column left out, must not pass for a
    // working key.
    if (refused) QVERIFY2(r.duplicateKey, qPrintable(r.text));
}

void PayablesSchemaTest::columnOrder_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("leading");

    // The payment window fills grid columns 1 to 11 from the lines in table order.
    QTest::newRow("payment lines") << QStringLiteral("付款銷帳明細")
                                   << QStringList{QStringLiteral("請款年月"),   QStringLiteral("應付金額"),
                                                  QStringLiteral("已付金額"),   QStringLiteral("未付金額"),
                                                  QStringLiteral("本次沖帳"),   QStringLiteral("折讓金額"),
                                                  QStringLiteral("原資料"),     QStringLiteral("原本次沖帳"),
                                                  QStringLiteral("原折讓金額"), QStringLiteral("序"),
                                                  QStringLiteral("付款單號")};
    // Refilled by inserts without a column list.
    QTest::newRow("vendor-month payables")
        << QStringLiteral("付款銷帳資料_暫存")
        << QStringList{QStringLiteral("請款年月"), QStringLiteral("廠商代號"), QStringLiteral("總計")};
}

void PayablesSchemaTest::columnOrder() {
    QFETCH(QString, table);
    QFETCH(QStringList, leading);
    // Only the leading names are compared, so columns may be appended to a table but not inserted
    // among or before these. A table with fewer columns yields a shorter list and fails.
    QCOMPARE(columnsOf(table).mid(0, leading.size()), leading);
}

void PayablesSchemaTest::freshDatabaseHoldsChequeOptions() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "數字型態", "支票種類" FROM "支票種類")"));
    // Both values must be read before the next call to next(), which moves the query off this row.
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("1"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("1"));
    QVERIFY2(!q.next(), "the options table keeps one row");
}

ZANTHE_TEST_CLASS(PayablesSchemaTest)
#include "schema_test.moc"
