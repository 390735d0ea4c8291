/*
 * Hands the caller's registry to four registration functions in turn, report views last; the
 * declarations here must match their definitions or linking fails.
 */
#include "billing/schema.h"

namespace billing {

void registerStatementTables(db::SchemaRegistry& registry);
void registerReceiptTables(db::SchemaRegistry& registry);
void registerAllowanceTables(db::SchemaRegistry& registry);
void registerArReportViews(db::SchemaRegistry& registry);

void registerSchema(db::SchemaRegistry& registry) {
    registerStatementTables(registry);
    registerReceiptTables(registry);
    registerAllowanceTables(registry);
    registerArReportViews(registry);
}

} // namespace billing
