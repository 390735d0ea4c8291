#pragma once
// The order data check and the paper stock rebuild as the windows run them: under
// the wait pointer, each failure shown under its title.

class QWidget;

namespace maintenance {

// The order data check with the installation's site keys and the company name
// the process holds; CompanyName then takes the name the check read.
void RunOrderDataCheck(QWidget* parent);

// Asks first; on Yes rebuilds every paper's stock and says so.
void AskAndRebuildPaperStock(QWidget* parent);

} // namespace maintenance
