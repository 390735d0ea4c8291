#pragma once
// The statement workbooks of frm請款單轉Excel: which export a run gets, and the export
// itself, from the run's one query to the saved file.

#include "billing/statement_export_sheet.h"
#include "billing/statement_request.h"
#include "db/list_rows.h"

#include <QString>

namespace billing {

enum class StatementExportKind { None, Table1, Table2, Table2_1, Finishing };

// Finishing work → the finishing statement; 表1 → table 1; 表2 → table 2, or table 2-1
// without the customer's order number; 表3 … 表6 → none.
StatementExportKind StatementExportFor(const StatementRequest& request);
// The title a failed export is reported under ("表一轉Excel錯誤" …).
QString StatementExportErrorTitle(StatementExportKind kind);
// 請款明細表-<today's ROC date>.xlsx in the documents folder.
QString DefaultStatementExportPath();

// Writes the request's statements to `path` as `kind` lays them out; the lines written.
// With no matching line nothing is created and a file at `path` stays as it was; a failed
// export leaves it as it was too. Throws db::Error or office::Error.
int ExportStatementWorkbook(const StatementRequest& request, StatementExportKind kind, const QString& path);
// The same for rows read already (every column of the request's view, in statement order).
int ExportStatementRows(const StatementRequest& request, StatementExportKind kind, const db::ListRows& rows,
                        const QString& path);

} // namespace billing
