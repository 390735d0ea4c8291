#include "billing/receivable_ledger.h"
#include "billing/schema.h"
#include "db/db.h"

#include <QSqlRecord>

namespace billing {

namespace {

void registerReceiptViews(db::SchemaRegistry& registry) {
    registry.view(QStringLiteral("每月請款_印工"), MonthlyBillingSql(BilledWork::Printing, false));
    registry.view(QStringLiteral("每月請款_頭手"), MonthlyBillingSql(BilledWork::Contract, false));
    registry.view(QStringLiteral("每月請款_總價批價"), MonthlyBillingSql(BilledWork::TotalPriceBatch, false));
    registry.view(QStringLiteral("每月請款_明細批價"), MonthlyBillingSql(BilledWork::LineBatch, false));
    registry.view(QStringLiteral("訂單未銷明細"), ReceivableMonthsSql(false));
    // The customers billed in each month by any kind of billing, one row each.
    registry.view(QStringLiteral("每月請款"), QStringLiteral(R"sql(
        SELECT "客戶代號", "請款年月" FROM "每月請款_印工"
        UNION SELECT "客戶代號", "請款年月" FROM "每月請款_頭手"
        UNION SELECT "客戶代號", "請款年月" FROM "每月請款_總價批價"
        UNION SELECT "客戶代號", "請款年月" FROM "每月請款_明細批價")sql"));

    registry.view(QStringLiteral("收款銷帳明細表"), QStringLiteral(R"sql(
        SELECT r."銷帳單號", r."日期", r."客戶代號", c."客戶簡稱", r."支票號碼", r."支票金額", r."現金",
               r."到期日", r."入帳銀行", r."合計", r."請款年月", r."票面銀行", r."備註"
        FROM "收款銷帳資料" r
        LEFT JOIN "客戶資料" c ON c."客戶代號" = r."客戶代號")sql"));

    // Details still under a temporary key belong to no receipt and are left out.
    registry.view(QStringLiteral("收款銷帳折讓表"), QStringLiteral(R"sql(
        SELECT r."客戶代號", c."客戶簡稱", l."請款年月", a."單號", a."說明", a."金額",
               a."銷帳單號", a."銷帳序", a."序"
        FROM "收款銷帳折讓明細" a
        JOIN "收款銷帳資料" r ON r."銷帳單號" = a."銷帳單號"
        LEFT JOIN "收款銷帳明細" l ON l."銷帳單號" = a."銷帳單號" AND l."序" = a."銷帳序"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = r."客戶代號")sql"));
}

} // namespace

// Receipts with their write-off lines and allowance details, the receivable
// ledger per customer and billing month, and the work table of monthly billing.
void registerReceiptTables(db::SchemaRegistry& registry) {
    // 已兌現 and 會計科目代號 belong to the cheque cashing; the receipt save leaves them alone.
    registry.table(QStringLiteral("收款銷帳資料"), QStringLiteral(R"sql(
        CREATE TABLE "收款銷帳資料" (
            "銷帳單號" TEXT PRIMARY KEY,
            "客戶代號" TEXT,
            "日期" TEXT,
            "支票金額" DOUBLE PRECISION,
            "支票號碼" TEXT,
            "到期日" TEXT,
            "入帳銀行" TEXT,
            "現金" DOUBLE PRECISION,
            "合計" DOUBLE PRECISION,
            "請款年月" TEXT,
            "票面銀行" TEXT,
            "備註" TEXT,
            "收款未銷" DOUBLE PRECISION,
            "總未收款" DOUBLE PRECISION,
            "已兌現" TEXT,
            "會計科目代號" TEXT
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_收款銷帳資料_客戶代號" ON "收款銷帳資料" ("客戶代號"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_收款銷帳資料_日期" ON "收款銷帳資料" ("日期"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_收款銷帳資料_請款年月" ON "收款銷帳資料" ("請款年月"))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_收款銷帳資料_到期日" ON "收款銷帳資料" ("到期日"))sql"));

    // The window shows a line's fields by position, so the column order is fixed.
    // 應收金額 … 未收金額 are the month's figures as listed when the receipt was made;
    // 原本次沖帳 and 原折讓金額 are what the line last put on the ledger.
    // Keys of several columns are UNIQUE rather than PRIMARY KEY: the columns stay
    // nullable, so older data with a part missing still loads.
    registry.table(QStringLiteral("收款銷帳明細"), QStringLiteral(R"sql(
        CREATE TABLE "收款銷帳明細" (
            "請款年月" TEXT,
            "應收金額" DOUBLE PRECISION,
            "已收金額" DOUBLE PRECISION,
            "未收金額" DOUBLE PRECISION,
            "本次沖帳" DOUBLE PRECISION,
            "折讓金額" DOUBLE PRECISION,
            "折讓理由" TEXT,
            "原資料" TEXT,
            "原本次沖帳" DOUBLE PRECISION,
            "原折讓金額" DOUBLE PRECISION,
            "序" INTEGER,
            "銷帳單號" TEXT,
            "折讓表" TEXT,
            UNIQUE ("銷帳單號", "序")
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_收款銷帳明細_請款年月" ON "收款銷帳明細" ("請款年月"))sql"));

    // Before a new receipt is saved its details carry a temporary key in 銷帳單號.
    registry.table(QStringLiteral("收款銷帳折讓明細"), QStringLiteral(R"sql(
        CREATE TABLE "收款銷帳折讓明細" (
            "銷帳單號" TEXT,
            "銷帳序" INTEGER,
            "序" INTEGER,
            "單號" TEXT,
            "說明" TEXT,
            "金額" DOUBLE PRECISION,
            UNIQUE ("銷帳單號", "銷帳序", "序")
        ))sql"));
    registry.documentKey(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"), QStringLiteral("收款單"),
                         {QStringLiteral("收款銷帳明細"), QStringLiteral("收款銷帳折讓明細")});
    registry.notCarrier({}, QStringLiteral("收款銷帳折讓明細"),
                        QStringLiteral("the number of the allowance's document, as typed"), QStringLiteral("單號"));

    // The amount received per customer and billing month, allowances included; what
    // the month is billed before tax by printing work and by contract jobs; and what
    // is open of the customer's months up to this one with tax at 稅率. Every save that
    // bills or receives keeps them, so an earlier balance is one row's read.
    registry.table(QStringLiteral("請款銷帳單"), QStringLiteral(R"sql(
        CREATE TABLE "請款銷帳單" (
            "客戶代號" TEXT,
            "請款年月" TEXT,
            "已收金額" DOUBLE PRECISION,
            "印工合計" DOUBLE PRECISION DEFAULT 0,
            "頭手合計" DOUBLE PRECISION DEFAULT 0,
            "累計未收" DOUBLE PRECISION,
            "稅率" DOUBLE PRECISION,
            UNIQUE ("客戶代號", "請款年月")
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_請款銷帳單_請款年月" ON "請款銷帳單" ("請款年月"))sql"));
    registry.textFromStoredRows(
        QStringLiteral("請款銷帳單"),
        QStringLiteral("a customer's months, made from the documents billed in them"));

    // Billed totals per customer and month, refilled whole from the monthly billing
    // queries; one row per kind of billing.
    registry.workTable(QStringLiteral("收款銷帳資料_暫存"), QStringLiteral(R"sql(
        CREATE TABLE "收款銷帳資料_暫存" (
            "請款年月" TEXT,
            "客戶代號" TEXT,
            "總計" TEXT
        ))sql"));

    // The ledger rows whose figures or carried balance change, as the program worked them
    // out, while one statement writes them into the ledger.
    registry.workTable(QStringLiteral("請款銷帳單_月合計_暫存"), QStringLiteral(R"sql(
        CREATE TABLE "請款銷帳單_月合計_暫存" (
            "客戶代號" TEXT,
            "請款年月" TEXT,
            "印工合計" DOUBLE PRECISION,
            "頭手合計" DOUBLE PRECISION,
            "累計未收" DOUBLE PRECISION,
            "稅率" DOUBLE PRECISION,
            PRIMARY KEY ("客戶代號", "請款年月")
        ))sql"));

    registerReceiptViews(registry);
    // Version 5 brings the receivable views to databases made before them.
    registry.upgrade(5, QStringLiteral("應收檢視"), [] {});
    // Version 17 brings 每月請款 to databases made before it.
    registry.upgrade(17, QStringLiteral("每月請款檢視"), [] {});
    // The billed figures and the carried balance of the ledger rows. A release shipped
    // version 18 without them, and a database of a later program may hold them without
    // their defaults: the step brings the table to its declaration, whatever it holds,
    // and fills the figures.
    registry.upgrade(20, QStringLiteral("請款銷帳單的月合計與累計未收"), [&registry] {
        registry.conformTable(QStringLiteral("請款銷帳單"));
        StoreAllBilledFigures();
    });
}

} // namespace billing
