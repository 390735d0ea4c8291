#pragma once
// 薪資狀況表 (the statement of a range of pay dates and employees as 月報, 年報 or 個人年報,
// and its workbook) and 薪資轉帳明細 (the net pay of one pay date with the transfer accounts).

class QWidget;

namespace ui {
class ReportDialog;
}

namespace payroll {

ui::ReportDialog* newSalaryStatementDialog(QWidget* parent = nullptr);
ui::ReportDialog* newSalaryTransferDialog(QWidget* parent = nullptr);
// One instance each, for the main screen.
QWidget* createSalaryStatementWindow();
QWidget* createSalaryTransferWindow();

} // namespace payroll
