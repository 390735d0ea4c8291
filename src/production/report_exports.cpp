/*
 * Opens the export window of one of three production reports. The requested window name is looked
 * up in a table of UTF-8 texts, the matching row fills the dialog's texts, and the dialog runs
 * modally with the caller's write function as the step that makes the workbook.
 */
#include "production/report_exports.h"

#include "core/rocdate.h"
#include "office/desktop.h"
#include "ui/export_dialog.h"
#include "ui/modal.h"

#include <QDir>

namespace production {

namespace {
struct ReportExport {
    const char *name, *caption, *title, *stem, *failure;
};
const ReportExport kReportExports[] = {
    {"frm留版明細轉Excel", "留版明細轉Excel", "留版明細表", "留版明細表", "表一轉Excel錯誤"},
    {"frm每日完工轉Excel", "每日完工轉Excel", "每日完工明細表", "每日完工明細表", "轉Excel錯誤"},
    {"frm歷史工單轉Excel", "歷史工單轉Excel", "歷史工單明細表", "歷史工單明細", "表一轉Excel錯誤"},
};
} // namespace

void showReportExport(const QString& objectName, const std::function<int(const QString&)>& write, QWidget* parent) {
    ui::ExportTexts t;
    for (const ReportExport& e : kReportExports) {
        if (objectName != QString::fromUtf8(e.name)) continue;
        t.objectName = objectName;
        t.caption = QString::fromUtf8(e.caption);
        t.heading = QStringLiteral("將%1轉成Excel檔格式").arg(QString::fromUtf8(e.title));
        // The file stem is kept apart from the title because the two can differ, as in the third
        // row.
        t.defaultPath = QDir(office::defaultFolder())
                            .filePath(QStringLiteral("%1-%2.xlsx").arg(QString::fromUtf8(e.stem), core::TodayRoc()));
        t.failureTitle = QString::fromUtf8(e.failure);
        t.askBeforeReplace = true;
    }
    // The dialog also passes a flag that the writers do not take, so the lambda drops it.
    ui::ExportDialog dialog(t, [write](const QString& path, bool) { return write(path); }, parent);
    ui::runModal(dialog);
}

} // namespace production
