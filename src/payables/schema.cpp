#include "payables/schema.h"

namespace payables {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace payables
