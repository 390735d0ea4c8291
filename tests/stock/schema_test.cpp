// The stock tables: keys the database enforces, and column orders that the
// conversion and the windows rely on.

#include "db/db.h"
#include "db/schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

using testsupport::columnsOf;

// Two table-driven checks: duplicateKeys tries a second insert, and columnOrder reads the columns'
// names. Qt Test pairs each with the _data slot of the same name, which has to fill the columns
// that its QFETCH lines ask for.
class StockSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void duplicateKeys_data();
    void duplicateKeys();
    void columnOrder_data();
    void columnOrder();
};

// Each row names a table, the columns to fill, the values of two inserts and whether the second
// must be refused. The values stand in the order of the columns.
void StockSchemaTest::duplicateKeys_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("refused");

    // A single value serves as the whole key for several tables, and for both inserts, so the
    // second repeats the first exactly.
    const QStringList code{QStringLiteral("114080001")};
    QTest::newRow("paper code twice")
        << QStringLiteral("紙品資料") << QStringList{QStringLiteral("紙品代號")} << code << code << true;
    // The paper kind is checked by the save, not by the database.
    const QStringList kind{QStringLiteral("公司紙"), QStringLiteral("道林紙"), QStringLiteral("全開")};
    // The code is the last column because each value list is the kind followed by the code. The
    // two rows agree in 類別, 紙品名稱 and 紙品尺寸 and differ only in 114080001 against 114080002, so the
    // database must take both.
    QTest::newRow("one kind under two codes")
        << QStringLiteral("紙品資料")
        << QStringList{QStringLiteral("類別"), QStringLiteral("紙品名稱"), QStringLiteral("紙品尺寸"),
                       QStringLiteral("紙品代號")}
        << (kind + code) << (kind + QStringList{QStringLiteral("114080002")}) << false;
    QTest::newRow("receipt code twice")
        << QStringLiteral("紙品入庫") << QStringList{QStringLiteral("入庫代號")} << code << code << true;
    QTest::newRow("issue code twice")
        << QStringLiteral("紙品出庫") << QStringList{QStringLiteral("出庫代號")} << code << code << true;
    const QStringList material{QStringLiteral("PAPER-01")};
    QTest::newRow("material code twice")
        << QStringLiteral("材料資料") << QStringList{QStringLiteral("材料代號")} << material << material
        << true;
    QTest::newRow("material issue number twice")
        << QStringLiteral("材料出庫資料") << QStringList{QStringLiteral("出庫單號")} << code << code << true;
    QTest::newRow("purchase number twice")
        << QStringLiteral("材料入庫資料") << QStringList{QStringLiteral("入庫單號")} << code << code << true;
    // Lines are found by their document and kept in order by 序; nothing else is unique.
    const QStringList line{QStringLiteral("114080001"), QStringLiteral("PAPER-01")};
    // Both inserts are identical in document and material and must still be accepted. A unique key
    // over these two columns would stop a purchase from listing one material twice.
    QTest::newRow("one material on two purchase lines")
        << QStringLiteral("材料入庫明細")
        << QStringList{QStringLiteral("入庫單號"), QStringLiteral("材料代號")} << line << line << false;
}

// Checks the reason as well as the refusal: a second row turned away for something else, such as a
// missing value, would not prove the key. The database's text is printed when a check fails.
void StockSchemaTest::duplicateKeys() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, refused);

    const testsupport::SecondRow r = testsupport::insertTwice(table, columns, first, second);
    QVERIFY2(r.refused == refused, qPrintable(r.text));
    if (refused) QVERIFY2(r.duplicateKey, qPrintable(r.text));
}

// Lists only the columns at the front of each table, in order. Columns after them may be added or
// moved without failing the test; inserting one among them or swapping two shifts the positions
// and fails it.
void StockSchemaTest::columnOrder_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("leading");

    // The conversion of an older database copies these rows by column position.
    QTest::newRow("paper master") << QStringLiteral("紙品資料")
                                  << QStringList{QStringLiteral("紙品代號"), QStringLiteral("類別"),
                                                 QStringLiteral("紙品名稱"), QStringLiteral("紙品尺寸"),
                                                 QStringLiteral("磅數"),     QStringLiteral("庫存令數"),
                                                 QStringLiteral("庫存張數"), QStringLiteral("庫存數量")};
    QTest::newRow("paper receipts") << QStringLiteral("紙品入庫")
                                    << QStringList{QStringLiteral("入庫代號"), QStringLiteral("日期"),
                                                   QStringLiteral("類別"),     QStringLiteral("紙品名稱"),
                                                   QStringLiteral("紙品尺寸"), QStringLiteral("磅數"),
                                                   QStringLiteral("入庫令數"), QStringLiteral("入庫張數"),
                                                   QStringLiteral("入庫數量")};
    QTest::newRow("paper issues") << QStringLiteral("紙品出庫")
                                  << QStringList{QStringLiteral("出庫代號"), QStringLiteral("日期"),
                                                 QStringLiteral("類別"),     QStringLiteral("紙品名稱"),
                                                 QStringLiteral("紙品尺寸"), QStringLiteral("磅數"),
                                                 QStringLiteral("出庫令數"), QStringLiteral("出庫張數"),
                                                 QStringLiteral("出庫數量")};
    QTest::newRow("purchases") << QStringLiteral("材料入庫資料")
                               << QStringList{QStringLiteral("入庫單號"),   QStringLiteral("日期"),
                                              QStringLiteral("廠商代號"),   QStringLiteral("聯絡電話"),
                                              QStringLiteral("業務員代號"), QStringLiteral("業務員名稱"),
                                              QStringLiteral("發票號碼"),   QStringLiteral("請款年月")};
    // The windows copy stored lines into their grids column by column.
    QTest::newRow("material issue lines")
        << QStringLiteral("材料出庫明細")
        << QStringList{QStringLiteral("材料代號"), QStringLiteral("材料名稱"), QStringLiteral("數量")};
    // These six match the purchase window's sheet, where column 1 takes the material code, 3 the
    // quantity and 5 the price, and 6 shows the subtotal. The document number 入庫單號 is a column of
    // this table too, but it must not stand in front of them, or each value would land one cell
    // off.
    QTest::newRow("purchase lines") << QStringLiteral("材料入庫明細")
                                    << QStringList{QStringLiteral("材料代號"), QStringLiteral("材料名稱"),
                                                   QStringLiteral("數量"),     QStringLiteral("單位"),
                                                   QStringLiteral("單價"),     QStringLiteral("小計")};
}

// mid cuts the table's columns to the length of the expected list. A table with fewer columns, or
// one that is not there, yields a shorter list and so fails instead of passing on a partial match.
void StockSchemaTest::columnOrder() {
    QFETCH(QString, table);
    QFETCH(QStringList, leading);
    QCOMPARE(columnsOf(table).mid(0, leading.size()), leading);
}

ZANTHE_TEST_CLASS(StockSchemaTest)
#include "schema_test.moc"
