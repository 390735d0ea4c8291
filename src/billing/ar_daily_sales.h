#pragma once
// The daily sales list (rpt每日銷貨明細): the orders finished in a range of dates,
// an order line each with its detail lines below, the totals and the signature
// boxes. The printing-work pricing window prints the same layout with its own
// options (smallName off).

#include "core/exact.h"
#include "report/report.h"

namespace billing {

struct DailySalesOptions {
    QString dateFrom, dateTo; // 完工日期, 7-digit ROC; empty upper bound: open
    QString customerText;     // part of the customer code or short name
    bool pricedOnly = true;   // 已批價: printing work or an extra charge above 0
    bool printLines = true;   // 印: the order's detail lines under it
    bool smallName = false;   // 印小品名: 印件名稱2 beside 印件名稱1
};

QString DailySalesSql(const DailySalesOptions& o, QVariantList& args);
bool DailySalesHasRows(const DailySalesOptions& o);

class DailySalesReport : public report::Report {
public:
    DailySalesReport(const DailySalesOptions& options, const QString& companyName);

    int PageNo = 0;
    double OrderCount = 0;
    core::Exact GrandTotal, WorkTotal, RunTotal; // on the digits

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    DailySalesOptions options_;
    QString company_;
    bool linesShown_ = false;
};

} // namespace billing
