// The one-time data fixes 1, 3, 4 and 5, and the chain going on after a failure.

#include "core/rocdate.h"
#include "maintenance/data_fixes.h"
#include "maintenance_testkit.h"
#include "testmain.h"

#include <QTest>
#include <algorithm>

using namespace admin;
using namespace maintenance;
using namespace mtest;

namespace {

QVariant only(const QString& table, const QString& column) {
    return db::scalar(QStringLiteral("SELECT %1 FROM %2").arg(db::ident(column), db::ident(table)));
}

// NULL expected as an invalid QVariant; any text compared exactly.
void compareStored(const QVariant& got, const QVariant& expected) {
    if (!expected.isValid()) {
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    } else {
        QVERIFY(!got.isNull());
        QCOMPARE(got.toString(), expected.toString());
    }
}

const QString O = QStringLiteral("訂單作業");

} // namespace

class DataFixesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void legacyStatements_data();
    void legacyStatements();
    void payAccountName_data();
    void payAccountName();
    void downstreamPhrase_data();
    void downstreamPhrase();
    void annualLeave_data();
    void annualLeave();
    void vendorLineMonth_data();
    void vendorLineMonth();
    void hideUnreceivedSetting();
    void statementMargins_data();
    void statementMargins();
    void invoiceTaxIds_data();
    void invoiceTaxIds();
    void failingFixIsUndoneAndTheChainGoesOn_data();
    void failingFixIsUndoneAndTheChainGoesOn();
};

void DataFixesTest::legacyStatements_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("checked"); // empty: the row is gone
    QTest::addColumn<QVariant>("expected");
    const QVariant null;
    const QString e = QStringLiteral("");
    auto row = [](const char* name, const QString& table, const QStringList& cols, const QVariantList& vals,
                  const QString& checked, const QVariant& expected) {
        QTest::newRow(name) << table << cols << vals << checked << expected;
    };
    const QStringList ok{QStringLiteral("訂單單號"), QStringLiteral("項目")};
    row("1 頭手 to 加工", O, ok, {"O1", "頭手"}, "項目", "加工");
    row("2 empty work type", O, ok, {"O1", null}, "項目", "印工");
    row("印工 stays", O, ok, {"O1", "印工"}, "項目", "印工");
    row("3 print pricing flag", O, {"訂單單號", "印工批價"}, {"O1", e}, "印工批價", "N");
    row("4 finishing pricing flag", O, {"訂單單號", "頭手批價"}, {"O1", null}, "頭手批價", "N");
    row("5 granted days", "員工資料", {"員工代號", "特休天數"}, {"E1", e}, "特休天數", "0");
    row("6 days taken", "員工資料", {"員工代號", "已休天數"}, {"E1", null}, "已休天數", "0");
    row("7 order audit null", O, {"訂單單號", "審單"}, {"O1", null}, "審單", e);
    row("order audit Y stays", O, {"訂單單號", "審單"}, {"O1", "Y"}, "審單", "Y");
    row("8 vendor kind", "廠商資料", {"廠商代號", "性質"}, {"V1", null}, "性質", e);
    row("9 price band 1", "客戶單價明細", {"客戶代號", "數量1"}, {"C1", e}, "數量1", "0");
    row("10 price band 2", "客戶單價明細", {"客戶代號", "數量2"}, {"C1", null}, "數量2", "0");
    for (const char* mark : {"紙到", "版到", "看印"}) {
        const QString m = QString::fromUtf8(mark);
        QTest::addRow("%s Y", mark) << O << QStringList{"訂單單號", m} << QVariantList{"O1", "Y"} << m
                                    << QVariant("V");
        QTest::addRow("%s N", mark) << O << QStringList{"訂單單號", m} << QVariantList{"O1", "N"} << m
                                    << QVariant(e);
        QTest::addRow("%s null stays", mark)
            << O << QStringList{"訂單單號", m} << QVariantList{"O1", null} << m << null;
    }
    row("17 delivery date", "訂單印工", {"訂單單號", "送貨日期"}, {"O1", null}, "送貨日期", e);
    row("18 finishing phrases", "片語資料", {"代號", "類別"}, {"P1", "P-加工製程"}, {}, null);
    for (const char* t : {"轉帳傳票作業", "現金收入資料", "現金支出資料"}) {
        const QString table = QString::fromUtf8(t);
        const QString key =
            table == QStringLiteral("轉帳傳票作業") ? QStringLiteral("ID") : QStringLiteral("傳票單號");
        QTest::addRow("%s Y", t) << table << QStringList{key, "審單"} << QVariantList{"X1", "Y"} << "審單"
                                 << QVariant("V");
        QTest::addRow("%s N", t) << table << QStringList{key, "審單"} << QVariantList{"X1", "N"} << "審單"
                                 << QVariant(e);
        QTest::addRow("%s null stays", t)
            << table << QStringList{key, "審單"} << QVariantList{"X1", null} << "審單" << null;
    }
    row("25 own paper loses its customer", "紙品出庫", {"出庫代號", "類別", "客戶代號"},
        {"I1", "公司紙", "C9"}, "客戶代號", e);
    row("customer paper keeps it", "紙品出庫", {"出庫代號", "類別", "客戶代號"}, {"I1", "客戶紙", "C9"},
        "客戶代號", "C9");
    row("26 cash discount", "客戶資料", {"客戶代號", "現金折扣率"}, {"C1", e}, "現金折扣率", "100");
    const QString m = QStringLiteral("材料入庫資料");
    row("27 receipt debit", m, {"入庫單號", "借方會計科目"}, {"M1", e}, "借方會計科目", "5201");
    row("receipt debit kept", m, {"入庫單號", "借方會計科目"}, {"M1", "5202"}, "借方會計科目", "5202");
    row("28 receipt debit name", m, {"入庫單號", "借方科目名稱"}, {"M1", null}, "借方科目名稱", "進貨");
    row("29 receipt credit", m, {"入庫單號", "貸方會計科目"}, {"M1", e}, "貸方會計科目", "2201");
    row("30 receipt credit name", m, {"入庫單號", "貸方科目名稱"}, {"M1", e}, "貸方科目名稱", "應付帳款");
    const QString p = QStringLiteral("發薪資料");
    row("31 pay debit", p, {"薪資單號", "借方會計科目"}, {"S1", null}, "借方會計科目", "6201");
    row("32 pay debit name", p, {"薪資單號", "借方科目名稱"}, {"S1", e}, "借方科目名稱", "薪資");
    row("33 pay credit", p, {"薪資單號", "貸方會計科目"}, {"S1", e}, "貸方會計科目", "1102");
    row("34 pay credit name", p, {"薪資單號", "貸方科目名稱"}, {"S1", null}, "貸方科目名稱",
        "銀行存款-交銀甲存");
    row("35 spare phrases", "片語資料", {"代號", "類別"}, {"P1", "L-備用"}, {}, null);
    row("other phrases stay", "片語資料", {"代號", "類別"}, {"P1", "K-項目"}, "類別", "K-項目");
}

