/*
 * Rebuilds the ledger 付款銷帳單 inside one transaction. The monthly payables are refilled first, then
 * the ledger is emptied and gets one row for each distinct vendor and month, with the written-off
 * amount looked up under the same pair. Nothing is committed before the last step, so an error on
 * the way leaves the former ledger.
 */
#include "payables/payable_rebuild.h"

#include "core/exact.h"
#include "core/writeoff.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/schema.h"
#include "payables/payables_store.h"

#include <QHash>
#include <QSqlQuery>
#include <vector>

namespace payables {

namespace {

// Calling an empty std::function throws, so a caller without a progress display may pass none.
void payableStep(const std::function<void(int)>& progress, int n) {
    if (progress) progress(n);
}

} // namespace

void RebuildPayableLedger(const std::function<void(int)>& progress) {
    db::Transaction tx;
    refillMonthlyPayables();
    for (int n = 12; n <= 14; ++n)
        payableStep(progress, n);
    db::exec(QStringLiteral(R"(DELETE FROM "付款銷帳單")"));
    payableStep(progress, 15);
    // A row for every vendor and month with payables, with what the payments applied and
    // allowed there.
    const auto paid = core::WrittenOffByMonth({QStringLiteral("付款銷帳明細"), QStringLiteral("付款銷帳資料"),
                                               QStringLiteral("付款單號"), QStringLiteral("廠商代號")});
    // The pairs are collected and the query finished before the inserts start, so no result is
    // open while rows are written.
    std::vector<QVariantList> keys;
    QSqlQuery months =
        db::exec(QStringLiteral(R"(SELECT DISTINCT TRIM(a."廠商代號"), TRIM(a."請款年月") FROM %1 a
        WHERE TRIM(COALESCE(a."廠商代號", '')) <> '' AND TRIM(COALESCE(a."請款年月", '')) <> '')")
                     .arg(unpaidMonthsSql()));
    while (months.next())
        keys.push_back({months.value(0), months.value(1)});
    months.finish();
    db::RowInserter rows(
        QStringLiteral("付款銷帳單"),
        {QStringLiteral("廠商代號"), QStringLiteral("請款年月"), QStringLiteral("已付金額")},
        {QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("DOUBLE PRECISION")});
    // A pair without payments finds no entry in paid and is written with 0.
    for (const QVariantList& k : keys)
        rows.add({k[0], k[1], paid.value({k[0].toString(), k[1].toString()}).value().toDouble()});
    rows.finish();
    payableStep(progress, 16);
    payableStep(progress, 17);
    tx.commit();
}

} // namespace payables
