#pragma once
// What the production report dialogs share on top of the report dialog frame: the
// customer field's source, the failure box around a run, the layout handed on.

#include "ui/report_dialog.h"

#include <functional>

namespace report {
class Report;
}

namespace production {

// A frame description with the customer lookup and the customer check at print time.
ui::ReportDialogSpec reportDialogSpec(const QString& objectName, const QString& caption);
// Runs a print routine; a failure shows its text under "印表錯誤".
void guardedRun(ui::ReportDialog& dialog, const std::function<void()>& body);
// Lays the report out and previews or prints it under `title`, the title it prints at its head
// ("查無任何資料!" when it has no row).
void sendReport(report::Report& layout, bool preview, ui::ReportDialog& dialog, const QString& title);

} // namespace production
