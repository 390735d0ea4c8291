#pragma once
// Receipts and their write-off of billed months: loading and stepping through
// receipts, numbering, the open months of a customer, batch write-off and totals,
// the save and the delete (each one transaction: header, lines, allowance keys,
// the ledger by difference, order marks, the customer's bank and the voucher),
// the allowance details of a line, and the rows of the query page and the lists.

#include "core/writeoff.h"
#include "db/db.h"
#include "db/record_order.h"
#include "db/list_rows.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace billing {

// One write-off line: a billing month on the receipt.
struct ReceiptLine {
    QString month;     // 請款年月
    double billed = 0; // 應收金額, 已收金額, 未收金額: the month as listed when the receipt was made
    double received = 0;
    double open = 0;
    double applied = 0;         // 本次沖帳
    double allowance = 0;       // 折讓金額
    QString reason;             // 折讓理由
    bool stored = false;        // 原資料 "Y"
    double storedApplied = 0;   // 原本次沖帳: what the stored line put on the ledger
    double storedAllowance = 0; // 原折讓金額
    int seq = 0;                // 序
    QString receiptNumber;      // 銷帳單號 of the stored line
    QString allowanceMark;      // 折讓表 "V" when the line has allowance details
    QString temporaryKey;       // 暫存單號: key of a new receipt's allowance details
};

struct Receipt {
    QString number;   // 銷帳單號
    QString customer; // 客戶代號
    QString customerName;
    QString date; // 日期
    double cheque = 0;
    QString chequeNumber, dueDate, depositBank; // 支票號碼, 到期日, 入帳銀行
    double cash = 0;
    QString monthFilter; // 請款年月 the open months were limited to
    QString chequeBank;  // 票面銀行
    QString remark;
    double unapplied = 0; // 收款未銷
    double totalOpen = 0; // 總未收款
    QString cashed;       // 已兌現
    QVector<ReceiptLine> lines;

    double total() const { return (core::Exact(cheque) + core::Exact(cash)).toDouble(); } // 合計
};

// --- reading and stepping ---
std::optional<Receipt> LoadReceipt(const QString& number);
QStringList ReceiptNumbers();  // ascending
// The receipts by number: the window's moves follow it.
db::RecordOrder ReceiptRecordOrder();

// The number proposed for a receipt begun on `rocDate`: the day's highest numeric
// serial plus one. Throws db::SerialOverflow after 999.
QString ProposeReceiptNumber(const QString& rocDate);

// The customers with something open, for the balance lookup: 客戶代號, 客戶簡稱,
// 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 結帳日, 送貨地址1 of those whose code or short
// name contains `text` (all when none does), in code order. Each customer's
// months are read by its index, a page at a time as the list is scrolled.
db::ListRows CustomersWithOpenReceivable(const QString& text);

// 客戶代號, 客戶簡稱 and the further columns of the customer whose code or short
// name is `text` exactly; empty without one.
QStringList LookupReceiptCustomer(const QString& text);

// --- write-off lines ---
// The customer's months with something open (or overpaid), oldest first; one
// month only when `month` is not empty.
QVector<ReceiptLine> OpenMonths(const QString& customer, const QString& month = {});
// Spreads `amount` over the lines in order, each taking at most its open amount
// (a negative open amount is taken whole); allowances become 0.
void BatchWriteOff(QVector<ReceiptLine>& lines, double amount);
double AppliedTotal(const QVector<ReceiptLine>& lines);   // Σ 本次沖帳
double AllowanceTotal(const QVector<ReceiptLine>& lines); // Σ 折讓金額
double TotalOpenAfter(const QVector<ReceiptLine>& lines); // Σ (未收 − 本次 − 折讓)
double UnappliedOf(double total, const QVector<ReceiptLine>& lines); // 收款未銷

// --- saving and deleting ---
// A check of the entries before any database access: its message, the message
// box's title, and the field that gets the focus (empty: none).
using ReceiptCheck = core::WriteOffCheck;
// The window's checks in their order; `customerName` is what the window shows.
std::optional<ReceiptCheck> CheckReceiptEntries(const Receipt& r, const QString& customerName);
// The refusal of lines written off beyond what came in (Σ 本次沖帳 above 合計); none within it.
// The window asks it before the save asks anything; the save refuses it again in its transaction.
std::optional<QString> ReceiptOverWrittenOff(const Receipt& r);

// A save or delete the stored data forbids; nothing was written.
class ReceiptRefused : public db::Error {
public:
    using db::Error::Error;
};
QString DuplicateReceiptMessage(); // "銷帳單號重複!"

struct ReceiptSave {
    Receipt receipt;
    QString storedNumber;   // the number as loaded; empty for a new receipt
    QString proposedNumber; // a new receipt's proposal: kept as typed when changed, else drawn anew
    // An edit: the receipt as the window loaded it; a stored header that
    // differs (another station saved it) throws db::StaleRecord.
    std::optional<Receipt> asLoaded;
};
// Stores the receipt in one transaction and returns its number. Throws
// ReceiptRefused (an empty number among them), db::StaleRecord, db::SerialOverflow
// or db::Error;
// core::AmountRefused for an amount that is not finite, or a cheque or cash amount
// below zero (nothing written).
QString SaveReceipt(const ReceiptSave& save);
// Deletes a receipt with its lines, allowance details, its share of the ledger
// and its voucher, reading all of them from the database. Order marks and added
// banks stay.
void DeleteReceipt(const QString& number);

// --- allowance details of a line ---
struct AllowanceRow {
    QString document; // 單號
    QString text;     // 說明
    double amount = 0;
    bool operator==(const AllowanceRow&) const = default;
};
QVector<AllowanceRow> LoadAllowanceRows(const QString& key, int lineNo);
// Replaces the rows of the key and line in one transaction and marks a stored
// line; returns the mark ("V" or empty). With `asLoaded` (the rows as the
// dialog read them) stored rows another station changed meanwhile throw
// db::StaleRecord and nothing is written.
QString SaveAllowanceRows(const QString& key, int lineNo, const QVector<AllowanceRow>& rows,
                          const std::optional<QVector<AllowanceRow>>& asLoaded = std::nullopt);
// A key for the details of a new receipt's line: this station and this moment.
QString NewTemporaryAllowanceKey(const QDateTime& now, const QString& station);
bool IsTemporaryAllowanceKey(const QString& key);
// Removes details left under a temporary key older than a day. Returns the rows removed.
int PurgeStaleAllowanceRows(const QDateTime& now);

// --- query page and lists ---
// Condition 0 銷帳單號, 1 客戶代號, 2 客戶簡稱 (with the date range), 3 請款年月,
// 4 支票號碼; newest number first.
db::ListRows QueryReceipts(int condition, const QString& text, const QString& dateFrom,
                           const QString& dateTo);

struct ReceiptListFilter {
    bool allowanceList = false; // 收款銷帳折讓表 rather than 收款銷帳明細表
    bool byRange = true;        // dates (receipt list) or months (allowance list); else receipt numbers
    QString from, to;           // an empty upper bound is open
    QString customerText;       // inside the code or the short name
};
db::ListRows ReceiptListRows(const ReceiptListFilter& f);
QString OpenUpperBound(const ReceiptListFilter& f); // what an empty upper bound becomes

} // namespace billing
