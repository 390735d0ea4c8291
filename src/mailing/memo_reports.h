#pragma once
// The memo layouts, one memo a page: the memo sheet (rpt備忘錄資料表) and the
// announcement (rpt公告).

#include "mailing/memo_store.h"
#include "report/report.h"

#include <memory>

namespace mailing {

enum class MemoLayout { Sheet = 0, Announcement = 1 }; // sopt選擇報表 0, 1

// The layout over the memos of `range`; the print date is taken when each page header
// is laid out, the company name is the memo sheet's heading.
std::unique_ptr<report::Report> CreateMemoLayout(MemoLayout layout, const MemoPrintRange& range,
                                                 const QString& companyName);

} // namespace mailing
