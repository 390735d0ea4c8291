#pragma once
// The statement run's reads: the one bound query of a request, and the settings,
// letterheads and remark a run prints with.

#include "billing/statement_request.h"
#include "db/list_rows.h"

namespace billing {

// Every column of 代工請款明細 or 頭手請款明細 (in the view's own order) for the
// request's range, customers and unbilled filter, in statement order: customer,
// month, the chosen date (or the customer's order number first), order, lines.
// Throws db::Error.
db::ListRows StatementRows(const StatementRequest& request);

// Fills the request's settings, both letterheads, system text and remark from
// 請款單設定, 公司基本資料, 公司基本資料1 and 請款備註預設. A table without a row
// gives empty texts and the default margins: nothing carries over from a run
// before. Throws db::Error.
void LoadStatementTexts(StatementRequest& request);

} // namespace billing
