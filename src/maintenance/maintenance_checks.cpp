/*
 * Runs the order data check and the paper stock rebuild for a window, keeping the wait pointer to
 * the work itself so that messages appear after it.
 */
#include "maintenance/maintenance_checks.h"

#include "admin/installation_settings.h"
#include "core/state.h"
#include "db/db.h"
#include "maintenance/order_data_check.h"
#include "maintenance/site_fixes.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace maintenance {

void RunOrderDataCheck(QWidget* parent) {
    OrderDataCheckReport r;
    {
        ui::BusyCursor busy;
        r = CheckOrderData(app::state().CompanyLetterhead.CompanyName, admin::LoadSiteKeys());
    }
    // Taken over only when the check did read a name; otherwise the one held by the process stays.
    if (r.companyNameRead) app::state().CompanyLetterhead.CompanyName = r.companyName;
    for (const StepFailure& f : r.failures)
        ui::error(f.text, f.title, parent);
}

void AskAndRebuildPaperStock(QWidget* parent) {
    if (!ui::ask(QStringLiteral("建議執行紙品庫存量重整前請先自行備份資料。\n\n確定執行紙品庫存量重整?"),
                 QStringLiteral("詢問"), parent))
        return;
    {
        ui::BusyCursor busy;
        try {
            RebuildPaperStock();
        } catch (const db::Error& e) {
            // Ends the wait pointer early, because the error is shown while its block is still
            // open.
            busy.done();
            ui::error(e.text(), QStringLiteral("紙品重整錯誤"), parent);
            return;
        }
    }
    ui::inform(QStringLiteral("紙品重整完畢!"), QStringLiteral("資料儲存"), parent);
}

} // namespace maintenance
