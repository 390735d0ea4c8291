#pragma once
// Reads behind the employee pick and the printed employee lists: one employee by exact
// code or name, the roster's selection, the annual-leave statement and the birthday
// list. Each list's count and its layout run the same selection, so a check never
// disagrees with what prints.

#include "db/list_rows.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace payroll {

// An employee as the pick list hands one back: code, name, then the 21 pay settings
// (no value read as empty text).
struct EmployeeRow {
    QStringList cells; // 23 texts
    QString code() const { return cells.value(0); }
    QString name() const { return cells.value(1); }
};

// The 23 columns of the pick list, in their order.
QStringList EmployeeRowColumns();

// The employee whose trimmed code or trimmed name equals the trimmed text, departed
// employees included, the first by code; nullopt for an empty text or no match.
std::optional<EmployeeRow> FindEmployeeByCodeOrName(const QString& text);

// Every employee's code and name, by code (departed included).
struct EmployeeName {
    QString code, name;
};
QVector<EmployeeName> EmployeeNames();

// A selection the roster and its check share.
struct ListSelect {
    QString sql;
    QVariantList args;
};

// The roster's range: "-8" the one code in `to`, "-9" every employee, else the codes
// from..to in text order, both included. Departed employees are listed.
struct RosterRange {
    QString from, to;
};
ListSelect EmployeeRoster(const RosterRange& range);

// The annual-leave statement of one ROC year (the year as stored, text-equal), active
// employees whose code lies in from..to (an empty `to` runs to ten "z"), entitlements
// with days granted; status 1 only with days taken, 2 only with days left, 0 all.
struct LeaveStatementFilter {
    QString year, from, to;
    int status = 0;
};
ListSelect LeaveStatement(const LeaveStatementFilter& f);

// Active employees with a birth date whose month-day (its last four characters) lies
// in from..to as text, by month-day, full date, code. Reversed bounds find nothing.
ListSelect BirthdayList(const QString& from, const QString& to);

// Whether a selection finds any row.
bool HasRows(const ListSelect& s);
db::ListRows ReadRows(const ListSelect& s);

// Four digits MMDD naming a day of a leap year (0229 accepted).
bool IsMonthDay(const QString& text);

} // namespace payroll
