#include "core/schema.h"

namespace core {

void registerSchema(db::SchemaRegistry& registry) {
    // The logged-in stations. No key: the registry itself deletes a station's row
    // before it adds one, and the count of rows is the logged-in count.
    registry.table(QStringLiteral("SYSUSER"), QStringLiteral(R"sql(CREATE TABLE "SYSUSER" (
        "ID" TEXT,
        "IDATE" TEXT,
        "ITIME" TEXT,
        "USER" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_SYSUSER_ID" ON "SYSUSER" ("ID"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_SYSUSER_IDATE" ON "SYSUSER" ("IDATE"))sql"));
}

} // namespace core
