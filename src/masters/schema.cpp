#include "masters/schema.h"

namespace masters {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace masters
