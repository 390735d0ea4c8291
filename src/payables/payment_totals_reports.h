#pragma once
// The monthly payment totals as printed: the vendor lists rpt每月付款總表_1_xp (short
// names) and rpt每月付款總表_2_xp (full name and 統一編號), the cost ranking
// rpt營業額排行榜_廠商_xp, and the workbook of 表1.

#include "payables/payment_totals_store.h"
#include "report/monthly_summary.h"

namespace payables {

class MonthlyTotalsReport : public report::MonthlySummaryReport {
public:
    // layout 1 or 2
    MonthlyTotalsReport(int layout, const MonthlyTotalsOptions& options);
};

class VendorCostRankingReport : public report::RankingReport {
public:
    explicit VendorCostRankingReport(const MonthlyTotalsOptions& options);
};

// The path box's first text: 每月付款總表-<today>.xlsx in the documents folder.
QString DefaultMonthlyTotalsPath();

// Writes 表1 as a workbook; returns the rows written. With no row nothing is written
// and an earlier file at `path` stays. Throws db::Error or office::Error; an earlier
// file is replaced only when the new one is complete.
int ExportMonthlyTotals(const MonthlyTotalsOptions& options, const QString& path);

} // namespace payables
