#include "accounting/statement_store.h"

#include "core/money.h"
#include "db/db.h"

#include <QSqlQuery>

namespace accounting {

namespace {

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

// Rounded to 15 significant digits, as the statements print and add.
double rounded15(double x) {
    return core::AmountText(x).toDouble();
}

// A bound that is never NULL: NULL would compare as unknown and select nothing.
QString periodBound(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

const QString kStatementDebit = QStringLiteral(R"(val(b."借方金額"))");
const QString kStatementCredit = QStringLiteral(R"(val(b."貸方金額"))");

QString statementDebitSide() {
    return kStatementDebit + QStringLiteral(" - ") + kStatementCredit;
}
QString statementCreditSide() {
    return kStatementCredit + QStringLiteral(" - ") + kStatementDebit;
}

// The class's filter on the chart row `a`; the codes come from the table above.
QString statementClassCondition(AccountClass cls) {
    const ClassRule& r = RuleOf(cls);
    return r.wholeCode ? QStringLiteral(R"(a."分類代號" = '%1')").arg(QLatin1String(r.code))
                       : QStringLiteral(R"(SUBSTR(a."分類代號", 1, 1) = '%1')").arg(QLatin1String(r.code));
}

QString statementSignedAmount(AccountClass cls) {
    return RuleOf(cls).debitPositive ? statementDebitSide() : statementCreditSide();
}

// The source `b` joined to the chart `a`, filtered to the period.
QString statementSource(StatementSource source) {
    if (source == StatementSource::MonthlyBalances)
        return QStringLiteral(R"sql("各月餘額表" b LEFT JOIN "會計科目資料" a ON a."會計科目" = b."會計科目"
            WHERE b."年月" >= ? AND b."年月" <= ?)sql");
    return QStringLiteral(R"sql("科目餘額表" b LEFT JOIN "會計科目資料" a ON a."會計科目" = b."會計科目"
        WHERE SUBSTR(b."日期", 1, 5) >= ? AND SUBSTR(b."日期", 1, 5) <= ?)sql");
}

QVariantList statementPeriodArgs(const StatementPeriod& period) {
    return {periodBound(period.from), periodBound(period.to)};
}

} // namespace

StatementPeriod MakeStatementPeriod(const QString& from, const QString& to) {
    return {from.trimmed(), to.trimmed()};
}

const ClassRule& RuleOf(AccountClass cls) {
    for (const ClassRule& r : kStatementClassRules)
        if (r.cls == cls) return r;
    return kStatementClassRules[0];
}

double ClassSum(const StatementPeriod& period, AccountClass cls, StatementSource source) {
    const QVariant sum = db::scalar(
        QStringLiteral(R"sql(SELECT SUM(%1) AS "金額" FROM %2 AND %3)sql")
            .arg(statementSignedAmount(cls), statementSource(source), statementClassCondition(cls)),
        statementPeriodArgs(period));
    return sum.isNull() ? 0.0 : rounded15(sum.toDouble());
}

ProfitFigures ProfitOf(const StatementPeriod& period) {
    ProfitFigures p;
    p.revenue = ClassSum(period, AccountClass::Revenue);
    p.costOfSales = ClassSum(period, AccountClass::CostOfSales);
    p.grossProfit = rounded15(p.revenue - p.costOfSales);
    p.operatingExpenses = ClassSum(period, AccountClass::OperatingExpenses);
    p.operatingProfit = rounded15(p.grossProfit - p.operatingExpenses);
    p.nonOperatingIncome = ClassSum(period, AccountClass::NonOperatingIncome);
    p.nonOperatingExpenses = ClassSum(period, AccountClass::NonOperatingExpenses);
    p.profit = rounded15(rounded15(p.operatingProfit + p.nonOperatingIncome) - p.nonOperatingExpenses);
    return p;
}

QString MonthBefore(const QString& month) {
    const QString m = month.trimmed();
    bool ok = m.size() == 5;
    for (const QChar c : m)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok) return {};
    const int year = m.left(3).toInt();
    const int mon = m.mid(3).toInt();
    if (mon <= 1) return QStringLiteral("%1").arg(year - 1, 3, 10, QLatin1Char('0')) + QStringLiteral("12");
    return m.left(3) + QStringLiteral("%1").arg(mon - 1, 2, 10, QLatin1Char('0'));
}

BalanceSheetProfits BalanceSheetProfitsOf(const StatementPeriod& period) {
    BalanceSheetProfits p;
    p.current = ProfitOf({period.to, period.to}).profit;
    if (period.from.trimmed() != period.to.trimmed())
        p.accumulated = ProfitOf({period.from, MonthBefore(period.to)}).profit;
    p.total = rounded15(p.accumulated + p.current);
    return p;
}

bool HasIncomeStatementLines(const StatementPeriod& period) {
    const QVariant found = db::scalar(QStringLiteral(R"sql(SELECT CASE WHEN EXISTS (SELECT 1 FROM %1
            AND a."分類代號" IN ('41', '51', '61', '71', '81')) THEN 1 ELSE 0 END)sql")
                                          .arg(statementSource(StatementSource::PostingLines)),
                                      statementPeriodArgs(period));
    return found.toInt() == 1;
}

QVector<SectionRow> SectionRows(const StatementPeriod& period, AccountClass cls, bool contraNegative) {
    const bool byOwnSide = cls == AccountClass::Revenue || cls == AccountClass::CostOfSales;
    QString amount = statementSignedAmount(cls);
    if (byOwnSide && !contraNegative)
        amount = QStringLiteral(R"(CASE WHEN TRIM(a."借貸") = '借方' THEN %1 ELSE %2 END)")
                     .arg(statementDebitSide(), statementCreditSide());
    // Revenue and cost name the account as the lines carry it, the others as the chart does.
    const QString columns = byOwnSide ? QStringLiteral(R"(b."會計科目", b."科目名稱")")
                                      : QStringLiteral(R"(a."會計科目", a."科目名稱")");
    const QString groups = byOwnSide ? columns + QStringLiteral(R"(, a."借貸")") : columns;
    const QString code = byOwnSide ? QStringLiteral(R"(b."會計科目")") : QStringLiteral(R"(a."會計科目")");
    // Netted to whole ten-thousandths, so decimal lines that cancel leave no row of 0.
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT %1, SUM(%2) AS "金額"
        FROM %3 AND %4 AND %5 <> 0
        GROUP BY %6
        HAVING ROUND(SUM(%7) * 10000) <> 0
        ORDER BY %8)sql")
                               .arg(columns, amount, statementSource(StatementSource::PostingLines),
                                    statementClassCondition(cls), statementCreditSide(), groups,
                                    statementDebitSide(), code),
                           statementPeriodArgs(period));
    QVector<SectionRow> rows;
    while (q.next())
        rows.append({db::text(q, 0), db::text(q, 1), q.value(2).isNull() ? 0.0 : q.value(2).toDouble()});
    return rows;
}

IncomeStatementFigures IncomeStatementOf(const StatementPeriod& period, bool contraNegative) {
    IncomeStatementFigures f;
    f.period = period;
    f.contraNegative = contraNegative;
    f.profit = ProfitOf(period);
    for (size_t i = 0; i < std::size(kProfitClasses); ++i)
        f.sections[i] = SectionRows(period, kProfitClasses[i], contraNegative);
    return f;
}

} // namespace accounting
