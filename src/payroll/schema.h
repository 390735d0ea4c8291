#pragma once
#include "db/schema.h"

namespace payroll {
// Registers this area's tables, indexes, work tables and views.
void registerSchema(db::SchemaRegistry& registry);
} // namespace payroll
