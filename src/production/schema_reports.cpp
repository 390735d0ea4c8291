// Work tables of the production reports.

#include "production/schema_parts.h"

namespace production {

namespace {

// The cost of a contract job as its window totals it: the amounts of the lines that
// name a vendor.
const char* const kJobCost = R"sql(
    LEFT JOIN (SELECT "訂單單號", SUM(COALESCE("金額", 0)) AS "合計" FROM "訂單明細"
               WHERE TRIM(COALESCE("廠商代號", '')) <> '' GROUP BY "訂單單號") t ON t."訂單單號" = h."訂單單號")sql";

// One row per cost line of a contract job (one with empty line columns for a job
// without lines), its heading repeated.
QString costAnalysisView() {
    return QStringLiteral(R"sql(
    SELECT h."訂單單號", o."接單日期", o."客戶代號", c."客戶簡稱", h."印件名稱", h."完成尺寸", s."業務員名稱",
           h."數量", h."單價", h."小計", COALESCE(t."合計", 0) AS "合計",
           d."序", d."項目", d."內容", d."數量" AS "明細數量", d."單位" AS "明細單位", d."單價" AS "明細單價",
           d."金額"
    FROM "訂單頭手" h
    JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號"
    LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
    LEFT JOIN "業務資料" s ON s."業務員代號" = h."業務員代號")sql") +
           QString::fromUtf8(kJobCost) + QStringLiteral(R"sql(
    LEFT JOIN "訂單明細" d ON d."訂單單號" = h."訂單單號")sql");
}

// One row per contract job: price, cost, gross profit and the profit in percent of
// the price (-100 for a cost without a price, 0 with neither).
QString costExceptionView() {
    return QStringLiteral(R"sql(
    SELECT h."訂單單號", o."接單日期", h."印件名稱", h."數量", COALESCE(h."小計", 0) AS "總價",
           COALESCE(t."合計", 0) AS "成本", COALESCE(h."小計", 0) - COALESCE(t."合計", 0) AS "毛利",
           CASE WHEN COALESCE(h."小計", 0) <> 0
                THEN (COALESCE(h."小計", 0) - COALESCE(t."合計", 0)) * 100.0 / h."小計"
                WHEN COALESCE(t."合計", 0) <> 0 THEN -100.0 ELSE 0.0 END AS "利潤",
           s."業務員名稱"
    FROM "訂單頭手" h
    JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號"
    LEFT JOIN "業務資料" s ON s."業務員代號" = h."業務員代號")sql") +
           QString::fromUtf8(kJobCost);
}

// The extra billing items of the orders billed in a month, by item name.
const char* const kIncomeView = R"sql(
    SELECT p."請款年月", r."品名", SUM(COALESCE(r."數量", 0)) AS "數量", SUM(COALESCE(r."小計", 0)) AS "合計"
    FROM "訂單收項" r
    JOIN (SELECT "訂單單號", MAX("請款年月") AS "請款年月" FROM "訂單印工" GROUP BY "訂單單號") p
      ON p."訂單單號" = r."訂單單號"
    GROUP BY p."請款年月", r."品名")sql";

// The order columns of the capacity lists, with the order's priced printing charge
// (總印工, summed over its 訂單印工 rows) and its extra items and charges (另收金額).
const char* const kCapacityColumns = R"sql(
    o."訂單單號", o."接單日期", o."完工日期", o."車別", o."客戶代號", c."客戶簡稱", o."印件名稱1", o."印件名稱2",
    o."開數1", o."開數2", o."用紙數量1", o."色數正", o."色數反", COALESCE(p."印工", 0) AS "總印工", o."印工小計",
    COALESCE(o."另收小計1", 0) + COALESCE(o."另收小計2", 0) AS "另收金額", o."下車數量")sql";
const char* const kCapacityJoins = R"sql(
    LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
    LEFT JOIN (SELECT "訂單單號", SUM(COALESCE("印工小計", 0)) AS "印工" FROM "訂單印工" GROUP BY "訂單單號") p
      ON p."訂單單號" = o."訂單單號")sql";

