#pragma once
// rpt客戶發票明細表 and rpt廠商發票明細表: one layout with the two titles and party columns.
// The heading (company, title, the date bounds, page number and print date, column
// headings) repeats on every page; "合　　計：" n "件" with the three sums ends the report.

#include "invoices/register_store.h"

#include <QString>
#include <memory>

class QWidget;

namespace report {
class Report;
}

namespace invoices {

// The layout over the entries the filter chooses; printDate as it stands in the heading.
std::unique_ptr<report::Report> makeRegisterReport(const RegisterKind& k, const RegisterFilter& f,
                                                   const QString& company, const QString& printDate);
// Lays it out and previews it (modal) or prints it after the printer dialog.
void showRegisterReport(const RegisterKind& k, const RegisterFilter& f, const QString& company, bool preview,
                        QWidget* parent);

} // namespace invoices
