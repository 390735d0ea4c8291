/*
 * Reads one order's lines from the work table, adding order and job data; the left joins keep a
 * line whose order or job row is missing.
 */
#include "orders/outsourcing_store.h"

#include "db/db.h"
#include "db/schema.h"

namespace orders {

QVector<QStringList> OutsourcingOrderRows(const QString& orderNo) {
    // The work table is this connection's own, so no other station's rows appear.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT r."訂單單號" AS "單據", o."接單日期", r."訂單單號", r."序",
               h."印件名稱", h."完成尺寸", h."備註", r."項目", r."內容", r."數量", r."單位", r."單價", r."金額",
               r."廠商代號", r."廠商簡稱"
        FROM %1 r
        LEFT JOIN "訂單作業" o ON o."訂單單號" = r."訂單單號"
        LEFT JOIN "訂單頭手" h ON h."訂單單號" = r."訂單單號"
        WHERE r."訂單單號" = ? ORDER BY r."序")")
                     .arg(db::workTable(QStringLiteral("訂單明細報表"))),
                 {orderNo});
    QVector<QStringList> rows;
    while (q.next()) {
        QStringList row;
        // The count has to match the SELECT list, since the report picks columns by position.
        for (int i = 0; i < 15; ++i)
            row << db::text(q, i);
        rows << row;
    }
    return rows;
}

} // namespace orders
