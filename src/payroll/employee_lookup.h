#pragma once
// The employee pick of the attendance, pay and statement windows: the pick list
// 人事輔助視窗 with a search text, and the code field's source over it.

#include "payroll/employee_lists_store.h"
#include "ui/code_field.h"

#include <optional>

class QWidget;

namespace payroll {

// Shows 人事輔助視窗 modally beside `caller`, searching for `text` as given; the picked
// employee's 23 texts, nullopt when nothing was chosen.
std::optional<EmployeeRow> PickEmployee(const QString& text, QWidget* caller);

// An exact code or name (departed employees too), else the pick list with the text.
// CodePick::as<EmployeeRow>() carries the whole row.
ui::LookupSource employeeLookupSource();

} // namespace payroll
