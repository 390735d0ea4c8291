#pragma once
// What the delivery notes read: the billing lines of an order with its customer
// and stored delivery details (代工請款明細, one row per billing line), the
// contract job's note (送貨單查詢, one row per job), the delivery fields the
// print page stores first, and the customer a note is delivered to.

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class SchemaRegistry;
}
namespace report {
struct Document;
}

namespace orders {

// The two views, registered with the order tables.
void registerDeliveryNoteViews(db::SchemaRegistry& registry);

// The columns of 代工請款明細 in their fixed order; the statements read 客戶代號
// at position 2 and 請款年月 at 14.
const QStringList& ContractBillingColumns();

// A delivery note's rows: the order's billing lines, its printing-work line first,
// with the delivery target's 送貨電話, 送貨客戶代號 and 送貨客戶全銜.
QString DeliveryLinesSql();     // one "?": the order number
QString OrderDeliveryNoteSql(); // one "?": the order number
bool HasDeliveryLines(const QString& orderNo);
bool HasOrderDeliveryNote(const QString& orderNo);

// The delivery fields of the order's 訂單印工 row, stored before a note prints.
struct DeliveryFields {
    QString date, code, name, address, quantity, unit;
};
// False when the order has no 訂單印工 row (nothing is stored then).
bool StoreDeliveryFields(const QString& orderNo, const DeliveryFields& fields);

// A note printed on the dot-matrix half sheet: once laid out, every page asks the
// printer for its own half-sheet form when one is set (a paper number).
void SelectHalfSheetForm(report::Document& doc, const QString& halfSheetPaper);

} // namespace orders