void DataFixesTest::legacyStatements() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, values);
    QFETCH(QString, checked);
    QFETCH(QVariant, expected);
    insert(table, columns, values);
    QVERIFY(NormalizeLegacyValues());
    QCOMPARE(marker(), QStringLiteral("11"));
    if (checked.isEmpty())
        QCOMPARE(rows(table, db::ident(columns[0]) + QStringLiteral(" = ?"), {values[0]}), 0);
    else
        compareStored(value(table, checked, columns[0], values[0]), expected);
}

void DataFixesTest::payAccountName_data() {
    QTest::addColumn<bool>("account");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no account 1102") << false << QVariant() << "銀行存款-交銀甲存";
    QTest::newRow("name null") << true << QVariant() << "銀行存款-交銀甲存";
    QTest::newRow("name blank") << true << QVariant(QStringLiteral("  ")) << "銀行存款-交銀甲存";
    QTest::newRow("name given") << true << QVariant(QStringLiteral(" 台銀活存 ")) << "台銀活存";
}

void DataFixesTest::payAccountName() {
    QFETCH(bool, account);
    QFETCH(QVariant, name);
    QFETCH(QString, expected);
    db::exec(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '1102')");
    if (account) insert(QStringLiteral("會計科目資料"), {"會計科目", "科目名稱"}, {"1102", name});
    insert(QStringLiteral("發薪資料"), {"薪資單號", "貸方科目名稱"}, {"S1", ""});
    insert(QStringLiteral("發薪資料"), {"薪資單號", "貸方科目名稱"}, {"S2", "現金"});
    QVERIFY(NormalizeLegacyValues());
    QCOMPARE(value("發薪資料", "貸方科目名稱", "薪資單號", "S1").toString(), expected);
    QCOMPARE(value("發薪資料", "貸方科目名稱", "薪資單號", "S2").toString(), QStringLiteral("現金"));
}

void DataFixesTest::downstreamPhrase_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("absent") << false;
    QTest::newRow("present with other words") << true;
}

void DataFixesTest::downstreamPhrase() {
    QFETCH(bool, present);
    if (present) insert("片語資料", {"代號", "類別", "內容", "備註"}, {"K-015", "Z-其他", "上游", "r"});
    QVERIFY(NormalizeLegacyValues());
    QCOMPARE(rows("片語資料", "\"代號\" = 'K-015'"), 1);
    QCOMPARE(value("片語資料", "類別", "代號", "K-015").toString(), present ? s(u"Z-其他") : s(u"K-項目"));
    QCOMPARE(value("片語資料", "內容", "代號", "K-015").toString(), present ? s(u"上游") : s(u"下游"));
    QCOMPARE(value("片語資料", "備註", "代號", "K-015").isNull(), !present);
}

