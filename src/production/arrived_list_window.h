#pragma once
// frm到紙明細表 ("到紙明細表") on the report dialog frame.

#include "production/arrived_list.h"
#include "ui/report_dialog.h"

namespace production {

// The filter a print button hands over.
ArrivedListFilter arrivedListFilterOf(const ui::ReportRequest& r);
ui::ReportDialog* createArrivedListWindow();

} // namespace production
