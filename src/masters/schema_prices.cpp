#include "masters/schema.h"

namespace masters {

void registerPriceTables(db::SchemaRegistry& registry) {
    // One price list per customer; "0000" is the standard list.
    registry.table(QStringLiteral("客戶單價資料"), QStringLiteral(R"sql(CREATE TABLE "客戶單價資料" (
        "客戶代號" TEXT PRIMARY KEY,
        "客戶簡稱" TEXT
    ))sql"));

    // Price bands. The first six columns are, in this order, the six columns of the
    // price sheet (lines are read whole into it). Quantities and prices are number texts.
    registry.table(QStringLiteral("客戶單價明細"), QStringLiteral(R"sql(CREATE TABLE "客戶單價明細" (
        "印刷尺寸" TEXT,
        "種類" TEXT,
        "數量1" TEXT,
        "數量2" TEXT,
        "單價" TEXT,
        "說明" TEXT,
        "序" INTEGER,
        "客戶代號" TEXT
    ))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_客戶單價明細_客戶代號_序" ON "客戶單價明細" ("客戶代號", "序"))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_客戶單價明細_客戶代號_印刷尺寸_種類" ON "客戶單價明細" ("客戶代號", "印刷尺寸", "種類"))sql"));

    // A band an older release wrote for an empty size or kind held NULL there (an order of
    // no 開數 priced and written back), which no lookup by the empty text matched: it reads ''
    // as the program now writes it.
    registry.upgrade(21, QStringLiteral("客戶單價明細的空白文字"), [] {
        db::emptyTextsForNull(QStringLiteral("客戶單價明細"),
                              {QStringLiteral("印刷尺寸"), QStringLiteral("種類")});
    });

    // The price-list roster reads one row per price line with its customer.
    registry.view(QStringLiteral("客戶單價明細表"), QStringLiteral(R"sql(
        SELECT h."客戶代號", h."客戶簡稱", d."印刷尺寸", d."種類", d."數量1", d."數量2", d."單價", d."說明", d."序"
        FROM "客戶單價資料" h JOIN "客戶單價明細" d ON d."客戶代號" = h."客戶代號")sql"));
}

} // namespace masters
