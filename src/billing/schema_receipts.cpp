#include "billing/schema.h"

namespace billing {

namespace {

// Columns shared by the four monthly billing views.
QString monthlyBillingSelect(const QString& totalsSql) {
    // Tax is taken once on the month's total at the customer's rate, as the
    // statement prints it, so a statement's 總計 and the receivable agree.
    return QStringLiteral(R"sql(
        SELECT s."請款年月", s."客戶代號", c."客戶簡稱", c."客戶全銜", c."電話1", c."聯絡人", c."統一編號",
               s."合計",
               tax(s."合計", COALESCE(c."發票稅率", 0)) AS "稅額",
               s."合計" + tax(s."合計", COALESCE(c."發票稅率", 0)) AS "總計"
        FROM (%1) s
        LEFT JOIN "客戶資料" c ON c."客戶代號" = s."客戶代號")sql")
        .arg(totalsSql);
}

void registerReceiptViews(db::SchemaRegistry& registry) {
    // Printing work: every billing line of an order, in the billing month of its
    // printing-work pricing; batch-priced orders (印工批價 "Y") are billed elsewhere.
    registry.view(QStringLiteral("每月請款_印工"), monthlyBillingSelect(QStringLiteral(R"sql(
        SELECT p."請款年月", o."客戶代號", SUM(val(b."小計")) AS "合計"
        FROM "訂單作業" o
        JOIN (SELECT "訂單單號", MIN("請款年月") AS "請款年月" FROM "訂單印工"
              WHERE COALESCE(TRIM("請款年月"), '') <> '' GROUP BY "訂單單號") p
          ON p."訂單單號" = o."訂單單號"
        JOIN "請款明細表" b ON b."訂單單號" = o."訂單單號"
        WHERE COALESCE(o."印工批價", '') <> 'Y'
        GROUP BY p."請款年月", o."客戶代號")sql")));

    // Finishing work: the job header of an order carries its own billing month.
    registry.view(QStringLiteral("每月請款_頭手"), monthlyBillingSelect(QStringLiteral(R"sql(
        SELECT h."請款年月", o."客戶代號", SUM(COALESCE(h."小計", 0)) AS "合計"
        FROM "訂單頭手" h
        JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號"
        WHERE COALESCE(TRIM(h."請款年月"), '') <> ''
        GROUP BY h."請款年月", o."客戶代號")sql")));

    // Batch pricing keeps no tables of its own yet: the two views hold no rows.
    const QString none = QStringLiteral(R"sql(
        SELECT CAST(NULL AS TEXT) AS "請款年月", CAST(NULL AS TEXT) AS "客戶代號",
               CAST(0 AS DOUBLE PRECISION) AS "合計"
        WHERE 1 = 0)sql");
    registry.view(QStringLiteral("每月請款_總價批價"), monthlyBillingSelect(none));
    registry.view(QStringLiteral("每月請款_明細批價"), monthlyBillingSelect(none));

    // Billed and received per customer and month: a month with receipts and no
    // billing shows too, and an overpaid one has a negative 未收金額.
    registry.view(QStringLiteral("訂單未銷明細"), QStringLiteral(R"sql(
        SELECT k."客戶代號", c."客戶簡稱", k."請款年月",
               SUM(k."合計") AS "合計", SUM(k."應收") AS "應收金額", SUM(k."已收") AS "已收金額",
               SUM(k."應收") - SUM(k."已收") AS "未收金額"
        FROM (SELECT "客戶代號", "請款年月", "合計", "總計" AS "應收", CAST(0 AS DOUBLE PRECISION) AS "已收"
              FROM "每月請款_印工"
              UNION ALL
              SELECT "客戶代號", "請款年月", "合計", "總計", 0 FROM "每月請款_頭手"
              UNION ALL
              SELECT "客戶代號", "請款年月", "合計", "總計", 0 FROM "每月請款_總價批價"
              UNION ALL
              SELECT "客戶代號", "請款年月", "合計", "總計", 0 FROM "每月請款_明細批價"
              UNION ALL
              SELECT "客戶代號", "請款年月", 0, 0, COALESCE("已收金額", 0) FROM "請款銷帳單") k
        LEFT JOIN "客戶資料" c ON c."客戶代號" = k."客戶代號"
        GROUP BY k."客戶代號", c."客戶簡稱", k."請款年月")sql"));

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

    // The amount received per customer and billing month, allowances included.
    registry.table(QStringLiteral("請款銷帳單"), QStringLiteral(R"sql(
        CREATE TABLE "請款銷帳單" (
            "客戶代號" TEXT,
            "請款年月" TEXT,
            "已收金額" DOUBLE PRECISION,
            UNIQUE ("客戶代號", "請款年月")
        ))sql"));
    registry.index(
        QStringLiteral(R"sql(CREATE INDEX "ix_請款銷帳單_請款年月" ON "請款銷帳單" ("請款年月"))sql"));

    // Billed totals per customer and month, refilled whole from the monthly billing
    // queries; one row per kind of billing.
    registry.workTable(QStringLiteral("收款銷帳資料_暫存"), QStringLiteral(R"sql(
        CREATE TABLE "收款銷帳資料_暫存" (
            "請款年月" TEXT,
            "客戶代號" TEXT,
            "總計" TEXT
        ))sql"));

    registerReceiptViews(registry);
    // Version 4 brings the receivable views to databases made before them.
    registry.upgrade(4, [] {});
}

} // namespace billing
