#pragma once
// The area's schema, registered subject by subject (schema_<subject>.cpp).

#include "db/schema.h"

#include <initializer_list>

namespace stock {

void registerPaperTables(db::SchemaRegistry& registry);
void registerMaterialTables(db::SchemaRegistry& registry);
void registerPurchaseTables(db::SchemaRegistry& registry);

// CREATE INDEX "ix_<table>_<columns>" ON "<table>" (<columns>).
void addIndex(db::SchemaRegistry& registry, const char* table, std::initializer_list<const char*> columns);

} // namespace stock
