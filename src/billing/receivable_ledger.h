#pragma once
// The receivable: what customers were billed per month (four kinds of billed
// work, tax taken on the month's total as the statement prints it) against the
// ledger 請款銷帳單, which holds per customer and month what has been received.

#include "core/exact.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace billing {

enum class BilledWork { Printing, Contract, TotalPriceBatch, LineBatch };

// One kind's monthly billing per customer: 請款年月, 客戶代號, 客戶簡稱, 客戶全銜,
// 電話1, 聯絡人, 統一編號, 合計, 稅額, 總計. With `oneCustomer` it holds one "?",
// the customer's code, so the orders are read by the customer's index.
QString MonthlyBillingSql(BilledWork kind, bool oneCustomer);

// Billed against received per customer and month: 客戶代號, 客戶簡稱, 請款年月,
// 合計, 應收金額, 已收金額, 未收金額 (negative when overpaid); a month with
// receipts and no billing shows too. With `oneCustomer` every "?" is the
// customer's code (the view 訂單未銷明細 is the statement without it).
QString ReceivableMonthsSql(bool oneCustomer);
// The same for the orders and ledger rows that `condition` admits: a condition on the bare
// column "客戶代號" (its "?" then come three times, once for each kind of billed work
// kept in tables and once for the ledger).
QString ReceivableMonthsWhereSql(const QString& condition);
// The same unsummed: one row per kind of billed work and month (its 總計) and one per
// ledger row (its 已收金額 negated), as 客戶代號, 請款年月, 未收金額. Their sum over a
// customer's months is the customer's 未收金額 of those months, without grouping each
// month first. `condition` as above.
QString ReceivableEntriesSql(const QString& condition);

// The ledger rows as open amounts, one a customer's month: 客戶代號, 請款年月,
// 未收金額 — the month's stored printing-work and contract-job totals, each with tax at
// the customer's rate as the monthly billing takes it, less 已收金額. Over a customer's
// months they sum to what ReceivableEntriesSql sums to. `condition` is on the bare
// ledger columns, empty for every row.
QString StoredReceivableSql(const QString& condition);

// What is open of each customer's months before `month` (the 未收金額 of 訂單未銷明細
// summed over them), read from the carried balance of the customer's last ledger row
// before it; a customer whose balance was carried at another tax rate than its
// present one is summed from its rows. Customers with nothing before are left out.
QHash<QString, double> EarlierUnpaid(const QStringList& customers, const QString& month);

// Carries the customer's balance through its ledger rows anew: each row's 累計未收 (what
// is open of the customer's months up to its own, at the customer's tax rate) and
// 稅率. Every step that writes a figure or 已收金額 of a customer's row calls it (the
// figures' stores below do), inside its transaction.
void StoreCarriedBalance(const QString& customer);

// Writes what each of a customer's billing `months` is billed before tax by printing
// work and by contract jobs (印工合計, 頭手合計) into its ledger row, from the orders as
// they stand; a month billed something gets its row; then the customer's balance is
// carried anew (StoreCarriedBalance). Every step that changes what an
// order bills calls it for the months the order billed before and bills after, inside
// its transaction.
void StoreBilledMonths(const QString& customer, const QStringList& months);
// The same for every billed month and every ledger row at once: a month no order bills
// any longer is set to nothing, and every balance carried anew. For the steps that rewrite many orders at
// once (rebuilds, history deletion, the data check, conversion).
void StoreAllBilledFigures();

// What a customer's billing month is billed: its 應收金額 above (the four kinds, tax
// included), 0 without billing. Summed on the amounts' digits.
double ReceivableBilled(const QString& customer, const QString& month);
core::Exact ReceivableBilledExactly(const QString& customer, const QString& month);

// One customer's months as 訂單未銷明細 lists them (billed, received and open of each
// month, the months ordered), worked out on the amounts' digits.
struct ReceivableMonthFigures {
    QString month;
    core::Exact billed, received, open;
};
QVector<ReceivableMonthFigures> CustomerReceivableMonths(const QString& customer);

// The rows of the monthly billing queries (MonthlyBillingSql of every kind), their 總計 (the
// month's total with its tax) worked out on the amounts' digits: one a kind, customer and
// billing month, as stored.
struct BilledMonthTotal {
    QString customer, month;
    core::Exact total;
};
QVector<BilledMonthTotal> MonthlyBillingTotals();

// What each customer owes over all its months (訂單未銷明細's 未收金額 summed per customer),
// worked out on the amounts' digits: every code billed or received under, trimmed.
QHash<QString, core::Exact> UnpaidByCustomer();

// A month as billed and as its ledger row holds received (money applied and
// allowances granted, 0 without a row). With `lockLedger` the row is read for update
// before the billing: a receipt of the month then waits for the caller's commit, and
// a second caller's billing read comes after the first one's commit.
struct ReceivableMonth {
    double billed = 0, received = 0;
};
ReceivableMonth ReadReceivableMonth(const QString& customer, const QString& month, bool lockLedger = false);

// The newest receipt (by date, then number) that applied money or granted an
// allowance on one of the customer's `months`; empty when none did.
QString NewestReceiptOn(const QString& customer, const QStringList& months);

// Makes sure the ledger row of a customer and billing month exists, with
// 已收金額 0 when it is new; an existing row is left as it is. Nothing is
// written for an empty customer or month. Runs inside the caller's transaction;
// a second station inserting the same row at once fails on the unique key, which
// db::retryOnCollision around the caller's save turns into a rerun.
void EnsureReceivableRow(const QString& customer, const QString& month);

} // namespace billing
