#pragma once
// The print dialogs of the employee lists on the report-dialog frame: the birthday
// list frm壽星明細表 and the annual-leave statement frm特休明細表. Each checks its
// fields, runs the list's selection once to see that it has rows, then previews or
// prints the layout over the same selection.

#include "ui/report_dialog.h"

namespace payroll {

ui::ReportDialog* newBirthdayListDialog(QWidget* parent = nullptr);
ui::ReportDialog* newLeaveStatementDialog(QWidget* parent = nullptr);

// The openers the main screen registers: each window exists once.
QWidget* createBirthdayListWindow();
QWidget* createLeaveStatementWindow();

} // namespace payroll
