#include "accounting/balance_sheet_store.h"

#include "core/money.h"
#include "db/db.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace accounting {

namespace {

// Read as every figure is (core::AmountText), as the statements print and add.
double sheetRounded(double x) {
    return core::AmountText(x).toDouble();
}

// Netted to whole ten-thousandths, as the income statement's sections do, so decimal
// lines that cancel leave no row of 0.
bool netsToZero(double x) {
    return core::RoundHalfAway(x, 4) == 0;
}

const char kSheetDigits[] = {'1', '2', '3'};

BalanceSchedule& scheduleOf(BalanceSheetFigures& f, int i) {
    return i == 0 ? f.assets : i == 1 ? f.liabilities : f.equity;
}

// The classes of the chart for one digit, as a schedule without balances prints them.
QVector<ScheduleRow> classList(char digit) {
    QVector<ScheduleRow> out;
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT DISTINCT TRIM("分類代號"), COALESCE("科目分類", '') FROM "會計科目資料"
        WHERE SUBSTR("分類代號", 1, 1) = ? ORDER BY 1, 2)sql"),
                           {QString(QLatin1Char(digit))});
    while (q.next()) {
        const QString code = db::text(q, 0);
        if (!out.isEmpty() && out.last().classCode == code) continue; // one line per class
        ScheduleRow r;
        r.classCode = code;
        r.className = db::text(q, 1);
        r.code = r.name = QStringLiteral(" ");
        out << r;
    }
    return out;
}

// The computed profit lines, each only when its profit is not 0 and the chart holds its account.
QVector<ScheduleRow> computedLines(const BalanceSheetProfits& p) {
    QVector<ScheduleRow> out;
    if (p.current == 0 && p.accumulated == 0) return out;
    QSqlQuery q = db::exec(QStringLiteral(
        R"(SELECT TRIM("會計科目") FROM "會計科目資料" WHERE TRIM("會計科目") IN ('3211', '3213'))"));
    QStringList held;
    while (q.next())
        held << db::text(q, 0);
    const auto line = [&](const char* code, const char* name, double amount) {
        if (amount == 0 || !held.contains(QLatin1String(code))) return;
        out << ScheduleRow{QStringLiteral("31"),
                           QStringLiteral("股東權益"),
                           QString::fromLatin1(code),
                           QString::fromUtf8(name),
                           amount,
                           true};
    };
    line("3213", "本期損益", p.current);
    line("3211", "累積盈虧", p.accumulated);
    return out;
}

} // namespace

bool HasBalanceSheetLines(const StatementPeriod& period) {
    const QVariant found = db::scalar(QStringLiteral(R"sql(SELECT CASE WHEN EXISTS (SELECT 1 FROM %1
            AND SUBSTR(a."分類代號", 1, 1) IN ('1', '2', '3')) THEN 1 ELSE 0 END)sql")
                                          .arg(StatementSourceSql(StatementSource::PostingLines)),
                                      StatementPeriodArgs(period));
    return found.toInt() == 1;
}

