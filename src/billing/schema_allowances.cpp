#include "billing/schema.h"

namespace billing {

// Sales allowance certificates and the work table their print run fills.
void registerAllowanceTables(db::SchemaRegistry& registry) {
    // Seller (客戶…) and buyer (客戶…1) are copies taken when the certificate was entered.
    registry.table(QStringLiteral("折讓證明單資料"), QStringLiteral(R"sql(
        CREATE TABLE "折讓證明單資料" (
            "流水單號" TEXT PRIMARY KEY,
            "日期" TEXT,
            "客戶代號" TEXT,
            "客戶簡稱" TEXT,
            "客戶全銜" TEXT,
            "客戶地址" TEXT,
            "統一編號" TEXT,
            "客戶代號1" TEXT,
            "客戶簡稱1" TEXT,
            "客戶全銜1" TEXT,
            "客戶地址1" TEXT,
            "統一編號1" TEXT,
            "作業人員代號" TEXT,
            "作業人員" TEXT,
            "合計" DOUBLE PRECISION,
            "稅額合計" DOUBLE PRECISION
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_折讓證明單資料_日期" ON "折讓證明單資料" ("日期"))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_折讓證明單資料_作業人員代號" ON "折讓證明單資料" ("作業人員代號"))sql"));

    // The fourteen line fields come first and in this order: the window's grid
    // columns map onto them by position.
    registry.table(QStringLiteral("折讓證明單明細"), QStringLiteral(R"sql(
        CREATE TABLE "折讓證明單明細" (
            "聯式" TEXT,
            "年" TEXT,
            "月" TEXT,
            "日" TEXT,
            "字軌" TEXT,
            "號碼" TEXT,
            "品名" TEXT,
            "數量" DOUBLE PRECISION,
            "單價" DOUBLE PRECISION,
            "金額" DOUBLE PRECISION,
            "稅額" DOUBLE PRECISION,
            "應稅" TEXT,
            "零稅率" TEXT,
            "免稅" TEXT,
            "流水單號" TEXT,
            "序" INTEGER
        ))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_折讓證明單明細_流水單號" ON "折讓證明單明細" ("流水單號"))sql"));
    registry.documentKey(QStringLiteral("折讓證明單資料"), QStringLiteral("流水單號"), QStringLiteral("折讓證明單"),
                         {QStringLiteral("折讓證明單明細")});

    // The printed line slots: each certificate's lines padded with blank lines to five.
    registry.workTable(QStringLiteral("折讓證明單明細_tmp"), QStringLiteral(R"sql(
        CREATE TABLE "折讓證明單明細_tmp" (
            "聯式" TEXT,
            "年" TEXT,
            "月" TEXT,
            "日" TEXT,
            "字軌" TEXT,
            "號碼" TEXT,
            "品名" TEXT,
            "數量" DOUBLE PRECISION,
            "單價" DOUBLE PRECISION,
            "金額" DOUBLE PRECISION,
            "稅額" DOUBLE PRECISION,
            "應稅" TEXT,
            "零稅率" TEXT,
            "免稅" TEXT,
            "流水單號" TEXT,
            "序" INTEGER
        ))sql"));
}

} // namespace billing
