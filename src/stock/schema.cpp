/*
 * The area's schema entry point, which leaves the registry as given.
 */
#include "stock/schema.h"

namespace stock {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace stock
