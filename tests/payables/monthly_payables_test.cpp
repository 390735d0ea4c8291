// The monthly payables (views) and the open payables over this station's work table.

#include "db/schema.h"
#include "fixtures.h"
#include "payables/payables_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace payables_fixtures;

namespace {

// Checks how purchases and outsourced order lines add up to payables per month and vendor, first
// in the two views and then in the work table and the open payables query. Tests insert vendors
// and source rows, read the result back ordered, and compare it as short texts. The vendor's tax
// rate matters for outsourcing, whose lines carry no tax of their own, while purchases bring their
// tax with them.
void vendor(const QString& code, const QString& shortName, double taxRate = 5) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "發票稅率") VALUES (?, ?, ?))"),
        {code, shortName, taxRate});
}

// Rows of a view as "month vendor net tax total" texts, ordered.
QStringList monthly(const char* view) {
    // A view name cannot be bound as a value, so it is quoted by db::ident and placed in the
    // statement text. The ORDER BY makes the list comparison independent of the order in which the
    // engine returns rows.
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

class MonthlyPayablesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void monthlyPurchases() {
        vendor(QStringLiteral("V1"), QStringLiteral("紙行"));
        purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11301"), 100, 5);
        purchase(QStringLiteral("P2"), QStringLiteral("V1"), QStringLiteral("11301"), 200, 10);
        purchase(QStringLiteral("P3"), QStringLiteral("V1"), QStringLiteral("11302"), 50, 3);
        // A vendor code of one blank counts as no vendor: the 70 appears in neither month.
        purchase(QStringLiteral("P4"), QStringLiteral(" "), QStringLiteral("11302"), 70, 0);
        // P1 and P2 share vendor and month and become one row: 100 + 200 net, 5 + 10 tax, 315 in
        // total. P3 is another month and stays apart.
        QCOMPARE(monthly("每月付款_採購"), (QStringList{QStringLiteral("11301 V1 300 15 315 紙行"),
                                                        QStringLiteral("11302 V1 50 3 53 紙行")}));
    }

    void monthlyOutsourcing() {
        vendor(QStringLiteral("V1"), QStringLiteral("裝訂"), 5);
        vendor(QStringLiteral("V2"), QStringLiteral("免稅"), 0);
        outsourced(QStringLiteral("A1"), 1, QStringLiteral("V1"), QStringLiteral("11301"), 1000);
        outsourced(QStringLiteral("A2"), 1, QStringLiteral("V1"), QStringLiteral("11301"), 10);
        // Order A2 has lines for two vendors, and each line counts towards its own vendor.
        outsourced(QStringLiteral("A2"), 2, QStringLiteral("V2"), QStringLiteral("11301"), 30);
        // A line without a vendor is left out, so the 99 must not show up anywhere.
        outsourced(QStringLiteral("A3"), 1, QString(), QStringLiteral("11301"), 99);
        // 1010 at 5 % is 50.5: rounded half up on both engines.
        QCOMPARE(monthly("每月付款_頭手"), (QStringList{QStringLiteral("11301 V1 1010 51 1061 裝訂"),
                                                        QStringLiteral("11301 V2 30 0 30 免稅")}));
    }

    void payablesRefillReplacesWorkTable() {
        // The rate of 0 keeps the outsourced amount at 40, with no tax added.
        vendor(QStringLiteral("V1"), QStringLiteral("紙行"), 0);
        const QString work = db::workTable(QStringLiteral("付款銷帳資料_暫存"));
        // A leftover row from an earlier fill. It must be gone after the refill, which shows that
        // the table is emptied and not merely added to.
        db::exec(
            QStringLiteral(R"(INSERT INTO %1 ("請款年月", "廠商代號", "總計") VALUES ('10001', 'OLD', 1))")
                .arg(work));
        purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11301"), 100, 5);
        outsourced(QStringLiteral("A1"), 1, QStringLiteral("V1"), QStringLiteral("11301"), 40);
        // Must come after the inserts, since the work table is filled from the source rows present
        // at this moment.
        payables::refillMonthlyPayables();
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT "廠商代號", "總計" FROM %1 ORDER BY "總計")").arg(work));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u' ' + QString::number(db::val(q.value(1)));
        // The work table keeps one row per source: 40 from outsourcing and 100 + 5 from the
        // purchase.
        QCOMPARE(rows, (QStringList{QStringLiteral("V1 40"), QStringLiteral("V1 105")}));
        // One row per vendor and month in the open payables, both sources summed.
        QSqlQuery open = db::exec(QStringLiteral(R"(SELECT "應付金額", "已付金額", "未付金額" FROM %1 o)")
                                      .arg(payables::openPayablesSql()));
        QVERIFY(open.next());
        // 40 + 105 = 145, and with no payment entered the open amount is the same.
        QCOMPARE(db::val(open.value(0)), 145.0);
        QCOMPARE(db::val(open.value(2)), 145.0);
        // The end of the result after one row proves that the two sources were merged.
        QVERIFY(!open.next());
    }
};

ZANTHE_TEST_CLASS(MonthlyPayablesTest)
#include "monthly_payables_test.moc"
