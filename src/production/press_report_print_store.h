#pragma once
// The rows the daily press report prints: the daily sheets (this station's copy of
// 工作日報明細報表, each report padded with blank rows to whole pages, read with its
// header, order and customer) and the detail list over the view 工作日報明細表.

#include "db/list_rows.h"

#include <QString>

namespace production {

// Which reports a daily sheet prints.
struct DailySheetChoice {
    enum Which { One, All, Range } which = All;
    QString number;   // One: the report on screen
    QString from, to; // Range: both ends included
};

// Lines per page of the daily sheets.
inline constexpr int kPortraitLines = 22, kLandscapeLines = 13;

// Refills this station's 工作日報明細報表 in one transaction: every chosen report's lines
// in 序 order, then blank rows up to a whole number of pages of `linesPerPage` (a report
// without lines gets one blank page); 序 runs on through the blank rows. Returns the
// number of rows written.
int fillDailySheetRows(const DailySheetChoice& choice, int linesPerPage);

// The daily sheet rows, ordered by 工作單號 and 序, by position: 0 工作單號, 1 日期,
// 2 車別, 3 班別, 4 機長, 5 訂單單號, 6 客戶簡稱, 7 印件名稱1, 8 正色, 9 反色, 10 小計,
// 11 另收金額, 12 下機車數, 13–15 機器保養1–3, 16 金額, 17 另收金額 of the report,
// 18 台數, 19 單價, 20 上機時間, 21 下機時間, 22 耗時分鐘數, 23 耗時, 24 備註.
db::ListRows dailySheetRows(const DailySheetChoice& choice);

// The detail list's selection: report dates from … to (texts, both included), the press
// and shift contained in the line's report; an empty press or shift takes every line.
struct DetailListFilter {
    QString dateFrom, dateTo, press, shift;
};
// The query of the detail list over 工作日報明細表, ordered by 車別, 班別, 日期, 客戶代號,
// 訂單單號, 序; every value bound.
struct DetailListQuery {
    QString sql;
    QVariantList args;
};
DetailListQuery detailListQuery(const DetailListFilter& filter);
int detailListCount(const DetailListFilter& filter);

} // namespace production
