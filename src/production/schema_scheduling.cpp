// Press schedules: one header per schedule and one line per confirmed sheet row.

#include "production/schema_parts.h"

namespace production {

void registerSchedulingTables(db::SchemaRegistry& registry) {
    registry.table(QStringLiteral("排程資料"), QStringLiteral(R"(CREATE TABLE "排程資料" (
        "排程單號" TEXT PRIMARY KEY,
        "排程日期" TEXT))"));
    addIndex(registry, "排程資料", {"排程日期"});

    // 訂單序 and 排序 are numbers so the load can sort by them; 序 is the sheet row.
    registry.table(QStringLiteral("排程明細"), QStringLiteral(R"(CREATE TABLE "排程明細" (
        "排程單號" TEXT,
        "序" INTEGER,
        "訂單單號" TEXT,
        "訂單序" DOUBLE PRECISION,
        "排序" DOUBLE PRECISION,
        "完工" TEXT,
        "說明" TEXT,
        "廠商代號" TEXT,
        "廠商簡稱" TEXT,
        "預交日期" TEXT))"));
    addIndex(registry, "排程明細", {"排程單號"});
    addIndex(registry, "排程明細", {"訂單單號"});
    addIndex(registry, "排程明細", {"廠商代號"});
}

} // namespace production
