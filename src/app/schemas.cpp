#include "app/schemas.h"

#include "accounting/schema.h"
#include "admin/schema.h"
#include "billing/schema.h"
#include "core/schema.h"
#include "import/schema.h"
#include "invoices/schema.h"
#include "mailing/schema.h"
#include "masters/schema.h"
#include "orders/schema.h"
#include "payables/schema.h"
#include "payroll/schema.h"
#include "production/schema.h"
#include "quotes/schema.h"
#include "stock/schema.h"

namespace app {

void registerSchemas(db::SchemaRegistry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    core::registerSchema(registry);
    admin::registerSchema(registry);
    masters::registerSchema(registry);
    orders::registerSchema(registry);
    accounting::registerSchema(registry);
    billing::registerSchema(registry);
    invoices::registerSchema(registry);
    quotes::registerSchema(registry);
    production::registerSchema(registry);
    stock::registerSchema(registry);
    payables::registerSchema(registry);
    payroll::registerSchema(registry);
    import_::registerSchema(registry);
    mailing::registerSchema(registry);
}

} // namespace app
