// Keys of the receivable, ledger-master, invoice and quotation tables: the
// database itself must refuse a second record under one key, because the
// windows report a duplicate number from that refusal.

#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

namespace {

// Gives back a value that differs from the one passed in: the int 1 becomes 2, and the text 11403
// becomes 11403乙. Anything that is not an int goes through toString, so a key column of another
// type would be changed as text.
QVariant otherValue(const QVariant& v) {
    return v.typeId() == QMetaType::Int ? QVariant(v.toInt() + 1)
                                        : QVariant(v.toString() + QStringLiteral("乙"));
}

} // namespace

// Each data row names a table, its key columns and a sample key; one test slot then runs the same
// inserts against every table listed.
class KeysTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void secondRecordUnderOneKey_data();
    void secondRecordUnderOneKey();
};

void KeysTest::secondRecordUnderOneKey_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("keyColumns");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<bool>("refused");

    // Adds one data row. A call that leaves the last argument out expects the second record to be
    // refused; a table that takes repeated rows passes false.
    const auto row = [](const char* name, const QString& table, const QStringList& columns,
                        const QVariantList& key,
                        bool refused = true) { QTest::newRow(name) << table << columns << key << refused; };
    const QString month = QStringLiteral("11403");
    row("chart of accounts", QStringLiteral("會計科目資料"), {QStringLiteral("會計科目")},
        {QStringLiteral("9901")});
    row("account classes", QStringLiteral("科目分類資料"), {QStringLiteral("分類代號")},
        {QStringLiteral("99")});
    row("summary phrases", QStringLiteral("摘要資料"), {QStringLiteral("代號")}, {QStringLiteral("A01")});
    row("statement notes per customer and month", QStringLiteral("客戶請款說明"),
        {QStringLiteral("客戶代號"), QStringLiteral("請款年月")}, {QStringLiteral("C001"), month});
    row("receipts", QStringLiteral("收款銷帳資料"), {QStringLiteral("銷帳單號")},
        {QStringLiteral("1140301001")});
    row("write-off lines", QStringLiteral("收款銷帳明細"), {QStringLiteral("銷帳單號"), QStringLiteral("序")},
        {QStringLiteral("1140301001"), 1});
    // Three key columns, so the test tries three further records here: one with another 銷帳單號, one
    // with another 銷帳序 and one with another 序.
    row("allowance details", QStringLiteral("收款銷帳折讓明細"),
        {QStringLiteral("銷帳單號"), QStringLiteral("銷帳序"), QStringLiteral("序")},
        {QStringLiteral("1140301001"), 1, 1});
    row("receivable ledger", QStringLiteral("請款銷帳單"),
        {QStringLiteral("客戶代號"), QStringLiteral("請款年月")}, {QStringLiteral("C001"), month});
    row("allowance certificates", QStringLiteral("折讓證明單資料"), {QStringLiteral("流水單號")},
        {QStringLiteral("1140301001")});
    row("uniform invoices", QStringLiteral("發票列印作業"), {QStringLiteral("發票號碼")},
        {QStringLiteral("AB12345678")});
    row("customer invoice register", QStringLiteral("客戶發票登錄"), {QStringLiteral("發票號碼")},
        {QStringLiteral("AB12345678")});
    row("vendor invoice register", QStringLiteral("廠商發票登錄"), {QStringLiteral("發票號碼")},
        {QStringLiteral("AB12345678")});
    row("quotations", QStringLiteral("報價作業"), {QStringLiteral("報價單號")},
        {QStringLiteral("114030001")});
    // The ranges editor saves whatever the grid holds, repeated rows included.
    row("invoice number ranges take repeated rows", QStringLiteral("發票月份資料"),
        {QStringLiteral("發票月份"), QStringLiteral("發票號碼")},
        {QStringLiteral("1140304"), QStringLiteral("AB12345678")}, false);
}

void KeysTest::secondRecordUnderOneKey() {
    QFETCH(QString, table);
    QFETCH(QStringList, keyColumns);
    QFETCH(QVariantList, key);
    QFETCH(bool, refused);

    using testsupport::insertRefusedAsDuplicate;
    // The first insert has to get through and stay in the table, or the next line would have
    // nothing to collide with. The same call then answers for the second record, and its result is
    // compared with what the row expects.
    QVERIFY(!insertRefusedAsDuplicate(table, keyColumns, key));
    QCOMPARE(insertRefusedAsDuplicate(table, keyColumns, key), refused);

    // A key of several columns is the whole combination, not any one part of it.
    for (int i = 0; refused && i < key.size(); ++i) {
        // Each pass starts again from the original key, so a single column differs at a time. For
        // C001 and 11403 the records are C001乙 with 11403, then C001 with 11403乙. A key that
        // covered 客戶代號 alone would refuse the second of these, and the failure message names the
        // changed column.
        QVariantList changed = key;
        changed[i] = otherValue(key.at(i));
        QVERIFY2(!insertRefusedAsDuplicate(table, keyColumns, changed), qPrintable(keyColumns.at(i)));
    }
}

ZANTHE_TEST_CLASS(KeysTest)
#include "schema_test.moc"
