#pragma once
// Vendor payments and their write-off of payable months: loading and stepping
// through payments, numbering, a vendor's open months, batch write-off and the
// totals, the save and the delete (each one transaction: header, lines, the paid
// ledger by difference and the voucher), and the rows of the query page.

#include "core/writeoff.h"
#include "db/db.h"
#include "db/record_order.h"
#include "db/list_rows.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace payables {

// One write-off line: a payable month on the payment (付款銷帳明細, columns in table order).
struct PaymentLine {
    QString month;              // 請款年月
    double payable = 0;         // 應付金額, 已付金額, 未付金額: the month as listed when the payment was made
    double paid = 0;
    double open = 0;
    double applied = 0;         // 本次沖帳
    double allowance = 0;       // 折讓金額
    bool stored = false;        // 原資料 "Y"
    double storedApplied = 0;   // 原本次沖帳: what the stored line put on the ledger
    double storedAllowance = 0; // 原折讓金額
    int seq = 0;                // 序
    QString paymentNumber;      // 付款單號 of the stored line
};

struct Payment {
    QString number; // 付款單號
    QString vendor; // 廠商代號
    QString vendorName;
    QString date; // 日期
    double cheque = 0;
    QString chequeNumber, dueDate, bank; // 支票號碼, 到期日, 付款銀行
    double cash = 0;
    double storedTotal = 0; // 合計 as stored
    QString monthFilter;    // 請款年月 the open months were limited to
    QString remark;
    double unapplied = 0; // 付款未銷 as stored
    double totalOpen = 0; // 總未付款 as stored
    QString cashed;       // 已兌現
    QVector<PaymentLine> lines;

    double total() const { return (core::Exact(cheque) + core::Exact(cash)).toDouble(); } // 合計
};

// --- reading and stepping ---
std::optional<Payment> LoadPayment(const QString& number);
QStringList PaymentNumbers();  // ascending
// The payments by number: the window's moves follow it.
db::RecordOrder PaymentRecordOrder();

// The number proposed for a payment begun today: today's highest numeric serial
// plus one. Throws db::SerialOverflow after 999.
QString NewPaymentNumber();

// --- write-off lines ---
// The vendor's months with something open (or overpaid), oldest first; one month
// only when `month` is not empty. Refills this station's monthly payables for them.
QVector<PaymentLine> OpenPaymentMonths(const QString& vendor, const QString& month = {});
// The write-off over the lines and the figures the window shows and the save stores.
void BatchWriteOff(QVector<PaymentLine>& lines, double amount);
double AppliedTotal(const QVector<PaymentLine>& lines);
double AllowanceTotal(const QVector<PaymentLine>& lines);
double UnappliedOf(double total, const QVector<PaymentLine>& lines); // 付款未銷
double TotalOpenAfter(const QVector<PaymentLine>& lines);           // 總未付款

// --- saving and deleting ---
// A check of the entries before any database access: its message, the message
// box's title, and the field that gets the focus (empty: none).
using PaymentCheck = core::WriteOffCheck;
// The window's checks in their order; `vendorName` is what the window shows.
std::optional<PaymentCheck> CheckPaymentEntries(const Payment& p, const QString& vendorName);
// The refusal of lines written off beyond what was paid (Σ 本次沖帳 above 合計); none within it.
// The window asks it before the save asks anything; the save refuses it again in its transaction.
std::optional<QString> PaymentOverWrittenOff(const Payment& p);

// A save or delete the stored data forbids; nothing was written.
class PaymentRefused : public db::Error {
public:
    using db::Error::Error;
};
QString DuplicatePaymentMessage(); // "付款單號重複!"

struct PaymentSave {
    Payment payment;
    QString storedNumber;   // the number as loaded; empty for a new payment
    QString proposedNumber; // a new payment's proposal: kept as typed when changed, else drawn anew
    // An edit: the payment as the window loaded it; stored rows that differ
    // (another station saved or deleted it) throw db::StaleRecord.
    std::optional<Payment> asLoaded;
};
// Stores the payment in one transaction and returns its number. Throws
// PaymentRefused (an empty number among them), db::StaleRecord, db::SerialOverflow,
// accounting::PostingRefused or db::Error.
QString SavePayment(const PaymentSave& save);
// Deletes a payment with its lines, its share of the ledger (read from the
// database) and its voucher.
void DeletePayment(const QString& number);

// --- query page ---
// Condition 0 付款單號, 1 廠商代號, 2 廠商簡稱 (with the date range), 3 請款年月,
// 4 支票號碼; newest number first. Columns 付款單號, 廠商, 付款年月, 日期, 支票號碼,
// 支票金額, 現金, 合計, H付款單號.
db::ListRows QueryPayments(int condition, const QString& text, const QString& dateFrom,
                           const QString& dateTo);

} // namespace payables
