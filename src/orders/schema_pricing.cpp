// Pricing of an order: printing work, extra charges, the contract job with its
// item lines, and the billing lines the statements print.

#include "orders/schema_parts.h"

namespace orders {

void registerPricingTables(db::SchemaRegistry& registry) {
    // Billing lines. 類別 "訂單", "另收" or "收項"; the writers keep
    // (訂單單號, 類別, 序) unique by replacing a category's lines as a whole.
    registry.table(QStringLiteral("請款明細表"), QStringLiteral(R"sql(CREATE TABLE "請款明細表" (
        "訂單單號" TEXT,
        "類別" TEXT,
        "列印順序" TEXT,
        "序" INTEGER,
        "品名" TEXT,
        "數量" TEXT,
        "單位" TEXT,
        "單價" TEXT,
        "正反色" TEXT,
        "台數" TEXT,
        "小計" TEXT
    ))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_請款明細表_訂單單號_類別_序" ON "請款明細表" ("訂單單號", "類別", "序"))sql"));
    registry.textFromStoredRows(
        QStringLiteral("請款明細表"),
        QStringLiteral("copies of the texts of the order, its charges and its contract work, "
                       "judged where the same save writes them"));

    // Printing-work pricing, one row per priced order; readers take the first
    // row, so older data with a second row still loads.
    registry.table(QStringLiteral("訂單印工"), QStringLiteral(R"sql(CREATE TABLE "訂單印工" (
        "訂單單號" TEXT,
        "正色" DOUBLE PRECISION,
        "反色" DOUBLE PRECISION,
        "台數" DOUBLE PRECISION,
        "計價數量1" TEXT,
        "計價數量2" TEXT,
        "單價" TEXT,
        "印工小計" DOUBLE PRECISION,
        "請款年月" TEXT,
        "發票號碼" TEXT,
        "原台數" DOUBLE PRECISION,
        "顯示原台數" TEXT,
        "送貨日期" TEXT,
        "送貨代號" TEXT,
        "送貨名稱" TEXT,
        "送貨地址" TEXT,
        "送貨數量" TEXT,
        "送貨單位" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單印工_訂單單號" ON "訂單印工" ("訂單單號"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單印工_請款年月" ON "訂單印工" ("請款年月"))sql"));
    registry.notCarrier({}, QStringLiteral("訂單印工"), QStringLiteral("the invoice number typed with the pricing"),
                        QStringLiteral("發票號碼"));
    // The order history reads an order's pricing rows for their month and price alone:
    // from this index, without the table (version 19; IF NOT EXISTS, as an upgrade may
    // meet it made already).
    registry.index(
        QStringLiteral(
            R"sql(CREATE INDEX IF NOT EXISTS "ix_訂單印工_訂單單號_請款年月_單價" ON "訂單印工" ("訂單單號", "請款年月", "單價"))sql"),
        19);

    // Extra charges 1 and 2. The windows load the leading columns by position.
    registry.table(QStringLiteral("訂單收項"), QStringLiteral(R"sql(CREATE TABLE "訂單收項" (
        "品名" TEXT,
        "數量" DOUBLE PRECISION,
        "單位" TEXT,
        "單價" DOUBLE PRECISION,
        "小計" DOUBLE PRECISION,
        "序" INTEGER,
        "訂單單號" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_訂單收項_訂單單號_序" ON "訂單收項" ("訂單單號", "序"))sql"));

    registry.table(QStringLiteral("訂單另收"), QStringLiteral(R"sql(CREATE TABLE "訂單另收" (
        "內容" TEXT,
        "正色" DOUBLE PRECISION,
        "反色" DOUBLE PRECISION,
        "台數" DOUBLE PRECISION,
        "數量" DOUBLE PRECISION,
        "單位" TEXT,
        "單價" DOUBLE PRECISION,
        "小計" DOUBLE PRECISION,
        "序" INTEGER,
        "訂單單號" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_訂單另收_訂單單號_序" ON "訂單另收" ("訂單單號", "序"))sql"));

    // The contract job (finishing work done by vendors): its header, one row
    // per order, and its item lines, each with the vendor and payable month.
    registry.table(QStringLiteral("訂單頭手"), QStringLiteral(R"sql(CREATE TABLE "訂單頭手" (
        "訂單單號" TEXT,
        "業務員代號" TEXT,
        "印件名稱" TEXT,
        "數量" DOUBLE PRECISION,
        "單位" TEXT,
        "單價" DOUBLE PRECISION,
        "小計" DOUBLE PRECISION,
        "完成尺寸" TEXT,
        "備註" TEXT,
        "請款年月" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單頭手_訂單單號" ON "訂單頭手" ("訂單單號"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單頭手_請款年月" ON "訂單頭手" ("請款年月"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_訂單頭手_業務員代號" ON "訂單頭手" ("業務員代號"))sql"));

    registry.table(QStringLiteral("訂單明細"), QStringLiteral(R"sql(CREATE TABLE "訂單明細" (
        "訂單單號" TEXT,
        "序" INTEGER,
        "項目" TEXT,
        "內容" TEXT,
        "數量" DOUBLE PRECISION,
        "單位" TEXT,
        "單價" DOUBLE PRECISION,
        "金額" DOUBLE PRECISION,
        "廠商代號" TEXT,
        "廠商簡稱" TEXT,
        "請款年月" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_訂單明細_訂單單號_序" ON "訂單明細" ("訂單單號", "序"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單明細_廠商代號" ON "訂單明細" ("廠商代號"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單明細_請款年月" ON "訂單明細" ("請款年月"))sql"));

    // Per-line and total-price pricing rows of orders, known only by the order
    // and customer they carry: an order or customer with rows here is not deleted.
    registry.table(QStringLiteral("批價作業"), QStringLiteral(R"sql(CREATE TABLE "批價作業" (
        "訂單單號" TEXT,
        "客戶代號" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_批價作業_訂單單號" ON "批價作業" ("訂單單號"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_批價作業_客戶代號" ON "批價作業" ("客戶代號"))sql"));

    registry.table(QStringLiteral("總價批價作業"), QStringLiteral(R"sql(CREATE TABLE "總價批價作業" (
        "訂單單號" TEXT,
        "客戶代號" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_總價批價作業_訂單單號" ON "總價批價作業" ("訂單單號"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_總價批價作業_客戶代號" ON "總價批價作業" ("客戶代號"))sql"));
    for (const char16_t* t : {u"批價作業", u"總價批價作業"})
        registry.textFromStoredRows(QString::fromUtf16(t),
                                    QStringLiteral("older data only: no window writes them"));
}

} // namespace orders
