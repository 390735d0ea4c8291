#pragma once
// The receivable ledger 請款銷帳單: one row per customer and billing month,
// holding what has been received on it (money applied and allowances).

#include <QString>

namespace billing {

// Makes sure the ledger row of a customer and billing month exists, with
// 已收金額 0 when it is new; an existing row is left as it is. Nothing is
// written for an empty customer or month. Runs inside the caller's transaction;
// a second station inserting the same row at once fails on the unique key, which
// db::retryOnCollision around the caller's save turns into a rerun.
void EnsureReceivableRow(const QString& customer, const QString& month);

} // namespace billing
