#include "accounting/schema.h"

namespace accounting {

// Chart of accounts, account classes and summary phrases.
void registerAccountTables(db::SchemaRegistry& registry) {
    // 科目分類 is the class description copied from 科目分類資料 when the account
    // is saved; it is not kept in step with later changes of the class.
    registry.table(QStringLiteral("會計科目資料"), QStringLiteral(R"sql(
        CREATE TABLE "會計科目資料" (
            "會計科目" TEXT PRIMARY KEY,
            "科目名稱" TEXT,
            "分類代號" TEXT,
            "科目分類" TEXT,
            "借貸" TEXT
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_會計科目資料_分類代號" ON "會計科目資料" ("分類代號"))sql"));

    registry.table(QStringLiteral("科目分類資料"), QStringLiteral(R"sql(
        CREATE TABLE "科目分類資料" (
            "分類代號" TEXT PRIMARY KEY,
            "分類說明" TEXT
        ))sql"));

    registry.table(QStringLiteral("摘要資料"), QStringLiteral(R"sql(
        CREATE TABLE "摘要資料" (
            "代號" TEXT PRIMARY KEY,
            "摘要說明" TEXT,
            "備註" TEXT
        ))sql"));
    // The summary lookup searches and sorts by the phrase.
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_摘要資料_摘要說明" ON "摘要資料" ("摘要說明"))sql"));
}

} // namespace accounting
