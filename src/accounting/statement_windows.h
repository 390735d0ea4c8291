#pragma once
// The statement windows on the report dialog frame: two months, the options, the
// print buttons. A run probes the period, has the store read every figure, and only
// then lays the statement out; a figure that cannot be read stops the print.

#include <QStringList>

namespace ui {
class ReportDialog;
struct ReportField;
}

namespace accounting {

ui::ReportDialog* createIncomeStatementWindow(); // frm損益表

// The statement's two months txt年月 and txt年月1; either may stay empty (an open end).
ui::ReportField statementMonths();
// "選項" (`toggle`) shows or hides the options; they keep their state either way.
void optionsBehind(ui::ReportDialog* d, const QString& toggle, const QStringList& options);

} // namespace accounting
