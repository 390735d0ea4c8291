#pragma once
// What the payment prints read: the options handed from the print page to the
// selection and every layout, the selection itself (over 付款銷帳明細表), the
// remembered cheque options (支票種類) and the cheque margins (支票設定).

#include "core/state.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace payables {

enum class PaymentDocument { List, Slips, Cheques };   // sopt選擇報表 0, 1, 2
enum class ChequeStyle { Figures = 1, Capitals = 2 };   // 數字型態 "1", "2"
enum class ChequeForm { Plain = 0, Cathay = 1, Sme = 2, Esun = 3 }; // 支票種類 "1" … "3"; Plain is rpt支票

struct PaymentPrintOptions {
    PaymentDocument document = PaymentDocument::List;
    bool byDate = false;   // payment dates, else payment numbers
    QString from, to;      // bounds of that range, trimmed; an empty `to` is open
    QString vendorText;    // inside the vendor's code or short name; empty: every vendor
    bool halfSheet = true; // slips on the half-letter sheet (中一刀)
    ChequeStyle style = ChequeStyle::Figures;
    ChequeForm form = ChequeForm::Cathay;
    int marginTop = 200, marginLeft = 200; // cheque margins, twips
    core::CompanyLetterheadChannel letterhead;

    // `to`, or the open end: "9999999" for dates, ten "z" for numbers.
    QString upperBound() const;
};

// The rows a print covers, in number order: the range, the vendor text (bound,
// matched literally), cheques only with 支票金額 > 0.
struct PaymentSelection {
    QString sql;
    QVariantList args;
};
PaymentSelection PaymentPrintSelection(const PaymentPrintOptions& options);
int CountPaymentsToPrint(const PaymentPrintOptions& options);

// The stored cheque options; the form is empty for a value other than "1" … "3".
// No row: nullopt.
struct StoredChequeOptions {
    ChequeStyle style = ChequeStyle::Figures;
    std::optional<ChequeForm> form;
};
std::optional<StoredChequeOptions> LoadChequeOptions();
// Rewrites the one row in one transaction; stations saving at once leave one row.
void SaveChequeOptions(ChequeStyle style, ChequeForm form);

// The margins as the dialog shows them: the stored texts, "200" for a missing row
// or an empty value.
struct ChequeMargins {
    QString top, left;
};
ChequeMargins LoadChequeMargins();
// Rewrites the one row with the trimmed texts, in one transaction.
void SaveChequeMargins(const ChequeMargins& margins);
// A margin text in twips: empty 200 (as the dialog shows it), else its leading number.
int MarginTwips(const QString& text);

} // namespace payables
