// Paper and plate receiving against orders, and the ink-control file register.

#include "production/schema_parts.h"

namespace production {

void registerReceivingTables(db::SchemaRegistry& registry) {
    registry.table(QStringLiteral("收紙收版資料"), QStringLiteral(R"(CREATE TABLE "收紙收版資料" (
        "單號" TEXT PRIMARY KEY,
        "日期" TEXT))"));
    addIndex(registry, "收紙收版資料", {"日期"});

    // The fifteen fields up to 備註 are the grid's columns in order; the load relies on it.
    registry.table(QStringLiteral("收紙收版明細"), QStringLiteral(R"(CREATE TABLE "收紙收版明細" (
        "訂單單號" TEXT,
        "客戶代號" TEXT,
        "客戶簡稱" TEXT,
        "客戶單號" TEXT,
        "印件名稱" TEXT,
        "紙品名稱" TEXT,
        "磅數" TEXT,
        "來紙尺寸" TEXT,
        "令數" TEXT,
        "張數" TEXT,
        "紙到" TEXT,
        "版到" TEXT,
        "看印" TEXT,
        "不合" TEXT,
        "備註" TEXT,
        "單號" TEXT,
        "序" INTEGER))"));
    addIndex(registry, "收紙收版明細", {"單號"});
    addIndex(registry, "收紙收版明細", {"訂單單號"});
    addIndex(registry, "收紙收版明細", {"客戶代號"});
    registry.documentKey(QStringLiteral("收紙收版資料"), QStringLiteral("單號"), QStringLiteral("收紙收版單"),
                         {QStringLiteral("收紙收版明細")});

    // Open orders and free lines gathered for a new receiving record.
    registry.workTable(QStringLiteral("收紙收版明細_暫存"),
                       QStringLiteral(R"(CREATE TABLE "收紙收版明細_暫存" (
        "訂單單號" TEXT,
        "客戶代號" TEXT,
        "客戶簡稱" TEXT,
        "客戶單號" TEXT,
        "印件名稱" TEXT,
        "紙品名稱" TEXT,
        "磅數" TEXT,
        "來紙尺寸" TEXT,
        "令數" TEXT,
        "張數" TEXT,
        "紙到" TEXT,
        "版到" TEXT,
        "看印" TEXT,
        "不合" TEXT))"));

    // Receiving sheets of 15 rows. The receiving lines carry no 版別, 版數, 說明 or
    // 確認, so those stay empty on real lines.
    registry.workTable(QStringLiteral("收紙收版明細報表"), QStringLiteral(R"(CREATE TABLE "收紙收版明細報表" (
        "單號" TEXT,
        "訂單單號" TEXT,
        "版別" TEXT,
        "版數" TEXT,
        "說明" TEXT,
        "確認" TEXT,
        "序" INTEGER))"));

    registry.table(QStringLiteral("墨控檔案"), QStringLiteral(R"(CREATE TABLE "墨控檔案" (
        "單號" TEXT PRIMARY KEY,
        "客戶代號" TEXT,
        "印件名稱" TEXT))"));
    addIndex(registry, "墨控檔案", {"客戶代號"});
    registry.notCarrier({}, QStringLiteral("墨控檔案"), QStringLiteral("the file's own number"),
                        QStringLiteral("單號"));
}

} // namespace production
