#include "accounting/schema.h"

namespace accounting {

void registerAccountTables(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace accounting
