#pragma once
// The book windows (普通日記帳, 現金帳, 試算表, 總分類帳, 明細分類帳) on the report
// dialog frame: the date range, the account range where the book has one, and the
// print buttons. A run hands the range to the book's store call as one value; the
// layout is fed the rows that call read.

#include "accounting/ledger_books.h"

#include <QList>
#include <functional>
#include <memory>

namespace report {
class Report;
}
namespace ui {
class ReportDialog;
struct ReportField;
struct ReportRequest;
} // namespace ui

namespace accounting {

struct LedgerWindowSpec {
    QString objectName, caption;
    bool accountRange = false;
    QList<ui::ReportField> extra; // after the ranges
    // Reads the run's rows once; the layout fed with them, or nullptr when there are none.
    std::function<std::unique_ptr<report::Report>(const LedgerRange& range, const ui::ReportRequest& request)>
        layout;
};

ui::ReportDialog* createLedgerReportWindow(const LedgerWindowSpec& spec);
// The range of a request: dates (and accounts) from the boxes, the company name given.
LedgerRange ledgerRangeOf(const ui::ReportRequest& request, bool accountRange, const QString& companyName);

ui::ReportDialog* createJournalWindow();  // frm普通日記帳
ui::ReportDialog* createCashBookWindow(); // frm現金帳
ui::ReportDialog* createTrialBalanceWindow();     // frm試算表
ui::ReportDialog* createGeneralLedgerWindow();    // frm總分類帳
ui::ReportDialog* createSubsidiaryLedgerWindow(); // frm明細分類帳, sopt選擇報表 表1 / 表2

} // namespace accounting
