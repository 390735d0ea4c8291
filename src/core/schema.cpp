#include "core/schema.h"

#include "core/rocdate.h"
#include "core/stations.h"
#include "db/db.h"

namespace core {

namespace {

// An upgrade changes what a running program writes against: it waits until every other
// station has left. Rows of an earlier day are a day's leftovers (the first login of a
// day sweeps them), not stations still in.
void refuseUpgradeWhileOthersIn(int installed, int latest) {
    if (db::backend() == db::Backend::PostgreSQL)
        db::execRaw(QStringLiteral(R"(LOCK TABLE "SYSUSER" IN EXCLUSIVE MODE)"));
    const QDateTime now = db::now();
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "ID", "USER" FROM "SYSUSER"
        WHERE TRIM("IDATE") = ? AND TRIM("ID") <> ? ORDER BY "IDATE", "ITIME")"),
                           {now.isValid() ? RocOf(now.date()) : QString(), CurrentStationId()});
    QStringList others;
    while (q.next()) others << QStringLiteral("%1 (%2)").arg(db::text(q, 0), db::text(q, 1));
    if (others.isEmpty()) return;
    throw db::Error(QStringLiteral("尚有其他工作站登入中，資料庫沒有從版本 %1 更新到本程式的版本 %2，"
                                   "也沒有變更任何資料。請所有工作站離開系統後再啟動本程式：\n")
                        .arg(installed)
                        .arg(latest) +
                    others.join(u'\n'));
}

} // namespace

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
    registry.beforeUpgrade(refuseUpgradeWhileOthersIn);
}

} // namespace core
