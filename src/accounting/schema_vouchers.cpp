#include "accounting/schema.h"

namespace accounting {

void registerVoucherTables(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace accounting
