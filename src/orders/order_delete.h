#pragma once
// Deleting an order with every record that hangs on its number, in one
// transaction: the locks and the blocking tables are judged inside it, each
// paper issue row goes back to its own kind, the order's vouchers go by key.

#include "db/db.h"
#include "orders/order_locks.h"

#include <QString>

namespace orders {

// Rows in the pricing tables or the daily press reports keep the order.
class OrderDeleteBlocked : public db::Error {
public:
    OrderDeleteBlocked()
        : db::Error(QStringLiteral("因為此筆訂單資料包含相關其它資料紀錄, 故無法刪除紀錄!")) {}
};

// Deletes the order. Refusals: OrderLocked (title "警告"), OrderDeleteBlocked,
// OrderSettled (a receipt settled its billing, an invoice or an allowance
// certificate names it, or its month would keep more received than billed),
// accounting::PostingRefused for an audited voucher, db::StaleRecord when the
// order is gone already; nothing is changed by any of them.
void DeleteOrderRecord(const QString& orderNo, const OrderLockInputs& locks);

} // namespace orders
