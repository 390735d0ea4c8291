#pragma once
// What the paper stock list and the movement report print: the kinds with their
// stock, and the receipts and issues of a date range with each kind's opening
// balance. The movement rows pass through this station's own work table
// 紙品異動表_暫存, filled and read on the caller's connection.

#include "db/list_rows.h"

#include <QHash>
#include <QString>

namespace stock {

// The print page's filters. Texts are matched without regard to case; an empty
// filter sets no condition.
struct PaperReportFilter {
    QString category;        // 類別 contains
    QString customer;        // stock list: code or short name contains; movements: ends with
    QString paperName;       // contains
    QString paperSize;       // contains
    QString weight;          // contains
    bool positiveStockOnly = false; // stock list: only kinds whose stock is above 0
    QString dateFrom;        // movements: 7-digit ROC dates, both included
    QString dateTo = QStringLiteral("9999999");
};

// 紙品庫存明細表 by the filters, ordered by customer code, name, size, weight.
db::ListRows StockListRows(const PaperReportFilter& f);

// Empties and refills the work table with every receipt (positive) and issue
// (negative) of the filtered kinds, of any date; one transaction. Throws db::Error
// (the table keeps what it held). 異動數量 holds the sheets; the reams and sheets
// columns are left empty (they follow from it by ReamsOf).
void FillMovementWorkTable(const PaperReportFilter& f);

// The rows of the work table within the date range, with the order's 下單號碼 and
// 印件名稱1 and the kind's current 庫存令數, 庫存張數; in kind and date order.
// The first five columns are the kind.
db::ListRows MovementRows(const PaperReportFilter& f);

// The key of a kind in MovementRows and OpeningBalances: its five texts, trimmed.
QString MovementKindKey(const QVariantList& row);
// Each kind's stock change (sheets) from the work table's rows dated before dateFrom.
QHash<QString, double> OpeningBalances(const PaperReportFilter& f);

} // namespace stock
