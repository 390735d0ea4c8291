#include "invoices/schema.h"

namespace invoices {

void registerInvoiceTables(db::SchemaRegistry& registry);
void registerRegisterTables(db::SchemaRegistry& registry);

void registerSchema(db::SchemaRegistry& registry) {
    registerInvoiceTables(registry);
    registerRegisterTables(registry);
}

} // namespace invoices
