// Production details of an order kept beside the order record, and the
// work table the work tickets and outsourcing orders print from.

#include "orders/schema_parts.h"

namespace orders {

void registerDetailTables(db::SchemaRegistry& registry) {
    // Press runs. The dialog fills its grid from the first ten columns by
    // position, so they stay first and in this order.
    registry.table(QStringLiteral("訂單耗時"), QStringLiteral(R"sql(CREATE TABLE "訂單耗時" (
        "車別" TEXT,
        "上機日期" TEXT,
        "上機時間" TEXT,
        "下機時間" TEXT,
        "分" DOUBLE PRECISION,
        "耗時" TEXT,
        "台數" DOUBLE PRECISION,
        "經辦代號" TEXT,
        "經辦" TEXT,
        "備註" TEXT,
        "序" INTEGER,
        "訂單單號" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_訂單耗時_訂單單號_序" ON "訂單耗時" ("訂單單號", "序"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單耗時_上機日期" ON "訂單耗時" ("上機日期"))sql"));

    // The five remark lines a new order starts with; one row once saved.
    registry.table(QStringLiteral("訂單備註預設"), QStringLiteral(R"sql(CREATE TABLE "訂單備註預設" (
        "備註1" TEXT,
        "備註2" TEXT,
        "備註3" TEXT,
        "備註4" TEXT,
        "備註5" TEXT
    ))sql"));

    // Incoming paper, keyed by the order number or by the temporary key of an
    // order not saved yet. 令數 and 成品 are yes/no marks (1/0).
    registry.table(QStringLiteral("訂單來紙"), QStringLiteral(R"sql(CREATE TABLE "訂單來紙" (
        "訂單單號" TEXT,
        "令數" INTEGER,
        "成品" INTEGER,
        "用紙令數" DOUBLE PRECISION,
        "來紙放數" DOUBLE PRECISION,
        "成品數量" DOUBLE PRECISION,
        "開數" DOUBLE PRECISION,
        "台數" DOUBLE PRECISION,
        "單位" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單來紙_訂單單號" ON "訂單來紙" ("訂單單號"))sql"));

    // Ink-control plates of an order.
    registry.table(QStringLiteral("訂單墨控"), QStringLiteral(R"sql(CREATE TABLE "訂單墨控" (
        "訂單單號" TEXT,
        "序" INTEGER,
        "版號" TEXT,
        "最後異動日期" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_訂單墨控_訂單單號_序" ON "訂單墨控" ("訂單單號", "序"))sql"));

    // Print copy of the orders' outsourcing lines, emptied and refilled for
    // every work-ticket or outsourcing-order print; one per station.
    registry.workTable(QStringLiteral("訂單明細報表"), QStringLiteral(R"sql(CREATE TABLE "訂單明細報表" (
        "訂單單號" TEXT,
        "序" INTEGER,
        "項目" TEXT,
        "內容" TEXT,
        "數量" TEXT,
        "單位" TEXT,
        "單價" TEXT,
        "金額" TEXT,
        "廠商代號" TEXT,
        "廠商簡稱" TEXT
    ))sql"));
}

} // namespace orders
