#pragma once
// The bulk-mail layouts: envelopes, address labels and the post-office list.

#include "mailing/bulk_mail_print.h"
#include "report/report.h"

#include <memory>

namespace mailing {

// The layout a print button chose, over this station's saved list.
std::unique_ptr<report::Report> CreateMailLayout(MailLayout layout, const MailPrintParams& params);

} // namespace mailing
