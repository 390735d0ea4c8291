#pragma once
// Quotations: 報價作業 headers with their 報價明細 lines. Numbering, saves, copies and
// deletes in one transaction each, the line and totals rules of the entry window, the
// query list, the print rows of the sheets and the Excel export, and the won / not-won lists.

#include "core/money.h"
#include "db/list_rows.h"
#include "db/record_order.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace quotes {

struct QuoteLine {
    QString 內容, 規格;
    double 數量 = 0;
    QString 單位;
    double 單價 = 0, 金額 = 0;
    bool operator==(const QuoteLine&) const = default;
};

struct Quote {
    QString 報價單號, 報價日期, 成交, 客戶代號, 聯絡電話, 傳真電話, 聯絡人, 印件名稱, 成品規格;
    double 數量 = 0, 成交單價 = 0, 成交總價 = 0, 合計 = 0, 稅額 = 0, 總計 = 0;
    QString 備註;
    QVector<QuoteLine> lines; // saved with 序 = 1, 2, … in this order
    // Read with the quotation, never stored with it: the customer's short name and tax rate.
    QString 客戶簡稱;
    double 稅率 = 0;
    bool operator==(const Quote&) const = default;
};

// --- numbering ---

// Five digits of the ROC year and month of today, the prefix of this month's numbers.
QString QuoteMonthPrefix();
// The next number of this month (prefix and a four-digit serial after the highest numeric
// one). Throws db::SerialOverflow after serial 9999, db::Error on a database failure.
QString NewQuoteNumber();

// --- records ---

QStringList quoteNumbers();  // ascending
// The quotations by number: the window's moves follow it.
db::RecordOrder QuoteRecordOrder();
// The quotation with its lines (by 序) and its customer's short name and rate; nullopt when
// it does not exist or its customer is missing from 客戶資料.
std::optional<Quote> readQuote(const QString& number);

// A new quotation as the window starts it: number proposed, today, not won, no tax rate,
// the default remark of 備註預設值.
Quote NewQuote();

struct SaveRequest {
    Quote quote;
    QString replacing;               // the number the quotation was loaded under; empty adds it
    QString proposal;                // the number proposed for it; kept unchanged, it is drawn anew
    const Quote* asLoaded = nullptr; // as the window read it: an edit refuses a changed row
    bool totalsLocked = false;       // 設定17 "1": totals follow the lines, whatever was typed
};
// Stores header and lines in one transaction and returns the quotation as stored. A number
// still equal to the proposal is taken inside the transaction (a collision with another
// station draws again); a typed number stays as typed and a taken one fails as a duplicate
// key (db::isDuplicateKey). Renumbering rewrites the header and moves the lines. Under
// its customer's lock the customer must be there (masters::CustomerMissing, nothing
// written): a quotation is read with its customer.
Quote SaveQuote(const SaveRequest& request);
// The quotation on screen stored as a new one under `number` and `date`, not won.
Quote CopyQuote(const Quote& shown, const QString& number, const QString& date, const QString& proposal);
// Header, lines and print rows in one transaction.
void DeleteQuote(const QString& number);

// The customer whose code or short name equals the text (13 columns, as the lookup gives);
// empty when none.
QStringList findCustomer(const QString& text);
// The customer taken onto the quotation: code, name, phone, fax, contact and rate, with the
// tax and total recomputed at the new rate.
Quote WithCustomer(Quote q, const QStringList& customerRow);

// --- entry rules ---

struct QuoteTotals {
    core::Exact 合計, 稅額, 總計;
};
// Totals of line amounts at a rate: tax through the one tax routine of the system.
QuoteTotals TotalsFromLines(const QVector<QuoteLine>& lines, double ratePercent);
// A typed subtotal: its tax and total (to two decimals).
QuoteTotals TotalsFromSubtotal(const core::Exact& subtotal, double ratePercent);
// A typed subtotal and tax: the total, whole units.
core::Exact TotalOfSubtotalAndTax(const core::Exact& subtotal, const core::Exact& tax);
// A typed unit price times the quantity, whole units.
core::Exact DealTotal(double quantity, double dealUnitPrice);
// 計算: the subtotal over the quantity to two decimals ("333.33"); nothing for a zero
// quantity or subtotal.
std::optional<QString> DealUnitPrice(double subtotal, double quantity);
// A line amount: quantity × unit price in whole units.
core::Exact LineAmount(double quantity, double unitPrice);

// What a finished cell edit leaves in a column (found by heading), and the warning to show:
// too long (Big5 bytes) -> cut, unformatted. A number column's entry is read by the window as
// every typed number is (ui::ReadSheetNumber), rounded to `decimals` places and shown without
// trailing zeros; a text column has decimals -1.
struct CellResult {
    QString text, message;
    int decimals = -1;
};
CellResult CheckQuoteCell(const QString& heading, const QString& typed);
// The column's byte limit, 0 for an unknown heading.
int QuoteCellLimit(const QString& heading);

// --- query ---

struct QuoteQuery {
    int condition = 0; // 0 number contains, 1 customer code or name contains, 2 job contains,
                       // 3 成品規格 begins with, 4 deal flag equals
    QString text, dateFrom, dateTo, deal;
};
// 報價單號, 報價日期, 客戶, 印件名稱, 合計, 稅額, 總計, H報價單號; newest first.
db::ListRows QueryQuotes(const QuoteQuery& query);

// --- print data ---

struct PrintChoice {
    enum Kind { Single, All, Range } kind = Single;
    QString number;   // Single
    QString from, to; // Range, compared as texts, both ends included
};
inline constexpr int kSheetLines = 15;
// Refills this station's 報價單 with the chosen quotations' lines, each padded to whole
// pages of 15, and returns the rows of 報價單查詢 for them (columns 0–23 then 序) by
// 報價單號 and 序. Throws db::Error, also when 公司基本資料 holds no row.
db::ListRows PrepareQuotePrint(const PrintChoice& choice);

// --- lists ---

struct QuoteListRange {
    bool won = true;
    QString dateFrom, dateTo, codeFrom, codeTo; // empty ends: from the start, to the end
};
// 報價單號, 報價日期, 客戶代號, 客戶簡稱, 印件名稱, 數量, 成交單價, 成交總價, 聯絡電話; by number.
db::ListRows QuoteListRows(const QuoteListRange& range);
// Customers other than "0000" by code: 客戶代號, 客戶簡稱 (the list's code range is checked
// against these).
db::ListRows QuoteListCustomers();

} // namespace quotes
