#include "admin/schema.h"

namespace admin {

void registerMaintenanceTables(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace admin
