#pragma once
// The layouts of the books, each fed the rows its window's run read once, with the
// run's range and company name; none reads a window, the process-wide print values
// or a connection of its own.

#include "accounting/ledger_books.h"
#include "core/exact.h"
#include "report/report.h"

namespace accounting {

// The shared page heading: company, date range (###/##/##, an empty from-date blank,
// the open to-date 999/99/99), print date, page number.
QString LedgerHeadingDate(const QString& rocDate);
// An amount through FormatAmountText, float noise below 1/10000 dropped.
QString LedgerAmountText(double value);
// The same of a total or running balance worked out on its digits, from those digits.
QString LedgerAmountText(const core::Exact& value);
void FillLedgerHeading(report::Section& heading, const LedgerRange& range, int pageNumber);

// rpt普通日記帳: one line per posted side, a rule after each voucher (key值), the
// date, number and kind on a voucher's first line only, the two totals at the end.
class JournalReport : public report::Report {
public:
    JournalReport(const db::ListRows& rows, const LedgerRange& range);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    LedgerRange range_;
    QString previousKey_;
    bool first_ = true;
    ColumnSums totals_{kJournalAmounts};
};

// rpt現金帳: landscape; the opening row on the first page only; received = the
// counter row's 貸方金額, paid = its 借方金額; the running balance after every line.
class CashBookReport : public report::Report {
public:
    CashBookReport(const db::ListRows& rows, const LedgerRange& range, const core::Exact& openingBalance);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    LedgerRange range_;
    core::Exact opening_;
    core::Exact CashBalance; // the running balance and the totals, on the digits
    core::Exact received_, paid_;
};

} // namespace accounting

namespace accounting {

// rpt試算表: landscape, one line per account, the six totals of the printed rows.
class TrialBalanceReport : public report::Report {
public:
    TrialBalanceReport(const db::ListRows& rows, const LedgerRange& range);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    LedgerRange range_;
    ColumnSums totals_{kTrialBalanceAmounts};
};

// rpt總分類帳: one line per account; the total line's ending figure is the opening
// (debit-positive) total plus the debits less the credits.
class GeneralLedgerReport : public report::Report {
public:
    GeneralLedgerReport(const db::ListRows& rows, const LedgerRange& range);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    LedgerRange range_;
    core::Exact opening_, debit_, credit_; // on the digits
};

// rpt明細分類帳 ("表1", withOpening) and rpt明細分類帳1 ("表2"): each account on new
// pages numbered from 1, the running balance on its normal side after every line
// (from the opening balance, or from 0), the account's total line.
class SubsidiaryLedgerReport : public report::Report {
public:
    SubsidiaryLedgerReport(const db::ListRows& rows, const LedgerRange& range, bool withOpening);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    LedgerRange range_;
    bool withOpening_;
    QString previousAccount_;
    int AccountPageNumber = 0;
    core::Exact LedgerRunningBalance; // the running balance and the totals, on the digits
    core::Exact debit_, credit_;
    bool showCreditText_ = false, textChosen_ = false;
};

} // namespace accounting
