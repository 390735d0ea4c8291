// Press schedules: one header per schedule and one line per confirmed sheet row.

#include "production/schema_parts.h"

#include "db/db.h"

#include <QSqlRecord>

namespace production {

namespace {
// Lines got their own press, so a job split over two presses prints under both.
constexpr int kLinePressVersion = 9;

void AddLinePressColumn() {
    if (!db::connection().record(QStringLiteral("排程明細")).contains(QStringLiteral("車別")))
        db::execRaw(db::dialect(QStringLiteral(R"(ALTER TABLE "排程明細" ADD COLUMN "車別" TEXT)")));
}
} // namespace

void registerSchedulingTables(db::SchemaRegistry& registry) {
    registry.table(QStringLiteral("排程資料"), QStringLiteral(R"(CREATE TABLE "排程資料" (
        "排程單號" TEXT PRIMARY KEY,
        "排程日期" TEXT))"));
    addIndex(registry, "排程資料", {"排程日期"});

    // 訂單序 and 排序 are numbers so the load can sort by them; 序 is the sheet row.
    registry.table(QStringLiteral("排程明細"), QStringLiteral(R"(CREATE TABLE "排程明細" (
        "排程單號" TEXT,
        "序" INTEGER,
        "訂單單號" TEXT,
        "訂單序" DOUBLE PRECISION,
        "排序" DOUBLE PRECISION,
        "完工" TEXT,
        "說明" TEXT,
        "廠商代號" TEXT,
        "廠商簡稱" TEXT,
        "預交日期" TEXT,
        "車別" TEXT))"));
    registry.upgrade(kLinePressVersion, QStringLiteral("排程明細的車別"), AddLinePressColumn);
    addIndex(registry, "排程明細", {"排程單號"});
    addIndex(registry, "排程明細", {"訂單單號"});
    addIndex(registry, "排程明細", {"廠商代號"});
    registry.documentKey(QStringLiteral("排程資料"), QStringLiteral("排程單號"), QStringLiteral("排程單"),
                         {QStringLiteral("排程明細")});

    // One row per schedule line with its order and customer; a line stored before
    // lines had a press prints under its order's press.
    registry.view(QStringLiteral("工單排程表"), QStringLiteral(R"(SELECT d."排程單號",
            CASE WHEN COALESCE(TRIM(d."車別"), '') = '' THEN COALESCE(o."車別", '') ELSE d."車別" END AS "車別",
            d."序", d."訂單序", d."訂單單號", c."客戶簡稱", o."印件名稱1", o."印件名稱2", o."用紙種類1",
            o."用紙種類2", o."開數1", o."開數2", o."用紙數量1", o."用紙數量2", o."台數", o."版別說明", o."版務",
            o."色數正", o."色數反", o."紙到", o."版到", o."看印", d."廠商簡稱", d."說明", d."預交日期"
        FROM "排程明細" d JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
             LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")"));
}

} // namespace production
