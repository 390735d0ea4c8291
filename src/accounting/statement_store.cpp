/*
 * Sums voucher postings into the figures of the balance sheet and income statement. Small helpers
 * build SQL fragments for a class's sign, its chart filter and the period-bound source; the public
 * functions join these into a query, bind the two months and run it. Debits and credits come back
 * separately, and one shared profit rule signs and rounds them, so a profit comes out by the same
 * steps whichever query supplied the sums. Nothing is kept between calls: the rule table and the
 * two amount expressions are constants.
 */
#include "accounting/statement_store.h"

#include "core/money.h"
#include "db/db.h"

#include <QSqlQuery>

namespace accounting {

namespace {

// The one-digit codes match a whole section, the two-digit ones a single class. The profit queries
// below also spell out 41, 51, 61, 71 and 81, so a changed profit code has to be changed there
// too.
const ClassRule kStatementClassRules[] = {
    {AccountClass::Assets, "1", false, true, "資產"},
    {AccountClass::Liabilities, "2", false, false, "負債"},
    {AccountClass::Equity, "3", false, false, "股東權益"},
    {AccountClass::Revenue, "41", true, false, "營業收入"},
    {AccountClass::CostOfSales, "51", true, true, "銷貨成本"},
    {AccountClass::OperatingExpenses, "61", true, true, "營業費用"},
    {AccountClass::NonOperatingIncome, "71", true, false, "營業外收益"},
    {AccountClass::NonOperatingExpenses, "81", true, true, "營業外費用"},
};

// Read as every figure is (core::AmountText), as the statements print and add.
double rounded15(double x) {
    return core::AmountText(x).toDouble();
}

// The alias b is set by statementSource, so these expressions only work in a query built on it.
const QString kStatementDebit = QStringLiteral(R"(val(b."借方金額"))");
const QString kStatementCredit = QStringLiteral(R"(val(b."貸方金額"))");

// Returned without parentheses: it fits inside SUM() or before a comparison, but a product or
// negation around it would bind to one operand only.
QString statementDebitSide() {
    return kStatementDebit + QStringLiteral(" - ") + kStatementCredit;
}
QString statementCreditSide() {
    return kStatementCredit + QStringLiteral(" - ") + kStatementDebit;
}

// The class's filter on the chart row `a`; the codes come from the table above.
QString statementClassCondition(AccountClass cls) {
    // Assets yields a first-character test for '1', so 11 and 12 both count; Revenue yields
    // equality with '41'. For an account missing from the chart the LEFT JOIN leaves this column
    // NULL, the test is not true and the line drops out.
    const ClassRule& r = RuleOf(cls);
    return r.wholeCode ? QStringLiteral(R"(a."分類代號" = '%1')").arg(QLatin1String(r.code))
                       : QStringLiteral(R"(SUBSTR(a."分類代號", 1, 1) = '%1')").arg(QLatin1String(r.code));
}

QString statementSignedAmount(AccountClass cls) {
    return RuleOf(cls).debitPositive ? statementDebitSide() : statementCreditSide();
}

// The source `b` joined to the chart `a`, filtered to the period.
QString statementSource(StatementSource source) {
    // Both texts end inside a WHERE, which is why callers continue with AND. Each has exactly two
    // placeholders, lower bound first.
    if (source == StatementSource::MonthlyBalances)
        return QStringLiteral(R"sql("各月餘額表" b LEFT JOIN "會計科目資料" a ON a."會計科目" = b."會計科目"
            WHERE b."年月" >= ? AND b."年月" <= ?)sql");
    return QStringLiteral(R"sql("科目餘額表" b LEFT JOIN "會計科目資料" a ON a."會計科目" = b."會計科目"
        WHERE SUBSTR(b."日期", 1, 5) >= ? AND SUBSTR(b."日期", 1, 5) <= ?)sql");
}

// The order must match the placeholders in statementSource.
QVariantList statementPeriodArgs(const StatementPeriod& period) {
    return {period.from, period.to};
}

} // namespace

// The bounds are compared as text, where a leading space sorts before every digit and would shift
// the range.
StatementPeriod MakeStatementPeriod(const QString& from, const QString& to) {
    return {from.trimmed(), to.trimmed()};
}

const ClassRule& RuleOf(AccountClass cls) {
    for (const ClassRule& r : kStatementClassRules)
        if (r.cls == cls) return r;
    // Every present class has a row, so this is reached only by a class added without one, which
    // would then be summed as Assets.
    return kStatementClassRules[0];
}

double ClassSum(const StatementPeriod& period, AccountClass cls, StatementSource source) {
    const QVariant sum = db::scalar(
        QStringLiteral(R"sql(SELECT SUM(%1) AS "金額" FROM %2 AND %3)sql")
            .arg(statementSignedAmount(cls), statementSource(source), statementClassCondition(cls)),
        statementPeriodArgs(period));
    // SUM over no lines is NULL, so a period without postings gives 0.
    return sum.isNull() ? 0.0 : rounded15(sum.toDouble());
}

namespace {

// The profit rule over each profit class's debits and credits (kProfitClasses order).
ProfitFigures profitFrom(const double* debit, const double* credit) {
    // The index i addresses kProfitClasses and both arrays alike. Revenue with debits 50 and
    // credits 1050 gives 1000.
    const auto classSum = [&](size_t i) {
        return rounded15(RuleOf(kProfitClasses[i]).debitPositive ? debit[i] - credit[i]
                                                                 : credit[i] - debit[i]);
    };
    // For example, revenue 1000 less cost 600 gives gross 400; less expenses 250 gives operating
    // profit 150; plus income 20 and less expenses 5 gives profit 165. Each step starts from
    // rounded figures, so the printed lines add up.
    ProfitFigures p;
    p.revenue = classSum(0);
    p.costOfSales = classSum(1);
    p.grossProfit = rounded15(p.revenue - p.costOfSales);
    p.operatingExpenses = classSum(2);
    p.operatingProfit = rounded15(p.grossProfit - p.operatingExpenses);
    p.nonOperatingIncome = classSum(3);
    p.nonOperatingExpenses = classSum(4);
    p.profit = rounded15(rounded15(p.operatingProfit + p.nonOperatingIncome) - p.nonOperatingExpenses);
    return p;
}

} // namespace

ProfitFigures ProfitOf(const StatementPeriod& period) {
    // One pass over the lines for the five classes: each class's debits and credits.
    double debit[std::size(kProfitClasses)] = {}, credit[std::size(kProfitClasses)] = {};
    QSqlQuery q =
        db::exec(QStringLiteral(R"sql(
        SELECT a."分類代號", SUM(%1), SUM(%2) FROM %3 AND a."分類代號" IN ('41', '51', '61', '71', '81')
        GROUP BY a."分類代號")sql")
                     .arg(kStatementDebit, kStatementCredit, statementSource(StatementSource::PostingLines)),
                 statementPeriodArgs(period));
    // Grouping by class code returns at most one row per class, so plain assignment is enough. A
    // class without lines keeps its initial 0.
    while (q.next())
        for (size_t i = 0; i < std::size(kProfitClasses); ++i)
            if (db::text(q, 0) == QLatin1String(RuleOf(kProfitClasses[i]).code)) {
                debit[i] = q.value(1).toDouble();
                credit[i] = q.value(2).toDouble();
            }
    return profitFrom(debit, credit);
}

QString MonthBefore(const QString& month) {
    const QString m = month.trimmed();
    bool ok = m.size() == 5;
    for (const QChar c : m)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok) return {};
    const int year = m.left(3).toInt();
    const int mon = m.mid(3).toInt();
    // January steps into the previous year, padded to three digits because months compare as text:
    // 10001 becomes 09912.
    if (mon <= 1) return QStringLiteral("%1").arg(year - 1, 3, 10, QLatin1Char('0')) + QStringLiteral("12");
    return m.left(3) + QStringLiteral("%1").arg(mon - 1, 2, 10, QLatin1Char('0'));
}

