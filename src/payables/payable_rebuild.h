#pragma once
// The payable ledger 付款銷帳單 made anew from this station's vendor-month
// payables and the recorded payments (the accounts rebuild).

#include <functional>

namespace payables {

// Refills this station's 付款銷帳資料_暫存, then replaces every ledger row: one per
// vendor-month of 訂單未付明細_A, 已付金額 the month's 本次沖帳 plus 折讓金額 of
// that vendor's payments (0 without any). Runs inside the caller's transaction;
// `progress` hears steps 12 to 17. Throws db::Error.
void RebuildPayableLedger(const std::function<void(int step)>& progress);

} // namespace payables
