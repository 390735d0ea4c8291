#include "billing/receivable_rebuild.h"

#include "billing/receivable_ledger.h"
#include "db/db.h"
#include "db/schema.h"
#include "masters/customer_lock.h"

namespace billing {

namespace {

void receivableStep(const std::function<void(int)>& progress, int n) {
    if (progress) progress(n);
}

} // namespace

void RefillCustomerMonthTotals(const std::function<void(int)>& progress) {
    const QString work = db::workTable(QStringLiteral("收款銷帳資料_暫存"));
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    receivableStep(progress, 5);
    int n = 6;
    for (const char* source : {"每月請款_印工", "每月請款_頭手", "每月請款_明細批價", "每月請款_總價批價"}) {
        db::exec(QStringLiteral(R"(INSERT INTO %1 ("請款年月", "客戶代號", "總計")
                                   SELECT "請款年月", "客戶代號", "總計" FROM %2)")
                     .arg(work, db::ident(QString::fromUtf8(source))));
        receivableStep(progress, n++);
    }
    tx.commit();
}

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
    // One statement for the whole ledger: the received amounts grouped by the
    // trimmed customer and month they settle.
    db::exec(QStringLiteral(R"(
        INSERT INTO "請款銷帳單" ("客戶代號", "請款年月", "已收金額")
        SELECT m."客戶代號", m."請款年月", COALESCE(r."收到", 0)
        FROM %1 m
        LEFT JOIN (SELECT TRIM(h."客戶代號") AS "客戶代號", TRIM(d."請款年月") AS "請款年月",
                          SUM(COALESCE(d."本次沖帳", 0)) + SUM(COALESCE(d."折讓金額", 0)) AS "收到"
                   FROM "收款銷帳明細" d JOIN "收款銷帳資料" h ON h."銷帳單號" = d."銷帳單號"
                   GROUP BY TRIM(h."客戶代號"), TRIM(d."請款年月")) r
          ON r."客戶代號" = m."客戶代號" AND r."請款年月" = m."請款年月")")
                 .arg(CustomerMonthsSql()));
    StoreAllBilledFigures();
    receivableStep(progress, 11);
    tx.commit();
}

} // namespace billing
