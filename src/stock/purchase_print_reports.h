#pragma once
// The purchase documents: rpt採購單_xp fed the 採購單查詢 rows (whole pages per purchase,
// the footer block on every page's last row), the lists rpt材料入庫明細表 and
// rpt材料入庫彙總表, and the purchase-order workbook of frm材料入庫明細表轉Excel.

#include "db/list_rows.h"
#include "report/report.h"
#include "stock/purchase_print_store.h"

#include <memory>

namespace stock::purchases {

std::unique_ptr<report::Report> PurchaseOrderReport(const QVector<QStringList>& rows,
                                                    const PurchasePrintOptions& options);
std::unique_ptr<report::Report> PurchaseDetailListReport(const db::ListRows& rows,
                                                         const PurchasePrintOptions& options);
std::unique_ptr<report::Report> PurchaseSummaryReport(const db::ListRows& rows,
                                                      const PurchasePrintOptions& options);

// Writes the 採購單查詢 rows as purchase-order forms: 41-row pages, a header block per
// page, `linesPerPage` lines per block and a footer block under each block. The file
// at `path` is replaced only when the new one is complete. Returns the rows written.
int WritePurchaseOrderWorkbook(const QString& path, const QVector<QStringList>& rows,
                               const PurchasePrintOptions& options);

} // namespace stock::purchases
