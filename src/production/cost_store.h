#pragma once
// Cost analysis and cost exceptions of contract jobs (views 成本分析表 and
// 成本異常明細), and the printing-work income of a billing month (印工收項統計表).

#include "production/report_filter_store.h"

namespace production {

struct CostAnalysisFilter {
    QString orderNo; // one order (the contract-job window); else the ranges below
    QString dateFrom, dateTo = QStringLiteral("9999999");
    QString orderFrom, orderTo = QStringLiteral("zzzzzzzzz");
    QString customerFrom, customerTo = QStringLiteral("zzzzzzzzzz");
};
SqlQuery CostAnalysisQuery(const CostAnalysisFilter& filter);
bool HasCostAnalysis(const CostAnalysisFilter& filter); // throws db::Error

struct CostExceptionFilter {
    bool byOrder = true; // 訂單單號 range; else 接單日期
    QString from, to;
    double limit = 5; // 利潤 at or below it
};
SqlQuery CostExceptionQuery(const CostExceptionFilter& filter);
bool HasCostExceptions(const CostExceptionFilter& filter); // throws db::Error
// The limit typed, read whole (0 for none; core::AmountRefused for a text that is no number
// or a negative), and shown in its shortest form.
double ProfitLimitOf(const QString& typed);
QString ProfitLimitText(double limit);

// The billing month's items, the largest total first.
SqlQuery IncomeQuery(const QString& month);
bool HasIncome(const QString& month); // throws db::Error

} // namespace production
