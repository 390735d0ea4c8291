#pragma once
// frm車別統計總表: the press-totals dialog on the report dialog frame.

#include "production/press_totals_reports.h"

namespace ui {
class ReportDialog;
struct ReportRequest;
} // namespace ui

namespace production {

ui::ReportDialog* createPressTotalsDialog();
PressTotalsFilter pressTotalsFilterOf(const ui::ReportRequest& request);

} // namespace production
