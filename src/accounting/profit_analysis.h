#pragma once
// The monthly profit analysis: one month's billing, payables, other income and
// indirect expenses side by side with the month's profit. The eight monthly sums
// and the two line lists are read here, each a single query with the month bound,
// and the derived figures are computed here; the sheet only prints them.

#include <QString>
#include <QVector>

#include <array>

namespace accounting {

// The eight monthly sources, in the order they are read and probed.
enum class ProfitSource {
    Printing,         // 每月請款_印工 → 印工金額
    Contract,         // 每月請款_頭手 → 頭手金額
    Outsourcing,      // 每月付款_頭手 → 明細金額
    TotalPriceBatch,  // 每月請款_總價批價 → 總價批價金額
    LineBatch,        // 每月請款_明細批價 → 明細批價金額
    Materials,        // 每月付款_採購 → 材料入庫金額
    OtherIncome,      // 其它收入資料 → 收入金額
    IndirectExpenses, // 間接費用資料 → 費用金額
};
inline constexpr int kProfitSourceCount = 8;

// One month's sum of each source, unrounded; a source without a row of the month has 0.
struct ProfitMonthSums {
    std::array<double, kProfitSourceCount> sum{};
    std::array<bool, kProfitSourceCount> hasRow{};

    double operator[](ProfitSource s) const { return sum[size_t(s)]; }
    // The probe: whether the month has a row in any source.
    bool anyRow() const;
};

// Reads the eight sums of a five-digit ROC month: the billing and payables views'
// 總計 on 請款年月, the two document headers' 合計 on the first five characters of
// 日期. Throws db::Error: a sum that cannot be read never stands as 0.
ProfitMonthSums ReadProfitMonthSums(const QString& month);

// The two document kinds whose lines the sheet lists by account.
enum class ProfitLineKind { OtherIncome, IndirectExpenses };

// One account of a month's lines: the sum of its lines' 金額.
struct ProfitLine {
    QString account;
    double amount = 0;
    double percent = 0; // of the month's sales; 0 when there are none
};

// The month's lines of a kind joined to their headers (a line without a header is
// left out), counted in the month of the header's 日期, summed per 科目 and ordered
// by it. Percentages are left at 0 (see AnalyseProfitMonth). Throws db::Error.
QVector<ProfitLine> ReadProfitLines(ProfitLineKind kind, const QString& month);

// Everything the sheet prints. Rounded figures are whole units, each computed from
// the rounded figures before it; the eight sums enter unrounded.
struct MonthlyProfitAnalysis {
    QString month;
    ProfitMonthSums sums;
    double batchPriced = 0; // 批價金額 = 總價批價 + 明細批價, rounded
    double sales = 0;       // 銷貨金額 = 印工 + 頭手 + 批價金額, rounded
    double profit = 0;      // 銷貨毛利 = 銷貨 + 收入 − 明細 − 材料入庫 − 費用, rounded
    // 100 × figure ÷ sales, all 0 when sales are 0.
    double outsourcingPercent = 0, materialsPercent = 0, incomePercent = 0, expensePercent = 0,
           profitPercent = 0;
    QVector<ProfitLine> incomeLines, expenseLines; // with their percentages of sales
};

// The derived figures of a month from its sums and lines. Pure: no database.
MonthlyProfitAnalysis AnalyseProfitMonth(const QString& month, const ProfitMonthSums& sums,
                                         QVector<ProfitLine> incomeLines, QVector<ProfitLine> expenseLines);

// 100 × amount ÷ sales, 0 when sales are 0.
double PercentOfSales(double amount, double sales);

} // namespace accounting
