#pragma once
// The default-table imports of the data import window: each replaces its live
// tables by the defaults the database carries, in one transaction, so a failure
// leaves the old content whole.

namespace admin {

// 開數計算系統 and 開數計算系統1 from 開數計算系統_預設 and _預設1: codes renumbered
// from "00001", 序, 長 and 寬 taken as the numbers their texts begin with.
// Throws db::Error; a default row holding a control character, named by its table and
// place, leaves both tables as they were.
void ImportCuttingTables();

// 會計科目資料 and 科目分類資料 from 會計科目預設值 and 科目分類預設值. Throws db::Error.
void ImportChartOfAccounts();

} // namespace admin
