#pragma once
// The financial statements store nothing: every figure is summed at print time
// from the posting lines (科目餘額表) or their month sums (各月餘額表), joined
// with the chart. This is the one home of what every statement shares: the
// period, the account classes and their signs, and the profit rule.

#include <QString>
#include <QVariantList>
#include <QVector>

#include <iterator>

namespace accounting {

// First and last month of a statement, five-digit ROC months compared as text,
// both ends included. An empty `from` takes every month up to `to`; an empty
// `to` takes none. Handed to every query and layout as an argument.
struct StatementPeriod {
    QString from, to;
};

// The period of the two month boxes, trimmed.
StatementPeriod MakeStatementPeriod(const QString& from, const QString& to);

enum class AccountClass {
    Assets,               // 1x
    Liabilities,          // 2x
    Equity,               // 3x
    Revenue,              // 41
    CostOfSales,          // 51
    OperatingExpenses,    // 61
    NonOperatingIncome,   // 71
    NonOperatingExpenses, // 81
};

// How a class is selected from the chart's 分類代號 and which side counts positive.
struct ClassRule {
    AccountClass cls;
    const char* code;   // the section's first character, or the whole class code
    bool wholeCode;     // profit classes are compared whole: 42 or 52 belong to none
    bool debitPositive; // amount = debit − credit, else credit − debit
    const char* caption;
};
const ClassRule& RuleOf(AccountClass cls);

// The five profit classes in the order the profit rule takes them.
inline constexpr AccountClass kProfitClasses[] = {
    AccountClass::Revenue, AccountClass::CostOfSales, AccountClass::OperatingExpenses,
    AccountClass::NonOperatingIncome, AccountClass::NonOperatingExpenses};

// Which source a sum reads: the posting lines filtered on their 日期's month,
// or the month sums filtered on 年月. The two agree month by month.
enum class StatementSource { PostingLines, MonthlyBalances };

// Σ of the class's signed amount over the period, read as core::AmountText reads
// a double. An account missing from the chart falls out of every class. Throws
// db::Error: a figure that could not be read never stands as 0.
double ClassSum(const StatementPeriod& period, AccountClass cls,
                StatementSource source = StatementSource::PostingLines);

// The profit rule, each step read through its text (core::AmountText).
struct ProfitFigures {
    double revenue = 0, costOfSales = 0, grossProfit = 0;
    double operatingExpenses = 0, operatingProfit = 0;
    double nonOperatingIncome = 0, nonOperatingExpenses = 0, profit = 0;
};
ProfitFigures ProfitOf(const StatementPeriod& period);

// The month before a five-digit ROC month: 10501 -> 10412, 10408 -> 10407.
// Anything but five digits gives an empty text, which selects no month.
QString MonthBefore(const QString& month);

// The balance sheet's two profits: of the period's last month (3213) and of its
// earlier months (3211, 0 without a query when the period is one month).
struct BalanceSheetProfits {
    double accumulated = 0, current = 0, total = 0;
};
BalanceSheetProfits BalanceSheetProfitsOf(const StatementPeriod& period);

// Whether any posting line of the five profit classes lies in the period.
bool HasIncomeStatementLines(const StatementPeriod& period);

// One account row of an income-statement section.
struct SectionRow {
    QString code, name;
    double amount = 0;
};

// The accounts of a profit class with lines in the period, by code; lines with
// the same amount on both sides count for nothing and accounts netting to zero
// are left out. Revenue and cost of sales print on each account's own side, or
// with `contraNegative` on their class's side so that returns and allowances
// come out negative; the other classes always on their class's side.
QVector<SectionRow> SectionRows(const StatementPeriod& period, AccountClass cls, bool contraNegative);

// Everything an income statement prints, read before its layout runs: the
// layout reads no database and no process-wide value.
struct IncomeStatementFigures {
    StatementPeriod period;
    bool contraNegative = true;
    ProfitFigures profit;
    QVector<SectionRow> sections[std::size(kProfitClasses)]; // in kProfitClasses order
};
IncomeStatementFigures IncomeStatementOf(const StatementPeriod& period, bool contraNegative);

// For the statement stores beside this one: a source `b` joined to the chart `a` and
// filtered to the period ("FROM" left out, a further condition follows with AND), and
// the period's two bounds to bind to it.
QString StatementSourceSql(StatementSource source);
QVariantList StatementPeriodArgs(const StatementPeriod& period);
// The profit rule over each profit class's debit and credit sums (kProfitClasses order).
ProfitFigures ProfitFromSums(const double* debit, const double* credit);

} // namespace accounting
