#pragma once
// Salesperson performance (rpt業績統計表): each salesperson's orders with amount
// and gross profit, a page group per salesperson with the sums.

#include "core/exact.h"
#include "report/report.h"

namespace billing {

struct SalesPerformanceFilter {
    QString dateFrom, dateTo;                // 接單日期, 7-digit ROC; empty upper bound: open
    QString staffFrom, staffTo;              // 業務員代號; empty upper bound: open
    QString mode = QStringLiteral("未完工"); // "已完工" (billed), "未完工" (empty month) or "全部"
};

QString SalesPerformanceSql(const SalesPerformanceFilter& f, QVariantList& args);
bool SalesPerformanceHasRows(const SalesPerformanceFilter& f);
// 小計 − 合計 to a whole number, halves away from zero.
double GrossProfit(const QVariant& amount, const QVariant& cost);

class SalesPerformanceReport : public report::Report {
public:
    SalesPerformanceReport(const SalesPerformanceFilter& filter, const QString& companyName);

    QString CurrentSalesperson;
    core::Exact ProfitTotal; // on the digits

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString company_;
    core::Exact amountTotal_;
};

} // namespace billing
