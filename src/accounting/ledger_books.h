#pragma once
// The books, computed from the posting lines each time they print: the general
// journal and the cash book. A run's range is handed to the store and to the
// layout as one value; nothing goes through process-wide print values.

#include "core/exact.h"
#include "db/db.h"
#include "db/list_rows.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace accounting {

// Upper bounds that stand for "no bound".
inline const QString kOpenDateEnd = QStringLiteral("9999999");
inline const QString kOpenAccountEnd = QStringLiteral("zzzzzzzzzz");

// One run's range, inclusive at both ends and compared as text, and the heading's
// company name. An inverted range selects nothing.
struct LedgerRange {
    QString PrintDateFrom, PrintDateTo;   // 7-digit ROC dates; an empty to-date is kOpenDateEnd
    QString PrintRangeFrom, PrintRangeTo; // account codes; an empty to-account is kOpenAccountEnd
    QString CompanyName;
};

// The range of the trimmed box texts, the open bounds filled in.
LedgerRange MakeLedgerRange(const QString& dateFrom, const QString& dateTo, const QString& accountFrom = {},
                            const QString& accountTo = {}, const QString& companyName = {});

// 日記帳 in the date range with 類別1 (the kind's last two characters) and key值
// (number and kind: one voucher), ordered by 日期, 傳票單號, 類別, 序, 序1.
db::ListRows JournalRows(const LedgerRange& range);

// Sums of a book's amount columns as its layout prints them, row by row (each value read as
// a stored amount): the layouts add the rows they print, the checks all the rows of a run.
class ColumnSums {
public:
    explicit ColumnSums(QStringList columns = {});
    void add(const std::function<QVariant(const QString& column)>& valueOf); // one row
    core::Exact at(qsizetype i) const { return sums_.value(i); }
    QString column(qsizetype i) const { return columns_.value(i); }
    qsizetype size() const { return columns_.size(); }

private:
    QStringList columns_;
    QVector<core::Exact> sums_; // on the digits
};
ColumnSums SumsOf(const db::ListRows& rows, const QStringList& columns);

// The journal's two totals: 借方金額 and 貸方金額.
inline const QStringList kJournalAmounts{QStringLiteral("借方金額"), QStringLiteral("貸方金額")};

// 現金帳 in the date range, ordered by 日期, 類別, 傳票單號, 序, 序1.
db::ListRows CashBookRows(const LedgerRange& range);
// The cash balance before the from-date over all history: the sum of 貸方金額 − 借方金額
// of 現金帳, on the amounts' digits. Throws db::Error; a failure never reads as 0.
core::Exact CashOpeningBalance(const LedgerRange& range);

// A work-table build that failed and was rolled back: shown under "處理資料錯誤",
// and the run stops.
class LedgerBuildError : public db::Error {
public:
    using db::Error::Error;
};

// The ledgers' work tables belong to this connection (one station): each build
// empties and refills its table in one transaction, and the rows are read from it
// on the same connection. A failed build rolls back and throws LedgerBuildError.

// The balance of every account before `from`, signed by its 借貸 ("借方": debit −
// credit; anything else, or an account missing from the chart: credit − debit).
// Accounts beginning with 1, 2 or 3 carry all earlier lines, the others only the
// lines from the first day of `from`'s ROC year. Inserted into the work table
// `table` (its 會計科目 and 期初餘額; `zeroColumns` set to 0) within the caller's
// transaction, summed on the amounts' digits. `table` is the work table's name as registered.
void InsertOpeningBalances(const QString& table, const QString& from, const QStringList& zeroColumns = {});

// 試算表_tmp: per account, the sums before the from-date (all history) and within the range.
void BuildTrialBalanceTable(const LedgerRange& range);
// 試算表: one row per account in the account range, all-zero rows left out, by code:
// 會計科目, 科目名稱, 期初借方, 期初貸方, 本期借方, 本期貸方, 期末借方, 期末貸方 (the ending
// columns: the net of the four on its side). 3213 is printed when it moved and a line older
// data left without an account under an empty code, so the totals balance as the journal's.
db::ListRows TrialBalanceRows(const LedgerRange& range);
// The six amount columns of the trial balance, totalled by its layout in this order.
inline const QStringList kTrialBalanceAmounts{QStringLiteral("期初借方"), QStringLiteral("期初貸方"),
                                              QStringLiteral("本期借方"), QStringLiteral("本期貸方"),
                                              QStringLiteral("期末借方"), QStringLiteral("期末貸方")};

// 總分類帳_tmp: the opening balances and the period sums.
void BuildGeneralLedgerTable(const LedgerRange& range);
// 總分類帳: one row per account in the range (an empty code never): 會計科目, 科目名稱,
// 期初餘額, 借方金額, 貸方金額, 餘額 (opening plus the period on the normal side) and
// 期初餘額1 (the opening as a debit-positive figure).
db::ListRows GeneralLedgerRows(const LedgerRange& range);

// 科目餘額表_tmp: the opening balances.
void BuildOpeningBalanceTable(const LedgerRange& range);
// 科目餘額表A: the posting lines in both ranges with an amount, with the account's
// 期初餘額 and 借貸, by 會計科目, 日期, 傳票單號, 類別, 序, 序1.
db::ListRows SubsidiaryLedgerRows(const LedgerRange& range);

} // namespace accounting
