#pragma once
// The vendor code field's lookup source: a code or exact short name read from 廠商資料,
// the pick list 廠商輔助視窗; and the source a master field names by its `lookup`.

#include "ui/code_field.h"

namespace masters {

ui::LookupSource vendorLookupSource();
// "廠商": vendors, "客戶": customers; an empty source for any other name.
ui::LookupSource lookupSourceFor(const QString& lookup);

} // namespace masters