// For 10501 to 10503, current covers 10503 alone and accumulated covers 10501 to 10502. If the
// last month is not five digits, MonthBefore returns an empty upper bound and accumulated selects
// nothing.
BalanceSheetProfits BalanceSheetProfitsOf(const StatementPeriod& period) {
    BalanceSheetProfits p;
    p.current = ProfitOf({period.to, period.to}).profit;
    if (period.from.trimmed() != period.to.trimmed())
        p.accumulated = ProfitOf({period.from, MonthBefore(period.to)}).profit;
    p.total = rounded15(p.accumulated + p.current);
    return p;
}

// Lines with equal debit and credit count here, though the section rows skip them, so this can be
// true while every section is empty.
bool HasIncomeStatementLines(const StatementPeriod& period) {
    const QVariant found = db::scalar(QStringLiteral(R"sql(SELECT CASE WHEN EXISTS (SELECT 1 FROM %1
            AND a."分類代號" IN ('41', '51', '61', '71', '81')) THEN 1 ELSE 0 END)sql")
                                          .arg(statementSource(StatementSource::PostingLines)),
                                      statementPeriodArgs(period));
    return found.toInt() == 1;
}

namespace {

// The section rows of the profit classes the filter selects, into out[i] for
// kProfitClasses[i]: one pass, the lines summed per account and grouped here.
// With `debit` and `credit` the classes' sums come from the same pass: a line left
// out (the same amount on both sides) nets to nothing in its class either way.
void collectSections(const StatementPeriod& period, const QString& classFilter, bool contraNegative,
                     QVector<SectionRow>* out, double* debit = nullptr, double* credit = nullptr) {
    // The ordering by account, then line name, puts rows that belong together next to each other;
    // the merge below compares only with the last entry.
    QSqlQuery q =
        db::exec(QStringLiteral(R"sql(
        SELECT a."分類代號", b."會計科目", b."科目名稱", a."科目名稱", a."借貸", SUM(%1), SUM(%2)
        FROM %3 AND %4 AND %5 <> 0
        GROUP BY a."分類代號", b."會計科目", b."科目名稱", a."科目名稱", a."借貸"
        ORDER BY b."會計科目", b."科目名稱")sql")
                     .arg(kStatementDebit, kStatementCredit, statementSource(StatementSource::PostingLines),
                          classFilter, statementCreditSide()),
                 statementPeriodArgs(period));
    struct Net {
        SectionRow row;
        bool debitNormal;
        double debit = 0, credit = 0;
    };
    QVector<Net> nets[std::size(kProfitClasses)];
    while (q.next()) {
        const QString classCode = db::text(q, 0);
        size_t i = 0;
        while (i < std::size(kProfitClasses) && classCode != QLatin1String(RuleOf(kProfitClasses[i]).code))
            ++i;
        // Reached when the filter selects a class outside the five, such as Assets.
        if (i == std::size(kProfitClasses)) continue;
        // Revenue and cost name the account as its lines do, the others as the chart does.
        const bool byOwnSide = i < 2;
        const QString code = db::text(q, 1);
        // Revenue lines of one account written under two names give two rows; an expense account
        // gives one row under its chart name.
        const QString name = byOwnSide ? db::text(q, 2) : db::text(q, 3);
        QVector<Net>& list = nets[i];
        if (list.isEmpty() || list.last().row.code != code || list.last().row.name != name)
            list.append({{code, name, 0}, db::text(q, 4) == QStringLiteral("借方")});
        // Both sides are kept apart because the sign is chosen only after all rows are merged.
        list.last().debit += q.value(5).toDouble();
        list.last().credit += q.value(6).toDouble();
        // Added before accounts netting to zero are dropped, so the class totals do not depend on
        // which rows print.
        if (debit) debit[i] += q.value(5).toDouble();
        if (credit) credit[i] += q.value(6).toDouble();
    }
    for (size_t i = 0; i < std::size(kProfitClasses); ++i) {
        const bool byOwnSide = i < 2 && !contraNegative;
        for (Net& n : nets[i]) {
            const double debitSide = n.debit - n.credit;
            // Netted to whole ten-thousandths, so decimal lines that cancel leave no row of 0.
            if (core::RoundHalfAway(debitSide, 4) == 0) continue;
            // A revenue account marked 借方 with a net debit of 30 shows 30 on its own side, but -30
            // with contraNegative, since revenue counts credits as positive.
            const bool debitPositive = byOwnSide ? n.debitNormal : RuleOf(kProfitClasses[i]).debitPositive;
            // The rounding above only decides whether the row exists; the amount stored is the
            // unrounded difference.
            n.row.amount = debitPositive ? debitSide : -debitSide;
            out[i].append(n.row);
        }
    }
}

} // namespace

