#pragma once
// Open payables per vendor and billing month (訂單未付明細), over this station's work table.

#include "core/exact.h"
#include "db/list_rows.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace payables {

// One row of the monthly payables (每月付款_採購 or 每月付款_頭手) worked out on the
// amounts' digits: a kind's billing month of a vendor, as stored, before and with tax.
struct MonthlyPayable {
    QString month, vendor;
    core::Exact preTax, total; // 合計, 總計
};
// The rows of both kinds whose bare 廠商代號 and 請款年月 `condition` admits (all when empty),
// its values in `args`.
QVector<MonthlyPayable> MonthlyPayables(const QString& condition = {}, const QVariantList& args = {});

// Refills this station's 付款銷帳資料_暫存 from the monthly payables (每月付款_採購 and
// 每月付款_頭手) in one transaction: every vendor and month, or only `vendor`'s
// (and only `month`, when given). `preTax` copies the sources' 合計 into 總計 instead
// of their 總計 (the monthly payment totals with processing).
// Returns the rows it wrote, as MonthlyPayables gives them.
QVector<MonthlyPayable> refillMonthlyPayables(const QString& vendor = {}, const QString& month = {},
                                              bool preTax = false);

// Month and vendor ranges, both ends included; an empty upper end is open
// ("99999", ten "z"), an empty lower end takes everything from the start.
struct PayablesBounds {
    QString monthFrom, monthTo, vendorFrom, vendorTo;
    QVariantList args() const; // the four bounds as bound, open ends filled in
};
// The same refill for the vendors and months within the bounds.
void refillMonthlyPayables(const PayablesBounds& bounds);

// Open payables per vendor and billing month (請款年月, 廠商代號, 應付金額, 已付金額, 未付金額)
// over the refilled work table, as a parenthesised sub-select for the stores that read it.
QString openPayablesSql();

// 訂單未付明細_A: the vendors with payables in each billing month (廠商代號, 請款年月), one
// row each, over the refilled work table, as a parenthesised sub-select on this connection.
QString unpaidMonthsSql();

// Makes sure the paid-ledger row (付款銷帳單) of a vendor and billing month exists,
// with 已付金額 0 when it is new; an existing row is left as it is. Nothing is
// written for an empty vendor or month. Runs inside the caller's transaction; a
// second station inserting the same row at once fails on the unique key, which
// db::retryOnCollision around the caller's save turns into a rerun.
void EnsurePayableRow(const QString& vendor, const QString& month);

// The vendor balance lookup: refills the work table, then lists the vendors (廠商代號, 廠商簡稱,
// 聯絡電話, 發票稅率) with a billing month whose 未付金額 is not 0 and whose code or short name
// contains the text; every such vendor when none match.
db::ListRows findVendorsWithBalance(const QString& text);

} // namespace payables
