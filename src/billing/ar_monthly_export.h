#pragma once
// 表1 of the monthly billing summary as a workbook: 41-row page blocks (five
// heading rows, at most 35 detail rows), a new block at each month and a totals
// line per month.

#include "billing/ar_monthly_summary.h"

namespace billing {

// The path box's first text: 每月請款總表-<today>.xlsx in the documents folder.
QString DefaultMonthlySummaryPath();

// Writes the workbook; returns the rows written. With no row nothing is written and
// an earlier file at `path` stays. Throws db::Error or office::Error; the earlier
// file is replaced only when the new one is complete.
int ExportMonthlySummary(const MonthlySummaryFilter& filter, const QString& companyName, const QString& path);

} // namespace billing
