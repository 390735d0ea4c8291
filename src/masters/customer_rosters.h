#pragma once
// The printed customer rosters (list and block layouts) and the roster workbook.
// Both select the customers by the roster filter of the print page.

#include "masters/customer_store.h"
#include "masters/roster_filter.h"
#include "report/roster.h"

#include <memory>

namespace masters {

enum class CustomerRosterKind {
    List,            // rpt客戶名冊資料表_代號: 簡易報表1 without the address
    ListWithAddress, // rpt客戶名冊資料表_地址: 簡易報表1 with the address, landscape
    ListLarge,       // rpt客戶名冊資料表3: 簡易報表2
    Block,           // rpt客戶名冊資料表: 詳細報表, 大
    BlockSmall,      // rpt客戶名冊資料表_小字: 詳細報表, 小
};

// The layout with its query set from the filter; run() lays it out.
std::unique_ptr<report::Roster> MakeCustomerRoster(CustomerRosterKind kind, const RosterFilterTexts& filter,
                                                   const report::RosterTexts& texts);

// "104 年 8 月 15 日" from "1040815"; an empty date gives "0 年 0 月 0 日".
QString RosterDateText(const QString& rocDate);

// The workbook: variant "印地址", "不印地址" or "排序"; column B the full name when fullName.
// Returns the number of customers written; 0 writes no file. Throws db::Error / office::Error.
int ExportCustomerRoster(const QString& path, const QString& variant, bool fullName, const RosterFilterTexts& filter,
                         const QString& company, const QString& date);
// The proposed file: the documents folder, "客戶名冊" + variant + "-" + today + ".xlsx".
QString DefaultCustomerExportPath(const QString& variant, const QString& todayRoc);

} // namespace masters
