#pragma once
// The selection windows of the receivable and sales reports: frm每月請款總表
// (for "印工" or "加工"), its workbook export frm每月請款總表轉Excel,
// frm應收帳齡分析, frm應收票據明細, frm業績統計表 and frm每日銷貨明細.

#include "billing/ar_daily_sales.h"
#include "billing/ar_monthly_summary.h"

#include <QString>

class QWidget;

namespace billing {

QWidget* createMonthlySummaryWindow(const QString& openMode);
QWidget* createReceivablesWindow();
QWidget* createNotesReceivableWindow();
QWidget* createSalesPerformanceWindow();
QWidget* createDailySalesWindow();

// The daily sales list for any opener (this window, the printing-work pricing
// window's print panel): "查無任何資料!" when nothing matches, else the layout
// previewed or printed. Failures are shown under "印表錯誤".
void PrintDailySales(const DailySalesOptions& options, bool preview, QWidget* parent);

// frm每月請款總表轉Excel over `parent`, for the summary's conditions.
void ShowMonthlySummaryExport(const MonthlySummaryFilter& filter, const QString& companyName,
                              QWidget* parent);

} // namespace billing
