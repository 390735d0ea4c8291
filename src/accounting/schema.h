#pragma once
#include "db/schema.h"

namespace accounting {
// Registers this area's tables, indexes, work tables and views.
void registerSchema(db::SchemaRegistry& registry);
} // namespace accounting
