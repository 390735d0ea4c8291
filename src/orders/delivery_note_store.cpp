#include "orders/delivery_note_store.h"

#include "core/money.h"
#include "db/db.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "masters/customer_lock.h"

namespace orders {

void registerDeliveryNoteViews(db::SchemaRegistry& registry) {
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
    // The billing lines as the statements read them, with the delivery details and
    // invoice number stored in the order's pricing row, and the delivery target's
    // telephone and full name: a note reads no second query while its own is open.
    return QStringLiteral(R"(SELECT v.*, p."發票號碼", p."送貨日期", p."送貨代號", p."送貨名稱", p."送貨地址",
               p."送貨數量", p."送貨單位", d."電話1" AS "送貨電話", d."客戶代號" AS "送貨客戶代號",
               d."客戶全銜" AS "送貨客戶全銜"
        FROM "代工請款明細" v
        LEFT JOIN "訂單印工" p ON p."訂單單號" = v."訂單單號"
        LEFT JOIN "客戶資料" d ON d."客戶代號" = TRIM(p."送貨代號")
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

void RequireDeliveryTarget(const QString& orderNo, const QString& target, const QString& name,
                           const QString& address) {
    const QString row = QStringLiteral("訂單印工"), customers = QStringLiteral("客戶資料");
    masters::LockCustomersOfRow(row, QStringLiteral("訂單單號"), orderNo, {target},
                                {QStringLiteral("送貨代號")})
        .require({target}, QStringLiteral("送貨單"));
    db::checkMasterCopy(row, QStringLiteral("送貨名稱"), name, customers, target, QStringLiteral("客戶簡稱"));
    // The address list offers the customer's mailing address and its three delivery addresses.
    for (const char* field : {"通訊地址", "送貨地址1", "送貨地址2", "送貨地址3"})
        db::checkMasterCopy(row, QStringLiteral("送貨地址"), address, customers, target,
                            QString::fromUtf8(field));
}

bool StoreDeliveryFields(const QString& orderNo, const DeliveryFields& f) {
    const QString quantity = core::StrictNumberText(f.quantity, QStringLiteral("送貨數量")); // any key
    db::Transaction tx;
    RequireDeliveryTarget(orderNo, f.code, f.name, f.address);
    const QSqlQuery q =
        db::exec(QStringLiteral(R"(UPDATE "訂單印工" SET "送貨日期" = ?, "送貨代號" = ?, "送貨名稱" = ?,
                                                   "送貨地址" = ?, "送貨數量" = ?, "送貨單位" = ?
                                                   WHERE "訂單單號" = ?)"),
                 {f.date.trimmed(), f.code.trimmed(), f.name.trimmed(), f.address.trimmed(), quantity,
                  f.unit.trimmed(), orderNo});
    const bool stored = q.numRowsAffected() > 0;
    tx.commit();
    return stored;
}

} // namespace orders
