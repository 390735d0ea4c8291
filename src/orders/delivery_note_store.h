#pragma once
// What the delivery notes read: the billing lines of an order (the statements'
// view 代工請款明細) with the delivery details stored in its pricing row, the
// contract job's note (送貨單查詢, one row per job), and the delivery fields the
// print page stores first.

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class SchemaRegistry;
}
namespace orders {

// The view 送貨單查詢, registered with the order tables.
void registerDeliveryNoteViews(db::SchemaRegistry& registry);

// A delivery note's rows: the order's billing lines, its printing-work line first,
// with 發票號碼, the six delivery columns (送貨日期 … 送貨單位) and the delivery
// target's 送貨電話, 送貨客戶代號 and 送貨客戶全銜.
QString DeliveryLinesSql();     // one "?": the order number
QString OrderDeliveryNoteSql(); // one "?": the order number
bool HasDeliveryLines(const QString& orderNo);
bool HasOrderDeliveryNote(const QString& orderNo);

// The delivery fields of the order's 訂單印工 row, stored before a note prints.
struct DeliveryFields {
    QString date, code, name, address, quantity, unit;
};
// False when the order has no 訂單印工 row (nothing is stored then); a quantity that is
// not a number throws core::AmountRefused, a target no customer has masters::CustomerMissing.
bool StoreDeliveryFields(const QString& orderNo, const DeliveryFields& fields);
// Inside the caller's transaction, before the order's 訂單印工 row is written: the customer
// lock of the row's delivery target and of `target`, which must be a customer (else
// masters::CustomerMissing); an empty target passes. The delivery's `name` and `address`,
// as the panel brought them from the customer: one the rule refuses names the customer's
// field (db::CopiedTextRefused).
void RequireDeliveryTarget(const QString& orderNo, const QString& target, const QString& name,
                           const QString& address);

} // namespace orders
