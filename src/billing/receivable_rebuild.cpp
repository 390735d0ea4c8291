/*
 * Fills the work table with the monthly billing totals, then makes the ledger anew from that
 * table's distinct customer-months and what receipts wrote off. The work table must be refilled
 * before its keys are read, and the ledger rows inserted before their billed figures and balances
 * are stored.
 */
#include "billing/receivable_rebuild.h"

#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "core/writeoff.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/schema.h"
#include "masters/customer_lock.h"

#include <QHash>
#include <QSqlQuery>
#include <vector>

namespace billing {

namespace {

// Calling an empty std::function throws, and an empty one is the default for
// RefillCustomerMonthTotals.
void receivableStep(const std::function<void(int)>& progress, int n) {
    if (progress) progress(n);
}

} // namespace

void RefillCustomerMonthTotals(const std::function<void(int)>& progress) {
    const QString work = db::workTable(QStringLiteral("收款銷帳資料_暫存"));
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    receivableStep(progress, 5);
    db::RowInserter rows(QStringLiteral("收款銷帳資料_暫存"),
                         {QStringLiteral("請款年月"), QStringLiteral("客戶代號"), QStringLiteral("總計")},
                         {QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT")});
    // A customer billed for two kinds of work in one month gets two rows here; CustomerMonthsSql
    // folds them into one.
    for (const BilledMonthTotal& t : MonthlyBillingTotals())
        rows.add({t.month, t.customer, core::AmountText(t.total)});
    rows.finish();
    // One call yields all four kinds, so steps 6 to 9 are reported together, leaving 10 and 11 to
    // the ledger rebuild.
    for (int n = 6; n <= 9; ++n)
        receivableStep(progress, n);
    tx.commit();
}

// The outer parentheses let it stand after FROM, given an alias.
QString CustomerMonthsSql() {
    return QStringLiteral(R"((SELECT DISTINCT TRIM("客戶代號") AS "客戶代號", TRIM("請款年月") AS "請款年月"
                              FROM %1
                              WHERE TRIM(COALESCE("客戶代號", '')) <> '' AND TRIM(COALESCE("請款年月", '')) <> ''))")
        .arg(db::workTable(QStringLiteral("收款銷帳資料_暫存")));
}

void RebuildReceivableLedger(const std::function<void(int)>& progress) {
    db::Transaction tx;
    masters::LockAllCustomers();
    RefillCustomerMonthTotals(progress);
    db::exec(QStringLiteral(R"(DELETE FROM "請款銷帳單")"));
    receivableStep(progress, 10);
    // A row for every customer and month billed, with what the receipts applied and
    // allowed there.
    const auto received = core::WrittenOffByMonth({QStringLiteral("收款銷帳明細"), QStringLiteral("收款銷帳資料"),
                                                   QStringLiteral("銷帳單號"), QStringLiteral("客戶代號")});
    db::RowInserter rows(
        QStringLiteral("請款銷帳單"),
        {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額")},
        {QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("DOUBLE PRECISION")});
    QSqlQuery months =
        db::exec(QStringLiteral(R"(SELECT m."客戶代號", m."請款年月" FROM %1 m)").arg(CustomerMonthsSql()));
    // Keys are copied out and the query finished before any ledger row is added.
    std::vector<QVariantList> keys;
    while (months.next())
        keys.push_back({months.value(0), months.value(1)});
    months.finish();
    // A month without receipts gets 0.
    for (const QVariantList& k : keys)
        rows.add({k[0], k[1], received.value({k[0].toString(), k[1].toString()}).value().toDouble()});
    rows.finish();
    StoreAllBilledFigures();
    receivableStep(progress, 11);
    tx.commit();
}

} // namespace billing
