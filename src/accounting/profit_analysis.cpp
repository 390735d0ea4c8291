/*
 * Turns one ROC month into the figures of the profit analysis in two stages. The readers query the
 * database: one loop over a table of sources fills the eight sums, and a second query lists the
 * lines of either document kind by account. AnalyseProfitMonth then works on those values alone,
 * so the sums and both line lists must be read before it is called. Rounded sales are the divisor
 * of every percentage, of the totals and of the lines alike.
 */
#include "accounting/profit_analysis.h"

#include "core/money.h"
#include "db/db.h"

#include <QSqlQuery>

namespace accounting {

namespace {

// A result is stored under `source`, not under the entry's position, so the order of kSources
// decides only which query runs first.
struct SourceDef {
    ProfitSource source;
    const char* table;
    const char* column;
    bool documentDate; // month = first five characters of 日期, else 請款年月
    const char* sumName;
};

// In the order of ProfitSource.
const SourceDef kSources[kProfitSourceCount] = {
    {ProfitSource::Printing, "每月請款_印工", "總計", false, "印工金額"},
    {ProfitSource::Contract, "每月請款_頭手", "總計", false, "頭手金額"},
    {ProfitSource::Outsourcing, "每月付款_頭手", "總計", false, "明細金額"},
    {ProfitSource::TotalPriceBatch, "每月請款_總價批價", "總計", false, "總價批價金額"},
    {ProfitSource::LineBatch, "每月請款_明細批價", "總計", false, "明細批價金額"},
    {ProfitSource::Materials, "每月付款_採購", "總計", false, "材料入庫金額"},
    {ProfitSource::OtherIncome, "其它收入資料", "合計", true, "收入金額"},
    {ProfitSource::IndirectExpenses, "間接費用資料", "合計", true, "費用金額"},
};

// The source grouped by its month, only the month asked for: one row or none.
QString sourceSql(const SourceDef& d) {
    // A document dated 1040815 gives 10408 and so falls in the same month as a 請款年月 of 10408.
    const QString month = d.documentDate ? QStringLiteral(R"(SUBSTR("日期", 1, 5))") : QStringLiteral(R"("請款年月")");
    // GROUP BY is what makes a month without rows return no row. A bare SUM would return one NULL
    // row, and every source would count as present.
    return QStringLiteral(R"sql(SELECT %1, SUM(%2) AS %3 FROM %4 WHERE %1 = ? GROUP BY %1)sql")
        .arg(month, db::ident(QString::fromUtf8(d.column)), db::ident(QString::fromUtf8(d.sumName)),
             db::ident(QString::fromUtf8(d.table)));
}

struct LineTables {
    const char* header;
    const char* lines;
};
LineTables tablesOf(ProfitLineKind kind) {
    return kind == ProfitLineKind::OtherIncome ? LineTables{"其它收入資料", "其它收入明細"}
                                               : LineTables{"間接費用資料", "間接費用明細"};
}

void setPercents(QVector<ProfitLine>& lines, double sales) {
    for (ProfitLine& l : lines)
        l.percent = PercentOfSales(l.amount, sales);
}

} // namespace

bool ProfitMonthSums::anyRow() const {
    for (bool b : hasRow)
        if (b) return true;
    return false;
}

ProfitMonthSums ReadProfitMonthSums(const QString& month) {
    ProfitMonthSums s;
    for (const SourceDef& d : kSources) {
        QSqlQuery q = db::exec(sourceSql(d), {month});
        if (!q.next()) continue;
        const size_t i = size_t(d.source);
        // Set before the amount is looked at: a month whose rows hold only NULL amounts still
        // counts as present and prints zeros, while a month without rows stops the print.
        s.hasRow[i] = true;
        // A month whose rows carry no amount sums to NULL: 0.
        s.sum[i] = q.value(1).isNull() ? 0.0 : q.value(1).toDouble();
    }
    return s;
}

QVector<ProfitLine> ReadProfitLines(ProfitLineKind kind, const QString& month) {
    const LineTables t = tablesOf(kind);
    QSqlQuery q =
        db::exec(QStringLiteral(R"sql(
        SELECT d."科目", SUM(d."金額")
        FROM %1 d JOIN %2 h ON h."單號" = d."單號"
        WHERE SUBSTR(h."日期", 1, 5) = ?
        GROUP BY d."科目"
        ORDER BY d."科目")sql")
                     .arg(db::ident(QString::fromUtf8(t.lines)), db::ident(QString::fromUtf8(t.header))),
                 {month});
    QVector<ProfitLine> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).isNull() ? 0.0 : q.value(1).toDouble(), 0});
    return out;
}

double PercentOfSales(double amount, double sales) {
    // An amount of 250 on sales of 1000 gives 25. Negative sales turn the sign: 50 on -200 gives
    // -25.
    return sales == 0 ? 0.0 : 100.0 * amount / sales;
}

MonthlyProfitAnalysis AnalyseProfitMonth(const QString& month, const ProfitMonthSums& sums,
                                         QVector<ProfitLine> incomeLines, QVector<ProfitLine> expenseLines) {
    MonthlyProfitAnalysis a;
    a.month = month;
    a.sums = sums;
    using S = ProfitSource;
    // Rounding step by step can differ from rounding once. Batches of 10.3 and 10.3 make 20.6,
    // kept as 21; with printing at 0.7 sales are 21.7, so 22, where the raw total of 21.3 would
    // give 21.
    a.batchPriced = core::RoundHalfAway(sums[S::TotalPriceBatch] + sums[S::LineBatch], 0);
    a.sales = core::RoundHalfAway(sums[S::Printing] + sums[S::Contract] + a.batchPriced, 0);
    a.profit = core::RoundHalfAway(
        a.sales + sums[S::OtherIncome] - sums[S::Outsourcing] - sums[S::Materials] - sums[S::IndirectExpenses], 0);
    a.incomePercent = PercentOfSales(sums[S::OtherIncome], a.sales);
    a.expensePercent = PercentOfSales(sums[S::IndirectExpenses], a.sales);
    a.outsourcingPercent = PercentOfSales(sums[S::Outsourcing], a.sales);
    a.materialsPercent = PercentOfSales(sums[S::Materials], a.sales);
    a.profitPercent = PercentOfSales(a.profit, a.sales);
    // The lists came in by value, so the percentages land in this function's own copies and the
    // caller's lines keep 0.
    setPercents(incomeLines, a.sales);
    setPercents(expenseLines, a.sales);
    a.incomeLines = std::move(incomeLines);
    a.expenseLines = std::move(expenseLines);
    return a;
}

} // namespace accounting
