#pragma once
// frm每月付款總表: the monthly payment totals for 採購 (material purchases, with or
// without processing) or 加工 (outsourced processing), and its workbook export
// frm每月付款總表轉Excel.

#include "payables/payment_totals_store.h"

#include <QString>

class QWidget;

namespace payables {

// `mode` "採購" or "加工", fixed for the window's life.
QWidget* createMonthlyTotalsWindow(const QString& mode);

// frm每月付款總表轉Excel over `parent`, for the window's options.
void ShowMonthlyTotalsExport(const MonthlyTotalsOptions& options, QWidget* parent);

} // namespace payables
