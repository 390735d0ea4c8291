#pragma once
// Invoice product names (品名資料): code, date made, invoice item name, unit price, remark.

#include "masters/code_table_store.h"

namespace masters {

const CodeTableDef& ProductTable();

} // namespace masters
