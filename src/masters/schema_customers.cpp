#include "masters/schema.h"

#include "db/db.h"

#include <utility>

namespace masters {

void registerCustomerTables(db::SchemaRegistry& registry) {
    // Customers. Every column is text but the tax rate; 現金折扣率 is a number kept as text.
    registry.table(QStringLiteral("客戶資料"), QStringLiteral(R"sql(CREATE TABLE "客戶資料" (
        "客戶代號" TEXT PRIMARY KEY,
        "客戶簡稱" TEXT,
        "客戶全銜" TEXT,
        "建檔日期" TEXT,
        "收款方式" TEXT,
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
        "排序" TEXT,
        "現金折扣率" TEXT,
        "公司" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_客戶資料_客戶簡稱" ON "客戶資料" ("客戶簡稱"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_客戶資料_排序" ON "客戶資料" ("排序", "客戶簡稱"))sql"));

    // The banks a customer pays from, in the order of 序; names may repeat.
    registry.table(QStringLiteral("客戶銀行資料"), QStringLiteral(R"sql(CREATE TABLE "客戶銀行資料" (
        "客戶代號" TEXT,
        "銀行名稱" TEXT,
        "序" INTEGER
    ))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_客戶銀行資料_客戶代號_序" ON "客戶銀行資料" ("客戶代號", "序"))sql"));

    // "0000" is the standard price list, not a real customer; pricing falls back to it,
    // and a price list needs a customer row of its code.
    registry.seed([] {
        // The other texts are empty rather than missing, as the customer form stores them.
        const QString e = QStringLiteral("");
        const std::pair<QString, QVariant> row[] = {
            {QStringLiteral("客戶代號"), QStringLiteral("0000")},
            {QStringLiteral("客戶簡稱"), QStringLiteral("標準")},
            {QStringLiteral("客戶全銜"), QStringLiteral("標準")},
            {QStringLiteral("建檔日期"), e},
            {QStringLiteral("收款方式"), e},
            {QStringLiteral("負責人"), e},
            {QStringLiteral("聯絡人"), e},
            {QStringLiteral("發票稅率"), 5.0},
            {QStringLiteral("電話1"), e},
            {QStringLiteral("電話2"), e},
            {QStringLiteral("結帳日"), QStringLiteral("31")},
            {QStringLiteral("行動電話"), e},
            {QStringLiteral("傳真號碼"), e},
            {QStringLiteral("統一編號"), e},
            {QStringLiteral("郵遞區號"), e},
            {QStringLiteral("通訊地址"), e},
            {QStringLiteral("送貨地址1"), e},
            {QStringLiteral("送貨地址2"), e},
            {QStringLiteral("送貨地址3"), e},
            {QStringLiteral("EMAIL"), e},
            {QStringLiteral("備註"), e},
            {QStringLiteral("排序"), e},
            {QStringLiteral("現金折扣率"), QStringLiteral("100")},
            {QStringLiteral("公司"), QStringLiteral("1")},
        };
        QStringList columns, marks;
        QVariantList values;
        for (const auto& [column, value] : row) {
            columns << db::ident(column);
            marks << QStringLiteral("?");
            values << value;
        }
        db::exec(QStringLiteral("INSERT INTO \"客戶資料\" (%1) VALUES (%2)")
                     .arg(columns.join(u','), marks.join(u',')),
                 values);
    });
}

} // namespace masters
