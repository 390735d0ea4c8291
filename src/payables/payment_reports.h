#pragma once
// The payment prints: the cheques on the banks' forms (one layout, a table of
// positions per form), rpt付款銷帳明細表 (the payment list) and rpt應付帳款簽回條 (the
// sign-back slips). Each takes the print options and selects its own rows.

#include "core/exact.h"
#include "payables/payment_print_store.h"
#include "report/roster.h"

#include <array>

namespace payables {

// The cheque date's boxes from a due date of seven (YYYMMDD) or six (YYMMDD)
// characters, leading zeros dropped ("1140105" -> 114, 1, 5); any other length: empty.
std::array<QString, 3> ChequeDateBoxes(const QString& dueDate);
// The amount line: "$ 12,345 ※" in figures, else the amount in capital numerals.
QString ChequeAmountLine(double amount, ChequeStyle style);

// rpt支票_國泰世華, rpt支票_台灣中小企銀, rpt支票_玉山銀行 and rpt支票 (form Plain): one
// cheque per page, fields at the margin plus their place on the bank's form.
class ChequeReport : public report::Report {
public:
    explicit ChequeReport(const PaymentPrintOptions& options);
    // "支票-" and the bank as the print page names it; "支票" for the plain form.
    static QString caption(ChequeForm form);

protected:
    void format(report::Section& s) override;

private:
    ChequeStyle style_;
};

class PaymentListReport : public report::Roster {
public:
    explicit PaymentListReport(const PaymentPrintOptions& options);

    core::Exact AmountTotal; // on the digits

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    PaymentPrintOptions options_;
};

class PayablesSlipReport : public report::Report {
public:
    explicit PayablesSlipReport(const PaymentPrintOptions& options);

protected:
    void format(report::Section& s) override;

private:
    PaymentPrintOptions options_;
};

} // namespace payables
