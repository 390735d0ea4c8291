#pragma once
// The balance sheet's figures, read whole before a layout runs: the two profits, the
// schedules of classes 1, 2 and 3 with their class subtotals, and the sheet's totals.
// The layouts and their schedules get them as arguments and read no database.

#include "accounting/statement_store.h"

#include <QHash>

namespace accounting {

// One printed row of a schedule: an account with its balance for the period, a computed
// profit line of the equity schedule (3211, 3213), or in a class list a class of the
// chart without amount.
struct ScheduleRow {
    QString classCode; // trimmed: the class line it stands under
    QString className, code, name;
    double amount = 0;
    bool computed = false;
};

struct BalanceSchedule {
    AccountClass cls = AccountClass::Assets;
    // By class code, then account; the computed lines stand among the accounts.
    QVector<ScheduleRow> rows;
    // No account with a balance (and no computed line): one row per class of the chart.
    bool classList = false;
    // Each class line's subtotal by class code; in the equity schedule class "31" holds
    // the computed lines printed under it, the other classes only their own balances.
    QHash<QString, double> subtotals;
    double subtotal(const QString& classCode) const { return subtotals.value(classCode.trimmed()); }
};

struct BalanceSheetFigures {
    StatementPeriod period;
    BalanceSheetProfits profits;
    BalanceSchedule assets, liabilities, equity;
    double totalAssets = 0, totalLiabilities = 0;
    double equityBalance = 0; // the class-3 lines alone
    double totalEquity = 0;   // with the period's two profits
    double totalLiabilitiesAndEquity = 0;
};

// Whether any posting line of classes 1, 2 or 3 lies in the period.
bool HasBalanceSheetLines(const StatementPeriod& period);

// Throws db::Error: a sheet is never laid out with a figure that could not be read.
BalanceSheetFigures BalanceSheetOf(const StatementPeriod& period);

} // namespace accounting
