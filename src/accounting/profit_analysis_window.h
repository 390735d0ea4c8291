#pragma once
// The monthly profit analysis window on the report dialog frame: one month, the
// print buttons. A run reads the month's eight sums (a month with none prints
// nothing), then its lines, and only then lays the sheet out; a figure that cannot
// be read stops the print.

namespace ui {
class ReportDialog;
}

namespace accounting {

ui::ReportDialog* createMonthlyProfitAnalysisWindow(); // frm每月損益分析

} // namespace accounting
