#pragma once
// Receivables by billing month (rpt應收帳齡分析_1 and _2): per customer and month
// what was billed, received, allowed and is still open, each customer's open
// total on its last line. The rows are read once, with the allowance reason
// (layout 1) or the cheque of the latest receipt (layout 2) joined in.

#include "db/list_rows.h"
#include "report/party_months.h"

namespace billing {

struct ReceivablesFilter {
    QString monthFrom, monthTo;
    QString customerFrom, customerTo;       // empty upper bound: open
    QString state = QStringLiteral("全部"); // "已收款", "未收款", "折讓" or "全部"
    int layout = 1;                         // 1: phone and allowance reason; 2: cheque number and due date
};

// Rows of 未收款明細表 in the range and state, ordered by customer and month; the
// view's columns, then 折讓理由 (layout 1) or 支票號碼 and 到期日 (layout 2).
db::ListRows ReceivableRows(const ReceivablesFilter& f);

class ReceivablesReport : public report::PartyMonthsReport {
public:
    ReceivablesReport(const ReceivablesFilter& filter, const db::ListRows& rows, const QString& companyName);
};

} // namespace billing
