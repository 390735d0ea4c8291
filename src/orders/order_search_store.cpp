/*
 * Tells whether an order number is stored by counting its exact matches.
 */
#include "orders/order_search_store.h"

#include "db/db.h"

namespace orders {

bool OrderNumberExists(const QString& orderNo) {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業" WHERE "訂單單號" = ?)"), {orderNo})
               .toInt() > 0;
}

} // namespace orders
