// The balance lookups and the monthly payables they read.

#include "db/schema.h"
#include "fixtures.h"
#include "lookups/lookup_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace lookups;
using fixtures::column;

namespace {

void purchase(const QString& no, const QString& vendor, const QString& month, double net, double tax) {
    db::exec(QStringLiteral(
                 R"(INSERT INTO "材料入庫資料" ("入庫單號", "廠商代號", "請款年月", "合計", "稅額", "總計")
                               VALUES (?, ?, ?, ?, ?, ?))"),
             {no, vendor, month, net, tax, net + tax});
}

void outsourced(const QString& order, int line, const QString& vendor, const QString& month, double amount) {
    db::exec(
        QStringLiteral(
            R"(INSERT INTO "訂單明細" ("訂單單號", "序", "廠商代號", "請款年月", "金額") VALUES (?, ?, ?, ?, ?))"),
        {order, line, vendor, month, amount});
}

void paid(const QString& vendor, const QString& month, double amount) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "付款銷帳單" ("廠商代號", "請款年月", "已付金額") VALUES (?, ?, ?))"),
        {vendor, month, amount});
}

// Rows of a view as "month vendor net tax total" texts, ordered.
QStringList monthly(const char* view) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "請款年月", "廠商代號", "合計", "稅額", "總計", "廠商簡稱" FROM %1
                                             ORDER BY "廠商代號", "請款年月")")
                     .arg(db::ident(QString::fromUtf8(view))));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(q.value(0).toString(), q.value(1).toString())
                   .arg(db::val(q.value(2)))
                   .arg(db::val(q.value(3)))
                   .arg(db::val(q.value(4)))
                   .arg(q.value(5).toString());
    return out;
}

} // namespace

class BalanceLookupTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void monthlyPurchases() {
        fixtures::vendor(QStringLiteral("V1"), QStringLiteral("紙行"));
        purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11301"), 100, 5);
        purchase(QStringLiteral("P2"), QStringLiteral("V1"), QStringLiteral("11301"), 200, 10);
        purchase(QStringLiteral("P3"), QStringLiteral("V1"), QStringLiteral("11302"), 50, 3);
        purchase(QStringLiteral("P4"), QStringLiteral(" "), QStringLiteral("11302"), 70, 0);
        QCOMPARE(monthly("每月付款_採購"), (QStringList{QStringLiteral("11301 V1 300 15 315 紙行"),
                                                        QStringLiteral("11302 V1 50 3 53 紙行")}));
    }

    void monthlyOutsourcing() {
        fixtures::vendor(QStringLiteral("V1"), QStringLiteral("裝訂"), {}, {}, 5);
        fixtures::vendor(QStringLiteral("V2"), QStringLiteral("免稅"), {}, {}, 0);
        outsourced(QStringLiteral("A1"), 1, QStringLiteral("V1"), QStringLiteral("11301"), 1000);
        outsourced(QStringLiteral("A2"), 1, QStringLiteral("V1"), QStringLiteral("11301"), 10);
        outsourced(QStringLiteral("A2"), 2, QStringLiteral("V2"), QStringLiteral("11301"), 30);
        outsourced(QStringLiteral("A3"), 1, QString(), QStringLiteral("11301"), 99);
        // 1010 at 5 % is 50.5: rounded half up on both engines.
        QCOMPARE(monthly("每月付款_頭手"), (QStringList{QStringLiteral("11301 V1 1010 51 1061 裝訂"),
                                                        QStringLiteral("11301 V2 30 0 30 免稅")}));
    }

    void vendorsWithBalance_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codes");
        QTest::newRow("empty text: every open vendor once") << ""
                                                            << "V2,V3,V4";
        QTest::newRow("text narrows") << "訂"
                                      << "V2";
        QTest::newRow("settled vendor matching falls back") << "紙"
                                                            << "V2,V3,V4";
        QTest::newRow("case-insensitive code") << "v4"
                                               << "V4";
    }
    void vendorsWithBalance() {
        QFETCH(QString, text);
        QFETCH(QString, codes);
        fixtures::vendor(QStringLiteral("V1"), QStringLiteral("紙行"), {}, {}, 0);
        fixtures::vendor(QStringLiteral("V2"), QStringLiteral("裝訂"), {}, {}, 0);
        fixtures::vendor(QStringLiteral("V3"), QStringLiteral("溢付"), {}, {}, 0);
        fixtures::vendor(QStringLiteral("V4"), QStringLiteral("兩月"), {}, {}, 0);
        fixtures::vendor(QStringLiteral("V5"), QStringLiteral("沒帳"), {}, {}, 0);
        purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11301"), 100, 5);
        paid(QStringLiteral("V1"), QStringLiteral("11301"), 105);
        outsourced(QStringLiteral("A1"), 1, QStringLiteral("V2"), QStringLiteral("11301"), 300);
        purchase(QStringLiteral("P3"), QStringLiteral("V3"), QStringLiteral("11302"), 100, 0);
        paid(QStringLiteral("V3"), QStringLiteral("11302"), 150); // overpaid: still listed
        purchase(QStringLiteral("P4"), QStringLiteral("V4"), QStringLiteral("11301"), 10, 0);
        outsourced(QStringLiteral("A4"), 1, QStringLiteral("V4"), QStringLiteral("11302"), 20);
        const db::ListRows rows = findVendorsWithBalance(text);
        QCOMPARE(column(rows), fixtures::split(codes.toUtf8()));
        QCOMPARE(rows.columns, QString::fromUtf8("廠商代號,廠商簡稱,聯絡電話,發票稅率").split(u','));
    }

    void payablesRefillReplacesWorkTable() {
        fixtures::vendor(QStringLiteral("V1"), QStringLiteral("紙行"), {}, {}, 0);
        const QString work = db::workTable(QStringLiteral("付款銷帳資料_暫存"));
        db::exec(
            QStringLiteral(R"(INSERT INTO %1 ("請款年月", "廠商代號", "總計") VALUES ('10001', 'OLD', 1))")
                .arg(work));
        purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11301"), 100, 5);
        outsourced(QStringLiteral("A1"), 1, QStringLiteral("V1"), QStringLiteral("11301"), 40);
        refillMonthlyPayables();
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT "廠商代號", "總計" FROM %1 ORDER BY "總計")").arg(work));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u' ' + QString::number(db::val(q.value(1)));
        QCOMPARE(rows, (QStringList{QStringLiteral("V1 40"), QStringLiteral("V1 105")}));
        // One row per vendor and month in the open payables, both sources summed.
        QSqlQuery open = db::exec(
            QStringLiteral(R"(SELECT "應付金額", "已付金額", "未付金額" FROM %1 o)").arg(openPayablesSql()));
        QVERIFY(open.next());
        QCOMPARE(db::val(open.value(0)), 145.0);
        QCOMPARE(db::val(open.value(2)), 145.0);
        QVERIFY(!open.next());
    }

    void customersWithBalance_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codes");
        QTest::newRow("empty text") << ""
                                    << "0000,C1,C3";
        QTest::newRow("text narrows") << "c1"
                                      << "C1";
        QTest::newRow("matching customer with nothing open falls back") << "乙"
                                                                        << "0000,C1,C3";
    }
    void customersWithBalance() {
        QFETCH(QString, text);
        QFETCH(QString, codes);
        // The receivables query comes with the billing tables; a stand-in of its columns here.
        db::execRaw(QStringLiteral(
            R"(CREATE TABLE "訂單未銷明細" ("客戶代號" TEXT, "請款年月" TEXT, "未收金額" DOUBLE PRECISION))"));
        fixtures::customer(QStringLiteral("C1"), QStringLiteral("甲"));
        fixtures::customer(QStringLiteral("C2"), QStringLiteral("乙"));
        fixtures::customer(QStringLiteral("C3"), QStringLiteral("丙"));
        const QString open = QStringLiteral(R"(INSERT INTO "訂單未銷明細" VALUES (?, ?, ?))");
        for (const char* m : {"11301", "11302", "11303"})
            db::exec(open, {QStringLiteral("C1"), QString::fromUtf8(m), 10});
        db::exec(open, {QStringLiteral("C2"), QStringLiteral("11301"), 0});
        db::exec(open, {QStringLiteral("C2"), QStringLiteral("11302"), -5});
        db::exec(open, {QStringLiteral("C3"), QStringLiteral("11301"), 1});
        db::exec(open, {QStringLiteral("0000"), QStringLiteral("11301"), 1});
        const db::ListRows rows = findCustomersWithBalance(text);
        QCOMPARE(column(rows), fixtures::split(codes.toUtf8()));
        QCOMPARE(rows.columns,
                 QString::fromUtf8("客戶代號,客戶簡稱,聯絡電話,傳真號碼,聯絡人,發票稅率,結帳日,送貨地址1")
                     .split(u','));
    }
};

ZANTHE_TEST_CLASS(BalanceLookupTest)
#include "balance_test.moc"
