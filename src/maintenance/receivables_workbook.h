#pragma once
// 轉Excel: the customers that still owe money, one row each with the unpaid
// total, written to a workbook after this station's billing totals are refilled.

#include <QString>

class QWidget;

namespace maintenance {

// Writes the workbook at `path` (replacing a file there only once complete); the
// rows written, 0 when no customer owes anything (no file is touched then).
// Throws db::Error or office::Error.
int WriteReceivablesWorkbook(const QString& path);

// The workbook's proposed path: the documents folder, "QUELM明細表-" + today's ROC date + ".xlsx".
QString defaultReceivablesWorkbookPath();

// The window frm系統維護作業_轉Excel.
QWidget* createReceivablesWorkbookDialog(QWidget* parent = nullptr);

} // namespace maintenance
