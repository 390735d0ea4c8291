#include "core/schema.h"

#include "core/rocdate.h"
#include "core/stations.h"
#include "db/db.h"
#include "db/open.h"

namespace core {

namespace {

// An upgrade changes what a running program writes against: it waits until every other
// station has left. Rows of an earlier day are a day's leftovers (the first login of a
// day sweeps them), not stations still in. A program left open since yesterday has no
// row of today: PostgreSQL still lists its connection, SQLite knows nothing of it.
void refuseUpgradeWhileOthersIn(int installed, int latest) {
    const bool server = db::backend() == db::Backend::PostgreSQL;
    if (server) db::execRaw(QStringLiteral(R"(LOCK TABLE "SYSUSER" IN EXCLUSIVE MODE)"));
    const QDateTime now = db::now();
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "ID", "USER" FROM "SYSUSER"
        WHERE TRIM("IDATE") = ? AND TRIM("ID") <> ? ORDER BY "IDATE", "ITIME")"),
                           {now.isValid() ? RocOf(now.date()) : QString(), CurrentStationId()});
    QStringList loggedIn;
    while (q.next())
        loggedIn << QStringLiteral("%1 (%2)").arg(db::text(q, 0), db::text(q, 1));
    QStringList connected;
    for (const db::OtherConnection& c : db::otherConnections())
        connected << QStringLiteral("%1（%2）")
                         .arg(c.address,
                              c.application.isEmpty() ? QStringLiteral("程式未具名") : c.application);
    if (loggedIn.isEmpty() && connected.isEmpty()) return;

    const QString head =
        QStringLiteral("尚有其他工作站%1，資料庫沒有從版本 %2 更新到本程式的版本 %3，也沒有變更任何資料。")
            .arg(server ? QStringLiteral("連線或登入中") : QStringLiteral("登入中"))
            .arg(installed)
            .arg(latest);
    // The database file tells nothing of a program left open without a login of today.
    QString text =
        head + (server ? QStringLiteral("請這些電腦關閉本程式（及其他連到這個資料庫的程式）後再啟動本程式。")
                       : QStringLiteral("每一部電腦都必須先關閉本程式（包括沒有登入、只開著的程式），"
                                        "再啟動本程式。"));
    if (!connected.isEmpty()) text += QStringLiteral("\n連線中的電腦：\n") + connected.join(u'\n');
    if (!loggedIn.isEmpty()) text += QStringLiteral("\n今天登入的工作站：\n") + loggedIn.join(u'\n');
    throw db::Error(text);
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
    registry.notCarrier({}, QStringLiteral("SYSUSER"), QStringLiteral("a station's id"), QStringLiteral("ID"));
    registry.beforeUpgrade(refuseUpgradeWhileOthersIn);
}

} // namespace core
