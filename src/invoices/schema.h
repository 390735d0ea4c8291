#pragma once
#include "db/schema.h"

namespace invoices {
// The schema version that gives 發票設定 its station key.
inline constexpr int kInvoiceMarginStationVersion = 4;
// The upgrade step of that version: an older 發票設定 gets the station column.
void AddMarginStationColumn();
// Registers this area's tables, indexes, work tables and views.
void registerSchema(db::SchemaRegistry& registry);
} // namespace invoices
