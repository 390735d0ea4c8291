#pragma once
// The monthly profit analysis sheet (rpt每月損益分析表) and its two line layouts
// (rpt收入明細, rpt費用明細). The store computes every figure and hands them over:
// the layouts read no database and no process-wide value.

#include "accounting/profit_analysis.h"
#include "report/report.h"

namespace accounting {

// The month's lines of one kind: account, amount and percentage of sales. Both
// bands hide when there is no line, so the sheet's frame shrinks.
class ProfitLinesReport : public report::Report {
public:
    ProfitLinesReport(ProfitLineKind kind, const QVector<ProfitLine>& lines);
    static QString layoutName(ProfitLineKind kind); // rpt收入明細, rpt費用明細
    static QString frameName(ProfitLineKind kind);  // srpt收入明細, srpt費用明細

protected:
    void format(report::Section& s) override;

private:
    ProfitLineKind kind_;
};

class ProfitAnalysisSheet : public report::Report {
public:
    ProfitAnalysisSheet(const MonthlyProfitAnalysis& analysis, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    MonthlyProfitAnalysis a_;
    QString companyName_;
};

// The heading's month: 10408 → "104 年 8 月", 09912 → "99 年 12 月".
QString ProfitMonthHeading(const QString& month);

} // namespace accounting
