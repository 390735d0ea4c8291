#include "import/schema.h"

namespace import_ {

// The legacy importers write straight into the customer, vendor and staff
// masters; they keep no table of their own.
void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace import_
