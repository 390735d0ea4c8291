#pragma once
// The statement windows on the report dialog frame: two months, the options, the
// print buttons. A run probes the period, has the store read every figure, and only
// then lays the statement out; a figure that cannot be read stops the print.

namespace ui {
class ReportDialog;
}

namespace accounting {

ui::ReportDialog* createIncomeStatementWindow(); // frm損益表

} // namespace accounting
