#pragma once
#include "db/schema.h"

namespace app {
// Registers the tables and views of every area, once.
void registerSchemas(db::SchemaRegistry& registry);
} // namespace app
