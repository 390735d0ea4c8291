#pragma once
// Cash vouchers on the voucher form: the chosen vouchers written into this station's
// 傳票報表 as balanced entries (the lines on their side, the cash row 1101 現金 with
// the voucher's 合計 on the other, blank rows to whole pages), and 傳票查詢 /
// 傳票查詢_收入 read back over them on the same connection.

#include "accounting/cash_voucher_store.h"
#include "accounting/voucher_print.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace accounting {

// What a print of cash vouchers selects: one number, every voucher, or a range of
// numbers (both ends included, compared as text).
struct CashPrintSelection {
    VoucherPrintChoice choice = VoucherPrintChoice::Single;
    QString single, from, to;
};

inline constexpr int kCashVoucherLinesPerPage = 8;

// The title the voucher form prints: "現支傳票", "現收傳票".
QString CashVoucherTitle(CashKind kind);

// One voucher's sides as it prints: an expense voucher's lines as debits then the
// cash row as credit; a receipt voucher's cash row as debit then its lines as credits.
QVector<PrintSide> CashVoucherSides(CashKind kind, const CashVoucher& v);

// Empties 傳票報表 and fills it with the selected vouchers in one transaction (a
// failure rolls it back and throws db::Error), then reads 傳票查詢 (expense) or
// 傳票查詢_收入 (receipt) by number and 序: thirteen texts a row (company name, three
// unused, number, date, code, name, summary, debit, credit, debit total, credit
// total, both totals the voucher's 合計). Empty when no voucher was selected.
QVector<QStringList> FillCashVoucherPrint(CashKind kind, const CashPrintSelection& selection);

} // namespace accounting
