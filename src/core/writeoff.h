#pragma once
// Writing a payment off against open months, for receipts and vendor payments
// alike: any line type with the amounts `open` (what the month still owed),
// `applied` (本次沖帳) and `allowance` (折讓金額). Sums are kept to cents.

#include "core/money.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

namespace core {

// Spreads `amount` over the lines in order, oldest month first: each takes at
// most its open amount, a negative open amount is taken whole (raising what is
// left for the rest), every line is visited and its allowance becomes 0. An
// amount of 0 changes nothing, allowances included.
template <class Line> void BatchWriteOff(QVector<Line>& lines, double amount) {
    if (amount == 0) return;
    Exact remaining(amount);
    for (Line& l : lines) {
        l.applied = Exact(l.open) > remaining ? remaining.toDouble() : l.open;
        l.allowance = 0;
        remaining = (remaining - Exact(l.applied)).rounded(2);
    }
}

// The sums are decimal, to cents: the amounts of a write-off fit their boxes, so the
// double handed back holds the sum whole.
template <class Line> double AppliedTotal(const QVector<Line>& lines) { // Σ 本次沖帳
    Exact s;
    for (const Line& l : lines)
        s += Exact(l.applied);
    return s.rounded(2).toDouble();
}

template <class Line> double AllowanceTotal(const QVector<Line>& lines) { // Σ 折讓金額
    Exact s;
    for (const Line& l : lines)
        s += Exact(l.allowance);
    return s.rounded(2).toDouble();
}

// What stays open over the lines after this write-off: Σ (open − applied − allowance).
template <class Line> double TotalOpenAfter(const QVector<Line>& lines) {
    Exact s;
    for (const Line& l : lines)
        s += Exact(l.open) - Exact(l.applied) - Exact(l.allowance);
    return s.rounded(2).toDouble();
}

// The part of a payment's total written off against no month: total − Σ applied.
template <class Line> double UnappliedOf(double total, const QVector<Line>& lines) {
    return (Exact(total) - Exact(AppliedTotal(lines))).rounded(2).toDouble();
}

// The checks before a write-off document (receipt, payment) is saved, in their order:
// the failed check's message, the message box's title and the field given the focus.
struct WriteOffCheck {
    QString message, title, focus; // focus empty: none
    bool warning = false;           // warning icon rather than error
};
struct WriteOffWords {
    QString numberCaption;  // "付款單號"
    QString partyCaption;   // "廠商"
    QString numberField;    // "txt付款單號"
    QString partyField;     // "txt廠商代號"
    QString nothingWritten; // "至少要有一筆付款資料才可儲存!"
};
std::optional<WriteOffCheck> CheckWriteOffEntries(const QString& number, const QString& partyName,
                                                  const QString& date, const QString& dueDate,
                                                  bool anythingWritten, const WriteOffWords& words);

template <class Line> bool AnythingWrittenOff(const QVector<Line>& lines) {
    for (const Line& l : lines)
        if (l.applied != 0 || l.allowance != 0) return true;
    return false;
}

// What a line puts on its month of the ledger: 本次沖帳 + 折讓金額, on their digits.
template <class Line> Exact OnLedger(const Line& l) {
    return Exact(l.applied) + Exact(l.allowance);
}

// A ledger of parties' billing months (請款銷帳單 of customers, 付款銷帳單 of vendors): its
// table, the party's column and the number column a write-off moves (已收金額, 已付金額).
struct MonthLedger {
    QString table, partyColumn, amountColumn;
};
// Adds `delta` to the figure of the party's month, worked out on its digits rather than in
// the database's doubles: the row is read for update (a second station's save of the month
// waits here for this one's commit and then reads what it stored) and written with the sum.
// Returns the new figure; nothing, and nothing written, when the row is missing. Inside the
// caller's transaction.
std::optional<Exact> AddToLedgerMonth(const MonthLedger& ledger, const QString& party, const QString& month,
                                      const Exact& delta);

// The write-off documents of a ledger: their lines (收款銷帳明細, 付款銷帳明細), their heads
// (收款銷帳資料, 付款銷帳資料), the number joining the two and the head's party column.
struct WriteOffTables {
    QString lines, heads, number, partyColumn;
};
// What the lines put on each month of the ledger (本次沖帳 + 折讓金額), summed on their digits
// by the trimmed party and month they settle: what a rebuild stores as the months' figures.
QHash<std::pair<QString, QString>, ExactSum> WrittenOffByMonth(const WriteOffTables& t);

} // namespace core
