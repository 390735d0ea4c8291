#pragma once
// rpt車別統計總表: one line per press with its billed amount and its orders, and the
// totals line (presses, amount, orders) once at the end.

#include "core/exact.h"
#include "production/press_totals_store.h"
#include "report/report.h"

namespace production {

class PressTotalsReport : public report::Report {
public:
    PressTotalsReport(const PressTotalsFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    PressTotalsFilter filter_;
    QString company_;
    QHash<QString, int> counts_;
    qint16 ItemCount = 0;
    double OrderCountTotal = 0; // a count of orders
    core::Exact amountTotal_;   // on the digits
};

} // namespace production
