#pragma once
// Staff members (業務資料): the master description and the roster selection.

#include "masters/vendor_store.h"

namespace masters {

const MasterDescription& staffMaster();

// PrintRangeFrom / PrintRangeTo: "-8" and one code, "-9" and nothing, or a range.
SelectionQuery staffSelectionQuery(const QString& rangeFrom, const QString& rangeTo);

} // namespace masters
