#pragma once
// The balance sheet window frm資產負債表 on the report dialog frame: two months, the
// report or account form, reduced spacing behind "選項". A run probes the period, has
// the store read every figure, and only then lays the sheet out.

namespace ui {
class ReportDialog;
}

namespace accounting {

ui::ReportDialog* createBalanceSheetWindow(); // frm資產負債表

} // namespace accounting
