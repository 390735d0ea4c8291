// The customer balance lookup over open receivables.

#include "db/schema.h"
#include "fixtures.h"
#include "lookups/lookup_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace lookups;
using fixtures::column;

// Works on one fact: which customers have money open, with the receivables name turned into a
// plain table the test can fill. Each data row inserts the same customers and amounts and varies
// just the search text, so the expected codes show the filter and its fallback.
class BalanceLookupTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void customersWithBalance_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codes");
        QTest::newRow("empty text") << ""
                                    << "0000,C1,C3";
        QTest::newRow("text narrows") << "c1"
                                      << "C1";
        // 乙 is C2's short name, and C2 has no positive amount, so the text finds nobody and the
        // full list of open customers comes back.
        QTest::newRow("matching customer with nothing open falls back") << "乙"
                                                                        << "0000,C1,C3";
    }
    void customersWithBalance() {
        QFETCH(QString, text);
        QFETCH(QString, codes);
        // The receivables query comes with the billing tables; a stand-in of its columns here.
        db::execRaw(QStringLiteral(R"(DROP VIEW IF EXISTS "訂單未銷明細")") +
                    // later views are built on it; PostgreSQL refuses to drop it under them
                    (db::backend() == db::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
        // The name is a view when a data row starts and a table when it ends. DROP VIEW refuses a
        // table, so each data row needs a fresh database.
        db::execRaw(QStringLiteral(
            R"(CREATE TABLE "訂單未銷明細" ("客戶代號" TEXT, "請款年月" TEXT, "未收金額" DOUBLE PRECISION))"));
        fixtures::customer(QStringLiteral("C1"), QStringLiteral("甲"));
        fixtures::customer(QStringLiteral("C2"), QStringLiteral("乙"));
        fixtures::customer(QStringLiteral("C3"), QStringLiteral("丙"));
        const QString open = QStringLiteral(
            R"(INSERT INTO "訂單未銷明細" ("客戶代號", "請款年月", "未收金額") VALUES (?, ?, ?))");
        // Three open months for one customer; the expected list names C1 once, so lines must not
        // multiply customers.
        for (const char* m : {"11301", "11302", "11303"})
            db::exec(open, {QStringLiteral("C1"), QString::fromUtf8(m), 10});
        // Zero and a negative amount keep C2 out, line by line or summed to -5.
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
