#pragma once
// The salary statements' rows, read from the payroll query 員工薪資表: every pay record
// (月報 by pay date, 個人年報 by employee) or one line of sums per employee (年報), for a
// range of pay dates and employee codes compared as text. The layouts and the workbook
// run this selection themselves.

#include "payroll/pay_item_store.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace payroll {

enum class StatementKind { Monthly = 0, Annual = 1, Personal = 2 };

struct StatementBounds {
    QString dateFrom, dateTo; // pay dates, 7-digit ROC dates or 5-digit months
    QString codeFrom, codeTo; // employee codes; empty opens that end
};

struct StatementSelect {
    QString sql;
    QVariantList args;
};

// The upper pay-date bound as compared: a 5-digit month takes in the whole month.
QString PayDateUpperBound(const QString& typed);
// The 28 amount columns summed per employee in 年報, in their order.
const QStringList& StatementSumColumns();

StatementSelect SelectStatement(StatementKind kind, const StatementBounds& b);
// Whether the selection holds a pay record. Throws db::Error.
bool StatementHasRows(const StatementBounds& b);

// The headings of the custom columns (加項1元, 加項2元, 減項1元, 減項2元): the names in use;
// an unnamed item still gets a heading when a selected record holds an amount for it — the
// name stored with the records, else 自訂加項 / 自訂減項 — so that the columns add up to
// the totals. Empty: the column prints nothing. Throws db::Error.
struct StatementTitles {
    QString item[4];
};
StatementTitles StatementItemTitles(const PayItemNames& names, const StatementBounds& b);

// "104年7月" of a 5-digit month; empty for an empty text.
QString StatementMonthText(const QString& month);
// "104 年 1 月 5 日" of a 7-digit date, "104 年 12 月" when the day is 0; empty when empty.
QString PayDateWords(const QString& date);

} // namespace payroll
