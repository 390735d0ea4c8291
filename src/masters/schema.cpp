/*
 * Passes one shared registry through five registration functions in a fixed order, with the code
 * carriers, which name their tables and columns by text, after the four table calls.
 */
#include "masters/schema.h"

namespace masters {

void registerCustomerTables(db::SchemaRegistry& registry);
void registerVendorAndStaffTables(db::SchemaRegistry& registry);
void registerCodeTables(db::SchemaRegistry& registry);
void registerPriceTables(db::SchemaRegistry& registry);
void registerCarriers(db::SchemaRegistry& registry);

void registerSchema(db::SchemaRegistry& registry) {
    registerCustomerTables(registry);
    registerVendorAndStaffTables(registry);
    registerCodeTables(registry);
    registerPriceTables(registry);
    registerCarriers(registry);
}

} // namespace masters