void DataFixesTest::annualLeave_data() {
    QTest::addColumn<QString>("granted");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<QString>("remaining"); // of the added record; empty: none added
    QTest::addColumn<QString>("masterAfter");
    QTest::newRow("moved") << "7"
                           << "2.5" << false << "4.5"
                           << "0/0";
    QTest::newRow("all taken") << "5"
                               << "5" << false << "0"
                               << "0/0";
    QTest::newRow("has a record: master kept") << "7"
                                               << "2.5" << true << ""
                                               << "7/2.5";
    QTest::newRow("nothing granted") << "0"
                                     << "3" << false << ""
                                     << "0/3";
    QTest::newRow("granted empty") << ""
                                   << "3" << false << ""
                                   << "0/3";
}

void DataFixesTest::annualLeave() {
    QFETCH(QString, granted);
    QFETCH(QString, taken);
    QFETCH(bool, hasRecord);
    QFETCH(QString, remaining);
    QFETCH(QString, masterAfter);
    insert("員工資料", {"員工代號", "特休天數", "已休天數"}, {"E1", granted, taken});
    if (hasRecord) insert("員工特休", {"員工代號", "年度", "特休天數"}, {"E1", "100", "3"});
    QVERIFY(NormalizeLegacyValues());
    QCOMPARE(db::scalar(R"(SELECT "特休天數" || '/' || "已休天數" FROM "員工資料")").toString(), masterAfter);
    if (remaining.isEmpty()) {
        QCOMPARE(rows("員工特休"), hasRecord ? 1 : 0);
        return;
    }
    QCOMPARE(rows("員工特休"), 1);
    QCOMPARE(
        db::scalar(
            R"(SELECT "員工代號" || '/' || "年度" || '/' || "特休天數" || '/' || "已休天數" || '/' || "剩餘天數"
                           FROM "員工特休")")
            .toString(),
        QStringLiteral("E1/%1/%2/%3/%4").arg(core::TodayRoc().left(3), granted, taken, remaining));
}

void DataFixesTest::vendorLineMonth_data() {
    QTest::addColumn<QVariant>("vendor");
    QTest::addColumn<QVariant>("month");
    QTest::addColumn<QVariant>("orderDate"); // invalid: no order
    QTest::addColumn<QVariant>("expected");
    const QVariant null;
    QTest::newRow("empty month") << QVariant("V1") << QVariant("") << QVariant("1040312")
                                 << QVariant("10403");
    QTest::newRow("null month") << QVariant("V1") << null << QVariant("1040312") << QVariant("10403");
    QTest::newRow("month kept") << QVariant("V1") << QVariant("10401") << QVariant("1040312")
                                << QVariant("10401");
    QTest::newRow("no vendor") << QVariant("") << QVariant("") << QVariant("1040312") << QVariant("");
    QTest::newRow("vendor null") << null << null << QVariant("1040312") << null;
    QTest::newRow("order missing") << QVariant("V1") << QVariant("") << null << QVariant("");
    QTest::newRow("order without date") << QVariant("V1") << null << QVariant("") << QVariant("");
}

void DataFixesTest::vendorLineMonth() {
    QFETCH(QVariant, vendor);
    QFETCH(QVariant, month);
    QFETCH(QVariant, orderDate);
    QFETCH(QVariant, expected);
    if (orderDate.isValid()) insert(O, {"訂單單號", "接單日期"}, {"O1", orderDate});
    insert("訂單明細", {"訂單單號", "廠商代號", "請款年月"}, {" O1 ", vendor, month});
    QVERIFY(NormalizeLegacyValues());
    compareStored(only("訂單明細", "請款年月"), expected);
}

void DataFixesTest::hideUnreceivedSetting() {
    QVERIFY(FixHideUnreceivedInPricing()); // no row: only the marker
    QCOMPARE(marker(), QStringLiteral("1111"));
    QCOMPARE(rows("系統設定"), 0);
    db::exec(R"(UPDATE "公司基本資料" SET "選項" = '111')");
    insert("系統設定", {"設定18", "設定1"}, {"0", "a"});
    insert("系統設定", {"設定18", "設定1"}, {QVariant(), "b"});
    QVERIFY(FixHideUnreceivedInPricing());
    QCOMPARE(rows("系統設定", "\"設定18\" = '1'"), 2);
}

