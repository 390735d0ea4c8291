#pragma once
// frm產能產量明細: the output and capacity dialog on the report dialog frame, shown
// modally from the order time-consumption window.

#include "production/capacity_reports.h"

namespace ui {
class ReportDialog;
struct ReportRequest;
} // namespace ui

namespace production {

ui::ReportDialog* createCapacityDialog();
CapacityFilter capacityFilterOf(const ui::ReportRequest& request);

} // namespace production
