#pragma once
// The monthly payment totals: per billing month what the shop owes each vendor for
// material purchases (採購), outsourced processing (加工) or both (全部), the vendor
// cost ranking over a month range, and the options every layout and the workbook
// are handed.

#include "db/monthly_summary.h"

#include <QString>
#include <QVariantList>

namespace payables {

struct MonthlyTotalsOptions {
    QString kind = QStringLiteral("採購"); // "採購", "加工" or "全部"
    QString monthFrom, monthTo;            // 5-digit ROC months; empty upper bound open
    QString vendorFrom, vendorTo;          // empty upper bound open
    bool byTotal = false;                  // 依合計, else 依廠商
    QString companyName;
};

// The kind a window of `mode` ("採購" / "加工") prints: "全部" for 採購 with processing.
QString MonthlyTotalsKind(const QString& mode, bool withProcessing);
// 每月付款_採購, 每月付款_頭手 or 每月付款 (any other kind).
QString MonthlyTotalsView(const QString& kind);
db::MonthlySummarySource MonthlyTotalsSource(const QString& kind);

// The lists' rows in print order (every column of the view).
QString MonthlyTotalsSql(const MonthlyTotalsOptions& o, QVariantList& args);
// 廠商代號, 廠商全銜, 金額 per vendor with a positive sum; largest first, ties by code.
QString VendorCostRankingSql(const MonthlyTotalsOptions& o, QVariantList& args);
// The window's check before a layout or the export opens.
bool MonthlyTotalsHaveRows(const MonthlyTotalsOptions& o, bool ranking);

} // namespace payables