QVector<SectionRow> SectionRows(const StatementPeriod& period, AccountClass cls, bool contraNegative) {
    QVector<SectionRow> out[std::size(kProfitClasses)];
    collectSections(period, statementClassCondition(cls), contraNegative, out);
    for (size_t i = 0; i < std::size(kProfitClasses); ++i)
        if (kProfitClasses[i] == cls) return out[i];
    // Only the five profit classes have sections, so any other class gives an empty list.
    return {};
}

IncomeStatementFigures IncomeStatementOf(const StatementPeriod& period, bool contraNegative) {
    IncomeStatementFigures f;
    f.period = period;
    // Both arrays must start at zero, because collectSections adds to them.
    f.contraNegative = contraNegative;
    // The class totals from the section pass: one read of the lines for the whole statement.
    double debit[std::size(kProfitClasses)] = {}, credit[std::size(kProfitClasses)] = {};
    collectSections(period, QStringLiteral(R"(a."分類代號" IN ('41', '51', '61', '71', '81'))"),
                    contraNegative, f.sections, debit, credit);
    f.profit = profitFrom(debit, credit);
    return f;
}

QString StatementSourceSql(StatementSource source) {
    return statementSource(source);
}

QVariantList StatementPeriodArgs(const StatementPeriod& period) {
    return statementPeriodArgs(period);
}

// Reads five entries from each array, so a class without postings must be passed as 0, not left
// out.
ProfitFigures ProfitFromSums(const double* debit, const double* credit) {
    return profitFrom(debit, credit);
}

} // namespace accounting
