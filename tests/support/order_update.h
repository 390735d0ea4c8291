#pragma once
// An order saved again as the order window saves an edit: the record as loaded, its fields
// as they stand, under the given locks.

#include "orders/order_load.h"
#include "orders/order_save.h"

namespace testsupport {

inline orders::OrderSaveRequest orderUpdateFrom(orders::LoadedOrder& o,
                                                const orders::OrderLockInputs& locks) {
    orders::OrderSaveRequest r;
    r.write.kind = orders::OrderWrite::Update;
    r.write.fields = o.fields;
    r.write.shownOrderNumber = o.fields.訂單單號;
    r.loadedFinishDate = o.fields.完工日期;
    r.issueNumber = o.出庫代號;
    r.paperCategory = o.紙品類別;
    r.paperSize = o.紙品尺寸;
    r.billingMonth = o.請款年月;
    r.locks = locks;
    r.asLoaded = &o.asLoaded;
    return r;
}

} // namespace testsupport
