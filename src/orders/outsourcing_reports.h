#pragma once
// The outsourcing order rpt外發單: five item lines a page under a heading with the
// order's data, the fifth closed by the remark box; pages numbered from 1 again
// where a new order (column 0) begins. Fed the rows of OutsourcingOrderRows.

#include "report/report.h"

#include <QStringList>
#include <QVector>

namespace orders {

struct OutsourcingOrderOptions {
    bool halfSheet = false; // "點陣"
    QString companyName;    // the billing name 請款名稱
    QString companyAddress, companyPhone, companyFax;
};

class OutsourcingOrder : public report::Report {
public:
    OutsourcingOrder(const QVector<QStringList>& rows, const OutsourcingOrderOptions& options);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QVector<QStringList> rows_;
    QVector<int> pageOf_;
    OutsourcingOrderOptions options_;
};

} // namespace orders
