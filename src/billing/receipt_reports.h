#pragma once
// rpt收款銷帳明細表 and rpt收款銷帳折讓表: the receipt list and the allowance list,
// a line per receipt or allowance item with the count and total at the end.

#include "billing/receipt_store.h"
#include "core/exact.h"
#include "report/roster.h"

namespace billing {

class ReceiptListReport : public report::Roster {
public:
    ReceiptListReport(const ReceiptListFilter& filter, const QString& companyName);

    core::Exact AmountTotal; // on the digits

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    ReceiptListFilter filter_;
};

// "1140105" as "114/01/05", "11401" as "114/01"; other texts as they are.
QString SlashedRocText(const QString& text);

} // namespace billing
