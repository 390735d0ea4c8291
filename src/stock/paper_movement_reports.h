#pragma once
// The receipt list rpt紙品入庫明細表 and the issue list rpt紙品出庫明細表: one line per
// movement of MovementListRows, the heading on every page, a count at the end.

#include "db/list_rows.h"
#include "report/report.h"
#include "stock/paper_movement_store.h"

#include <memory>

namespace stock {

struct MovementListOptions {
    QString dateFrom, dateTo; // as the print page handed them ("9999999" for an open end)
    QString companyName;
};
std::unique_ptr<report::Report> MovementListReport(Movement m, const db::ListRows& rows,
                                                   const MovementListOptions& options);

} // namespace stock
