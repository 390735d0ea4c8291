#pragma once
// frm請款單轉Excel: writes the statement run its opener chose to a workbook; stays open for
// the next one.

#include "billing/statement_export.h"

#include "ui/export_dialog.h"

namespace billing {

class StatementExportWindow : public ui::ExportDialog {
public:
    StatementExportWindow(StatementRequest request, StatementWork openMode, QWidget* parent = nullptr);
};

// What the selection windows call: the export window, modal over `parent`, for their run;
// `openMode` is OpenMode ("印工" printing work, "加工" finishing work).
void ShowStatementExport(const StatementRequest& request, StatementWork openMode, QWidget* parent);
// The same with the request's own work as OpenMode: the selection windows' export hook.
void OpenStatementExport(const StatementRequest& request, QWidget* parent);

} // namespace billing
