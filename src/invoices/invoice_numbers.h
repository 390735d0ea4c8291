#pragma once
// Invoice periods, invoice numbers and the number ranges the shop holds per
// period (發票月份資料), and the allocation of the next number of a period.

#include "db/db.h"
#include "db/list_rows.h"

#include <QString>
#include <QVector>

namespace invoices {

// Numbers in one range row: the range runs 250 numbers from its first one.
inline constexpr int kRangeSize = 250;

// YYYMMmm: ROC year, an odd first month, the month after it.
bool IsInvoicePeriod(const QString& text);
// Two upper-case letters and eight digits.
bool IsInvoiceNumber(const QString& text);

// The number after `number`: its first two characters kept, the rest read as a
// number plus one, at least eight digits ("AB123" -> "AB00000124").
QString NumberAfter(const QString& number);
// The numeric part of a number (its digits after the two letters; 0 without).
qulonglong SerialOf(const QString& number);

// The proposal for a period, or why there is none. An empty number without a
// problem: the period has neither invoices nor ranges.
struct NumberProposal {
    QString number;
    QString problem;
};
// One more than the highest number used in the period (void invoices count,
// serials compare as numbers); the first number of the first range when none is
// used; the first number of the next unused range when the highest used number
// ends its range. Reads inside the caller's transaction when there is one.
NumberProposal NextInvoiceNumber(const QString& period);

// The ranges editor's rows, in stored order.
struct InvoiceRange {
    QString period;
    QString first;
};
QVector<InvoiceRange> LoadRanges();
// Why a row cannot be stored ("" when it can); `row` counts from 1.
QString RangeProblem(const InvoiceRange& range, int row);
// The same for one cell of row `row`: column 1 the period, column 2 the first number.
QString RangeCellProblem(int col, const QString& text, int row);
// Replaces every range in one transaction, numbered in the given order. Throws
// db::Error with the first RangeProblem before anything is written.
void SaveRanges(const QVector<InvoiceRange>& ranges);

// The period lookup: ranges whose period and first number contain the texts,
// newest period first; with no match, the period condition alone.
db::ListRows RangeLookupRows(const QString& periodText, const QString& numberText);

} // namespace invoices
