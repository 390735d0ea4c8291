#pragma once
// rpt單價名冊資料表: the price-list roster, one group per customer, each on new pages
// numbered from 1, ending with the count of its lines.

#include "report/report.h"

namespace masters {

class PriceRoster : public report::Report {
public:
    // from/to as the print panel sets them: "-8" and a code, "-9" and "", or a code range.
    PriceRoster(QString from, QString to, QString companyName);

    QString CurrentCustomer;
    int PageInCustomer = 0;
    int LineCount = 0;

protected:
    void initialize() override;
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString from_, to_, company_;
};

} // namespace masters
