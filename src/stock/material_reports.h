#pragma once
// The material reports: the stock list (rpt材料庫存明細表), the issue detail report
// (rpt材料出庫明細表) and the issue summary (rpt材料出庫彙總表), each a banded roster
// fed by the store's selection.

#include "report/roster.h"
#include "stock/material_issue_store.h"
#include "stock/material_store.h"

#include <memory>

namespace stock::materials {

// `rangeFrom`/`rangeTo` are shown in the heading as the range chosen.
std::unique_ptr<report::Report> StockListReport(const StockListFilter& f, const QString& companyName);
std::unique_ptr<report::Report> IssueDetailReport(const IssueReportFilter& f, const QString& companyName);
std::unique_ptr<report::Report> IssueSummaryReport(const IssueReportFilter& f, const QString& companyName);

} // namespace stock::materials
