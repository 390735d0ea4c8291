#pragma once
// The printed employee lists: the personnel roster (rpt人事名冊資料表), the annual-leave
// statement (rpt特休明細表) and the birthday list (rpt壽星明細表). Each runs the same
// selection its dialog checked, heads every page with the company name, the print date
// and the page number, and closes with the count.

#include "core/exact.h"
#include "payroll/employee_lists_store.h"
#include "report/roster.h"

namespace payroll {

class EmployeeRosterReport : public report::Roster {
public:
    EmployeeRosterReport(const RosterRange& range, const QString& companyName);
};

class LeaveStatementReport : public report::Roster {
public:
    LeaveStatementReport(const LeaveStatementFilter& filter, const QString& companyName);
    core::Exact granted, taken, remaining; // the totals of the run, on the digits

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString year_;
};

class BirthdayReport : public report::Roster {
public:
    BirthdayReport(const QString& from, const QString& to, const QString& companyName);
};

} // namespace payroll
