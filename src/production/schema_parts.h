#pragma once
// The area's schema, registered subject by subject (schema_<subject>.cpp).

#include "db/schema.h"

#include <initializer_list>

namespace production {

void registerSchedulingTables(db::SchemaRegistry& registry);
void registerPressReportTables(db::SchemaRegistry& registry);
void registerReceivingTables(db::SchemaRegistry& registry);
void registerReportWorkTables(db::SchemaRegistry& registry);
void registerReportViews(db::SchemaRegistry& registry);

// CREATE INDEX "ix_<table>_<columns>" ON "<table>" (<columns>).
void addIndex(db::SchemaRegistry& registry, const char* table, std::initializer_list<const char*> columns);

} // namespace production
