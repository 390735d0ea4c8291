#include "billing/schema.h"

namespace billing {

// Billing-statement settings, the standing remark and the notes per customer and month.
void registerStatementTables(db::SchemaRegistry& registry) {
    // One row; the readers fall back to their defaults when it has none.
    registry.table(QStringLiteral("請款單設定"), QStringLiteral(R"sql(
        CREATE TABLE "請款單設定" (
            "設定" TEXT,
            "設定1" TEXT,
            "上邊界" TEXT,
            "下邊界" TEXT
        ))sql"));

    // One row: the remark printed under every statement.
    registry.table(QStringLiteral("請款備註預設"), QStringLiteral(R"sql(
        CREATE TABLE "請款備註預設" (
            "備註" TEXT
        ))sql"));

    // 請款年月 and 說明 come first: the notes dialog shows the columns in table order.
    registry.table(QStringLiteral("客戶請款說明"), QStringLiteral(R"sql(
        CREATE TABLE "客戶請款說明" (
            "請款年月" TEXT,
            "說明" TEXT,
            "客戶代號" TEXT,
            UNIQUE ("客戶代號", "請款年月")
        ))sql"));
}

} // namespace billing
