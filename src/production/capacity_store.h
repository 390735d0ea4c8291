#pragma once
// Output and capacity: orders (產能產量明細) or their press runs (產能產量明細_耗時)
// of a machine-on, order or finish date range, by press.

#include "production/report_filter_store.h"

namespace production {

struct CapacityFilter {
    enum Range { MachineOn, OrderDate, FinishDate };
    Range range = OrderDate;
    QString from, to = QStringLiteral("9999999");
    QString press;       // contained in the press; empty: every press
    QString finishState; // "已完工", "未完工", "全部"; empty with the finish-date range
    bool withTimes = false;
};

SqlQuery CapacityQuery(const CapacityFilter& filter);
bool HasCapacity(const CapacityFilter& filter); // throws db::Error

// Minutes as "h時m分", rounded to whole minutes halves to even (90.5 → 1時30分).
QString HoursAndMinutes(double minutes);

} // namespace production
