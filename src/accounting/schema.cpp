/*
 * Passes one registry through four group functions in a fixed order; a new group needs its
 * declaration here and its call in registerSchema.
 */
#include "accounting/schema.h"

namespace accounting {

void registerVoucherTables(db::SchemaRegistry& registry);
void registerAccountTables(db::SchemaRegistry& registry);
void registerBookTables(db::SchemaRegistry& registry);
void registerLedgerCarriers(db::SchemaRegistry& registry);

void registerSchema(db::SchemaRegistry& registry) {
    registerVoucherTables(registry);
    registerAccountTables(registry);
    registerBookTables(registry);
    registerLedgerCarriers(registry);
}

} // namespace accounting
