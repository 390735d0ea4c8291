// Purchases and material receipts.

#include "stock/schema_parts.h"

namespace stock {

void registerPurchaseTables(db::SchemaRegistry& registry) {
    // The conversion copies rows by position: 請款年月 must stay at position 7.
    registry.table(QStringLiteral("材料入庫資料"), QStringLiteral(R"(CREATE TABLE "材料入庫資料" (
        "入庫單號" TEXT PRIMARY KEY,
        "日期" TEXT,
        "廠商代號" TEXT,
        "聯絡電話" TEXT,
        "業務員代號" TEXT,
        "業務員名稱" TEXT,
        "發票號碼" TEXT,
        "請款年月" TEXT,
        "備註" TEXT,
        "合計" DOUBLE PRECISION,
        "稅額" DOUBLE PRECISION,
        "總計" DOUBLE PRECISION,
        "借方會計科目" TEXT,
        "借方科目名稱" TEXT,
        "貸方會計科目" TEXT,
        "貸方科目名稱" TEXT))"));
    addIndex(registry, "材料入庫資料", {"日期"});
    addIndex(registry, "材料入庫資料", {"廠商代號"});
    addIndex(registry, "材料入庫資料", {"請款年月"});
    addIndex(registry, "材料入庫資料", {"業務員代號"});
    registry.notCarrier({}, QStringLiteral("材料入庫資料"), QStringLiteral("the vendor's invoice number, typed"),
                        QStringLiteral("發票號碼"));

    // The display copies the first six fields into the grid in table order.
    registry.table(QStringLiteral("材料入庫明細"), QStringLiteral(R"(CREATE TABLE "材料入庫明細" (
        "材料代號" TEXT,
        "材料名稱" TEXT,
        "數量" TEXT,
        "單位" TEXT,
        "單價" TEXT,
        "小計" TEXT,
        "序" INTEGER,
        "入庫單號" TEXT))"));
    addIndex(registry, "材料入庫明細", {"入庫單號"});
    registry.documentKey(QStringLiteral("材料入庫資料"), QStringLiteral("入庫單號"), QStringLiteral("入庫單"),
                         {QStringLiteral("材料入庫明細")});
    addIndex(registry, "材料入庫明細", {"材料代號"});

    // Purchase-order print: each chosen purchase's lines padded with blank rows to whole pages.
    registry.workTable(QStringLiteral("材料入庫明細報表"), QStringLiteral(R"(CREATE TABLE "材料入庫明細報表" (
        "入庫單號" TEXT,
        "序" INTEGER,
        "材料代號" TEXT,
        "材料名稱" TEXT,
        "數量" TEXT,
        "單位" TEXT,
        "單價" TEXT,
        "小計" TEXT))"));
}

} // namespace stock
