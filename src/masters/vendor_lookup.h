#pragma once
// The vendor code field's lookup source: a code or exact short name read from 廠商資料,
// the pick list 廠商輔助視窗; and the source a master field names by its `lookup`.

#include "ui/code_field.h"

namespace masters {

// What a vendor pick carries besides code and short name (CodePick::as<VendorPick>()).
struct VendorPick {
    QString phone;      // 電話1
    double rate = 0;    // 發票稅率, percent; empty counts 0
    QString closingDay; // 結帳日
};
ui::LookupSource vendorLookupSource();
// Staff: a code or exact name of any staff member read from 業務資料, the pick list
// 業務輔助視窗 (staff still employed).
ui::LookupSource staffLookupSource();
// "廠商": vendors, "客戶": customers; an empty source for any other name.
ui::LookupSource lookupSourceFor(const QString& lookup);

} // namespace masters
