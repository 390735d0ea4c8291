/*
 * Builds the SQL and bound values for the three cost reports, and answers whether a filter finds
 * rows by running that same statement and trying its first row. Dialogs ask first, then the
 * reports run the query again.
 */
#include "production/cost_store.h"

#include "core/money.h"
#include "db/db.h"

namespace production {

SqlQuery CostAnalysisQuery(const CostAnalysisFilter& f) {
    // An order number wins over everything else: the ranges in the filter are then ignored.
    if (!f.orderNo.isEmpty())
        return {QStringLiteral(R"(SELECT * FROM "成本分析表" WHERE "訂單單號" = ? ORDER BY "項目", "內容", "序")"),
                {f.orderNo}};
    // Sorting by 訂單單號 first is required: CostAnalysisReport groups on it and restarts its sum
    // whenever it changes.
    return {QStringLiteral(R"(SELECT * FROM "成本分析表" WHERE "接單日期" BETWEEN ? AND ?
                              AND "訂單單號" BETWEEN ? AND ? AND "客戶代號" BETWEEN ? AND ?
                              ORDER BY "訂單單號", "項目", "內容", "序")"),
            {f.dateFrom, f.dateTo, f.orderFrom, f.orderTo, f.customerFrom, f.customerTo}};
}

bool HasCostAnalysis(const CostAnalysisFilter& filter) {
    const SqlQuery q = CostAnalysisQuery(filter);
    return db::exec(q.sql, q.args).next();
}

SqlQuery CostExceptionQuery(const CostExceptionFilter& f) {
    // The limit is a bound number, never text spliced into the statement.
    return {QStringLiteral(R"(SELECT * FROM "成本異常明細" WHERE %1 BETWEEN ? AND ? AND "利潤" <= ?
                              ORDER BY "訂單單號")")
                .arg(f.byOrder ? QStringLiteral(R"("訂單單號")") : QStringLiteral(R"("接單日期")")),
            {f.from, f.to, f.limit}};
}

bool HasCostExceptions(const CostExceptionFilter& filter) {
    const SqlQuery q = CostExceptionQuery(filter);
    return db::exec(q.sql, q.args).next();
}

double ProfitLimitOf(const QString& typed) {
    return core::StrictNumber(typed, QStringLiteral("利潤百分比"), core::Negative::Refused);
}

QString ProfitLimitText(double limit) {
    return core::AmountText(limit);
}

SqlQuery IncomeQuery(const QString& month) {
    return {
        QStringLiteral(R"(SELECT * FROM "印工收項統計表" WHERE "請款年月" = ? ORDER BY "合計" DESC, "品名")"),
        {month}};
}

bool HasIncome(const QString& month) {
    const SqlQuery q = IncomeQuery(month);
    return db::exec(q.sql, q.args).next();
}

} // namespace production