void DataFixesTest::statementMargins_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("keyC");
    QTest::addColumn<QString>("keyD");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("site C") << "友華印刷"
                            << "友華"
                            << ""
                            << "1500";
    QTest::newRow("site D") << "大成紙業"
                            << "友華"
                            << "大成"
                            << "1500";
    QTest::newRow("other company") << "新光印刷"
                                   << "友華"
                                   << "大成"
                                   << "1000";
    QTest::newRow("keys unset") << "友華印刷"
                                << ""
                                << ""
                                << "1000";
    QTest::newRow("empty name, keys unset") << ""
                                            << ""
                                            << ""
                                            << "1000";
}

void DataFixesTest::statementMargins() {
    QFETCH(QString, company);
    QFETCH(QString, keyC);
    QFETCH(QString, keyD);
    QFETCH(QString, bottom);
    insert("請款單設定", {"上邊界", "下邊界"}, {"100", "200"});
    QVERIFY(FixStatementMargins(company, {{}, {}, keyC, keyD}));
    QCOMPARE(db::scalar(R"(SELECT "上邊界" || '/' || "下邊界" FROM "請款單設定")").toString(),
             "400/" + bottom);
    QCOMPARE(marker(), QStringLiteral("11111"));
}

void DataFixesTest::invoiceTaxIds_data() {
    QTest::addColumn<QVariant>("taxId");
    QTest::addColumn<QVariant>("customer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null taken from the customer") << QVariant() << QVariant("C1") << "12345678";
    QTest::newRow("empty, padded code") << QVariant("") << QVariant(" C1 ") << "12345678";
    QTest::newRow("no such customer") << QVariant() << QVariant("C9") << "";
    QTest::newRow("customer without tax id") << QVariant() << QVariant("C2") << "";
    QTest::newRow("tax id kept") << QVariant("87654321") << QVariant("C1") << "87654321";
}

void DataFixesTest::invoiceTaxIds() {
    QFETCH(QVariant, taxId);
    QFETCH(QVariant, customer);
    QFETCH(QString, expected);
    insert("客戶資料", {"客戶代號", "統一編號"}, {"C1", " 12345678 "});
    insert("客戶資料", {"客戶代號", "統一編號"}, {"C2", QVariant()});
    insert("發票列印作業", {"發票號碼", "統一編號", "客戶代號"}, {"AB00000001", taxId, customer});
    QVERIFY(FixInvoiceTaxIds());
    compareStored(only("發票列印作業", "統一編號"), expected);
    QCOMPARE(marker(), QStringLiteral("111111"));
}

void DataFixesTest::failingFixIsUndoneAndTheChainGoesOn_data() {
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("markerAfter");
    for (int n = 1; n <= 5; ++n)
        QTest::addRow("fix %d", n) << n << (n == 5 ? QStringLiteral("11111") : QStringLiteral("111111"));
}

void DataFixesTest::failingFixIsUndoneAndTheChainGoesOn() {
    QFETCH(int, failing);
    QFETCH(QString, markerAfter);
    setProfile("Acme", "");
    insert(O, {"訂單單號", "項目"}, {"O1", "頭手"});
    insert("客戶資料", {"客戶代號", "通訊地址"}, {"C1", "台北縣板橋市"});
    insert("系統設定", {"設定18"}, {"0"});
    insert("請款單設定", {"上邊界", "下邊界"}, {"1", "2"});
    insert("發票列印作業", {"發票號碼", "客戶代號"}, {"AB00000001", "C1"});
    std::vector<int> ran;
    std::vector<StepFailure> failures;
    {
        FailStep fail(QStringLiteral("修正資料%1").arg(failing));
        RunDataFixChain(1, "Acme", {}, &ran, &failures);
    }
    QCOMPARE(failures.size(), size_t(1));
    QCOMPARE(failures[0].title, QStringLiteral("修正資料%1錯誤").arg(failing));
    QCOMPARE(int(ran.size()), 4);
    QVERIFY(std::find(ran.begin(), ran.end(), failing) == ran.end());
    QCOMPARE(marker(), markerAfter);
    // Only the failed fix's own change is missing.
    QCOMPARE(value(O, "項目", "訂單單號", "O1").toString(), failing == 1 ? s(u"頭手") : s(u"加工"));
    QCOMPARE(value("客戶資料", "通訊地址", "客戶代號", "C1").toString(),
             failing == 2 ? s(u"台北縣板橋市") : s(u"新北市板橋區"));
    QCOMPARE(only("系統設定", "設定18").toString(), failing == 3 ? s(u"0") : s(u"1"));
    QCOMPARE(only("請款單設定", "上邊界").toString(), failing == 4 ? s(u"1") : s(u"400"));
    compareStored(only("發票列印作業", "統一編號"), failing == 5 ? QVariant() : QVariant(""));
}

ZANTHE_TEST_CLASS(DataFixesTest)
#include "data_fixes_test.moc"
