#pragma once
// The uniform invoice on its pre-printed half-letter form: one design
// (rpt發票列印作業) in four variants, fed the rows of a print run, four rows a
// form and a form a page.

#include "invoices/invoice_print.h"
#include "report/report.h"

#include <functional>
#include <memory>

namespace invoices {

// The variant for the layout family ("2": the newer layouts) and the company
// name (20 characters or more: the name on two lines).
QString InvoiceFormLayoutName(const QString& family, const QString& companyName);

// The layout, ready to run; the margins come from this station's setting (an
// empty or unreadable margin falls back to 400 top and 200 left twips). The newer
// layouts print the form on the half-sheet paper setting's paper (HalfSheetPaper).
std::unique_ptr<report::Report> MakeInvoiceFormLayout(const InvoicePrintRun& run,
                                                      const InvoiceMargins& margins,
                                                      const Letterhead& letterhead,
                                                      const QString& halfSheetPaper);

// One print run: the forms of the choice laid out with this station's margins
// and handed to `send` (a preview or the printer), which says whether the job
// went to the printer. Only then are the invoices marked printed.
enum class InvoicePrintResult { NothingFound, NotPrinted, Printed };
InvoicePrintResult RunInvoicePrint(const PrintChoice& choice, const QString& station,
                                   const QString& halfSheetPaper,
                                   const std::function<bool(const report::Document&)>& send);

} // namespace invoices
