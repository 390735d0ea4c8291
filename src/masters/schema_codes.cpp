#include "masters/schema.h"

namespace masters {

void registerCodeTables(db::SchemaRegistry& registry) {
    // The shop's own bank accounts.
    registry.table(QStringLiteral("銀行資料"), QStringLiteral(R"sql(CREATE TABLE "銀行資料" (
        "銀行代號" TEXT PRIMARY KEY,
        "銀行名稱" TEXT,
        "帳號" TEXT
    ))sql"));

    // Pick-list phrases; windows read one category at a time in code order.
    registry.table(QStringLiteral("片語資料"), QStringLiteral(R"sql(CREATE TABLE "片語資料" (
        "代號" TEXT PRIMARY KEY,
        "類別" TEXT,
        "內容" TEXT,
        "備註" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_片語資料_類別_代號" ON "片語資料" ("類別", "代號"))sql"));

    // Invoice product names with their default unit price.
    registry.table(QStringLiteral("品名資料"), QStringLiteral(R"sql(CREATE TABLE "品名資料" (
        "品名代號" TEXT PRIMARY KEY,
        "建檔日期" TEXT,
        "發票品名" TEXT,
        "單價" DOUBLE PRECISION,
        "備註" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_品名資料_發票品名" ON "品名資料" ("發票品名"))sql"));

    // One-row defaults: three footer remark lines, and the default quotation remark.
    registry.table(QStringLiteral("表尾備註預設"), QStringLiteral(R"sql(CREATE TABLE "表尾備註預設" (
        "備註1" TEXT,
        "備註2" TEXT,
        "備註3" TEXT
    ))sql"));
    registry.table(QStringLiteral("備註預設值"), QStringLiteral(R"sql(CREATE TABLE "備註預設值" (
        "備註" TEXT
    ))sql"));
    // The default remark of new quotations: one large box of lines, as the quotation's own.
    registry.linesText(QStringLiteral("備註預設值"), {QStringLiteral("備註")});
}

} // namespace masters
