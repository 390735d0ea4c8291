#include "lookups/schema.h"

namespace lookups {

// The lookups keep no tables of their own. They register the monthly payables
// the vendor balance lookup refills its work table from; both read only
// permanent tables, so they can be views. What reads the per-station work table
// (the open payables) is store SQL: a view cannot see a connection's temporary table.
void registerSchema(db::SchemaRegistry& registry) {
    // Material receipts: their stored totals per billing month and vendor.
    registry.view(QStringLiteral("每月付款_採購"), QStringLiteral(R"(
        SELECT m."請款年月", m."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號",
               SUM(COALESCE(m."合計", 0)) AS "合計",
               SUM(COALESCE(m."稅額", 0)) AS "稅額",
               SUM(COALESCE(m."總計", 0)) AS "總計"
        FROM "材料入庫資料" m
        LEFT JOIN "廠商資料" v ON v."廠商代號" = m."廠商代號"
        WHERE COALESCE(TRIM(m."廠商代號"), '') <> ''
        GROUP BY m."請款年月", m."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號")"));

    // Outsourced work: the vendor lines of orders. The tax is taken once on the
    // month's total at the vendor's rate (tax(): to cents, then to units).
    registry.view(QStringLiteral("每月付款_頭手"), QStringLiteral(R"(
        SELECT s."請款年月", s."廠商代號", s."廠商簡稱", s."廠商全銜", s."統一編號", s."合計",
               tax(s."合計", s."稅率") AS "稅額",
               s."合計" + tax(s."合計", s."稅率") AS "總計"
        FROM (SELECT d."請款年月", d."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號",
                     COALESCE(v."發票稅率", 0) AS "稅率",
                     SUM(COALESCE(d."金額", 0)) AS "合計"
              FROM "訂單明細" d
              LEFT JOIN "廠商資料" v ON v."廠商代號" = d."廠商代號"
              WHERE COALESCE(TRIM(d."廠商代號"), '') <> ''
              GROUP BY d."請款年月", d."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號", v."發票稅率") s)"));
}

} // namespace lookups
