#pragma once
// Customers as the customer tests make them.

#include "masters/customer_store.h"
#include "stations.h"

namespace testsupport {

inline masters::Customer customer(const QString& code, const QString& name) {
    masters::Customer c = masters::NewCustomerDefaults(QStringLiteral("1040815"));
    c.客戶代號 = code;
    c.客戶簡稱 = name;
    c.客戶全銜 = name + QStringLiteral("有限公司");
    return c;
}

// Another station reads the customer and saves a new first telephone; its error text, or empty.
inline QString phoneChangedElsewhere(const QString& code, const QString& phone) {
    return onOtherStation([&] {
        masters::Customer a;
        masters::ReadCustomer(code, a);
        masters::Customer changed = a;
        changed.電話1 = phone;
        masters::SaveCustomer(changed, code, &a);
    });
}

} // namespace testsupport
