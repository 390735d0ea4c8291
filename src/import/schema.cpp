#include "import/schema.h"

namespace import_ {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace import_
