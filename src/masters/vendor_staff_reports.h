#pragma once
// Vendor and staff rosters (report layouts by name) and their Excel exports.
// Both run the selection the window's print page hands over.

#include "masters/vendor_store.h"

#include <QWidget>
#include <memory>

namespace report {
class Report;
}

namespace masters {

// What the print page chose. Staff use only the code range of `selection`.
struct RosterRequest {
    VendorSelection selection;
    QString addressOption; // vendors: "印地址" or "不印地址"
    QString company;       // the letterhead's company name
};

// The rows the print page chose.
SelectionQuery rosterSelection(bool vendor, const RosterRequest& r);

// "rpt廠商名冊資料表", "rpt廠商名冊資料表_小字", "rpt廠商名冊資料表2", "rpt廠商名冊資料表3",
// "rpt廠商名冊資料表_地址", "rpt業務名冊資料表", "rpt業務名冊資料表2", "rpt業務名冊資料表3";
// nullptr for another name.
std::unique_ptr<report::Report> makeRoster(const QString& layout, const RosterRequest& r);
// Runs the layout and previews it (modal) or prints it after the printer dialog.
void showRosterReport(const QString& layout, const RosterRequest& r, bool preview, QWidget* parent);

// The workbook of the list roster. Vendors: column B the full name when `fullName`,
// an address column H when the address option is "印地址". Returns the rows written
// (0: nothing matched and no file was touched). Throws db::Error or office::Error.
int exportRosterWorkbook(bool vendor, const RosterRequest& r, const QString& path, bool fullName = false);

// frm廠商轉Excel / frm業務轉Excel, modal.
void openRosterExport(bool vendor, const RosterRequest& r, QWidget* parent);

} // namespace masters
