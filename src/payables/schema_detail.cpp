// The vendor payables detail's two sources. They read permanent tables only; the
// reader of the per-station work table is store SQL.

#include "db/schema.h"

namespace payables {

void registerDetailViews(db::SchemaRegistry& registry) {
    // One row per outsourcing line of an order that names a vendor.
    registry.view(QStringLiteral("廠商應付明細頭手"), QStringLiteral(R"(
        SELECT d."訂單單號", o."接單日期", o."印件名稱1", o."印件名稱2", d."廠商代號",
               v."廠商簡稱", v."發票稅率", d."請款年月", d."項目", d."內容", d."數量", d."單位",
               d."單價", d."金額", d."序"
        FROM "訂單明細" d
        LEFT JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
        LEFT JOIN "廠商資料" v ON v."廠商代號" = d."廠商代號"
        WHERE COALESCE(TRIM(d."廠商代號"), '') <> '')"));

    // One row per purchase line, with its receipt's number, date, vendor and month.
    registry.view(QStringLiteral("廠商應付明細材料"), QStringLiteral(R"(
        SELECT h."入庫單號", h."日期", h."廠商代號", v."廠商簡稱", v."發票稅率", h."請款年月",
               d."材料代號", d."材料名稱", d."數量", d."單位", d."單價", d."小計", d."序"
        FROM "材料入庫明細" d
        JOIN "材料入庫資料" h ON h."入庫單號" = d."入庫單號"
        LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
        WHERE COALESCE(TRIM(h."廠商代號"), '') <> '')"));
}

} // namespace payables
