#pragma once
// The order data check that runs before every compaction and backup and at the end
// of a conversion: it removes marked and orphaned order data, fills values the
// order and customer tables lack, runs the site fixes and then every one-time data
// fix still pending. It shows nothing: the caller shows the failures and takes
// the company name it read.

#include "admin/installation_settings.h"
#include "maintenance/data_fixes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace maintenance {

// Rows the check deleted from one table, each named by its `column`, all for one reason.
struct RemovedRows {
    QString table, column, why;
    QStringList keys;
};

struct OrderDataCheckReport {
    bool checked = false;         // the order data work was committed
    bool companyNameRead = false; // companyName is what CompanyName becomes (empty when
                                  // the profile could not be read or has no row)
    QString companyName;
    QString marker;                    // the trimmed 選項 read before the fixes
    std::vector<int> fixesRun;         // fixes that did their work, in order
    std::vector<StepFailure> failures; // in the order they happened
    std::vector<RemovedRows> removed;  // what the committed order data work deleted
};

// `companyName` is the name the process holds as the check starts: the site keys
// are compared with it. Never throws a db::Error: failures are in the report. Its order
// data work runs again when it meets another station's save in a deadlock.
OrderDataCheckReport CheckOrderData(const QString& companyName, const admin::SiteKeys& keys);

// The steps of the check's one transaction (deletions, fills, paper totals and
// ream figures); returns the rows it deleted. Throws db::Error.
std::vector<RemovedRows> CheckOrderTables();

} // namespace maintenance
