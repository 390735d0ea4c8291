#include "production/press_totals_store.h"

#include "db/db.h"

namespace production {

SqlQuery PressTotalsQuery(const PressTotalsFilter& f) {
    // The printing lines as 代工請款明細 has them (batch-priced orders are billed elsewhere),
    // summed straight from their tables: the view's customer columns and a second join of
    // the order only cost time. By month the pricing rows come first, read by their month's
    // index; by date the orders of the range.
    const QString from =
        f.byMonth ? QStringLiteral(R"(FROM "訂單印工" p JOIN "訂單作業" o ON o."訂單單號" = p."訂單單號"
                                      JOIN "請款明細表" b ON b."訂單單號" = o."訂單單號"
                                      WHERE p."請款年月" BETWEEN ? AND ?)")
                  : QStringLiteral(R"(FROM "訂單作業" o JOIN "請款明細表" b ON b."訂單單號" = o."訂單單號"
                                      LEFT JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
                                      WHERE o."接單日期" BETWEEN ? AND ?)");
    return {QStringLiteral(R"(SELECT COALESCE(o."車別", '') AS "車別", SUM(val(b."小計")) AS "金額" %1
                              AND COALESCE(o."印工批價", '') <> 'Y'
                              GROUP BY COALESCE(o."車別", '') ORDER BY COALESCE(o."車別", ''))")
                .arg(from),
            {f.from, f.to}};
}

bool HasPressTotals(const PressTotalsFilter& filter) {
    const SqlQuery q = PressTotalsQuery(filter);
    return db::exec(q.sql, q.args).next();
}

QHash<QString, int> PressOrderCounts(const PressTotalsFilter& f) {
    const QString sql =
        f.byMonth ? QStringLiteral(R"(SELECT COALESCE(o."車別", ''), COUNT(o."訂單單號")
                                      FROM "訂單作業" o JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
                                      WHERE p."請款年月" BETWEEN ? AND ? GROUP BY COALESCE(o."車別", ''))")
                  : QStringLiteral(R"(SELECT COALESCE("車別", ''), COUNT(*) FROM "訂單作業"
                                      WHERE "接單日期" BETWEEN ? AND ? GROUP BY COALESCE("車別", ''))");
    QSqlQuery q = db::exec(sql, {f.from, f.to});
    QHash<QString, int> counts;
    while (q.next())
        counts[q.value(0).toString().trimmed()] += q.value(1).toInt();
    return counts;
}

} // namespace production
