#pragma once
// This station's customer-month billing totals (收款銷帳資料_暫存) and the
// receivable ledger 請款銷帳單 made anew from them and the recorded receipts.

#include <QString>
#include <functional>

namespace billing {

// Empties this station's 收款銷帳資料_暫存 and appends 請款年月, 客戶代號 and 總計 of
// the four monthly billing queries in turn (one row per kind of billing).
// `progress` hears steps 5 to 9. Throws db::Error.
void RefillCustomerMonthTotals(const std::function<void(int step)>& progress = {});

// Each customer and billing month of the refilled work table once, trimmed:
// 客戶代號, 請款年月 (rows with an empty code or month left out).
QString CustomerMonthsSql();

// Refills the work table, then replaces every ledger row: one per customer-month
// of the work table, 已收金額 the month's 本次沖帳 plus 折讓金額 of that
// customer's receipts (0 without any), and the billed figures of every row anew
// (StoreAllBilledFigures). Runs inside the caller's transaction;
// `progress` hears steps 5 to 11.
void RebuildReceivableLedger(const std::function<void(int step)>& progress);

} // namespace billing
