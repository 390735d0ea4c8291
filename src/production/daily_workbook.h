#pragma once
// The daily finished-work workbook: page blocks of 29 rows (four heading rows, 24
// lines, one spare), columns A to M, a total row below the last line.

#include "production/daily_store.h"

namespace production {

// Writes the list to `path` (.xlsx); an existing file is replaced only when the new
// one is complete. False when the selection has no order (nothing touched). Throws.
bool WriteDailyWorkbook(const QString& path, const DailyFilter& filter, const QString& companyName);

} // namespace production
