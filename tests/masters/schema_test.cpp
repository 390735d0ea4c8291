// Keys of the master tables, and what a new database holds.

#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

// Checks which second rows the tables refuse and which they accept, and what the customer table
// holds before a test adds anything. Each data row gives a table, its columns, two sets of values
// and the expected verdict, and one slot inserts both sets in turn. The rows go straight to the
// tables, so a refusal comes from the table's own key and not from a rule of the master stores.
class MasterSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void secondRowWithSameKey_data();
    void secondRowWithSameKey();
    void standardCustomerIsThere();
};

void MasterSchemaTest::secondRowWithSameKey_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    QTest::addColumn<bool>("refused");

    const auto cols = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names)
            out << QString::fromUtf8(n);
        return out;
    };
    const auto s = [](const char* text) { return QVariant(QString::fromUtf8(text)); };

    // The two rows share the code but not the short name, so only the code can cause the refusal.
    // The vendor, staff, bank and product rows are built the same way.
    QTest::newRow("customer code") << QStringLiteral("客戶資料") << cols({"客戶代號", "客戶簡稱"})
                                   << QVariantList{s("C001"), s("大同")} << QVariantList{s("C001"), s("大華")}
                                   << true;
    // The installation's own "0000" is taken.
    QTest::newRow("standard customer")
        << QStringLiteral("客戶資料") << cols({"客戶代號", "客戶簡稱"}) << QVariantList{s("C001"), s("大同")}
        << QVariantList{s("0000"), s("標準")} << true;
    // The opposite case: different codes with one short name are accepted, so uniqueness of names
    // is not something the table provides.
    QTest::newRow("customer short name repeats")
        << QStringLiteral("客戶資料") << cols({"客戶代號", "客戶簡稱"}) << QVariantList{s("C001"), s("大同")}
        << QVariantList{s("C002"), s("大同")} << false;
    QTest::newRow("vendor code") << QStringLiteral("廠商資料") << cols({"廠商代號", "廠商簡稱"})
                                 << QVariantList{s("V001"), s("永豐紙業")}
                                 << QVariantList{s("V001"), s("正隆")} << true;
    // A vendor may be edited to another vendor's short name.
    QTest::newRow("vendor short name repeats")
        << QStringLiteral("廠商資料") << cols({"廠商代號", "廠商簡稱"}) << QVariantList{s("V001"), s("正隆")}
        << QVariantList{s("V002"), s("正隆")} << false;
    QTest::newRow("staff code") << QStringLiteral("業務資料") << cols({"業務員代號", "業務員名稱"})
                                << QVariantList{s("S01"), s("王小明")} << QVariantList{s("S01"), s("李大華")}
                                << true;
    QTest::newRow("bank code") << QStringLiteral("銀行資料") << cols({"銀行代號", "銀行名稱"})
                               << QVariantList{s("0001"), s("台灣銀行")}
                               << QVariantList{s("0001"), s("土地銀行")} << true;
    QTest::newRow("phrase code") << QStringLiteral("片語資料") << cols({"代號", "類別", "內容"})
                                 << QVariantList{s("A-001"), s("A-印名"), s("名片")}
                                 << QVariantList{s("A-001"), s("A-印名"), s("信封")} << true;
    QTest::newRow("product code") << QStringLiteral("品名資料") << cols({"品名代號", "發票品名", "單價"})
                                  << QVariantList{s("P1"), s("印刷費"), 1.5}
                                  << QVariantList{s("P1"), s("紙張"), 2.0} << true;
    // The two rows are identical and the customer code alone identifies the list. The lines of a
    // list live in 客戶單價明細, where even a fully identical row is accepted.
    QTest::newRow("one price list per customer")
        << QStringLiteral("客戶單價資料") << cols({"客戶代號", "客戶簡稱"})
        << QVariantList{s("0000"), s("標準")} << QVariantList{s("0000"), s("標準")} << true;
    // Overlapping or repeated bands are not prevented.
    QTest::newRow("price lines repeat")
        << QStringLiteral("客戶單價明細")
        << cols({"客戶代號", "序", "印刷尺寸", "種類", "數量1", "數量2", "單價"})
        << QVariantList{s("0000"), 1, s("16K"), s("令　數"), s("0"), s("10"), s("300")}
        << QVariantList{s("0000"), 1, s("16K"), s("令　數"), s("0"), s("10"), s("300")} << false;
    // Customer and bank name are equal and only 序 differs, 1 against 2, so a customer may list the
    // same bank twice.
    QTest::newRow("customer bank names repeat")
        << QStringLiteral("客戶銀行資料") << cols({"客戶代號", "銀行名稱", "序"})
        << QVariantList{s("C001"), s("台灣銀行"), 1} << QVariantList{s("C001"), s("台灣銀行"), 2} << false;
}

void MasterSchemaTest::secondRowWithSameKey() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    QFETCH(bool, refused);
    // The first row must go in, or a refusal of the second would prove nothing. In the "standard
    // customer" case the first row is C001, so the refusal of 0000 can only come from the row that
    // the new database already holds.
    QVERIFY(!testsupport::insertRefusedAsDuplicate(table, columns, first));
    QCOMPARE(testsupport::insertRefusedAsDuplicate(table, columns, second), refused);
}

void MasterSchemaTest::standardCustomerIsThere() {
    // The query has no WHERE clause on purpose: together with the last next() it proves that
    // exactly one customer exists. Values are read by position, so the column order here must
    // match the indexes below.
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT \"客戶簡稱\", \"客戶全銜\", \"發票稅率\", \"結帳日\", \"現金折扣率\", "
                       "\"公司\", \"建檔日期\", \"通訊地址\" FROM \"客戶資料\""));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("標準"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("標準"));
    QCOMPARE(q.value(2).toDouble(), 5.0);
    QCOMPARE(q.value(3).toString(), QStringLiteral("31"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("100"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("1"));
    // toString() gives an empty string for NULL as well, so isNull() is tested too: these columns
    // must hold empty text, not NULL.
    QVERIFY(!q.value(6).isNull() && q.value(6).toString().isEmpty());
    QVERIFY(!q.value(7).isNull() && q.value(7).toString().isEmpty());
    QVERIFY(!q.next()); // the only customer of a new database
    // The standard price list itself is created by the user, not by the installation.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"客戶單價資料\"")).toInt(), 0);
}

ZANTHE_TEST_CLASS(MasterSchemaTest)
#include "schema_test.moc"
