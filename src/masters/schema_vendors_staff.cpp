#include "masters/schema.h"

namespace masters {

void registerVendorAndStaffTables(db::SchemaRegistry& registry) {
    // Vendors. Every column is text but the tax rate. The short name is checked for
    // repeats only when a vendor is added, so the database does not refuse one.
    registry.table(QStringLiteral("廠商資料"), QStringLiteral(R"sql(CREATE TABLE "廠商資料" (
        "廠商代號" TEXT PRIMARY KEY,
        "廠商簡稱" TEXT,
        "廠商全銜" TEXT,
        "建檔日期" TEXT,
        "付款方式" TEXT,
        "負責人" TEXT,
        "聯絡人" TEXT,
        "發票稅率" DOUBLE PRECISION,
        "電話1" TEXT,
        "電話2" TEXT,
        "結帳日" TEXT,
        "行動電話" TEXT,
        "傳真號碼" TEXT,
        "統一編號" TEXT,
        "郵遞區號" TEXT,
        "通訊地址" TEXT,
        "送貨地址1" TEXT,
        "送貨地址2" TEXT,
        "送貨地址3" TEXT,
        "EMAIL" TEXT,
        "備註" TEXT,
        "性質" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_廠商資料_廠商簡稱" ON "廠商資料" ("廠商簡稱"))sql"));

    // Staff members; the login finds the user's staff code by name.
    registry.table(QStringLiteral("業務資料"), QStringLiteral(R"sql(CREATE TABLE "業務資料" (
        "業務員代號" TEXT PRIMARY KEY,
        "業務員名稱" TEXT,
        "到職日期" TEXT,
        "身份證字號" TEXT,
        "出生日期" TEXT,
        "離職日期" TEXT,
        "聯絡人" TEXT,
        "電話1" TEXT,
        "電話2" TEXT,
        "行動電話" TEXT,
        "加保日期" TEXT,
        "退保日期" TEXT,
        "通訊地址" TEXT,
        "戶籍地址" TEXT,
        "EMAIL" TEXT,
        "備註" TEXT
    ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_業務資料_業務員名稱" ON "業務資料" ("業務員名稱"))sql"));
}

} // namespace masters
