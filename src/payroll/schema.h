#pragma once
#include "db/schema.h"

namespace payroll {
// The database version that gave 請假資料 its 特休年度 column.
inline constexpr int kLeaveYearVersion = 18;
// That upgrade's step: the column, filled for annual-leave rows whose year row exists.
void AddLeaveYearColumn();
// Registers this area's tables, indexes, work tables and views.
void registerSchema(db::SchemaRegistry& registry);
} // namespace payroll
