// The saved queries of the receivable and sales reports on the backend under
// test: fixed column order, orders without lines or customer, allowances.

#include "ar_fixtures.h"
#include "core/money.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

using namespace arfixtures;
using namespace receiptfixtures;

namespace {

// WHERE 1 = 0 selects no rows, yet the result still carries the record of its columns, so the
// order can be read from an empty table and no fixture data is needed.
QStringList viewColumns(const QString& view) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(db::ident(view)));
    QStringList out;
    for (int i = 0; i < q.record().count(); ++i)
        out << q.record().fieldName(i);
    return out;
}

// Flattens each row into one string with a space between values, so a whole result compares as a
// string list. SQL NULL becomes the word null while an empty string adds nothing, which is why a
// row ending in an empty month ends in a space. Integers and doubles both go through AmountText,
// so the numeric type a backend returns does not change the text.
QStringList rowsOf(const QString& sql, int columns) {
    QSqlQuery q = db::exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i) {
            const QVariant v = q.value(i);
            row << (v.isNull() ? QStringLiteral("null")
                    : v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                            v.typeId() == QMetaType::LongLong
                        ? core::AmountText(v.toDouble())
                        : v.toString());
        }
        out << row.join(u' ');
    }
    return out;
}

} // namespace

class ArViewsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void columnOrder_data();
    void columnOrder();
    void receivablesWithAllowances();
    void performanceRows();
    void dailySalesRows();
};

void ArViewsTest::columnOrder_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("leading");
    QTest::newRow("receivables: the customer code second")
        << "未收款明細表" << QStringList{"請款年月", "客戶代號", "客戶簡稱", "電話1",
                                         "應收金額", "已收金額", "折讓",     "未收金額"};
    QTest::newRow("performance") << "業績統計表" << QStringList{"業務員代號", "業務員名稱", "訂單單號",
                                                                "接單日期",   "印件名稱",   "數量",
                                                                "小計",       "合計",       "請款年月"};
    QTest::newRow("daily sales") << "每日銷貨明細表"
                                 << QStringList{"訂單單號", "序", "完工日期", "客戶代號", "客戶簡稱"};
}

void ArViewsTest::columnOrder() {
    QFETCH(QString, view);
    QFETCH(QStringList, leading);
    // Only the leading columns are pinned: mid() cuts the view's list to the expected length, so
    // columns added at the end pass, while one inserted or moved among these fails.
    QCOMPARE(viewColumns(view).mid(0, leading.size()), leading);
}

// Worked case for C1 in 11401: billed 1000, ledger 680, allowances 50 + 30 = 80, open 1000 - 680 =
// 320. The 80 is shown in its own column but is already inside the 680; subtracting it again would
// give 240.
void ArViewsTest::receivablesWithAllowances() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("11401"), {1000});
    // No receipt or ledger entry touches 11402, so its row must show 0 received and 0 allowed, not
    // null, with the full 500 open.
    pricedOrder(QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("11402"), {500});
    pricedOrder(QStringLiteral("O3"), QStringLiteral("C2"), QStringLiteral("11401"), {300});
    // Two receipts allow on the same month; the ledger holds payment and allowances.
    receipt(QStringLiteral("1140201001"), QStringLiteral("C1"), QStringLiteral("1140201"), 600,
            QStringLiteral("AB1"), QStringLiteral("1140301"), QStringLiteral("臺銀"),
            {{QStringLiteral("11401"), 600, 50, QStringLiteral("破損")}});
    receipt(QStringLiteral("1140202001"), QStringLiteral("C1"), QStringLiteral("1140202"), 0, {}, {}, {},
            {{QStringLiteral("11401"), 0, 30, QStringLiteral("延遲")}});
    // 680 is the payment of 600 plus the allowances of 50 and 30 from the two receipts.
    ledger(QStringLiteral("C1"), QStringLiteral("11401"), 680);
    ledger(QStringLiteral("C2"), QStringLiteral("11401"), 350); // overpaid
    // SELECT * with 8 columns relies on the order that columnOrder() pins. The overpaid month
    // keeps its sign: 300 - 350 = -50, not cut off at zero.
    QCOMPARE(rowsOf(QStringLiteral(R"(SELECT * FROM "未收款明細表" ORDER BY "客戶代號", "請款年月")"), 8),
             (QStringList{"11401 C1 甲 02-C1 1000 680 80 320", "11402 C1 甲 02-C1 500 0 0 500",
                          "11401 C2 乙 02-C2 300 350 0 -50"}));
}

void ArViewsTest::performanceRows() {
    staff(QStringLiteral("S1"), QStringLiteral("王"));
    job(QStringLiteral("O1"), QStringLiteral("S1"), QStringLiteral("1140105"), 1000, 400,
        QStringLiteral("11401"));
    // S9 is never added to the staff file. QString("") is an empty but non-null month, unlike the
    // QVariant() of the next job.
    job(QStringLiteral("O2"), QStringLiteral("S9"), QStringLiteral("1140106"), 500, 0, QString(""));
    job(QStringLiteral("O3"), QStringLiteral("S1"), QStringLiteral("1140107"), 200, 50, QVariant());
    // A job whose salesperson left the staff file keeps its row, without a name;
    // an empty and a missing month stay apart.
    QCOMPARE(
        rowsOf(QStringLiteral(R"(SELECT "業務員代號", "業務員名稱", "訂單單號", "小計", "合計", "請款年月"
                                       FROM "業績統計表" ORDER BY "訂單單號")"),
               6),
        (QStringList{"S1 王 O1 1000 400 11401", "S9 null O2 500 0 ", "S1 王 O3 200 50 null"}));
}

// An order gives one row per detail line and repeats its own values on each, so O1 appears twice.
// O2 has neither lines nor customer and must still give one row, with null for the line and
// customer columns but its own 4+1.
void ArViewsTest::dailySalesRows() {
    customer(QStringLiteral("C1"), QStringLiteral("甲"), 0);
    finishedOrder({QStringLiteral("O1"), QStringLiteral("C1")});
    finishedOrder({QStringLiteral("O2"), QString()}); // no customer
    detailLine(QStringLiteral("O1"), 1, QStringLiteral("裝訂"), 10, 100);
    // The 0 here must not wipe out the amount: 金額 comes back as the stored 50, not as a product.
    detailLine(QStringLiteral("O1"), 2, QStringLiteral("上光"), 0, 50);
    QCOMPARE(rowsOf(QStringLiteral(R"(SELECT "訂單單號", "序", "客戶代號", "客戶簡稱", "色數", "項目", "金額"
                                       FROM "每日銷貨明細表" ORDER BY "訂單單號", "序")"),
                    7),
             (QStringList{"O1 1 C1 甲 4+1 裝訂 100", "O1 2 C1 甲 4+1 上光 50",
                          "O2 null null null 4+1 null null"}));
}

ZANTHE_TEST_CLASS(ArViewsTest)
#include "ar_views_test.moc"
