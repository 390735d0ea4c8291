#include "billing/schema.h"
#include "billing/statement_request.h"
#include "billing/statement_store.h"

namespace billing {

namespace {
// The customer's fields of a line, in the view's order among its columns.
const char* const kCustomerFields[] = {"客戶全銜", "郵遞區號", "通訊地址", "聯絡人",   "電話1",
                                       "傳真號碼", "統一編號", "收款方式", "發票稅率", "公司"};

// A customer's field as joined, or null under its name when the reader fills it in.
QString customerField(const QString& name, bool joined) {
    if (joined) return QStringLiteral(R"(c."%1")").arg(name);
    return QStringLiteral(R"(CAST(NULL AS %1) AS "%2")")
        .arg(name == u"發票稅率" ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("TEXT"), name);
}

QString customerFields(bool joined) {
    QStringList fields;
    for (const char* f : kCustomerFields)
        fields << customerField(QString::fromUtf8(f), joined);
    return fields.join(QStringLiteral(", "));
}
} // namespace

QStringList StatementCustomerFields() {
    QStringList names;
    for (const char* f : kCustomerFields)
        names << QString::fromUtf8(f);
    names << QStringLiteral("客戶簡稱");
    return names;
}

QString PrintingStatementLinesSql(bool monthRange, bool withCustomers) {
    // Batch-priced orders (印工批價 "Y") are billed elsewhere, as in 每月請款_印工.
    // For a range of months the pricing rows come first, read by their month's index: a
    // line without one has no month and cannot be in the range, so the inner join loses
    // nothing, and the planner no longer walks every order to find the month's.
    const QString from = monthRange ? QStringLiteral(R"sql(
        FROM "訂單印工" p
        CROSS JOIN "訂單作業" o
        JOIN "請款明細表" b ON b."訂單單號" = o."訂單單號"
%1
        WHERE p."請款年月" BETWEEN ? AND ? AND o."訂單單號" = p."訂單單號"
          AND )sql")
                                          .arg(withCustomers ? QStringLiteral(R"sql(
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")sql")
                                                             : QString())
                                    : QStringLiteral(R"sql(
        FROM "請款明細表" b
        JOIN "訂單作業" o ON o."訂單單號" = b."訂單單號"
        LEFT JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        WHERE )sql");
    return QStringLiteral(R"sql(
        SELECT o."訂單單號", o."接單日期", o."客戶代號", o."完工日期", o."下單號碼",
               b."列印順序", b."序", o."開數1", b."品名", o."印件名稱2",
               b."數量", b."單位", b."單價", b."正反色", p."請款年月",
               b."台數", b."小計", o."請款", %1, o."明細合計" AS "合計", o."明細稅額" AS "稅額",
               o."明細總計" AS "總計", o."用紙種類1", o."用紙種類2", o."成品數量", o."顏色",
               o."版別說明", %2, b."類別")sql")
               .arg(customerFields(withCustomers), customerField(QStringLiteral("客戶簡稱"), withCustomers)) +
           from + QStringLiteral(R"sql(COALESCE(o."印工批價", '') <> 'Y')sql");
}

namespace {

// The statement layouts look one row ahead by position, so both views keep a
// fixed column order (see statement_request.h). A line whose customer row is
// gone still appears, with empty customer fields.
void registerStatementViews(db::SchemaRegistry& registry) {
    registry.view(QStringLiteral("代工請款明細"), PrintingStatementLinesSql(false));

    registry.view(QStringLiteral("頭手請款明細"), QStringLiteral(R"sql(
        SELECT h."訂單單號", o."客戶代號", o."接單日期", o."完工日期", h."印件名稱",
               h."數量", h."單位", h."單價", h."小計", h."備註",
               c."客戶全銜", c."郵遞區號", c."通訊地址", c."聯絡人", c."電話1",
               c."傳真號碼", h."請款年月", c."統一編號", c."公司", c."發票稅率",
               c."收款方式", c."客戶簡稱", h."完成尺寸"
        FROM "訂單頭手" h
        JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")sql"));
}

} // namespace

// Billing-statement settings, the standing remark and the notes per customer and month.
void registerStatementTables(db::SchemaRegistry& registry) {
    // One row; the readers fall back to their defaults when it has none.
    registry.table(QStringLiteral("請款單設定"), QStringLiteral(R"sql(
        CREATE TABLE "請款單設定" (
            "設定" TEXT,
            "設定1" TEXT,
            "上邊界" TEXT,
            "下邊界" TEXT
        ))sql"));

    // One row: the remark printed under every statement.
    registry.table(QStringLiteral("請款備註預設"), QStringLiteral(R"sql(
        CREATE TABLE "請款備註預設" (
            "備註" TEXT
        ))sql"));
    // The statement remark is typed in a box of lines.
    registry.linesText(QStringLiteral("請款備註預設"), {QStringLiteral("備註")});

    // 請款年月 and 說明 come first: the notes dialog shows the columns in table order.
    registry.table(QStringLiteral("客戶請款說明"), QStringLiteral(R"sql(
        CREATE TABLE "客戶請款說明" (
            "請款年月" TEXT,
            "說明" TEXT,
            "客戶代號" TEXT,
            UNIQUE ("客戶代號", "請款年月")
        ))sql"));

    registerStatementViews(registry);
    // Version 6 brings the statement views to databases made before them; version 8
    // rewrites them (and the database's val()) in their quicker forms.
    registry.upgrade(6, QStringLiteral("對帳單檢視"), [] {});
    registry.upgrade(8, QStringLiteral("對帳單檢視改寫"), [] {});
}

} // namespace billing
