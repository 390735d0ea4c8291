#include "admin/schema.h"

#include "admin/default_tables.h"

namespace admin {

void registerUserTables(db::SchemaRegistry& registry);
void registerMaintenanceTables(db::SchemaRegistry& registry);

void registerSchema(db::SchemaRegistry& registry) {
    registerUserTables(registry);
    registerMaintenanceTables(registry);
    registerDefaultTables(registry);
}

} // namespace admin
