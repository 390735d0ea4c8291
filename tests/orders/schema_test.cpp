// What the order tables promise their readers beyond holding a row.

#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

// Checks three properties of the order tables' schema: one order per number, grid columns in the
// leading positions, and line numbers that sort as numbers. The last two checks are data-driven: a
// _data method fills a table of cases, and Qt Test calls the method of the same name once for each
// row. They reach the schema through db, by inserting and reading rows or by asking the connection
// for a table's column list.
class OrderSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void secondOrderWithSameNumberIsRefused();
    void gridColumnsStandFirst_data();
    void gridColumnsStandFirst();
    void linesSortByNumberNotText_data();
    void linesSortByNumberNotText();
};

void OrderSchemaTest::secondOrderWithSameNumberIsRefused() {
    const QString insert = QStringLiteral(R"(INSERT INTO "訂單作業" ("訂單單號", "客戶代號") VALUES (?, ?))");
    db::exec(insert, {QStringLiteral("104080001"), QStringLiteral("C01")});
    // The second insert changes the customer but not the number, so the refusal has to come from
    // the repeated number.
    const testsupport::WriteOutcome r = testsupport::tryWrite([&] {
        db::exec(insert, {QStringLiteral("104080001"), QStringLiteral("C02")});
    });
    // Asking for duplicateKey as well keeps another failure, such as a misspelt column, from
    // passing as the expected refusal.
    QVERIFY2(r.refused && r.duplicateKey, qPrintable(r.text));
    // Still C01: a write that replaced the first row would show C02 here.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                        {QStringLiteral("104080001")})
                 .toString(),
             QStringLiteral("C01"));
}

// The dialogs load these rows into their grids by column position.
void OrderSchemaTest::gridColumnsStandFirst_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("leading");
    // The order of the names is the expectation itself, as entry i is compared with column i of
    // the table.
    QTest::newRow("press runs") << QStringLiteral("訂單耗時")
                                << QStringList{"車別", "上機日期", "上機時間", "下機時間", "分",
                                               "耗時", "台數",     "經辦代號", "經辦",     "備註"};
    QTest::newRow("extra charges 1") << QStringLiteral("訂單收項")
                                     << QStringList{"品名", "數量", "單位", "單價", "小計"};
    QTest::newRow("extra charges 2") << QStringLiteral("訂單另收")
                                     << QStringList{"內容", "正色", "反色", "台數",
                                                    "數量", "單位", "單價", "小計"};
}

void OrderSchemaTest::gridColumnsStandFirst() {
    QFETCH(QString, table);
    QFETCH(QStringList, leading);
    const QSqlRecord rec = db::connection().record(table);
    // Further columns may follow the leading ones, but with fewer the loop would ask for positions
    // the table lacks.
    QVERIFY(rec.count() >= leading.size());
    for (int i = 0; i < leading.size(); ++i)
        QCOMPARE(rec.fieldName(i), leading.at(i));
}

// Line numbers past 9 must come after 9, as the grids and printouts list them.
void OrderSchemaTest::linesSortByNumberNotText_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("line");
    for (const char* t : {"訂單耗時", "訂單墨控", "訂單收項", "訂單另收", "訂單明細", "請款明細表"})
        QTest::newRow(t) << QString::fromUtf8(t) << QStringLiteral("序");
}

void OrderSchemaTest::linesSortByNumberNotText() {
    QFETCH(QString, table);
    QFETCH(QString, line);
    // Names cannot be bound as parameters, so they go into the text through db::ident while the
    // values stay bound.
    const QString insert = QStringLiteral(R"(INSERT INTO %1 ("訂單單號", %2) VALUES (?, ?))")
                               .arg(db::ident(table), db::ident(line));
    // Inserted out of order on purpose: sorted as text these would read 10, 2, 9, and in order of
    // insertion 10, 2, 9 as well.
    for (int n : {10, 2, 9})
        db::exec(insert, {QStringLiteral("104080001"), n});
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %2 FROM %1 WHERE "訂單單號" = ? ORDER BY %2)")
                               .arg(db::ident(table), db::ident(line)),
                           {QStringLiteral("104080001")});
    QList<int> order;
    while (q.next())
        order << q.value(0).toInt();
    QCOMPARE(order, (QList<int>{2, 9, 10}));
}

ZANTHE_TEST_CLASS(OrderSchemaTest)
#include "schema_test.moc"
