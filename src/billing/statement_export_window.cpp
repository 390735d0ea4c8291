/*
 * Ties the statement export to the shared export dialog: it supplies the texts and a callback that
 * writes the workbook to the chosen path. Both work out the export kind from the request with the
 * window's work mode put in, so the error title matches the export that runs.
 */
#include "billing/statement_export_window.h"
#include "ui/modal.h"

namespace billing {

namespace {
ui::ExportTexts statementExportTexts(StatementExportKind kind) {
    ui::ExportTexts t;
    t.objectName = QStringLiteral("frm請款單轉Excel");
    t.caption = QStringLiteral("請款單轉Excel");
    t.heading = QStringLiteral("將請款明細表轉成Excel檔格式");
    t.defaultPath = DefaultStatementExportPath();
    t.failureTitle = StatementExportErrorTitle(kind);
    return t;
}
} // namespace

// The first lambda runs at once, so it may capture by reference; the second is handed to the
// dialog and holds its own copies.
StatementExportWindow::StatementExportWindow(StatementRequest request, StatementWork openMode,
                                             QWidget* parent)
    : ui::ExportDialog(
          [&] {
              StatementRequest r = request;
              r.work = openMode;
              return statementExportTexts(StatementExportFor(r));
          }(),
          [request, openMode](const QString& path, bool) {
              StatementRequest r = request;
              r.work = openMode; // finishing work gets its own export whatever the layout options
              const StatementExportKind kind = StatementExportFor(r);
              // Tables 3 to 6 have no workbook: nothing happens.
              return kind == StatementExportKind::None ? -1 : ExportStatementWorkbook(r, kind, path);
          },
          parent) {}

void ShowStatementExport(const StatementRequest& request, StatementWork openMode, QWidget* parent) {
    StatementExportWindow w(request, openMode, parent);
    ui::runModal(w);
}

// Keeps the work mode already set in the request.
void OpenStatementExport(const StatementRequest& request, QWidget* parent) {
    ShowStatementExport(request, request.work, parent);
}

} // namespace billing
