#pragma once
// rpt成本分析表 (each contract job on a page of its own, its cost lines, their total
// and the estimated profit), rpt成本異常明細 (jobs at or below a profit limit) and
// rpt印工收項統計表 (a billing month's extra items, largest total first).

#include "core/exact.h"
#include "production/cost_store.h"
#include "report/report.h"

namespace production {

class CostAnalysisReport : public report::Report {
public:
    CostAnalysisReport(const CostAnalysisFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString company_, order_;
    core::Exact costSum_; // on the digits
};

class CostExceptionReport : public report::Report {
public:
    CostExceptionReport(const CostExceptionFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    CostExceptionFilter filter_;
    QString company_;
    core::Exact price_, cost_, profit_; // on the digits
};

class IncomeReport : public report::Report {
public:
    IncomeReport(const QString& month, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString month_, company_;
    core::Exact total_; // on the digits
};

// A signed percentage to whole units, halves away from zero ("-3" for -2.5, "0" for -0.4).
QString WholePercent(double percent);

} // namespace production
