#pragma once
// The seven attendance layouts: the overtime, leave and lateness lists (a section per
// employee), their confirmation sheets (a section per pay date, a block per employee,
// a column to sign in) and the leave application form (a record per page). Each runs
// the selection it is handed; nothing is read from a window.

#include "core/exact.h"
#include "payroll/attendance_print.h"
#include "report/report.h"

#include <memory>

namespace payroll {

struct AttendanceLayoutParams {
    AttendancePrintSelection selection;
    QString companyName;
    bool halfSheet = false; // the leave form on half-Letter paper (dot-matrix printers)
};

// The captions of a kind's report choices, in their order.
QStringList AttendanceReportCaptions(const AttendanceKind& k);
// "rpt加班明細表" … for a kind's report choice.
QString AttendanceLayoutName(const AttendanceKind& k, int choice);
std::unique_ptr<report::Report> MakeAttendanceLayout(const AttendanceKind& k, int choice,
                                                     const AttendanceLayoutParams& params);

// The totals of leave days D and hours H as printed: whole multiples of 8 hours carried
// into the days, the hours left keeping their decimals (D 1, H 10.5 -> "2", "2.5").
struct LeaveTotal {
    QString days, hours;
};
LeaveTotal CarryLeaveHours(const core::Exact& days, const core::Exact& hours);

// "104 年 4 月 5 日   ( 日 )": a ROC date with its weekday; empty for no valid date.
QString LeaveFormDate(const QString& rocDate);

} // namespace payroll
