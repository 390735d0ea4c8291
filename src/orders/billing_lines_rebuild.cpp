/*
 * Empties the billing line table and refills it with three INSERT ... SELECT statements under one
 * transaction: a line for each order, then the extra charges, then the charge items. The text
 * helpers build SQL fragments, not values, so the database formats the numbers row by row. 列印順序
 * gets '1', '2' or '3' by kind of line.
 */
#include "orders/billing_lines_rebuild.h"

#include "db/db.h"

namespace orders {

namespace {

// A stored number as the billing line's text: whole numbers without a decimal
// point on both backends, NULL kept.
QString lineNumberText(const QString& column) {
    // 12.0 becomes '12' and 12.5 stays '12.5'. The 1e15 test stands before the BIGINT casts
    // because CASE takes the first true branch, so a huge number does not reach a cast it could
    // overflow.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN ABS(%1) >= 1e15 THEN CAST(%1 AS TEXT) WHEN %1 = CAST(%1 AS BIGINT) "
                          "THEN CAST(CAST(%1 AS BIGINT) AS TEXT) ELSE CAST(%1 AS TEXT) END")
        .arg(column);
}

// The pricing's number, or the order's stored text when the pricing has none.
QString lineNumberOr(const QString& pricing, const QString& order) {
    return QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE %3 END").arg(pricing, order, lineNumberText(pricing));
}

// Calling an empty std::function throws, so a caller without a progress display may pass one.
void linesStep(const std::function<void(int)>& progress, int n) {
    if (progress) progress(n);
}

} // namespace

void RebuildBillingLines(const std::function<void(int)>& progress) {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "請款明細表")"));
    linesStep(progress, 1);

    // One pricing row per order: older data may hold a second, and the row taken
    // is the one the order list and the pricing readers show.
    const QString front = lineNumberOr(QStringLiteral(R"(p."正色")"), QStringLiteral(R"(o."色數正")"));
    const QString back = lineNumberOr(QStringLiteral(R"(p."反色")"), QStringLiteral(R"(o."色數反")"));
    // The rank test sits in the ON clause, so an order without pricing keeps its line, with color
    // counts and 台數 from the order and no price. Of the months '11304' and '11305' the row of
    // '11305' is taken; equal months go to the larger 印工小計. Colors join as '4+1', a missing side
    // leaving '4+'.
    db::exec(QStringLiteral(R"(
        INSERT INTO "請款明細表" ("品名", "數量", "單位", "單價", "正反色", "台數", "小計", "列印順序", "序",
                                "訂單單號", "類別")
        SELECT o."印件名稱1", p."計價數量1",
               CASE WHEN TRIM(COALESCE(p."計價數量2", '')) = '' THEN o."單位" ELSE p."計價數量2" END,
               p."單價",
               COALESCE(%1, '') || '+' || COALESCE(%2, ''),
               %3, %4, '1', 0, o."訂單單號", '訂單'
        FROM "訂單作業" o
        LEFT JOIN (SELECT q.*, ROW_NUMBER() OVER (PARTITION BY q."訂單單號"
                                   ORDER BY COALESCE(q."請款年月", '') DESC, COALESCE(q."印工小計", 0) DESC) AS "第幾"
                   FROM "訂單印工" q) p ON p."訂單單號" = o."訂單單號" AND p."第幾" = 1)")
                 .arg(front, back, lineNumberOr(QStringLiteral(R"(p."台數")"), QStringLiteral(R"(o."台數")")),
                      lineNumberText(QStringLiteral(R"(p."印工小計")"))));
    linesStep(progress, 2);

    db::exec(QStringLiteral(R"(
        INSERT INTO "請款明細表" ("品名", "數量", "單位", "單價", "正反色", "台數", "小計", "列印順序", "序",
                                "訂單單號", "類別")
        SELECT "內容", %1, "單位", %2, COALESCE(%3, '') || '+' || COALESCE(%4, ''), %5, %6, '2', "序",
               "訂單單號", '另收'
        FROM "訂單另收")")
                 .arg(lineNumberText(QStringLiteral(R"("數量")")), lineNumberText(QStringLiteral(R"("單價")")),
                      lineNumberText(QStringLiteral(R"("正色")")), lineNumberText(QStringLiteral(R"("反色")")),
                      lineNumberText(QStringLiteral(R"("台數")")), lineNumberText(QStringLiteral(R"("小計")"))));
    linesStep(progress, 3);

    db::exec(QStringLiteral(R"(
        INSERT INTO "請款明細表" ("品名", "數量", "單位", "單價", "正反色", "台數", "小計", "列印順序", "序",
                                "訂單單號", "類別")
        SELECT "品名", %1, "單位", %2, '', '0', %3, '3', "序", "訂單單號", '收項'
        FROM "訂單收項")")
                 .arg(lineNumberText(QStringLiteral(R"("數量")")), lineNumberText(QStringLiteral(R"("單價")")),
                      lineNumberText(QStringLiteral(R"("小計")"))));
    linesStep(progress, 4);
    // Reached only when each statement went through, so the delete and the refills are kept
    // together.
    tx.commit();
}

} // namespace orders
