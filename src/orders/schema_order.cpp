// The order record: one row per print-job order.

#include "orders/schema_parts.h"

namespace orders {

void registerOrderTable(db::SchemaRegistry& registry) {
    // Amounts and quantities the order save writes as values are numeric; counts,
    // colours and schedule positions that readers take as number texts stay text.
    registry.table(QStringLiteral("訂單作業"), QStringLiteral(R"sql(CREATE TABLE "訂單作業" (
        "訂單單號" TEXT PRIMARY KEY,
        "接單日期" TEXT,
        "下單號碼" TEXT,
        "完工日期" TEXT,
        "前單單號" TEXT,
        "客戶代號" TEXT,
        "印件名稱1" TEXT,
        "印件名稱2" TEXT,
        "項目" TEXT,
        "用紙數量1" DOUBLE PRECISION,
        "用紙數量2" DOUBLE PRECISION,
        "用紙令數" INTEGER,
        "用紙張數" INTEGER,
        "用紙種類1" TEXT,
        "用紙種類2" TEXT,
        "開數1" TEXT,
        "開數2" TEXT,
        "色數正" TEXT,
        "色數反" TEXT,
        "顏色" TEXT,
        "台數" TEXT,
        "來紙尺寸" TEXT,
        "版別說明" TEXT,
        "車別" TEXT,
        "完工數量1" TEXT,
        "完工數量2" DOUBLE PRECISION,
        "單位" TEXT,
        "版務" TEXT,
        "備註1" TEXT,
        "備註2" TEXT,
        "備註3" TEXT,
        "備註4" TEXT,
        "備註5" TEXT,
        "車數" INTEGER,
        "實數" TEXT,
        "放數" TEXT,
        "廠商" TEXT,
        "裁切尺寸" TEXT,
        "印工小計" DOUBLE PRECISION,
        "印工批價" TEXT,
        "另收小計1" DOUBLE PRECISION,
        "另收小計2" DOUBLE PRECISION,
        "頭手小計" DOUBLE PRECISION,
        "頭手數量" DOUBLE PRECISION,
        "頭手單位" TEXT,
        "頭手完成尺寸" TEXT,
        "頭手批價" TEXT,
        "明細合計" DOUBLE PRECISION,
        "明細稅額" DOUBLE PRECISION,
        "明細總計" DOUBLE PRECISION,
        "樣本" TEXT,
        "預交日期" TEXT,
        "預交星期" TEXT,
        "下游加工" TEXT,
        "說明" TEXT,
        "紙到" TEXT,
        "版到" TEXT,
        "看印" TEXT,
        "審單" TEXT,
        "請款" TEXT,
        "版號" TEXT,
        "已批數量" DOUBLE PRECISION,
        "成品數量" TEXT,
        "總耗時" TEXT,
        "來紙單位" TEXT,
        "出庫代號" TEXT,
        "紙品尺寸" TEXT,
        "紙品類別" TEXT,
        "下車數量" DOUBLE PRECISION,
        "下車數量1" DOUBLE PRECISION,
        "加工製程1" TEXT,
        "加工製程2" TEXT,
        "加工製程3" TEXT,
        "加工製程4" TEXT,
        "廠商1" TEXT,
        "廠商2" TEXT,
        "廠商3" TEXT,
        "廠商4" TEXT,
        "下車量說明1" TEXT,
        "下車量說明2" TEXT,
        "下車量說明3" TEXT,
        "序" TEXT,
        "排序" TEXT
    ))sql"));
    // Customer checks and code changes, date-range lists, the unfinished-work
    // lists (empty finish date) and the press schedule's filter by press.
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單作業_客戶代號" ON "訂單作業" ("客戶代號"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單作業_接單日期" ON "訂單作業" ("接單日期"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單作業_完工日期" ON "訂單作業" ("完工日期"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單作業_車別" ON "訂單作業" ("車別"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_訂單作業_出庫代號" ON "訂單作業" ("出庫代號"))sql"));
    // The query screen lists a date range newest first, number within date.
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_訂單作業_接單日期_訂單單號" ON "訂單作業" ("接單日期", "訂單單號"))sql"));

    // The order query screen: one row per order, its customer's short name when the
    // customer still exists, and the billing month and amount of one printing-work
    // line (older data may hold two; the latest month is taken). 未計價 is 1 when that
    // line has no month or no amount, or there is none: the unpriced filter reads
    // one sub-query instead of two.
    registry.view(QStringLiteral("訂單查詢畫面"), QStringLiteral(R"sql(
        SELECT o."訂單單號", o."接單日期", o."下單號碼", o."客戶代號", c."客戶簡稱", o."印件名稱1",
               o."開數1", o."用紙種類1", o."用紙種類2", o."台數", o."色數正", o."色數反", o."車別", o."版號",
               o."紙到", o."版到", o."看印", o."審單", o."請款", o."完工日期",
               (SELECT p."請款年月" FROM "訂單印工" p WHERE p."訂單單號" = o."訂單單號"
                ORDER BY COALESCE(p."請款年月", '') DESC, COALESCE(p."印工小計", 0) DESC LIMIT 1) AS "請款年月",
               (SELECT p."印工小計" FROM "訂單印工" p WHERE p."訂單單號" = o."訂單單號"
                ORDER BY COALESCE(p."請款年月", '') DESC, COALESCE(p."印工小計", 0) DESC LIMIT 1) AS "金額",
               COALESCE((SELECT CASE WHEN COALESCE(p."請款年月", '') = '' OR COALESCE(p."印工小計", 0) = 0
                                     THEN 1 ELSE 0 END
                         FROM "訂單印工" p WHERE p."訂單單號" = o."訂單單號"
                         ORDER BY COALESCE(p."請款年月", '') DESC, COALESCE(p."印工小計", 0) DESC LIMIT 1),
                        1) AS "未計價",
               o."另收小計1", o."另收小計2", o."印工批價", o."出庫代號", o."下游加工"
        FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")sql"));

    // The order audit list: one row per order, its billing month from its printing-work
    // line (the latest, as the query screen takes it).
    registry.view(QStringLiteral("訂單稽核表"), QStringLiteral(R"sql(
        SELECT o."訂單單號", o."接單日期", o."客戶代號", c."客戶簡稱", o."印件名稱1",
               (SELECT p."請款年月" FROM "訂單印工" p WHERE p."訂單單號" = o."訂單單號"
                ORDER BY COALESCE(p."請款年月", '') DESC LIMIT 1) AS "請款年月",
               o."印工小計", o."另收小計1", o."另收小計2"
        FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")sql"));

    // The rows that carry an order's number: its own lines, the rows its delete waits for,
    // and a later order naming it as its previous one.
    const QString order = QStringLiteral("訂單作業"), number = QStringLiteral("訂單單號");
    registry.documentKey(order, number, QStringLiteral("訂單"),
                         {QStringLiteral("訂單印工"), QStringLiteral("訂單另收"), QStringLiteral("訂單收項"),
                          QStringLiteral("訂單來紙"), QStringLiteral("訂單明細"), QStringLiteral("訂單耗時"),
                          QStringLiteral("訂單頭手"), QStringLiteral("訂單墨控"), QStringLiteral("請款明細表"),
                          QStringLiteral("排程明細"), QStringLiteral("收紙收版明細"), QStringLiteral("紙品出庫")});
    for (const char* table : {"批價作業", "總價批價作業", "工作日報明細"})
        registry.carrier({order, QString::fromUtf8(table), number});
    registry.carrier({order, order, QStringLiteral("前單單號"), {}, db::CodeCarrier::Names});
}

} // namespace orders
