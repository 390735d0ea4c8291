#include "admin/schema.h"

namespace admin {

void registerUserTables(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace admin
