/*
 * Scans the stored books and reports in text lines where they do not agree. Four scans append to
 * one list in a fixed order: transfer sides without an account, accounts missing from the chart,
 * vouchers with unequal sides, and the trial balance. An empty list therefore means no finding.
 * Apart from that, a list shared by the whole process keeps the findings a test expects; the scans
 * do not look at it, so comparing the two is left to the caller.
 */
#include "books_scan.h"

#include "accounting/ledger_books.h"
#include "accounting/ledger_reports.h"
#include "db/db.h"

#include <QSqlQuery>
#include <utility>

namespace testsupport {

namespace {

QStringList g_booksExpected;

// A voucher's line as the books name it: kind, voucher and line.
QString lineOf(const QSqlQuery& q) {
    // Relies on the query selecting kind, voucher and line as its first three columns, in that
    // order.
    return QStringLiteral("%1 %2 序 %3")
        .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString());
}

// Transfer sides with an amount and no account never reach the posting lines (the books' view
// leaves them out), so they are read from the voucher lines themselves.
void unnamedTransferSides(QStringList& out) {
    // The same query runs once for the debit and once for the credit side. Column names cannot be
    // bound as parameters, so they are quoted as identifiers and put into the text. Null, empty
    // and blank codes all count as no account.
    for (const auto& [code, amount] :
         {std::pair{"借方代號", "借方金額"}, std::pair{"貸方代號", "貸方金額"}}) {
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT '3.轉帳', "ID", "NO" FROM "轉帳傳票作業明細"
            WHERE COALESCE(TRIM(%1), '') = '' AND val(%2) <> 0 ORDER BY "ID", "NO")")
                         .arg(db::ident(QString::fromUtf8(code)), db::ident(QString::fromUtf8(amount))));
        while (q.next())
            out << QStringLiteral("line without an account: ") + lineOf(q) + u' ' + QString::fromUtf8(amount);
    }
}

void linesOffTheChart(QStringList& out) {
    // A line with a blank account has no match in the chart either, so it turns up here as well
    // and is told apart only in the wording.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT b."類別", b."傳票單號", b."序", b."會計科目"
        FROM "科目餘額表" b
        WHERE NOT EXISTS (SELECT 1 FROM "會計科目資料" a WHERE a."會計科目" = b."會計科目")
        ORDER BY 1, 2, 3)"));
    while (q.next()) {
        const QString code = q.value(3).toString().trimmed();
        out << (code.isEmpty() ? QStringLiteral("line without an account: ") + lineOf(q)
                               : QStringLiteral("account %1 not in the chart: ").arg(code) + lineOf(q));
    }
}

void unbalancedVouchers(QStringList& out) {
    // The sums are floating-point, so a difference under 0.00005 passes as rounding residue; one
    // of 0.0001 is reported.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "類別", "傳票單號", SUM(val("借方金額")), SUM(val("貸方金額"))
        FROM "科目餘額表" GROUP BY "類別", "傳票單號"
        HAVING ABS(SUM(val("借方金額")) - SUM(val("貸方金額"))) >= 0.00005
        ORDER BY 1, 2)"));
    while (q.next())
        out << QStringLiteral("voucher %1 %2: debits %3, credits %4")
                   .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                        accounting::LedgerAmountText(q.value(2).toDouble()),
                        accounting::LedgerAmountText(q.value(3).toDouble()));
}

// The trial balance of every account over the whole journal, as it prints.
void trialBalance(QStringList& out) {
    const accounting::LedgerRange all = accounting::MakeLedgerRange(QString(), QString());
    // Must come before TrialBalanceRows, which reads what is built here.
    accounting::BuildTrialBalanceTable(all);
    const accounting::ColumnSums totals =
        accounting::SumsOf(accounting::TrialBalanceRows(all), accounting::kTrialBalanceAmounts);
    const accounting::ColumnSums journal =
        accounting::SumsOf(accounting::JournalRows(all), accounting::kJournalAmounts);
    const auto shown = [](const core::Exact& v) { return accounting::LedgerAmountText(v); };
    // The six amounts are debit and credit pairs: 0 with 1, 2 with 3, 4 with 5. They are compared
    // as printed, so a difference too small to show is not reported.
    for (int i = 0; i < 6; i += 2)
        if (shown(totals.at(i)) != shown(totals.at(i + 1)))
            out << QStringLiteral("trial balance %1 %2 against %3 %4")
                       .arg(totals.column(i), shown(totals.at(i)), totals.column(i + 1),
                            shown(totals.at(i + 1)));
    // A voucher missing from both sides leaves the trial balance even, so its middle pair is also
    // held against the journal's own totals.
    if (shown(totals.at(2)) != shown(journal.at(0)) || shown(totals.at(3)) != shown(journal.at(1)))
        out << QStringLiteral("trial balance 本期 %1 / %2 against the journal's %3 / %4")
                   .arg(shown(totals.at(2)), shown(totals.at(3)), shown(journal.at(0)), shown(journal.at(1)));
}

} // namespace

QStringList booksOutOfBalance() {
    QStringList out;
    unnamedTransferSides(out);
    linesOffTheChart(out);
    unbalancedVouchers(out);
    trialBalance(out);
    return out;
}

void expectBooksOutOfBalance(const QStringList& expected) {
    g_booksExpected = expected;
}

QStringList takeBooksExpected() {
    // Hands the list over and leaves it empty, so one test's expectation cannot carry over to the
    // next.
    return std::exchange(g_booksExpected, {});
}

// Runs the scans afresh on each call and returns an empty string when they find nothing.
QString booksOutOfBalanceMessage() {
    const QStringList found = booksOutOfBalance();
    if (found.isEmpty()) return {};
    return QStringLiteral("books out of balance:\n") + found.join(u'\n');
}

} // namespace testsupport
