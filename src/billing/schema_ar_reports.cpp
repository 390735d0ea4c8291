#include "billing/schema.h"

namespace billing {

// The saved queries of the receivable and sales reports. Readers take some of
// them by position, so the column order is fixed.
void registerArReportViews(db::SchemaRegistry& registry) {
    // Receivables per customer and billing month from the live ledger, with the
    // month's allowances; 客戶代號 is column 1 (the layouts look ahead by position).
    registry.view(QStringLiteral("未收款明細表"), QStringLiteral(R"sql(
        SELECT u."請款年月", u."客戶代號", u."客戶簡稱", c."電話1",
               u."應收金額", u."已收金額", COALESCE(a."折讓", 0) AS "折讓", u."未收金額"
        FROM "訂單未銷明細" u
        LEFT JOIN "客戶資料" c ON c."客戶代號" = u."客戶代號"
        LEFT JOIN (SELECT r."客戶代號", l."請款年月", SUM(COALESCE(l."折讓金額", 0)) AS "折讓"
                   FROM "收款銷帳明細" l
                   JOIN "收款銷帳資料" r ON r."銷帳單號" = l."銷帳單號"
                   GROUP BY r."客戶代號", l."請款年月") a
               ON a."客戶代號" = u."客戶代號" AND a."請款年月" = u."請款年月")sql"));

    // One row per finishing-work job (one per order): its salesperson, its sale and
    // what the vendors' lines cost. An unbilled job keeps its 請款年月 as stored, so
    // empty and missing stay apart.
    registry.view(QStringLiteral("業績統計表"), QStringLiteral(R"sql(
        SELECT h."業務員代號", s."業務員名稱", o."訂單單號", o."接單日期",
               COALESCE(h."印件名稱", o."印件名稱1") AS "印件名稱",
               h."數量", h."小計", COALESCE(o."明細合計", 0) AS "合計", h."請款年月"
        FROM "訂單頭手" h
        JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號"
        LEFT JOIN "業務資料" s ON s."業務員代號" = h."業務員代號")sql"));

    // One row per detail line of an order, one row with empty line columns for an
    // order without lines; the order's columns repeat on each.
    registry.view(QStringLiteral("每日銷貨明細表"), QStringLiteral(R"sql(
        SELECT o."訂單單號", d."序", o."完工日期", o."客戶代號", c."客戶簡稱",
               o."印件名稱1", o."印件名稱2",
               COALESCE(o."色數正", '') || '+' || COALESCE(o."色數反", '') AS "色數",
               o."色數正", o."色數反", o."開數1", o."開數2", o."用紙數量1", o."印工小計",
               (SELECT p."單價" FROM "訂單印工" p WHERE p."訂單單號" = o."訂單單號"
                ORDER BY COALESCE(p."請款年月", '') DESC LIMIT 1) AS "單價",
               o."另收小計1", o."另收小計2",
               d."廠商簡稱", d."項目", d."內容", d."數量", d."單位", d."金額"
        FROM "訂單作業" o
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        LEFT JOIN "訂單明細" d ON d."訂單單號" = o."訂單單號")sql"));

    // Version 7 brings these views to databases made before them.
    registry.upgrade(7, QStringLiteral("應收報表檢視"), [] {});
}

} // namespace billing
