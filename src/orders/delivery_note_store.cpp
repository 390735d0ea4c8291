#include "orders/delivery_note_store.h"

#include "core/money.h"
#include "db/db.h"
#include "db/schema.h"
#include "report/page.h"

namespace orders {

namespace {

// Column expressions of 代工請款明細, in the order the statements read by position.
const std::pair<const char*, const char*> kContractBillingColumns[] = {
    {"訂單單號", R"(b."訂單單號")"},   {"接單日期", R"(o."接單日期")"}, {"客戶代號", R"(o."客戶代號")"},
    {"客戶簡稱", R"(c."客戶簡稱")"},   {"客戶全銜", R"(c."客戶全銜")"}, {"下單號碼", R"(o."下單號碼")"},
    {"完工日期", R"(o."完工日期")"},   {"列印順序", R"(b."列印順序")"}, {"序", R"(b."序")"},
    {"類別", R"(b."類別")"},           {"品名", R"(b."品名")"},         {"數量", R"(b."數量")"},
    {"單位", R"(b."單位")"},           {"單價", R"(b."單價")"},         {"請款年月", R"(p."請款年月")"},
    {"正反色", R"(b."正反色")"},       {"台數", R"(b."台數")"},         {"小計", R"(b."小計")"},
    {"印件名稱2", R"(o."印件名稱2")"}, {"開數1", R"(o."開數1")"},       {"請款", R"(o."請款")"},
    {"發票號碼", R"(p."發票號碼")"},   {"統一編號", R"(c."統一編號")"}, {"通訊地址", R"(c."通訊地址")"},
    {"郵遞區號", R"(c."郵遞區號")"},   {"聯絡人", R"(c."聯絡人")"},     {"電話1", R"(c."電話1")"},
    {"傳真號碼", R"(c."傳真號碼")"},   {"收款方式", R"(c."收款方式")"}, {"公司", R"(c."公司")"},
    {"發票稅率", R"(c."發票稅率")"},   {"送貨日期", R"(p."送貨日期")"}, {"送貨代號", R"(p."送貨代號")"},
    {"送貨名稱", R"(p."送貨名稱")"},   {"送貨地址", R"(p."送貨地址")"}, {"送貨數量", R"(p."送貨數量")"},
    {"送貨單位", R"(p."送貨單位")"},
};

QString contractBillingSelect() {
    QStringList cols;
    for (const auto& [name, expr] : kContractBillingColumns)
        cols << QStringLiteral("%1 AS %2").arg(QString::fromUtf8(expr), db::ident(QString::fromUtf8(name)));
    // The order's printing-work pricing row carries the billing month, the invoice
    // number and the delivery details the print page stored.
    return QStringLiteral(R"(SELECT %1
        FROM "請款明細表" b
        JOIN "訂單作業" o ON o."訂單單號" = b."訂單單號"
        LEFT JOIN "訂單印工" p ON p."訂單單號" = b."訂單單號"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")")
        .arg(cols.join(QStringLiteral(", ")));
}

} // namespace

const QStringList& ContractBillingColumns() {
    static const QStringList columns = [] {
        QStringList c;
        for (const auto& [name, expr] : kContractBillingColumns)
            c << QString::fromUtf8(name);
        return c;
    }();
    return columns;
}

void registerDeliveryNoteViews(db::SchemaRegistry& registry) {
    registry.view(QStringLiteral("代工請款明細"), contractBillingSelect());
    // One note per contract-job row, with the customer it is billed to; the
    // letterhead name is the first company profile's.
    registry.view(QStringLiteral("送貨單查詢"), QStringLiteral(R"(SELECT h."訂單單號", o."接單日期",
            (SELECT MIN(k."公司名稱") FROM "公司基本資料" k) AS "公司名稱",
            o."客戶代號", c."客戶全銜", c."統一編號", c."電話1", c."送貨地址1",
            h."印件名稱", h."完成尺寸", h."數量", h."單位", h."單價", h."小計", h."備註", c."發票稅率",
            tax(h."小計", c."發票稅率") AS "稅額",
            COALESCE(h."小計", 0) + tax(h."小計", c."發票稅率") AS "總計"
        FROM "訂單頭手" h
        JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")"));
}

QString DeliveryLinesSql() {
    // The delivery target's telephone and full name come with the lines: a note
    // reads no second query while its own is open.
    return QStringLiteral(R"(SELECT v.*, d."電話1" AS "送貨電話", d."客戶代號" AS "送貨客戶代號",
               d."客戶全銜" AS "送貨客戶全銜"
        FROM "代工請款明細" v LEFT JOIN "客戶資料" d ON d."客戶代號" = TRIM(v."送貨代號")
        WHERE v."訂單單號" = ? ORDER BY v."訂單單號", v."列印順序", v."序")");
}

QString OrderDeliveryNoteSql() {
    return QStringLiteral(R"(SELECT * FROM "送貨單查詢" WHERE "訂單單號" = ? ORDER BY "訂單單號")");
}

bool HasDeliveryLines(const QString& orderNo) {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "代工請款明細" WHERE "訂單單號" = ?)"),
                      {orderNo})
               .toInt() > 0;
}

bool HasOrderDeliveryNote(const QString& orderNo) {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "送貨單查詢" WHERE "訂單單號" = ?)"), {orderNo})
               .toInt() > 0;
}

bool StoreDeliveryFields(const QString& orderNo, const DeliveryFields& f) {
    db::Transaction tx;
    const QSqlQuery q =
        db::exec(QStringLiteral(R"(UPDATE "訂單印工" SET "送貨日期" = ?, "送貨代號" = ?, "送貨名稱" = ?,
                                                   "送貨地址" = ?, "送貨數量" = ?, "送貨單位" = ?
                                                   WHERE "訂單單號" = ?)"),
                 {f.date.trimmed(), f.code.trimmed(), f.name.trimmed(), f.address.trimmed(),
                  core::AmountText(core::LeadingNumber(f.quantity)), f.unit.trimmed(), orderNo});
    const bool stored = q.numRowsAffected() > 0;
    tx.commit();
    return stored;
}

void SelectHalfSheetForm(report::Document& doc, const QString& halfSheetPaper) {
    bool ok = false;
    const int number = halfSheetPaper.trimmed().toInt(&ok);
    if (!ok || number <= 0) return;
    for (report::Page& p : doc.pages)
        p.paper = number;
}

} // namespace orders
