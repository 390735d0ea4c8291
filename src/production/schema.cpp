#include "production/schema.h"

namespace production {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace production
