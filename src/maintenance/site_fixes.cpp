/*
 * Recounts paper stock and supplies default pay-slip margins, each in a transaction of its own.
 * Each function does its work, calls maintenanceStep and commits last, so an exception on the way
 * leaves the commit unreached.
 */
#include "maintenance/site_fixes.h"

#include "db/db.h"
#include "maintenance/data_fixes.h"
#include "stock/paper_movement_store.h"

namespace maintenance {

void RebuildPaperStock() {
    db::Transaction tx;
    stock::RebuildPaperStock();
    detail::maintenanceStep(QStringLiteral("紙品重整"));
    tx.commit();
}

void RebuildSitePaperStock() {
    db::Transaction tx;
    stock::RebuildPaperStockOfKind({QStringLiteral("公司紙"), QStringLiteral("150線光柵"),
                                    QStringLiteral("71*51(平51)"), QStringLiteral("0.26"), QString()});
    detail::maintenanceStep(QStringLiteral("紙品重整(site)"));
    tx.commit();
}

void FixSitePaySlipMargins() {
    db::Transaction tx;
    // Margins are inserted only into an empty table, so existing settings survive and a second run
    // adds nothing.
    if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪設定")")).toInt() == 0)
        db::exec(QStringLiteral(R"(INSERT INTO "發薪設定" ("上邊界", "左邊界") VALUES ('800', '400'))"));
    detail::maintenanceStep(QStringLiteral("發薪設定"));
    tx.commit();
}

} // namespace maintenance
