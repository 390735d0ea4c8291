#include "admin/schema.h"

namespace admin {

void registerUserTables(db::SchemaRegistry& registry);
void registerMaintenanceTables(db::SchemaRegistry& registry);

void registerSchema(db::SchemaRegistry& registry) {
    registerUserTables(registry);
    registerMaintenanceTables(registry);
}

} // namespace admin
