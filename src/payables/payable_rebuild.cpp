#include "payables/payable_rebuild.h"

#include "db/db.h"
#include "db/schema.h"
#include "payables/payables_store.h"

namespace payables {

namespace {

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
    // One statement for the whole ledger: the paid amounts grouped by the trimmed
    // vendor and month they settle.
    db::exec(QStringLiteral(R"(
        INSERT INTO "付款銷帳單" ("廠商代號", "請款年月", "已付金額")
        SELECT m."廠商代號", m."請款年月", COALESCE(r."付出", 0)
        FROM (SELECT DISTINCT TRIM(a."廠商代號") AS "廠商代號", TRIM(a."請款年月") AS "請款年月" FROM %1 a
              WHERE TRIM(COALESCE(a."廠商代號", '')) <> '' AND TRIM(COALESCE(a."請款年月", '')) <> '') m
        LEFT JOIN (SELECT TRIM(h."廠商代號") AS "廠商代號", TRIM(d."請款年月") AS "請款年月",
                          SUM(COALESCE(d."本次沖帳", 0)) + SUM(COALESCE(d."折讓金額", 0)) AS "付出"
                   FROM "付款銷帳明細" d JOIN "付款銷帳資料" h ON h."付款單號" = d."付款單號"
                   GROUP BY TRIM(h."廠商代號"), TRIM(d."請款年月")) r
          ON r."廠商代號" = m."廠商代號" AND r."請款年月" = m."請款年月")")
                 .arg(unpaidMonthsSql()));
    payableStep(progress, 16);
    payableStep(progress, 17);
    tx.commit();
}

} // namespace payables
