#pragma once
// The salary statement workbook: every pay record of the selection in 28-row blocks of
// 11 records under a five-row heading, grand totals and signatures after the last one.

#include "payroll/salary_statement_layouts.h"

namespace payroll {

// Writes the 月報 rows of `o` (kind ignored) to `path`; the records written, 0 when none
// matched (the file is then not touched). Throws db::Error or office::Error; a failed
// export leaves `path` as it was.
int WriteSalaryStatementWorkbook(const QString& path, const StatementOptions& o);

// The export's title: company and month (the month left out when empty).
QString StatementWorkbookTitle(const StatementOptions& o);

} // namespace payroll
