/*
 * Registers the production tables and views by passing one registry to a function per subject, and
 * supplies the helper that builds their indexes.
 */
#include "production/schema.h"
#include "production/schema_parts.h"

#include <QStringList>

namespace production {

// For table t and columns a, b this registers ix_t_a_b over ("a", "b"), so column order shapes
// both name and index.
void addIndex(db::SchemaRegistry& registry, const char* table, std::initializer_list<const char*> columns) {
    QStringList names, quoted;
    for (const char* c : columns) {
        names << QString::fromUtf8(c);
        quoted << u'"' + QString::fromUtf8(c) + u'"';
    }
    const QString t = QString::fromUtf8(table);
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_%2\" ON \"%1\" (%3)")
                       .arg(t, names.join(u'_'), quoted.join(QStringLiteral(", "))));
}

void registerSchema(db::SchemaRegistry& registry) {
    registerSchedulingTables(registry);
    registerPressReportTables(registry);
    registerReceivingTables(registry);
    registerReportWorkTables(registry);
    registerReportViews(registry);
}

} // namespace production
