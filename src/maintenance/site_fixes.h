#pragma once
// The paper stock rebuild of the maintenance window and the two fixes the order
// data check runs for particular installations. Each is one transaction and
// throws db::Error with nothing written.

#include <QString>

namespace maintenance {

// Every paper's stock recounted from its receipts and issues.
void RebuildPaperStock();
// The recount of the one paper the site keeps apart (公司紙 150線光柵 71*51(平51)
// 0.26): one row gets it, several rows all get "0", none changes nothing.
void RebuildSitePaperStock();
// The default pay-slip margins (800, 400) when 發薪設定 has no row.
void FixSitePaySlipMargins();

} // namespace maintenance
