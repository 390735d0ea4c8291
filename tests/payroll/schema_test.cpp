// Keys and column order of the payroll, cash-voucher, maintenance and memo tables.

#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

using testsupport::columnsOf;
using testsupport::insertRow;

// Two data-driven checks on the schema itself: which column sets a table treats as unique, and
// which columns come first. Qt Test pairs a slot with the `_data` slot of the same name and runs
// it once per row, so the names must stay in step and the values of a row must follow the types
// and order of the addColumn calls.
class PayrollSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void keysRefuseDuplicates_data();
    void keysRefuseDuplicates();
    void rowsLoadInGridColumnOrder_data();
    void rowsLoadInGridColumnOrder();
};

void PayrollSchemaTest::keysRefuseDuplicates_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    QTest::addColumn<bool>("refused");

    const QString no = QStringLiteral("09309010001");
    QTest::newRow("cash expense number")
        << "現金支出資料" << QStringList{"傳票單號"} << QVariantList{no} << QVariantList{no} << true;
    QTest::newRow("cash receipt number")
        << "現金收入資料" << QStringList{"傳票單號"} << QVariantList{no} << QVariantList{no} << true;
    // The names differ and the code repeats, so a refusal shows that the code alone is the key.
    QTest::newRow("employee code") << "員工資料" << QStringList{"員工代號", "員工姓名"}
                                   << QVariantList{"E001", "王小明"} << QVariantList{"E001", "李大華"}
                                   << true;
    QTest::newRow("leave year twice for one employee")
        << "員工特休" << QStringList{"員工代號", "年度"} << QVariantList{"E001", "104"}
        << QVariantList{"E001", "104"} << true;
    // This row and the next change one half of the pair each: E001 with 104 then 105, and E001
    // then E002 in 104. Both are accepted, so neither the employee nor the year is unique by
    // itself.
    QTest::newRow("leave: next year of one employee")
        << "員工特休" << QStringList{"員工代號", "年度"} << QVariantList{"E001", "104"}
        << QVariantList{"E001", "105"} << false;
    QTest::newRow("leave: same year of another employee")
        << "員工特休" << QStringList{"員工代號", "年度"} << QVariantList{"E001", "104"}
        << QVariantList{"E002", "104"} << false;
    QTest::newRow("overtime number") << "加班資料" << QStringList{"加班單號"} << QVariantList{"1040801001"}
                                     << QVariantList{"1040801001"} << true;
    QTest::newRow("leave number") << "請假資料" << QStringList{"請假單號"} << QVariantList{"1040801001"}
                                  << QVariantList{"1040801001"} << true;
    QTest::newRow("lateness number") << "遲到資料" << QStringList{"遲到單號"} << QVariantList{"1040801001"}
                                     << QVariantList{"1040801001"} << true;
    QTest::newRow("pay number") << "發薪資料" << QStringList{"薪資單號", "員工代號"}
                                << QVariantList{"1040805E001", "E001"} << QVariantList{"1040805E001", "E001"}
                                << true;
    // The same employee with a second pay number is accepted, so a key on the employee code alone
    // would fail here.
    QTest::newRow("pay: another pay date of one employee")
        << "發薪資料" << QStringList{"薪資單號", "員工代號"} << QVariantList{"1040805E001", "E001"}
        << QVariantList{"1040820E001", "E001"} << false;
    QTest::newRow("memo code") << "備忘錄" << QStringList{"代號"} << QVariantList{"104080101"}
                               << QVariantList{"104080101"} << true;
}

void PayrollSchemaTest::keysRefuseDuplicates() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    QFETCH(bool, refused);
    insertRow(table, columns, first);
    QCOMPARE(testsupport::insertRefusedAsDuplicate(table, columns, second), refused);
    // The count confirms what the insert reported: a refused row leaves just the first one, an
    // accepted row makes two. It relies on the table being empty when the data row starts.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::ident(table)).toInt(), refused ? 1 : 2);
}

// The voucher and sub-record windows copy a row's columns in table order into
// their grids, so the grid's columns must lead, in the grid's order.
void PayrollSchemaTest::rowsLoadInGridColumnOrder_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("leading");
    // Both voucher line tables are held to this one list, so a change to the columns of one has to
    // be made in the other as well.
    const QStringList voucherLine{"會計科目", "科目名稱", "金額",     "分類代號",
                                  "科目分類", "說明",     "傳票單號", "序"};
    QTest::newRow("cash expense lines") << "現金支出明細" << voucherLine;
    QTest::newRow("cash receipt lines") << "現金收入明細" << voucherLine;
    QTest::newRow("family") << "員工家庭" << QStringList{"稱謂", "姓名", "年齡",     "服務單位",
                                                         "職稱", "扶養", "員工代號", "序"};
    QTest::newRow("education") << "員工學歷"
                               << QStringList{"學校名稱", "科系", "畢肄業時間", "員工代號", "序"};
    QTest::newRow("experience") << "員工經歷"
                                << QStringList{"公司名稱", "職稱", "薪資", "在職期間", "員工代號", "序"};
    QTest::newRow("salary changes") << "員工調薪" << QStringList{"年度", "薪資",     "調整金額", "調整後薪資",
                                                                 "備註", "員工代號", "序"};
    QTest::newRow("annual leave") << "員工特休"
                                  << QStringList{"年度", "特休天數", "已休天數", "剩餘天數", "員工代號"};
}

void PayrollSchemaTest::rowsLoadInGridColumnOrder() {
    QFETCH(QString, table);
    QFETCH(QStringList, leading);
    // For a table that does not exist Qt returns an empty record, so the comparison below fails
    // instead of passing unnoticed.
    const QSqlRecord rec = db::connection().record(table);
    QStringList names;
    // Stopping at the expected length lets a table carry further columns after the leading ones.
    // Stopping at the record's length leaves `names` short when columns are missing, which fails
    // the comparison without reading past the end.
    for (int i = 0; i < rec.count() && i < leading.size(); ++i)
        names << rec.fieldName(i);
    QCOMPARE(names, leading);
}

// The class has Q_OBJECT inside a .cpp, so its generated meta-object code is included after it;
// the slots cannot be found or linked without that include.
ZANTHE_TEST_CLASS(PayrollSchemaTest)
#include "schema_test.moc"
