#pragma once
#include "db/schema.h"

namespace app {
// The version whose upgrade gives every text column the C collation (PostgreSQL).
inline constexpr int kTextCodeOrderVersion = 23;
// Registers the tables and views of every area, once.
void registerSchemas(db::SchemaRegistry& registry);
} // namespace app
