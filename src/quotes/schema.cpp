#include "quotes/schema.h"

namespace quotes {

// Quotations, their lines and the print work table.
void registerSchema(db::SchemaRegistry& registry) {
    // 報價單號: five digits of ROC year and month and a four-digit serial.
    registry.table(QStringLiteral("報價作業"), QStringLiteral(R"sql(
        CREATE TABLE "報價作業" (
            "報價單號" TEXT PRIMARY KEY,
            "報價日期" TEXT,
            "成交" TEXT,
            "客戶代號" TEXT,
            "聯絡電話" TEXT,
            "傳真電話" TEXT,
            "聯絡人" TEXT,
            "印件名稱" TEXT,
            "成品規格" TEXT,
            "數量" DOUBLE PRECISION,
            "成交單價" DOUBLE PRECISION,
            "成交總價" DOUBLE PRECISION,
            "合計" DOUBLE PRECISION,
            "稅額" DOUBLE PRECISION,
            "總計" DOUBLE PRECISION,
            "備註" TEXT
        ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_報價作業_報價日期" ON "報價作業" ("報價日期"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_報價作業_客戶代號" ON "報價作業" ("客戶代號"))sql"));
    // The remark is the quotation's page of lines.
    registry.linesText(QStringLiteral("報價作業"), {QStringLiteral("備註")});

    // Lines are inserted by position and shown in table order: the order is fixed.
    registry.table(QStringLiteral("報價明細"), QStringLiteral(R"sql(
        CREATE TABLE "報價明細" (
            "內容" TEXT,
            "規格" TEXT,
            "數量" DOUBLE PRECISION,
            "單位" TEXT,
            "單價" DOUBLE PRECISION,
            "金額" DOUBLE PRECISION,
            "序" INTEGER,
            "報價單號" TEXT
        ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_報價明細_報價單號" ON "報價明細" ("報價單號"))sql"));
    registry.documentKey(QStringLiteral("報價作業"), QStringLiteral("報價單號"), QStringLiteral("報價單"),
                         {QStringLiteral("報價明細")});

    // The lines of the quotations being printed, padded to whole pages of 15.
    registry.workTable(QStringLiteral("報價單"), QStringLiteral(R"sql(
        CREATE TABLE "報價單" (
            "報價單號" TEXT,
            "序" INTEGER,
            "內容" TEXT,
            "規格" TEXT,
            "數量" TEXT,
            "單位" TEXT,
            "單價" TEXT,
            "金額" TEXT
        ))sql"));
}

} // namespace quotes
