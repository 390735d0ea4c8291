// Daily press work reports: one report per press, shift and day, with its run lines.

#include "production/schema_parts.h"

namespace production {

void registerPressReportTables(db::SchemaRegistry& registry) {
    // The three 機器保養 notes are the machine maintenance of the report.
    registry.table(QStringLiteral("工作日報資料"), QStringLiteral(R"(CREATE TABLE "工作日報資料" (
        "工作單號" TEXT PRIMARY KEY,
        "日期" TEXT,
        "車別" TEXT,
        "班別" TEXT,
        "機長代號" TEXT,
        "機長" TEXT,
        "金額" DOUBLE PRECISION,
        "另收金額" DOUBLE PRECISION,
        "下車數" DOUBLE PRECISION,
        "機器保養1" TEXT,
        "機器保養2" TEXT,
        "機器保養3" TEXT))"));
    addIndex(registry, "工作日報資料", {"日期"});

    registry.table(QStringLiteral("工作日報明細"), QStringLiteral(R"(CREATE TABLE "工作日報明細" (
        "工作單號" TEXT,
        "序" INTEGER,
        "訂單單號" TEXT,
        "正色" DOUBLE PRECISION,
        "反色" DOUBLE PRECISION,
        "台數" DOUBLE PRECISION,
        "數量" DOUBLE PRECISION,
        "單位" TEXT,
        "單價" DOUBLE PRECISION,
        "小計" DOUBLE PRECISION,
        "另收金額" DOUBLE PRECISION,
        "上機時間" TEXT,
        "下機時間" TEXT,
        "耗時分鐘數" DOUBLE PRECISION,
        "耗時" DOUBLE PRECISION,
        "下機車數" DOUBLE PRECISION,
        "備註" TEXT))"));
    addIndex(registry, "工作日報明細", {"工作單號"});
    addIndex(registry, "工作日報明細", {"訂單單號"});
    registry.documentKey(QStringLiteral("工作日報資料"), QStringLiteral("工作單號"), QStringLiteral("工作日報"),
                         {QStringLiteral("工作日報明細")});

    // Print copy of the lines, padded with blank rows to whole pages per report.
    registry.workTable(QStringLiteral("工作日報明細報表"), QStringLiteral(R"(CREATE TABLE "工作日報明細報表" (
        "訂單單號" TEXT,
        "正色" TEXT,
        "反色" TEXT,
        "台數" TEXT,
        "數量" TEXT,
        "單位" TEXT,
        "單價" TEXT,
        "小計" TEXT,
        "另收金額" TEXT,
        "上機時間" TEXT,
        "下機時間" TEXT,
        "耗時分鐘數" TEXT,
        "耗時" TEXT,
        "下機車數" TEXT,
        "備註" TEXT,
        "工作單號" TEXT,
        "序" INTEGER))"));

    // Report lines with their report, order and customer, for the detail list.
    registry.view(QStringLiteral("工作日報明細表"), QStringLiteral(R"(
        SELECT h."日期", h."車別", h."班別", o."客戶代號", d."訂單單號", d."序", c."客戶簡稱", o."印件名稱1",
               d."正色", d."反色", d."小計", d."另收金額", d."下機車數", h."工作單號"
        FROM "工作日報明細" d
        JOIN "工作日報資料" h ON h."工作單號" = d."工作單號"
        LEFT JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")"));
}

} // namespace production
