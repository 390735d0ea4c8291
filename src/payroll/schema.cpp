/*
 * Runs the area's registration steps, each defined in its own file, in one fixed order: tables
 * first, then the employee code's carriers.
 */
#include "payroll/schema.h"

namespace payroll {

void registerEmployeeTables(db::SchemaRegistry& registry);
void registerAttendanceTables(db::SchemaRegistry& registry);
void registerPayTables(db::SchemaRegistry& registry);
void registerEmployeeCarriers(db::SchemaRegistry& registry);

void registerSchema(db::SchemaRegistry& registry) {
    registerEmployeeTables(registry);
    registerAttendanceTables(registry);
    registerPayTables(registry);
    registerEmployeeCarriers(registry);
}

} // namespace payroll
