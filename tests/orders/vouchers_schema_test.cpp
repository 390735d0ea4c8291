// What the voucher journal's tables promise their writers and readers.

#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

// Checks the voucher tables against a live test database: a repeated ID is refused, the detail
// columns stand in the order the grid reads them by position, and line numbers sort as numbers.
// The two slots that insert rows write them first and then query them back; the column check asks
// only for the table's record.
class VoucherSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void secondVoucherWithSameIdIsRefused();
    void lineColumnsStandFirstInGridOrder();
    void linesSortByNumberNotText();
};

// Two stations that drew the same ID: the later save must fail, not overwrite.
void VoucherSchemaTest::secondVoucherWithSameIdIsRefused() {
    const QString insert =
        QStringLiteral(R"(INSERT INTO "轉帳傳票作業" ("ID", "DATE", "單號") VALUES (?, ?, ?))");
    db::exec(insert,
             {QStringLiteral("10408190001"), QStringLiteral("1040819"), QStringLiteral("銷104080001")});
    // The second insert runs inside tryWrite so that the refusal comes back as values;
    // duplicateKey tells a key clash from other failures.
    const testsupport::WriteOutcome r = testsupport::tryWrite([&] {
        db::exec(insert,
                 {QStringLiteral("10408190001"), QStringLiteral("1040819"), QStringLiteral("收A001")});
    });
    QVERIFY2(r.refused && r.duplicateKey, qPrintable(r.text));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "單號" FROM "轉帳傳票作業" WHERE "ID" = ?)"),
                        {QStringLiteral("10408190001")})
                 .toString(),
             QStringLiteral("銷104080001"));
}

// The entry form loads a voucher's lines with all their columns into its
// ten-column grid by position.
void VoucherSchemaTest::lineColumnsStandFirstInGridOrder() {
    const QStringList grid{"借方代號", "借方科目", "借方金額", "借方單號", "說明",
                           "貸方代號", "貸方科目", "貸方金額", "貸方單號", "貸方說明"};
    const QSqlRecord rec = db::connection().record(QStringLiteral("轉帳傳票作業明細"));
    // Ten grid columns and two more make 12. The loop compares positions 0 to 9, so the other two
    // must come after the grid's.
    QCOMPARE(rec.count(), grid.size() + 2);
    for (int i = 0; i < grid.size(); ++i)
        QCOMPARE(rec.fieldName(i), grid.at(i));
}

void VoucherSchemaTest::linesSortByNumberNotText() {
    const QString insert =
        QStringLiteral(R"(INSERT INTO "轉帳傳票作業明細" ("ID", "NO", "借方金額") VALUES (?, ?, ?))");
    // As text these would sort to 10, 2, 9, which is also the insertion order, so only a numeric
    // NO gives 2, 9, 10.
    for (int n : {10, 2, 9})
        db::exec(insert, {QStringLiteral("10408190001"), n, QString::number(n * 100)});
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "NO" FROM "轉帳傳票作業明細" WHERE "ID" = ? ORDER BY "NO")"),
                 {QStringLiteral("10408190001")});
    QList<int> order;
    while (q.next())
        order << q.value(0).toInt();
    QCOMPARE(order, (QList<int>{2, 9, 10}));
}

ZANTHE_TEST_CLASS(VoucherSchemaTest)
#include "vouchers_schema_test.moc"
