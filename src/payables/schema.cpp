#include "payables/schema.h"

#include "db/db.h"

#include <QStringList>
#include <initializer_list>

namespace payables {

void registerDetailViews(db::SchemaRegistry& registry); // schema_detail.cpp

namespace {

// CREATE INDEX "ix_<table>_<columns>" ON "<table>" (<columns>).
void addIndex(db::SchemaRegistry& registry, const char* table, std::initializer_list<const char*> columns) {
    QStringList names, quoted;
    for (const char* c : columns) {
        names << QString::fromUtf8(c);
        quoted << u'"' + QString::fromUtf8(c) + u'"';
    }
    const QString t = QString::fromUtf8(table);
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_%2\" ON \"%1\" (%3)")
                       .arg(t, names.join(u'_'), quoted.join(QStringLiteral(", "))));
}

void registerPaymentTables(db::SchemaRegistry& registry) {
    // Amounts are numbers. 已兌現 and 會計科目代號 belong to the cheque cashing.
    registry.table(QStringLiteral("付款銷帳資料"), QStringLiteral(R"(CREATE TABLE "付款銷帳資料" (
        "付款單號" TEXT PRIMARY KEY,
        "廠商代號" TEXT,
        "日期" TEXT,
        "支票金額" DOUBLE PRECISION,
        "支票號碼" TEXT,
        "到期日" TEXT,
        "付款銀行" TEXT,
        "現金" DOUBLE PRECISION,
        "合計" DOUBLE PRECISION,
        "請款年月" TEXT,
        "備註" TEXT,
        "付款未銷" DOUBLE PRECISION,
        "總未付款" DOUBLE PRECISION,
        "已兌現" TEXT,
        "會計科目代號" TEXT))"));
    addIndex(registry, "付款銷帳資料", {"日期"});
    addIndex(registry, "付款銷帳資料", {"廠商代號"});
    addIndex(registry, "付款銷帳資料", {"到期日"});

    // The eleven columns are the payment grid's columns 1 to 11, in this order.
    registry.table(QStringLiteral("付款銷帳明細"), QStringLiteral(R"(CREATE TABLE "付款銷帳明細" (
        "請款年月" TEXT,
        "應付金額" DOUBLE PRECISION,
        "已付金額" DOUBLE PRECISION,
        "未付金額" DOUBLE PRECISION,
        "本次沖帳" DOUBLE PRECISION,
        "折讓金額" DOUBLE PRECISION,
        "原資料" TEXT,
        "原本次沖帳" DOUBLE PRECISION,
        "原折讓金額" DOUBLE PRECISION,
        "序" INTEGER,
        "付款單號" TEXT))"));
    addIndex(registry, "付款銷帳明細", {"付款單號"});
    addIndex(registry, "付款銷帳明細", {"請款年月"});
    registry.documentKey(QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號"), QStringLiteral("付款單"),
                         {QStringLiteral("付款銷帳明細")});

    // What all payments have settled per vendor and billing month.
    registry.table(QStringLiteral("付款銷帳單"), QStringLiteral(R"(CREATE TABLE "付款銷帳單" (
        "廠商代號" TEXT,
        "請款年月" TEXT,
        "已付金額" DOUBLE PRECISION))"));
    // One row per vendor and month: two stations creating a month's row at once
    // must not end with two rows, which would count its payments twice.
    registry.index(QStringLiteral(
        R"(CREATE UNIQUE INDEX "ix_付款銷帳單_廠商代號_請款年月" ON "付款銷帳單" ("廠商代號", "請款年月"))"));
    registry.textFromStoredRows(QStringLiteral("付款銷帳單"),
                                QStringLiteral("a vendor's months, made from the documents paid in them"));
}

void registerChequeTables(db::SchemaRegistry& registry) {
    // One row: the cheque margins in twips, as text.
    registry.table(QStringLiteral("支票設定"), QStringLiteral(R"(CREATE TABLE "支票設定" (
        "上邊界" TEXT,
        "左邊界" TEXT))"));

    // One row: the cheque options the payment window remembers.
    registry.table(QStringLiteral("支票種類"), QStringLiteral(R"(CREATE TABLE "支票種類" (
        "數字型態" TEXT,
        "支票種類" TEXT))"));
    registry.seed([] {
        db::exec(QStringLiteral(R"(INSERT INTO "支票種類" ("數字型態", "支票種類") VALUES (?, ?))"),
                 {QStringLiteral("1"), QStringLiteral("1")});
    });
}

