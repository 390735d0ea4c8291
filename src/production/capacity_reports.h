#pragma once
// rpt產能產量明細 (one line per order) and rpt產能產量明細_耗時 (one line per press run,
// the order's columns on its first run in a press, its extra charge counted once),
// each press on pages of its own numbered from 1 and closing with its subtotal.

#include "core/exact.h"
#include "production/capacity_store.h"
#include "report/report.h"

namespace production {

class CapacityReport : public report::Report {
public:
    CapacityReport(const CapacityFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    void orderLine(report::Section& s);
    void runLine(report::Section& s);
    void findControls();

    // The detail band and the controls its handlers fill, found once a run: a year's
    // runs are 200,000 lines.
    report::Section* detail_ = nullptr;
    QVector<report::Control*> orderColumns_;
    report::Control *extraText_ = nullptr, *chargeText_ = nullptr, *runsText_ = nullptr, *nameText_ = nullptr;

    CapacityFilter filter_;
    QString company_;
    QString CurrentPress, CurrentOrder;
    bool started_ = false;
    qint16 PageNo = 0;
    int OrderRowCount = 0;
    core::ExactSum PressChargeTotal, PressExtraTotal, pressRuns_; // on the digits
    double pressMinutes_ = 0;                                     // whole minutes
};

} // namespace production
