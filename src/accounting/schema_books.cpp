#include "accounting/schema.h"

namespace accounting {

void registerBookTables(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace accounting