void registerReportWorkTables(db::SchemaRegistry& registry) {
    // Payables per vendor and billing month, refilled before each read of open payables.
    // Some readers insert without a column list, so the order is fixed.
    registry.workTable(QStringLiteral("付款銷帳資料_暫存"),
                       QStringLiteral(R"(CREATE TABLE "付款銷帳資料_暫存" (
        "請款年月" TEXT,
        "廠商代號" TEXT,
        "總計" DOUBLE PRECISION))"));

    // Payable lines of outsourcing ("1-加工") and material purchases ("2-採購"),
    // copied as stored.
    registry.workTable(QStringLiteral("廠商應付明細_暫存"),
                       QStringLiteral(R"(CREATE TABLE "廠商應付明細_暫存" (
        "來源" TEXT,
        "單號" TEXT,
        "日期" TEXT,
        "廠商代號" TEXT,
        "請款年月" TEXT,
        "代號" TEXT,
        "項目" TEXT,
        "內容" TEXT,
        "數量" TEXT,
        "單位" TEXT,
        "單價" TEXT,
        "小計" TEXT,
        "序" INTEGER))"));
}

// The monthly payables the open payables are refilled from. Both read only permanent
// tables, so they can be views; what reads the per-station work table (訂單未付明細) is
// store SQL in payables_store: a view cannot see a connection's temporary table.
void registerMonthlyPayables(db::SchemaRegistry& registry) {
    // Material receipts: their stored totals per billing month and vendor.
    registry.view(QStringLiteral("每月付款_採購"), QStringLiteral(R"(
        SELECT m."請款年月", m."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號",
               SUM(COALESCE(m."合計", 0)) AS "合計",
               SUM(COALESCE(m."稅額", 0)) AS "稅額",
               SUM(COALESCE(m."總計", 0)) AS "總計"
        FROM "材料入庫資料" m
        LEFT JOIN "廠商資料" v ON v."廠商代號" = m."廠商代號"
        WHERE COALESCE(TRIM(m."廠商代號"), '') <> ''
        GROUP BY m."請款年月", m."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號")"));

    // Outsourced work: the vendor lines of orders. The tax is taken once on the
    // month's total at the vendor's rate (tax(): to cents, then to units).
    registry.view(QStringLiteral("每月付款_頭手"), QStringLiteral(R"(
        SELECT s."請款年月", s."廠商代號", s."廠商簡稱", s."廠商全銜", s."統一編號", s."合計",
               tax(s."合計", s."稅率") AS "稅額",
               s."合計" + tax(s."合計", s."稅率") AS "總計"
        FROM (SELECT d."請款年月", d."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號",
                     COALESCE(v."發票稅率", 0) AS "稅率",
                     SUM(COALESCE(d."金額", 0)) AS "合計"
              FROM "訂單明細" d
              LEFT JOIN "廠商資料" v ON v."廠商代號" = d."廠商代號"
              WHERE COALESCE(TRIM(d."廠商代號"), '') <> ''
              GROUP BY d."請款年月", d."廠商代號", v."廠商簡稱", v."廠商全銜", v."統一編號", v."發票稅率") s)"));

    // Both together, from the same live tables: a station's refill of its work table
    // cannot change what another station prints.
    registry.view(QStringLiteral("每月付款"), QStringLiteral(R"(
        SELECT "請款年月", "廠商代號", "廠商簡稱", "廠商全銜", "統一編號", "合計", "稅額", "總計"
        FROM "每月付款_採購"
        UNION ALL
        SELECT "請款年月", "廠商代號", "廠商簡稱", "廠商全銜", "統一編號", "合計", "稅額", "總計"
        FROM "每月付款_頭手")"));
}

// The payment headers with their vendor's names, as the payment prints read them.
void registerPaymentPrintView(db::SchemaRegistry& registry) {
    registry.view(QStringLiteral("付款銷帳明細表"), QStringLiteral(R"(
        SELECT p."付款單號", p."日期", p."廠商代號", v."廠商簡稱", v."廠商全銜", p."支票金額", p."支票號碼",
               p."到期日", p."付款銀行", p."現金", p."合計", p."請款年月", p."備註", p."付款未銷", p."總未付款"
        FROM "付款銷帳資料" p
        LEFT JOIN "廠商資料" v ON v."廠商代號" = p."廠商代號")"));
}

} // namespace

void registerSchema(db::SchemaRegistry& registry) {
    registerPaymentTables(registry);
    registerChequeTables(registry);
    registerReportWorkTables(registry);
    registerMonthlyPayables(registry);
    registerPaymentPrintView(registry);
    registerDetailViews(registry);
    // Version 3 brings the SQL function tax(); the upgrade installs it on
    // PostgreSQL and creates the monthly views again on it.
    registry.upgrade(3, QStringLiteral("tax() 與每月應付檢視"), [] {});
    // Version 22: tax() reads a whole total to 2^53 to its last digit, as TaxOf does; the
    // upgrade installs it on PostgreSQL.
    registry.upgrade(22, QStringLiteral("tax() 讀整數"), [] {});
}

} // namespace payables
