#pragma once
// The order history and plate-keeping workbooks: page blocks of 38 rows (five heading
// rows, 32 lines, one spare), every line in text cells, a total row below the last.

#include "orders/order_history_store.h"

#include <QString>

namespace production {

// Each writes `path` (.xlsx) and returns the lines written; 0 when the selection is
// empty (nothing touched). An existing file is replaced only by a complete workbook.
// Throws db::Error or office::Error.
int WriteOrderHistoryWorkbook(const QString& path, const orders::OrderHistoryFilter& filter,
                              const QString& companyName);
int WritePlateKeepingWorkbook(const QString& path, const orders::PlateKeepingFilter& filter,
                              const QString& companyName);

} // namespace production
