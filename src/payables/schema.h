#pragma once
#include "db/schema.h"

namespace payables {
// Registers this area's tables, indexes, work tables and views.
void registerSchema(db::SchemaRegistry& registry);
} // namespace payables
