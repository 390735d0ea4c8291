#pragma once
// The daily finished-work layouts, with and without (noAmounts) prices and amounts: one line per
// order, its extra lines below it, a rule after each order, totals and sign-off boxes.

#include "core/exact.h"
#include "production/daily_store.h"
#include "report/report.h"

namespace production {

class DailyReport : public report::Report {
public:
    // Reads the work table as RefillDailyLines left it.
    DailyReport(const DailyFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    DailyFilter filter_;
    QString company_;
    qint16 PageNo = 0;
    core::Exact AmountTotal, ReamTotal, SheetTotal; // on the digits
    int ItemCount = 0;
};

} // namespace production
