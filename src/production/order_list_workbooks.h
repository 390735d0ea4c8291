#pragma once
// The order history and plate-keeping workbooks: page blocks of 38 rows (five heading
// rows, 32 lines, one spare), every line in text cells, a total row below the last.

#include "office/workbook.h"
#include "orders/order_history_store.h"

#include <QString>

namespace production {

// How a workbook is written: in the compact markup, its lines added to the sheet on a
// thread apart from the one reading them. Both off is how it was written before, kept
// for comparison.
struct WorkbookWriting {
    office::CellMarkup markup = office::CellMarkup::Compact;
    bool linesApart = true;
};

// Each writes `path` (.xlsx) and returns the lines written; 0 when the selection is
// empty (nothing touched). An existing file is replaced only by a complete workbook.
// Throws db::Error or office::Error.
int WriteOrderHistoryWorkbook(const QString& path, const orders::OrderHistoryFilter& filter,
                              const QString& companyName, const WorkbookWriting& how = {});
int WritePlateKeepingWorkbook(const QString& path, const orders::PlateKeepingFilter& filter,
                              const QString& companyName);

} // namespace production