QString capacityView() {
    return QStringLiteral("SELECT ") + QString::fromUtf8(kCapacityColumns) +
           QStringLiteral(R"sql( FROM "訂單作業" o)sql") + QString::fromUtf8(kCapacityJoins);
}

// One row per time record; the order's printing charge goes with its first run (lowest
// 序) so that a press's runs add up to the charge once.
QString capacityTimesView() {
    return QStringLiteral("SELECT ") + QString::fromUtf8(kCapacityColumns) + QStringLiteral(R"sql(,
        t."車別" AS "耗時車別", t."上機日期", t."上機時間", t."下機時間", t."耗時", t."經辦", t."備註", t."分",
        t."序", t."台數", CASE WHEN t."序" = f."首序" THEN COALESCE(p."印工", 0) ELSE 0 END AS "印工"
    FROM "訂單耗時" t
    JOIN "訂單作業" o ON o."訂單單號" = t."訂單單號"
    JOIN (SELECT "訂單單號", MIN("序") AS "首序" FROM "訂單耗時" GROUP BY "訂單單號") f
      ON f."訂單單號" = t."訂單單號")sql") + QString::fromUtf8(kCapacityJoins);
}

// One row per finished order (a non-empty 完工日期) with what the daily finished-work
// list prints; the printing price is the order's latest-billed 訂單印工 row.
QString dailyFinishedView() {
    auto priced = [](const char* column) {
        return QStringLiteral(R"((SELECT p."%1" FROM "訂單印工" p WHERE p."訂單單號" = o."訂單單號"
                                  ORDER BY COALESCE(p."請款年月", '') DESC LIMIT 1) AS "%1")")
            .arg(QString::fromUtf8(column));
    };
    return QStringLiteral(R"sql(
    SELECT o."訂單單號", o."接單日期", o."完工日期", o."客戶代號", c."客戶簡稱",
           o."印件名稱1", o."印件名稱2", o."用紙種類1", o."用紙種類2", o."開數1", o."開數2",
           o."用紙數量1", o."色數正", o."色數反", o."台數", %1, %2, %3,
           o."完工數量2", o."單位", o."印工小計", o."另收小計1", o."另收小計2", o."下單號碼"
    FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
    WHERE TRIM(COALESCE(o."完工日期", '')) <> '')sql")
        .arg(priced("計價數量1"), priced("計價數量2"), priced("單價"));
}

} // namespace

void registerReportViews(db::SchemaRegistry& registry) {
    registry.view(QStringLiteral("成本分析表"), costAnalysisView());
    registry.view(QStringLiteral("成本異常明細"), costExceptionView());
    registry.view(QStringLiteral("印工收項統計表"), QString::fromUtf8(kIncomeView));
    registry.view(QStringLiteral("產能產量明細"), capacityView());
    registry.view(QStringLiteral("產能產量明細_耗時"), capacityTimesView());
    registry.view(QStringLiteral("每日完工明細表_1"), dailyFinishedView());
    registry.upgrade(12, QStringLiteral("生產報表檢視"), [] {}); // the views above reach older databases
    registry.upgrade(16, QStringLiteral("每日完工明細表_1 檢視"), [] {}); // and 每日完工明細表_1
}

void registerReportWorkTables(db::SchemaRegistry& registry) {
    // Extra charges (種類 "1-另收") and extra billing items ("2-收項") of the finished
    // orders being listed; rows are inserted by position, so the order is fixed.
    registry.workTable(QStringLiteral("每日完工明細_暫存"),
                       QStringLiteral(R"(CREATE TABLE "每日完工明細_暫存" (
        "訂單單號" TEXT,
        "種類" TEXT,
        "序" INTEGER,
        "內容" TEXT,
        "正色" DOUBLE PRECISION,
        "反色" DOUBLE PRECISION,
        "台數" DOUBLE PRECISION,
        "數量" DOUBLE PRECISION,
        "單位" TEXT,
        "單價" DOUBLE PRECISION,
        "小計" DOUBLE PRECISION))"));
}

} // namespace production
