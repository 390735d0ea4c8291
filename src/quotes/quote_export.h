#pragma once
// frm報價單轉Excel檔: the chosen quotations written to one sheet laid out like the printed
// sheet, in pages of 38 rows (8 heading rows, 15 line rows, the footer).

#include "db/list_rows.h"

#include <QString>

class QWidget;

namespace quotes {

inline constexpr int kExcelPageRows = 38;

// Writes the print rows of 報價單查詢 (by column name) to `path`; the file is replaced only
// when the new workbook is complete. Throws office::Error.
void ExportQuotes(const db::ListRows& rows, bool withPrices, const QString& path);
// The documents folder, "報價單" + today + ".xlsx".
QString DefaultQuoteExportPath();

// frm報價單轉Excel檔 over `parent`, for the quotation's print rows.
void ShowQuoteExport(const db::ListRows& rows, bool withPrices, QWidget* parent);

} // namespace quotes
