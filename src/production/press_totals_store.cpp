#include "production/press_totals_store.h"

#include "db/db.h"

namespace production {

SqlQuery PressTotalsQuery(const PressTotalsFilter& f) {
    // The billing-line view names no press; the order carries it.
    const QString range = f.byMonth ? QStringLiteral(R"(v."請款年月")") : QStringLiteral(R"(v."接單日期")");
    return {QStringLiteral(R"(SELECT COALESCE(o."車別", '') AS "車別", SUM(val(v."小計")) AS "金額"
                              FROM "代工請款明細" v JOIN "訂單作業" o ON o."訂單單號" = v."訂單單號"
                              WHERE %1 BETWEEN ? AND ?
                              GROUP BY COALESCE(o."車別", '') ORDER BY COALESCE(o."車別", ''))")
                .arg(range),
            {boundText(f.from), boundText(f.to)}};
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
    QSqlQuery q = db::exec(sql, {boundText(f.from), boundText(f.to)});
    QHash<QString, int> counts;
    while (q.next())
        counts[q.value(0).toString().trimmed()] += q.value(1).toInt();
    return counts;
}

} // namespace production
