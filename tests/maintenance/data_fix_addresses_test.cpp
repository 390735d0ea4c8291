// Fix 2: former county and town names in the addresses of customers, vendors,
// staff and employees.

#include "maintenance/data_fixes.h"
#include "maintenance_testkit.h"
#include "testmain.h"

#include <QTest>

using namespace admin;
using namespace maintenance;
using namespace mtest;

class AddressFixTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void oneAddress_data();
    void oneAddress();
    void everyTableAndField();
    void failureUndoesEveryTable();
};

void AddressFixTest::oneAddress_data() {
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");
    auto row = [](const char* name, const QVariant& before, const QVariant& after) {
        QTest::newRow(name) << before << after;
    };
    row("台 form", "台北縣板橋市中山路", "新北市板橋區中山路");
    row("臺 form", "臺北縣中和市", "新北市中和區");
    row("short form", "北縣三重市", "新北市三重區");
    row("postal code in front", "220臺北縣永和市", "220新北市永和區");
    row("county and town", "高雄縣鳳山市", "高雄市鳳山區");
    row("county, town found after it", "台南縣新市鄉", "台南市新市區");
    row("two towns: the earlier in the list", "三重市…板橋市", "三重市…板橋區");
    row("Taipei county twice: the first", "台北縣 台北縣", "新北市 台北縣");
    row("rewritten loses its blanks", "  台中縣大里市  ", "台中市大里區");
    row("untouched keeps its blanks", "  台北市大安區  ", "  台北市大安區  ");
    row("already converted", "新北市板橋區", "新北市板橋區");
    row("empty", "", "");
    row("null", QVariant(), QVariant());
}

void AddressFixTest::oneAddress() {
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    insert("客戶資料", {"客戶代號", "送貨地址2"}, {"C1", before});
    QVERIFY(ConvertFormerCountyAddresses());
    const QVariant got = value("客戶資料", "送貨地址2", "客戶代號", "C1");
    QCOMPARE(got.isNull(), after.isNull());
    QCOMPARE(got.toString(), after.toString());
    QCOMPARE(marker(), QStringLiteral("111"));
}

void AddressFixTest::everyTableAndField() {
    const QString from = QStringLiteral("北縣樹林市"), to = QStringLiteral("新北市樹林區");
    const struct {
        const char* table;
        const char* key;
        QStringList fields;
    } tables[] = {
        {"客戶資料", "客戶代號", {"通訊地址", "送貨地址1", "送貨地址2", "送貨地址3"}},
        {"廠商資料", "廠商代號", {"通訊地址", "送貨地址1", "送貨地址2", "送貨地址3"}},
        {"業務資料", "業務員代號", {"通訊地址", "戶籍地址"}},
        {"員工資料", "員工代號", {"通訊地址", "戶籍地址"}},
    };
    for (const auto& t : tables)
        for (const QString& f : t.fields) {
            insert(t.table, {t.key, f}, {f + "-x", from});
            insert(t.table, {t.key, f}, {f + "-y", QVariant()});
        }
    QVERIFY(ConvertFormerCountyAddresses());
    for (const auto& t : tables)
        for (const QString& f : t.fields) {
            QCOMPARE(value(t.table, f, t.key, f + "-x").toString(), to);
            QVERIFY(value(t.table, f, t.key, f + "-y").isNull());
        }
}

void AddressFixTest::failureUndoesEveryTable() {
    setProfile("Acme", "11");
    insert("客戶資料", {"客戶代號", "通訊地址"}, {"C1", "台北縣板橋市"});
    insert("員工資料", {"員工代號", "戶籍地址"}, {"E1", "高雄縣鳳山市"});
    {
        FailStep fail(QStringLiteral("修正資料2"));
        QVERIFY_THROWS_EXCEPTION(db::Error, ConvertFormerCountyAddresses());
    }
    QCOMPARE(value("客戶資料", "通訊地址", "客戶代號", "C1").toString(), s(u"台北縣板橋市"));
    QCOMPARE(value("員工資料", "戶籍地址", "員工代號", "E1").toString(), s(u"高雄縣鳳山市"));
    QCOMPARE(marker(), QStringLiteral("11"));
    // Done once, the marker keeps a second run away.
    QVERIFY(ConvertFormerCountyAddresses());
    QVERIFY(!ConvertFormerCountyAddresses());
    QCOMPARE(marker(), QStringLiteral("111"));
}

ZANTHE_TEST_CLASS(AddressFixTest)
#include "data_fix_addresses_test.moc"