BalanceSheetFigures BalanceSheetOf(const StatementPeriod& period) {
    BalanceSheetFigures f;
    f.period = period;
    f.assets.cls = AccountClass::Assets;
    f.liabilities.cls = AccountClass::Liabilities;
    f.equity.cls = AccountClass::Equity;

    // One pass over the month sums for the whole sheet: every account of classes 1, 2
    // and 3 with its debits and credits in the period, and the profit classes' sums of
    // the last month (3213) apart from those of the months before it (3211).
    const QVariantList bounds = StatementPeriodArgs(period);
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT a."分類代號", a."科目分類", a."會計科目", a."科目名稱", CASE WHEN b."年月" = ? THEN 1 ELSE 0 END,
               SUM(val(b."借方金額")), SUM(val(b."貸方金額"))
        FROM %1 AND (SUBSTR(a."分類代號", 1, 1) IN ('1', '2', '3') OR a."分類代號" IN ('41', '51', '61', '71', '81'))
        GROUP BY 1, 2, 3, 4, 5
        ORDER BY 1, 3, 2, 4)sql")
                               .arg(StatementSourceSql(StatementSource::MonthlyBalances)),
                           QVariantList{bounds.value(1)} + bounds);
    struct Net {
        int schedule;
        ScheduleRow row;
        double debitSide = 0;
    };
    QVector<Net> nets;
    constexpr size_t kProfits = std::size(kProfitClasses);
    double debit[2][kProfits] = {}, credit[2][kProfits] = {}; // [0] earlier months, [1] the last month
    while (q.next()) {
        const QString classCode = db::text(q, 0);
        const int last = q.value(4).toInt() == 1 ? 1 : 0;
        const double d = q.value(5).toDouble(), c = q.value(6).toDouble();
        const int i =
            int(std::find(std::begin(kSheetDigits), std::end(kSheetDigits), classCode.at(0).toLatin1()) -
                std::begin(kSheetDigits));
        if (i < 3) {
            const ScheduleRow row{
                classCode.trimmed(), db::text(q, 1), db::text(q, 2), db::text(q, 3), 0, false};
            // An account's last month and earlier months come as two rows, one after the other.
            if (nets.isEmpty() || nets.last().schedule != i || nets.last().row.code != row.code ||
                nets.last().row.className != row.className || nets.last().row.name != row.name ||
                nets.last().row.classCode != row.classCode)
                nets << Net{i, row};
            nets.last().debitSide += d - c;
            continue;
        }
        for (size_t k = 0; k < kProfits; ++k)
            if (classCode == QLatin1String(RuleOf(kProfitClasses[k]).code)) {
                debit[last][k] += d;
                credit[last][k] += c;
            }
    }
    double totals[3] = {};
    for (Net& n : nets) {
        BalanceSchedule& s = scheduleOf(f, n.schedule);
        const double amount = sheetRounded(RuleOf(s.cls).debitPositive ? n.debitSide : -n.debitSide);
        totals[n.schedule] += amount;
        // The subtotal counts every account, the listed ones and those netting to zero.
        double& sub = s.subtotals[n.row.classCode];
        sub = sheetRounded(sub + amount);
        if (netsToZero(amount)) continue;
        n.row.amount = amount;
        s.rows << n.row;
    }
    f.totalAssets = sheetRounded(totals[0]);
    f.totalLiabilities = sheetRounded(totals[1]);
    f.equityBalance = sheetRounded(totals[2]);

    // The profit rule on each part: a one-month period has no earlier months.
    f.profits.current = ProfitFromSums(debit[1], credit[1]).profit;
    f.profits.accumulated = ProfitFromSums(debit[0], credit[0]).profit;
    f.profits.total = sheetRounded(f.profits.accumulated + f.profits.current);
    const QVector<ScheduleRow> computed = computedLines(f.profits);
    if (!computed.isEmpty()) {
        BalanceSchedule& e = f.equity;
        double& sub = e.subtotals[QStringLiteral("31")];
        for (const ScheduleRow& r : computed) {
            e.rows << r;
            sub = sheetRounded(sub + r.amount);
        }
        // Own rows keep their place before a computed line of the same code.
        std::stable_sort(e.rows.begin(), e.rows.end(), [](const ScheduleRow& a, const ScheduleRow& b) {
            return a.classCode != b.classCode ? a.classCode < b.classCode : a.code < b.code;
        });
    }
    for (int i = 0; i < 3; ++i) {
        BalanceSchedule& s = scheduleOf(f, i);
        if (!s.rows.isEmpty()) continue;
        s.classList = true;
        s.rows = classList(kSheetDigits[i]);
        for (const ScheduleRow& r : s.rows)
            s.subtotals[r.classCode] = 0;
    }

    f.totalEquity = sheetRounded(f.equityBalance + f.profits.total);
    f.totalLiabilitiesAndEquity = sheetRounded(f.totalLiabilities + f.totalEquity);
    return f;
}

} // namespace accounting
