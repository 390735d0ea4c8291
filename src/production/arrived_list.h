#pragma once
// The paper-arrived list (rpt到紙明細表): orders whose paper has arrived, by order
// date, narrowed to a customer text and to finished or unfinished orders.

#include "production/report_filter_store.h"
#include "report/report.h"

namespace production {

struct ArrivedListFilter {
    QString dateFrom, dateTo; // 7-digit ROC dates; an empty upper bound comes as "9999999"
    QString customer;         // contained in the customer code or short name; empty: all
    int finished = 2;         // 0 已完工, 1 未完工, 2 全部
};
SqlQuery ArrivedListQuery(const ArrivedListFilter& f);
bool HasArrivedOrders(const ArrivedListFilter& f); // throws db::Error

// "2.5令 + 300張": each non-zero quantity as reams (from 500 sheets on) or sheets.
QString ReamsAndSheetsText(const QVariant& sheets, const QVariant& spare);

class ArrivedListReport : public report::Report {
public:
    ArrivedListReport(const ArrivedListFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    ArrivedListFilter filter_;
    QString company_;
    int PageNumber = 0;
    int RowCount = 0;
};

} // namespace production
