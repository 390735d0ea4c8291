#pragma once
// Open payables per vendor and billing month (訂單未付明細), over this station's work table.

#include <QString>

namespace payables {

// Refills this station's 付款銷帳資料_暫存 from the monthly payables (每月付款_採購 and
// 每月付款_頭手) in one transaction.
void refillMonthlyPayables();

// Open payables per vendor and billing month (請款年月, 廠商代號, 應付金額, 已付金額, 未付金額)
// over the refilled work table, as a parenthesised sub-select for the stores that read it.
QString openPayablesSql();

} // namespace payables
