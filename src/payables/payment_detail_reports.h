#pragma once
// The vendor payables detail as printed: rpt廠商應付明細頭手 (outsourcing lines),
// rpt廠商應付明細 (both, from the station's work table) and rpt廠商應付明細材料
// (material lines), one layout whose columns come from a table per source; and the
// workbook of the material lines.

#include "core/exact.h"
#include "payables/payables_detail_store.h"
#include "report/report.h"

namespace payables {

class PayablesDetailReport : public report::Report {
public:
    // The source follows the options' mode and 含加工 choice.
    explicit PayablesDetailReport(const PayablesDetailOptions& options);

    QString LastVendorCode;
    int VendorPageNumber = 0;

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    PayablesDetailOptions options_;
    DetailSource source_;
    QString amountColumn_;
    core::Exact total_; // on the digits
    QVariant rate_;
};

// The path box's first text: 廠商應付明細-<today>.xlsx in the documents folder.
QString DefaultPayablesDetailPath();

// Writes the material lines as a workbook of 41-row page blocks per vendor; returns
// the lines written. With no line nothing is written and an earlier file at `path`
// stays. Throws db::Error or office::Error; an earlier file is replaced only when the
// new one is complete.
int ExportPayablesDetail(const PayablesDetailOptions& options, const QString& path);

} // namespace payables
