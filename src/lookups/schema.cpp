#include "lookups/schema.h"

namespace lookups {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace lookups
