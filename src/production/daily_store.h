#pragma once
// The daily finished-work list: the orders finished in a date range, each with its
// extra charges and extra billing items gathered in this station's work table, and
// the quantity column's rules shared by the layouts and the workbook.

#include "production/report_filter_store.h"

#include <QVariant>

namespace production {

struct DailyFilter {
    QString dateFrom, dateTo = QStringLiteral("9999999"); // 完工日期, both ends included
    CustomerFilter customer;
    int sort = 0;     // 0 完工日期, 1 接單日期, 2 客戶
    int quantity = 0; // 0 令數, 1 車數, 2 批價數量
    bool noAmounts = false;
};

// Empties this connection's work table and refills it with the extra lines of the
// filter's orders, in one transaction. Throws db::Error (the table keeps its rows).
void RefillDailyLines(const DailyFilter& filter);
// One row per work-table line of an order, one row with empty line columns for an
// order without lines; in the order the filter chooses. Reads the refilled table.
// `linesByKind`: an order's extra charges before its extra billing items (the workbook).
SqlQuery DailyQuery(const DailyFilter& filter, bool linesByKind = false);
int DailyOrderCount(const DailyFilter& filter); // throws db::Error

struct DailyQuantity {
    double value = 0; // what the total adds (0 for the billing quantity)
    QString text;     // the column; empty when a ream or sheet count is 0
};
// 令數: sheets ÷ 500, to two decimals, ÷ 台數 above 1 again to two decimals.
// 車數: sheets × pieces to a whole number, ÷ 台數 above 1 to two decimals.
// 批價數量: the billing quantity and its unit, else the finished quantity and its unit.
DailyQuantity DailyQuantityOf(int option, const QVariant& sheets, const QVariant& pieces, const QVariant& forms,
                              const QVariant& billed, const QVariant& billedUnit, const QVariant& finished,
                              const QVariant& unit);
// A number with no grouping and no trailing zeros ("1333.33", "0.5", "4000").
QString ShortNumber(double value);

} // namespace production
