#pragma once
// Press totals: the billed printing work per press (車別) over a range of billing
// months or order dates, and each press's number of orders in that range.

#include "production/report_filter_store.h"

#include <QHash>

namespace production {

struct PressTotalsFilter {
    bool byMonth = true; // 請款年月; else 接單日期
    QString from, to;    // both ends included; an empty end date is "9999999"
};

// 車別 (NULL read as empty) and 金額, the sum of 小計, by press.
SqlQuery PressTotalsQuery(const PressTotalsFilter& filter);
bool HasPressTotals(const PressTotalsFilter& filter); // throws db::Error
// The orders of every press in the range, from one grouped count: by month the orders
// joined with their 訂單印工 rows of those billing months, else by 接單日期.
QHash<QString, int> PressOrderCounts(const PressTotalsFilter& filter); // throws db::Error

} // namespace production
