#pragma once
// The delivery notes on the report engine: the printing-work note with or
// without amounts (rpt印工送貨單_xp, rpt印工送貨單_金額_xp), fed the order's
// billing lines, and the contract job's order delivery note (rpt送貨單_xp), one
// note per row. Each runs its own query for the order it is given.

#include "core/exact.h"
#include "report/report.h"

namespace orders {

struct DeliveryNoteOptions {
    bool halfSheet = false;                           // "點陣": the custom 8.5 × 5.5 in page
    QString halfSheetPaper;                           // HalfSheetPaper: the paper it prints on
    QString companyName;                              // printing-work notes: 公司名稱
    QString companyAddress, companyPhone, companyFax; // order delivery note's address line
    bool withoutPrices = false;                       // order delivery note: "送貨單(不印單價)"
};

// "0991231" → "99 年 12 月 31 日": the order date in words, without leading zeros.
QString OrderDateInWords(const QString& rocDate);

class PrintingDeliveryNote : public report::Report {
public:
    PrintingDeliveryNote(const QString& orderNo, bool withAmounts, const DeliveryNoteOptions& options);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    bool amounts_;
    DeliveryNoteOptions options_;
    int lines_ = 0;
    core::Exact total_; // on the digits
    double taxRate_ = 0;
};

class OrderDeliveryNote : public report::Report {
public:
    OrderDeliveryNote(const QString& orderNo, const DeliveryNoteOptions& options);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    DeliveryNoteOptions options_;
};

} // namespace orders
