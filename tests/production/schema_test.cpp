// The production tables: keys the database enforces, and column orders that
// loads and fills rely on.

#include "db/db.h"
#include "db/schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

using testsupport::columnsOf;

// Each slot ending in _data supplies the rows for the slot of the same name, and Qt Test runs that
// slot once per row, so a new table to check is one more row. One pair stores two records and
// looks at what the database says to the second; the other pair stores nothing and compares column
// names alone.
class ProductionSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void duplicateKeys_data();
    void duplicateKeys();
    void columnOrder_data();
    void columnOrder();
};

// The three lists of a row pair up by position: the first name in columns takes the first value of
// both first and second. The refused flag is the answer expected to the second insert, the first
// being there to collide with.
void ProductionSchemaTest::duplicateKeys_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("refused");

    const QStringList schedule{QStringLiteral("1140801001")};
    QTest::newRow("schedule number twice")
        << QStringLiteral("排程資料") << QStringList{QStringLiteral("排程單號")} << schedule << schedule
        << true;
    // This is the counterpart of the row above. The numbers differ in the last digit alone, so a
    // table that refused any second record would fail here even though it passed there.
    QTest::newRow("two schedule numbers")
        << QStringLiteral("排程資料") << QStringList{QStringLiteral("排程單號")} << schedule
        << QStringList{QStringLiteral("1140801002")} << false;
    // A job split across two presses gives two lines of one order.
    const QStringList line{QStringLiteral("1140801001"), QStringLiteral("A1140800001")};
    // False is the rule here, not an omission. A unique key over the schedule number and the order
    // number would make the second line impossible to store.
    QTest::newRow("one order twice in a schedule")
        << QStringLiteral("排程明細") << QStringList{QStringLiteral("排程單號"), QStringLiteral("訂單單號")}
        << line << line << false;
    const QStringList report{QStringLiteral("114080001")};
    QTest::newRow("press report number twice")
        << QStringLiteral("工作日報資料") << QStringList{QStringLiteral("工作單號")} << report << report
        << true;
    const QStringList receiving{QStringLiteral("1140801001")};
    QTest::newRow("receiving number twice")
        << QStringLiteral("收紙收版資料") << QStringList{QStringLiteral("單號")} << receiving << receiving
        << true;
    // Free deliveries are told apart only by their values and may repeat.
    const QStringList freeLine{QStringLiteral(""), QStringLiteral("道林紙"), QStringLiteral("1140801001")};
    // The names follow no table order: 單號 comes last here but is the sixteenth column in
    // columnOrder_data. What counts is that the values stand in the same order as the names.
    QTest::newRow("identical free receiving lines")
        << QStringLiteral("收紙收版明細")
        << QStringList{QStringLiteral("訂單單號"), QStringLiteral("紙品名稱"), QStringLiteral("單號")}
        << freeLine << freeLine << false;
    const QStringList ink{QStringLiteral("114080001")};
    QTest::newRow("ink-control number twice")
        << QStringLiteral("墨控檔案") << QStringList{QStringLiteral("單號")} << ink << ink << true;
}

void ProductionSchemaTest::duplicateKeys() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, refused);

    // The result r describes the second insert. Its text is passed as the failure message, so a
    // failing row shows what the database answered.
    const testsupport::SecondRow r = testsupport::insertTwice(table, columns, first, second);
    QVERIFY2(r.refused == refused, qPrintable(r.text));
    // A refusal alone proves little, since a misspelt column or a missing required value is
    // refused too. This check ties the refusal to the key, and it is skipped for rows that expect
    // the insert to succeed.
    if (refused) QVERIFY2(r.duplicateKey, qPrintable(r.text));
}

void ProductionSchemaTest::columnOrder_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("leading");

    // The receiving form loads a record's lines into its grid field by field.
    QTest::newRow("receiving lines") << QStringLiteral("收紙收版明細")
                                     << QStringList{QStringLiteral("訂單單號"), QStringLiteral("客戶代號"),
                                                    QStringLiteral("客戶簡稱"), QStringLiteral("客戶單號"),
                                                    QStringLiteral("印件名稱"), QStringLiteral("紙品名稱"),
                                                    QStringLiteral("磅數"),     QStringLiteral("來紙尺寸"),
                                                    QStringLiteral("令數"),     QStringLiteral("張數"),
                                                    QStringLiteral("紙到"),     QStringLiteral("版到"),
                                                    QStringLiteral("看印"),     QStringLiteral("不合"),
                                                    QStringLiteral("備註"),     QStringLiteral("單號"),
                                                    QStringLiteral("序")};
    // These fourteen names are the first fourteen of the receiving lines above, in the same order;
    // 備註, 單號 and 序 are what that table has beyond them. Moving a column in one list means moving
    // it in the other if the two are to stay in step.
    QTest::newRow("open orders for receiving")
        << QStringLiteral("收紙收版明細_暫存")
        << QStringList{QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                       QStringLiteral("客戶單號"), QStringLiteral("印件名稱"), QStringLiteral("紙品名稱"),
                       QStringLiteral("磅數"),     QStringLiteral("來紙尺寸"), QStringLiteral("令數"),
                       QStringLiteral("張數"),     QStringLiteral("紙到"),     QStringLiteral("版到"),
                       QStringLiteral("看印"),     QStringLiteral("不合")};
    // Rows are inserted by position.
    QTest::newRow("daily finished-work extra lines")
        << QStringLiteral("每日完工明細_暫存")
        << QStringList{QStringLiteral("訂單單號"), QStringLiteral("種類"), QStringLiteral("序"),
                       QStringLiteral("內容"),     QStringLiteral("正色"), QStringLiteral("反色"),
                       QStringLiteral("台數"),     QStringLiteral("數量"), QStringLiteral("單位"),
                       QStringLiteral("單價"),     QStringLiteral("小計")};
}

// The table may have further columns after the listed ones, because the comparison takes just as
// many as leading holds. A column inserted in front of or between them shifts the rest and fails
// the row. If the table has fewer columns than expected, mid returns a shorter list and the
// comparison fails as well.
void ProductionSchemaTest::columnOrder() {
    QFETCH(QString, table);
    QFETCH(QStringList, leading);
    QCOMPARE(columnsOf(table).mid(0, leading.size()), leading);
}

ZANTHE_TEST_CLASS(ProductionSchemaTest)
#include "schema_test.moc"
