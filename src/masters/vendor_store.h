#pragma once
// Vendors (廠商資料): the master description and the roster selection.

#include "masters/master_table.h"
#include "masters/roster_filter.h"

#include <functional>

namespace masters {

const MasterDescription& vendorMaster();

// Every column of the chosen records, by code; values bound.
struct SelectionQuery {
    QString sql;
    QVariantList args;
};
int countSelected(const SelectionQuery& q);
// The rows of `table` whose `keyColumn` the print range chooses: rangeFrom "-8" the
// one code in rangeTo, "-9" every code, else rangeFrom to rangeTo (both included,
// text order); `narrow` adds the other filters.
SelectionQuery codeRangeQuery(const char* table, const char* keyColumn, const QString& rangeFrom,
                              const QString& rangeTo, const std::function<void(RosterFilter&)>& narrow = {});

// The vendor print's choice: the code range and three text filters (an empty filter passes every row).
struct VendorSelection {
    QString rangeFrom, rangeTo;
    QString shortNameContains, addressContains, closingDayPrefix;
};
SelectionQuery vendorSelectionQuery(const VendorSelection& s);

} // namespace masters
