#pragma once
// Notes payable (rpt應付票據明細): the cheques issued to vendors, chosen by payment
// date or by due date, cashed or not.

#include "db/list_rows.h"

#include <QString>

namespace payables {

struct NotesPayableFilter {
    bool byDueDate = false;   // 到期日 instead of the payment's 日期
    QString dateFrom, dateTo; // 7-digit ROC dates; empty upper end: open ("9999999")
};

// "付款日起迄：" or "到期日起迄：".
QString NotesPayableRangeCaption(const NotesPayableFilter& f);

// Payments with a cheque (支票金額 > 0) of a known vendor, in the range, ordered by
// due date then paying bank: 付款銀行, 帳號, 到期日, 支票金額, 支票號碼, 廠商全銜,
// 廠商代號. The bank's 帳號 comes from one row per bank name, so bank rows sharing a
// name never list a cheque twice. Throws db::Error.
db::ListRows NotesPayableRows(const NotesPayableFilter& f);

} // namespace payables
