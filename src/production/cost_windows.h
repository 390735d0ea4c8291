#pragma once
// frm成本分析表, frm成本異常明細 and frm印工收項統計表 on the report dialog frame, and
// the cost analysis of one order that the contract-job window previews.

#include "production/cost_reports.h"

class QWidget;

namespace ui {
class ReportDialog;
struct ReportRequest;
} // namespace ui

namespace production {

ui::ReportDialog* createCostAnalysisDialog();
ui::ReportDialog* createCostExceptionDialog();
ui::ReportDialog* createIncomeDialog();

CostAnalysisFilter costAnalysisFilterOf(const ui::ReportRequest& request);
CostExceptionFilter costExceptionFilterOf(const ui::ReportRequest& request);

// Previews the order's cost analysis ("查無任何資料!" when it has no contract job);
// a failure is shown under "印表錯誤". Always true: the window exists.
bool previewCostAnalysis(const QString& orderNo, QWidget* parent);

} // namespace production
