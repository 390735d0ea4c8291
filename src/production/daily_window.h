#pragma once
// frm每日完工明細: the daily finished-work dialog on the report dialog frame.

#include "production/daily_reports.h"

namespace ui {
class ReportDialog;
struct ReportRequest;
} // namespace ui

namespace production {

ui::ReportDialog* createDailyFinishedDialog();
DailyFilter dailyFilterOf(const ui::ReportRequest& request);

} // namespace production
