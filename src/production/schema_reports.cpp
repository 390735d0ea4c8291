// Work tables of the production reports.

#include "production/schema_parts.h"

namespace production {

void registerReportWorkTables(db::SchemaRegistry& registry) {
    // Extra charges (種類 "1-另收") and extra billing items ("2-收項") of the finished
    // orders being listed; rows are inserted by position, so the order is fixed.
    registry.workTable(QStringLiteral("每日完工明細_暫存"),
                       QStringLiteral(R"(CREATE TABLE "每日完工明細_暫存" (
        "訂單單號" TEXT,
        "種類" TEXT,
        "序" INTEGER,
        "內容" TEXT,
        "正色" DOUBLE PRECISION,
        "反色" DOUBLE PRECISION,
        "台數" DOUBLE PRECISION,
        "數量" DOUBLE PRECISION,
        "單位" TEXT,
        "單價" DOUBLE PRECISION,
        "小計" DOUBLE PRECISION))"));
}

} // namespace production
