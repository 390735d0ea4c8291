#pragma once
// Vendor and staff rosters (report layouts by name) and their Excel exports.
// Both run the selection the print panel left in PrintParameters.

#include "masters/vendor_store.h"

#include <QWidget>
#include <memory>

namespace report {
class Report;
}

namespace masters {

// The rows the print panel chose, from PrintParameters.
SelectionQuery currentSelection(bool vendor);

// "rpt廠商名冊資料表", "rpt廠商名冊資料表_小字", "rpt廠商名冊資料表2", "rpt廠商名冊資料表3",
// "rpt廠商名冊資料表_地址", "rpt業務名冊資料表", "rpt業務名冊資料表2", "rpt業務名冊資料表3";
// nullptr for another name. Letterhead from CompanyLetterhead, rows from currentSelection().
std::unique_ptr<report::Report> makeRoster(const QString& layout);
// Runs the layout and previews it (modal) or prints it after the printer dialog.
void showRosterReport(const QString& layout, bool preview, QWidget* parent);

// The workbook of the list roster. Vendors: column B the full name when `fullName`,
// an address column H when PrintAddressOption is "印地址". Returns the rows written
// (0: nothing matched and no file was touched). Throws db::Error or office::Error.
int exportRosterWorkbook(bool vendor, const QString& path, bool fullName = false);

// frm廠商轉Excel / frm業務轉Excel, modal.
void openRosterExport(bool vendor, QWidget* parent);

} // namespace masters
