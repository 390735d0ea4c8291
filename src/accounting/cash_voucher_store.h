#pragma once
// Cash expense and cash receipt vouchers: one-sided vouchers whose lines name the
// accounts across from the till; the cash side (1101 with the voucher's 合計) is
// never stored. The two kinds are twins, each on its own pair of tables, and
// every routine here takes the kind.

#include "accounting/voucher_store.h"
#include "core/money.h"
#include "db/db.h"
#include "db/record_order.h"
#include "db/list_rows.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace accounting {

enum class CashKind { Expense, Receipt };

struct CashTables {
    QString header, lines;
};
CashTables CashVoucherTables(CashKind kind);

// The six line columns, in the order of the line table and of the grid.
enum CashLineColumn { CashCode, CashName, CashAmount, CashClassCode, CashClass, CashText, CashLineColumns };
using CashLineCells = QStringList; // CashLineColumns texts

struct CashVoucher {
    QString number, date, total; // total: 合計 as stored
    bool audited = false;
    QVector<CashLineCells> lines; // by 序
    bool operator==(const CashVoucher&) const = default;
};

std::optional<CashVoucher> ReadCashVoucher(CashKind kind, const QString& number);

// The kind's vouchers by number: the window's moves follow it.
db::RecordOrder CashVoucherRecordOrder(CashKind kind);

// The next number of a date (today when empty): the date and a four-digit serial of
// the kind's own table. Inside a transaction it holds the date's serials until the
// end; outside it is a proposal. Throws db::SerialOverflow after 9999.
QString NextCashVoucherNumber(CashKind kind, const QString& date);

// The sum of the lines' amounts (each the number its cell begins with).
core::Exact CashVoucherTotal(const QVector<CashLineCells>& lines);

enum class CashSaveKind { Add, Edit, Copy };
struct CashVoucherSave {
    CashSaveKind kind = CashSaveKind::Add;
    QString number;       // the number box (add: may be empty, drawn from the date); copy: the new number
    QString shownNumber;  // edit: the number as loaded
    QString date;         // the date box; copy: the date the copy dialog gave
    QString proposal;     // copy: the number the dialog proposed; kept unchanged, it is drawn anew
    bool audited = false; // chk審單
    QVector<CashLineCells> lines; // the grid's rows; a row holding nothing is no line and is skipped
    // Edit: the voucher as the window loaded it; stored header or lines that differ
    // (another station saved or deleted it) throw db::StaleRecord.
    const CashVoucher* asLoaded = nullptr;
};

// The checks of a save in the window's order, inside a transaction that writes nothing,
// so the window can ask its question after them. A line with an amount and no account, and
// a voucher without a line, are refused (naming the row). Throws VoucherRefused (title, icon
// and focus in it), db::StaleRecord, or core::AmountRefused for an amount that is not a
// number or is negative.
void CheckCashVoucher(CashKind kind, const CashVoucherSave& save);
// The checks again and the write, in one transaction; returns the voucher as stored.
// A stored audited voucher is refused while the box stays ticked. Throws
// VoucherRefused, core::AmountRefused, db::SerialOverflow (nothing written),
// db::StaleRecord, db::Error (a number taken already is db::isDuplicateKey).
CashVoucher SaveCashVoucher(CashKind kind, const CashVoucherSave& save);

// Deletes header and lines in one transaction. Refused (VoucherRefused) while the
// stored voucher is audited and the box is ticked; db::StaleRecord when it is gone.
void DeleteCashVoucher(CashKind kind, const QString& number, bool auditBoxTicked);

// The query list: one row per line (a voucher without lines once) by date and number
// descending, lines by 序. condition 0 the number, 1 the line's code, 2 its account
// name, 3 its description contains `text` (typed % _ ' match literally); dates
// from..to inclusive, compared as text. Columns 傳票單號, 日期, 代號, 科目, 金額, 分類,
// 說明, 審, H傳票單號.
db::ListRows QueryCashVouchers(CashKind kind, int condition, const QString& text, const QString& from,
                               const QString& to);

} // namespace accounting

Q_DECLARE_METATYPE(accounting::CashKind)
