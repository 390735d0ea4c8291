#pragma once
// The salary transfer list's rows: the pay records of one pay date (as typed) with the
// employee's name and transfer account, for employees with an account, without one, or all.

#include "payroll/salary_statement_store.h"

namespace payroll {

// 有帳號, 無帳號, 全部 as the dialog offers them.
enum class TransferAccounts { With = 0, Without = 1, All = 2 };

// Ordered by employee code; only records whose employee exists.
StatementSelect SelectTransferList(const QString& payDate, TransferAccounts accounts);
// Throws db::Error.
bool TransferListHasRows(const QString& payDate, TransferAccounts accounts);

} // namespace payroll
