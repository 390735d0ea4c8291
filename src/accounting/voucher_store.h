#pragma once
// Transfer vouchers entered by hand: read, save (add, edit, copy) and delete one
// voucher with the entry form's checks, the ID list for navigation and the
// query list. Automatic postings go through posting.h; both share NewVoucherId.

#include "core/exact.h"
#include "db/db.h"
#include "db/record_order.h"
#include "db/list_rows.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace accounting {

// The ten grid columns of a line, in the order of 轉帳傳票作業明細.
enum VoucherColumn {
    DebitCode,
    DebitName,
    DebitAmount,
    DebitRef,
    DebitText,
    CreditCode,
    CreditName,
    CreditAmount,
    CreditRef,
    CreditText,
    VoucherColumns
};
using VoucherLineCells = QStringList; // VoucherColumns texts

struct HandVoucher {
    QString id, date, key; // key: 單號 of an automatic posting, shown only
    bool audited = false;
    QVector<VoucherLineCells> lines;
    bool operator==(const HandVoucher&) const = default;
};

// A save or delete the journal refuses, with the title and icon of its message.
class VoucherRefused : public db::Error {
public:
    VoucherRefused(const QString& message, const QString& title, bool warning = false,
                   const QString& focus = {})
        : db::Error(message), title_(title), focus_(focus), warning_(warning) {}
    QString title() const { return title_; }
    QString focus() const { return focus_; } // "txt日期" when the date is at fault
    bool warning() const { return warning_; }

private:
    QString title_, focus_;
    bool warning_;
};

QString AuditedVoucherMessage();
// What an edit save or delete says of a voucher another station deleted meanwhile.
QString DeletedVoucherMessage();

std::optional<HandVoucher> ReadVoucher(const QString& id);
QStringList VoucherIds();  // ascending text order
// The vouchers by ID: the window's moves follow it.
db::RecordOrder VoucherRecordOrder();

// Sums of the debit and credit amounts of lines on their digits (a non-numeric cell counts 0).
std::pair<core::Exact, core::Exact> VoucherTotals(const QVector<VoucherLineCells>& lines);

enum class VoucherSaveKind { Add, Edit, Copy };
struct VoucherSave {
    VoucherSaveKind kind = VoucherSaveKind::Add;
    QString id;      // the number field (add: may be empty, drawn from the date); copy: the new number
    QString shownId; // edit: the ID as loaded
    QString date;    // copy: the date the copy dialog gave
    QString proposal; // copy: the number the copy dialog proposed; kept unchanged, it is drawn anew
    bool audited = false;
    QVector<VoucherLineCells> lines;
    // Edit: the voucher as the form loaded it. A stored voucher that differs
    // (another station saved it) throws db::StaleRecord; after the save it
    // holds what was stored.
    HandVoucher* asLoaded = nullptr;
};

// Checks in the form's order and writes in one transaction; returns the stored ID.
// The audit refusal is judged from the stored voucher; codes must be in the chart,
// whose names are stored. Throws VoucherRefused or core::AmountRefused for an amount
// that is not a number (nothing written), db::SerialOverflow
// when the date's serials are used up, db::StaleRecord for an edited voucher gone
// or changed meanwhile, db::Error otherwise (a taken number is db::isDuplicateKey).
QString SaveHandVoucher(const VoucherSave& save);
// The same checks without writing, for the form to ask its question after them.
void CheckHandVoucher(const VoucherSave& save);
// The message of a refused save: "單號重複!" for a duplicate number, else the error's text.
QString VoucherSaveErrorText(const db::Error& e);

// Deletes header and lines in one transaction; refused while the stored voucher is audited.
void DeleteHandVoucher(const QString& id);

// The query list: one row per line (a voucher without lines one row), by date and
// ID descending, lines in order. choice 0 the ID, 1 a code or name, 2 a description
// contains `text` (typed % _ ' match literally); dates from..to inclusive as text.
db::ListRows QueryVouchers(int choice, const QString& text, const QString& from, const QString& to);
// The query's default dates: the first of the month 60 days back, and this month's end.
QString DefaultQueryFrom();
QString DefaultQueryTo();

} // namespace accounting
