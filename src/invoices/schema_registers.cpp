#include "invoices/schema.h"

namespace invoices {

// The registers of invoices issued to customers and received from vendors. The
// short names are copies kept in step by the customer and vendor masters.
void registerRegisterTables(db::SchemaRegistry& registry) {
    registry.table(QStringLiteral("客戶發票登錄"), QStringLiteral(R"sql(
        CREATE TABLE "客戶發票登錄" (
            "發票號碼" TEXT PRIMARY KEY,
            "發票日期" TEXT,
            "客戶代號" TEXT,
            "客戶簡稱" TEXT,
            "金額" DOUBLE PRECISION,
            "發票稅額" DOUBLE PRECISION,
            "發票總額" DOUBLE PRECISION,
            "說明" TEXT
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_客戶發票登錄_發票日期" ON "客戶發票登錄" ("發票日期"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_客戶發票登錄_客戶代號" ON "客戶發票登錄" ("客戶代號"))sql"));

    registry.table(QStringLiteral("廠商發票登錄"), QStringLiteral(R"sql(
        CREATE TABLE "廠商發票登錄" (
            "發票號碼" TEXT PRIMARY KEY,
            "發票日期" TEXT,
            "廠商代號" TEXT,
            "廠商簡稱" TEXT,
            "金額" DOUBLE PRECISION,
            "發票稅額" DOUBLE PRECISION,
            "發票總額" DOUBLE PRECISION,
            "說明" TEXT
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_廠商發票登錄_發票日期" ON "廠商發票登錄" ("發票日期"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_廠商發票登錄_廠商代號" ON "廠商發票登錄" ("廠商代號"))sql"));
    // A register's invoice number is its own, typed from the paper; no printed invoice's.
    for (const char* t : {"客戶發票登錄", "廠商發票登錄"})
        registry.notCarrier({}, QString::fromUtf8(t), QStringLiteral("an invoice number typed from the paper"),
                            QStringLiteral("發票號碼"));
}

} // namespace invoices
