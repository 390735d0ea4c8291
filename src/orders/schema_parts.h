#pragma once
#include "db/schema.h"

// The order area's tables, registered by subject.
namespace orders {
void registerOrderTable(db::SchemaRegistry& registry);
void registerDetailTables(db::SchemaRegistry& registry);
void registerPricingTables(db::SchemaRegistry& registry);
} // namespace orders
