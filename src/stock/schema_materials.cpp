// Material master with its running stock, and material issues.

#include "stock/schema_parts.h"

namespace stock {

void registerMaterialTables(db::SchemaRegistry& registry) {
    // Every field is text; 單價, 庫存數量 and 安全存量 hold the text of a number.
    registry.table(QStringLiteral("材料資料"), QStringLiteral(R"(CREATE TABLE "材料資料" (
        "材料代號" TEXT PRIMARY KEY,
        "材料名稱" TEXT,
        "建檔日期" TEXT,
        "單價" TEXT,
        "庫存數量" TEXT,
        "安全存量" TEXT,
        "單位" TEXT,
        "廠商代號" TEXT,
        "廠商簡稱" TEXT,
        "類別" TEXT,
        "備註" TEXT))"));
    addIndex(registry, "材料資料", {"廠商代號"});

    registry.table(QStringLiteral("材料出庫資料"), QStringLiteral(R"(CREATE TABLE "材料出庫資料" (
        "出庫單號" TEXT PRIMARY KEY,
        "日期" TEXT,
        "備註" TEXT))"));
    addIndex(registry, "材料出庫資料", {"日期"});

    // The load copies the first three fields into the grid in table order.
    registry.table(QStringLiteral("材料出庫明細"), QStringLiteral(R"(CREATE TABLE "材料出庫明細" (
        "材料代號" TEXT,
        "材料名稱" TEXT,
        "數量" TEXT,
        "序" INTEGER,
        "出庫單號" TEXT))"));
    addIndex(registry, "材料出庫明細", {"出庫單號"});
    addIndex(registry, "材料出庫明細", {"材料代號"});
    registry.documentKey(QStringLiteral("材料出庫資料"), QStringLiteral("出庫單號"), QStringLiteral("出庫單"),
                         {QStringLiteral("材料出庫明細")});

    // A material's code and name are copied into purchase and issue lines: a change
    // carries into them, and a delete is refused while they name it.
    const QString code = QStringLiteral("材料代號"), name = QStringLiteral("材料名稱");
    registry.codeMaster(QStringLiteral("材料資料"), code, QStringLiteral("材料"));
    for (const auto& [table, caption] : {std::pair{"材料入庫明細", "『採購作業系統』"},
                                         std::pair{"材料出庫明細", "『材料出庫作業』"}})
        registry.carrier({QStringLiteral("材料資料"), QString::fromUtf8(table), code, name,
                          db::CodeCarrier::RefusesDelete, QString::fromUtf8(caption)});
}

} // namespace stock
