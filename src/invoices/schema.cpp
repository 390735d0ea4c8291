#include "invoices/schema.h"

namespace invoices {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace invoices
