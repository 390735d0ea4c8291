/*
 * Turns one staged row into a new master record and hands it to the store that appends it.
 * Customers start from a record of defaults that the staged values overwrite; vendors and staff
 * start from an empty record holding just the staged fields their master knows.
 */
#include "import/import_append.h"

#include "core/rocdate.h"
#include "masters/customer_store.h"
#include "masters/staff_store.h"
#include "masters/vendor_store.h"

namespace import_ {

namespace {

void appendCustomer(const QHash<QString, QString>& values) {
    masters::Customer c = masters::NewCustomerDefaults(core::TodayRoc());
    for (int i = 0; i < masters::CustomerColumns().size(); ++i) {
        const auto it = values.constFind(masters::CustomerColumns().at(i));
        // A staged empty text also replaces the default; a column that was not staged keeps it.
        if (it != values.constEnd()) masters::CustomerField(c, i) = it.value().trimmed();
    }
    masters::AppendCustomer(c);
}

// Vendors and staff: the staged columns; the others as a new record has them.
void appendRecord(const masters::MasterDescription& d, const QHash<QString, QString>& values) {
    // A staged key the master does not describe is dropped silently.
    masters::MasterRecord r;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (d.field(it.key())) r.insert(it.key(), it.value().trimmed());
    masters::appendMaster(d, r);
}

} // namespace

void AppendStaged(Master master, const QHash<QString, QString>& values) {
    switch (master) {
    case Master::Customer:
        return appendCustomer(values);
    case Master::Vendor:
        return appendRecord(masters::vendorMaster(), values);
    case Master::Staff:
        break;
    }
    appendRecord(masters::staffMaster(), values);
}

} // namespace import_
