#include "billing/schema.h"

namespace billing {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace billing
