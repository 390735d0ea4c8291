#pragma once
// Payables by billing month (未付款明細表): per vendor and month what is payable, paid,
// allowed and still open, limited by payment status, read once for the layouts with
// the cheque of each month's last payment joined in where the layout shows it.

#include "db/db.h"
#include "db/list_rows.h"
#include "payables/payables_store.h"

#include <QString>

namespace payables {

struct PayablesAgeFilter {
    PayablesBounds bounds;
    QString state = QStringLiteral("全部"); // "已付款", "未付款", "折讓" or "全部"
    int layout = 1;                         // 2: with 支票號碼 and 到期日 of the month's last payment
};

// 未付款明細表 over this station's refilled work table, as a parenthesised sub-select:
// 請款年月, 廠商代號, 廠商簡稱, 電話1, 應付金額, 已付金額, 折讓, 未付金額. 未付金額 is the
// open payables' own; 折讓 is what the vendor's payment lines allowed on the month and
// 已付金額 the ledger's paid amount less that, so 應付 = 已付 + 折讓 + 未付.
QString unpaidDetailSql();

// The refill of the work table failed; nothing was read.
class PayablesRefillFailed : public db::Error {
public:
    using db::Error::Error;
};

// Refills this station's work table for the bounds and reads 未付款明細表 in the
// state, ordered by vendor and month, in one transaction on one connection.
// Layout 2 adds 支票號碼 and 到期日. Throws PayablesRefillFailed or db::Error.
db::ListRows PayablesAgeRows(const PayablesAgeFilter& f);

} // namespace payables
