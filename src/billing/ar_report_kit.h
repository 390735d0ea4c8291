#pragma once
// Small pieces the receivable and sales layouts share: the numeric value of a
// stored amount, month and date texts as the headings print them, and the
// company name every print reads just before it prints.

#include <QString>
#include <QVariant>

namespace billing {

// The number a stored amount holds (number or numeric text; 0 for empty or none).
double AmountValue(const QVariant& v);
// "10408" → "104 年 8 月": the month heading of the monthly summary.
QString MonthHeading(const QString& rocMonth);
// A number as a plain text, no leading or trailing zeros (4 → "4", 2.5 → "2.5").
QString PlainNumber(double v);
// 公司名稱 of the first company profile, trimmed.
QString ReportCompanyName();
// A bound as the query gets it: trimmed, never NULL (an empty box is the empty text).
QString BoundText(const QString& text);
// An open upper code bound.
inline const QString kOpenCodeEnd = QStringLiteral("zzzzzzzzzz");

} // namespace billing
