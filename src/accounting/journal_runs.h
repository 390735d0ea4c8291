#pragma once
// The two runs over the whole journal: the batch audit of a range of months and
// the cashing of due cheques. Each is one transaction: all of it or nothing.

#include "accounting/voucher_store.h"

#include <QString>

namespace accounting {

// A five-digit ROC month (yyymm) the batch audit takes.
bool IsAuditMonth(const QString& month);
// Marks 審單 "V" on the transfer vouchers and the cash receipt and expense vouchers
// dated in the months from..to (five-digit ROC months, both included). Refuses a
// month that is no month (VoucherRefused "「年月」日期輸入錯誤！", focus on its box).
void AuditMonths(const QString& fromMonth, const QString& toMonth);

struct CashingResult {
    int cashed = 0;    // cheques cashed by the run
    int remaining = 0; // cheques with an amount still not cashed, whatever their due date
};
QString CashingMessage(const CashingResult& r);

// Cashes every received and issued cheque due on or before `limit` (a six-digit
// date gains its leading zero): one voucher each under "收兌"/"付兌" and the
// document number, posted through PostVoucher with today's date, received cheques
// first, each kind by number; the cheque is marked 已兌現 "Y". Refuses an empty or
// invalid limit (VoucherRefused); a posting the journal refuses (an account missing
// from the chart, an audited voucher under the key) throws PostingRefused and
// nothing of the run remains.
CashingResult CashCheques(const QString& limit);

} // namespace accounting
