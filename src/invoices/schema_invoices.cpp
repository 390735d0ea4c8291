#include "invoices/schema.h"

#include "db/db.h"

#include <QSqlRecord>

namespace invoices {

void AddMarginStationColumn() {
    if (!db::connection().record(QStringLiteral("發票設定")).contains(QStringLiteral("工作站")))
        db::execRaw(db::dialect(QStringLiteral(R"sql(ALTER TABLE "發票設定" ADD COLUMN "工作站" TEXT)sql")));
}

// Uniform invoices, their number ranges per period, the print margins and the
// work tables of the print run, the number list and the turnover totals.
void registerInvoiceTables(db::SchemaRegistry& registry) {
    // 建檔日期 is a 9-character ROC date "YYY-MM-DD", 發票月份 the period YYYMMmm.
    registry.table(QStringLiteral("發票列印作業"), QStringLiteral(R"sql(
        CREATE TABLE "發票列印作業" (
            "發票號碼" TEXT PRIMARY KEY,
            "建檔日期" TEXT,
            "發票月份" TEXT,
            "建檔時間" TEXT,
            "客戶代號" TEXT,
            "統一編號" TEXT,
            "課稅別" TEXT,
            "作廢" TEXT,
            "合計" DOUBLE PRECISION,
            "稅額" DOUBLE PRECISION,
            "總計" DOUBLE PRECISION,
            "備註1" TEXT,
            "備註2" TEXT,
            "備註3" TEXT,
            "請款年月" TEXT,
            "內稅" TEXT,
            "列印" TEXT
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_發票列印作業_發票月份" ON "發票列印作業" ("發票月份"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_發票列印作業_建檔日期" ON "發票列印作業" ("建檔日期"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_發票列印作業_客戶代號" ON "發票列印作業" ("客戶代號"))sql"));

    // The first five columns are the sheet's columns, in order.
    registry.table(QStringLiteral("發票明細"), QStringLiteral(R"sql(
        CREATE TABLE "發票明細" (
            "品名代號" TEXT,
            "發票品名" TEXT,
            "數量" DOUBLE PRECISION,
            "單價" DOUBLE PRECISION,
            "金額" DOUBLE PRECISION,
            "序" INTEGER,
            "發票號碼" TEXT
        ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_發票明細_發票號碼" ON "發票明細" ("發票號碼"))sql"));
    registry.documentKey(QStringLiteral("發票列印作業"), QStringLiteral("發票號碼"), QStringLiteral("發票"),
                         {QStringLiteral("發票明細")});

    // A period may hold several ranges, duplicates included. 序 keeps the order in
    // which the editor wrote them: a period's first range is where numbering starts,
    // and a table has no stored order of its own.
    registry.table(QStringLiteral("發票月份資料"), QStringLiteral(R"sql(
        CREATE TABLE "發票月份資料" (
            "發票月份" TEXT,
            "發票號碼" TEXT,
            "序" INTEGER
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_發票月份資料_發票月份" ON "發票月份資料" ("發票月份"))sql"));
    registry.notCarrier({}, QStringLiteral("發票月份資料"), QStringLiteral("a range's first number"),
                        QStringLiteral("發票號碼"));

    // Margins in twips and the layout family ("1" or "2"), one row per station:
    // the pre-printed form sits differently in each station's printer. A row
    // without a station is an older database's shared setting.
    registry.table(QStringLiteral("發票設定"), QStringLiteral(R"sql(
        CREATE TABLE "發票設定" (
            "上邊界" TEXT,
            "左邊界" TEXT,
            "作業系統" TEXT,
            "工作站" TEXT
        ))sql"));
    registry.upgrade(kInvoiceMarginStationVersion, QStringLiteral("發票邊界的工作站欄位"), AddMarginStationColumn);

    // The lines of the invoices being printed, padded with blank rows to whole forms.
    registry.workTable(QStringLiteral("發票明細報表"), QStringLiteral(R"sql(
        CREATE TABLE "發票明細報表" (
            "發票號碼" TEXT,
            "序" INTEGER,
            "品名代號" TEXT,
            "發票品名" TEXT,
            "數量" TEXT,
            "單價" TEXT,
            "金額" TEXT
        ))sql"));

    // One row per number of the listed period; a blank number has 建檔日期 "9999999".
    registry.workTable(QStringLiteral("發票列印作業報表"), QStringLiteral(R"sql(
        CREATE TABLE "發票列印作業報表" (
            "發票號碼" TEXT,
            "建檔日期" TEXT,
            "建檔時間" TEXT,
            "發票月份" TEXT,
            "客戶代號" TEXT,
            "統一編號" TEXT,
            "作廢" TEXT,
            "課稅別" TEXT,
            "合計" DOUBLE PRECISION,
            "稅額" DOUBLE PRECISION,
            "總計" DOUBLE PRECISION
        ))sql"));

    // The period of the last number list: its year and its two months ("07-08").
    registry.workTable(QStringLiteral("發票明細表"), QStringLiteral(R"sql(
        CREATE TABLE "發票明細表" (
            "年" TEXT,
            "月份" TEXT
        ))sql"));

    // The invoices of the turnover totals, filled by one insert in this column order.
    registry.workTable(QStringLiteral("發票列印作業_tmp"), QStringLiteral(R"sql(
        CREATE TABLE "發票列印作業_tmp" (
            "客戶代號" TEXT,
            "客戶統編" TEXT,
            "合計" DOUBLE PRECISION,
            "稅額" DOUBLE PRECISION,
            "總計" DOUBLE PRECISION,
            "發票月份" TEXT
        ))sql"));
}

} // namespace invoices
