#pragma once
// The paper stock list and the movement report in its two forms, laid out from the
// rows of paper_report_store.

#include "db/list_rows.h"
#include "report/report.h"

#include <QHash>
#include <memory>

namespace stock {

// rpt紙品庫存明細表: one line per kind with its stored stock, a count at the end.
std::unique_ptr<report::Report> StockListReport(const db::ListRows& rows, const QString& companyName);

// rpt紙品異動表 (whole reams and sheets) or, with `inReams`, rpt紙品異動表_令數 (reams
// with decimals): per kind its line with the current stock and the opening balance
// before dateFrom, the movements of the range, and the kind's net movement on its
// last line; the report's total and the sheets issued (使用量) at the end.
struct MovementReportOptions {
    bool inReams = false;
    QString dateFrom, dateTo; // as the print page handed them ("9999999" for an open end)
    QString companyName;
};
std::unique_ptr<report::Report> MovementReport(const db::ListRows& rows, const QHash<QString, double>& openings,
                                               const MovementReportOptions& options);

// "###/##/##" of a 7-digit ROC date ("1150815" -> "115/08/15"); empty stays empty.
QString RocDatePattern(const QString& date);
// The caption of a kind's opening balance: "期初庫存:" without a from-date, else the
// day before it and " 庫存:" ("1150101" -> "114/12/31 庫存:").
QString OpeningCaption(const QString& dateFrom);

} // namespace stock
