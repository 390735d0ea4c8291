#include "core/schema.h"

namespace core {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace core
