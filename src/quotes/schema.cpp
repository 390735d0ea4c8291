#include "quotes/schema.h"

namespace quotes {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace quotes
