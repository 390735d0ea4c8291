#pragma once
// Small pieces every report selection shares (receivables, sales, payables): the
// numeric value of a stored amount, month texts as the headings print them, and the
// bounds a query gets from the selection boxes.

#include <QString>
#include <QVariant>

namespace core {

// The number a stored amount holds (number or numeric text; 0 for empty or none).
double AmountValue(const QVariant& v);
// "10408" → "104 年 8 月": the month heading of the monthly summaries.
QString MonthHeading(const QString& rocMonth);
// "10408" → "104年8月": the same without blanks, as the workbooks write it.
QString MonthTitle(const QString& rocMonth);
// A bound as the query gets it: trimmed (an empty box binds as the empty text, never NULL).
QString BoundText(const QString& text);
// A document's title as its preview and its file are named, with the records a print range
// holds (PrintRangeFrom/PrintRangeTo): alone for every record ("-9"), with the record's
// number for one ("-8": "工作傳票_115120001"), with the first and last for a range
// ("工作傳票_115120001-115120009"); a range open at both ends is every record.
QString RangeTitle(const QString& title, const QString& from, const QString& to);
// Open upper bounds of a code and of a month range.
inline const QString kOpenCodeEnd = QStringLiteral("zzzzzzzzzz");
inline const QString kOpenMonthEnd = QStringLiteral("99999");

} // namespace core
