#pragma once
// The one-row default tables: three footer remark lines (表尾備註預設) and the
// default remark of new quotations (備註預設值). A save leaves exactly one row.

#include <QString>
#include <QStringList>

namespace masters {

// 備註1 … 備註3 of the first row read; three empty texts on an empty table.
QStringList LoadFooterRemarks();
// Stores the lines right-trimmed (leading blanks kept) as the table's only row.
void SaveFooterRemarks(const QStringList& lines);

// 備註 of the first row read, or empty.
QString LoadDefaultRemark();
// Stores the text trimmed as the table's only row.
void SaveDefaultRemark(const QString& text);

// Trailing blanks removed, leading ones kept.
QString rightTrimmed(const QString& text);

} // namespace masters
