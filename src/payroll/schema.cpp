#include "payroll/schema.h"

namespace payroll {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace payroll
