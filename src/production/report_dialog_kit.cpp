/*
 * Gives the report dialogs a common frame description with customer lookup, one place where
 * exceptions become a print error box, and the step from layout to preview or printer.
 */
#include "production/report_dialog_kit.h"

#include "db/db.h"
#include "masters/customer_lookup.h"
#include "production/report_filter_store.h"
#include "report/deliver.h"
#include "report/report.h"
#include "ui/messages.h"

namespace production {

ui::ReportDialogSpec reportDialogSpec(const QString& objectName, const QString& caption) {
    ui::ReportDialogSpec s;
    s.objectName = objectName;
    s.caption = caption;
    s.customers = masters::customerLookupSource();
    s.customerExists = CustomerTextMatches;
    return s;
}

void guardedRun(ui::ReportDialog& dialog, const std::function<void()>& body) {
    try {
        body();
    } catch (const db::Error& e) {
        dialog.printError(e.text());
    } catch (const std::exception& e) {
        dialog.printError(QString::fromUtf8(e.what()));
    }
}

void sendReport(report::Report& layout, bool preview, ui::ReportDialog& dialog, const QString& title) {
    ui::BusyCursor busy;
    const report::Document doc = layout.run();
    // The busy cursor ends here, before the no-rows message or the delivery, so neither appears
    // under it. If run() throws, the exception passes to the caller, which guardedRun can turn
    // into a message.
    busy.done();
    if (doc.isEmpty()) return dialog.noRows();
    report::deliver(doc, preview, &dialog, title);
}

} // namespace production
