#pragma once
// Invoice product names (品名資料): code, date made, invoice item name, unit price, remark.

#include "masters/master_table.h"

namespace masters {

const MasterDescription& ProductTable();

} // namespace masters
