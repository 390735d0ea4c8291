#pragma once
// The unfinished-work lists: print-job orders without a finish date, press by press,
// from the work-ticket view 工作傳票_半張, and the press runs each order needs.

#include "production/report_filter_store.h"

#include <QVariant>

namespace production {

struct UnfinishedFilter {
    QString dateFrom, dateTo = QStringLiteral("9999999"); // 接單日期, both ends included
    QString orderFrom, orderTo = QStringLiteral("zzzzzzzzzz");
    CustomerFilter customer;
    QString press;       // contained in 車別; empty: every press
    bool bySize = true;  // 車別, 開數1, 訂單單號; else 車別, 訂單單號
    bool timesColours = false; // the "2" layouts: runs times the order's colours
};

SqlQuery UnfinishedQuery(const UnfinishedFilter& filter);
bool HasUnfinished(const UnfinishedFilter& filter); // throws db::Error

struct PressRuns {
    double ordered = 0, spoilage = 0; // whole numbers
};
// 開數2 × 用紙數量1 (and × 用紙數量2), divided by 台數 when that is at least 1, times
// the colours (front + back) when asked and not 0; halves rounded away from zero.
PressRuns UnfinishedRuns(const QVariant& pieces, const QVariant& quantity, const QVariant& spoilage,
                         const QVariant& forms, const QVariant& front, const QVariant& back, bool timesColours);

// The order number the plate-work list shows: the last 6 of 9 characters, the last 7
// of 10, any other length whole.
QString ShortOrderNumber(const QString& orderNo);

} // namespace production
