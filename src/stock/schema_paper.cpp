// Paper master with its running stock, and the paper receipts and issues that move it.

#include "stock/schema_parts.h"

namespace stock {

void registerPaperTables(db::SchemaRegistry& registry) {
    // All texts, stock as the text of a number. The conversion copies rows by
    // position: 庫存張數 and 庫存數量 must stay at positions 6 and 7.
    // A kind is (類別, 紙品名稱, 紙品尺寸, 磅數, 客戶代號); the save checks it, not the database.
    registry.table(QStringLiteral("紙品資料"), QStringLiteral(R"(CREATE TABLE "紙品資料" (
        "紙品代號" TEXT PRIMARY KEY,
        "類別" TEXT,
        "紙品名稱" TEXT,
        "紙品尺寸" TEXT,
        "磅數" TEXT,
        "庫存令數" TEXT,
        "庫存張數" TEXT,
        "庫存數量" TEXT,
        "客戶代號" TEXT,
        "備註" TEXT))"));
    addIndex(registry, "紙品資料", {"紙品名稱", "紙品尺寸", "磅數"});
    addIndex(registry, "紙品資料", {"客戶代號"});

    // Receipts and issues; 張數 and 數量 stand at positions 7 and 8 for the conversion.
    registry.table(QStringLiteral("紙品入庫"), QStringLiteral(R"(CREATE TABLE "紙品入庫" (
        "入庫代號" TEXT PRIMARY KEY,
        "日期" TEXT,
        "類別" TEXT,
        "紙品名稱" TEXT,
        "紙品尺寸" TEXT,
        "磅數" TEXT,
        "入庫令數" TEXT,
        "入庫張數" TEXT,
        "入庫數量" TEXT,
        "客戶代號" TEXT,
        "備註" TEXT))"));
    addIndex(registry, "紙品入庫", {"日期"});
    addIndex(registry, "紙品入庫", {"紙品名稱", "紙品尺寸", "磅數"});
    addIndex(registry, "紙品入庫", {"客戶代號"});

    registry.table(QStringLiteral("紙品出庫"), QStringLiteral(R"(CREATE TABLE "紙品出庫" (
        "出庫代號" TEXT PRIMARY KEY,
        "日期" TEXT,
        "類別" TEXT,
        "紙品名稱" TEXT,
        "紙品尺寸" TEXT,
        "磅數" TEXT,
        "出庫令數" TEXT,
        "出庫張數" TEXT,
        "出庫數量" TEXT,
        "訂單單號" TEXT,
        "客戶代號" TEXT,
        "備註" TEXT))"));
    addIndex(registry, "紙品出庫", {"日期"});
    addIndex(registry, "紙品出庫", {"訂單單號"});
    addIndex(registry, "紙品出庫", {"紙品名稱", "紙品尺寸", "磅數"});
    addIndex(registry, "紙品出庫", {"客戶代號"});
    // An order taking paper from stock names its issue.
    registry.documentKey(QStringLiteral("紙品出庫"), QStringLiteral("出庫代號"), QStringLiteral("紙品出庫"));
    registry.carrier({QStringLiteral("紙品出庫"), QStringLiteral("訂單作業"), QStringLiteral("出庫代號"), {},
                      db::CodeCarrier::Names});

    // The movements of the filtered kinds for the movement report: receipts
    // positive, issues negative.
    registry.workTable(QStringLiteral("紙品異動表_暫存"), QStringLiteral(R"(CREATE TABLE "紙品異動表_暫存" (
        "類別" TEXT,
        "紙品名稱" TEXT,
        "紙品尺寸" TEXT,
        "磅數" TEXT,
        "客戶代號" TEXT,
        "客戶簡稱" TEXT,
        "異動代號" TEXT,
        "異動類別" TEXT,
        "異動日期" TEXT,
        "異動令數" DOUBLE PRECISION,
        "異動張數" DOUBLE PRECISION,
        "異動數量" DOUBLE PRECISION,
        "訂單單號" TEXT))"));

    // The kinds, receipts and issues with their customer's short name (none when the
    // code names no customer).
    registry.view(QStringLiteral("紙品庫存明細表"), QStringLiteral(R"(SELECT p."紙品代號", p."類別", p."客戶代號",
        c."客戶簡稱", p."紙品名稱", p."紙品尺寸", p."磅數", p."庫存令數", p."庫存張數", p."庫存數量", p."備註"
        FROM "紙品資料" p LEFT JOIN "客戶資料" c ON c."客戶代號" = p."客戶代號")"));
    registry.view(QStringLiteral("紙品入庫明細表"), QStringLiteral(R"(SELECT r."入庫代號", r."日期", r."類別",
        r."紙品名稱", r."紙品尺寸", r."磅數", r."入庫令數", r."入庫張數", r."入庫數量", r."客戶代號", c."客戶簡稱",
        r."備註"
        FROM "紙品入庫" r LEFT JOIN "客戶資料" c ON c."客戶代號" = r."客戶代號")"));
    registry.view(QStringLiteral("紙品出庫明細表"), QStringLiteral(R"(SELECT i."出庫代號", i."日期", i."類別",
        i."紙品名稱", i."紙品尺寸", i."磅數", i."出庫令數", i."出庫張數", i."出庫數量", i."訂單單號", i."客戶代號",
        c."客戶簡稱", i."備註"
        FROM "紙品出庫" i LEFT JOIN "客戶資料" c ON c."客戶代號" = i."客戶代號")"));
}

} // namespace stock
