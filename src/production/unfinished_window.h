#pragma once
// frm未完工明細表: the unfinished-work dialog on the report dialog frame.

#include "production/unfinished_reports.h"

namespace ui {
class ReportDialog;
struct ReportRequest;
} // namespace ui

namespace production {

ui::ReportDialog* createUnfinishedWorkDialog();
UnfinishedFilter unfinishedFilterOf(const ui::ReportRequest& request);
UnfinishedLayout unfinishedLayoutOf(const ui::ReportRequest& request);

} // namespace production
