#include "orders/schema.h"

namespace orders {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace orders
