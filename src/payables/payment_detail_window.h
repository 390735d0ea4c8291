#pragma once
// frm廠商應付明細: the vendor payables detail for 採購 (material lines, or with
// processing both kinds) or 加工 (outsourcing lines), and its workbook export
// frm廠商應付明細轉Excel.

#include "payables/payables_detail_store.h"

class QWidget;

namespace payables {

// `mode` "加工" or, for any other text, "採購"; fixed for the window's life.
QWidget* createPayablesDetailWindow(const QString& mode);

// frm廠商應付明細轉Excel over `parent`, for the window's options.
void ShowPayablesDetailExport(const PayablesDetailOptions& options, QWidget* parent);

} // namespace payables
